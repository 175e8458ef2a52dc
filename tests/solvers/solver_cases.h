// Small puzzles for the solver tests: one built from its rows, described for a failing case,
// and its letters still to place.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "puzzle/analysis.h"
#include "solvers/brute_force.h"
#include "solvers/exact/exact_puzzle.h"
#include "solvers/search/searches.h"

namespace spandle::testing {

inline TPuzzle Puzzle(std::vector<std::string> rows, std::string letters, bool consec, bool diag) {
  return {TBoardrec::FromRows(rows), std::move(letters), TRules{consec, diag}};
}

inline std::string Describe(const TPuzzle& p) {
  return TBruteForce::Key(p.grid) + " letters '" + p.letters + "' consec " +
         std::to_string(p.rules.ConsecRule) + " diag " + std::to_string(p.rules.DiagRule);
}

// The letters to place; a puzzle whose analysis fails fails the test.
inline std::string LettersToPlace(const TPuzzle& p) {
  const PuzzleAnalysis a = AnalysePuzzle(p.grid, p.letters);
  EXPECT_TRUE(a.ok) << Describe(p);
  return a.UnusedLetters;
}

// The puzzle as the exact solver's counts read it.
inline TExactPuzzle Described(const TPuzzle& p) {
  return DescribePuzzle(p.grid, LettersToPlace(p), p.rules);
}

}  // namespace spandle::testing
