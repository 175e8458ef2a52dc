// The window's two searches over a puzzle: the permutation search and the recursive search.
#pragma once

#include <string>

#include "puzzle/puzzle.h"
#include "puzzle/rules.h"
#include "solvers/jobs/search_control.h"
#include "solvers/search/search_result.h"

namespace spandle {

inline constexpr const char* kNoSolutionMessage = "No solution found";
// A search ended by its Stop button has not shown that there is no solution.
inline constexpr const char* kSearchStoppedMessage = "The search was stopped before it finished.";
inline constexpr const char* kMoreSpacesMessage =
    "More spaces than letters for this puzzle.  Use \"Recursive Search\" button";
inline constexpr const char* kRecursiveOnlyMessage =
    "Only te recursive search may be used for this puzzle";

// A search starts from the puzzle's grid as restarted (givens, blanks, blacked-out cells) and
// places what its whole letter set leaves unused.

// The message with which the permutation search refuses a puzzle (fewer letters than blank
// cells, or the row, column and diagonal rule), or null when it serves it.
const char* PermutationRefusal(size_t unusedLetters, int emptyCount, TRules rules);

// Tries every ordering of the unused letters in the blank cells (neighbour rule only).
// Reports and polls every 4,095 orderings; steps = orderings yielded up to and including
// the one that passed, or all of them. A stopped search hands back the puzzle board.
TSearchResult PermutationSearch(const TPuzzle& puzzle, TSearchControl& control);

// Depth-first placement of the unused letters with both rules, trying each ordered choice of
// cells to black out when there are fewer letters than blank cells. Reports and polls at every
// TryPlace call and once per choice; steps = TryPlace calls, the final one included.
TSearchResult RecursiveSearch(const TPuzzle& puzzle, TSearchControl& control);

struct PuzzleAnalysis;
// The puzzle analysed as a search starts it: `result` shows the puzzle board and, when the
// analysis fails, is the Invalid outcome with the analysis message.
PuzzleAnalysis RestartedPuzzle(const TPuzzle& puzzle, TSearchResult& result);

// "Solution found! (in 12.3 milliseconds" (the permutation search's text has no ")").
std::string PermutationSolvedMessage(double elapsedMs);
std::string RecursiveSolvedMessage(double elapsedMs);

}  // namespace spandle
