// Puzzle codes: one line of printable characters that holds a whole puzzle (size, rules,
// letter set, blacked-out cells, given letters), for sharing in a message or a chat. A code
// begins with its version, "SP1-", and ends in a check character, so that a mistyped code is
// refused instead of read as another puzzle.
#pragma once

#include <string>
#include <string_view>

#include "puzzle/puzzle.h"

namespace spandle {

inline constexpr const char* kPuzzleCodePrefix = "SP1-";

struct TPuzzleCodeResult {
  bool ok = false;
  std::string code;     // when ok
  std::string message;  // why the puzzle has no code
};
// A code holds a grid of 3..5 x 3..5.
TPuzzleCodeResult PuzzleCode(const TPuzzle& puzzle);

struct TCodeReading {
  bool ok = false;
  std::string message;  // why the code is refused
  TPuzzle puzzle;       // when ok
};
// Reads a code, in upper or lower case. Blanks and line breaks anywhere in it, and hyphens
// after its "SP1-", are ignored, as a code wrapped by mail or chat carries them; the check
// character still guards what is left.
TCodeReading ReadPuzzleCode(std::string_view code);

// Whether `text` looks like a puzzle code rather than a name (it begins with "SP" and a digit,
// blanks, line breaks and hyphens aside).
bool LooksLikePuzzleCode(std::string_view text);

}  // namespace spandle
