// The permutation search and the recursive search: first solutions, step figures, refusals,
// stops and the boards shown at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "puzzle/rules.h"
#include "solvers/search/searches.h"

namespace spandle {
namespace {

using Rows = std::vector<std::string>;

// Unless a test says otherwise, the neighbour rule is on and the diagonal rule off.
TPuzzle Puzzle(const Rows& rows, const std::string& letters, TRules rules = {true, false}) {
  return {TBoardrec::FromRows(rows), letters, rules};
}

TPuzzle DefaultPuzzle(TRules rules = {true, false}) {
  return {DefaultPuzzleBoard(), kDefaultLetters, rules};
}

// Records every report and can ask for a stop after a number of polls.
class TRecordingControl : public TSearchControl {
 public:
  // With the default of -1, as with 0, the control never asks for a stop, but it still counts the
  // polls. With 2, the first poll says no, and the second and all later ones say yes.
  explicit TRecordingControl(int stopAfterPolls = -1) : stopAfter_(stopAfterPolls) {}
  // The number of totals kept is the number of reports made, and the last total is the step count
  // at the latest report.
  void Report(const TBoardrec& board, std::int64_t total) override {
    last = board;
    totals.push_back(total);
  }
  // Once asked for, the stop stays requested, as the window's button does it.
  bool StopRequested() override { return ++polls >= stopAfter_ && stopAfter_ > 0; }
  TBoardrec last;
  std::vector<std::int64_t> totals;
  int polls = 0;

 private:
  int stopAfter_;
};

// Both searches must arrive at this same board, though they count their steps differently: 3,831
// orderings against 167 calls.
const Rows kDefaultSolution{".BD.", ".JGA", "HECI", "...F"};

TEST(PermutationSearch, DefaultPuzzleFirstPassingOrdering) {
  TRecordingControl control;
  const TSearchResult r = PermutationSearch(DefaultPuzzle(), control);
  EXPECT_EQ(r.outcome, TSearchOutcome::Solved);
  EXPECT_EQ(r.board.RowStrings(), kDefaultSolution);
  EXPECT_EQ(r.steps, 3831);
  EXPECT_TRUE(control.totals.empty());  // 3,831 orderings: below the first report
  // Searching backwards from position 0 can only match at the very start, so this tests a prefix.
  // The time in the middle of the message varies from run to run and is left unchecked.
  EXPECT_EQ(r.message.rfind("Solution found! (in ", 0), 0u);
  EXPECT_EQ(r.message.substr(r.message.size() - 13), " milliseconds");
}

// With both rules off no ordering can fail, so the first one is the answer: the letters to place,
// in their given order, put into the blank cells column by column.
TEST(PermutationSearch, WithoutTheRuleTheFirstOrderingPasses) {
  TNoControl control;
  const TSearchResult r = PermutationSearch(DefaultPuzzle({false, false}), control);
  EXPECT_EQ(r.board.RowStrings(), (Rows{".BD.", ".CGH", "AEFI", "...J"}));
  EXPECT_EQ(r.steps, 1);
}

// Each of these puzzles is settled before any ordering is tried, so the steps stay at 0 and the
// board comes back as it was given. In turn: nine blanks for five letters; both rules at once;
// three letters left for two blanks; and a given Z that is not among the puzzle's letters.
TEST(PermutationSearch, RefusalsAndShortCuts) {
  TNoControl control;
  struct Case {
    TPuzzle puzzle;
    TSearchOutcome outcome;
    std::string message;
  } cases[] = {
      {Puzzle({"   ", "   ", "   "}, "ACEGI"), TSearchOutcome::Refused, kMoreSpacesMessage},
      {DefaultPuzzle({true, true}), TSearchOutcome::Refused, kRecursiveOnlyMessage},
      {Puzzle({"A  ", "...", "..."}, "ABCD"), TSearchOutcome::NoSolution, kNoSolutionMessage},
      {Puzzle({"Z  ", "...", "..."}, "ABC"), TSearchOutcome::Invalid,
       "Prefiiled letter Z is not one of the first 3 letters, correct and retry"},
  };
  for (const Case& c : cases) {
    const TSearchResult r = PermutationSearch(c.puzzle, control);
    EXPECT_EQ(r.outcome, c.outcome) << c.message;
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.board, c.puzzle.grid);
    EXPECT_EQ(r.steps, 0);
  }
}

// Eight letters around a given B: A and C touch it wherever they go, so there is no solution.
TPuzzle EightAroundB() { return Puzzle({"   ", " B ", "   "}, "ABCDEFGHI"); }

// Sixteen letters on an empty 4 x 4 grid: a search long enough to be stopped.
TPuzzle SixteenLetters() { return Puzzle({"    ", "    ", "    ", "    "}, "ABCDEFGHIJKLMNOP"); }

// When the orderings run out, the result shows the last one tried. The recursive search differs
// here: for the same puzzle it gives back the board it started from.
TEST(PermutationSearch, ExhaustsWithReportsEvery4095Orderings) {
  TRecordingControl control;
  const TSearchResult r = PermutationSearch(EightAroundB(), control);
  EXPECT_EQ(r.outcome, TSearchOutcome::NoSolution);
  EXPECT_EQ(r.message, kNoSolutionMessage);
  EXPECT_EQ(r.steps, 40320);
  // Eight letters in eight cells make 8! = 40,320 orderings. At one report every 4,095 that is
  // nine reports, the last at 9 * 4,095 = 36,855; the remaining 3,465 orderings end without
  // another.
  ASSERT_EQ(control.totals.size(), 9u);
  EXPECT_EQ(control.totals.back(), 36855);
  // The last ordering: the letters in reverse order in the blank cells (column-major).
  EXPECT_EQ(r.board.RowStrings(), (Rows{"IFD", "HBC", "GEA"}));
}

// The stop is noticed only when a report is due, so asking at the second poll ends the search
// after 8,190 orderings. Unlike an exhausted search, a stopped one shows the puzzle and not the
// ordering it had reached.
TEST(PermutationSearch, StopEndsAtTheNextReportSaysSoAndShowsThePuzzle) {
  TRecordingControl control(2);
  const TSearchResult r = PermutationSearch(EightAroundB(), control);
  EXPECT_EQ(r.outcome, TSearchOutcome::Stopped);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.steps, 2 * 4095);
  EXPECT_EQ(r.message, "The search was stopped before it finished.");
  EXPECT_EQ(r.board, EightAroundB().grid);
  EXPECT_STREQ(OutcomeName(r.outcome), "stopped");
}

