// CountSolutions: the puzzle's letters to place, its model, and the count: the depth-first
// search for small counts and first solutions; for large counts the letter-by-letter
// programmes and the profile programme, chosen by the letters and the rules.
#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

#include "puzzle/analysis.h"
#include "solvers/budget_control.h"
#include "solvers/exact_distinct.h"
#include "solvers/exact_kinds.h"
#include "solvers/exact_layers.h"
#include "solvers/exact_model.h"
#include "solvers/exact_profile.h"
#include "solvers/exact_search.h"
#include "solvers/exact_solver.h"
#include "solvers/job_guard.h"

namespace spandle {
namespace {

// Limits up to this are left to the search alone: it reaches them at once (Solve instantly
// asks for 2).
constexpr TSolutionCount kSearchOnlyLimit = 1000;
// The search's nodes before the count turns to the profile programme. Puzzles with up to a
// few hundred thousand solutions are usually counted within it (some milliseconds).
constexpr std::int64_t kProbeNodes = 1 << 14;
// The first turn of a small count under ConsecRule alone.
constexpr std::int64_t kFirstTurnNodes = 1 << 13;
// The search's second turn before a counting scheme: puzzles with far more solutions than a
// cap reach it within these nodes (some tenths of a second), and so do many puzzles of
// repeated letters with up to a few million solutions, sooner than any scheme counts them. A
// distinct-letter count that takes at most kCheapDistinctBytes comes first all the same: it
// takes milliseconds.
constexpr std::int64_t kCappedSearchNodes = 1 << 18;
// Nodes of repeated letters cost far more (the packing bounds): their second turn is shorter.
constexpr std::int64_t kRepeatedSearchNodes = 1 << 16;
constexpr size_t kCheapDistinctBytes = size_t{16} << 20;

// Some two letters to place are next in code.
bool ConsecChains(const std::string& toPlace) {
  std::array<bool, 257> present{};
  for (char ch : toPlace)
    if (ch != kBlank && ch != kBlack) present[static_cast<unsigned char>(ch)] = true;
  for (int code = 1; code < 256; ++code)
    if (present[code] && present[code - 1]) return true;
  return false;
}

}  // namespace

static TCountResult Count(const TSearchPuzzle& puzzle, TSolutionCount limit,
                          TSearchControl& control, const TCountOptions& options) {
  const auto start = std::chrono::steady_clock::now();
  TCountResult result;
  result.first = puzzle.PuzzleBoard;
  const auto finish = [&] {
    result.elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    return result;
  };

  const PuzzleAnalysis analysis = AnalysePuzzle(puzzle.PuzzleBoard, puzzle.FillLetters);
  if (!analysis.ok) {
    result.outcome = TSearchOutcome::Invalid;
    result.message = analysis.message;
    return finish();
  }
  const TExactModel model(puzzle.PuzzleBoard, analysis.UnusedLetters, puzzle.rules);
  if (!model.Placeable()) {
    result.complete = true;  // more letters than blank cells: nothing to count
    return finish();
  }
  TBudgetControl budget(control);
  TExactSearch search(model, budget);
  const auto fromSearch = [&](TSolutionCount found) {
    result.solutions = (limit && found > limit) ? limit : found;
    result.complete = search.Complete() && (!limit || found < limit);
    result.stopped = search.Stopped();
    result.nodes = search.Nodes();
    if (search.HasFirst()) result.first = model.Board(search.First());
    result.outcome = result.solutions > 0 ? TSearchOutcome::Solved : TSearchOutcome::NoSolution;
    return finish();
  };

  const bool large = limit == 0 || limit > kSearchOnlyLimit;
  if (!large && model.DiagRule()) return fromSearch(search.Count(model.Root(), limit));
  if (!large) {
    // Under ConsecRule alone neither branching rule is fast on every puzzle: the two take
    // turns with doubling budgets. Sub-boards counted in full stay tabled between the turns.
    for (std::int64_t spend = kFirstTurnNodes;; spend *= 2) {
      budget.SetBudget(search.Nodes() + spend);
      const TSolutionCount found = search.Count(model.Root(), limit);
      if (!search.Stopped() || budget.OuterStopped()) return fromSearch(found);
      search.SetLetterFirst(!search.LetterFirst());
    }
  }

  budget.SetBudget(kProbeNodes);
  // The search's solutions so far: the lower bound of a count that stops short.
  TSolutionCount probed = search.Count(model.Root(), limit);
  if (!search.Stopped() || budget.OuterStopped()) return fromSearch(probed);
  budget.Unlimited();

  // The counting schemes, tried in turn while the one before passes its memory bound.
  const size_t memoryLimit =
      options.memoryLimit ? options.memoryLimit : DefaultCountMemoryLimit();
  TCountProgressSink progress;
  if (options.progress)
    progress = [&](const TCountProgress& step) {
      TCountProgress timed = step;
      timed.elapsedMs =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      options.progress(timed);
    };
  TLayeredOptions layered;
  layered.memoryLimit = memoryLimit;
  layered.progress = progress;
  std::int64_t spent = 0;  // states of the schemes, beside the search's nodes
  const auto stoppedScheme = [&] {
    // What the search had found stands as the lower bound.
    fromSearch(probed);
    result.nodes += spent;
    result.stopped = true;
    result.complete = false;
    return finish();
  };
  const auto counted = [&](TSolutionCount count) {
    TExactState first;
    bool hasFirst = search.HasFirst();
    if (hasFirst) first = search.First();
    // A fresh search, without the counts the probe tabled, reaches a board at once.
    TExactSearch finder(model, budget);
    if (count > 0 && !hasFirst) {
      finder.Count(model.Root(), 1);
      hasFirst = finder.HasFirst();
      if (hasFirst) first = finder.First();
    }
    if (count > 0 && !hasFirst) {  // stopped meanwhile
      spent += finder.Nodes();
      return stoppedScheme();
    }
    result.solutions = (limit && count > limit) ? limit : count;
    result.complete = !limit || count < limit;
    result.stopped = false;
    result.nodes = search.Nodes() + spent + finder.Nodes();
    if (hasFirst) result.first = model.Board(first);
    result.outcome = result.solutions > 0 ? TSearchOutcome::Solved : TSearchOutcome::NoSolution;
    return finish();
  };
  // The largest memory a scheme asked for beyond the bound, for the message.
  size_t refused = 0;
  const auto layeredScheme = [&](auto count) -> std::optional<TCountResult> {
    layered.nodesBefore = search.Nodes() + spent;
    const TLayeredResult r = count(puzzle.PuzzleBoard, analysis.UnusedLetters, puzzle.rules,
                                   budget, layered);
    spent += r.states;
    if (r.outcome == TLayeredResult::Stopped) return stoppedScheme();
    if (r.outcome == TLayeredResult::Counted) return counted(r.count);
    refused = std::max(refused, r.bytes);
    return std::nullopt;
  };
  const auto profileScheme = [&]() -> std::optional<TCountResult> {
    if (!ProfileApplies(analysis.UnusedLetters, puzzle.rules)) return std::nullopt;
    // A capped count gives up sooner: the search may still reach the cap by itself.
    const size_t cap = std::min(limit ? kProfileMaxStates / 4 : kProfileMaxStates,
                                memoryLimit / kProfileBytesPerState);
    const TProfileResult profile =
        ProfileCount(puzzle.PuzzleBoard, analysis.UnusedLetters, puzzle.rules, budget,
                     search.Nodes() + spent, cap, 0, progress);
    spent += profile.states;
    if (profile.outcome == TProfileResult::Stopped) return stoppedScheme();
    if (profile.outcome == TProfileResult::Counted) return counted(profile.count);
    return std::nullopt;
  };

  std::optional<TCountResult> done;
  const bool distinct = DistinctApplies(analysis.UnusedLetters);
  // Repeated letters, and capped counts but for cheap distinct ones, give the search another
  // turn first: puzzles whose solutions it reaches in bulk are done sooner than by a scheme.
  if (!distinct || (limit && DistinctBytes(puzzle.PuzzleBoard, analysis.UnusedLetters,
                                           puzzle.rules) > kCheapDistinctBytes)) {
    budget.SetBudget(search.Nodes() + (distinct ? kCappedSearchNodes : kRepeatedSearchNodes));
    probed = search.Count(model.Root(), limit);
    if (!search.Stopped() || budget.OuterStopped()) return fromSearch(probed);
    budget.Unlimited();
  }
  if (distinct) {
    // Every letter once: the letters in code order, one dense layer per letter.
    done = layeredScheme(DistinctCount);
  } else if (puzzle.rules.DiagRule) {
    // Under DiagRule the copies of a kind tie whole lines: kind by kind first.
    done = layeredScheme(KindCount);
    if (!done) done = profileScheme();
  } else if (!ConsecChains(analysis.UnusedLetters)) {
    // ConsecRule alone and no two kinds next in code: the profile merges every partial board
    // whose kinds are left alike, far more than the sets of cells used.
    done = profileScheme();
    if (!done) done = layeredScheme(KindCount);
  } else {
    // Kinds next in code make the profile's states many: kind by kind first.
    done = layeredScheme(KindCount);
    if (!done) done = profileScheme();
  }
  if (done) return *done;
  if (!limit && refused > 0) {
    // A full count that no scheme can hold within the bound: say so and stop here.
    fromSearch(probed);
    result.nodes += spent;
    result.complete = false;
    result.stopped = false;
    result.message = MemoryMessage(refused, memoryLimit);
    return finish();
  }
  return fromSearch(search.Count(model.Root(), limit));
}

TCountResult CountSolutions(const TSearchPuzzle& puzzle, TSolutionCount limit,
                            TSearchControl& control, const TCountOptions& options) {
  TCountResult failed;
  failed.outcome = TSearchOutcome::Failed;
  failed.first = puzzle.PuzzleBoard;
  return GuardJob([&] { return Count(puzzle, limit, control, options); }, failed);
}

}  // namespace spandle
