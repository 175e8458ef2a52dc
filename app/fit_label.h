// TFitLabel: a label of fixed size whose text is drawn in its own font, made smaller until the
// whole text fits (wrapped over its lines when the label wraps). A text that does not fit even
// at the smallest size is cut short with an ellipsis on one line; the label's text() is always
// the whole text.
#pragma once

#include <QLabel>

namespace spandle {

class TFitLabel : public QLabel {
  Q_OBJECT
 public:
  TFitLabel(const QString& text, QWidget* parent);

  // The smallest pixel size the font may shrink to.
  void SetMinimumPixelSize(int pixels) { minimumPixels_ = pixels; }
  int MinimumPixelSize() const { return minimumPixels_; }

  // The font the text is drawn in, and the text as drawn (elided when it cannot fit).
  QFont FittedFont() const;
  QString ShownText() const;
  // Whether `text` fits the label's contents in `font`.
  bool Fits(const QFont& font, const QString& text) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int Flags() const;

  int minimumPixels_ = 8;
};

}  // namespace spandle
