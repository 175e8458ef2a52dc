// The body of one board cell, drawn alike on the window's grid and on paper: a blacked-out cell
// is a black square, a letter is its one byte shown as Latin-1.
#pragma once

#include <QRectF>
#include <Qt>

class QPainter;

namespace spandle {

void FillBlackCell(QPainter& painter, const QRectF& rect);
// The letter of cell code `code` in the painter's pen and font, placed in `rect` by `alignment`.
void DrawCellLetter(QPainter& painter, const QRectF& rect, char code, Qt::Alignment alignment);

}  // namespace spandle
