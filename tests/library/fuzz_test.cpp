// Random and mutated library files through list, load, save and load again: every call gives
// a puzzle or a message, a save changes only its own puzzle, a refused save changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "library/ini_document.h"
#include "library/ini_index.h"
#include "library/ini_value.h"
#include "library/name_match.h"

#include "library/temp_library.h"

namespace spandle {
namespace {

using LibraryFuzz = testing::TempLibrary;

// Lines that are sound, malformed or at odds with each other. Joined at random they also act on
// one another: an opening such as Text=<<<END may be followed by headings, keys and an END line,
// and names that differ only in letter case may meet in one file.
const char* const kFragments[] = {
    "[Default]",
    "[default]",
    "[Other]",
    "[ Spaced ]",
    "[",
    "]",
    "[Open",
    "[]",
    "  [Indented]",
    "Cols=3",
    "Cols=5",
    "cols=9",
    "Rows=x",
    "Rows=4",
    "OrigAvailable=ABC",
    "DiagRule=1",
    "ConsecRule=0",
    "Black=00,11",
    "Black=0",
    "Black=x0,",
    "Prefill=20D,",
    "Prefill=2",
    "Prefill=11 ,",
    "Text=<<<END",
    "END",
    "end  ",
    "Text=<<<",
    "Text=plain",
    "Hint=h",
    "=x",
    "novalue",
    "; comment",
    "# comment",
    "",
    "   ",
    "\xEF\xBB\xBF[Bom]",
    "Text = <<< X",
    " X",
};
const char* const kLineEnds[] = {"\n", "\r\n", "\r"};

std::string RandomFile(std::mt19937& random) {
  std::string text;
  const int lines = std::uniform_int_distribution<int>(0, 14)(random);
  for (int i = 0; i < lines; ++i) {
    text += kFragments[random() % std::size(kFragments)];
    // Eight draws in ten take the plain newline and the rest pick among all three ends, so about
    // 87 lines in 100 end in a plain newline, while mixed ends within one file still occur.
    text += kLineEnds[random() % 10 < 8 ? 0 : random() % 3];
  }
  // A few byte-level mutations: flips, insertions of awkward characters, cuts.
  const int mutations = std::uniform_int_distribution<int>(0, 3)(random);
  // An erase can empty the text, and the modulo below would then divide by zero, hence the check
  // before each mutation.
  for (int m = 0; m < mutations && !text.empty(); ++m) {
    const size_t at = random() % text.size();
    // Listed character by character, so the array has no terminator of its own and the final zero
    // byte is one of the eleven choices.
    const char awkward[] = {'[', ']', '=', '\r', '\n', ';', ' ', '<', 'A', '\xff', '\0'};
    switch (random() % 3) {
      case 0: text[at] = awkward[random() % std::size(awkward)]; break;
      case 1:
        text.insert(text.begin() + static_cast<long>(at), awkward[random() % std::size(awkward)]);
        break;
      // Asks for one to four bytes; std::string::erase stops at the end of the text, so a cut at
      // the last byte removes just that one.
      default: text.erase(at, random() % 4 + 1); break;
    }
  }
  return text;
}

TSaveRequest RandomRequest(std::mt19937& random, const std::vector<std::string>& names) {
  TSaveRequest request = testing::DefaultSaveRequest();
  const char* fresh[] = {"Default", "DEFAULT", "Other", "New puzzle", "Spaced"};
  // The emptiness test comes first, which keeps the modulo from dividing by zero. When the file
  // has puzzles, about half the requests take one of their names, so that saving over a section is
  // tried as well as adding one.
  request.name = !names.empty() && random() % 2 ? names[random() % names.size()]
                                                : fresh[random() % std::size(fresh)];
  request.rules.DiagRule = random() % 2;
  request.textVisible = random() % 2;
  const char* texts[] = {"", "plain", "two\nlines", " padded ", "<<<END", "END\nend\nEND_OF_TEXT"};
  request.text = texts[random() % std::size(texts)];
  return request;
}

// The index a large library is listed through reads each section as the whole reader does,
// and the scan over the text splits it as the scan over lines does.
TEST(LibraryIndex, ReadsEverySectionAsTheWholeReaderDoes) {
  std::mt19937 random(17);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = RandomFile(random);
    const TIniReader whole(text);
    const TIniIndex index(text);
    ASSERT_EQ(index.Count(), whole.Sections().size()) << text;
    for (size_t i = 0; i < index.Count(); ++i) {
      const TIniSection& expected = whole.Sections()[i];
      ASSERT_EQ(index.Name(i), expected.name) << text;
      ASSERT_EQ(index.FirstOfName(i), whole.FirstOfName(i)) << text;
      // The lookup goes by name, not by i. For a name given twice, the later section asks the same
      // question again, and the two readers must agree on which section answers it.
      const std::optional<TIniSection> found = index.Find(expected.name);
      const TIniSection* wanted = whole.Find(expected.name);
      ASSERT_TRUE(found && wanted) << text;
      EXPECT_EQ(found->entries, wanted->entries) << text;
      EXPECT_EQ(found->firstLine, wanted->firstLine) << text;
      EXPECT_EQ(found->endLine, wanted->endLine) << text;
    }
    ASSERT_EQ(CountIniLines(text), SplitIniLines(text).size()) << text;
  }
}

TEST_F(LibraryFuzz, EveryFileGivesPuzzlesOrMessagesAndSavesStayConfined) {
  std::mt19937 random(20240611);
  // Counts accepted saves, because a library that refused every request with a message would pass
  // all the checks inside the loop.
  int saved = 0;
  for (int round = 0; round < 600; ++round) {
    const std::string before = RandomFile(random);
    Write(before);
    const TListResult list = ListPuzzles(path_);
    ASSERT_TRUE(list.message.empty()) << list.message;

    std::vector<TLoadResult> loadsBefore;
    for (const std::string& name : list.names) {
      // Kept in the order of list.names, so that loadsBefore[i] can be compared with a fresh load
      // of the same name after the save.
      loadsBefore.push_back(LoadPuzzle(path_, name));
      EXPECT_TRUE(loadsBefore.back().ok || !loadsBefore.back().message.empty());
    }

    const TSaveRequest request = RandomRequest(random, list.names);
    const TSaveResult result = SavePuzzle(path_, request);
    if (!result.ok) {
      EXPECT_FALSE(result.message.empty());
      ASSERT_EQ(Read(), before) << "a refused save changed the file";
      continue;
    }
    ++saved;
    const TLoadResult loaded = LoadPuzzle(path_, request.name);
    ASSERT_TRUE(loaded.ok) << loaded.message << "\n" << Read();
    EXPECT_EQ(loaded.puzzle.puzzle.grid, request.grid);
    EXPECT_EQ(loaded.puzzle.puzzle.letters, request.FillLetters);
    EXPECT_EQ(loaded.puzzle.puzzle.rules.DiagRule, request.rules.DiagRule);
    if (request.textVisible) {
      EXPECT_EQ(loaded.puzzle.text, ValueAsRead(request.text)) << Read();
    }

    // The list gains the name only when no section had it, and the other puzzles read as before.
    const TListResult after = ListPuzzles(path_);
    // A save over a name in another letter case must keep the listed spelling: with "default" in
    // the file, a request for "DEFAULT" adds no entry and changes none.
    std::vector<std::string> expected = list.names;
    if (std::none_of(list.names.begin(), list.names.end(),
                     [&](const std::string& name) { return SameIniName(name, request.name); }))
      expected.push_back(request.name);
    ASSERT_EQ(after.names, expected) << before << "\n----\n" << Read();
    for (size_t i = 0; i < list.names.size(); ++i) {
      if (SameIniName(list.names[i], request.name)) continue;  // the saved one, or its later twins
      const TLoadResult again = LoadPuzzle(path_, list.names[i]);
      // A puzzle that failed to load before must fail again with the same message: a save may
      // neither mend nor alter its neighbours.
      EXPECT_EQ(again.ok, loadsBefore[i].ok) << list.names[i];
      EXPECT_EQ(again.message, loadsBefore[i].message);
      EXPECT_EQ(again.puzzle.puzzle.grid, loadsBefore[i].puzzle.puzzle.grid) << list.names[i];
      EXPECT_EQ(again.puzzle.puzzle.letters, loadsBefore[i].puzzle.puzzle.letters) << list.names[i];
      EXPECT_EQ(again.puzzle.text, loadsBefore[i].puzzle.text) << list.names[i];
      EXPECT_EQ(again.puzzle.hint, loadsBefore[i].puzzle.hint) << list.names[i];
    }
  }
  EXPECT_GT(saved, 300);  // most random files must still take a save
}

}  // namespace
}  // namespace spandle
