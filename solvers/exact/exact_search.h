// The exact solver's search: forced cells filled at once, branching on the place of the letter
// with the fewest places per copy (the most constrained cell when only blacks are left),
// closed-form counts once the open cells are independent, and a table of solved sub-boards.
#pragma once

#include <cstdint>
#include <limits>

#include "solvers/exact/exact_count.h"
#include "solvers/exact/exact_model.h"
#include "solvers/exact/exact_packing.h"
#include "solvers/exact/exact_symmetry.h"
#include "solvers/exact/exact_table.h"
#include "solvers/jobs/search_control.h"

namespace spandle {

// Reports to the control and polls it every this many nodes.
inline constexpr std::int64_t kExactReportInterval = 4096;

class TExactSearch {
 public:
  TExactSearch(const TExactModel& model, TSearchControl& control);

  // Counts the completions of `root`; stops early once `limit` of them are found (0: never)
  // or when the control asks. The sub-board table carries over between calls.
  TSolutionCount Count(const TExactState& root, TSolutionCount limit);

  // Branch on the places of a letter whenever one is left instead of on the most constrained
  // cell. Either choice can be the slow one; on at first under DiagRule, where the copies of a
  // letter tie one another down along whole lines.
  void SetLetterFirst(bool on) { letterFirst_ = on; }
  bool LetterFirst() const { return letterFirst_; }

  // The order in which a branch on a cell tries the cell's letters. Where a count stops at its
  // limit, the order decides how soon the search comes upon solutions, and no one order is
  // the quick one on every puzzle.
  enum class TValueOrder {
    LeastRoom,  // the fewest places a copy first (the default)
    MostRoom,   // the most places a copy first
    Code,       // in the order of code
  };
  void SetValueOrder(TValueOrder order) { valueOrder_ = order; }

  // A count stops (Stopped) once the search has visited `nodes` in all; no limit by default.
  void SetNodeLimit(std::int64_t nodes) { nodeLimit_ = nodes; }

  bool Complete() const { return !aborted_; }  // the last count covered every completion
  bool Stopped() const { return stopped_; }
  bool HasFirst() const { return hasFirst_; }
  const TExactState& First() const { return first_; }  // the first completion found
  std::int64_t Nodes() const { return nodes_; }

 private:
  TSolutionCount Visit(const TExactState& state);
  // Every kExactReportInterval nodes: the board to the control; true when it asks to stop.
  bool StopAtReport(const TExactState& state);
  // A board left with no choice to make has `ways` solutions: counted, the first one kept.
  TSolutionCount Settled(const TExactState& state, TSolutionCount ways);
  // The count the table holds for the sub-board of `key`, or null; `entry` is then the place
  // to store it in (null when the table does not take it).
  const TSolutionCount* Tabled(const TSubBoardKey& key, std::uint64_t hash, TSolutionCount*& entry);
  // The cell to branch on, -1 to branch on the places of letter `type`.
  int PickCell(const TExactState& state, TCellMask branchable, int type) const;
  void Found(TSolutionCount count);
  // The least key among the sub-board's images under the board's symmetries.
  TSubBoardKey KeyOf(const TExactState& state) const;
  int PickVar(const TExactState& state, TCellMask coupled) const;
  // The letter type to branch on, -1 when no letter is left among the coupled cells.
  int PickType(const TExactState& state, TCellMask coupled) const;
  TSolutionCount BranchOnType(const TExactState& state, int type);
  TSolutionCount BranchOnVar(const TExactState& state, int var);

  const TExactModel& model_;
  TSearchControl& control_;
  TPackingCheck packing_;
  TBoardSymmetries symmetries_;
  TSubBoardTable table_;
  TSolutionCount limit_ = 0;
  TSolutionCount found_ = 0;
  bool aborted_ = false;
  bool stopped_ = false;
  bool hasFirst_ = false;
  bool letterFirst_ = false;
  TValueOrder valueOrder_ = TValueOrder::LeastRoom;
  TExactState first_;
  std::int64_t nodes_ = 0;
  std::int64_t nodeLimit_ = std::numeric_limits<std::int64_t>::max();
};

}  // namespace spandle
