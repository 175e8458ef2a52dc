// Counting a puzzle's solutions (up to a limit), with the first one found: the depth-first
// search for small counts, the counting schemes for large ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "puzzle/board.h"
#include "puzzle/rules.h"
#include "solvers/jobs/search_control.h"
#include "solvers/search/search_result.h"
#include "solvers/search/searches.h"

namespace spandle {

// Solution counts can pass 2^64 (25 distinct letters with no rule: 25! boards).
using TSolutionCount = unsigned __int128;

struct TCountResult {
  TSearchOutcome outcome = TSearchOutcome::NoSolution;  // Solved, NoSolution, Invalid or Failed
  // The analysis message when Invalid; why when Failed (no memory, no thread); when the count
  // stopped at its memory bound, what it needed (the count is then incomplete); the
  // GivenClashMessage when two givens clash.
  std::string message;
  // Two given letters that break the rules: NoSolution, complete, nothing searched.
  std::optional<TGivenClash> clash;
  TSolutionCount solutions = 0;  // found, at most the limit
  bool complete = false;         // `solutions` is the exact count
  TBoardrec first;               // the first solution found (the puzzle board when none)
  std::int64_t nodes = 0;
  double elapsedMs = 0.0;
  bool stopped = false;
};

// Where a long count stands: the counting scheme ("letters", "kinds" or "profile"), the layer
// being built (1 to layers), the states built so far in the whole count, and the time since
// the count began.
struct TCountProgress {
  const char* scheme = "";
  int layer = 0;
  int layers = 0;
  std::int64_t states = 0;
  double elapsedMs = 0.0;
};
// Called on the counting thread, at each layer and every few milliseconds within one.
using TCountProgressSink = std::function<void(const TCountProgress&)>;

struct TCountOptions {
  // The most memory the count's tables may take, in bytes (0: DefaultCountMemoryLimit()).
  // A scheme that would need more stops, and the count is reported incomplete with a message.
  size_t memoryLimit = 0;
  TCountProgressSink progress;
};

// Counts the solutions of the puzzle (limit 0: all of them). Reports (board, nodes) and polls
// the control now and then.
TCountResult CountSolutions(const TPuzzle& puzzle, TSolutionCount limit, TSearchControl& control,
                            const TCountOptions& options = {});

}  // namespace spandle
