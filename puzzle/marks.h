// Pencil marks: the letters a player notes in a blank cell as the ones it may take. They are
// notes only: the rules, the verification, the searches, saving and the puzzle code never see
// them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "puzzle/board.h"

namespace spandle {

// One bit for each letter of the mark alphabet (MarkAlphabet), the first letter in bit 0.
using TMarkBits = std::uint32_t;
inline constexpr int kMaxMarkLetters = 32;

// The marks of every cell of a board, indexed as the board is (column first).
struct TCellMarks {
  std::array<TMarkBits, kMaxCells> bits{};

  TMarkBits& at(TPoint p) { return bits[static_cast<std::size_t>(p.X * kMaxSide + p.Y)]; }
  TMarkBits at(TPoint p) const { return bits[static_cast<std::size_t>(p.X * kMaxSide + p.Y)]; }
  bool Empty() const;
  friend bool operator==(const TCellMarks& a, const TCellMarks& b) = default;
};

// One pencil mark: the letter noted in a cell.
struct TMark {
  TPoint cell;
  char letter;
  friend bool operator==(const TMark& a, const TMark& b) = default;
};

// The letters a mark can name: the distinct letters of the letter set `fill` in code order (at
// most kMaxMarkLetters; letters beyond them cannot be marked). Each has a fixed place in a cell.
std::string MarkAlphabet(const std::string& fill);
// The bit of `letter` in `alphabet`, or 0 when the alphabet lacks it.
TMarkBits MarkBit(const std::string& alphabet, char letter);
// The letters of `bits`, in the alphabet's order.
std::string MarkedLetters(const std::string& alphabet, TMarkBits bits);

}  // namespace spandle
