// The next step for a board as the player has it: the easiest deduction that places a letter
// (or blacks out a cell), or takes away pencil marks it rules out, with its technique, the cells
// its reason names and a sentence in a player's words. Built on the deduction solver, so that hints
// and levels agree.
#pragma once

#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/marks.h"
#include "puzzle/puzzle.h"
#include "solvers/deduction/deduction_solver.h"

namespace spandle {

struct TNextStep {
  enum Kind {
    Place,        // `letter` goes at `cell` (a full stop: the cell is blacked out)
    Wrong,        // the player's letter at `cell` is not the solution's: take it away first
    RemoveMarks,  // the pencil marks `marks` are ruled out: take them away (`cell` is the first)
    Solved,       // nothing is left to place
    Stuck,        // no deduction up to trials finds the next letter
    NoSolution,   // the board as it stands has no solution
    Invalid,      // the puzzle cannot be read (`sentence` says why)
  } kind = Stuck;
  TPoint cell{-1, -1};
  char letter = kBlank;
  TTechnique technique = TTechnique::NakedSingle;  // the hardest the step needed
  std::vector<TPoint> cells;                       // the cells its reason names (not `cell` itself)
  std::vector<TMark> marks;                        // RemoveMarks: the player's marks it rules out
  std::string sentence;
};

// The step for `board` (the puzzle's grid with the player's letters and blacked-out cells).
// The reasoning rests on the letters alone: `marks` (the player's pencil marks, in the mark
// alphabet of the puzzle's letters) are notes, not proof. Where a deduction that rules letters
// out comes before any letter is placed and rules out marks on the board, the step is to take
// those marks away; cells without marks are not taken to say anything.
TNextStep NextStep(const TPuzzle& puzzle, const TBoardrec& board, const TCellMarks& marks = {});

// "one letter left", "one place left", "letter shut-out", "cell shut-out", "pair",
// "crowding", "trial"; and "wrong letter" for a Wrong step.
std::string StepTechniqueName(const TNextStep& step);

// "column 2, row 3" (counted from 1).
std::string CellName(TPoint cell);

}  // namespace spandle
