// The scaled style: which of the style's sizes follow the window, and the group box's frame and
// contents below its title.
#include "scaled_style.h"

#include <QStyleOptionGroupBox>
#include <algorithm>
#include <cmath>

namespace spandle {

namespace {
// Fusion draws a group box's frame this far under the taller of its title and its radio
// indicator (a title row as tall as the indicator that a checkable box shows there), and lays
// the contents as far inside the frame.
constexpr int kFusionGroupGap = 3;
}  // namespace

TScaledStyle::TScaledStyle() = default;

int TScaledStyle::Shrunk(int pixels) const {
  if (!Shrinking() || pixels <= 0) return pixels;
  return std::max(1, static_cast<int>(std::lround(pixels * factor_)));
}

int TScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
  const int pixels = QProxyStyle::pixelMetric(metric, option, widget);
  switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin: return Shrunk(pixels);
    default: return pixels;
  }
}

QRect TScaledStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl part, const QWidget* widget) const {
  const QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
  const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (!Shrinking() || control != CC_GroupBox || !group || group->text.isEmpty() ||
      (group->subControls & SC_GroupBoxCheckBox))
    return rect;
  // The frame starts right under the title, and the contents lie a shrunk margin inside it.
  const int title = group->fontMetrics.height();
  const QRect& box = group->rect;
  if (part == SC_GroupBoxContents) {
    const int margin = Shrunk(kFusionGroupGap);
    return QRect(box.left() + margin, box.top() + title + margin, box.width() - 2 * margin,
                 box.height() - title - 2 * margin);
  }
  if (part == SC_GroupBoxFrame && baseStyle()->name().compare("fusion", Qt::CaseInsensitive) == 0) {
    const int fusionTop =
        std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), title) +
        kFusionGroupGap;
    return rect.adjusted(0, title - fusionTop, 0, 0);
  }
  return rect;
}

}  // namespace spandle
