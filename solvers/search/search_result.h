// What a search hands back: outcome, the message the window shows, the board shown at the end.
#pragma once

#include <cstdint>
#include <string>

#include "puzzle/board.h"

namespace spandle {

enum class TSearchOutcome {
  Solved,      // a solution is on `board`
  NoSolution,  // searched to the end without finding one
  Refused,     // the search does not serve this puzzle; `message` says why
  Invalid,     // the analysis failed; `message` is the analysis message
  Stopped,     // ended by a stop request before it found a solution or finished
  Failed,      // the job could not finish (no memory, no thread); `message` says why
};

struct TSearchResult {
  TSearchOutcome outcome = TSearchOutcome::NoSolution;
  // The message box text: "Solution found! (in ...", "No solution found", the stop message,
  // a refusal or the analysis message.
  std::string message;
  TBoardrec board;         // what the grid shows at the end
  std::int64_t steps = 0;  // orderings yielded / TryPlace calls / solver nodes
  double elapsedMs = 0.0;  // the search's own time, from a steady clock
  bool stopped = false;    // ended by a stop request
};

// "solved", "no solution", "refused", "invalid", "stopped", "failed".
const char* OutcomeName(TSearchOutcome outcome);

}  // namespace spandle
