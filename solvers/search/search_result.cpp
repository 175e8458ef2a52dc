// What every search does first, the names of search outcomes, and the texts that report a
// found solution.
#include <cstdio>

#include "puzzle/analysis.h"
#include "solvers/search/search_result.h"
#include "solvers/search/searches.h"

namespace spandle {

const char* OutcomeName(TSearchOutcome outcome) {
  switch (outcome) {
    case TSearchOutcome::Solved: return "solved";
    case TSearchOutcome::NoSolution: return "no solution";
    case TSearchOutcome::Refused: return "refused";
    case TSearchOutcome::Invalid: return "invalid";
    case TSearchOutcome::Stopped: return "stopped";
    case TSearchOutcome::Failed: return "failed";
  }
  return "invalid";
}

PuzzleAnalysis RestartedPuzzle(const TPuzzle& puzzle, TSearchResult& result) {
  result.board = puzzle.grid;
  PuzzleAnalysis a = AnalysePuzzle(puzzle.grid, puzzle.letters);
  if (!a.ok) {
    result.outcome = TSearchOutcome::Invalid;
    result.message = a.message;
  }
  return a;
}

static std::string Formatted(const char* format, double ms) {
  char text[96];
  std::snprintf(text, sizeof text, format, ms);
  return text;
}

// The permutation search's text has never had its closing parenthesis.
std::string PermutationSolvedMessage(double elapsedMs) {
  return Formatted("Solution found! (in %.1f milliseconds", elapsedMs);
}

std::string RecursiveSolvedMessage(double elapsedMs) {
  return Formatted("Solution found! (in %.1f milliseconds)", elapsedMs);
}

}  // namespace spandle
