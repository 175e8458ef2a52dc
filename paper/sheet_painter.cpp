// The drawing of a sheet.
#include "paper/sheet_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

#include "paper/cell_paint.h"
#include "paper/qt_bytes.h"

namespace spandle {

namespace {

// Draws a page by measuring first and painting afterwards. TPageFrame works out the bands at the
// head and foot from the device's resolution and divides the rest into boxes; LayOutBox places the
// title, grid and lines of one box; PaintGrid and PaintSheetPage then paint at those places.
// Because the layout needs no painter, SheetGridRect can repeat it and find the same grid
// rectangle without drawing. Lengths are held in device pixels, font sizes in points.
constexpr double kGapPoints = 18;       // between boxes, and around the page's bands
constexpr double kLargestCell = 144;    // two inches: larger helps no hand
constexpr double kPageFontPoints = 10;  // the page's rules, heading and number

// A page's measures: its device's pixels per point, and the bands above and below the boxes.
class TPageFrame {
 public:
  // Points and Height work here because device_ and point_ are set before the body runs. At 300
  // dots per inch a point is 4.17 pixels, so the 18 point gap is 75 pixels.
  TPageFrame(QPaintDevice& device, const QRectF& area, const TSheetPage& page)
      : device_(device), area_(area), point_(device.logicalDpiY() / 72.0) {
    pageFont_.setPointSizeF(kPageFontPoints);
    headFont_ = pageFont_;
    headFont_.setBold(true);
    headFont_.setPointSizeF(kPageFontPoints * 1.4);
    // The foot is reserved even when the book has one page and no number is painted, so the grid's
    // size does not depend on the page count.
    foot_ = Height(pageFont_, "0", area.width()) + Points(kGapPoints) / 2;
    if (page.solutions)
      head_ = Height(headFont_, "Solutions", area.width());
    else if (page.sharedRules)
      head_ = Height(pageFont_, BytesToQ(page.rules), area.width());
    // A page with neither solutions nor shared rules keeps a head of zero, without the gap, and
    // its boxes start at the top of the area.
    if (head_ > 0) head_ += Points(kGapPoints) / 2;
  }

  double Points(double points) const { return points * point_; }
  // Measures with the device's own metrics, so the result is in its pixels. The height of 1e6 sets
  // no practical limit: the text wraps by width alone.
  double Height(const QFont& font, const QString& text, double width) const {
    const QFontMetricsF metrics(font, &device_);
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
  }
  QRectF Head() const { return {area_.left(), area_.top(), area_.width(), head_}; }
  QRectF Foot() const { return {area_.left(), area_.bottom() - foot_, area_.width(), foot_}; }
  // The page's box `i`, the boxes counted row by row.
  QRectF Box(const TSheetPage& page, int i) const {
    const double gap = Points(kGapPoints);
    const QRectF boxes(area_.left(), area_.top() + head_, area_.width(),
                       area_.height() - head_ - foot_);
    // Gaps lie only between boxes: 1000 pixels shared by two boxes with a gap of 75 give 462.5
    // each. With two across, box 3 lands in column 1 of row 1. Both across and down must be at
    // least 1.
    const double w = (boxes.width() - gap * (page.across - 1)) / page.across;
    const double h = (boxes.height() - gap * (page.down - 1)) / page.down;
    return {boxes.left() + (i % page.across) * (w + gap),
            boxes.top() + (i / page.across) * (h + gap), w, h};
  }
  const QFont& PageFont() const { return pageFont_; }
  const QFont& HeadFont() const { return headFont_; }