// With no blank cell there is still one ordering, the empty one, so the step count is 1 and not 0.
TEST(PermutationSearch, NothingToPlaceIsSolvedAtOnce) {
  TNoControl control;
  const TSearchResult r = PermutationSearch(Puzzle({"A.C", "...", "E.G"}, "ACEG"), control);
  EXPECT_EQ(r.outcome, TSearchOutcome::Solved);
  EXPECT_EQ(r.steps, 1);
}

// The search as written out plainly: every ordering in lexicographic order, all letters written,
// each filled cell tested with the neighbour rule.
std::int64_t PlainFirstPassingOrdering(const TPuzzle& p, TBoardrec& board) {
  // Starts as all the letters and loses one copy for each letter given on the board, so the other
  // copies of a repeated letter are still to be placed. Each given letter must be in the list:
  // otherwise find returns npos and erase throws.
  std::string unused = p.letters;
  std::vector<TPoint> empty;
  // Columns on the outside, rows within: this fixes which cell gets which letter, and so the
  // number of the first passing ordering. Swapping the loops would change the step counts being
  // compared.
  for (int c = 0; c < p.grid.Cols(); ++c)
    for (int r = 0; r < p.grid.Rows(); ++r) {
      const char ch = p.grid[c][r];
      if (ch == kBlank)
        empty.push_back({c, r});
      else if (ch != kBlack)
        unused.erase(unused.find(ch), 1);
    }
  // Positions are permuted, not the letters themselves. Two equal letters thus count as two
  // orderings, where next_permutation on the letters would visit just one, and letters that are
  // not in alphabetical order still start from their listed order.
  std::vector<int> order(unused.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::int64_t n = 0;
  // The body runs before the first permutation is asked for, so a board with nothing to place
  // counts as one ordering.
  do {
    ++n;
    board = p.grid;
    for (size_t i = 0; i < order.size(); ++i) board.at(empty[i]) = unused[order[i]];
    bool ok = true;
    // Only the cells filled here are tested; two given letters that clash with each other, but
    // with no placed letter, do not make an ordering fail.
    for (TPoint e : empty) ok = ok && !NeighbourConflict(board, e.X, e.Y);
    if (ok) return n;
  } while (std::next_permutation(order.begin(), order.end()));
  // No ordering passed: n is now the factorial of the number of letters, and the board keeps the
  // last ordering, which is also what PermutationSearch shows when it runs out.
  return n;
}

TEST(PermutationSearch, AgreesWithThePlainSearchOnRandomPuzzles) {
  // A fixed seed, and remainders in place of the library's distributions, give the same 150
  // puzzles with every standard library.
  std::mt19937 random(7);
  for (int trial = 0; trial < 150; ++trial) {
    const int cols = 3 + static_cast<int>(random() % 2), rows = 3 + static_cast<int>(random() % 2);
    TBoardrec grid(cols, rows);
    std::string letters;
    int blanks = 0;
    for (int c = 0; c < cols; ++c)
      for (int r = 0; r < rows; ++r) {
        // Rolls 0 to 2 black a cell out, 3 and 4 give a letter, and 5 to 9 leave it blank until
        // there are seven blanks; after that they black it out too.
        const int roll = static_cast<int>(random() % 10);
        const char letter = static_cast<char>('A' + random() % 12);
        if (roll < 3)
          grid[c][r] = kBlack;
        else if (roll < 5) {
          grid[c][r] = letter;
          // Each given letter and each blank cell adds one letter, so the letters always match the
          // open cells in number and no puzzle is turned away for having too many or too few.
          letters += letter;
        } else if (blanks < 7) {
          // The limit of seven blanks keeps the plain search to at most 7! = 5,040 orderings a
          // puzzle.
          ++blanks;
          letters += static_cast<char>('A' + random() % 12);
        } else
          grid[c][r] = kBlack;
      }
    const TPuzzle puzzle{grid, letters, {true, false}};
    TNoControl control;
    const TSearchResult r = PermutationSearch(puzzle, control);
    TBoardrec plain;
    const std::int64_t n = PlainFirstPassingOrdering(puzzle, plain);
    // Steps and board are compared whether or not a solution exists, so the step count and final
    // board of an exhausted search are covered as well.
    EXPECT_EQ(r.steps, n) << trial;
    EXPECT_EQ(r.board, plain) << trial;
  }
}

TEST(RecursiveSearch, DefaultPuzzleIn167Calls) {
  TRecordingControl control;
  const TSearchResult r = RecursiveSearch(DefaultPuzzle(), control);
  EXPECT_EQ(r.outcome, TSearchOutcome::Solved);
  EXPECT_EQ(r.board.RowStrings(), kDefaultSolution);
  EXPECT_EQ(r.steps, 167);
  EXPECT_EQ(control.totals.size(), 167u);  // a report at every call
  EXPECT_EQ(r.message.rfind("Solution found! (in ", 0), 0u);
  // This message ends with a closing bracket and the permutation search's does not, hence 14
  // characters here and 13 there.
  EXPECT_EQ(r.message.substr(r.message.size() - 14), " milliseconds)");
}

// The board is what the search must show at the end: the first solution found, or the puzzle
// itself when there is none. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct RecursiveCase {
  const char* name;
  TPuzzle puzzle;
  TSearchOutcome outcome;
  Rows board;
};
// A case is named by its name in test listings, not by its bytes.
void PrintTo(const RecursiveCase& c, std::ostream* out) { *out << c.name; }

