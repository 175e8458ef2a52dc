// CountSolutions: the puzzle's letters to place, its model, and the count: the depth-first
// search for small counts and first solutions; for large counts the letter-by-letter
// programmes and the profile programme, chosen by the letters and the rules.
#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

#include "puzzle/analysis.h"
#include "solvers/jobs/budget_control.h"
#include "solvers/exact/exact_letter_count.h"
#include "solvers/exact/exact_kind_count.h"
#include "solvers/exact/exact_layered.h"
#include "solvers/exact/exact_model.h"
#include "solvers/exact/exact_profile_count.h"
#include "solvers/exact/exact_search.h"
#include "solvers/exact/exact_solver.h"
#include "solvers/jobs/job_guard.h"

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
// Under DiagRule the branching rule that suits the puzzle is known beforehand nearly always
// (LetterFirstSuits): its first turn is longer, and the other rule rarely gets one.
constexpr std::int64_t kFirstLineTurnNodes = 1 << 15;
// The search's second turn before a counting scheme: puzzles with far more solutions than a
// cap reach it within these nodes (some tenths of a second), and so do many puzzles of
// repeated letters with up to a few million solutions, sooner than any scheme counts them. A
// distinct-letter count that takes at most kCheapDistinctBytes comes first all the same: it
// takes milliseconds.
constexpr std::int64_t kCappedSearchNodes = 1 << 18;
// Nodes of repeated letters cost far more (the packing bounds): their second turn is shorter.
constexpr std::int64_t kRepeatedSearchNodes = 1 << 16;
constexpr size_t kCheapDistinctBytes = size_t{16} << 20;
// A capped count's kind-by-kind count gives up past this much memory: the search may still
// reach the cap by itself, and far sooner than a count of every solution that needs more.
constexpr size_t kCappedKindBytes = size_t{64} << 20;

// Pairs of kinds of letter to place that are next in code, and the kinds.
std::array<int, 2> ConsecPairsAndKinds(const std::string& toPlace) {
  std::array<bool, 257> present{};
  for (char ch : toPlace)
    if (ch != kBlank && ch != kBlack) present[static_cast<unsigned char>(ch)] = true;
  std::array<int, 2> counts{};
  for (int code = 0; code < 256; ++code) {
    counts[1] += present[code];
    counts[0] += code > 0 && present[code] && present[code - 1];
  }
  return counts;
}

// Some two letters to place are next in code.
bool ConsecChains(const std::string& toPlace) { return ConsecPairsAndKinds(toPlace)[0] > 0; }

// Letters mostly apart in code: the profile's canonical chains merge far more partial boards
// than the letter-by-letter layers hold (5x4 ACEGIKMOQSB: a third of the time).
bool MostlyApart(const std::string& toPlace) {
  const auto [pairs, kinds] = ConsecPairsAndKinds(toPlace);
  return pairs * 4 <= kinds;
}

// Under DiagRule, whether branching on a letter's places whenever one is left beats taking
// the most constrained cell unless a letter has as few places. A letter of four copies or
// more ties whole lines down at once, and so do many blacks, which leave the cells many
// choices; with letters of two or three copies and few blacks, the cell is the better choice
// by far (a near-empty 5 x 5 with 24 letters: thousands of nodes, not tens of thousands).
bool LetterFirstSuits(const TExactModel& model) {
  const TExactState root = model.Root();
  for (int t = 0; t < model.Types(); ++t)  // the black type among them: its count is the blacks
    if (root.left[t] >= 4) return true;
  return false;
}

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// A count of a puzzle whose letters fit: the depth-first search first, then for a large count
// the counting schemes, each tried while the one before passes its memory bound.
class TCounter {
 public:
  // `model` is the puzzle's, placing the letters `toPlace`.
  TCounter(const TPuzzle& puzzle, const std::string& toPlace, const TExactModel& model,
           TSolutionCount limit, TSearchControl& control, const TCountOptions& options,
           std::chrono::steady_clock::time_point start, TCountResult& result)
      : puzzle_(puzzle),
        toPlace_(toPlace),
        limit_(limit),
        options_(options),
        start_(start),
        result_(result),
        model_(model),
        budget_(control),
        search_(model_, budget_) {}

