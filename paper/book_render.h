// A book's pages on the devices Qt paints: a paged device (a PDF writer or a printer) takes the
// whole book, an SVG or PNG one page; the files are made in memory, whole or not at all.
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <vector>

#include "book/book_plan.h"
#include "book/sheet_entry.h"

class QPagedPaintDevice;

namespace spandle {

// The locale's paper: Letter where the locale measures in inches, A4 elsewhere.
TPaperSize LocalePaperSize();
// Portrait, with margins of 15 mm that every printer keeps.
QPageLayout SheetPageLayout(TPaperSize paper);

// Paints every page on `device`, each on a page of its own, in the device's printed area; false
// when the device cannot be painted on.
bool PaintBook(QPagedPaintDevice& device, const std::vector<TSheetPage>& pages,
               const std::vector<TSheetEntry>& entries);

// The whole book as a PDF file (empty when it could not be made).
QByteArray PdfBook(const std::vector<TSheetPage>& pages, const std::vector<TSheetEntry>& entries,
                   TPaperSize paper);
// Page `index` as an SVG file, or as a PNG image at `dotsPerInch`.
QByteArray SvgPage(const std::vector<TSheetPage>& pages, const std::vector<TSheetEntry>& entries,
                   int index, TPaperSize paper);
QByteArray PngPage(const std::vector<TSheetPage>& pages, const std::vector<TSheetEntry>& entries,
                   int index, TPaperSize paper, int dotsPerInch = 150);

}  // namespace spandle
