// The window's scale and place on the screen.
#include "screen_fit.h"

#include <algorithm>

namespace spandle {

// The tighter direction decides: an 800 by 600 design on a 1000 by 480 area without a frame,
// preferred 1.5, gives 1.25 across and 0.8 down, so 0.8. kSmallestScale wins over fitting, so the
// framed window can still be larger than the area. An empty design or area leaves nothing to fit
// and returns preferred.
double FitScale(QSize design, const QRect& available, const QMargins& frame, double preferred) {
  if (design.width() <= 0 || design.height() <= 0 || available.isEmpty()) return preferred;
  const double across =
      static_cast<double>(available.width() - frame.left() - frame.right()) / design.width();
  const double down =
      static_cast<double>(available.height() - frame.top() - frame.bottom()) / design.height();
  return std::max(kSmallestScale, std::min({preferred, across, down}));
}

double ScaleForSize(QSize design, QSize size) {
  if (design.width() <= 0 || design.height() <= 0) return kSmallestScale;
  return std::max(kSmallestScale, std::min(static_cast<double>(size.width()) / design.width(),
                                           static_cast<double>(size.height()) / design.height()));
}

bool SizeFits(QSize size, const QMargins& frame, const QRect& available) {
  return size.width() + frame.left() + frame.right() <= available.width() &&
         size.height() + frame.top() + frame.bottom() <= available.height();
}

// A frame 1200 wide on an area 1000 wide starting at 0 would centre at -100; the maximum moves it
// to 0.
QPoint FramePosition(QSize frameSize, const QRect& available) {
  const int left = available.left() + (available.width() - frameSize.width()) / 2;
  const int top = available.top() + (available.height() - frameSize.height()) / 2;
  return {std::max(available.left(), left), std::max(available.top(), top)};
}

}  // namespace spandle
