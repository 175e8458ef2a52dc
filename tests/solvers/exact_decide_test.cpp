// Deciding none / one / several (a count to 2) on near-empty 5 x 5 boards under both rules
// with letters two or three times: the hardest that a random hunt found. The search branches
// on the most constrained cell there, which takes a few thousand nodes where branching on a
// letter's places took tens of thousands; but where cells are left over, short turns along
// the letters' places come before the cells' long one, since some puzzles they decide at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "solvers/brute_force.h"
#include "solvers/exact/exact_solver.h"
#include "solvers/solver_cases.h"

namespace spandle {
namespace {

using testing::Puzzle;

struct TDecideCase {
  std::vector<std::string> rows;
  std::string letters;
  int solutions;           // found by a count to 2
  std::int64_t mostNodes;  // the search took several times as many when it branched on letters
};

TEST(ExactDecide, NearEmptyBothRuleBoardsOfRepeatedLettersTakeFewNodes) {
  const std::vector<TDecideCase> cases = {
      {{"     ", "    K", "     ", "     ", "     "}, "CCDDDEEEFFFGGGHHIIJJKKKL", 2, 8000},
      // No cell to spare: the cells come first, without the letters' short turn.
      {{"     ", "     ", "     ", "     ", "   . "}, "AAABBCCDDDEEFFGGGHHHIIIJ", 1, 13000},
      {{"     ", "     ", "     ", ".    ", "     "}, "BBBCCDDEEFFFGGHHHIIIJJJ", 1, 30000},
      {{"     ", "     ", "     ", "     ", "     "}, "BBBCCDEEEFFGGGHHHIIIJJJK", 0, 45000},
      // Two cells to spare: the letters' short turns find the solutions that the cells took
      // 40,000 nodes to reach.
      {{"     ", "    .", "     ", "     ", "     "}, "DDEEEFGGGHHHIIIJJKKKLL", 2, 10000},
      // Thousands of solutions, which the cells' value order took 25,000 nodes to come upon:
      // the root's branches in turns find them at once.
      {{"     ", "    .", "     ", "     ", "     "}, "CCDDDEFFGGHHHIIJJKKKLLLM", 2, 5000},
      // These the letters' places decide at once, and the cells alone took 30,000 nodes.
      {{"     ", "     ", "     ", "     ", "     "}, "ABBCCCDDDEFFFGGGHHHIIIJK", 0, 6000},
      {{"     ", "     ", "     ", "     ", "     "}, "DEEFFFGGGHIIJJJKKKLLLM", 2, 6000},
      // Two and three cells to spare, which the cells decide within 1,500 nodes: the letters'
      // turns of 16,384 nodes before them took 17,000 to 33,000.
      {{"     ", "     ", "     ", "     ", " .   "}, "AABBBCCDDEEEFFFGGGHHHI", 2, 6000},
      {{"     ", "     ", "     ", "     ", "     "}, "BBBCCDDEEFFGGGHHHIIIJJJ", 2, 6000},
      {{"     ", "     ", "     ", ".    ", "     "}, "BBCCCDDEEFFFGGGHHHIII", 2, 8000},
      // One cell to spare: near the root, the cells' value order puts first the letters that
      // the witnesses of the checks of three letters put in the cell; the fewest places first
      // alone took 15,227 nodes.
      {{"     ", "     ", "     ", "     ", "  .  "}, "BBCCCDEEEFFGGHHHIIIJJJK", 2, 8000},
      // Six solutions, reached after the letters' opening turns stopped inside the root's
      // branches: the turns that go on with them must meet the branches in the same order.
      {{"  .  ", "     ", "     ", "     ", "     "}, "DDDEEFFGGHHHIIIJJJKKKL", 2, 5000},
  };
  for (const TDecideCase& c : cases) {
    const TPuzzle p = Puzzle(c.rows, c.letters, true, true);
    SCOPED_TRACE(testing::Describe(p));
    TNoControl none;
    const TCountResult r = CountSolutions(p, 2, none);
    EXPECT_EQ(CountToString(r.solutions), std::to_string(c.solutions));
    EXPECT_EQ(r.complete, c.solutions < 2);
    EXPECT_LE(r.nodes, c.mostNodes);
    if (c.solutions > 0) {
      EXPECT_TRUE(testing::BruteValid(p.grid, r.first, p.rules))
          << testing::TBruteForce::Key(r.first);
    }
  }
}

}  // namespace
}  // namespace spandle
