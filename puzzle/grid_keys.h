// What a key typed on the grid does to the puzzle, in Play and in Build mode, and where the
// cursor goes next. The window applies the answers to its grid.
#pragma once

#include <optional>
#include <string>

#include "puzzle/board.h"

namespace spandle {

inline constexpr const char* kKeyRefusedMessage =
    "Only space or usable letters in a non-prefilled locationare allowed here ";
inline constexpr const char* kSolvedMessage = "You solved it!";
inline constexpr const char* kUseBuildModeMessage =
    "Use \"Build\" mode to toggle blacked out cells";

// The puzzle state the play rules read.
struct TPlayLetters {
  const std::string& FillLetters;
  const std::string& PlaceLetters;
  const std::string& UnusedLetters;
  const TCellList& PrefillCells;
  int PrefillCount;
  // The puzzle as restarted: its own blacked-out cells never take a letter.
  const TBoardrec& PuzzleBoard;
};

struct TPlayKey {
  enum Kind {
    Refused,  // show kKeyRefusedMessage; nothing changes
    Ignored,  // nothing happens (every copy of the letter is given)
    Written,  // `blanked` (if any) becomes blank, then the key goes into the cell
  } kind = Ignored;
  std::optional<TPoint> blanked;  // the copy a letter move takes away
};

// A key (already upper-cased) typed on `cell` in Play mode. A letter whose every copy is on
// the board moves: its first copy in column order that is not a given letter is blanked.
// A letter on a given cell, or on a cell the puzzle itself blacks out, is refused; a cell the
// player blacked out takes a usable letter again.
TPlayKey PlayKey(const TBoardrec& grid, TPoint cell, char key, const TPlayLetters& letters);

// A key typed on `cell` in Build mode: updates the recorded given cells (`prefill`, of which the
// first `prefillCount` entries count) and returns the character to write into the cell, if any.
// Characters that would break a line of the library file (CR, LF, NUL) are discarded.
std::optional<char> BuildKey(char key, TPoint cell, char current, TCellList& prefill,
                             int& prefillCount);

// The next blank cell after `start`, row by row and wrapping, `start` itself looked at last.
std::optional<TPoint> NextEmptyCell(const TBoardrec& grid, TPoint start);

// A double click: a cell that is not blacked out becomes blacked out, a blacked-out one blank.
inline char ToggledBlack(char cell) { return cell == kBlack ? kBlank : kBlack; }

}  // namespace spandle
