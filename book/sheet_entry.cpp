// What a printed puzzle says about itself.
#include "book/sheet_entry.h"

#include "book/rules_text.h"
#include "library/puzzle_code.h"
#include "puzzle/analysis.h"
#include "solvers/deduction/puzzle_level.h"
#include "solvers/exact/exact_solver.h"

namespace spandle {

namespace {

// Fills what both makers share. The fields unique, solution, level and warning keep their defaults
// for the caller to set.
TSheetEntry PlainEntry(const std::string& name, const TPuzzle& puzzle) {
  TSheetEntry entry;
  entry.name = name;
  entry.puzzle = puzzle;
  const PuzzleAnalysis analysis = AnalysePuzzle(puzzle.grid, puzzle.letters);
  entry.toPlace = analysis.PlaceLetters;
  // The size is cast to int first, so that more letters than blank cells gives a negative number
  // and not a huge unsigned one. With 10 blanks and 7 letters 3 cells are blacked out; with 5
  // blanks and 7 letters the -2 becomes 0.
  const int surplus = analysis.EmptyCount - static_cast<int>(analysis.PlaceLetters.size());
  entry.blacksToPlace = surplus > 0 ? surplus : 0;
  entry.rules = RulesSentence(puzzle.rules);
  const TPuzzleCodeResult code = PuzzleCode(puzzle);
  // A puzzle that cannot be coded still gets its entry; the empty code makes EntryLines leave that
  // part out.
  if (code.ok) entry.code = code.code;
  return entry;
}

}  // namespace

TSheetEntry MakeSheetEntry(const std::string& name, const TPuzzle& puzzle,
                           TSearchControl& control) {
  TSheetEntry entry = PlainEntry(name, puzzle);
  // Two solutions already prove that a puzzle is not unique, so there is no need to ask for more.
  const TCountResult count = CountSolutions(puzzle, 2, control);
  // One solution counts as the only one just when the search was complete; a search cut short
  // after finding one ends in the last warning below.
  if (count.outcome == TSearchOutcome::Solved && count.solutions == 1 && count.complete) {
    entry.unique = true;
    entry.solution = count.first;
    entry.level = "Level " + LevelText(RateOneSolution(puzzle));
    return entry;
  }
  const std::string subject = "the puzzle \"" + name + "\"";
  // The order matters: the solver's own message comes first, "no solution" needs a complete
  // search, while two solutions settle the matter even in an incomplete one.
  if (count.outcome == TSearchOutcome::Invalid || count.outcome == TSearchOutcome::Failed ||
      count.clash)
    entry.warning = subject + ": " + count.message;
  else if (count.solutions == 0 && count.complete)
    entry.warning = subject + " has no solution.";
  else if (count.solutions > 1)
    entry.warning = subject + " has more than one solution.";
  else
    entry.warning = subject + " has " + kNoSingleSolution + " that could be found.";
  return entry;
}

// No solver runs here: the caller vouches that the solution is the only one and that the level
// fits.
TSheetEntry MakeSolvedEntry(const std::string& name, const TPuzzle& puzzle,
                            const TBoardrec& solution, int level) {
  TSheetEntry entry = PlainEntry(name, puzzle);
  entry.unique = true;
  entry.solution = solution;
  entry.level = "Level " + LevelText(level);
  return entry;
}

std::vector<TSheetLine> EntryLines(const TSheetEntry& entry, bool withRules) {
  std::vector<TSheetLine> lines;
  std::string spaced;
  for (const char letter : entry.toPlace) {
    if (!spaced.empty()) spaced += ' ';
    spaced += letter;
  }
  // The letters stay apart from the text because the two differ in encoding.
  lines.push_back({entry.toPlace.empty() ? "No letters left to place." : "Letters: ", spaced});
  if (entry.blacksToPlace > 0)
    lines.push_back({"Black out " + std::to_string(entry.blacksToPlace) +
                         (entry.blacksToPlace == 1 ? " cell." : " cells."),
                     ""});
  if (withRules) lines.push_back({entry.rules, ""});
  std::string about = entry.level;
  // The wide gap is put in only after a level; a code without one starts the line.
  if (!entry.code.empty()) about += (about.empty() ? "Code " : "   Code ") + entry.code;
  if (!about.empty()) lines.push_back({about, ""});
  return lines;
}

std::string EntryTitle(const TSheetEntry& entry, int number, bool numbered) {
  return numbered ? std::to_string(number) + ". " + entry.name : entry.name;
}

}  // namespace spandle
