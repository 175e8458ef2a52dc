// The history of positions: a list of them and the index of the one shown.
#include "puzzle/history.h"

namespace spandle {

// Keeps the positions in a deque, each with the step that led to it, and an index to the one
// shown. Undo and Redo just move the index; Push cuts off what lies after it and appends. UndoStep
// therefore names the shown state's step, RedoStep that of the state after it.
const char* StepName(TBoardStep step) {
  switch (step) {
    case TBoardStep::Typed: return "typing";
    case TBoardStep::Erased: return "erasing";
    case TBoardStep::Blacked: return "blacking out";
    case TBoardStep::Cleared: return "clearing";
    case TBoardStep::Hint: return "hint";
    case TBoardStep::SolveInstantly: return "solving";
    case TBoardStep::Restart: return "restart";
    case TBoardStep::Marked: return "marking";
    case TBoardStep::FillMarks: return "filling marks";
  }
  return "change";
}

void TBoardHistory::Reset(const TPosition& start) {
  states_.clear();
  states_.push_back({start, TBoardStep::Typed});
  current_ = 0;
}

bool TBoardHistory::Push(const TPosition& after, TBoardStep step) {
  if (after == Current()) return false;
  // Drops the undone states, so that the new one directly follows the shown one.
  states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, states_.end());
  states_.push_back({after, step});
  ++current_;
  // When full, 10001 states become 10002; dropping the oldest shifts the rest down, so the index
  // goes from 10001 back to 10000.
  if (states_.size() > kMaxSteps + 1) {
    states_.pop_front();
    --current_;
  }
  return true;
}

std::optional<TBoardStep> TBoardHistory::UndoStep() const {
  if (!CanUndo()) return std::nullopt;
  return states_[current_].step;
}

std::optional<TBoardStep> TBoardHistory::RedoStep() const {
  if (!CanRedo()) return std::nullopt;
  return states_[current_ + 1].step;
}

std::optional<TPosition> TBoardHistory::Undo() {
  if (!CanUndo()) return std::nullopt;
  return states_[--current_].position;
}

std::optional<TPosition> TBoardHistory::Redo() {
  if (!CanRedo()) return std::nullopt;
  return states_[++current_].position;
}

bool TBoardHistory::Restore(std::deque<TState> states, std::size_t current) {
  // Checked before the move, so a refusal keeps the present history.
  if (states.empty() || states.size() > kMaxSteps + 1 || current >= states.size()) return false;
  states_ = std::move(states);
  current_ = current;
  return true;
}

}  // namespace spandle
