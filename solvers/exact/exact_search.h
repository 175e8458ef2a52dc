// The exact solver's search: forced cells filled at once, branching on the place of the letter
// with the fewest places per copy (the most constrained cell when only blacks are left),
// closed-form counts once the open cells are independent, and a table of solved sub-boards.
#pragma once

#include <array>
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
// An interleaved count's first turn in each of the root's branches, in nodes. From 128 to 512
// the nodes over random and hard boards are about the same; shorter turns spend more on
// branches taken up again, longer ones come upon late solutions later.
inline constexpr std::int64_t kExactFirstBranchTurn = 256;
// A branch whose turn found a solution, in a count not yet at its limit, is taken again at
// once with a turn this many times as long: a puzzle's solutions lie close together, and its
// second one is often in the branch of the first.
inline constexpr std::int64_t kExactFoundTurnFactor = 4;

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

  // Whether a count with a limit takes the root's branches in turns, with budgets of nodes
  // that double each round, instead of one after another. The few solutions of a puzzle often
  // lie in one late branch, which a depth-first count reaches only after searching every
  // barren one before it. Sub-boards finished in a turn stay tabled, so a branch taken up
  // again goes on from about where it stopped. A count stopped at its node limit keeps its
  // place in the turns: the next count of the same root to the same limit that branches the
  // same way goes on with the branch whose turn it was. Off by default; `firstTurnNodes` is
  // the first turn of each branch.
  void SetInterleaved(bool on, std::int64_t firstTurnNodes = kExactFirstBranchTurn) {
    firstBranchTurn_ = on ? firstTurnNodes : 0;
  }

  // A count stops (Stopped) once the search has visited `nodes` in all; no limit by default.
  void SetNodeLimit(std::int64_t nodes) { nodeLimit_ = nodes; }

  bool Complete() const { return !aborted_; }  // the last count covered every completion
  bool Stopped() const { return stopped_; }
  bool HasFirst() const { return hasFirst_; }
  const TExactState& First() const { return first_; }  // the first completion found
  std::int64_t Nodes() const { return nodes_; }
  // How far the last count got, where it took the root's branches in turns: the branches, and
  // those not finished (both 0 where it did not).
  int RootBranches() const { return rootBranches_; }
  int RootBranchesLeft() const { return rootBranchesLeft_; }

 private:
  TSolutionCount Visit(const TExactState& state);
  // The count of `root`'s completions with its branches taken in turns.
  TSolutionCount Interleave(const TExactState& root);

  // How far the turns of an interleaved count got, kept where the count stopped at its node
  // limit: the round's turn, the branch whose turn came next, and each branch's count, which
  // is final once the branch is finished.
  struct TTurns {
    bool kept = false;
    TExactState root;
    TSolutionCount limit = 0;
    std::int64_t budget = 0;
    int next = 0;
    std::array<TSolutionCount, kMaxTypes> counted{};
    std::array<bool, kMaxTypes> finished{};
  };
  // Calls `child` on each child of `state` in branching order, on the places of `type` when
  // `var` is -1, while it returns true. With `hinted`, the letters that the packing checks'
  // witnesses put in `var` may come first: the order then depends on the boards checked
  // before, not on `state` alone.
  template <class TChild>
  void EachChild(const TExactState& state, int type, int var, TChild child,
                 bool hinted = true) const;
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
  TSolutionCount Branch(const TExactState& state, int type, int var);
  // Whether `board`, a solution found by an earlier count, is a completion of `root`.
  bool Completes(const TExactState& root, const TExactState& board) const;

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
  // Under DiagRule, every letter to place has two copies or more, or a letter next in code.
  bool lettersTied_ = false;
  std::int64_t firstBranchTurn_ = 0;  // 0: not interleaved
  TExactState first_;
  // The first solution of the latest count that found one, shown where a later count found
  // every solution of its root in the table.
  TExactState kept_;
  bool hasKept_ = false;
  TExactState start_;  // the present count's root, its forced cells filled
  // The cells of the solution an earlier count of the present root found, where there is one.
  bool hasEarlier_ = false;
  std::array<std::int8_t, kMaxCells> earlier_{};
  std::int64_t nodes_ = 0;
  std::int64_t nodeLimit_ = std::numeric_limits<std::int64_t>::max();
  // A branch's turn ends (cut_) once the search has visited this many nodes in all.
  std::int64_t turnEnd_ = std::numeric_limits<std::int64_t>::max();
  bool cut_ = false;
  int rootBranches_ = 0;
  int rootBranchesLeft_ = 0;
  // The turns kept for each way of branching: on the cells [0] and on the letters [1]. The
  // two branch the root differently.
  std::array<TTurns, 2> turns_{};
  // Nodes the packing checks have failed, and nodes the table has answered: the one that has
  // cut more short goes first.
  std::int64_t packingCuts_ = 0;
  std::int64_t tableHits_ = 0;
};

}  // namespace spandle
