// TWrapCheckBox: a check box whose caption wraps over several lines, and which toggles on a
// click anywhere on it, caption included.
#pragma once

#include <QCheckBox>

namespace spandle {

class TWrapCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  using QCheckBox::QCheckBox;

  // Where the style's indicator is drawn (at the left, centred down the box) and the lines of
  // the caption wrapped beside it (their glyphs centred down the box).
  QRect IndicatorRect() const;
  QRect CaptionRect() const;
  // The box's font, made smaller while the wrapped caption would not fit beside the indicator.
  QFont CaptionFont() const;
  // The flags the caption is drawn with.
  static constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

 private:
  // Beside the indicator, the whole height of the box.
  QRect CaptionRoom() const;
};

}  // namespace spandle
