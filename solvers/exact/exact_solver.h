// The exact solver: counts a puzzle's solutions (up to a limit), gives the first one found,
// proves there is none, and finds hints. Independent of the window's two searches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "puzzle/board.h"
#include "puzzle/rules.h"
#include "solvers/jobs/search_control.h"
#include "solvers/search/search_result.h"
#include "solvers/search/searches.h"

namespace spandle {

// Solution counts can pass 2^64 (25 distinct letters with no rule: 25! boards).
using TSolutionCount = unsigned __int128;
std::string CountToString(TSolutionCount count);

struct TCountResult {
  TSearchOutcome outcome = TSearchOutcome::NoSolution;  // Solved, NoSolution, Invalid or Failed
  // The analysis message when Invalid; why when Failed (no memory, no thread); when the count
  // stopped at its memory bound, what it needed (the count is then incomplete); the
  // GivenClashMessage when two givens clash.
  std::string message;
  // Two given letters that break the rules: NoSolution, complete, nothing searched.
  std::optional<TGivenClash> clash;
  TSolutionCount solutions = 0; // found, at most the limit
  bool complete = false;        // `solutions` is the exact count
  TBoardrec first;              // the first solution found (the puzzle board when none)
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

// The bound of a count whose options give none: half of the machine's physical memory (1 GB
// when it cannot be told), or half of what an address-space or data-size limit of the process
// leaves when that is less; `source` says which, for the message of a count that reaches it.
struct TCountMemoryBound {
  size_t bytes = 0;
  const char* source = "";
};
TCountMemoryBound DefaultCountMemoryBound();
size_t DefaultCountMemoryLimit();  // DefaultCountMemoryBound().bytes

// Counts the solutions of the puzzle (limit 0: all of them). Reports (board, nodes) and polls
// the control now and then.
TCountResult CountSolutions(const TPuzzle& puzzle, TSolutionCount limit,
                            TSearchControl& control, const TCountOptions& options = {});

inline constexpr const char* kThisPuzzle = "this puzzle";

// "This puzzle has no solution.", "This puzzle has exactly one solution.",
// "This puzzle has N solutions." (beyond a million: "more than 1,000,000"). `subject` names
// what was counted, in lower case; the analysis message and the givens' clash stand as they are.
std::string CheckMessage(const TCountResult& result, const std::string& subject = kThisPuzzle);

inline constexpr const char* kHintBoardMismatchMessage =
    "The board does not have the size of the puzzle.";

struct THintResult {
  // Complete: the board has no blank cell left and is one of the solutions.
  // Failed: no memory or no thread for the work; the message says which.
  enum Kind { Placed, WrongLetter, NoSolution, Invalid, Stopped, Complete, Failed } kind = NoSolution;
  TPoint cell;          // Placed: the cell to fill; WrongLetter: the wrong cell
  char letter = ' ';    // the letter to place ('.' when only blacks are left), or the wrong one
  // WrongLetter: "The letter X at column c, row r is not part of any solution."; NoSolution:
  // the GivenClashMessage when two givens clash (else empty).
  std::string message;
};

// `puzzle` is the puzzle as restarted (givens); `grid` is what the player has on the board now:
// its letters and blacked-out cells at the puzzle's blank cells are the player's placements.
THintResult FindHint(const TPuzzle& puzzle, const TBoardrec& grid, TSearchControl& control);

}  // namespace spandle
