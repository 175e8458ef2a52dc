// The fitting label: the largest font size at which the text fits, and its painting.
#include "fit_label.h"

#include <QPainter>

namespace spandle {

// Shrinks the label's font a pixel at a time until the text fits, and cuts the text only when the
// smallest size fails. Painting takes its font from FittedFont and its text from ShownText, which
// both rely on Fits. Nothing is cached, so each paint measures afresh.
TFitLabel::TFitLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

int TFitLabel::Flags() const {
  return static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
}

bool TFitLabel::Fits(const QFont& font, const QString& text) const {
  const QRect area = contentsRect();
  const QFontMetrics metrics(font);
  // One unwrapped line is judged by its width alone, so a label too low for it still counts as
  // fitting.
  if (!wordWrap() && !text.contains(QChar('\n')))
    return metrics.horizontalAdvance(text) <= area.width();
  // A word wider than the label spills out sideways; lines beyond its height are cut off.
  const QRect needed =
      metrics.boundingRect(QRect(area.topLeft(), QSize(area.width(), 100000)), Flags(), text);
  return needed.width() <= area.width() && needed.height() <= area.height();
}

QFont TFitLabel::FittedFont() const {
  QFont fitted = font();
  const QString shown = text();
  // A font set in points has pixelSize() -1, so its line height is the starting size instead.
  const int designed = fitted.pixelSize() > 0 ? fitted.pixelSize() : QFontMetrics(fitted).height();
  for (int pixels = designed; pixels >= minimumPixels_; --pixels) {
    fitted.setPixelSize(pixels);
    if (Fits(fitted, shown)) return fitted;
  }
  // A font designed below the minimum skips the loop and is not enlarged: designed 6 with minimum
  // 8 gives 6.
  fitted.setPixelSize(std::min(designed, minimumPixels_));
  return fitted;
}

QString TFitLabel::ShownText() const {
  const QFont fitted = FittedFont();
  if (Fits(fitted, text())) return text();
  QString oneLine = text();
  oneLine.replace(QChar('\n'), QChar(' '));
  return QFontMetrics(fitted).elidedText(oneLine, Qt::ElideRight, contentsRect().width());
}

void TFitLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFont fitted = FittedFont();
  painter.setFont(fitted);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  const QString shown = ShownText();
  const int flags = shown == text() ? Flags() : static_cast<int>(alignment());
  painter.drawText(contentsRect(), flags, shown);
}

}  // namespace spandle
