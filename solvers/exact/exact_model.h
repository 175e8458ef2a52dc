// The exact solver's model of a puzzle: blank cells as variables, the letters to place as
// types with copy counts (black is one more type), and the rules as bit masks of cells.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "puzzle/board.h"
#include "puzzle/rules.h"
#include "solvers/exact/exact_puzzle.h"

namespace spandle {

inline constexpr int kMaxTypes = kMaxCells + 1;  // at most 25 letter kinds, and black
using TTypeMask = std::uint32_t;                 // one bit per type

// Bits set in a mask; written out so that it stays inline without a popcount instruction.
inline int Bits(std::uint32_t m) {
  m = m - ((m >> 1) & 0x55555555u);
  m = (m & 0x33333333u) + ((m >> 2) & 0x33333333u);
  return static_cast<int>((((m + (m >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// A point of the search: which variables are still open, which types each may still take
// (kept per type as a mask of variables), how many copies of each type are left (and which
// types have some, so that a walk over the types skips the others), and what the filled
// variables hold.
struct TExactState {
  TCellMask open = 0;
  TTypeMask some = 0;                       // bit t: left[t] > 0
  std::array<TCellMask, kMaxTypes> cand{};  // cand[t]: variables where type t may go
  std::array<std::uint8_t, kMaxTypes> left{};
  std::array<std::int8_t, kMaxCells> value{};  // type of a filled variable, -1 while open
  // One copy of type `t` placed.
  void Take(int t) {
    if (--left[t] == 0) some &= ~(TTypeMask{1} << t);
  }
  friend bool operator==(const TExactState&, const TExactState&) = default;
};

class TExactModel {
 public:
  // Builds the model of `board` (givens, blanks, blacked-out cells) with `toPlace`, the letters
  // still to place. A full stop (or a space) among them is placed as a black cell.
  TExactModel(const TBoardrec& board, const std::string& toPlace, TRules rules)
      : TExactModel(DescribePuzzle(board, toPlace, rules)) {}
  explicit TExactModel(const TExactPuzzle& puzzle);

  // False when there are more letters to place than blank cells.
  bool Placeable() const { return puzzle_.fits; }
  int Vars() const { return puzzle_.vars; }
  int Types() const { return types_; }
  int BlackType() const { return blackType_; }  // -1 when every blank cell takes a letter
  // The letter types (black left out) with copies left.
  TTypeMask LettersLeft(const TExactState& state) const {
    return blackType_ >= 0 ? state.some & ~(TTypeMask{1} << blackType_) : state.some;
  }
  bool DiagRule() const { return puzzle_.rules.DiagRule; }
  TPoint Cell(int var) const { return puzzle_.cells[var]; }
  char TypeChar(int type) const { return typeChar_[type]; }
  // The variable of a board cell, -1 when the cell is not blank in the puzzle.
  int VarAt(TPoint p) const { return puzzle_.VarAt(p); }
  // The type of a cell code ('.' is black), -1 when no copy of it is to be placed.
  int TypeOf(char code) const;

  // Whether Feasible also asks each 2 x 2 block for room for the letters it must hold (on by
  // default). A bound only, so a count is the same without it; but the deductions and the
  // puzzle maker take Feasible as it is, and what they make of a puzzle must not change.
  void SetBlockRoom(bool on) { blockRoom_ = on; }
  // Whether Feasible also asks each letter's places for room for its copies apart in every
  // partition, and each two letters next in code for room in the blocks (on by default). Bounds
  // only, like the room in the blocks: the count turns them off under both rules, where the
  // search's packing checks test the same exactly at every node for less.
  void SetApartRoom(bool on) { apartRoom_ = on; }

  // The starting point: candidates already cut by the given letters.
  TExactState Root() const { return root_; }

  // Puts `type` at the open variable `var` and cuts the candidates of the others. False when
  // the state can no longer be completed by the simple counting tests (the state is then
  // left half-updated and must be dropped).
  bool Assign(TExactState& state, int var, int type) const;
  // Assign, then Propagate, with the feasibility test made once, at the end.
  bool AssignAndPropagate(TExactState& state, int var, int type) const;
  // Removes `types` from the candidates of `var`; false when that leaves it no choice.
  bool Forbid(TExactState& state, int var, TTypeMask types) const;
  // Whether every open variable has a candidate and every type has room for its copies.
  bool Feasible(const TExactState& state) const;
  // Fills the open variables whose type is forced: a variable left with one type, or a type
  // with exactly as many places as copies. False when that shows the state has no completion.
  bool Propagate(TExactState& state) const;

  // Types still available (copies left) that `var` may take.
  TTypeMask Domain(const TExactState& state, int var) const;
  // Open variables that may still conflict with another open variable.
  TCellMask Coupled(const TExactState& state) const;

  // Open variables whose letters the rules tie to this one's.
  int Degree(const TExactState& state, int var) const {
    return Bits((puzzle_.rules.DiagRule ? puzzle_.line[var] : puzzle_.touch[var]) & state.open);
  }

  // Whether `copies` of one letter could stand in `cells`: each group of every partition holds
  // at most one of them.
  bool Apart(TCellMask cells, int copies) const {
    for (int w = 0; w < partitionCount_ / kLanes; ++w)
      if (!AllLanesMeet(w, cells, copies)) return false;
    return true;
  }
  // Whether `copies` letters of two kinds next in code could stand in `cells`: each block of
  // every tiling holds at most one of them.
  bool ApartInBlocks(TCellMask cells, int copies) const {
    return blockTilings_ == 0 || AllLanesMeet(0, cells, copies);
  }

  bool ConsecRule() const { return puzzle_.rules.ConsecRule; }
  // Under ConsecRule, the letter types that may not touch `type`: itself and those next to it
  // in code (none for black).
  TTypeMask SameOrNext(int type) const { return consec_[type]; }
  TCellMask Touch(int var) const { return puzzle_.touch[var]; }  // under ConsecRule
  TCellMask Line(int var) const { return puzzle_.line[var]; }    // under DiagRule
  // Pairs of letter types next in code (lower type first).
  int ConsecPairCount() const { return consecPairCount_; }
  std::array<std::uint8_t, 2> ConsecPair(int i) const { return consecPairs_[i]; }

  // The board of a state: givens, filled variables, blanks for open ones.
  TBoardrec Board(const TExactState& state) const;
  const TBoardrec& PuzzleBoard() const { return puzzle_.board; }
  const TExactPuzzle& Puzzle() const { return puzzle_; }

 private:
  // The steps of building the model, in this order: letter types and their copies (and the
  // black type when cells are left over), the types' clash masks, the partitions.
  void MakeTypes();
  void MakeMasks();
  void MakePartitions();

  TExactPuzzle puzzle_;
  int types_ = 0;
  int blackType_ = -1;
  std::array<char, kMaxTypes> typeChar_{};
  std::array<TTypeMask, kMaxTypes> consec_{};  // types equal or next in code to a type
  // Partitions of the variables into groups that can hold at most one copy of a letter: the
  // four tilings by 2 x 2 blocks (all cells of a block touch) under ConsecRule, first; rows,
  // columns and both diagonal directions under DiagRule. Empty groups are dropped.
  struct TPartition {
    int groups = 0;
    std::array<TCellMask, 2 * kMaxSide> group{};
  };
  std::array<TPartition, 8> partitions_{};
  int partitionCount_ = 0;
  int blockTilings_ = 0;
  // Bit t: letter types t and t + 1 are next in code (types are ordered by code).
  TTypeMask nextInCode_ = 0;
  // The most letters one block can hold with the types in `types`: pairwise not next in code.
  int MostApart(TTypeMask types) const;
  // Feasible beyond the counts: room apart, and room in the blocks, for the types' `places`.
  bool RoomInPlaces(const TExactState& state, const std::array<TCellMask, kMaxTypes>& places) const;
  bool RoomForLetters(const TExactState& state,
                      const std::array<TCellMask, kMaxTypes>& places) const;
  // Pairs of types next in code: a block holds at most one copy of either.
  std::array<std::array<std::uint8_t, 2>, kMaxTypes> consecPairs_{};
  int consecPairCount_ = 0;
  // The partitions come in fours (the block tilings, the lines), and four partitions share a
  // word of lanes: lane l of word w holds the groups of partition 4w + l that meet a byte of a
  // cell mask, one bit per group. A count of the groups met in all four is four lookups.
  static constexpr int kLanes = 4;
  // Filled in MakePartitions for the words in use, and left unset (not even zeroed) beyond:
  // building a model stays cheap next to deciding a small puzzle.
  using TLaneTables = std::array<std::array<std::array<std::uint64_t, 256>, 4>, 2>;
  std::unique_ptr<TLaneTables> laneTables_{new TLaneTables};
  // Whether, in each partition of word `w`, `cells` meet at least `copies` groups.
  bool AllLanesMeet(int w, TCellMask cells, int copies) const {
    const auto& t = (*laneTables_)[w];
    std::uint64_t x =
        t[0][cells & 0xFF] | t[1][cells >> 8 & 0xFF] | t[2][cells >> 16 & 0xFF] | t[3][cells >> 24];
    // Bits set in each 16-bit lane, then whether every lane reaches `copies`.
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    x = (x + (x >> 8)) & 0x00FF00FF00FF00FFull;
    constexpr std::uint64_t kHigh = 0x8000800080008000ull, kOne = 0x0001000100010001ull;
    return (((x | kHigh) - kOne * static_cast<std::uint64_t>(copies)) & kHigh) == kHigh;
  }
  // Assign without the feasibility test.
  void Place(TExactState& state, int var, int type) const;
  TExactState root_;
  bool blockRoom_ = true;
  bool apartRoom_ = true;
};

}  // namespace spandle