  TCountResult Run() {
    const bool large = limit_ == 0 || limit_ > kSearchOnlyLimit;
    if (!large) return SmallCount();
    budget_.SetBudget(kProbeNodes);
    probed_ = search_.Count(model_.Root(), limit_);
    if (!search_.Stopped() || budget_.OuterStopped()) return FromSearch(probed_);
    budget_.Unlimited();
    StartSchemes();
    const bool distinct = DistinctApplies(toPlace_);
    // Repeated letters, and capped counts but for cheap distinct ones, give the search another
    // turn first: puzzles whose solutions it reaches in bulk are done sooner than by a scheme.
    if (!distinct || (limit_ && DistinctBytes(puzzle_.grid, toPlace_, puzzle_.rules) >
                                    kCheapDistinctBytes)) {
      budget_.SetBudget(search_.Nodes() + (distinct ? kCappedSearchNodes : kRepeatedSearchNodes));
      probed_ = search_.Count(model_.Root(), limit_);
      if (!search_.Stopped() || budget_.OuterStopped()) return FromSearch(probed_);
      budget_.Unlimited();
    }
    if (const std::optional<TCountResult> done = Schemes(distinct)) return *done;
    if (!limit_ && refused_ > 0) {
      // A full count that no scheme can hold within the bound: say so and stop here.
      FromSearch(probed_);
      result_.nodes += spent_;
      result_.complete = false;
      result_.stopped = false;
      result_.message = MemoryMessage(refused_, memoryLimit_, memorySource_);
      return Finish();
    }
    return FromSearch(search_.Count(model_.Root(), limit_));
  }

 private:
  TCountResult Finish() {
    result_.elapsedMs = MsSince(start_);
    return result_;
  }

  TCountResult FromSearch(TSolutionCount found) {
    result_.solutions = (limit_ && found > limit_) ? limit_ : found;
    result_.complete = search_.Complete() && (!limit_ || found < limit_);
    result_.stopped = search_.Stopped();
    result_.nodes = search_.Nodes();
    if (search_.HasFirst()) result_.first = model_.Board(search_.First());
    result_.outcome =
        result_.solutions > 0 ? TSearchOutcome::Solved : TSearchOutcome::NoSolution;
    return Finish();
  }

  TCountResult SmallCount() {
    // Neither branching rule is fast on every puzzle: the two take turns with doubling
    // budgets. Sub-boards counted in full stay tabled between the turns.
    std::int64_t spend = kFirstTurnNodes;
    if (model_.DiagRule()) {
      search_.SetLetterFirst(LetterFirstSuits(model_));
      spend = kFirstLineTurnNodes;
    }
    for (;; spend *= 2) {
      budget_.SetBudget(search_.Nodes() + spend);
      const TSolutionCount found = search_.Count(model_.Root(), limit_);
      if (!search_.Stopped() || budget_.OuterStopped()) return FromSearch(found);
      search_.SetLetterFirst(!search_.LetterFirst());
    }
  }

  void StartSchemes() {
    memoryLimit_ = options_.memoryLimit;
    if (memoryLimit_ == 0) {
      const TCountMemoryBound bound = DefaultCountMemoryBound();
      memoryLimit_ = bound.bytes;
      memorySource_ = bound.source;
    }
    if (options_.progress)
      progress_ = [this](const TCountProgress& step) {
        TCountProgress timed = step;
        timed.elapsedMs = MsSince(start_);
        options_.progress(timed);
      };
    layered_.memoryLimit = memoryLimit_;
    layered_.progress = progress_;
  }

  // The schemes in the order that suits the letters and the rules; none when each passes
  // its memory bound.
  std::optional<TCountResult> Schemes(bool distinct) {
    if (distinct) {
      // Every letter once: the letters in code order, one dense layer per letter.
      if (!puzzle_.rules.ConsecRule || !MostlyApart(toPlace_)) return Layered(DistinctCount);
      if (auto done = Profile()) return done;
      return Layered(DistinctCount);
    }
    // Under DiagRule the copies of a kind tie whole lines, and kinds next in code make the
    // profile's states many: kind by kind first. ConsecRule alone and no two kinds next in
    // code: the profile merges every partial board whose kinds are left alike, far more than
    // the sets of cells used.
    if (!puzzle_.rules.DiagRule && !ConsecChains(toPlace_)) {
      if (auto done = Profile()) return done;
      return Layered(KindCount);
    }
    // ConsecRule alone and no kind thrice: the letter-by-letter layers, split by the one or two
    // cells of the last kind, are dense and pulled, far faster than the kinds' hash tables
    // where they fit (5x5, 18 kinds with six doubled: seconds, not minutes).
    if (!puzzle_.rules.DiagRule && PairedApplies(toPlace_))
      if (auto done = Layered(DistinctCount)) return done;
    if (auto done = Layered(KindCount)) return done;
    return Profile();
  }

  // A scheme was stopped: what the search had found stands as the lower bound.
  TCountResult StoppedScheme() {
    FromSearch(probed_);
    result_.nodes += spent_;
    result_.stopped = true;
    result_.complete = false;
    return Finish();
  }

