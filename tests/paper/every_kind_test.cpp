// Every size, rule set and letter style prints: generated puzzles of each kind, their SVG pages
// read back as XML hold their rules and letters as text and one rectangle per black cell.
#include <gtest/gtest.h>
#include <QBuffer>
#include <QXmlStreamReader>

#include "generator/generator.h"
#include "paper/book_render.h"
#include "paper/qt_bytes.h"

namespace spandle {
namespace {

struct TSvgContent {
  int rectangles = 0;
  QString text;  // every text of the page, one after another, a wrapped line as one space
};

TSvgContent ReadSvg(const QByteArray& svg) {
  TSvgContent content;
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("rect"))
      ++content.rectangles;
    if (token == QXmlStreamReader::Characters) content.text += xml.text().toString() + ' ';
  }
  content.text = content.text.simplified();
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return content;
}

int Blacks(const TBoardrec& board) {
  int blacks = 0;
  for (int c = 0; c < board.Cols(); ++c)
    for (int r = 0; r < board.Rows(); ++r) blacks += board[c][r] == kBlack;
  return blacks;
}

TEST(EveryKind, EachSizeRuleSetAndLetterStylePrintsItsGridRulesAndLetters) {
  int printed = 0;
  for (int cols = kMinSide; cols <= kMaxSide; ++cols)
    for (int rows = kMinSide; rows <= kMaxSide; ++rows)
      for (const TRuleChoice rules : {TRuleChoice::Consec, TRuleChoice::Lines, TRuleChoice::Both}) {
        TGeneratorSettings settings;
        settings.cols = cols;
        settings.rows = rows;
        settings.rules = rules;
        // The letter styles, and the surplus blanks, in turn.
        const int turn = cols * 7 + rows * 3 + static_cast<int>(rules);
        settings.style = static_cast<TLetterStyle>(turn % 3);
        settings.surplusBlanks = turn % 2 == 1;
        settings.level = 1;
        TNoControl none;
        const TSeedRun run = GenerateFromSeeds(settings, 10, none);
        if (run.puzzle.kind != TGeneratedPuzzle::Made) continue;  // a kind this size cannot have
        const TGeneratedPuzzle& made = run.puzzle;
        const std::vector<TSheetEntry> entries{
            MakeSolvedEntry(made.name, made.puzzle, made.solution, made.level)};
        const std::vector<TSheetPage> pages = PlanBook(entries, {1, true, TPaperSize::A4});
        const TSvgContent puzzle = ReadSvg(SvgPage(pages, entries, 0, TPaperSize::A4));
        const TSvgContent solution = ReadSvg(SvgPage(pages, entries, 1, TPaperSize::A4));
        SCOPED_TRACE(made.name);
        EXPECT_EQ(puzzle.rectangles, Blacks(made.puzzle.grid));
        EXPECT_EQ(solution.rectangles, Blacks(made.solution));
        EXPECT_TRUE(puzzle.text.contains(BytesToQ(entries[0].rules))) << puzzle.text.toStdString();
        for (const char letter : entries[0].toPlace)
          EXPECT_TRUE(puzzle.text.contains(Latin1ToQ(std::string(1, letter))));
        if (entries[0].blacksToPlace > 0) {
          EXPECT_TRUE(puzzle.text.contains(
              QStringLiteral("Black out %1 cell").arg(entries[0].blacksToPlace)));
        }
        ++printed;
      }
  // Most of the 27 kinds exist (a 3 x 3 grid cannot take every letter style under both rules).
  EXPECT_GE(printed, 20);
}

}  // namespace
}  // namespace spandle
