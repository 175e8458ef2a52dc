// Planning the letters and filling a board with them at random.
#include "generator/letter_plan.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "solvers/exact/exact_model.h"

namespace spandle {
namespace {

// Under the row, column and diagonal rule a letter has at most this many copies: as many as
// queens that do not attack each other fit on the grid.
int MostCopiesOnLines(int cols, int rows) {
  const int side = std::min(cols, rows);
  // Three queens cannot stand apart on 3 by 3, but they can on three rows of four: columns 2, 4
  // and 1.
  if (side == 3) return std::max(cols, rows) == 3 ? 2 : 3;
  return side;
}

constexpr int kFillBudget = 4000;  // search nodes for one filling

// Depth-first search in which each branch works on its own copy of the state, so stepping back
// needs no undoing. The node count runs on through the whole recursion and is never reset, so one
// filler serves one filling.
class TFiller {
 public:
  TFiller(const TExactModel& model, TRandom& random) : model_(model), random_(random) {}

  bool Fill(const TExactState& state) {
    if (state.open == 0) {
      solution_ = state;
      return true;
    }
    if (++nodes_ > kFillBudget) return false;
    // The open cell with the fewest letters left, ties drawn at random.
    int var = -1, fewest = kMaxTypes + 1, ties = 0;
    for (TCellMask m = state.open; m; m &= m - 1) {
      const int v = std::countr_zero(m);
      const int n = Bits(model_.Domain(state, v));
      // A tie replaces the choice with chance 1 in ties: the second cell with 1/2, the third with
      // 1/3, which leaves all three equally likely.
      if (n < fewest) {
        fewest = n;
        var = v;
        ties = 1;
      } else if (n == fewest && random_.Below(static_cast<std::uint64_t>(++ties)) == 0) {
        var = v;
      }
    }
    int types[kMaxTypes];
    int count = 0;
    for (TTypeMask d = model_.Domain(state, var); d; d &= d - 1)
      types[count++] = std::countr_zero(d);
    random_.Shuffle(types, count);
    for (int i = 0; i < count; ++i) {
      TExactState next = state;
      if (model_.Assign(next, var, types[i]) && model_.Propagate(next) && Fill(next)) return true;
      if (nodes_ > kFillBudget) return false;
    }
    return false;
  }
  const TExactState& Solution() const { return solution_; }

 private:
  const TExactModel& model_;
  TRandom& random_;
  TExactState solution_;
  int nodes_ = 0;
};

}  // namespace

TLetterPlan PlanLetters(const TGeneratorSettings& settings, int extraBlacks, TRandom& random) {
  const int cells = settings.cols * settings.rows;
  const TRules rules = RulesOf(settings.rules);
  // Each draw moves the random sequence on, so adding, dropping or reordering draws changes the
  // puzzle that a seed gives.
  int blacks = random.Between(0, cells / 6);
  TLetterPlan plan;
  // Holds the two kinds of black cell to half the grid at this point: with 16 cells, 2 drawn and
  // 10 extra asked for, 6 are added.
  plan.fillBlacks = std::min(extraBlacks, cells / 2 - blacks);
  const int surplus = settings.surplusBlanks ? random.Between(1, std::max(1, cells / 8)) : 0;
  int count = cells - blacks - plan.fillBlacks - surplus;

  switch (settings.style) {
    case TLetterStyle::Distinct:
      for (int i = 0; i < count; ++i) plan.letters += static_cast<char>('A' + i);
      break;
    case TLetterStyle::Repeated: {
      int copies = cells >= 16 ? random.Between(2, 3) : 2;
      if (rules.DiagRule)
        copies = std::min(copies, MostCopiesOnLines(settings.cols, settings.rows));
      // The last letter takes what is left: count 11 with 3 copies gives AAABBBCCCDD.
      for (int i = 0; static_cast<int>(plan.letters.size()) < count; ++i)
        plan.letters.append(std::min<size_t>(copies, count - plan.letters.size()),
                            static_cast<char>('A' + i));
      break;
    }
    case TLetterStyle::Word: {
      std::string word = settings.word;
      if (word.empty()) {
        std::vector<std::string> fitting;
        // A word must fit twice: with count 9, PEAR gives 9 / 4 = 2 and stays, LEMON gives 9 / 5 =
        // 1 and drops out.
        for (const char* w : kStyleWords)
          if (count / static_cast<int>(std::string(w).size()) >= 2) fitting.push_back(w);
        if (fitting.empty()) fitting = {"FIG", "YAM"};
        word = fitting[random.Below(fitting.size())];
      }
      const int length = static_cast<int>(word.size());
      // Many copies of letters that may not touch leave no room: no more than one a column.
      int copies = std::max(1, std::min(count / length, std::min(settings.cols, settings.rows)));
      if (rules.DiagRule)
        copies = std::min(copies, MostCopiesOnLines(settings.cols, settings.rows));
      // Cells that whole copies leave over become black: count 14 with LEMON twice adds 14 - 10 =
      // 4.
      blacks += count - copies * length;
      count = copies * length;
      for (char c : word) plan.letters.append(copies, c);
      break;
    }
  }

  plan.board = TBoardrec(settings.cols, settings.rows, kBlank);
  // Cell numbers run down the columns: with 4 rows, 13 is column 3, row 1.
  int order[kMaxCells];
  for (int i = 0; i < cells; ++i) order[i] = i;
  random.Shuffle(order, cells);
  for (int i = 0; i < blacks && i < cells; ++i)
    plan.board[order[i] / settings.rows][order[i] % settings.rows] = kBlack;
  return plan;
}

std::optional<TBoardrec> FillPlan(TLetterPlan& plan, TRules rules, TRandom& random) {
  const TExactModel model(plan.board, plan.letters, rules);
  if (!model.Placeable()) return std::nullopt;
  TExactState root = model.Root();
  if (!model.Propagate(root)) return std::nullopt;
  TFiller filler(model, random);
  if (!filler.Fill(root)) return std::nullopt;
  const TBoardrec filled = model.Board(filler.Solution());
  // Cells blank in the plan but black in the filling: up to fillBlacks of them pass to the grid,
  // the rest stay surplus. The returned board shows them black already and needs no change. The
  // plan is altered only here, once a filling is found.
  std::vector<TPoint> dark;
  for (int c = 0; c < filled.Cols(); ++c)
    for (int r = 0; r < filled.Rows(); ++r)
      if (plan.board[c][r] == kBlank && filled[c][r] == kBlack) dark.push_back({c, r});
  random.Shuffle(dark.data(), static_cast<int>(dark.size()));
  for (int i = 0; i < plan.fillBlacks && i < static_cast<int>(dark.size()); ++i)
    plan.board.at(dark[i]) = kBlack;
  return filled;
}

}  // namespace spandle
