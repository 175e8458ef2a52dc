// The first step of a new puzzle: which cells are blacked out, the letter set, and a full
// board that keeps the rules with those letters.
#pragma once

#include <optional>
#include <string>

#include "generator/generator_settings.h"
#include "generator/random.h"
#include "puzzle/board.h"

namespace spandle {

struct TLetterPlan {
  TBoardrec board;      // the grid's own blacked-out cells, every other cell blank
  std::string letters;  // the letter set, in the order the letters box shows it
  int fillBlacks = 0;   // more of the grid's own blacked-out cells, placed by the filling
};

// Words of different letters for the word style.
inline constexpr const char* kStyleWords[] = {"FIG",   "YAM",   "PEAR",  "PLUM",  "LIME",  "DATE",
                                              "LEMON", "MANGO", "PEACH", "GRAPE", "MELON", "OLIVE"};

// `extraBlacks` more blacked-out cells than the settings draw, after fillings that failed; the
// filling places those where the letters need them.
TLetterPlan PlanLetters(const TGeneratorSettings& settings, int extraBlacks, TRandom& random);

// A full board that keeps the rules: the plan's letters in its blank cells (surplus cells
// blacked out), found by a randomised depth-first search. Nothing when the search spends its
// budget first. The plan's fillBlacks are then drawn from the board's blacked-out cells and
// become the grid's own (in plan.board).
std::optional<TBoardrec> FillPlan(TLetterPlan& plan, TRules rules, TRandom& random);

}  // namespace spandle
