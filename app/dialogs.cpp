// The real message, question and name boxes, and the desktop's "open".
#include "dialogs.h"

#include <algorithm>

#include <QDesktopServices>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

#include "new_puzzle_dialog.h"
#include "qt_text.h"

namespace spandle {

namespace {
// When a box closes, its window takes the keyboard back: without a window manager nothing
// else would give it back.
class TKeyboardBack {
 public:
  explicit TKeyboardBack(QWidget* parent) : parent_(parent) {}
  ~TKeyboardBack() {
    if (parent_ && parent_->window()->isVisible()) parent_->window()->activateWindow();
  }
  TKeyboardBack(const TKeyboardBack&) = delete;
  TKeyboardBack& operator=(const TKeyboardBack&) = delete;

 private:
  QWidget* parent_;
};
}  // namespace

void TQtDialogs::message(const std::string& text) {
  const TKeyboardBack keyboardBack(parent_);
  QMessageBox::information(parent_, parent_ ? parent_->windowTitle() : QString(), ToQ(text));
}

bool TQtDialogs::confirm(const std::string& text) { return Ask(text, QMessageBox::NoButton); }

bool TQtDialogs::confirmNo(const std::string& text) { return Ask(text, QMessageBox::No); }

bool TQtDialogs::Ask(const std::string& text, int defaultButton) {
  const TKeyboardBack keyboardBack(parent_);
  return QMessageBox::question(parent_, parent_ ? parent_->windowTitle() : QString(), ToQ(text),
                               QMessageBox::Yes | QMessageBox::No,
                               static_cast<QMessageBox::StandardButton>(defaultButton)) ==
         QMessageBox::Yes;
}

std::optional<std::string> TQtDialogs::input(const std::string& caption, const std::string& prompt,
                                             const std::string& defaultText) {
  const TKeyboardBack keyboardBack(parent_);
  const QString offered = ToQ(defaultText);
  QInputDialog box(parent_);
  box.setWindowTitle(ToQ(caption));
  box.setLabelText(ToQ(prompt));
  box.setTextValue(offered);
  // Wide enough for its title and the name offered, whatever the scale of the window.
  const QFontMetrics metrics(box.font());
  const int wanted = std::max({metrics.horizontalAdvance(box.windowTitle()) + 8 * metrics.height(),
                               metrics.horizontalAdvance(offered) + 4 * metrics.height(),
                               20 * metrics.averageCharWidth()});
  box.resize(std::max(box.sizeHint().width(), wanted), box.sizeHint().height());
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  const QString answer = box.textValue();
  // A name read from the file as Latin-1 would come back changed by UTF-8.
  if (answer == offered) return defaultText;
  return TextFromQ(answer);
}

bool TQtDialogs::openUrl(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(ToQ(url)));
}

std::optional<TGeneratorSettings> TQtDialogs::newPuzzle(const TGeneratorSettings& offered) {
  const TKeyboardBack keyboardBack(parent_);
  TNewPuzzleDialog dialog(offered, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Settings();
}

}  // namespace spandle
