// The one seam through which the window talks to the user in boxes (messages, the Yes/No
// question, the name box) and asks the desktop to open its help page.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "generator/generator_settings.h"

class QPagedPaintDevice;
class QWidget;

namespace spandle {

// Where an export goes, and whether the puzzle's solution goes with it.
struct TExportChoice {
  std::string path;  // its kind by its extension: .pdf, .svg or .png
  bool solution = false;
};

class TDialogs {
 public:
  virtual ~TDialogs() = default;
  // A modal box with the text and an OK button.
  virtual void message(const std::string& text) = 0;
  // A modal Yes/No box; true for Yes.
  virtual bool confirm(const std::string& text) = 0;
  // The same box with No as its default button, for a question whose Yes loses something
  // (Enter alone answers No).
  virtual bool confirmNo(const std::string& text) { return confirm(text); }
  // A modal box asking for one line of text, offering `defaultText`; nothing on Cancel. The
  // offered text accepted unchanged comes back byte for byte, whatever its encoding.
  virtual std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                           const std::string& defaultText) = 0;
  // Hands an address to the desktop's "open" action; false when nothing could open it.
  virtual bool openUrl(const std::string& url) = 0;
  // The "New puzzle" box, showing `offered`: the kind of puzzle chosen, or nothing on Cancel.
  virtual std::optional<TGeneratorSettings> newPuzzle(const TGeneratorSettings& offered) {
    (void)offered;
    return std::nullopt;
  }
  // The box that asks where to export the puzzle, offering `suggested`; nothing on Cancel.
  virtual std::optional<TExportChoice> exportFile(const std::string& suggested) {
    (void)suggested;
    return std::nullopt;
  }
  // The print preview and the system's print dialog; `paint` draws the pages on the printer
  // chosen. False when the user cancels or the pages could not be drawn.
  virtual bool print(const std::function<bool(QPagedPaintDevice& printer)>& paint) {
    (void)paint;
    return false;
  }
};

// The real Qt boxes, owned by `parent`'s window.
class TQtDialogs final : public TDialogs {
 public:
  explicit TQtDialogs(QWidget* parent) : parent_(parent) {}
  void message(const std::string& text) override;
  bool confirm(const std::string& text) override;
  bool confirmNo(const std::string& text) override;
  std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                   const std::string& defaultText) override;
  bool openUrl(const std::string& url) override;
  std::optional<TGeneratorSettings> newPuzzle(const TGeneratorSettings& offered) override;
  std::optional<TExportChoice> exportFile(const std::string& suggested) override;
  bool print(const std::function<bool(QPagedPaintDevice& printer)>& paint) override;

 private:
  // The Yes/No box; `defaultButton` is a QMessageBox::StandardButton (NoButton: Qt's choice).
  bool Ask(const std::string& text, int defaultButton);

  QWidget* parent_;
};

}  // namespace spandle
