// Painting of the wrapping check box: the style's indicator, then the caption wrapped beside it.
#include "wrap_check_box.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace spandle {

void TWrapCheckBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
  option.rect = indicator.translated(0, (height() - indicator.height()) / 2 - indicator.top());
  style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
  const int left = option.rect.right() + 6;
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::WindowText));
  painter.drawText(QRect(left, 0, width() - left, height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
}

}  // namespace spandle
