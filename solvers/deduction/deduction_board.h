// The deduction solver's board: for each letter (and for the blacked-out cells of a puzzle
// with surplus blank cells) the cells where it may still go, and one member function per kind
// of deduction. Built on the exact solver's model, which holds the letters, the copies and
// which cells touch or share a line.
#pragma once

#include "solvers/deduction/deduction_solver.h"
#include "solvers/exact/exact_model.h"

namespace spandle {

// One deduction as a player would be told it: what it places or rules out, and the cells
// and letters its reason names. Variables and types are the model's.
struct TDeductionNote {
  TTechnique technique = TTechnique::NakedSingle;
  int var = -1;     // the cell placed (singles), the cell tried (trial), the cell whose letters
                    // rule out (cell shut-out), the cell that loses a letter (crowding)
  int type = -1;    // the letter placed, tried, or whose places rule out (letter shut-out)
  int other = -1;   // pairs: the second letter; crowding: the letter left without room
  int second = -1;  // pairs of cells: the second cell
  std::array<TCellMask, kMaxTypes> removed{};  // by type, the cells that lost it
  TCellMask cells = 0;    // letter shut-out: the letter's places; pair of letters: their cells;
                          // crowding: the places the crowded letter would keep
  TTypeMask letters = 0;  // cell shut-out: the cell's letters; pair of cells: their letters
  // Trials: where the contradiction shows: a cell with no letter left, or a letter with too
  // few places.
  int emptyVar = -1;
  int crowdedType = -1;
  bool Places() const {
    return technique == TTechnique::NakedSingle || technique == TTechnique::HiddenSingle;
  }
};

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

  // While set, each deduction call stops after its first deduction and writes it here.
  void NoteInto(TDeductionNote* note) { note_ = note; }
  const TExactModel& Model() const { return model_; }
  TCellMask OpenCells() const { return state_.open; }
  TCellMask PlacesOf(int type) const { return Places(type); }
  int Left(int type) const { return state_.left[type]; }
  // After a contradiction: a cell with no letter left, or a letter with too few places (-1).
  int EmptyCell() const;
  int CrowdedType() const;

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
  // While a note is asked for: fills it in and refreshes; false when none is asked for.
  bool Noted(TTechnique technique, int var, int type);

  const TExactModel& model_;
  TExactState state_;
  std::array<TTypeMask, kMaxTypes> conflicts_{};  // types that may not touch a type
  std::array<TTypeMask, kMaxCells> domain_{};     // after Refresh: the types an open cell may take
  bool contradicted_ = false;
  TDeductionNote* note_ = nullptr;
};

// Each kind of deduction with the call that makes it, easiest first.
struct TDeductionKind {
  TTechnique technique;
  int (TDeductionBoard::*make)();
};
extern const std::array<TDeductionKind, kTechniqueCount> kDeductionKinds;

}  // namespace spandle
