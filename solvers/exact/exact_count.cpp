// CountSolutions: the puzzle's letters to place, its model, and the count: the depth-first
// search for small counts and first solutions; for large counts the letter-by-letter
// programmes and the profile programme, chosen by the letters and the rules.
#include "solvers/exact/exact_count.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "puzzle/analysis.h"
#include "solvers/exact/exact_kind_count.h"
#include "solvers/exact/exact_layered.h"
#include "solvers/exact/exact_letter_count.h"
#include "solvers/exact/exact_meet_count.h"
#include "solvers/exact/exact_memory.h"
#include "solvers/exact/exact_model.h"
#include "solvers/exact/exact_profile_count.h"
#include "solvers/exact/exact_puzzle.h"
#include "solvers/exact/exact_search.h"
#include "solvers/jobs/elapsed.h"
#include "solvers/jobs/job_guard.h"
#include "solvers/jobs/stop_tracker.h"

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
// (LetterFirstSuits): its first turn is longer, and the other rule rarely gets one. Long
// enough for the slowest near-empty 5x5 boards found (40,000 to 56,000 nodes), which a
// turn of half as many made start over along the letters.
constexpr std::int64_t kFirstLineTurnNodes = 1 << 16;

// Where the cells suit the puzzle, short turns of both rules come before the cells' first long
// one: many puzzles that one rule decides within a few thousand nodes take the other tens of
// thousands, and no feature of the letters found tells which rule it will be. The turns
// depend on the cells to spare: the more there are, the more often the letters decide first.
struct TOpeningTurn {
  bool letters = false;    // branching on the letters' places, else on the cells
  std::int64_t nodes = 0;  // 0: the opening has ended
  // Taken only when the turn before it finished half of the root's branches or more: the
  // letters are then often close to deciding, and a second turn goes on where the first
  // stopped.
  bool whenHalfDone = false;
};
using TOpening = std::array<TOpeningTurn, 4>;
// Measured over 80,000 random near-empty 5x5 boards and the slowest of hunts through 120,000
// more. With no cell to spare the cells decide first nearly always: no opening. With one, the
// letters' short turns alone. With two or three, the letters' long turn that came first
// (16,384 nodes, often twice) had the cells wait too long on the puzzles they decide within a
// few thousand, where a solver that learns needs some milliseconds.
constexpr std::array<TOpening, 4> kOpenings = {{
    {},                                          // no cell to spare
    {{{true, 1 << 12}, {true, 1 << 12, true}}},  // one
    {{{true, 1 << 11}, {false, 1 << 12}, {true, 1 << 12}, {true, 1 << 12, true}}},  // two
    {{{true, 1 << 12}, {false, 3 << 10}, {true, 1 << 12}, {true, 1 << 12, true}}},  // three
}};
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

// The schemes, in the order a count tries them.
enum class TScheme { Letters, Kinds, Profile, Meet };
using TSchemeOrder = std::vector<TScheme>;

// What the schemes tried came to: the states they built (beside the search's nodes), the
// largest memory one asked for beyond its bound (for the message), and the count's result once
// one of them settled it.
struct TSchemesTried {
  std::int64_t spent = 0;
  size_t refused = 0;
  std::optional<TCountResult> result;
};

// A count of a puzzle whose letters fit: the depth-first search first, then for a large count
// the counting schemes, each tried while the one before passes its memory bound. Each step
// takes what the steps before it found and returns what it adds; only the search (and its
// table of sub-boards) carries over from one step to the next.
class TCounter {
 public:
  // `model` is the puzzle's, placing the letters `toPlace`.
  TCounter(const TExactModel& model, const std::string& toPlace, TSolutionCount limit,
           TSearchControl& control, const TCountOptions& options, const TStopwatch& clock)
      : puzzle_(model.Puzzle()),
        toPlace_(toPlace),
        limit_(limit),
        options_(options),
        clock_(clock),
        model_(model),
        control_(control),
        search_(model_, control_) {}

