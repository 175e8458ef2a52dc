// Listing and loading puzzles: defaults, case-insensitive names, tolerated and refused values.
#include <gtest/gtest.h>

#include "library/temp_library.h"

namespace spandle {
namespace {

using LibraryLoad = testing::TempLibrary;

TEST_F(LibraryLoad, TheExampleSectionGivesBackTheDefaultPuzzle) {
  Write(testing::kDefaultSection);
  const TLoadResult result = LoadPuzzle(path_, "Default");
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.puzzle.name, "Default");
  // Compares the section's text with the board built into the program, so the two cannot drift
  // apart unnoticed.
  EXPECT_EQ(result.puzzle.puzzle.grid, DefaultPuzzleBoard());
  EXPECT_EQ(result.puzzle.puzzle.letters, "ABCDEFGHIJ");
  EXPECT_EQ(result.puzzle.hint, "No hint available");
  EXPECT_FALSE(result.puzzle.puzzle.rules.DiagRule);
  EXPECT_TRUE(result.puzzle.puzzle.rules.ConsecRule);
  EXPECT_EQ(result.puzzle.text, "");
}

TEST_F(LibraryLoad, MissingFileSectionOrKeysGiveTheDefaults) {
  // The number of columns is a parameter because the last call finds Cols=5 in its section while
  // everything else stays at the default. A failed ASSERT leaves only this lambda, and the calls
  // after it still run.
  auto expectDefaults = [](const TLoadResult& result, int cols) {
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.puzzle.puzzle.grid, TBoardrec(cols, 4, kBlank));
    EXPECT_EQ(result.puzzle.puzzle.letters, "ABCDEFABCDEF");
    EXPECT_EQ(result.puzzle.hint, "No hint available");
    EXPECT_FALSE(result.puzzle.puzzle.rules.DiagRule);
    // Off, although the program starts with it on.
    EXPECT_FALSE(result.puzzle.puzzle.rules.ConsecRule);
    EXPECT_EQ(result.puzzle.text, "");
  };
  // Nothing has been written yet, so this is the case of the missing file; the next two are a
  // missing section and a section with most keys absent.
  expectDefaults(LoadPuzzle(path_, "Anything"), 4);
  Write("[Other]\nCols=3\n[Sparse]\nCols=5\n");
  expectDefaults(LoadPuzzle(path_, "Gone"), 4);
  expectDefaults(LoadPuzzle(path_, "Sparse"), 5);
}

TEST_F(LibraryLoad, SectionAndKeyNamesMatchWithoutRegardToCase) {
  // Every key differs in case from the usual spelling. "black=00" also lacks its final separator,
  // and "CONSECRULE=7" tries an integer other than 0 and 1.
  Write(
      "[dEfAuLt]\nCOLS=3\nrows=5\nORIGAVAILABLE=XYZ\ndiagrule=1\nCONSECRULE=7\n"
      "black=00\nPREFILL=11Q,\nhInT=Look left\ntext=Once upon a time\n");
  const TLoadResult result = LoadPuzzle(path_, "Default");
  ASSERT_TRUE(result.ok) << result.message;
  TBoardrec expected(3, 5, kBlank);
  expected[0][0] = kBlack;
  expected[1][1] = 'Q';
  EXPECT_EQ(result.puzzle.puzzle.grid, expected);
  EXPECT_EQ(result.puzzle.puzzle.letters, "XYZ");
  EXPECT_TRUE(result.puzzle.puzzle.rules.DiagRule);
  EXPECT_TRUE(result.puzzle.puzzle.rules.ConsecRule);  // any integer but 0 is true
  EXPECT_EQ(result.puzzle.hint, "Look left");
  EXPECT_EQ(result.puzzle.text, "Once upon a time");
}

TEST_F(LibraryLoad, ValuesThatAreNoNumbersGiveTheDefault) {
  Write("[P]\nCols=five\nRows=3x\nDiagRule=yes\nConsecRule=\n");
  const TLoadResult result = LoadPuzzle(path_, "P");
  ASSERT_TRUE(result.ok) << result.message;
  // "3x" is not read as 3: a value with anything after its digits is no number, so Rows falls back
  // to 4 just as Cols does for "five".
  EXPECT_EQ(result.puzzle.puzzle.grid.Size(), (TPoint{4, 4}));
  EXPECT_FALSE(result.puzzle.puzzle.rules.DiagRule);
  EXPECT_FALSE(result.puzzle.puzzle.rules.ConsecRule);
}

