// Deleting and renaming a puzzle of the library file: only the one section goes, or only the
// name in its heading changes; every other byte stays. A refused change (a missing puzzle, a
// name that cannot be used or is taken, a file or folder that cannot be written) says why and
// leaves the file as it was.
#include <gtest/gtest.h>

#include <optional>

#include "library/other_user.h"
#include "library/temp_library.h"

namespace spandle {
namespace {

using LibraryEdit = testing::TempLibrary;

// A library with what a hand-edited file may hold: a comment before the first section, CRLF
// line ends, blanks around names, a comment after a section's keys, a block value and a name
// given twice.
const std::string kMixed =
    "; my puzzles\r\n"
    "[ First ]\r\nCols=3\r\nHint=look\r\n\r\n"
    "[Second] ; kept\r\nCols=4\r\n; about the second\r\nText=<<<END\r\nTwo\r\nlines\r\nEND\r\n"
    "\r\n; about the third\r\n"
    "[Third]\r\nCols=5\r\n\r\n"
    "[first]\r\nCols=4\r\n";

TEST_F(LibraryEdit, DeleteRemovesOnlyTheOneSection) {
  struct Case {
    std::string before;
    std::string name;
    std::string after;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {kMixed,
       "Second",
       "; my puzzles\r\n[ First ]\r\nCols=3\r\nHint=look\r\n\r\n"
       "; about the third\r\n[Third]\r\nCols=5\r\n\r\n[first]\r\nCols=4\r\n",
       {"First", "Third", "first"}},
      // Letter case aside, the first section of the name goes; the later one stays.
      {kMixed,
       "FIRST",
       "; my puzzles\r\n"
       "[Second] ; kept\r\nCols=4\r\n; about the second\r\nText=<<<END\r\nTwo\r\nlines\r\nEND\r\n"
       "\r\n; about the third\r\n[Third]\r\nCols=5\r\n\r\n[first]\r\nCols=4\r\n",
       {"Second", "Third", "first"}},
      // The last section, its last line without a line end.
      {"[A]\nCols=3\n\n[B]\nCols=4", "b", "[A]\nCols=3\n\n", {"A"}},
      // A section without keys; the byte-order mark stays at the start of the file.
      {"\xEF\xBB\xBF[A]\n[B]\nCols=4\n", "A", "\xEF\xBB\xBF[B]\nCols=4\n", {"B"}},
      // The only puzzle: the file stays, empty.
      {"[A]\nCols=3\n", "A", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.before);
    const TChangeResult result = DeletePuzzle(path_, c.name);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(Read(), c.after);
    EXPECT_EQ(ListPuzzles(path_).names, c.listed);
    EXPECT_EQ(StrayFiles(), 0);
  }
}

TEST_F(LibraryEdit, RenameChangesOnlyTheNameInTheHeading) {
  struct Case {
    std::string before;
    std::string oldName, newName;
    std::string after;
  };
  const Case cases[] = {
      {kMixed, "second", "2nd puzzle",
       "; my puzzles\r\n[ First ]\r\nCols=3\r\nHint=look\r\n\r\n"
       "[2nd puzzle] ; kept\r\nCols=4\r\n; about the "
       "second\r\nText=<<<END\r\nTwo\r\nlines\r\nEND\r\n"
       "\r\n; about the third\r\n[Third]\r\nCols=5\r\n\r\n[first]\r\nCols=4\r\n"},
      // Blanks inside the brackets stay; the first of two sections of the name is renamed.
      {kMixed, "first", "Opening",
       "; my puzzles\r\n[ Opening ]\r\nCols=3\r\nHint=look\r\n\r\n"
       "[Second] ; kept\r\nCols=4\r\n; about the second\r\nText=<<<END\r\nTwo\r\nlines\r\nEND\r\n"
       "\r\n; about the third\r\n[Third]\r\nCols=5\r\n\r\n[first]\r\nCols=4\r\n"},
      // A new spelling of the puzzle's own name.
      {"[Tower]\nCols=3\n", "Tower", "TOWER", "[TOWER]\nCols=3\n"},
      {"\xEF\xBB\xBF[A]\nCols=3", "a", "Caf\xE9", "\xEF\xBB\xBF[Caf\xE9]\nCols=3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oldName + " -> " + c.newName);
    Write(c.before);
    const TChangeResult result = RenamePuzzle(path_, c.oldName, c.newName);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(Read(), c.after);
    const TLoadResult loaded = LoadPuzzle(path_, c.newName);
    EXPECT_TRUE(loaded.ok) << loaded.message;
    EXPECT_EQ(StrayFiles(), 0);
  }
}

TEST_F(LibraryEdit, ARefusedChangeSaysWhyAndLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    std::string name;
    std::optional<std::string> newName;  // none: a delete
    std::string message;
  };
  const Case cases[] = {
      {"delete of a missing name", "Fourth", std::nullopt,
       "The puzzle \"Fourth\" was not deleted: the library file \"" + path_ +
           "\" has no puzzle of that name."},
      {"rename of a missing name", "Fourth", "Fifth",
       "The puzzle \"Fourth\" was not renamed: the library file \"" + path_ +
           "\" has no puzzle of that name."},
      {"a name another puzzle bears in another letter case", "Second", "THIRD",
       "The puzzle \"Second\" was not renamed: the library already has a puzzle named \"Third\"."},
      {"the name of a later section of the same name", "First", "FIRST",
       "The puzzle \"First\" was not renamed: the library already has a puzzle named \"first\"."},
      {"an empty name", "Second", "", "A puzzle needs a name."},
      {"a name with \"]\"", "Second", "A]B", "The puzzle name \"A]B\" cannot contain \"]\"."},
      {"a name with a line break", "Second", "A\nB",
       "The puzzle name cannot contain a line break."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(kMixed);
    const TChangeResult result =
        c.newName ? RenamePuzzle(path_, c.name, *c.newName) : DeletePuzzle(path_, c.name);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(Read(), kMixed);
  }
}

TEST_F(LibraryEdit, AMissingFileIsNotMade) {
  EXPECT_FALSE(DeletePuzzle(path_, "Default").ok);
  EXPECT_FALSE(RenamePuzzle(path_, "Default", "Mine").ok);
  EXPECT_FALSE(std::filesystem::exists(path_));
  EXPECT_EQ(StrayFiles(), 0);
}

// A new heading that would close a block opened above it would change what that block holds.
TEST_F(LibraryEdit, ARenameThatWouldChangeHowOtherLinesReadIsRefused) {
  const std::string before = "[A]\nText=<<<[New]\n[B]\nCols=4\n";
  Write(before);
  ASSERT_EQ(ListPuzzles(path_).names, (std::vector<std::string>{"A", "B"}));
  const TChangeResult result = RenamePuzzle(path_, "B", "New");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("cannot be edited safely"), std::string::npos) << result.message;
  EXPECT_EQ(Read(), before);
}

TEST_F(LibraryEdit, AFileOrFolderThatCannotBeWrittenFailsNamedAndUnchanged) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    bool folder;  // the folder is made read-only, else the file
    std::string reason;
  };
  const Case cases[] = {
      {"a read-only file", false, "is read-only; it is unchanged"},
      {"a folder without write access", true, "cannot be written in its folder"},
  };
  const std::string why = testing::NoUserBoundByPermissions();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.folder && !why.empty()) continue;  // skipped below, with the reason
    std::error_code ec;
    fs::permissions(folder_, fs::perms::owner_all, ec);
    fs::permissions(path_, fs::perms::owner_all, ec);
    Write(kMixed);
    fs::permissions(c.folder ? folder_ : fs::path(path_),
                    fs::perms::owner_read | (c.folder ? fs::perms::owner_exec : fs::perms::none));
    const std::vector<std::string> messages =
        testing::AsUserBoundByPermissions(folder_, [this]() -> std::vector<std::string> {
          std::vector<std::string> texts;
          for (const TChangeResult& result :
               {DeletePuzzle(path_, "Second"), RenamePuzzle(path_, "Second", "Other")})
            texts.push_back(result.ok ? "changed" : result.message);
          return texts;
        });
    ASSERT_EQ(messages.size(), 2u);
    for (const std::string& message : messages)
      EXPECT_NE(message.find("\"" + path_ + "\" " + c.reason), std::string::npos) << message;
    EXPECT_EQ(Read(), kMixed);
    EXPECT_EQ(StrayFiles(), 0);
  }
  if (!why.empty()) GTEST_SKIP() << "the folder without write access: " << why;
}

}  // namespace
}  // namespace spandle
