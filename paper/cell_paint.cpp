// Cell bodies.
#include "paper/cell_paint.h"

#include <QPainter>

#include "paper/qt_bytes.h"

namespace spandle {

// Paints one cell's body into the rectangle given, leaving the painter's pen and font as the
// caller set them.
void FillBlackCell(QPainter& painter, const QRectF& rect) { painter.fillRect(rect, Qt::black); }

void DrawCellLetter(QPainter& painter, const QRectF& rect, char code, Qt::Alignment alignment) {
  painter.drawText(rect, static_cast<int>(alignment), Latin1ToQ(std::string(1, code)));
}

}  // namespace spandle
