// Letters against the cell codes: a space or a full stop is never a letter, and a letter
// next in code to one of them is compared with letters only, in every search.
#include <gtest/gtest.h>

#include <algorithm>

#include "puzzle/analysis.h"
#include "solvers/brute_force.h"
#include "solvers/exact/exact_solver.h"
#include "solvers/search/searches.h"

namespace spandle {
namespace {

using Rows = std::vector<std::string>;

TPuzzle Puzzle(const Rows& rows, const std::string& letters, TRules rules = {true, false}) {
  return {TBoardrec::FromRows(rows), letters, rules};
}

TEST(CellCodeLetters, ASpaceOrAFullStopInTheLetterSetIsInvalidEverywhere) {
  struct Case {
    Rows rows;
    std::string letters;
    const char* named;  // how the message shows the character
  };
  const Case cases[] = {
      {{"   ", "   ", "   "}, "ACEGI KMO ", "a space (\" \")"},
      {{"   ", "   ", "   "}, " ACEGIKMO", "a space (\" \")"},
      {{"A B", "...", "..."}, "AB.", "a full stop (\".\")"},
      {{"   ", " . ", "   "}, "A.CE.G", "a full stop (\".\")"},
      {{"A  ", "   ", "   "}, ".A C", "a full stop (\".\")"},  // the first fault is named
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("letters '" + c.letters + "'");
    const TPuzzle p = Puzzle(c.rows, c.letters);
    const PuzzleAnalysis a = AnalysePuzzle(p.grid, p.letters);
    EXPECT_FALSE(a.ok);
    EXPECT_NE(a.message.find(std::string("The letters to use hold ") + c.named), std::string::npos)
        << a.message;
    EXPECT_EQ(a.message, LetterSetFault(c.letters));

    TNoControl none;
    for (const TSearchResult& r : {RecursiveSearch(p, none), PermutationSearch(p, none)}) {
      EXPECT_EQ(r.outcome, TSearchOutcome::Invalid);
      EXPECT_EQ(r.message, a.message);
      EXPECT_EQ(r.board, p.grid);
    }
    const TCountResult count = CountSolutions(p, 0, none);
    EXPECT_EQ(count.outcome, TSearchOutcome::Invalid);
    EXPECT_EQ(count.message, a.message);
    EXPECT_EQ(count.solutions, 0u);
  }
  EXPECT_EQ(LetterSetFault("ABCDEFGHIJ"), "");
  EXPECT_EQ(LetterSetFault(""), "");
  EXPECT_EQ(LetterSetFault("!-/\x1F"), "");
}

// A letter whose code is next to the blank's (a space) or the blacked-out cell's (a full stop)
// is placed among blank and blacked-out cells; each search must find what the others find.
TEST(CellCodeLetters, LettersNextInCodeToTheCellCodesAreComparedWithLettersOnly) {
  struct Case {
    Rows rows;
    std::string letters;
    TRules rules;
  };
  std::vector<Case> cases;
  for (const char odd : {'!', '\x1F', '-', '/'}) {
    const std::string o(1, odd);
    cases.push_back(
        {{"   ", "   ", "   "}, "A" + o + "C" + o + "E" + o + "G" + o + "I", {true, false}});
    cases.push_back({{"   ", " . ", "   "}, o + "ACEG" + o, {true, false}});
    cases.push_back({{"  .", "   ", ".  "}, o + "BDF", {true, true}});      // blacks left over
    cases.push_back({{"   ", " . ", ".  "}, o + "ACEGIK", {true, false}});  // every cell filled
  }
  for (const Case& c : cases) {
    std::string shown = c.letters;
    for (char& ch : shown) ch = ch == '\x1F' ? '^' : ch;
    SCOPED_TRACE("letters '" + shown + "' on " + c.rows[0] + "/" + c.rows[1] + "/" + c.rows[2]);
    const TPuzzle p = Puzzle(c.rows, c.letters, c.rules);
    const testing::TBruteForce brute(p.grid, c.letters, c.rules);
    ASSERT_FALSE(brute.Solutions().empty()) << "the case must have solutions";

    TNoControl none;
    const TSearchResult recursive = RecursiveSearch(p, none);
    ASSERT_EQ(recursive.outcome, TSearchOutcome::Solved) << recursive.message;
    EXPECT_EQ(brute.Solutions().count(testing::TBruteForce::Key(recursive.board)), 1u)
        << testing::TBruteForce::Key(recursive.board);
    EXPECT_TRUE(VerifyBoard(recursive.board, "", c.rules).valid);

    const TCountResult count = CountSolutions(p, 0, none);
    EXPECT_EQ(CountToString(count.solutions), std::to_string(brute.Solutions().size()));

    int blanks = 0;
    for (const std::string& row : c.rows)
      blanks += static_cast<int>(std::count(row.begin(), row.end(), ' '));
    if (!PermutationRefusal(c.letters.size(), blanks, c.rules)) {
      const TSearchResult permutation = PermutationSearch(p, none);
      EXPECT_EQ(permutation.outcome, TSearchOutcome::Solved);
      EXPECT_EQ(brute.Solutions().count(testing::TBruteForce::Key(permutation.board)), 1u);
    }
  }
}

TEST(CellCodeLetters, TheReportedCaseHas120Solutions) {
  const TPuzzle p = Puzzle({"   ", "   ", "   "}, "A!C!E!G!I");
  TNoControl none;
  EXPECT_EQ(CountToString(CountSolutions(p, 0, none).solutions), "120");
  const TSearchResult r = RecursiveSearch(p, none);
  EXPECT_EQ(r.outcome, TSearchOutcome::Solved);
  EXPECT_EQ(r.message.rfind("Solution found! (in ", 0), 0u);
}

}  // namespace
}  // namespace spandle
