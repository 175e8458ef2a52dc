// Analysis of a grid: which cells are blank and given, the three letter strings, and the
// label texts the window shows for them.
#pragma once

#include <string>

#include "puzzle/board.h"

namespace spandle {

// The working description of a puzzle that the rest of the program uses.
struct PuzzleAnalysis {
  bool ok = false;            // every given letter is one of the fill letters
  std::string message;        // on failure: the message the window shows
  TBoardrec PuzzleBoard;      // snapshot of the grid (WorkBoard starts as the same board)
  int EmptyCount = 0;         // blank cells
  int OpenCount = 0;          // cells not blacked out
  int PrefillCount = 0;       // given cells
  TCellList EmptyCells;       // blank cells, column-major scan order
  TCellList PrefillCells;     // given cells, same order
  std::string FillLetters;    // the whole letter set
  std::string PlaceLetters;   // the letter set less the given letters
  std::string UnusedLetters;  // letters not yet on the board
  // Fewer letters to place than blank cells: the surplus cells must be blacked out.
  bool NeedsExtraBlacks() const { return UnusedLetters.size() < static_cast<size_t>(EmptyCount); }
};

// Empty when every character of `letters` can be a letter, else the message that names the
// first one that cannot: a space marks a blank cell and a full stop a blacked-out one.
std::string LetterSetFault(const std::string& letters);

// Analyses `grid` with the letter set `letters` (the text of the letters box). A letter set
// holding a space or a full stop fails with LetterSetFault's message.
// On failure the counts, board and cell lists still describe the grid, FillLetters is
// `letters`, and UnusedLetters/PlaceLetters have the given letters before the failing one removed.
PuzzleAnalysis AnalysePuzzle(const TBoardrec& grid, const std::string& letters);

// `fill` less one occurrence of each character on the board, as far as occurrences last.
std::string RecountUnused(const TBoardrec& grid, const std::string& fill);

// "All fill letters: A, B, C" and "Available letters: A, B".
std::string LetterLabelText(const std::string& fill);
std::string AvailLabelText(const std::string& unused);

// Whether (column, row) is among the first `prefillCount` entries of `cells`.
bool IsPrefillCell(const TCellList& cells, int prefillCount, int column, int row);
// Whether `text` contains `letter` (exact comparison).
bool LetterIn(char letter, const std::string& text);

}  // namespace spandle
