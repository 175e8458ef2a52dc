// How a library file reads: sections given twice, "<<<" values without an end line, stray
// "[" lines and names in any bytes; and that a save writes where the reading finds it.
#include <gtest/gtest.h>

#include "library/ini_value.h"
#include "library/temp_library.h"

namespace spandle {
namespace {

using LibraryReading = testing::TempLibrary;
using testing::DefaultSaveRequest;
using Names = std::vector<std::string>;

// Three tests below share this file. The two Dup sections differ in width (3 against 4) and in
// letters, and only the later one has a Hint, so a value taken from the wrong section shows in the
// loaded puzzle.
constexpr const char* kTwoDups =
    "[Dup]\n"
    "Cols=3\n"
    "Rows=3\n"
    "OrigAvailable=ACEGI\n"
    "Cols=5\n"  // a later repeat of a key: the first one counts
    "\n"
    "[Other]\n"
    "Cols=4\n"
    "\n"
    "[dup]\n"  // the same name in another case is the same name
    "Cols=4\n"
    "Rows=3\n"
    "OrigAvailable=ABCDEFGHIJKL\n"
    "Hint=second\n";

TEST_F(LibraryReading, ASectionNamedTwiceIsListedTwiceAndTheFirstLoads) {
  Write(kTwoDups);
  const TLibrary library = TLibrary::Read(path_);
  EXPECT_EQ(library.Names(), (Names{"Dup", "Other", "dup"}));
  EXPECT_EQ(library.DuplicateOf(0), -1);
  EXPECT_EQ(library.DuplicateOf(1), -1);
  // "dup" at index 2 points back to index 0, the first section of that name in whatever case; -1
  // marks a section with no earlier namesake.
  EXPECT_EQ(library.DuplicateOf(2), 0);
  EXPECT_EQ(ListPuzzles(path_).names, library.Names());

  for (const char* name : {"Dup", "dup", "DUP"}) {
    const TLoadResult loaded = LoadPuzzle(path_, name);
    ASSERT_TRUE(loaded.ok) << loaded.message;
    EXPECT_EQ(loaded.puzzle.puzzle.grid.Size(), (TPoint{3, 3}))
        << "keys of the second section leaked in";
    EXPECT_EQ(loaded.puzzle.puzzle.letters, "ACEGI");
    // The first section has no Hint, so the stock text is due; "second" here would mean that
    // missing keys are looked up in the later section.
    EXPECT_EQ(loaded.puzzle.hint, "No hint available");
  }
}

TEST_F(LibraryReading, ASaveReplacesTheFirstOfTwoSectionsInPlaceAndNeverAddsACopy) {
  Write(kTwoDups);
  TSaveRequest request = DefaultSaveRequest();
  request.name = "DUP";
  ASSERT_TRUE(SavePuzzle(path_, request).ok);
  // This starts at the line break of the blank line above "[Other]", so the blank line and all
  // that follows must come through byte for byte.
  const std::string second = std::string(kTwoDups).substr(std::string(kTwoDups).find("\n[Other]"));
  // The first Cols goes from 3 to 4, and Rows and OrigAvailable change where they stand. The
  // repeated "Cols=5" stays, as it has no effect on reading. The four keys the section lacked
  // follow its last entry, ahead of the blank line.
  EXPECT_EQ(Read(),
            "[Dup]\n"
            "Cols=4\n"
            "Rows=4\n"
            "OrigAvailable=ABCDEFGHIJ\n"
            "Cols=5\n"
            "DiagRule=0\n"
            "Consecrule=1\n"
            "Black=00,01,03,13,23,30,\n"
            "Prefill=20D,21G,32I,\n" +
                second);
  EXPECT_EQ(ListPuzzles(path_).names, (Names{"Dup", "Other", "dup"}));
  const TLoadResult loaded = LoadPuzzle(path_, "dup");
  ASSERT_TRUE(loaded.ok);
  EXPECT_EQ(loaded.puzzle.puzzle.grid, DefaultPuzzleBoard());
}

TEST_F(LibraryReading, AnOpenTagWithoutItsEndLineIsAOneLineValue) {
  // Three open tags are tried. No later line matches what follows "<<<" in Intro or the bare "<<<"
  // in Next, so each is a plain value. "<<<END" is closed by "end  ", which differs in case and
  // has trailing blanks.
  Write(
      "[Intro]\n"
      "Text=<<< Read me first >>>\n"
      "Cols=3\n"
      "[Next]\n"
      "Rows=5\n"
      "Hint=<<<\n"
      "[Block]\n"
      "Text=<<<END\n"
      "[inside]\n"
      "end  \n"
      "Cols=5\n");
  // If an unclosed tag ran on to the end of the file, Next and Block would vanish from this list;
  // "[inside]" is absent because it lies in a closed block.
  EXPECT_EQ(ListPuzzles(path_).names, (Names{"Intro", "Next", "Block"}));
  const TLoadResult intro = LoadPuzzle(path_, "Intro");
  ASSERT_TRUE(intro.ok) << intro.message;
  EXPECT_EQ(intro.puzzle.text, "<<< Read me first >>>");
  EXPECT_EQ(intro.puzzle.puzzle.grid.Cols(), 3);
  const TLoadResult next = LoadPuzzle(path_, "Next");
  EXPECT_EQ(next.puzzle.puzzle.grid.Rows(), 5);
  EXPECT_EQ(next.puzzle.hint, "<<<");
  // The block form where a line closes it, as this program writes it.
  const TLoadResult block = LoadPuzzle(path_, "Block");
  EXPECT_EQ(block.puzzle.text, "[inside]");
  EXPECT_EQ(block.puzzle.puzzle.grid.Cols(), 5);
}

TEST_F(LibraryReading, AStrayBracketLineHidesNothing) {
  // "[Broken heading" has no "]", so it neither opens a section nor ends First: the Rows=5 below
  // it still counts for First, giving 3 by 5.
  Write("[First]\nCols=3\n[Broken heading\nRows=5\n[Second]\nCols=5\n");
  EXPECT_EQ(ListPuzzles(path_).names, (Names{"First", "Second"}));
  const TLoadResult first = LoadPuzzle(path_, "First");
  EXPECT_EQ(first.puzzle.puzzle.grid.Size(), (TPoint{3, 5}));
  EXPECT_EQ(LoadPuzzle(path_, "Second").puzzle.puzzle.grid.Cols(), 5);

  // Saving keeps the stray line, and what read before reads the same.
  TSaveRequest request = DefaultSaveRequest();
  request.name = "Second";
  ASSERT_TRUE(SavePuzzle(path_, request).ok);
  EXPECT_TRUE(Read().starts_with("[First]\nCols=3\n[Broken heading\nRows=5\n[Second]\nCols=4\n"))
      << Read();
  EXPECT_EQ(LoadPuzzle(path_, "First").puzzle.puzzle.grid.Size(), (TPoint{3, 5}));
}

TEST_F(LibraryReading, SingleLineTextsAreWrittenOnOneLine) {
  const char* texts[] = {" Read me first ", "\tindented", "trailing ", "<<< Read me first >>>"};
  for (const char* text : texts) {
    TSaveRequest request = DefaultSaveRequest();
    request.textVisible = true;
    request.text = text;
    // One name serves all rounds, so each save replaces the text of the round before; the last one
    // turns a one-line value into a block.
    request.name = "T";
    ASSERT_TRUE(SavePuzzle(path_, request).ok) << text;
    const std::string file = Read();
    if (std::string_view(text).starts_with("<<<")) {
      // Written as a block: a later line could otherwise close it.
      EXPECT_NE(file.find("Text=<<<END_OF_TEXT\n<<< Read me first >>>\nEND_OF_TEXT\n"),
                std::string::npos)
          << file;
    } else {
      // The break on each side pins the whole line, so blanks at either end must reach the file
      // unaltered, even where reading drops them.
      EXPECT_NE(file.find(std::string("\nText=") + text + "\n"), std::string::npos) << file;
    }
    EXPECT_EQ(LoadPuzzle(path_, "T").puzzle.text, ValueAsRead(text));
  }
}

TEST_F(LibraryReading, NamesInAnyBytesListLoadAndSaveAsTheFileHoldsThem) {
  const std::string cafe = "Caf\xE9";  // a single-byte letter, not UTF-8
  Write("[" + cafe + "]\nCols=3\nRows=3\nOrigAvailable=ACEGI\nHint=kept\n");
  EXPECT_EQ(ListPuzzles(path_).names, Names{cafe});
  const TLoadResult loaded = LoadPuzzle(path_, cafe);
  ASSERT_TRUE(loaded.ok) << loaded.message;
  EXPECT_EQ(loaded.puzzle.puzzle.letters, "ACEGI");
  EXPECT_EQ(loaded.puzzle.hint, "kept");

  TSaveRequest request = DefaultSaveRequest();
  request.name = cafe;
  ASSERT_TRUE(SavePuzzle(path_, request).ok);
  EXPECT_EQ(ListPuzzles(path_).names, Names{cafe});
  // The raw bytes must match the heading already there; otherwise the save would add a second
  // section at the end.
  EXPECT_TRUE(Read().starts_with("[" + cafe + "]\nCols=4\n")) << Read();
  EXPECT_EQ(LoadPuzzle(path_, cafe).puzzle.hint, "kept");
}

TEST_F(LibraryReading, LetterSetsWithASpaceOrFullStopAreRefusedOnLoadAndSave) {
  Write(
      "[Spaced]\nOrigAvailable=ACEGI "
      "KMO\n[Dotted]\nOrigAvailable=AB.C\n[Fine]\nOrigAvailable=ABC\n");
  const TLoadResult spaced = LoadPuzzle(path_, "Spaced");
  EXPECT_FALSE(spaced.ok);
  EXPECT_EQ(
      spaced.message,
      "The puzzle \"Spaced\" cannot be loaded: \"OrigAvailable\" is \"ACEGI KMO\". The letters "
      "to use hold a space (\" \"), which stands for a blank cell and cannot be a letter.");
  const TLoadResult dotted = LoadPuzzle(path_, "Dotted");
  EXPECT_FALSE(dotted.ok);
  EXPECT_NE(dotted.message.find("a full stop (\".\")"), std::string::npos) << dotted.message;
  EXPECT_TRUE(LoadPuzzle(path_, "Fine").ok);

  const std::string before = Read();
  // A space inside, a full stop at the end and a lone space are each refused. The file has no
  // "Default" section, so an unwanted save would show as added text.
  for (const char* letters : {"ABC DEF", "ABC.", " "}) {
    TSaveRequest request = DefaultSaveRequest();
    request.FillLetters = letters;
    const TSaveResult result = SavePuzzle(path_, request);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("The puzzle \"Default\" was not saved: the letters to use hold"),
              std::string::npos)
        << result.message;
    EXPECT_EQ(Read(), before);
  }
}

TEST_F(LibraryReading, OneReadingServesEveryLoadAsTheFileDoes) {
  Write(std::string(kTwoDups) + "[Bad]\nCols=9\n[Text]\nText=<<<E\na\nb\nE\n");
  const TLibrary library = TLibrary::Read(path_);
  ASSERT_TRUE(library.Exists());
  // Names gives both "Dup" and "dup", and each loads the first section. Comparing the message as
  // well as the puzzle means a refused load must be refused in the same words both ways.
  for (const std::string& name : library.Names()) {
    const TLoadResult once = library.Load(name);
    const TLoadResult again = LoadPuzzle(path_, name);
    EXPECT_EQ(once.ok, again.ok) << name;
    EXPECT_EQ(once.message, again.message) << name;
    EXPECT_EQ(once.puzzle.puzzle.grid, again.puzzle.puzzle.grid) << name;
    EXPECT_EQ(once.puzzle.text, again.puzzle.text) << name;
  }
  // Nothing is read again: the file may change or go, the reading stays.
  std::filesystem::remove(path_);
  EXPECT_TRUE(library.Load("Text").ok);
  EXPECT_EQ(library.Load("Text").puzzle.text, "a\nb");
  // A missing file counts as an absent library and not as a failure, so there is no message.
  EXPECT_FALSE(TLibrary::Read(path_).Exists());
  EXPECT_TRUE(TLibrary::Read(path_).Message().empty());
}

}  // namespace
}  // namespace spandle
