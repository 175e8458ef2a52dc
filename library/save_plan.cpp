// The checks and the question that come before a save.
#include "library/save_plan.h"

#include "library/name_match.h"
#include "puzzle/analysis.h"

namespace spandle {

// Builds the board from blanks, the blacked-out cells and the cells listed in PrefillCells. Any
// other letter in the grid is left out.
TBoardrec SavedBoard(const TSaveRequest& request) {
  const TBoardrec& grid = request.grid;
  TBoardrec board(grid.Cols(), grid.Rows(), kBlank);
  for (int c = 0; c < grid.Cols(); ++c)
    for (int r = 0; r < grid.Rows(); ++r)
      if (grid[c][r] == kBlack) board[c][r] = kBlack;
  // Positions outside the grid are skipped before they are used as an index.
  for (const TPoint p : request.PrefillCells)
    if (grid.Contains(p.X, p.Y)) board.at(p) = grid.at(p);
  return board;
}

// Analyses the board as SavedBoard builds it, not the request's full grid. An empty result means
// that the save may go ahead.
std::string SaveRefusal(const TSaveRequest& request) {
  const PuzzleAnalysis analysis = AnalysePuzzle(SavedBoard(request), request.FillLetters);
  if (analysis.ok) return {};
  return "This puzzle cannot be saved: " + analysis.message;
}

std::optional<std::string> ExistingPuzzleName(const std::string& path, const std::string& name) {
  const TListResult list = ListPuzzles(path);
  // Returns the name as the library spells it, which may differ from `name` in case; it is copied
  // because `list` ends with this call.
  if (const std::string* section = FindIniName(list.names, name)) return *section;
  return std::nullopt;
}

std::string ReplaceQuestion(const std::string& existing) {
  return "The library already has a puzzle named \"" + existing + "\".  Replace it?";
}

}  // namespace spandle
