// The generator: on many settings and seeds each puzzle it makes has exactly one solution,
// needs every one of its givens, is of the level asked for, keeps the letter style, and comes
// out the same for the same seed; a stop leaves nothing made.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "generator/generator.h"
#include "library/puzzle_code.h"
#include "solvers/deduction/deduction_solver.h"
#include "solvers/exact/exact_solver.h"
#include "tests/solvers/brute_force.h"

namespace spandle {
namespace {

int CellsHolding(const TBoardrec& board, bool (*counts)(char)) {
  int n = 0;
  for (int c = 0; c < board.Cols(); ++c)
    for (int r = 0; r < board.Rows(); ++r) n += counts(board[c][r]);
  return n;
}

// Everything a generated puzzle promises.
void ExpectSound(const TGeneratorSettings& settings, const TGeneratedPuzzle& made) {
  const TPuzzle& puzzle = made.puzzle;
  TNoControl none;
  ASSERT_EQ(puzzle.grid.Cols(), settings.cols);
  ASSERT_EQ(puzzle.grid.Rows(), settings.rows);
  EXPECT_EQ(puzzle.rules.ConsecRule, RulesOf(settings.rules).ConsecRule);
  EXPECT_EQ(puzzle.rules.DiagRule, RulesOf(settings.rules).DiagRule);
  EXPECT_EQ(made.name, SettingsName(settings));

  // Exactly one solution, and it is the one handed back.
  const TCountResult count = CountSolutions(puzzle, 0, none);
  ASSERT_TRUE(count.complete);
  ASSERT_EQ(count.solutions, 1u);
  EXPECT_EQ(count.first, made.solution);
  if (CellsHolding(puzzle.grid, [](char ch) { return ch == kBlank; }) <= 7) {
    const auto toPlace = testing::BruteLettersToPlace(puzzle.grid, puzzle.letters);
    ASSERT_TRUE(toPlace);
    const testing::TBruteForce brute(puzzle.grid, *toPlace, puzzle.rules);
    EXPECT_EQ(brute.Solutions(), std::set<std::string>{testing::TBruteForce::Key(made.solution)});
  }

  // Every given is needed.
  for (int c = 0; c < puzzle.grid.Cols(); ++c)
    for (int r = 0; r < puzzle.grid.Rows(); ++r) {
      if (puzzle.grid[c][r] == kBlank || puzzle.grid[c][r] == kBlack) continue;
      TBoardrec fewer = puzzle.grid;
      fewer[c][r] = kBlank;
      EXPECT_EQ(CountSolutions({fewer, puzzle.letters, puzzle.rules}, 2, none).solutions, 2u)
          << "the given at column " << c << ", row " << r << " is not needed";
    }

  // The level is what the deduction solver needs, and no less.
  const TDeductionResult rating = SolveByDeduction(puzzle);
  EXPECT_EQ(rating.kind, TDeductionResult::Solved);
  EXPECT_EQ(rating.level, settings.level);
  EXPECT_EQ(made.level, settings.level);
  EXPECT_EQ(rating.board, made.solution);
  if (settings.level > 1) {
    EXPECT_NE(SolveByDeduction(puzzle, settings.level - 1).kind, TDeductionResult::Solved);
  }

  // The letter style.
  std::map<char, int> copies;
  for (char ch : puzzle.letters) ++copies[ch];
  int most = 0;
  for (const auto& [ch, n] : copies) most = std::max(most, n);
  switch (settings.style) {
    case TLetterStyle::Distinct:
    case TLetterStyle::Repeated:
      EXPECT_EQ(settings.style == TLetterStyle::Distinct, most == 1);
      EXPECT_EQ(copies.begin()->first, 'A');
      EXPECT_EQ(copies.rbegin()->first - 'A' + 1, static_cast<int>(copies.size()));
      break;
    case TLetterStyle::Word:
      for (const auto& [ch, n] : copies) EXPECT_EQ(n, copies.begin()->second);
      break;
  }
  const int open = CellsHolding(puzzle.grid, [](char ch) { return ch != kBlack; });
  if (settings.surplusBlanks) {
    EXPECT_LT(static_cast<int>(puzzle.letters.size()), open);
  } else {
    EXPECT_EQ(static_cast<int>(puzzle.letters.size()), open);
  }
}

std::vector<TGeneratorSettings> ManySettings(int seedsEach) {
  std::vector<TGeneratorSettings> all;
  std::uint64_t seed = 1000;
  for (int size : {3, 4, 5})
    for (TLetterStyle style : {TLetterStyle::Distinct, TLetterStyle::Repeated, TLetterStyle::Word})
      for (TRuleChoice rules : {TRuleChoice::Consec, TRuleChoice::Lines, TRuleChoice::Both}) {
        if (style == TLetterStyle::Distinct && rules != TRuleChoice::Consec) continue;
        for (int level = 1; level <= 3; ++level)
          for (int i = 0; i < seedsEach; ++i) {
            TGeneratorSettings s;
            s.cols = size;
            s.rows = size == 4 && i % 2 ? 5 : size;  // some grids that are not square
            s.style = style;
            s.rules = rules;
            s.level = level;
            s.surplusBlanks = (i + level) % 2 == 1;
            s.seed = seed++;
            all.push_back(s);
          }
      }
  return all;
}

// The settings are checked in groups of one size and one rule choice, each its own test, so
// that they run side by side.
struct TSettingsGroup {
  int size;
  TRuleChoice rules;
};

const char* RulesName(TRuleChoice rules) {
  const char* const names[] = {"Consec", "Lines", "Both"};
  return names[static_cast<int>(rules)];
}
std::string GroupName(const ::testing::TestParamInfo<TSettingsGroup>& info) {
  return "Size" + std::to_string(info.param.size) + RulesName(info.param.rules);
}
// The group as ctest shows it after the test's name: "size 4, Lines".
void PrintTo(const TSettingsGroup& group, std::ostream* out) {
  *out << "size " << group.size << ", " << RulesName(group.rules);
}

class GeneratedPuzzles : public ::testing::TestWithParam<TSettingsGroup> {};

TEST_P(GeneratedPuzzles, EveryPuzzleHasOneSolutionNeedsEveryGivenAndHasItsLevel) {
  const TSettingsGroup group = GetParam();
  std::map<int, int> madeByLevel;
  std::map<TLetterStyle, int> madeByStyle;
  std::set<TLetterStyle> styles;
  int made = 0, tried = 0;
  for (const TGeneratorSettings& s : ManySettings(4)) {
    if (s.cols != group.size || s.rules != group.rules) continue;
    ++tried;
    styles.insert(s.style);
    TNoControl none;
    const TGeneratedPuzzle g = GeneratePuzzle(s, none);
    SCOPED_TRACE(g.name);
    if (g.kind == TGeneratedPuzzle::NotFound) {
      EXPECT_FALSE(g.message.empty());
      continue;
    }
    ASSERT_EQ(g.kind, TGeneratedPuzzle::Made) << g.message;
    ++made;
    ++madeByLevel[s.level];
    ++madeByStyle[s.style];
    ExpectSound(s, g);
  }
  ASSERT_GT(tried, 0);
  EXPECT_GT(made, 0);
  // Some kinds are rare on 3 x 3 grids: few puzzles there need a trial, and under the line
  // rules few have one solution; but the touching rule alone gives every level there. On the
  // larger grids every level and style turns up, and most settings give a puzzle.
  if (group.size == 3 && group.rules != TRuleChoice::Consec) return;
  for (int level = 1; level <= 3; ++level) EXPECT_GT(madeByLevel[level], 0) << "level " << level;
  if (group.size == 3) return;
  EXPECT_EQ(madeByStyle.size(), styles.size());
  EXPECT_GT(made * 10, tried * 7) << made << " of " << tried;
}

INSTANTIATE_TEST_SUITE_P(
    BySizeAndRules, GeneratedPuzzles,
    ::testing::Values(TSettingsGroup{3, TRuleChoice::Consec}, TSettingsGroup{3, TRuleChoice::Lines},
                      TSettingsGroup{3, TRuleChoice::Both}, TSettingsGroup{4, TRuleChoice::Consec},
                      TSettingsGroup{4, TRuleChoice::Lines}, TSettingsGroup{4, TRuleChoice::Both},
                      TSettingsGroup{5, TRuleChoice::Consec}, TSettingsGroup{5, TRuleChoice::Lines},
                      TSettingsGroup{5, TRuleChoice::Both}),
    GroupName);

TEST(Generator, TheSameSettingsGiveTheSamePuzzleOnEveryMachine) {
  struct Case {
    const char* name;
    const char* code;
  };
  // Codes made once; a change of the random numbers, their mapping or the search order
  // shows here.
  const Case cases[] = {
      {"4x4 consec distinct L1 #1", "SP1-NARW7GE14FDS8W9MJG018JF"},
      {"5x5 both repeated+blanks L2 #42", "SP1-S5W9WSBTSRPD209S5XTRFGE0SS4"},
      {"5x5 lines word L3 #7", "SP1-WNJ1CP4V1JQAVNY27GYWFNC3PNM598"},
      {"3x3 consec distinct L2 #2026", "SP1-C6BE104VK5060D"},
  };
  for (const Case& c : cases) {
    const TSettingsReading read = ReadSettingsName(c.name);
    ASSERT_TRUE(read.settings) << read.message;
    TNoControl none;
    const TGeneratedPuzzle first = GeneratePuzzle(*read.settings, none);
    const TGeneratedPuzzle again = GeneratePuzzle(*read.settings, none);
    ASSERT_EQ(first.kind, TGeneratedPuzzle::Made) << c.name << ": " << first.message;
    const std::string code = PuzzleCode(first.puzzle).code;
    EXPECT_EQ(code, PuzzleCode(again.puzzle).code);
    EXPECT_EQ(code, c.code) << c.name;
  }
}

// Stops once it has had `reports` reports.
class TStopAfter final : public TSearchControl {
 public:
  explicit TStopAfter(int reports) : left_(reports) {}
  void Report(const TBoardrec&, std::int64_t total) override {
    --left_;
    last_ = total;
  }
  bool StopRequested() override { return left_ <= 0; }
  std::int64_t last_ = 0;

