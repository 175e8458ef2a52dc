// The exact solver's counts, first solutions and limits, checked against a plain enumeration.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "solvers/brute_force.h"
#include "solvers/exact/exact_solver.h"
#include "solvers/solver_cases.h"

namespace spandle {
namespace {

using testing::Puzzle;
using testing::TBruteForce;

TCountResult Count(const TPuzzle& p, TSolutionCount limit = 0) {
  TNoControl none;
  return CountSolutions(p, limit, none);
}

// Compares the solver with the enumeration on one puzzle: same count, and the first solution
// the solver shows is one of the enumerated boards.
void ExpectAgreesWithBruteForce(const TPuzzle& p) {
  const auto toPlace = testing::BruteLettersToPlace(p.grid, p.letters);
  ASSERT_TRUE(toPlace.has_value());
  const TBruteForce brute(p.grid, *toPlace, p.rules);
  const TCountResult result = Count(p);
  SCOPED_TRACE(TBruteForce::Key(p.grid) + " letters " + p.letters + " consec " +
               std::to_string(p.rules.ConsecRule) + " diag " + std::to_string(p.rules.DiagRule));
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(CountToString(result.solutions), std::to_string(brute.Solutions().size()));
  // Deciding none / one / several takes its own path.
  const TCountResult decided = Count(p, 2);
  EXPECT_EQ(CountToString(decided.solutions),
            std::to_string(std::min<size_t>(brute.Solutions().size(), 2)));
  EXPECT_EQ(decided.complete, brute.Solutions().size() < 2);
  if (brute.Solutions().empty()) {
    EXPECT_EQ(result.outcome, TSearchOutcome::NoSolution);
    EXPECT_EQ(result.first, p.grid);
  } else {
    EXPECT_EQ(result.outcome, TSearchOutcome::Solved);
    EXPECT_TRUE(brute.Solutions().count(TBruteForce::Key(result.first)))
        << TBruteForce::Key(result.first);
  }
}

TEST(ExactCount, DefaultPuzzleHasItsOneSolution) {
  const TCountResult result = Count({DefaultPuzzleBoard(), kDefaultLetters, TRules{true, false}});
  EXPECT_EQ(result.outcome, TSearchOutcome::Solved);
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(CountToString(result.solutions), "1");
  EXPECT_EQ(result.first.RowStrings(), (std::vector<std::string>{".BD.", ".JGA", "HECI", "...F"}));
}

TEST(ExactCount, HandMadeCasesAgreeWithBruteForce) {
  const std::vector<TPuzzle> cases = {
      Puzzle({". D.", ". G ", "   I", "... "}, "ABCDEFGHIJ", true, false),
      Puzzle({". D.", ". G ", "   I", "... "}, "ABCDEFGHIJ", false, false),
      Puzzle({". D.", ". G ", "   I", "... "}, "ABCDEFGHIJ", true, true),
      Puzzle({"   ", "   ", "   "}, "ACEGI", true, false),  // four cells to black out
      Puzzle({"   ", "   ", "   "}, "ABCDE", true, false),
      Puzzle({"   ", "   ", "   "}, "ACEACE", true, true),  // repeats, both rules
      Puzzle({"   ", "   ", "   "}, "AAAA", false, true),
      Puzzle({"   ", "   ", "   "}, "AAA", false, true),        // a Latin-like row of A's
      Puzzle({"   ", "   ", "   "}, "ABCDEFGHI", true, false),  // no room: no solution
      Puzzle({"A  ", "   ", "  A"}, "AABBC", true, true),       // givens on one diagonal
      Puzzle({"AB ", "   ", "   "}, "ABCE", true, false),       // givens breaking the rule
      Puzzle({"    ", ".   ", ".  .", ".. ."}, "ACEGACE", true, true),
      Puzzle({"  ..", " .. ", "    ", "...."}, "ABCDEFG", true, false),
      Puzzle({"    ", " .. ", "    "}, "AABBCCDD", false, true),
      Puzzle({"...", "...", "..."}, "", true, true),  // nothing to place
  };
  for (const auto& p : cases) ExpectAgreesWithBruteForce(p);
}

TEST(ExactCount, RandomSmallPuzzlesAgreeWithBruteForce) {
  std::mt19937 rng(20240611);
  const std::string alphabet = "ABCDEFGH";
  for (int n = 0; n < 400; ++n) {
    const int cols = 3 + static_cast<int>(rng() % 2), rows = 3 + static_cast<int>(rng() % 2);
    TBoardrec board(cols, rows, kBlank);
    std::string letters;
    int blanks = cols * rows;
    for (int c = 0; c < cols; ++c)
      for (int r = 0; r < rows; ++r) {
        const unsigned roll = rng() % 10;
        if (roll < 2 || blanks > 9) {  // at most nine blanks keeps the enumeration small
          board[c][r] = kBlack;
          --blanks;
        } else if (roll < 3) {
          board[c][r] = alphabet[rng() % alphabet.size()];
          letters += board[c][r];
          --blanks;
        }
      }
    const int toPlace = blanks == 0 ? 0 : static_cast<int>(rng() % (blanks + 2));
    const int kinds = 2 + static_cast<int>(rng() % (alphabet.size() - 1));
    for (int i = 0; i < toPlace; ++i) letters += alphabet[rng() % kinds];
    std::shuffle(letters.begin(), letters.end(), rng);
    ExpectAgreesWithBruteForce({board, letters, TRules{rng() % 3 != 0, rng() % 2 == 0}});
  }
}

// The hardest shapes on a 5 x 5 board, made small: nearly every blank takes a letter, and the
// letters are few kinds next to one another in the alphabet, each repeated.
TEST(ExactCount, CrowdedRepeatedLettersAgreeWithBruteForce) {
  std::mt19937 rng(77031);
  for (int n = 0; n < 300; ++n) {
    const int cols = 3 + static_cast<int>(rng() % 2), rows = 3 + static_cast<int>(rng() % 2);
    TBoardrec board(cols, rows, kBlank);
    const int kinds = 2 + static_cast<int>(rng() % 4);
    const char first = static_cast<char>('A' + rng() % 3);
    std::string letters;
    int blanks = cols * rows;
    for (int c = 0; c < cols; ++c)
      for (int r = 0; r < rows; ++r) {
        if (blanks > 9 && rng() % 3 != 0) {
          board[c][r] = kBlack;
          --blanks;
        } else if (rng() % 12 == 0) {
          board[c][r] = static_cast<char>(first + rng() % kinds);
          letters += board[c][r];
          --blanks;
        }
      }
    const int toPlace = std::max(0, blanks - static_cast<int>(rng() % 3));
    for (int i = 0; i < toPlace; ++i) letters += static_cast<char>(first + (i + rng() % 2) % kinds);
    std::shuffle(letters.begin(), letters.end(), rng);
    ExpectAgreesWithBruteForce({board, letters, TRules{rng() % 4 != 0, rng() % 3 != 0}});
  }
}

// A plain backtracking count for boards too large to enumerate: cells in scan order, each
// placed letter tested against every letter already on the board (given or placed).
std::int64_t PlainCount(TBoardrec& board, const std::vector<TPoint>& cells, size_t i,
                        std::map<char, int>& left, TRules rules) {
  if (i == cells.size()) return 1;
  const TPoint p = cells[i];
  std::int64_t total = 0;
  for (auto& [ch, n] : left) {
    if (n == 0) continue;
    bool fits = true;
    for (int c = 0; c < board.Cols() && fits && ch != kBlack; ++c)
      for (int r = 0; r < board.Rows() && fits; ++r) {
        const char other = board[c][r];
        if ((c == p.X && r == p.Y) || other == kBlank || other == kBlack) continue;
        const int dc = std::abs(c - p.X), dr = std::abs(r - p.Y);
        fits = !(rules.ConsecRule && dc <= 1 && dr <= 1 && std::abs(other - ch) <= 1) &&
               !(rules.DiagRule && other == ch && (dc == 0 || dr == 0 || dc == dr));
      }
    if (!fits) continue;
    --n;
    board.at(p) = ch;
    total += PlainCount(board, cells, i + 1, left, rules);
    board.at(p) = kBlank;
    ++n;
  }
  return total;
}

// Boards whose blank cells map onto themselves under a mirror or a turn, while the givens and
// blacked-out cells around them do not: a sub-board and its image share a table entry, so the
// givens' different cuts must still give the right count. Letters are short runs next in the
// alphabet, repeated, filling nearly every blank, as in the hardest 5 x 5 puzzles.
TEST(ExactCount, SymmetricBlankCellsAgreeWithPlainCount) {
  std::mt19937 rng(5151);
  for (int n = 0; n < 120; ++n) {
    const int cols = 3 + static_cast<int>(rng() % 2), rows = 3 + static_cast<int>(rng() % 2);
    // 0..3: flips of columns and rows; 4..7 add the swap of the two, on square boards only.
    const int map = static_cast<int>(rng() % (cols == rows ? 8 : 4));
    const auto image = [&](TPoint p) {
      const int x = (map & 1) ? cols - 1 - p.X : p.X, y = (map & 2) ? rows - 1 - p.Y : p.Y;
      return (map & 4) ? TPoint{y, x} : TPoint{x, y};
    };
    std::vector<std::vector<bool>> filled(cols, std::vector<bool>(rows, false));
    int blanks = cols * rows;
    while (blanks > 0 && rng() % 3 == 0) {
      // A cell and its images under repeated maps, so the blank cells stay closed under it.
      for (TPoint p{static_cast<int>(rng() % cols), static_cast<int>(rng() % rows)};
           !filled[p.X][p.Y]; p = image(p)) {
        filled[p.X][p.Y] = true;
        --blanks;
      }
    }
    const int kinds = 2 + static_cast<int>(rng() % 5);
    const char first = static_cast<char>('A' + rng() % 2);
    TBoardrec board(cols, rows, kBlank);
    std::string letters;
    for (int c = 0; c < cols; ++c)
      for (int r = 0; r < rows; ++r) {
        if (!filled[c][r]) continue;
        board[c][r] = rng() % 3 == 0 ? static_cast<char>(first + rng() % kinds) : kBlack;
        if (board[c][r] != kBlack) letters += board[c][r];
      }
    const int toPlace = std::max(0, blanks - static_cast<int>(rng() % 4));
    std::map<char, int> left{{kBlack, blanks - toPlace}};
    for (int i = 0; i < toPlace; ++i) {
      letters += static_cast<char>(first + (i + rng() % 2) % kinds);
      ++left[letters.back()];
    }
    std::shuffle(letters.begin(), letters.end(), rng);
    const TPuzzle p{board, letters, TRules{true, rng() % 4 != 0}};
    std::vector<TPoint> cells;
    for (int c = 0; c < cols; ++c)
      for (int r = 0; r < rows; ++r)
        if (board[c][r] == kBlank) cells.push_back({c, r});
    TBoardrec work = board;
    const std::int64_t expected = PlainCount(work, cells, 0, left, p.rules);
    SCOPED_TRACE(TBruteForce::Key(board) + " letters " + letters);
    const TCountResult result = Count(p);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(CountToString(result.solutions), std::to_string(expected));
  }
}

// Under ConsecRule alone the cell-first branching spends long on this one before its first
// boards; the count to 2 turns to the letter-first branching and keeps its tabled sub-boards.
TEST(ExactCount, DecidingTakesTurnsBetweenBranchingRules) {
  const auto p =
      Puzzle({"     ", "     ", "     ", "     ", "     "}, "AAABBBCCCDDDDEEEEFGGIJJ", true, false);
  const TCountResult r = Count(p, 2);
  EXPECT_EQ(r.outcome, TSearchOutcome::Solved);
  EXPECT_EQ(CountToString(r.solutions), "2");
  EXPECT_FALSE(r.complete);
  EXPECT_FALSE(r.stopped);
  EXPECT_GT(r.nodes, 4096);  // the first turn ran out
  EXPECT_TRUE(testing::BruteValid(p.grid, r.first, p.rules)) << TBruteForce::Key(r.first);
  std::string used;
  for (const auto& row : r.first.RowStrings()) used += row;
  std::erase(used, kBlack);
  std::sort(used.begin(), used.end());
  EXPECT_EQ(used, p.letters);
}

TEST(ExactCount, LargeCountsAreExact) {
  // 25 different letters and no rule: 25! boards, past 2^64.
  const TCountResult all = Count(Puzzle({"     ", "     ", "     ", "     ", "     "},
                                        "ABCDEFGHIJKLMNOPQRSTUVWXY", false, false));
  EXPECT_EQ(CountToString(all.solutions), "15511210043330985984000000");
  EXPECT_TRUE(all.complete);
  // Two letters of one kind in five cells with no rule: 5!/(2! 2!) with one kind doubled... here
  // "AABC" in five cells: 5! / 2! = 60 boards (the empty cell is black).
  const TCountResult some = Count(Puzzle({"     ", ".....", "....."}, "AABC", false, false));
  EXPECT_EQ(CountToString(some.solutions), "60");
}

TEST(ExactCount, LimitStopsTheCount) {
  const auto p = Puzzle({"    ", "    ", "    "}, "ABCDEFGH", false, false);
  const TCountResult capped = Count(p, 5);
  EXPECT_EQ(CountToString(capped.solutions), "5");
  EXPECT_FALSE(capped.complete);
  EXPECT_EQ(capped.outcome, TSearchOutcome::Solved);
  // A limit above the count gives the exact count.
  const TCountResult one = Count({DefaultPuzzleBoard(), kDefaultLetters, TRules{}}, 2);
  EXPECT_EQ(CountToString(one.solutions), "1");
  EXPECT_TRUE(one.complete);
}

class TStopAtFirstReport final : public TSearchControl {
 public:
  void Report(const TBoardrec& board, std::int64_t nodes) override {
    ++reports;
    lastNodes = nodes;
    lastBoardCols = board.Cols();
  }
  bool StopRequested() override { return true; }
  int reports = 0;
  std::int64_t lastNodes = 0;
  int lastBoardCols = 0;
};

TEST(ExactCount, StopsWhenAskedAtAReport) {
  // Distinct letters under both rules leave many sub-boards to search.
  const auto p =
      Puzzle({"     ", "     ", "     ", "     ", "     "}, "ABCDEFGHIJKLMNOPQRST", true, true);
  TStopAtFirstReport control;
  const TCountResult result = CountSolutions(p, 0, control);
  EXPECT_TRUE(result.stopped);
  EXPECT_FALSE(result.complete);
  EXPECT_EQ(control.reports, 1);
  EXPECT_EQ(control.lastNodes, 4096);
  EXPECT_EQ(control.lastBoardCols, 5);
}

TEST(ExactCount, RefusedPuzzles) {
  const TCountResult invalid = Count(Puzzle({"Z  ", "   ", "   "}, "ABC", true, false));
  EXPECT_EQ(invalid.outcome, TSearchOutcome::Invalid);
  EXPECT_FALSE(invalid.message.empty());
  EXPECT_EQ(CheckMessage(invalid), invalid.message);

  const TCountResult crowded = Count(Puzzle({"...", ". .", "..."}, "AB", false, false));
  EXPECT_EQ(crowded.outcome, TSearchOutcome::NoSolution);
  EXPECT_TRUE(crowded.complete);
}

// Givens that already break the rules: no solution, the two givens named, nothing searched.
// Without the givens' own test the first two count 5,040 and one solution.
TEST(ExactCount, GivensThatClashLeaveNoSolution) {
  struct Case {
    TPuzzle puzzle;
    TGivenClash clash;
    const char* message;
  };
  const Case cases[] = {
      {Puzzle({"AB ", "   ", "   "}, "ABDFHJLNP", true, false),
       {{0, 0}, {1, 0}},
       "The given letters A at column 1, row 1 and B at column 2, row 1 break the rules: this "
       "puzzle has no solution."},
      {Puzzle({". D.", "H G ", "H  I", "... "}, "ABCDEFGHHIJ", true, false),
       {{0, 1}, {0, 2}},
       "The given letters H at column 1, row 2 and H at column 1, row 3 break the rules: this "
       "puzzle has no solution."},
      {Puzzle({"A  ", "   ", "  A"}, "AACEGIKMO", false, true),
       {{0, 0}, {2, 2}},
       "The given letters A at column 1, row 1 and A at column 3, row 3 break the rules: this "
       "puzzle has no solution."},
  };
  for (const Case& c : cases) {
    for (const TSolutionCount limit : {TSolutionCount{0}, TSolutionCount{2}}) {
      const TCountResult r = Count(c.puzzle, limit);
      EXPECT_EQ(r.outcome, TSearchOutcome::NoSolution) << c.message;
      EXPECT_TRUE(r.complete);
      EXPECT_EQ(CountToString(r.solutions), "0");
      EXPECT_EQ(r.clash, c.clash);
      EXPECT_EQ(r.message, c.message);
      EXPECT_EQ(CheckMessage(r), c.message);
      EXPECT_EQ(CheckMessage(r, "the puzzle as given"), c.message);
      EXPECT_EQ(r.first, c.puzzle.grid);
    }
  }
  // The same givens apart, or without the rule they break, are counted as usual.
  EXPECT_FALSE(Count(Puzzle({"A B", "   ", "   "}, "ABDFHJLNP", true, false)).clash);
  EXPECT_EQ(CountToString(Count(Puzzle({"AB ", "   ", "   "}, "ABDFHJLNP", false, true)).solutions),
            "5040");
}

TEST(ExactCount, CheckMessages) {
  struct Case {
    TSolutionCount solutions;
    bool complete;
    const char* text;
  };
  const Case cases[] = {
      {0, true, "This puzzle has no solution."},
      {1, true, "This puzzle has exactly one solution."},
      {2, true, "This puzzle has 2 solutions."},
      {1234, true, "This puzzle has 1,234 solutions."},
      {1000000, true, "This puzzle has 1,000,000 solutions."},
      {1000001, false, "This puzzle has more than 1,000,000 solutions."},
      {0, false, "The check was stopped before any solution was found."},
      {3, false, "The check was stopped; this puzzle has at least 3 solutions."},
  };
  for (const auto& c : cases) {
    TCountResult r;
    r.solutions = c.solutions;
    r.complete = c.complete;
    r.outcome = c.solutions ? TSearchOutcome::Solved : TSearchOutcome::NoSolution;
    EXPECT_EQ(CheckMessage(r), c.text);
  }
  // Another subject stands where "this puzzle" does.
  TCountResult one;
  one.solutions = 1;
  one.complete = true;
  EXPECT_EQ(CheckMessage(one, "the puzzle as given"),
            "The puzzle as given has exactly one solution.");
  one.complete = false;
  EXPECT_EQ(CheckMessage(one, "the puzzle as given"),
            "The check was stopped; the puzzle as given has at least 1 solution.");
  EXPECT_EQ(CountToString(0), "0");
}

}  // namespace
}  // namespace spandle
