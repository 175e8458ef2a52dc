// The library file that ships with the program: every puzzle in it loads and has exactly one
// solution, and together they cover every grid size and both rules.
#include <gtest/gtest.h>

#include <set>

#include "library/library_file.h"
#include "solvers/exact/exact_solver.h"

namespace spandle {
namespace {

const std::string kShippedLibrary = std::string(SPANDLE_SOURCE_DIR) + "/data/Spandle.ini";

TEST(ShippedLibrary, EveryPuzzleHasExactlyOneSolution) {
  const TListResult list = ListPuzzles(kShippedLibrary);
  ASSERT_TRUE(list.message.empty()) << list.message;
  ASSERT_GE(list.names.size(), 12u);
  std::set<std::pair<int, int>> sizes;
  bool consec = false, diag = false, repeats = false, surplus = false, text = false, hint = false;
  for (const auto& name : list.names) {
    SCOPED_TRACE(name);
    const TLoadResult load = LoadPuzzle(kShippedLibrary, name);
    ASSERT_TRUE(load.ok) << load.message;
    const TPuzzle& p = load.puzzle.puzzle;
    TNoControl none;
    const TCountResult count = CountSolutions(p, 0, none);
    EXPECT_TRUE(count.complete);
    EXPECT_EQ(CheckMessage(count), "This puzzle has exactly one solution.");

    sizes.insert({p.grid.Cols(), p.grid.Rows()});
    consec = consec || p.rules.ConsecRule;
    diag = diag || p.rules.DiagRule;
    repeats =
        repeats || std::set<char>(p.letters.begin(), p.letters.end()).size() < p.letters.size();
    int open = 0;
    for (int c = 0; c < p.grid.Cols(); ++c)
      for (int r = 0; r < p.grid.Rows(); ++r) open += p.grid[c][r] != kBlack;
    surplus = surplus || static_cast<int>(p.letters.size()) < open;
    text = text || !load.puzzle.text.empty();
    hint = hint || load.puzzle.hint != "No hint available";
  }
  EXPECT_EQ(sizes.size(), 9u);  // every size from 3 x 3 to 5 x 5
  EXPECT_TRUE(consec && diag && repeats && surplus && text && hint);

  const TLoadResult fruit = LoadPuzzle(kShippedLibrary, "5x5 Fruit");
  ASSERT_TRUE(fruit.ok);
  EXPECT_EQ(fruit.puzzle.puzzle.letters.size(), 25u);
  EXPECT_TRUE(fruit.puzzle.puzzle.rules.DiagRule);
}

}  // namespace
}  // namespace spandle
