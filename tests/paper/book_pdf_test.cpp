// A printed book read back: the PDF's pages and text, and its black cells where the puzzles
// have them.
#include <gtest/gtest.h>
#include <QBuffer>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "library/puzzle_code.h"
#include "paper/book_render.h"
#include "paper/export_book.h"
#include "paper/sheet_painter.h"
#include "read_back.h"

namespace spandle {
namespace {

using testing::PdfPageCount;
using testing::PdfPageInGrey;
using testing::PdfText;

// A letter 0x80 higher: A..Z become the Latin-1 capitals from \xC1 on, next to each other
// as before, so the puzzle keeps its one solution.
char Accented(char code) { return IsLetterCode(code) ? static_cast<char>(code + 0x80) : code; }

// The default puzzle, and a 3 x 3 one of one solution with two cells to black out, its letters
// beyond A..Z.
std::vector<TSheetEntry> TwoPuzzles() {
  TNoControl control;
  TPuzzle latin = ReadPuzzleCode("SP1-BGMT0S2RWJQ18").puzzle;
  for (char& letter : latin.letters) letter = Accented(letter);
  for (int c = 0; c < latin.grid.Cols(); ++c)
    for (int r = 0; r < latin.grid.Rows(); ++r) latin.grid[c][r] = Accented(latin.grid[c][r]);
  return {
      MakeSheetEntry("Default", {DefaultPuzzleBoard(), kDefaultLetters, {true, false}}, control),
      MakeSheetEntry("\xC3\x84pfel", latin, control)};  // "Äpfel", in UTF-8
}

class BookPdf : public ::testing::Test {
 protected:
  void Write(const std::vector<TSheetEntry>& entries, const TBookOptions& options) {
    const TExportResult result = ExportBook(pdf.toStdString(), entries, options);
    ASSERT_TRUE(result.ok) << result.message;
  }
  QTemporaryDir dir;
  QString pdf = dir.filePath(QStringLiteral("book.pdf"));
};

TEST_F(BookPdf, ATwoPageBookHoldsTheNamesLettersRulesAndNumbers) {
  Write(TwoPuzzles(), {2, true, TPaperSize::A4});
  EXPECT_EQ(PdfPageCount(pdf), 2);
  const std::string text = PdfText(pdf);
  const std::string pages[] = {text.substr(0, text.find('\f')), text.substr(text.find('\f'))};
  for (const char* said :
       {"1. Default", "2. \xC3\x84pfel", "Letters: A B C E F H J",
        "Letters: \xC3\x83 \xC3\x84 \xC3\x86 \xC3\x87",  // as Latin-1 shows them, read back in
                                                         // UTF-8
        "Black out 2 cells.", "No two touching cells hold the same or neighbouring letters.",
        "Page 1 of 2"})
    EXPECT_NE(pages[0].find(said), std::string::npos) << said << " in\n" << pages[0];
  // The rules are said once, for the page, as both puzzles share them.
  EXPECT_EQ(pages[0].find("neighbouring", pages[0].find("neighbouring") + 1), std::string::npos);
  for (const char* said : {"Solutions", "1. Default", "2. \xC3\x84pfel", "Page 2 of 2"})
    EXPECT_NE(pages[1].find(said), std::string::npos) << said << " in\n" << pages[1];
  EXPECT_EQ(pages[1].find("Letters:"), std::string::npos);
}

TEST_F(BookPdf, TheRasterisedPagesShowTheBlackCellsWhereThePuzzlesHaveThem) {
  const std::vector<TSheetEntry> entries = TwoPuzzles();
  ASSERT_TRUE(entries[0].unique && entries[1].unique);
  const TBookOptions options{2, true, TPaperSize::Letter};
  Write(entries, options);
  const std::vector<TSheetPage> pages = PlanBook(entries, options);
  // Where the painter put each grid, on a device like the file's own.
  QByteArray scratch;
  QBuffer buffer(&scratch);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter device(&buffer);
  device.setResolution(300);
  device.setPageLayout(SheetPageLayout(options.paper));
  const QRect printed = device.pageLayout().paintRectPixels(300);
  constexpr int kDots = 72;
  int blacks = 0, blanks = 0;
  for (int p = 0; p < 2; ++p) {
    const testing::TGreyPage grey = PdfPageInGrey(pdf, p + 1, kDots);
    ASSERT_GT(grey.width, 0);
    for (std::size_t b = 0; b < pages[p].boxes.size(); ++b) {
      const TSheetEntry& entry = entries[pages[p].boxes[b].entry];
      const TBoardrec& board = pages[p].solutions ? entry.solution : entry.puzzle.grid;
      const QRectF grid =
          SheetGridRect(device, QRectF(QPointF(), printed.size()), pages[p], entries, b);
      const double cell = grid.width() / board.Cols();
      for (int c = 0; c < board.Cols(); ++c)
        for (int r = 0; r < board.Rows(); ++r) {
          if (IsLetterCode(board[c][r])) continue;  // a letter's ink may cross the centre
          // The cell's centre, from the device's pixels to the raster's.
          const double x = (printed.left() + grid.left() + (c + 0.5) * cell) * kDots / 300;
          const double y = (printed.top() + grid.top() + (r + 0.5) * cell) * kDots / 300;
          const int shade = grey.At(x, y);
          if (board[c][r] == kBlack) {
            EXPECT_LT(shade, 60) << "page " << p + 1 << " box " << b << " cell " << c << "," << r;
            ++blacks;
          } else {
            EXPECT_GT(shade, 200) << "page " << p + 1 << " box " << b << " cell " << c << "," << r;
            ++blanks;
          }
        }
    }
  }
  // The puzzles' blacks (the default's 6, none in the other), then the solutions' (the same 6,
  // and the other's 2 blacked out).
  EXPECT_EQ(blacks, 6 + 0 + 6 + 2);
  EXPECT_GT(blanks, 10);
}

TEST_F(BookPdf, APuzzleWithoutOneSolutionIsPrintedAndItsSolutionSaysSo) {
  TNoControl control;
  const TPuzzle several{TBoardrec::FromRows({"  .", "...", "..."}), "AB", {false, false}};
  Write({MakeSheetEntry("Twice", several, control)}, {1, true, TPaperSize::A4});
  EXPECT_EQ(PdfPageCount(pdf), 2);
  const std::string text = PdfText(pdf);
  const std::string solutions = text.substr(text.find('\f'));
  EXPECT_NE(text.find("Twice"), std::string::npos);
  EXPECT_NE(solutions.find("no single solution"), std::string::npos) << solutions;
}

}  // namespace
}  // namespace spandle
