// Books to PDF, SVG and PNG.
#include "paper/book_render.h"

#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "paper/sheet_painter.h"

namespace spandle {

namespace {

// Turns planned pages into a finished PDF, SVG or PNG, or paints them on a paged device, leaving
// the drawing of each page to PaintSheetPage. PdfBook goes through PaintBook, which steps the
// device from page to page; SvgPage and PngPage draw a single page themselves. SheetPageLayout
// gives them all the same paper and margins. The three makers write through a buffer into a byte
// array, and an empty array tells the caller that the drawing failed.
constexpr int kPdfDotsPerInch = 300;
constexpr double kMarginMm = 15;

// The printed area of the page, within the whole page, in pixels at `dotsPerInch`.
QRectF PrintedArea(const QPageLayout& layout, int dotsPerInch) {
  // An SVG or an image has no margins of its own, so the rectangle keeps its offset from the
  // sheet's corner: at 72 dots per inch, 15 mm is about 42.5 dots.
  return QRectF(layout.paintRectPixels(dotsPerInch));
}

}  // namespace

TPaperSize LocalePaperSize() {
  // Only the US system selects Letter; a locale with the UK's imperial system gets A4.
  return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? TPaperSize::Letter
                                                                            : TPaperSize::A4;
}

QPageLayout SheetPageLayout(TPaperSize paper) {
  return QPageLayout(QPageSize(paper == TPaperSize::Letter ? QPageSize::Letter : QPageSize::A4),
                     QPageLayout::Portrait, QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                     QPageLayout::Millimeter);
}

bool PaintBook(QPagedPaintDevice& device, const std::vector<TSheetPage>& pages,
               const std::vector<TSheetEntry>& entries) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // The painter's origin is the printed area's corner.
  const QRect printed = device.pageLayout().paintRectPixels(device.logicalDpiX());
  const QRectF area(0, 0, printed.width(), printed.height());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // Beginning the painter has already opened the first page, so a new one is asked for only
    // between pages; asking at i = 0 would put a blank sheet in front.
    if (i > 0 && !device.newPage()) return false;
    PaintSheetPage(painter, area, pages[i], entries, static_cast<int>(i),
                   static_cast<int>(pages.size()));
  }
  return painter.end();
}

QByteArray PdfBook(const std::vector<TSheetPage>& pages, const std::vector<TSheetEntry>& entries,
                   TPaperSize paper) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    // PaintBook reads this resolution back from the device, so it must be set before painting
    // starts.
    writer.setResolution(kPdfDotsPerInch);
    writer.setPageLayout(SheetPageLayout(paper));
    writer.setCreator(QStringLiteral("Spandle"));
    writer.setTitle(QStringLiteral("Spandle puzzles"));
    if (!PaintBook(writer, pages, entries)) return {};
  }
  return bytes;
}

QByteArray SvgPage(const std::vector<TSheetPage>& pages, const std::vector<TSheetEntry>& entries,
                   int index, TPaperSize paper) {
  const QPageLayout layout = SheetPageLayout(paper);
  constexpr int kPointsPerInch = 72;
  const QRect whole = layout.fullRectPixels(kPointsPerInch);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setResolution(kPointsPerInch);
  // With the size and the view box equal, one drawing unit is one dot at 72 per inch, which is one
  // point.
  svg.setSize(whole.size());
  svg.setViewBox(whole);
  svg.setTitle(QStringLiteral("Spandle puzzles"));
  QPainter painter;
  if (!painter.begin(&svg)) return {};
  PaintSheetPage(painter, PrintedArea(layout, kPointsPerInch),
                 pages[static_cast<std::size_t>(index)], entries, index,
                 static_cast<int>(pages.size()));
  // The generator writes the document out when painting ends, so the painter is ended here and not
  // left to its destructor, which would run after bytes is returned.
  if (!painter.end()) return {};
  return bytes;
}

QByteArray PngPage(const std::vector<TSheetPage>& pages, const std::vector<TSheetEntry>& entries,
                   int index, TPaperSize paper, int dotsPerInch) {
  const QPageLayout layout = SheetPageLayout(paper);
  QImage image(layout.fullRectPixels(dotsPerInch).size(), QImage::Format_RGB32);
  if (image.isNull()) return {};
  // Rounds to the nearest whole number: 150 dots per inch is 5905.5 per metre, stored as 5906. The
  // sheet painter takes its point size from the image's resolution, so this must be set before
  // painting or the text and gaps would not fit the page's pixels.
  const int dotsPerMetre = static_cast<int>(dotsPerInch / 0.0254 + 0.5);
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  // A new image's pixels are uninitialised, and the page's drawing does not paint a background.
  image.fill(Qt::white);
  {
    // The scope ends the painter before the image is saved.
    QPainter painter(&image);
    PaintSheetPage(painter, PrintedArea(layout, dotsPerInch),
                   pages[static_cast<std::size_t>(index)], entries, index,
                   static_cast<int>(pages.size()));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return bytes;
}

}  // namespace spandle
