// The real message, question and name boxes, and the desktop's "open".
#include "dialogs.h"

#include <QDesktopServices>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

#include "qt_text.h"

namespace spandle {

void TQtDialogs::message(const std::string& text) {
  QMessageBox::information(parent_, parent_ ? parent_->windowTitle() : QString(), ToQ(text));
}

bool TQtDialogs::confirm(const std::string& text) {
  return QMessageBox::question(parent_, parent_ ? parent_->windowTitle() : QString(), ToQ(text),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> TQtDialogs::input(const std::string& caption,
                                             const std::string& prompt,
                                             const std::string& defaultText) {
  bool ok = false;
  const QString offered = ToQ(defaultText);
  const QString answer =
      QInputDialog::getText(parent_, ToQ(caption), ToQ(prompt), QLineEdit::Normal, offered, &ok);
  if (!ok) return std::nullopt;
  // A name read from the file as Latin-1 would come back changed by UTF-8.
  if (answer == offered) return defaultText;
  return TextFromQ(answer);
}

bool TQtDialogs::openUrl(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(ToQ(url)));
}

}  // namespace spandle
