// Painting of the wrapping check box: the style's indicator, then the caption wrapped beside it.
#include "wrap_check_box.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace spandle {

namespace {
// Between the indicator and the caption.
constexpr int kCaptionGap = 6;

struct TCaptionLines {
  QRect lines;  // the wrapped lines' boxes, from the top of the room
  int inkTop;   // the glyphs' top and foot (one past) within them
  int inkBottom;
};

// The caption wrapped in `room`: a line box has room above the capitals, and tails (g, comma,
// bracket) may reach below its foot.
TCaptionLines Wrap(const QFont& font, const QRect& room, const QString& text) {
  const QFontMetrics metrics(font);
  const QRect lines = metrics.boundingRect(QRect(room.left(), 0, room.width(), room.height()),
                                           TWrapCheckBox::kCaptionFlags & ~Qt::AlignVCenter, text);
  const QRect glyphs = metrics.tightBoundingRect(QString(text).replace(QChar('\n'), QChar(' ')));
  return {lines, metrics.ascent() + glyphs.top(),
          lines.height() - metrics.descent() + glyphs.bottom() + 1};
}
}  // namespace

QRect TWrapCheckBox::IndicatorRect() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
  return indicator.translated(0, (height() - indicator.height()) / 2 - indicator.top());
}

QRect TWrapCheckBox::CaptionRoom() const {
  const int left = IndicatorRect().right() + kCaptionGap;
  return {left, 0, width() - left, height()};
}

QFont TWrapCheckBox::CaptionFont() const {
  QFont fitted = font();
  const QRect room = CaptionRoom();
  for (int pixels = fitted.pixelSize(); pixels > 1; --pixels) {
    fitted.setPixelSize(pixels);
    const TCaptionLines wrapped = Wrap(fitted, room, text());
    if (wrapped.inkBottom - wrapped.inkTop <= room.height() &&
        wrapped.lines.width() <= room.width())
      break;
  }
  return fitted;
}

QRect TWrapCheckBox::CaptionRect() const {
  const QRect room = CaptionRoom();
  const TCaptionLines wrapped = Wrap(CaptionFont(), room, text());
  // The glyphs, not the line boxes, are centred down the box.
  const int top = (height() - (wrapped.inkBottom - wrapped.inkTop)) / 2 - wrapped.inkTop;
  return {room.left(), top, room.width(), wrapped.lines.height()};
}

void TWrapCheckBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  option.rect = IndicatorRect();
  style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.setFont(CaptionFont());
  painter.drawText(CaptionRect(), kCaptionFlags, text());
}

}  // namespace spandle