 private:
  int left_;
};

TEST(Generator, AStopLeavesNothingMade) {
  TGeneratorSettings s;
  s.cols = s.rows = 5;
  s.style = TLetterStyle::Repeated;
  s.rules = TRuleChoice::Both;
  s.level = 3;
  for (int reports : {0, 1, 5}) {
    TStopAfter control(reports);
    const TGeneratedPuzzle g = GeneratePuzzle(s, control);
    EXPECT_EQ(g.kind, TGeneratedPuzzle::Stopped) << reports;
    EXPECT_EQ(g.puzzle.grid.Cols(), 0);
    EXPECT_TRUE(g.puzzle.letters.empty());
    EXPECT_EQ(g.checks, control.last_);
  }
  TStopAfter never(1 << 30);
  const TGeneratedPuzzle g = GeneratePuzzle(s, never);
  ASSERT_EQ(g.kind, TGeneratedPuzzle::Made);
  EXPECT_GT(never.last_, 0);  // progress was reported
}

// Puzzle numbers tried in turn: "4x3 consec word L3" gives nothing from #1 to #4, and a
// puzzle from #5.
TGeneratorSettings FirstNumbersGiveNothing() {
  const TSettingsReading read = ReadSettingsName("4x3 consec word L3 #1");
  EXPECT_TRUE(read.settings) << read.message;
  return read.settings.value_or(TGeneratorSettings{});
}

TEST(GeneratorSeeds, ANumberThatGivesNothingPassesOnAndTheNameKeepsTheOneThatMadeIt) {
  const TGeneratorSettings s = FirstNumbersGiveNothing();
  TNoControl none;
  const TGeneratedPuzzle alone = GeneratePuzzle(s, none);
  ASSERT_EQ(alone.kind, TGeneratedPuzzle::NotFound);
  TStopAfter counted(1 << 30);
  const TSeedRun run = GenerateFromSeeds(s, kNewPuzzleSeeds, counted);
  ASSERT_EQ(run.puzzle.kind, TGeneratedPuzzle::Made) << run.puzzle.message;
  EXPECT_EQ(run.puzzle.name, "4x3 consec word L3 #5");
  EXPECT_EQ(run.seedsTried, 5u);
  EXPECT_EQ(run.firstMiss, alone.message);
  // The very puzzle that its number makes alone.
  TGeneratorSettings fifth = s;
  fifth.seed = 5;
  const TGeneratedPuzzle made = GeneratePuzzle(fifth, none);
  EXPECT_EQ(run.puzzle.puzzle, made.puzzle);
  ExpectSound(fifth, run.puzzle);
  // The progress runs on over the numbers tried.
  EXPECT_GT(run.puzzle.checks, alone.checks + made.checks);
  EXPECT_EQ(counted.last_, run.puzzle.checks);
  // A number that makes a puzzle is used as it is.
  const TSeedRun direct = GenerateFromSeeds(fifth, kNewPuzzleSeeds, none);
  EXPECT_EQ(direct.puzzle.name, made.name);
  EXPECT_EQ(direct.seedsTried, 1u);
  EXPECT_TRUE(direct.firstMiss.empty());
}

TEST(GeneratorSeeds, TheNumbersTriedAreBounded) {
  const TGeneratorSettings s = FirstNumbersGiveNothing();
  TNoControl none;
  const TSeedRun four = GenerateFromSeeds(s, 4, none);
  EXPECT_EQ(four.puzzle.kind, TGeneratedPuzzle::NotFound);
  EXPECT_EQ(four.seedsTried, 4u);
  EXPECT_EQ(four.puzzle.message,
            "No puzzle of level 3 turned up for \"4x3 consec word L3 #1\" nor for the next 3 "
            "puzzle numbers: try another size, letter style or difficulty.");
  // One number, or none asked for: the one number's own message.
  for (std::uint64_t bound : {1u, 0u}) {
    const TSeedRun one = GenerateFromSeeds(s, bound, none);
    EXPECT_EQ(one.puzzle.kind, TGeneratedPuzzle::NotFound);
    EXPECT_EQ(one.seedsTried, 1u);
    EXPECT_EQ(one.puzzle.message, GeneratePuzzle(s, none).message);
  }
  // Refused settings end at once.
  TGeneratorSettings lines = s;
  lines.style = TLetterStyle::Distinct;
  lines.rules = TRuleChoice::Lines;
  const TSeedRun refused = GenerateFromSeeds(lines, kNewPuzzleSeeds, none);
  EXPECT_EQ(refused.puzzle.kind, TGeneratedPuzzle::Refused);
  EXPECT_EQ(refused.seedsTried, 1u);
}

TEST(GeneratorSeeds, AStopEndsTheRunWithNothingMade) {
  const TGeneratorSettings s = FirstNumbersGiveNothing();
  TNoControl none;
  const std::int64_t firstChecks = GeneratePuzzle(s, none).checks;
  // At once, and on the second number.
  for (const std::int64_t reports : {std::int64_t{0}, firstChecks + 1}) {
    TStopAfter control(static_cast<int>(reports));
    const TSeedRun run = GenerateFromSeeds(s, kNewPuzzleSeeds, control);
    EXPECT_EQ(run.puzzle.kind, TGeneratedPuzzle::Stopped) << reports;
    EXPECT_EQ(run.seedsTried, reports == 0 ? 1u : 2u);
    EXPECT_EQ(run.puzzle.puzzle.grid.Cols(), 0);
  }
}

TEST(Generator, ImpossibleSettingsAreRefused) {
  // Letters that each come once never break the line rule, so it would say nothing.
  const char* const kLinesAddNothing =
      "Letters that each come once can never be twice in a row, column or diagonal, so that rule "
      "adds nothing: choose the touching-cells rule alone, or repeated letters or a word.";
  struct Case {
    void (*change)(TGeneratorSettings&);
    const char* message;
  };
  const Case cases[] = {
      {[](TGeneratorSettings& s) { s.cols = 6; }, "A puzzle has 3 to 5 columns and 3 to 5 rows."},
      {[](TGeneratorSettings& s) { s.rows = 2; }, "A puzzle has 3 to 5 columns and 3 to 5 rows."},
      {[](TGeneratorSettings& s) { s.level = 4; }, "The difficulty level is 1, 2 or 3."},
      {[](TGeneratorSettings& s) { s.rules = TRuleChoice::Lines; }, kLinesAddNothing},
      {[](TGeneratorSettings& s) { s.rules = TRuleChoice::Both; }, kLinesAddNothing},
      {[](TGeneratorSettings& s) { s.word = "PEAR"; },
       "A word is chosen only for the word letter style."},
      {[](TGeneratorSettings& s) {
         s.style = TLetterStyle::Word;
         s.word = "APPLE";
       },
       "The word may not repeat a letter."},
      {[](TGeneratorSettings& s) {
         s.style = TLetterStyle::Word;
         s.word = "K1WI";
       },
       "The word may hold only the letters A to Z."},
  };
  for (const Case& c : cases) {
    TGeneratorSettings s;
    c.change(s);
    TNoControl none;
    const TGeneratedPuzzle g = GeneratePuzzle(s, none);
    EXPECT_EQ(g.kind, TGeneratedPuzzle::Refused);
    EXPECT_EQ(g.message, c.message);
  }
}

TEST(Generator, AChosenWordIsUsed) {
  TGeneratorSettings s;
  s.cols = s.rows = 5;
  s.style = TLetterStyle::Word;
  s.rules = TRuleChoice::Lines;
  s.word = "LEMON";
  s.level = 1;
  TNoControl none;
  const TGeneratedPuzzle g = GeneratePuzzle(s, none);
  ASSERT_EQ(g.kind, TGeneratedPuzzle::Made) << g.message;
  EXPECT_EQ(std::set<char>(g.puzzle.letters.begin(), g.puzzle.letters.end()),
            (std::set<char>{'L', 'E', 'M', 'O', 'N'}));
  ExpectSound(s, g);
}

}  // namespace
}  // namespace spandle

namespace spandle {
namespace {

TEST(GeneratedCaseText, IsKnownAsAnotherPuzzlesOnlyWhenItsCodeIsNotThePuzzles) {
  TGeneratedPuzzle made;
  made.level = 2;
  made.puzzle = {DefaultPuzzleBoard(), kDefaultLetters, {true, false}};
  const std::string own = GeneratedCaseText(made);
  TPuzzle other = made.puzzle;
  other.grid[1][0] = 'B';
  struct Case {
    const char* what;
    std::string text;
    const TPuzzle& puzzle;
    bool another;
  };
  const Case cases[] = {
      {"its own puzzle", own, made.puzzle, false},
      {"a puzzle built since", own, other, true},
      {"another rule", own, TPuzzle{made.puzzle.grid, made.puzzle.letters, {true, true}}, true},
      {"a player's text", "Level 2 is hard, try the corners", other, false},
      {"a player's text that mentions a code", "Solved it. Code: SP1-ABC", other, false},
      {"no text", "", other, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsCaseTextOfAnother(c.text, c.puzzle), c.another) << c.what;
}

}  // namespace
}  // namespace spandle
