// The second solution beside a first: found exactly when some other solution differs from the
// first in two cells, or is its image under a map of the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "solvers/brute_force.h"
#include "solvers/exact/exact_model.h"
#include "solvers/exact/exact_neighbours.h"
#include "solvers/exact/exact_symmetry.h"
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

// The model's state of a solution board.
TExactState StateOf(const TExactModel& model, const TBoardrec& solution) {
  TExactState state = model.Root();
  state.open = 0;
  state.left.fill(0);
  state.some = 0;
  for (int v = 0; v < model.Vars(); ++v) {
    const TPoint cell = model.Cell(v);
    state.value[v] = static_cast<std::int8_t>(model.TypeOf(solution[cell.X][cell.Y]));
  }
  return state;
}

// The puzzle of `board`, whose givens are `letters`, with up to two fewer letters to place than
// its blank cells, of `kinds` kinds, under rules drawn at random.
TPuzzle WithLettersToPlace(std::mt19937& rng, const TBoardrec& board, std::string letters,
                           int blanks, int kinds) {
  const int toPlace = std::max(0, blanks - static_cast<int>(rng() % 3));
  for (int i = 0; i < toPlace; ++i) letters += static_cast<char>('A' + rng() % kinds);
  return {board, letters, TRules{rng() % 4 != 0, rng() % 2 == 0}};
}

// A second solution offered beside the solution `key`, or none: there exactly when `expected`,
// and then a solution other than `key`. Counts the solutions with and without one.
struct TTally {
  const TExactModel& model;
  const TBruteForce& brute;
  int& found;
  int& none;
  void Check(const std::optional<TExactState>& second, bool expected, const std::string& key) {
    EXPECT_EQ(second.has_value(), expected) << key;
    if (!second) {
      ++none;
      return;
    }
    ++found;
    const std::string secondKey = TBruteForce::Key(model.Board(*second));
    EXPECT_TRUE(brute.Solutions().count(secondKey)) << secondKey;
    EXPECT_NE(secondKey, key);
  }
};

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
    const TPuzzle p = WithLettersToPlace(rng, board, letters, blanks, kinds);
    const std::string toPlaceLetters = testing::LettersToPlace(p);
    const TExactModel model(p.grid, toPlaceLetters, p.rules);
    if (!model.Placeable()) continue;
    const TBruteForce brute(p.grid, toPlaceLetters, p.rules);
    SCOPED_TRACE(testing::Describe(p));
    TTally tally{model, brute, found, none};
    for (const std::string& key : brute.Solutions()) {
      const bool anyNear = std::any_of(
          brute.Solutions().begin(), brute.Solutions().end(),
          [&](const std::string& other) { return other != key && CellsApart(other, key) == 2; });
      tally.Check(NearbySolution(model, StateOf(model, BoardOfKey(key))), anyNear, key);
    }
  }
  EXPECT_GT(found, 50);
  EXPECT_GT(none, 0);
}

// The image under map g of the cells of `board` that are blank in `puzzle`, the others left
// as they are: columns reversed (bit 0), rows reversed (bit 1), then columns and rows
// exchanged (bit 2, square boards only).
TBoardrec Image(const TBoardrec& board, const TBoardrec& puzzle, int g) {
  TBoardrec image = board;
  for (int c = 0; c < board.Cols(); ++c)
    for (int r = 0; r < board.Rows(); ++r) {
      if (puzzle[c][r] != kBlank) continue;
      const int x = (g & 1) ? board.Cols() - 1 - c : c;
      const int y = (g & 2) ? board.Rows() - 1 - r : r;
      image.at((g & 4) ? TPoint{y, x} : TPoint{x, y}) = board[c][r];
    }
  return image;
}

// The board with its blank cells as they are and every other cell black.
TBoardrec BlanksOf(const TBoardrec& board) {
  TBoardrec blanks = board;
  for (int c = 0; c < board.Cols(); ++c)
    for (int r = 0; r < board.Rows(); ++r)
      if (board[c][r] != kBlank) blanks[c][r] = kBlack;
  return blanks;
}

// Small random puzzles whose boards keep some of their maps or none (blacks placed alike on
// both sides, givens or none), each solution set beside its images.
TEST(MirroredSolution, FindsASecondSolutionExactlyWhenAnImageIsOne) {
  std::mt19937 rng(5507);
  int found = 0, none = 0;
  for (int n = 0; n < 100; ++n) {
    const bool square = rng() % 2 == 0;
    const int cols = 3, rows = square ? 3 : 4;
    TBoardrec board(cols, rows, kBlank);
    const int kinds = 3 + static_cast<int>(rng() % 3);
    std::string letters;
    if (!square) board[1][1] = board[1][2] = kBlack;  // ten blanks, kept by three maps
    // No given, one in the middle column, one anywhere (which breaks most maps), or two
    // across from each other, which the maps that swap them keep when their letters differ.
    const auto give = [&](TPoint at) {
      if (board.at(at) != kBlank) return;
      board.at(at) = static_cast<char>('A' + rng() % kinds);
      letters += board.at(at);
    };
    const int row = static_cast<int>(rng() % rows);
    switch (rng() % 4) {
      case 1: give({1, row}); break;
      case 2: give({static_cast<int>(rng() % cols), row}); break;
      case 3: give({0, row}), give({2, row}); break;
      default: break;
    }
    int blanks = 0;
    for (int c = 0; c < cols; ++c)
      for (int r = 0; r < rows; ++r) blanks += board[c][r] == kBlank;
    const TPuzzle p = WithLettersToPlace(rng, board, letters, blanks, kinds);
    const std::string toPlaceLetters = testing::LettersToPlace(p);
    const TExactModel model(p.grid, toPlaceLetters, p.rules);
    if (!model.Placeable()) continue;
    const TBoardSymmetries maps(model.Puzzle());
    const TBruteForce brute(p.grid, toPlaceLetters, p.rules);
    SCOPED_TRACE(testing::Describe(p));
    TTally tally{model, brute, found, none};
    for (const std::string& key : brute.Solutions()) {
      const TBoardrec solution = BoardOfKey(key);
      bool anyImage = false;
      for (int g = 1; g < (square ? 8 : 4); ++g) {
        // Only the maps that keep the blank cells; the givens stay where they are.
        const TBoardrec open = BlanksOf(p.grid);
        if (TBruteForce::Key(Image(open, open, g)) != TBruteForce::Key(open)) continue;
        const std::string image = TBruteForce::Key(Image(solution, p.grid, g));
        anyImage |= image != key && brute.Solutions().count(image) > 0;
      }
      tally.Check(MirroredSolution(model, maps, StateOf(model, solution)), anyImage, key);
    }
  }
  EXPECT_GT(found, 50);
  EXPECT_GT(none, 0);
}

}  // namespace
}  // namespace spandle
