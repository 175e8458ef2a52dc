// Images and swaps of two cells of a solution, each checked where it changed.
#include "solvers/exact/exact_neighbours.h"

#include <bit>

namespace spandle {
namespace {

// Works on one copy of the solution, board_, and changes only its value array, so a returned state
// keeps the other fields of the solution passed in. A search that finds nothing leaves the values
// as they were.
class TNeighbours {
 public:
  TNeighbours(const TExactModel& model, const TExactState& solution)
      : model_(model), root_(model.Root()), board_(solution) {}

  std::optional<TExactState> Find() {
    const int n = model_.Vars();
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) {
        // Swapping equal types would give the same board back, not another solution.
        if (Value(i) == Value(j)) continue;
        Swap(i, j);
        // The rules bind pairs of cells, so any new clash must involve i or j, and the rest need
        // no second look.
        if (Fits(i) && Fits(j)) return board_;
        Swap(i, j);
      }
    return std::nullopt;
  }

  std::optional<TExactState> FindImage(const TBoardSymmetries& maps) {
    const int n = model_.Vars();
    const TExactState solution = board_;
    for (int g = 0; g < maps.Count(); ++g) {
      // Reads from the saved copy, since board_ is being overwritten and already holds the
      // previous map's image.
      for (int v = 0; v < n; ++v)
        board_.value[std::countr_zero(maps.Map(g, TCellMask{1} << v))] = solution.value[v];
      // A map may carry the solution onto itself, which is no second solution.
      bool differs = false;
      for (int v = 0; v < n; ++v) differs |= Value(v) != solution.value[v];
      bool fits = differs;
      for (int v = 0; v < n && fits; ++v) fits = Fits(v);
      if (fits) return board_;
    }
    board_ = solution;
    return std::nullopt;
  }

 private:
  int Value(int v) const { return board_.value[v]; }
  void Set(int v, int type) { board_.value[v] = static_cast<std::int8_t>(type); }
  void Swap(int i, int j) {
    const int t = Value(i);
    Set(i, Value(j));
    Set(j, t);
  }

  // Whether the letter at `v` may stand there with the letters around it as they are now.
  bool Fits(int v) const {
    const int t = Value(v);
    if (!(root_.cand[t] >> v & 1)) return false;  // the givens rule it out
    if (t == model_.BlackType()) return true;
    if (model_.ConsecRule())
      for (TCellMask m = model_.Touch(v); m; m &= m - 1) {
        const int u = Value(std::countr_zero(m));
        // An open variable holds -1, which must not reach the shift. If types 2 and 4 are next in
        // code to type 3, the mask is 28: u = 4 clashes, u = 5 does not.
        if (u >= 0 && (model_.SameOrNext(t) >> u & 1)) return false;
      }
    if (model_.DiagRule())
      for (TCellMask m = model_.Line(v); m; m &= m - 1)
        if (Value(std::countr_zero(m)) == t) return false;
    return true;
  }

  const TExactModel& model_;
  const TExactState root_;
  TExactState board_;
};

}  // namespace

std::optional<TExactState> NearbySolution(const TExactModel& model, const TExactState& solution) {
  return TNeighbours(model, solution).Find();
}

std::optional<TExactState> MirroredSolution(const TExactModel& model, const TBoardSymmetries& maps,
                                            const TExactState& solution) {
  return TNeighbours(model, solution).FindImage(maps);
}

}  // namespace spandle
