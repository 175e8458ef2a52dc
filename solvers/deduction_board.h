// The deduction solver's board: for each letter (and for the blacked-out cells of a puzzle
// with surplus blank cells) the cells where it may still go, and one member function per kind
// of deduction. Built on the exact solver's model, which holds the letters, the copies and
// which cells touch or share a line.
#pragma once

#include "solvers/exact_model.h"

namespace spandle {

class TDeductionBoard {
 public:
  explicit TDeductionBoard(const TExactModel& model);

  bool Done() const { return state_.open == 0; }
  // Some cell has no letter left, or some letter fewer places than copies.
  bool Contradicted() const { return contradicted_; }
  TBoardrec Board() const { return model_.Board(state_); }

  // Each makes every deduction of its kind that the board allows now and returns how many it
  // made (placements or ruled-out letters); a contradiction ends it.
  int NakedSingles();
  int HiddenSingles();
  int LetterShutOuts();
  int CellShutOuts();
  int Pairs();
  // A letter ruled out of a cell because, placed there, it would leave another letter too few
  // places for its copies.
  int Crowdings();
  // Tries each letter that a cell can still hold, following it with the deductions of levels
  // 1 and 2; a letter that leads to a contradiction is ruled out there.
  int Trials();

  // Levels 1 and 2 until nothing more follows, the board is full or contradicts itself.
  void Propagate();

 private:
  // Cells where `type` may still go.
  TCellMask Places(int type) const { return state_.cand[type] & state_.open; }
  // What placing `type` at `var` rules out: for each type, the cells where it can no longer go.
  std::array<TCellMask, kMaxTypes> RuledOut(int type, int var) const;
  void Place(int var, int type);
  // Takes `cells` from the places of `type`; the number of cells that lost it.
  int RuleOut(int type, TCellMask cells);
  // Whether `type` still has room for `copies` copies among `cells`.
  bool Room(int type, TCellMask cells, int copies) const;
  // Refreshes each open cell's possible letters and looks for a contradiction.
  void Refresh();

  const TExactModel& model_;
  TExactState state_;
  std::array<TTypeMask, kMaxTypes> conflicts_{};  // types that may not touch a type
  std::array<TTypeMask, kMaxCells> domain_{};     // after Refresh: the types an open cell may take
  bool contradicted_ = false;
};

}  // namespace spandle
