// The play and build rules of typing on the grid, and the advance to the next blank cell.
#include "puzzle/grid_keys.h"

#include <algorithm>

#include "puzzle/analysis.h"

namespace spandle {

TPlayKey PlayKey(const TBoardrec& grid, TPoint cell, char key, const TPlayLetters& letters) {
  TPlayKey result;
  const bool given = IsPrefillCell(letters.PrefillCells, letters.PrefillCount, cell.X, cell.Y);
  const bool puzzleBlack =
      letters.PuzzleBoard.Contains(cell.X, cell.Y) && letters.PuzzleBoard.at(cell) == kBlack;
  // A space erases any cell, a given one included.
  if (key != kBlank && (!LetterIn(key, letters.FillLetters) || given || puzzleBlack)) {
    result.kind = TPlayKey::Refused;
    return result;
  }
  if (key != kBlank && !LetterIn(key, letters.PlaceLetters)) return result;
  result.kind = TPlayKey::Written;
  if (key != kBlank && !LetterIn(key, letters.UnusedLetters)) {
    // Given letters never move, so the puzzle's own letters stay where they are.
    for (int c = 0; c < grid.Cols() && !result.blanked; ++c)
      for (int r = 0; r < grid.Rows() && !result.blanked; ++r)
        if (grid[c][r] == key && !IsPrefillCell(letters.PrefillCells, letters.PrefillCount, c, r))
          result.blanked = TPoint{c, r};
  }
  return result;
}

std::optional<char> BuildKey(char key, TPoint cell, char current, TCellList& prefill,
                             int& prefillCount) {
  if (key == '\r' || key == '\n' || key == '\0') return std::nullopt;
  // A blacked-out cell keeps any record it had as a given cell.
  if (key == kBlack) return kBlack;
  prefill.resize(prefillCount);
  const auto recorded = std::find(prefill.begin(), prefill.end(), cell);
  if (key == kBlank && current != kBlank) {
    // The letter stays on the grid but is no longer a given one.
    if (recorded != prefill.end()) {
      prefill.erase(recorded);
      --prefillCount;
    }
    return std::nullopt;
  }
  if (recorded == prefill.end()) {
    prefill.push_back(cell);
    ++prefillCount;
  }
  return key;
}

std::optional<TPoint> NextEmptyCell(const TBoardrec& grid, TPoint start) {
  if (!grid.Contains(start.X, start.Y)) return std::nullopt;
  TPoint p = start;
  do {
    if (++p.X >= grid.Cols()) {
      p.X = 0;
      if (++p.Y >= grid.Rows()) p.Y = 0;
    }
  } while (grid.at(p) != kBlank && p != start);
  if (grid.at(p) == kBlank) return p;
  return std::nullopt;
}

}  // namespace spandle
