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

// The top-left corner of a frame of `frameSize` centred on `available` and kept on it: a frame
// larger than the area keeps its top-left corner (and so its title bar) on the screen.
QPoint FramePosition(QSize frameSize, const QRect& available);

}  // namespace spandle
