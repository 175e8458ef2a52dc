// The history of boards behind Undo and Redo in Play mode: one board per step, and the rule
// of what counts as one step.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "puzzle/board.h"

namespace spandle {

// The player's changes of the board, each one step of the history, however many cells it
// changes (a moved letter changes two, Solve instantly and Restart many).
enum class TBoardStep {
  Typed,           // a letter typed into a cell (a letter moved from another cell included)
  Erased,          // a letter erased with a space
  Blacked,         // a cell blacked out by a double click
  Cleared,         // a blacked-out cell made blank again by a double click
  Hint,            // the letter a hint placed
  SolveInstantly,  // the whole solution written at once
  Restart,         // the puzzle put back as it was loaded
};

// "typing", "erasing", "blacking out", "clearing", "hint", "solving", "restart": for
// "Undo typing" and the like.
const char* StepName(TBoardStep step);

// Boards are kept by value. Loading or generating a puzzle starts a new history (Reset); each
// change of the board is pushed with the board after it; Undo and Redo give the board to show.
class TBoardHistory {
 public:
  // Beyond this many steps the oldest are forgotten.
  static constexpr std::size_t kMaxSteps = 10000;

  explicit TBoardHistory(const TBoardrec& start = {}) { Reset(start); }

  // A new history whose only board is `start`: nothing to undo or redo.
  void Reset(const TBoardrec& start);

  // Records one step that left the board as `after`. A change that leaves the board as it
  // was (a letter typed over itself, a space on a blank cell) is no step: nothing is recorded
  // and false is returned. A step forgets whatever could be redone.
  bool Push(const TBoardrec& after, TBoardStep step);

  bool CanUndo() const { return current_ > 0; }
  bool CanRedo() const { return current_ + 1 < states_.size(); }
  // The step that Undo or Redo would take back or do again.
  std::optional<TBoardStep> UndoStep() const;
  std::optional<TBoardStep> RedoStep() const;

  // The board before the last step (nothing when there is nothing to undo).
  std::optional<TBoardrec> Undo();
  // The board after the step undone last (nothing when there is nothing to redo).
  std::optional<TBoardrec> Redo();

  const TBoardrec& Current() const { return states_[current_].board; }

 private:
  struct TState {
    TBoardrec board;
    TBoardStep step = TBoardStep::Typed;  // the step that led to this board (unused for the first)
  };
  std::deque<TState> states_;
  std::size_t current_ = 0;
};

}  // namespace spandle
