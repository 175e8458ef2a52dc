// Saving puzzles: the example section, round trips, untouched bytes, refusals and failures
// that leave the old file as it was.
#include <gtest/gtest.h>

#include "library/other_user.h"
#include "library/temp_library.h"

namespace spandle {
namespace {

using LibrarySave = testing::TempLibrary;
using testing::DefaultSaveRequest;

// With nothing written beforehand, the file must hold the section alone, without the blank line
// that sets a section off from earlier text.
TEST_F(LibrarySave, TheDefaultPuzzleGivesTheExampleSection) {
  const TSaveResult result = SavePuzzle(path_, DefaultSaveRequest());
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(Read(), testing::kDefaultSection);
  EXPECT_EQ(StrayFiles(), 0);
}

TEST_F(LibrarySave, PuzzlesRoundTrip) {
  auto puzzle = [](int cols, int rows) {
    TSaveRequest request;
    request.grid = TBoardrec(cols, rows, kBlank);
    request.FillLetters = "ABCDEFGHIJKLMNOP";
    return request;
  };
  std::vector<TSaveRequest> requests;
  requests.push_back(DefaultSaveRequest());
  {
    TSaveRequest r = puzzle(5, 3);  // wide, row and column rule, no givens
    r.name = "Wide";
    r.rules = {.ConsecRule = false, .DiagRule = true};
    // Cells are written column first, counted from zero: column 4, row 2 becomes the "Black=42,"
    // checked in the file below.
    r.grid[4][2] = kBlack;
    requests.push_back(r);
  }
  {
    TSaveRequest r = puzzle(3, 5);  // givens recorded blank or blacked out since
    r.name = "Tall";
    r.grid[0][4] = 'Z';
    r.grid[1][1] = kBlack;
    // One given holds a letter, one is now black and one blank. The list records only cells, so
    // loading must still give black at 1,1 and blank at 2,2. 'Z' is not among the letters to use,
    // yet it has to come back too.
    r.PrefillCells = {{0, 4}, {1, 1}, {2, 2}};
    r.textVisible = true;
    r.text = "One line of story.";
    requests.push_back(r);
  }
  // The first text has END_OF_TEXT as a line of its own, so closing its block with that tag would
  // cut the text short. The others try blanks at the ends, a leading "<<<", a final break, mixed
  // kinds of break and no text at all.
  for (const char* text :
       {"First\nsecond\n\n  third [not a heading]\nEND_OF_TEXT", "  leading and trailing  ",
        "<<<looks like a tag", "ends in a break\n", "Windows\r\nbreaks\rtoo", ""}) {
    TSaveRequest r = puzzle(4, 4);
    // Three requests are already in the list, so these are named "Text 3" to "Text 8"; with a
    // shared name each would replace the one before.
    r.name = "Text " + std::to_string(requests.size());
    r.textVisible = true;
    r.text = text;
    requests.push_back(r);
  }
  for (const TSaveRequest& request : requests) {
    const TSaveResult saved = SavePuzzle(path_, request);
    ASSERT_TRUE(saved.ok) << saved.message;
  }
  std::vector<std::string> names;
  // Loading starts only after every save is done, so a save that harmed an earlier section is
  // caught.
  for (const TSaveRequest& request : requests) {
    names.push_back(request.name);
    const TLoadResult loaded = LoadPuzzle(path_, request.name);
    ASSERT_TRUE(loaded.ok) << loaded.message;
    EXPECT_EQ(loaded.puzzle.puzzle.grid, request.grid) << request.name;
    EXPECT_EQ(loaded.puzzle.puzzle.letters, request.FillLetters) << request.name;
    EXPECT_EQ(loaded.puzzle.puzzle.rules.DiagRule, request.rules.DiagRule) << request.name;
    EXPECT_EQ(loaded.puzzle.puzzle.rules.ConsecRule, request.rules.ConsecRule) << request.name;
    std::string text = request.text;
    // CR LF and a lone CR both come back as a single LF, so the loaded text differs from the one
    // sent.
    if (text.starts_with("Windows")) text = "Windows\nbreaks\ntoo";
    if (text.starts_with("  leading")) text = "leading and trailing";  // one line, trimmed
    EXPECT_EQ(loaded.puzzle.text, text) << request.name;
  }
  EXPECT_EQ(ListPuzzles(path_).names, names);
  // No givens still write an empty "Prefill"; single-line texts keep the plain form.
  EXPECT_NE(Read().find("[Wide]\nCols=5\nRows=3\nOrigAvailable=ABCDEFGHIJKLMNOP\nDiagRule=1\n"
                        "Consecrule=0\nBlack=42,\nPrefill=\n"),
            std::string::npos)
      << Read();
  EXPECT_NE(Read().find("\nText=One line of story.\n"), std::string::npos);
  EXPECT_NE(Read().find("\nText=  leading and trailing  \n"), std::string::npos) << Read();
}

TEST_F(LibrarySave, AnExistingSectionIsUpdatedInPlaceAndEverythingElseSurvives) {
  // The "[Default]" inside Last's block is text and must not be taken for the section; the real
  // one is "[default]", with a comment after its heading. Lines end in CR LF, except the last,
  // which has no line break.
  Write(
      "; Puzzles by hand\r\n"
      "[First]\r\n"
      "Cols=5\r\n"
      "\r\n"
      "[default]  ; spelled in lower case\r\n"
      "hint = Keep me\r\n"
      "COLS=3\r\n"
      "Text=Kept while the memo is hidden\r\n"
      "Unknown=also kept\r\n"
      "Black=11,\r\n"
      "Black=22,\r\n"
      "\r\n"
      "# between sections\r\n"
      "[Last]\r\n"
      "Text=<<<EOT\r\n"
      "[Default]\r\n"
      "Cols=9\r\n"
      "EOT\r\n"
      "Rows=3");
  const TSaveResult result = SavePuzzle(path_, DefaultSaveRequest());
  ASSERT_TRUE(result.ok) << result.message;
  // "COLS=3" becomes "Cols=4", in the spelling the save uses, while "hint = Keep me" stays as
  // typed. The first Black is replaced and the second stays. Rows, OrigAvailable, DiagRule,
  // Consecrule and Prefill were missing, so they follow the last entry, before the blank line,
  // with the file's own CR LF.
  EXPECT_EQ(Read(),
            "; Puzzles by hand\r\n"
            "[First]\r\n"
            "Cols=5\r\n"
            "\r\n"
            "[default]  ; spelled in lower case\r\n"
            "hint = Keep me\r\n"
            "Cols=4\r\n"
            "Text=Kept while the memo is hidden\r\n"
            "Unknown=also kept\r\n"
            "Black=00,01,03,13,23,30,\r\n"
            "Black=22,\r\n"
            "Rows=4\r\n"
            "OrigAvailable=ABCDEFGHIJ\r\n"
            "DiagRule=0\r\n"
            "Consecrule=1\r\n"
            "Prefill=20D,21G,32I,\r\n"
            "\r\n"
            "# between sections\r\n"
            "[Last]\r\n"
            "Text=<<<EOT\r\n"
            "[Default]\r\n"
            "Cols=9\r\n"
            "EOT\r\n"
            "Rows=3");
  EXPECT_EQ(ListPuzzles(path_).names, (std::vector<std::string>{"First", "default", "Last"}));
  const TLoadResult loaded = LoadPuzzle(path_, "Default");
  ASSERT_TRUE(loaded.ok) << loaded.message;
  EXPECT_EQ(loaded.puzzle.hint, "Keep me");
  EXPECT_EQ(loaded.puzzle.text, "Kept while the memo is hidden");
}

TEST_F(LibrarySave, AVisibleTextReplacesTheOldOneWhicheverFormEither) {
  Write("[P]\nText=<<<OLD\nline one\nline two\nOLD\nHint=stays\n");
  TSaveRequest request = DefaultSaveRequest();
  request.name = "P";
  request.textVisible = true;
  request.text = "New story";
  ASSERT_TRUE(SavePuzzle(path_, request).ok);
  // All four lines of the old block must go, the end line included, or its leftovers would stand
  // between Text and Hint.
  EXPECT_NE(Read().find("[P]\nText=New story\nHint=stays\n"), std::string::npos) << Read();
  request.text = "Two\nlines";
  ASSERT_TRUE(SavePuzzle(path_, request).ok);
  EXPECT_NE(Read().find("[P]\nText=<<<END_OF_TEXT\nTwo\nlines\nEND_OF_TEXT\nHint=stays\n"),
            std::string::npos)
      << Read();
}

TEST_F(LibrarySave, ANewSectionGoesAtTheEndSetOffByABlankLine) {
  Write("[Old]\nCols=3");  // no line break at the end
  ASSERT_TRUE(SavePuzzle(path_, DefaultSaveRequest()).ok);
  // Two breaks are added: one ends the unfinished "Cols=3" line, the other makes the blank line.
  EXPECT_EQ(Read(), std::string("[Old]\nCols=3\n\n") + testing::kDefaultSection);
}

TEST(PuzzleName, RefusesNamesASectionCannotHold) {
  const char* refused[] = {"", "a]b", "]", "two\nlines", "cr\rhere", " lead", "trail ", "tab\t"};
  for (const char* name : refused) EXPECT_FALSE(CheckPuzzleName(name).empty()) << name;
  // The length is given because a plain literal would end at the NUL and leave the harmless name
  // "nul".
  EXPECT_FALSE(CheckPuzzleName(std::string("nul\0byte", 8)).empty());
  EXPECT_EQ(CheckPuzzleName(""), "A puzzle needs a name.");
  EXPECT_EQ(CheckPuzzleName("a]b"), "The puzzle name \"a]b\" cannot contain \"]\".");
  // Inside the brackets "[", "=", ";" and "#" are ordinary characters. The last name is split into
  // two literals because "\xA7a" would be read as one hex escape.
  for (const char* name : {"Default", "Puzzle 7", "[x", "a=b", ";semi", "#hash",
                           "Ca\xC3\xA7"
                           "a"})
    EXPECT_EQ(CheckPuzzleName(name), "") << name;
}

TEST_F(LibrarySave, RefusedRequestsLeaveTheFileAlone) {
  const std::string before = "[Keep]\nCols=3\n";
  Write(before);
  std::vector<TSaveRequest> requests;
  for (const std::string& name :
       {std::string(" spaced"), std::string("a]b"), std::string("x\ny")}) {
    requests.push_back(DefaultSaveRequest());
    requests.back().name = name;
  }
  // A break would end the line early, and "<<<AB" looks like an open tag. The length 3 keeps the
  // part of "A\0B" after the NUL.
  for (const std::string& letters :
       {std::string("AB\nC"), std::string("ABC "), std::string("<<<AB"), std::string("A\0B", 3)}) {
    requests.push_back(DefaultSaveRequest());
    requests.back().FillLetters = letters;
  }
  requests.push_back(DefaultSaveRequest());
  requests.back().grid = TBoardrec();  // no grid at all
  requests.push_back(DefaultSaveRequest());
  // Column 2, row 0 is the given written as "20D" in the default section; a break in place of the
  // D would split the Prefill line.
  requests.back().grid[2][0] = '\n';  // a given cell that would end the line
  requests.push_back(DefaultSaveRequest());
  requests.back().textVisible = true;
  requests.back().text = std::string("nul\0", 4);
  for (const TSaveRequest& request : requests) {
    const TSaveResult result = SavePuzzle(path_, request);
    EXPECT_FALSE(result.ok) << request.name;
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(Read(), before);
  }
  EXPECT_EQ(StrayFiles(), 0);
}

TEST_F(LibrarySave, OddBytesAndStrayLinesAreKeptAndSavedAround) {
  struct Case {
    std::string before, start, end;  // what the saved file begins and ends with
  };
  // In the first case the lengths count the NUL as one byte. The 25 leaves out the literal's last
  // break, so the file ends right after "[Other]", and the 29 shows that the save adds no break
  // there.
  const Case cases[] = {
      // A NUL byte is a byte like any other: its line is no heading and stays as it was.
      {std::string("[Default]\nCols=3\n\0[Other]\n", 25), "[Default]\nCols=4\nRows=4\n",
       std::string("Prefill=20D,21G,32I,\n\0[Other]", 29)},
      // A "[" line without "]" opens no section: the keys below it stay where they are.
      {"[\n[Default]\nCols=3\n", "[\n[Default]\nCols=4\nRows=4\n", "Prefill=20D,21G,32I,\n"},
      {"[Default]\n[Open\nCols=3\n", "[Default]\n[Open\nCols=4\nRows=4\n", "32I,\n"},
  };
  for (const Case& c : cases) {
    Write(c.before);
    const TSaveResult result = SavePuzzle(path_, DefaultSaveRequest());
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(Read().starts_with(c.start)) << Read();
    EXPECT_TRUE(Read().ends_with(c.end)) << Read();
    EXPECT_EQ(ListPuzzles(path_).names, std::vector<std::string>{"Default"});
  }
}

TEST_F(LibrarySave, AReadOnlyFileFailsNamedAndUnchanged) {
  const std::string before = "[Default]\nCols=3\nHint=h\n";
  Write(before);
  // This changes the file's mode and not its folder's, so a new file could still be renamed over
  // it. To refuse, the save has to heed the mode of the file itself, even for a superuser, as this
  // test has no skip.
  std::filesystem::permissions(
      path_, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  const TSaveResult result = SavePuzzle(path_, DefaultSaveRequest());
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("\"" + path_ + "\""), std::string::npos) << result.message;
  EXPECT_NE(result.message.find("read-only"), std::string::npos) << result.message;
  EXPECT_EQ(Read(), before);
  EXPECT_EQ(StrayFiles(), 0);
}

TEST_F(LibrarySave, AMissingFolderFailsNamed) {
  const std::string missing = (folder_ / "no such folder" / kLibraryFileName).string();
  const TSaveResult result = SavePuzzle(missing, DefaultSaveRequest());
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find(missing), std::string::npos) << result.message;
}

TEST_F(LibrarySave, AFolderWithoutWriteAccessFailsNamedAndUnchanged) {
  const std::string why = testing::NoUserBoundByPermissions();
  if (!why.empty()) GTEST_SKIP() << why;
  const std::string before = "[Default]\nCols=3\n";
  Write(before);
  // The folder can still be listed and entered, so the library stays readable, but no temporary
  // file can be made in it.
  std::filesystem::permissions(
      folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const std::vector<std::string> messages =
      testing::AsUserBoundByPermissions(folder_, [this]() -> std::vector<std::string> {
        const TSaveResult result = SavePuzzle(path_, DefaultSaveRequest());
        // The word "saved" does not contain the path, so a save that goes through fails the path
        // check below.
        return {result.ok ? "saved" : result.message};
      });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(path_), std::string::npos) << messages[0];
  EXPECT_EQ(Read(), before);
  EXPECT_EQ(StrayFiles(), 0);
}

}  // namespace
}  // namespace spandle
