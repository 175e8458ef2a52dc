// Puzzle codes: every shipped puzzle goes to a short code and back unchanged, odd letter sets
// survive too, and a code with one character changed or two neighbours swapped is refused.
#include <gtest/gtest.h>

#include "library/library_file.h"
#include "library/puzzle_code.h"

namespace spandle {
namespace {

// The tests read the real data file from the source tree, whose path the build supplies as a
// macro, so a puzzle added there is covered without a change here.
const std::string kShippedLibrary = std::string(SPANDLE_SOURCE_DIR) + "/data/Spandle.ini";
// The 31 characters a code is made of: the digits and the capitals without I, L, O, U and Z. The
// random test below counts on there being 31.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXY";

std::vector<TPuzzle> ShippedPuzzles() {
  std::vector<TPuzzle> puzzles;
  for (const std::string& name : ListPuzzles(kShippedLibrary).names) {
    const TLoadResult load = LoadPuzzle(kShippedLibrary, name);
    EXPECT_TRUE(load.ok) << load.message;
    puzzles.push_back(load.puzzle.puzzle);
  }
  // A missing library lists no names and gives no message, so without this lower bound a wrong
  // path would let the tests that loop over the puzzles pass without checking anything.
  EXPECT_GE(puzzles.size(), 12u);
  return puzzles;
}

TPuzzle DefaultPuzzle() { return {DefaultPuzzleBoard(), kDefaultLetters, {true, false}}; }

TEST(PuzzleCode, EveryShippedPuzzleGoesToAShortCodeAndBack) {
  for (const TPuzzle& puzzle : ShippedPuzzles()) {
    const TPuzzleCodeResult code = PuzzleCode(puzzle);
    ASSERT_TRUE(code.ok) << code.message;
    SCOPED_TRACE(code.code);
    EXPECT_LT(code.code.size(), 60u);
    // Asks for printable ASCII without blanks. Bytes of 128 and above fail whether char is signed,
    // as they are then negative, or unsigned.
    for (char c : code.code) EXPECT_TRUE(c > ' ' && c < 127);
    const TCodeReading back = ReadPuzzleCode(code.code);
    ASSERT_TRUE(back.ok) << back.message;
    EXPECT_EQ(back.puzzle, puzzle);
  }
}

// The form of a code is kept from version to version: a code once shared stays valid.
TEST(PuzzleCode, TheDefaultPuzzleHasAFixedCode) {
  const TPuzzleCodeResult code = PuzzleCode(DefaultPuzzle());
  ASSERT_TRUE(code.ok);
  // Written out because a round trip alone would still succeed if writer and reader changed
  // together, while codes already shared stopped working.
  EXPECT_EQ(code.code, "SP1-J46TCKBVHEEH115JE7AX");
  EXPECT_EQ(ReadPuzzleCode(code.code).puzzle, DefaultPuzzle());
}

TEST(PuzzleCode, OddLetterSetsAndCellsGoAndComeBack) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::string letters;
    TRules rules;
  };
  // The grids and letter sets go beyond what the shipped puzzles use: bytes outside ASCII, givens
  // absent from the letters, no letters at all, and 40 copies of one letter. In a grid a full stop
  // is a black cell and a space a blank one; in the letter set both are plain letters.
  const std::vector<Case> cases = {
      {"letters outside A..Z", {"a.1", "  \xe9", "~  "}, "a1\xe9~bcd", {true, true}},
      {"a given that is not in the letter set", {"Q  ", "   ", "  ."}, "ABCDE", {false, false}},
      {"an empty letter set", {"   ", " . ", "   "}, "", {false, true}},
      {"a space and a full stop in the letter set", {"A  ", "   ", "   "}, "A . B", {true, false}},
      {"a run longer than 32 copies",
       {"A    ", "     ", "     "},
       std::string(40, 'A') + "B",
       {true, true}},
      {"letters in no order", {"   ", " Z ", "   "}, "ZYXABAZ", {true, true}},
      {"a 5 x 3 grid", {"A...E", "     ", "C   B"}, "ABCDEFGHIJKLMNO", {false, true}},
      {"every byte of the top half", {"\x80\xff ", "   ", "   "}, "\x80\xff\x7f", {true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TPuzzle puzzle{TBoardrec::FromRows(c.rows), c.letters, c.rules};
    const TPuzzleCodeResult code = PuzzleCode(puzzle);
    ASSERT_TRUE(code.ok) << code.message;
    const TCodeReading back = ReadPuzzleCode(code.code);
    ASSERT_TRUE(back.ok) << back.message;
    EXPECT_EQ(back.puzzle, puzzle);
  }
}

// As people paste codes: wrapped by mail or chat after "SP1-" or anywhere, spaced out in
// groups, hyphenated, in either case.
TEST(PuzzleCode, IsReadWrappedSpacedOrHyphenated) {
  const std::string code = PuzzleCode(DefaultPuzzle()).code;  // SP1-J46TCKBVHEEH115JE7AX
  std::string lower = code;
  // The cast matters because tolower is undefined for a negative char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Drops the four characters of "SP1-", leaving the 20 that the variants below break up in
  // different places.
  const std::string body = code.substr(4);
  const std::string typed[] = {
      lower,
      "  " + code + "\n",
      "\t" + lower + " ",
      "SP1-\n" + body,
      "SP1-\r\n" + body.substr(0, 10) + "\r\n" + body.substr(10),
      "SP1- " + body.substr(0, 5) + " " + body.substr(5, 5) + " " + body.substr(10),
      "SP1-" + body.substr(0, 4) + "-" + body.substr(4, 4) + "-" + body.substr(8),
      "SP1--" + body + "-",
      "S P 1 -\t" + body,
      "sp1-" + lower.substr(4, 7) + "\xc2\xa0" + lower.substr(11),  // a no-break space
      "SP1-" + body.substr(0, 9) + "\xc2\xad\n" + body.substr(9),   // a soft hyphen and a break
  };
  for (const std::string& t : typed) {
    const TCodeReading back = ReadPuzzleCode(t);
    ASSERT_TRUE(back.ok) << t << ": " << back.message;
    EXPECT_EQ(back.puzzle, DefaultPuzzle());
    // Recognising a code has to tolerate the same separators as reading it, or a wrapped code
    // would be taken for something else.
    EXPECT_TRUE(LooksLikePuzzleCode(t)) << t;
  }
  // What is left after the separators is still checked: one character changed in a wrapped
  // code is refused by the check character.
  std::string damaged = "SP1-\n" + body.substr(0, 6) + "\n" + body.substr(6);
  // The line break after the prefix shifts everything by one, so index 8 here is index 7 of the
  // plain code. That is the "T", which becomes "7"; the 8 is there for a code that already has a 7
  // in that place.
  damaged[8] = damaged[8] == '7' ? '8' : '7';
  const TCodeReading read = ReadPuzzleCode(damaged);
  EXPECT_FALSE(read.ok);
  // The same change in the unwrapped code must give the same message, which shows that the
  // separators are gone before the check.
  EXPECT_EQ(read.message, ReadPuzzleCode(code.substr(0, 7) + damaged[8] + code.substr(8)).message);
  EXPECT_NE(read.message.find("check character"), std::string::npos) << read.message;
}

TEST(PuzzleCode, EveryChangedCharacterAndEverySwapIsRefused) {
  for (const TPuzzle& puzzle : ShippedPuzzles()) {
    const std::string code = PuzzleCode(puzzle).code;
    SCOPED_TRACE(code);
    // The prefix is left out because a change there is refused for another reason: the text is
    // then no code or is of another version.
    const size_t start = std::string_view(kPuzzleCodePrefix).size();
    for (size_t i = start; i < code.size(); ++i) {
      // Tries the 30 other characters at each place, the first after the prefix and the last
      // included.
      for (char other : kAlphabet) {
        if (other == code[i]) continue;
        std::string changed = code;
        changed[i] = other;
        const TCodeReading read = ReadPuzzleCode(changed);
        EXPECT_FALSE(read.ok) << changed;
        EXPECT_FALSE(read.message.empty());
      }
      // Two equal neighbours are skipped, since swapping them gives the same valid code.
      if (i + 1 < code.size() && code[i] != code[i + 1]) {
        std::string swapped = code;
        std::swap(swapped[i], swapped[i + 1]);
        EXPECT_FALSE(ReadPuzzleCode(swapped).ok) << swapped;
      }
    }
    // A character dropped or typed twice.
    for (size_t i = start; i < code.size(); ++i) {
      EXPECT_FALSE(ReadPuzzleCode(code.substr(0, i) + code.substr(i + 1)).ok) << i;
      // Both pieces contain character i, so it appears twice: with "ABC" and i = 1 they are "AB"
      // and "BC", giving "ABBC".
      EXPECT_FALSE(ReadPuzzleCode(code.substr(0, i + 1) + code.substr(i)).ok) << i;
    }
  }
}

TEST(PuzzleCode, BadCodesAreRefusedWithAMessageThatSaysWhy) {
  const std::string kCutShort =
      "The puzzle code is cut short or has a character too many: check that it was copied whole "
      "and exactly.";
  const std::string code = PuzzleCode(DefaultPuzzle()).code;
  struct Case {
    std::string text;
    std::string message;
  };
  // Messages are compared whole. The "O" replaces a character, while "#", the accented letter and
  // the control character are inserted. The accented letter takes two bytes and must be quoted as
  // one character; the control character is not quoted at all.
  const std::vector<Case> cases = {
      {"", "There is no puzzle code to read."},
      {"   ", "There is no puzzle code to read."},
      {"Default", "This is not a Spandle puzzle code. A code begins with \"SP1-\"."},
      {"SP2-" + code.substr(4),
       "This puzzle code is of version 2, which this version of Spandle cannot read."},
      {"SP1-", kCutShort},
      {"SP1-7", kCutShort},
      {code + code.back(), kCutShort},
      {code.substr(0, 8) + "O" + code.substr(9),
       "The code has a character that no puzzle code holds: \"O\"."},
      {code.substr(0, 10) + "#\n" + code.substr(10),
       "The code has a character that no puzzle code holds: \"#\"."},
      {code.substr(0, 10) + "\xc3\xa9" + code.substr(10),
       "The code has a character that no puzzle code holds: \"\xc3\xa9\"."},
      {code.substr(0, 10) + "\x07" + code.substr(10),
       "The code has a character that no puzzle code holds."},
  };
  for (const Case& c : cases) {
    const TCodeReading read = ReadPuzzleCode(c.text);
    EXPECT_FALSE(read.ok) << c.text;
    EXPECT_EQ(read.message, c.message) << c.text;
  }
  // Only a refusal with some message is asked for here, without fixing which of the checks catches
  // the loss.
  const TCodeReading cut = ReadPuzzleCode(code.substr(0, code.size() - 3));
  EXPECT_FALSE(cut.ok);
  EXPECT_FALSE(cut.message.empty());
}

// Codes typed at random: the reader never fails in itself, and whatever it accepts is the very
// code of the puzzle it read.
TEST(PuzzleCode, WhatIsReadIsExactlyThePuzzleOfTheCode) {
  // The fixed seed gives the same 20000 texts on every run, so a failure can be repeated.
  std::uint64_t state = 12345;
  const auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // Unsigned overflow keeps the state to 64 bits. The upper 31 bits are used because the low
    // bits of such a generator repeat after short periods.
    return static_cast<unsigned>(state >> 33);
  };
  int accepted = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string code = kPuzzleCodePrefix;
    const unsigned length = 2 + next() % 40;
    code += kAlphabet[length % 31];  // the length digit, right half of the time
    for (unsigned k = 0; k < length; ++k) code += kAlphabet[next() % kAlphabet.size()];
    // Odd rounds count the characters after this one, less one. With length 19 that is index 18,
    // "J", as in the default puzzle's code, where 19 characters follow the "J". Without this
    // nearly all texts would fail on length alone.
    if (i % 2) code[4] = kAlphabet[(length - 1) % 31];
    // Every seventh round puts a byte of any value somewhere after the prefix, so blanks, hyphens,
    // lower case and zero bytes turn up too.
    if (i % 7 == 0) code[4 + next() % (code.size() - 4)] = static_cast<char>(next() % 256);
    const TCodeReading read = ReadPuzzleCode(code);
    if (!read.ok) continue;
    ++accepted;
    // As read: upper case, blanks dropped, and hyphens after the prefix.
    std::string typed;
    for (size_t k = 0; k < code.size(); ++k) {
      const auto u = static_cast<unsigned char>(code[k]);
      // A hyphen is kept only while fewer than four characters are collected, which saves the one
      // in "SP1-" and drops those further on.
      if (!std::isspace(u) && !(u == '-' && typed.size() >= 4))
        typed += static_cast<char>(std::toupper(u));
    }
    // Encoding the puzzle again must give back the same text, so no two different codes are read
    // as one puzzle.
    EXPECT_EQ(PuzzleCode(read.puzzle).code, typed);
  }
  EXPECT_LT(accepted, 1000);
  // Without one accepted code the comparison in the loop would never have run, and the test would
  // show nothing.
  EXPECT_GT(accepted, 0);
}

TEST(PuzzleCode, AGridOutsideThreeToFiveHasNoCode) {
  // A grid of 2 by 2 can be built as a board, so PuzzleCode itself has to refuse it.
  const TPuzzleCodeResult code = PuzzleCode({TBoardrec::FromRows({"  ", "  "}), "AB", {}});
  EXPECT_FALSE(code.ok);
  EXPECT_EQ(code.message, "Only a grid of 3 to 5 columns by 3 to 5 rows has a puzzle code.");
}

TEST(PuzzleCode, CodesAreToldFromNames) {
  EXPECT_TRUE(LooksLikePuzzleCode("SP1-2K58"));
  EXPECT_TRUE(LooksLikePuzzleCode(" sp1-2k58"));
  // The form decides, not whether the code can be read: version 2 still counts as a code, although
  // ReadPuzzleCode refuses it with a message about the version.
  EXPECT_TRUE(LooksLikePuzzleCode("SP2-ABC"));
  EXPECT_FALSE(LooksLikePuzzleCode("Spandle"));
  EXPECT_FALSE(LooksLikePuzzleCode("5x5 Fruit"));
}

}  // namespace
}  // namespace spandle
