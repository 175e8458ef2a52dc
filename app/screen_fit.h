// Fitting the window to the screen: the scale of its designed pixels, and where its frame goes.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace spandle {

// The scale from designed pixels to logical ones at which a window of `design` pixels, with a
// frame of `frame` around it, fits `available`; never above `preferred` (the scale of the
// screen's resolution), and never so small that nothing can be read.
double FitScale(QSize design, const QRect& available, const QMargins& frame, double preferred);

// Below this scale the window's smallest fonts would be a few pixels high: the window is never
// made smaller than its design at this scale.
inline constexpr double kSmallestScale = 0.3;

// The scale at which a window's design of `design` pixels fills `size` without being cut: the
// smaller of the two ratios, never below kSmallestScale.
double ScaleForSize(QSize design, QSize size);

// Whether a window of `size` (with its frame) fits on `available`.
bool SizeFits(QSize size, const QMargins& frame, const QRect& available);

// The top-left corner of a frame of `frameSize` centred on `available` and kept on it: a frame
// larger than the area keeps its top-left corner (and so its title bar) on the screen.
QPoint FramePosition(QSize frameSize, const QRect& available);

}  // namespace spandle
