// Exact counting by a profile dynamic programme: the blank cells are decided one at a time in
// scan order, and every partial board that leaves the same remainder to fill is merged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "puzzle/board.h"
#include "puzzle/rules.h"
#include "solvers/exact/exact_solver.h"
#include "solvers/jobs/search_control.h"

namespace spandle {

// A layer past this many states is taken as out of reach (some hundred bytes each, two layers
// held at once: under 2 GB).
inline constexpr size_t kProfileMaxStates = size_t{1} << 23;
// What a state may take, both layers counted, when the cap comes from a memory bound.
inline constexpr size_t kProfileBytesPerState = 256;
// Reports to the control and polls it every this many states expanded.
inline constexpr std::int64_t kProfileReportInterval = 4096;

struct TProfileResult {
  enum Outcome { Counted, TooLarge, Stopped } outcome = Counted;
  TSolutionCount count = 0;  // the number of solutions, when Counted
  std::int64_t states = 0;   // states expanded
  size_t widest = 0;         // the largest layer met
};

// Whether the programme is worth trying: always without DiagRule; under DiagRule only while
// few letters have several copies to place, since each such letter's used lines stay in the
// state.
bool ProfileApplies(const std::string& toPlace, TRules rules);

// Counts every solution of `board` (givens, blanks, blacked-out cells) with `toPlace`, the
// letters still to place (a full stop or a space among them is a black cell). `nodesBefore`
// is added to the totals reported to the control. The caller has checked that the letters fit
// into the blank cells. Large layers are shared among `workers` threads (0: one per core, at
// most 16); the control is only ever called from the calling thread, and so is `progress`, at
// each cell.
TProfileResult ProfileCount(const TBoardrec& board, const std::string& toPlace, TRules rules,
                            TSearchControl& control, std::int64_t nodesBefore = 0,
                            size_t maxStates = kProfileMaxStates, int workers = 0,
                            const TCountProgressSink& progress = {});

}  // namespace spandle
