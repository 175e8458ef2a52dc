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
};

// Words of different letters for the word style.
inline constexpr const char* kStyleWords[] = {"FIG",   "YAM",   "PEAR",  "PLUM",  "LIME",
                                              "DATE",  "LEMON", "MANGO", "PEACH", "GRAPE",
                                              "MELON", "OLIVE"};

// `extraBlacks` more blacked-out cells than the settings draw, after fillings that failed.
TLetterPlan PlanLetters(const TGeneratorSettings& settings, int extraBlacks, TRandom& random);

// A full board that keeps the rules: the plan's letters in its blank cells (surplus cells
// blacked out), found by a randomised depth-first search. Nothing when the search spends its
// budget first.
std::optional<TBoardrec> FillPlan(const TLetterPlan& plan, TRules rules, TRandom& random);

}  // namespace spandle
