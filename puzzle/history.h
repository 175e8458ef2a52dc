// The history behind Undo and Redo in Play mode: one position (the board and its pencil marks)
// per step, and the rule of what counts as one step.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "puzzle/board.h"
#include "puzzle/marks.h"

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
  Marked,          // a pencil mark set or taken away, or a cell's marks cleared
  FillMarks,       // every blank cell marked with the letters the rules still allow there
};

// "typing", "erasing", "blacking out", "clearing", "hint", "solving", "restart", "marking",
// "filling marks": for "Undo typing" and the like.
const char* StepName(TBoardStep step);

// What one step of the history leaves: the board and the marks of its cells.
struct TPosition {
  TBoardrec board;
  TCellMarks marks;
  TPosition() = default;
  TPosition(const TBoardrec& b) : board(b) {}  // NOLINT: a board without marks
  TPosition(const TBoardrec& b, const TCellMarks& m) : board(b), marks(m) {}
  friend bool operator==(const TPosition& a, const TPosition& b) = default;
};

// Positions are kept by value. Loading or generating a puzzle starts a new history (Reset); each
// change of the board is pushed with the board after it; Undo and Redo give the board to show.
class TBoardHistory {
 public:
  // Beyond this many steps the oldest are forgotten.
  static constexpr std::size_t kMaxSteps = 10000;

  explicit TBoardHistory(const TPosition& start = {}) { Reset(start); }

  // A new history whose only position is `start`: nothing to undo or redo.
  void Reset(const TPosition& start);

  // Records one step that left the position as `after`. A change that leaves it as it was (a
  // letter typed over itself, a space on a blank cell) is no step: nothing is recorded and
  // false is returned. A step forgets whatever could be redone.
  bool Push(const TPosition& after, TBoardStep step);

  bool CanUndo() const { return current_ > 0; }
  bool CanRedo() const { return current_ + 1 < states_.size(); }
  // The step that Undo or Redo would take back or do again.
  std::optional<TBoardStep> UndoStep() const;
  std::optional<TBoardStep> RedoStep() const;

  // The position before the last step (nothing when there is nothing to undo).
  std::optional<TPosition> Undo();
  // The position after the step undone last (nothing when there is nothing to redo).
  std::optional<TPosition> Redo();

  const TPosition& Current() const { return states_[current_].position; }

  // Every position kept, the first one the start, and which of them is shown: what a saved
  // game writes and reads back.
  struct TState {
    TPosition position;
    TBoardStep step = TBoardStep::Typed;  // the step that led here (unused for the first)
    friend bool operator==(const TState& a, const TState& b) = default;
  };
  const std::deque<TState>& States() const { return states_; }
  std::size_t CurrentIndex() const { return current_; }
  // Takes `states` as the history, `current` shown; false (and nothing changed) when `states`
  // is empty, longer than kMaxSteps + 1 or `current` is not one of them.
  bool Restore(std::deque<TState> states, std::size_t current);

 private:
  std::deque<TState> states_;
  std::size_t current_ = 0;
};

}  // namespace spandle