  TCountResult Run() {
    const bool large = limit_ == 0 || limit_ > kSearchOnlyLimit;
    if (!large) return SmallCount();
    TSearchTurn probe = SearchTurn(kProbeNodes);
    if (probe.done) return FromSearch(probe.found);
    const TSchemeSetup setup = SchemeSetup();
    const bool distinct = DistinctApplies(toPlace_);
    // Repeated letters, and capped counts but for cheap distinct ones, give the search another
    // turn first: puzzles whose solutions it reaches in bulk are done sooner than by a scheme.
    if (!distinct || (limit_ && LetterCountBytes(puzzle_) > kCheapDistinctBytes)) {
      probe = SearchTurn(distinct ? kCappedSearchNodes : kRepeatedSearchNodes);
      if (probe.done) return FromSearch(probe.found);
    }
    const TSchemesTried tried = TrySchemes(Order(distinct), setup.options, probe.found);
    if (tried.result) return *tried.result;
    if (!limit_ && tried.refused > 0) {
      // A full count that no scheme can hold within the bound: say so and stop here.
      TCountResult result = FromSearch(probe.found, tried.spent);
      result.complete = false;
      result.stopped = false;
      result.message = MemoryMessage(tried.refused, setup.options.memoryLimit, setup.memorySource);
      return result;
    }
    return FromSearch(search_.Count(model_.Root(), limit_));
  }

 private:
  // A turn of the search with `nodes` more to spend: what it found, and whether that ends the
  // count (it finished, or the count is to stop).
  struct TSearchTurn {
    TSolutionCount found = 0;
    bool done = false;
  };
  TSearchTurn SearchTurn(std::int64_t nodes) {
    search_.SetNodeLimit(search_.Nodes() + nodes);
    const TSolutionCount found = search_.Count(model_.Root(), limit_);
    search_.SetNodeLimit(std::numeric_limits<std::int64_t>::max());
    return {found, !search_.Stopped() || control_.OuterStopped()};
  }

  // The result of the search as it stands, having found `found`; `spent` is what the schemes
  // built beside it.
  TCountResult FromSearch(TSolutionCount found, std::int64_t spent = 0) const {
    TCountResult result;
    result.solutions = (limit_ && found > limit_) ? limit_ : found;
    result.complete = search_.Complete() && (!limit_ || found < limit_);
    result.stopped = search_.Stopped();
    result.nodes = search_.Nodes() + spent;
    result.first = search_.HasFirst() ? model_.Board(search_.First()) : puzzle_.board;
    result.outcome = result.solutions > 0 ? TSearchOutcome::Solved : TSearchOutcome::NoSolution;
    result.elapsedMs = clock_.Milliseconds();
    return result;
  }

  TCountResult SmallCount() {
    // Neither branching rule is fast on every puzzle: the two take turns with doubling
    // budgets. Sub-boards counted in full stay tabled between the turns. Within a turn the
    // root's branches take turns as well, for the puzzles whose few solutions lie late.
    search_.SetInterleaved(true);
    std::int64_t spend = kFirstTurnNodes;
    if (model_.DiagRule()) {
      const bool letters = LetterFirstSuits(model_);
      const int spare = model_.BlackType() >= 0 ? model_.Root().left[model_.BlackType()] : 0;
      if (!letters && spare < static_cast<int>(kOpenings.size())) {
        for (const TOpeningTurn& opening : kOpenings[spare]) {
          if (opening.nodes == 0) break;
          if (opening.whenHalfDone && (search_.RootBranches() == 0 ||
                                       search_.RootBranchesLeft() * 2 > search_.RootBranches()))
            continue;
          search_.SetLetterFirst(opening.letters);
          const TSearchTurn turn = SearchTurn(opening.nodes);
          if (turn.done) return FromSearch(turn.found);
        }
      }
      search_.SetLetterFirst(letters);
      spend = kFirstLineTurnNodes;
    }
    for (;; spend *= 2) {
      const TSearchTurn turn = SearchTurn(spend);
      if (turn.done) return FromSearch(turn.found);
      search_.SetLetterFirst(!search_.LetterFirst());
    }
  }