class RecursiveSearchTest : public testing::TestWithParam<RecursiveCase> {};

TEST_P(RecursiveSearchTest, FirstSolutionInSearchOrder) {
  TNoControl control;
  const RecursiveCase& c = GetParam();
  const TSearchResult r = RecursiveSearch(c.puzzle, control);
  EXPECT_EQ(r.outcome, c.outcome);
  EXPECT_EQ(r.board.RowStrings(), c.board);
  EXPECT_EQ(r.message.rfind(
                c.outcome == TSearchOutcome::Solved ? "Solution found!" : kNoSolutionMessage, 0),
            0u);
}

// Nine blank cells with fewer letters: the search must also choose which cells to black out, four
// for five letters and three for six. The permutation search refuses such puzzles.
const Rows kBlank3{"   ", "   ", "   "};

INSTANTIATE_TEST_SUITE_P(Cases, RecursiveSearchTest,
                         testing::Values(RecursiveCase{"NoRule",
                                                       DefaultPuzzle({false, false}),
                                                       TSearchOutcome::Solved,
                                                       {".BD.", ".CGH", "AEFI", "...J"}},
                                         RecursiveCase{"FirstBlackoutChoice",
                                                       Puzzle(kBlank3, "ACEGI"),
                                                       TSearchOutcome::Solved,
                                                       {"..E", ".AG", ".CI"}},
                                         RecursiveCase{"EighthBlackoutChoice",
                                                       Puzzle(kBlank3, "ABCDE"),
                                                       TSearchOutcome::Solved,
                                                       {"..B", "..E", "DAC"}},
                                         RecursiveCase{"BothRulesWithRepeats",
                                                       Puzzle(kBlank3, "ACEACE", {true, true}),
                                                       TSearchOutcome::Solved,
                                                       {".CE", "..A", "AEC"}},
                                         RecursiveCase{"MoreLettersThanCells",
                                                       Puzzle({"A  ", "...", "..."}, "ABCD"),
                                                       TSearchOutcome::NoSolution,
                                                       {"A  ", "...", "..."}},
                                         RecursiveCase{"NoSolutionShowsThePuzzle",
                                                       EightAroundB(),
                                                       TSearchOutcome::NoSolution,
                                                       {"   ", " B ", "   "}},
                                         RecursiveCase{"NothingToPlace",
                                                       Puzzle({"A.C", "...", "E.G"}, "ACEG"),
                                                       TSearchOutcome::Solved,
                                                       {"A.C", "...", "E.G"}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A puzzle that fails its analysis makes no call at all: not even the report that comes with every
// call is sent.
TEST(RecursiveSearch, InvalidAnalysisDoesNotSearch) {
  TRecordingControl control;
  const TSearchResult r = RecursiveSearch(Puzzle({"Z  ", "...", "..."}, "ABC"), control);
  EXPECT_EQ(r.outcome, TSearchOutcome::Invalid);
  EXPECT_EQ(r.message, "Prefiiled letter Z is not one of the first 3 letters, correct and retry");
  EXPECT_EQ(r.steps, 0);
  EXPECT_TRUE(control.totals.empty());
}

// The search polls once in each call, so a stop at the 20th poll leaves exactly 20 steps. The
// letters placed by then are dropped from the board shown.
TEST(RecursiveSearch, StopShowsThePuzzle) {
  TRecordingControl control(20);
  const TSearchResult r = RecursiveSearch(SixteenLetters(), control);
  EXPECT_EQ(r.outcome, TSearchOutcome::Stopped);
  EXPECT_EQ(r.message, "The search was stopped before it finished.");
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.steps, 20);  // every level returns at once
  EXPECT_EQ(r.board, SixteenLetters().grid);
}

TEST(RecursiveSearch, AStopWhileChoosingCellsToBlackOutSaysSo) {
  // Twenty A's on an open 5 x 5 grid under both rules have no solution: the choices of cells to
  // black out go on and on.
  TRecordingControl control(50);
  // Twenty letters for 25 cells leave five to black out, which can be chosen in 53,130 ways. The
  // stop has to get through that choosing as well, and must be told as a stop, not as a puzzle
  // without a solution.
  const TSearchResult r =
      RecursiveSearch(Puzzle(Rows(5, "     "), std::string(20, 'A'), {true, true}), control);
  EXPECT_EQ(r.outcome, TSearchOutcome::Stopped);
  EXPECT_EQ(r.message, "The search was stopped before it finished.");
  EXPECT_EQ(r.board.RowStrings(), Rows(5, "     "));
}

}  // namespace
}  // namespace spandle
