// A puzzle as it is stored, shared, generated and searched: its grid of blank, blacked-out and
// given cells, its whole letter set, and the rules in force.
#pragma once

#include <string>

#include "puzzle/board.h"
#include "puzzle/rules.h"

namespace spandle {

struct TPuzzle {
  TBoardrec grid;       // Cols x Rows: blanks, blacked-out cells and the given letters
  std::string letters;  // the whole letter set, in its own order, repeats included
  TRules rules;

  friend bool operator==(const TPuzzle& a, const TPuzzle& b) {
    return a.grid == b.grid && a.letters == b.letters && a.rules.ConsecRule == b.rules.ConsecRule &&
           a.rules.DiagRule == b.rules.DiagRule;
  }
};

}  // namespace spandle
