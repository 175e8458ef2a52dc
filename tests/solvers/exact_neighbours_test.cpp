// The second solution beside a first: found exactly when some other solution differs from the
// first in two cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "solvers/brute_force.h"
#include "solvers/exact/exact_model.h"
#include "solvers/exact/exact_neighbours.h"
#include "solvers/solver_cases.h"

namespace spandle {
namespace {

using testing::TBruteForce;

TBoardrec BoardOfKey(const std::string& key) {
  std::vector<std::string> rows;
  std::stringstream in(key);
  for (std::string row; std::getline(in, row, '/');) rows.push_back(row);
  return TBoardrec::FromRows(rows);
}

int CellsApart(const std::string& a, const std::string& b) {
  int apart = 0;
  for (size_t i = 0; i < a.size(); ++i) apart += a[i] != b[i];
  return apart;
}

// Every solution of small random puzzles of few kinds next in code, most of them with more
// than one solution, set beside all the others.
TEST(NearbySolution, FindsASecondSolutionExactlyWhenOneDiffersInTwoCells) {
  std::mt19937 rng(4401);
  int found = 0, none = 0;
  for (int n = 0; n < 150; ++n) {
    const int cols = 3 + static_cast<int>(rng() % 2), rows = 3 + static_cast<int>(rng() % 2);
    TBoardrec board(cols, rows, kBlank);
    const int kinds = 3 + static_cast<int>(rng() % 4);
    std::string letters;
    int blanks = cols * rows;
    for (int c = 0; c < cols; ++c)
      for (int r = 0; r < rows; ++r)
        if (blanks > 9) {  // at most nine blanks keeps the enumeration small
          board[c][r] = kBlack;
          --blanks;
        } else if (rng() % 10 == 0) {
          board[c][r] = static_cast<char>('A' + rng() % kinds);
          letters += board[c][r];
          --blanks;
        }
    const int toPlace = std::max(0, blanks - static_cast<int>(rng() % 3));
    for (int i = 0; i < toPlace; ++i) letters += static_cast<char>('A' + rng() % kinds);
    const TPuzzle p{board, letters, TRules{rng() % 4 != 0, rng() % 2 == 0}};
    const std::string toPlaceLetters = testing::LettersToPlace(p);
    const TExactModel model(p.grid, toPlaceLetters, p.rules);
    if (!model.Placeable()) continue;
    const TBruteForce brute(p.grid, toPlaceLetters, p.rules);
    SCOPED_TRACE(testing::Describe(p));
    for (const std::string& key : brute.Solutions()) {
      const TBoardrec solution = BoardOfKey(key);
      TExactState state = model.Root();
      state.open = 0;
      state.left.fill(0);
      for (int v = 0; v < model.Vars(); ++v) {
        const TPoint cell = model.Cell(v);
        state.value[v] = static_cast<std::int8_t>(model.TypeOf(solution[cell.X][cell.Y]));
      }
      const auto near = NearbySolution(model, state);
      const bool anyNear = std::any_of(
          brute.Solutions().begin(), brute.Solutions().end(),
          [&](const std::string& other) { return other != key && CellsApart(other, key) == 2; });
      ASSERT_EQ(near.has_value(), anyNear) << key;
      if (!near) {
        ++none;
        continue;
      }
      ++found;
      const std::string nearKey = TBruteForce::Key(model.Board(*near));
      EXPECT_TRUE(brute.Solutions().count(nearKey)) << nearKey;
      EXPECT_NE(nearKey, key);
    }
  }
  EXPECT_GT(found, 50);
  EXPECT_GT(none, 0);
}

}  // namespace
}  // namespace spandle