  // The schemes' memory bound and progress sink, and what set the bound when the count's
  // options gave none (for the message).
  struct TSchemeSetup {
    TLayeredOptions options;
    const char* memorySource = "";
  };
  TSchemeSetup SchemeSetup() const {
    TSchemeSetup setup;
    setup.options.memoryLimit = options_.memoryLimit;
    if (options_.memoryLimit == 0) {
      const TCountMemoryBound bound = DefaultCountMemoryBound();
      setup.options.memoryLimit = bound.bytes;
      setup.memorySource = bound.source;
    }
    if (options_.progress)
      setup.options.progress = [this](const TCountProgress& step) {
        TCountProgress timed = step;
        timed.elapsedMs = clock_.Milliseconds();
        options_.progress(timed);
      };
    return setup;
  }

  // The schemes in the order that suits the letters and the rules.
  TSchemeOrder Order(bool distinct) const {
    const std::string& toPlace = toPlace_;
    const TRules rules = puzzle_.rules;
    if (distinct) {
      // Every letter once: the letters in code order, one dense layer per letter.
      if (!rules.ConsecRule || !MostlyApart(toPlace)) return {TScheme::Letters};
      return {TScheme::Profile, TScheme::Letters};
    }
    // Under DiagRule the copies of a kind tie whole lines, and kinds next in code make the
    // profile's states many: kind by kind first. ConsecRule alone and no two kinds next in
    // code: the profile merges every partial board whose kinds are left alike, far more than
    // the sets of cells used.
    if (!rules.DiagRule && !ConsecChains(toPlace)) return {TScheme::Profile, TScheme::Kinds};
    // ConsecRule alone and no kind thrice: the letter-by-letter layers, split by the one or two
    // cells of the last kind, are dense and pulled, far faster than the kinds' hash tables
    // where they fit (5x5, 18 kinds with six doubled: seconds, not minutes).
    if (!rules.DiagRule && PairedApplies(toPlace))
      return {TScheme::Letters, TScheme::Kinds, TScheme::Profile};
    // Under both rules with many kinds next in code the two halves of the code order meet:
    // each half is far narrower than the widest layer of the whole.
    if (MeetSuits(puzzle_)) return {TScheme::Meet, TScheme::Kinds, TScheme::Profile};
    return {TScheme::Kinds, TScheme::Profile};
  }

  // Tries the schemes in `order` until one settles the count; `probed` is what the search
  // found before them, the lower bound of a count that stops short.
  TSchemesTried TrySchemes(const TSchemeOrder& order, const TLayeredOptions& bounds,
                           TSolutionCount probed) {
    TSchemesTried tried;
    for (const TScheme scheme : order) {
      if (scheme == TScheme::Profile && !ProfileApplies(toPlace_, puzzle_.rules)) continue;
      const TLayeredResult r = RunScheme(scheme, bounds, tried.spent);
      tried.spent += r.states;
      if (r.outcome == TLayeredResult::Stopped) {
        tried.result = StoppedScheme(probed, tried.spent);
        break;
      }
      if (r.outcome == TLayeredResult::Counted) {
        tried.result = Counted(r.count, probed, tried.spent);
        break;
      }
      tried.refused = std::max(tried.refused, r.bytes);
    }
    return tried;
  }

  // One scheme within its memory bound; `spent` is what the schemes before it built.
  TLayeredResult RunScheme(TScheme scheme, const TLayeredOptions& bounds, std::int64_t spent) {
    TLayeredOptions options = bounds;
    options.nodesBefore = search_.Nodes() + spent;
    switch (scheme) {
      case TScheme::Letters:
      case TScheme::Kinds:
      case TScheme::Meet:
        // A capped count gives up sooner: the search may still reach the cap by itself.
        if (limit_) options.memoryLimit = std::min(options.memoryLimit, kCappedKindBytes);
        if (scheme == TScheme::Meet) return MeetCount(puzzle_, control_, options);
        return scheme == TScheme::Letters ? LetterCount(puzzle_, control_, options)
                                          : KindCount(puzzle_, control_, options);
      case TScheme::Profile:
        options.memoryLimit =
            std::min(options.memoryLimit, limit_ ? kProfileMaxBytes / 4 : kProfileMaxBytes);
        return ProfileCount(puzzle_, control_, options);
    }
    return {};
  }