TEST_F(LibraryLoad, CellListsWithoutFinalSeparatorOrOffTheGrid) {
  // Prefill comes after Black, so (1,1) ends up a letter; (4,4) and (3,9) lie outside 4 x 4.
  Write("[P]\nBlack=00,11,44\nPrefill=11K,39Z,22.,33 ,\n");
  const TLoadResult result = LoadPuzzle(path_, "P");
  ASSERT_TRUE(result.ok) << result.message;
  TBoardrec expected(4, 4, kBlank);
  expected[0][0] = kBlack;
  expected[1][1] = 'K';
  // In Prefill a full stop stands for a black cell, so "22." blackens (2,2), while the blank in
  // "33 ," leaves (3,3) empty. Both are ordinary entries of column, row, content and separator.
  expected[2][2] = kBlack;
  EXPECT_EQ(result.puzzle.puzzle.grid, expected);
}

TEST_F(LibraryLoad, ValuesOutsideTheFormatRefuseTheSection) {
  struct Case {
    const char* section;
    const char* message;
  };
  // Entries are counted from 1 and cut by fixed width, three characters for Black and four for
  // Prefill. "00,x1," therefore gives "00," and then "x1,", which is entry 2. The long Rows value
  // stops at the largest 64-bit number instead of wrapping round to one that might fit.
  const Case cases[] = {
      {"Cols=7",
       "The puzzle \"Bad\" cannot be loaded: \"Cols\" is 7, but a grid has 3 to 5 columns."},
      {"Cols=2", "\"Cols\" is 2"},
      {"Rows=-4", "\"Rows\" is -4, but a grid has 3 to 5 rows."},
      {"Rows=99999999999999999999999", "\"Rows\" is 9223372036854775807"},
      {"Black=00,x1,", "\"Black\" entry 2 (\"x1,\") has a column that is not a digit."},
      {"Black=00,1", "\"Black\" entry 2 (\"1\") is cut short."},
      {"Prefill=20D,3", "\"Prefill\" entry 2 (\"3\") is cut short."},
      {"Prefill=2 D,", "\"Prefill\" entry 1 (\"2 D,\") has a row that is not a digit."},
  };
  // The table mostly holds a part of each message, so the test searches for it, and checks
  // separately that the puzzle's name is given too.
  for (const Case& c : cases) {
    Write(std::string("[Bad]\n") + c.section + "\n");
    const TLoadResult result = LoadPuzzle(path_, "Bad");
    EXPECT_FALSE(result.ok) << c.section;
    EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("\"Bad\""), std::string::npos) << result.message;
  }
}

TEST_F(LibraryLoad, AnUnreadableLibraryIsReportedWithItsName) {
  std::filesystem::create_directory(path_);  // a folder where the file should be
  const TListResult list = ListPuzzles(path_);
  EXPECT_TRUE(list.names.empty());
  // An empty list alone would look like a library without puzzles; the message is what tells a
  // failed reading from that.
  EXPECT_NE(list.message.find(path_), std::string::npos) << list.message;
  const TLoadResult load = LoadPuzzle(path_, "Default");
  EXPECT_FALSE(load.ok);
  EXPECT_NE(load.message.find(path_), std::string::npos) << load.message;
}

TEST_F(LibraryLoad, ListingGivesSectionsInFileOrder) {
  EXPECT_TRUE(ListPuzzles(path_).names.empty());
  EXPECT_TRUE(ListPuzzles(path_).message.empty());  // no file: no message

  // The key before the first section belongs to no puzzle, "[ alpha ]" loses its blanks, and
  // "[Broken" is no section for want of its bracket. "[NotASection]" lies between the text's
  // markers, so it is part of a value.
  Write(
      "stray=1\n; comment\n[Zeta]\nCols=3\n[ alpha ]\n[Broken\nx=1\n[Mid]\n[ZETA]\nRows=3\n"
      "[Multi]\nText=<<<END\n[NotASection]\nEND\n");
  const TListResult list = ListPuzzles(path_);
  EXPECT_TRUE(list.message.empty());
  // A name given twice is listed twice, as the file holds it.
  EXPECT_EQ(list.names, (std::vector<std::string>{"Zeta", "alpha", "Mid", "ZETA", "Multi"}));
}

TEST_F(LibraryLoad, MultiLineTextReadsBackWhole) {
  // The blank line, the indentation and the brackets belong to the text, but the line break before
  // the end marker does not. Hint follows to show that ordinary reading resumes after the marker.
  Write("[P]\nText=<<<END_OF_TEXT\nFirst line\n\n  indented [x]\nEND_OF_TEXT\nHint=h\n");
  const TLoadResult result = LoadPuzzle(path_, "P");
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.puzzle.text, "First line\n\n  indented [x]");
  EXPECT_EQ(result.puzzle.hint, "h");
}

}  // namespace
}  // namespace spandle