 private:
  QPaintDevice& device_;
  QRectF area_;
  double point_;
  QFont pageFont_, headFont_;
  double head_ = 0, foot_ = 0;
};

// The parts of one box, top down: the title, the grid, the lines under it.
struct TBoxLayout {
  QFont titleFont, lineFont;
  QRectF title, grid;
  double cell = 0;
  std::vector<QString> lines;
  std::vector<QRectF> lineRects;
};

// Measures the title and the lines first and gives the grid what height remains, so long texts
// shrink the grid and are not cut themselves.
TBoxLayout LayOutBox(const TPageFrame& frame, const QRectF& box, const TSheetPage& page,
                     const TSheetEntry& entry, int number) {
  TBoxLayout layout;
  // The text follows the box's width: small boxes take small print.
  const double textPoints = std::clamp(box.width() / frame.Points(1) / 30, 7.0, 12.0);
  // A box 300 points wide gives 10 point text for a puzzle, but 9 on a solutions page, where the
  // cap applies.
  layout.lineFont.setPointSizeF(page.solutions ? std::min(textPoints, 9.0) : textPoints);
  layout.titleFont = layout.lineFont;
  layout.titleFont.setBold(true);
  layout.titleFont.setPointSizeF(layout.lineFont.pointSizeF() * 1.2);
  const QString title = BytesToQ(EntryTitle(entry, number, page.numbered));
  const double titleHeight = frame.Height(layout.titleFont, title, box.width());
  layout.title = QRectF(box.left(), box.top(), box.width(), titleHeight);
  double below = 0;
  if (!page.solutions) {
    // The flag is false when the page shares its rules, since the head band prints them once for
    // all boxes.
    for (const TSheetLine& line : EntryLines(entry, !page.sharedRules))
      layout.lines.push_back(BytesToQ(line.text) + Latin1ToQ(line.letters));
  } else if (!entry.unique) {
    layout.lines.push_back(QString::fromLatin1(kNoSingleSolution));
  }
  std::vector<double> heights;
  for (const QString& line : layout.lines) {
    heights.push_back(frame.Height(layout.lineFont, line, box.width()));
    below += heights.back();
  }
  const double gap = frame.Points(6);
  const TBoardrec& grid = entry.puzzle.grid;
  const double room = box.height() - titleHeight - below - 2 * gap;
  // The cell is square and takes the tightest limit: 5 by 5 cells in a width of 300 points and a
  // room of 200 get min(60, 40, 144) = 40. When the texts leave no room the value would be
  // negative, and 0 makes the grid vanish instead.
  layout.cell = std::max(
      0.0, std::min({box.width() / grid.Cols(), room / grid.Rows(), frame.Points(kLargestCell)}));
  const double width = layout.cell * grid.Cols(), height = layout.cell * grid.Rows();
  layout.grid =
      QRectF(box.left() + (box.width() - width) / 2, layout.title.bottom() + gap, width, height);
  double top = layout.grid.bottom() + gap;
  for (double h : heights) {
    layout.lineRects.emplace_back(box.left(), top, box.width(), h);
    top += h;
  }
  return layout;
}

// Fills and letters come first and the lines last, so that a black cell does not cover the lines
// beside it.
void PaintGrid(QPainter& painter, const TPageFrame& frame, const TBoxLayout& layout,
               const TSheetEntry& entry, bool solution) {
  const TBoardrec& given = entry.puzzle.grid;
  // An entry without a single solution shows its given cells even on a solutions page. The loops
  // run over the given grid's size, so the solution must have the same size.
  const TBoardrec& shown = solution && entry.unique ? entry.solution : given;
  const QRectF& g = layout.grid;
  QFont letterFont = layout.lineFont;
  // The letter is 0.55 of the cell, turned back from pixels to points: a 40 point cell gets 22
  // point letters. The floor of 1 is there because a font size must be above zero, which a
  // vanished grid would break.
  letterFont.setPointSizeF(std::max(1.0, layout.cell / frame.Points(1) * 0.55));
  for (int c = 0; c < given.Cols(); ++c)
    for (int r = 0; r < given.Rows(); ++r) {
      const QRectF cell(g.left() + c * layout.cell, g.top() + r * layout.cell, layout.cell,
                        layout.cell);
      const char code = shown[c][r];
      if (code == kBlack) {
        FillBlackCell(painter, cell);
        continue;
      }
      if (!IsLetterCode(code)) continue;
      // Given letters stand out from the letters of the solution.
      const bool isGiven = given[c][r] == code;
      letterFont.setBold(isGiven);
      painter.setFont(letterFont);
      painter.setPen(isGiven ? QColor(0, 0, 0) : QColor(40, 70, 140));
      DrawCellLetter(painter, cell, code, Qt::AlignCenter);
    }
  painter.setPen(QPen(Qt::black, frame.Points(0.6)));
  // Starts at 1 because the outer edges belong to the frame drawn below.
  for (int c = 1; c < given.Cols(); ++c)
    painter.drawLine(
        QLineF(g.left() + c * layout.cell, g.top(), g.left() + c * layout.cell, g.bottom()));
  for (int r = 1; r < given.Rows(); ++r)
    painter.drawLine(
        QLineF(g.left(), g.top() + r * layout.cell, g.right(), g.top() + r * layout.cell));
  // The frame as four lines: a rectangle in an SVG file is a blacked-out cell and nothing else.
  painter.setPen(QPen(Qt::black, frame.Points(1.5), Qt::SolidLine, Qt::SquareCap));
  // Square caps carry each line half its width past its ends, which closes the corners.
  painter.drawLine(QLineF(g.topLeft(), g.topRight()));
  painter.drawLine(QLineF(g.topRight(), g.bottomRight()));
  painter.drawLine(QLineF(g.bottomRight(), g.bottomLeft()));
  painter.drawLine(QLineF(g.bottomLeft(), g.topLeft()));
}

}  // namespace

// The painter must already be active, since the frame measures on its device. Each box's entry
// must be an index into entries.
void PaintSheetPage(QPainter& painter, const QRectF& area, const TSheetPage& page,
                    const std::vector<TSheetEntry>& entries, int index, int pageCount) {
  const TPageFrame frame(*painter.device(), area, page);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(Qt::black);
  if (page.solutions) {
    painter.setFont(frame.HeadFont());
    painter.drawText(frame.Head(), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Solutions"));
  } else if (page.sharedRules) {
    painter.setFont(frame.PageFont());
    painter.drawText(frame.Head(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     BytesToQ(page.rules));
  }
  for (std::size_t i = 0; i < page.boxes.size(); ++i) {
    const TSheetEntry& entry = entries[page.boxes[i].entry];
    const TBoxLayout layout =
        LayOutBox(frame, frame.Box(page, static_cast<int>(i)), page, entry, page.boxes[i].number);
    painter.setPen(Qt::black);
    painter.setFont(layout.titleFont);
    // The title is built from the same arguments as in LayOutBox, so it fits the height measured
    // there.
    painter.drawText(layout.title, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     BytesToQ(EntryTitle(entry, page.boxes[i].number, page.numbered)));
    PaintGrid(painter, frame, layout, entry, page.solutions);
    // PaintGrid leaves its own pen and letter font behind, so both are set again for the lines.
    painter.setPen(Qt::black);
    painter.setFont(layout.lineFont);
    for (std::size_t l = 0; l < layout.lines.size(); ++l)
      painter.drawText(layout.lineRects[l], Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                       layout.lines[l]);
  }
  if (pageCount > 1) {
    painter.setFont(frame.PageFont());
    painter.drawText(frame.Foot(), Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("Page %1 of %2").arg(index + 1).arg(pageCount));
  }
  painter.restore();
}

// Matches the painted grid only when given a device of the same resolution and the same area as
// PaintSheetPage.
QRectF SheetGridRect(QPaintDevice& device, const QRectF& area, const TSheetPage& page,
                     const std::vector<TSheetEntry>& entries, std::size_t box) {
  const TPageFrame frame(device, area, page);
  return LayOutBox(frame, frame.Box(page, static_cast<int>(box)), page,
                   entries[page.boxes[box].entry], page.boxes[box].number)
      .grid;
}

}  // namespace spandle
