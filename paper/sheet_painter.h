// One page of a book drawn with a QPainter on any device (a PDF writer, a printer, an SVG
// generator, an image): the puzzles of the page in their boxes, or their solutions, the rules
// when the page shares them, and the page's number. Sizes are in points, turned into the
// device's pixels by its resolution, so every device shows the same page.
#pragma once

#include <QRectF>
#include <vector>

#include "book/book_plan.h"
#include "book/sheet_entry.h"

class QPainter;
class QPaintDevice;

namespace spandle {

// Paints the page `index` of `pageCount` in `area` (the part of the page that is printed, in the
// device's pixels).
void PaintSheetPage(QPainter& painter, const QRectF& area, const TSheetPage& page,
                    const std::vector<TSheetEntry>& entries, int index, int pageCount);

// Where PaintSheetPage puts the grid of the page's box `box` (an index into page.boxes), in the
// device's pixels.
QRectF SheetGridRect(QPaintDevice& device, const QRectF& area, const TSheetPage& page,
                     const std::vector<TSheetEntry>& entries, std::size_t box);

}  // namespace spandle