  // A scheme counted `count`: the result, with a first solution from the search.
  TCountResult Counted(TSolutionCount count) {
    TExactState first;
    bool hasFirst = search_.HasFirst();
    if (hasFirst) first = search_.First();
    // A fresh search, without the counts the probe tabled, reaches a board at once.
    TExactSearch finder(model_, budget_);
    if (count > 0 && !hasFirst) {
      finder.Count(model_.Root(), 1);
      hasFirst = finder.HasFirst();
      if (hasFirst) first = finder.First();
    }
    if (count > 0 && !hasFirst) {  // stopped meanwhile
      spent_ += finder.Nodes();
      return StoppedScheme();
    }
    result_.solutions = (limit_ && count > limit_) ? limit_ : count;
    result_.complete = !limit_ || count < limit_;
    result_.stopped = false;
    result_.nodes = search_.Nodes() + spent_ + finder.Nodes();
    if (hasFirst) result_.first = model_.Board(first);
    result_.outcome =
        result_.solutions > 0 ? TSearchOutcome::Solved : TSearchOutcome::NoSolution;
    return Finish();
  }

  using TLayeredCount = TLayeredResult (*)(const TBoardrec&, const std::string&, TRules,
                                           TSearchControl&, const TLayeredOptions&);
  std::optional<TCountResult> Layered(TLayeredCount count) {
    layered_.nodesBefore = search_.Nodes() + spent_;
    layered_.memoryLimit = limit_ ? std::min(memoryLimit_, kCappedKindBytes) : memoryLimit_;
    const TLayeredResult r = count(puzzle_.grid, toPlace_, puzzle_.rules, budget_, layered_);
    spent_ += r.states;
    if (r.outcome == TLayeredResult::Stopped) return StoppedScheme();
    if (r.outcome == TLayeredResult::Counted) return Counted(r.count);
    refused_ = std::max(refused_, r.bytes);
    return std::nullopt;
  }

  std::optional<TCountResult> Profile() {
    if (!ProfileApplies(toPlace_, puzzle_.rules)) return std::nullopt;
    // A capped count gives up sooner: the search may still reach the cap by itself.
    const size_t cap = std::min(limit_ ? kProfileMaxStates / 4 : kProfileMaxStates,
                                memoryLimit_ / kProfileBytesPerState);
    const TProfileResult profile = ProfileCount(puzzle_.grid, toPlace_, puzzle_.rules,
                                                budget_, search_.Nodes() + spent_, cap, 0,
                                                progress_);
    spent_ += profile.states;
    if (profile.outcome == TProfileResult::Stopped) return StoppedScheme();
    if (profile.outcome == TProfileResult::Counted) return Counted(profile.count);
    return std::nullopt;
  }

  const TPuzzle& puzzle_;
  const std::string& toPlace_;
  const TSolutionCount limit_;
  const TCountOptions& options_;
  const std::chrono::steady_clock::time_point start_;
  TCountResult& result_;
  const TExactModel& model_;
  TBudgetControl budget_;
  TExactSearch search_;
  // The search's solutions so far: the lower bound of a count that stops short.
  TSolutionCount probed_ = 0;
  size_t memoryLimit_ = 0;
  const char* memorySource_ = "";  // what set the bound when the options gave none
  TCountProgressSink progress_;
  TLayeredOptions layered_;
  std::int64_t spent_ = 0;  // states of the schemes, beside the search's nodes
  size_t refused_ = 0;  // the largest memory a scheme asked for beyond the bound, for the message
};

TCountResult Count(const TPuzzle& puzzle, TSolutionCount limit, TSearchControl& control,
                   const TCountOptions& options) {
  const auto start = std::chrono::steady_clock::now();
  TCountResult result;
  result.first = puzzle.grid;
  const PuzzleAnalysis analysis = AnalysePuzzle(puzzle.grid, puzzle.letters);
  if (!analysis.ok) {
    result.outcome = TSearchOutcome::Invalid;
    result.message = analysis.message;
    result.elapsedMs = MsSince(start);
    return result;
  }
  if (const std::optional<TGivenClash> clash = GivenClash(puzzle.grid, puzzle.rules)) {
    // No filling of the blank cells mends two givens that break the rules.
    result.complete = true;
    result.clash = clash;
    result.message = GivenClashMessage(puzzle.grid, *clash);
    result.elapsedMs = MsSince(start);
    return result;
  }
  const TExactModel model(puzzle.grid, analysis.UnusedLetters, puzzle.rules);
  if (!model.Placeable()) {
    result.complete = true;  // more letters than blank cells: nothing to count
    result.elapsedMs = MsSince(start);
    return result;
  }
  return TCounter(puzzle, analysis.UnusedLetters, model, limit, control, options, start, result)
      .Run();
}

}  // namespace

TCountResult CountSolutions(const TPuzzle& puzzle, TSolutionCount limit,
                            TSearchControl& control, const TCountOptions& options) {
  TCountResult failed;
  failed.outcome = TSearchOutcome::Failed;
  failed.first = puzzle.grid;
  return GuardJob([&] { return Count(puzzle, limit, control, options); }, failed);
}

}  // namespace spandle
