// What a printed puzzle says: its rules, letters, cells to black out, level, code, solution.
#include <gtest/gtest.h>

#include "book/export_target.h"
#include "book/rules_text.h"
#include "book/sheet_entry.h"
#include "library/puzzle_code.h"

namespace spandle {
namespace {

// The rule flags stand in the order RulesSentence takes them: touching letters first, then rows,
// columns and diagonals. Here only the first is on.
TPuzzle DefaultPuzzle() { return {DefaultPuzzleBoard(), kDefaultLetters, {true, false}}; }

// Runs each line's text and letters together and ends it with a newline, so a test can compare a
// whole entry or search for one complete line.
std::string Joined(const std::vector<TSheetLine>& lines) {
  std::string text;
  for (const TSheetLine& line : lines) text += line.text + line.letters + "\n";
  return text;
}

TEST(RulesSentence, SaysEachRuleInAPlayersWords) {
  EXPECT_EQ(RulesSentence({true, true}),
            "No two touching cells hold the same or neighbouring letters. No letter twice in a "
            "row, column or diagonal.");
  EXPECT_EQ(RulesSentence({true, false}),
            "No two touching cells hold the same or neighbouring letters.");
  EXPECT_EQ(RulesSentence({false, true}), "No letter twice in a row, column or diagonal.");
  EXPECT_EQ(RulesSentence({false, false}), "Any letter may go in any blank cell.");
}

TEST(SheetEntry, TheDefaultPuzzleCarriesItsLettersLevelCodeAndOneSolution) {
  TNoControl control;
  const TSheetEntry entry = MakeSheetEntry("Default", DefaultPuzzle(), control);
  EXPECT_TRUE(entry.unique);
  EXPECT_TRUE(entry.warning.empty());
  EXPECT_EQ(entry.toPlace, "ABCEFHJ");
  EXPECT_EQ(entry.blacksToPlace, 0);
  EXPECT_EQ(entry.code, PuzzleCode(DefaultPuzzle()).code);
  // The level number is left open: rfind at position 0 matches only at the very start of the text.
  EXPECT_EQ(entry.level.rfind("Level ", 0), 0u);
  // The solution fills every blank cell and keeps the givens.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      const char given = DefaultPuzzle().grid[c][r];
      EXPECT_NE(entry.solution[c][r], kBlank);
      if (given != kBlank) {
        EXPECT_EQ(entry.solution[c][r], given);
      }
    }
  EXPECT_EQ(Joined(EntryLines(entry, true)),
            "Letters: A B C E F H J\n"
            "No two touching cells hold the same or neighbouring letters.\n" +
                entry.level + "   Code " + entry.code + "\n");
  EXPECT_EQ(EntryLines(entry, false).size(), 2u);  // the page states the rules
}

TEST(SheetEntry, SurplusCellsAndLatin1LettersAreSaidAsTheyAre) {
  // Nine blank cells and three letters leave 9 - 3 = 6 cells to black out. The two letters beyond
  // ASCII are one Latin-1 byte each and must come out as the same bytes, set apart by spaces.
  TPuzzle puzzle{TBoardrec::FromRows({"   ", "   ", "   "}), "A\xC4\xC9", {false, false}};
  TNoControl control;
  const TSheetEntry entry = MakeSheetEntry("Sparse", puzzle, control);
  EXPECT_EQ(entry.blacksToPlace, 6);
  const std::string text = Joined(EntryLines(entry, true));
  EXPECT_NE(text.find("Letters: A \xC4 \xC9\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Black out 6 cells.\n"), std::string::npos) << text;
  // Eight letters now leave 9 - 8 = 1 cell, so the line must say "cell" and not "cells".
  puzzle.letters = "AB\xC4\xC9XYZQ";
  EXPECT_NE(
      Joined(EntryLines(MakeSheetEntry("One", puzzle, control), true)).find("Black out 1 cell.\n"),
      std::string::npos);
}

TEST(SheetEntry, APuzzleWithoutOneSolutionIsPrintedWithAWarning) {
  TNoControl control;
  // Each board has only its first two cells open, side by side; a dot is a black cell. With two
  // letters for two cells, the rule and the givens alone decide which warning comes.
  struct TCase {
    TPuzzle puzzle;
    const char* said;
  } cases[] = {
      // A and B must touch, which the rule forbids: no solution at all.
      {{TBoardrec::FromRows({"  .", "...", "..."}), "AB", {true, false}}, " has no solution."},
      // No rule, two letters in two cells: both ways round.
      {{TBoardrec::FromRows({"  .", "...", "..."}), "AB", {false, false}},
       " has more than one solution."},
      // Two givens that break the rule: the solver's own words.
      {{TBoardrec::FromRows({"AB.", "...", "..."}), "AB", {true, false}},
       ": The given letters A at"},
  };
  // The warning is matched only as far as the text given, so the solver's own message may go on
  // after it. Without exactly one solution the entry has no level either.
  for (const TCase& c : cases) {
    const TSheetEntry entry = MakeSheetEntry("Odd", c.puzzle, control);
    EXPECT_FALSE(entry.unique);
    EXPECT_EQ(entry.level, "");
    EXPECT_EQ(entry.warning.rfind(std::string("the puzzle \"Odd\"") + c.said, 0), 0u)
        << entry.warning;
  }
}

TEST(ExportTarget, TellsTheKindByTheExtensionAndNumbersTheFilesOfPages) {
  // The case of the extension does not matter, and only the last part of the path counts: the dot
  // in "dir.pdf/book" belongs to a directory.
  const std::pair<const char*, TExportFormat> kinds[] = {{"book.pdf", TExportFormat::Pdf},
                                                         {"A/B.SVG", TExportFormat::Svg},
                                                         {"x.Png", TExportFormat::Png},
                                                         {"book", TExportFormat::Unknown},
                                                         {"dir.pdf/book", TExportFormat::Unknown},
                                                         {"book.txt", TExportFormat::Unknown}};
  for (const auto& [path, format] : kinds) EXPECT_EQ(ExportFormatOf(path), format) << path;
  // A single page keeps the path as given. With more, the page index, which starts at 0, is put
  // before the extension as a number from 1, so index 2 becomes "-3".
  EXPECT_EQ(PageFilePath("out/book.svg", 0, 1), "out/book.svg");
  EXPECT_EQ(PageFilePath("out/book.svg", 0, 3), "out/book-1.svg");
  EXPECT_EQ(PageFilePath("out/book.svg", 2, 3), "out/book-3.svg");
  // The dot in the directory "v1.0" starts no extension, so the number goes at the very end.
  EXPECT_EQ(PageFilePath("v1.0/book", 1, 2), "v1.0/book-2");
}

}  // namespace
}  // namespace spandle