  // A scheme was stopped: what the search had found stands as the lower bound.
  TCountResult StoppedScheme(TSolutionCount probed, std::int64_t spent) const {
    TCountResult result = FromSearch(probed, spent);
    result.stopped = true;
    result.complete = false;
    return result;
  }

  // A scheme counted `count`: the result, with a first solution from the search.
  TCountResult Counted(TSolutionCount count, TSolutionCount probed, std::int64_t spent) {
    TExactState first;
    bool hasFirst = search_.HasFirst();
    if (hasFirst) first = search_.First();
    // A fresh search, without the counts the probe tabled, reaches a board at once.
    TExactSearch finder(model_, control_);
    if (count > 0 && !hasFirst) {
      finder.Count(model_.Root(), 1);
      hasFirst = finder.HasFirst();
      if (hasFirst) first = finder.First();
    }
    if (count > 0 && !hasFirst)  // stopped meanwhile
      return StoppedScheme(probed, spent + finder.Nodes());
    TCountResult result;
    result.solutions = (limit_ && count > limit_) ? limit_ : count;
    result.complete = !limit_ || count < limit_;
    result.nodes = search_.Nodes() + spent + finder.Nodes();
    result.first = hasFirst ? model_.Board(first) : puzzle_.board;
    result.outcome = result.solutions > 0 ? TSearchOutcome::Solved : TSearchOutcome::NoSolution;
    result.elapsedMs = clock_.Milliseconds();
    return result;
  }

  const TExactPuzzle& puzzle_;
  const std::string& toPlace_;
  const TSolutionCount limit_;
  const TCountOptions& options_;
  const TStopwatch& clock_;
  const TExactModel& model_;
  // The control and the search are what the steps share: the search's nodes and sub-board
  // table carry over from one turn to the next.
  TStopTracker control_;
  TExactSearch search_;
};

TCountResult Count(const TPuzzle& puzzle, TSolutionCount limit, TSearchControl& control,
                   const TCountOptions& options) {
  const TStopwatch clock;
  TCountResult result;
  result.first = puzzle.grid;
  const PuzzleAnalysis analysis = AnalysePuzzle(puzzle.grid, puzzle.letters);
  if (!analysis.ok) {
    result.outcome = TSearchOutcome::Invalid;
    result.message = analysis.message;
    result.elapsedMs = clock.Milliseconds();
    return result;
  }
  if (const std::optional<TGivenClash> clash = GivenClash(puzzle.grid, puzzle.rules)) {
    // No filling of the blank cells mends two givens that break the rules.
    result.complete = true;
    result.clash = clash;
    result.message = GivenClashMessage(puzzle.grid, *clash);
    result.elapsedMs = clock.Milliseconds();
    return result;
  }
  TExactModel model(DescribePuzzle(puzzle.grid, analysis.UnusedLetters, puzzle.rules));
  // Under the line rule as well, the search's packing checks catch nearly every board that the
  // room in the blocks rules out, for less than the room costs. Under both rules they test each
  // letter, and each two next in code, exactly at every node, and the bounds on the same ahead
  // of them (over eight partitions) cost more than the nodes they save: a tenth of the
  // instructions on the slowest boards, for 5 to 15 per cent more nodes. Under the touching
  // rule alone the bounds are four partitions and save far more nodes (a third on the slowest
  // boards): they stay.
  const bool bothRules = puzzle.rules.ConsecRule && puzzle.rules.DiagRule;
  model.SetBlockRoom(!puzzle.rules.DiagRule);
  model.SetApartRoom(!bothRules);
  if (!model.Placeable()) {
    result.complete = true;  // more letters than blank cells: nothing to count
    result.elapsedMs = clock.Milliseconds();
    return result;
  }
  return TCounter(model, analysis.UnusedLetters, limit, control, options, clock).Run();
}

}  // namespace

TCountResult CountSolutions(const TPuzzle& puzzle, TSolutionCount limit, TSearchControl& control,
                            const TCountOptions& options) {
  TCountResult failed;
  failed.outcome = TSearchOutcome::Failed;
  failed.first = puzzle.grid;
  return GuardJob([&] { return Count(puzzle, limit, control, options); }, failed);
}

}  // namespace spandle
