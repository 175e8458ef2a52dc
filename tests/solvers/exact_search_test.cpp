// The exact search cut into turns, as the count runs it: a turn that stops inside sub-boards
// leaves them unfinished in the table, and the next turn must search them again rather than
// take them as counted.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "solvers/exact/exact_message.h"
#include "solvers/exact/exact_model.h"
#include "solvers/exact/exact_search.h"

namespace spandle {
namespace {

// A random 4 x 4 or 5 x 4 board under ConsecRule (and DiagRule half the time): a black or
// two, a given now and then, and letters of A..L, some of them twice, with up to four cells
// left over for blacks.
struct TDrawn {
  TBoardrec board;
  std::string toPlace;
  TRules rules;
};

TDrawn Draw(std::mt19937& rng) {
  TDrawn d{TBoardrec(4 + static_cast<int>(rng() % 2), 4, kBlank), "", TRules{}};
  d.rules.ConsecRule = true;
  d.rules.DiagRule = rng() % 2 == 0;
  const int cells = d.board.Cols() * d.board.Rows();
  int blanks = cells;
  for (int k = static_cast<int>(rng() % 3); k > 0; --k) {
    char& cell =
        d.board.at({static_cast<int>(rng() % d.board.Cols()), static_cast<int>(rng() % 4)});
    if (cell == kBlank) {
      cell = kBlack;
      --blanks;
    }
  }
  if (rng() % 3 == 0) {
    char& cell =
        d.board.at({static_cast<int>(rng() % d.board.Cols()), static_cast<int>(rng() % 4)});
    if (cell == kBlank) {
      cell = static_cast<char>('A' + rng() % 8);
      --blanks;
    }
  }
  const int letters = blanks - static_cast<int>(rng() % 5);
  while (static_cast<int>(d.toPlace.size()) < letters) {
    const char letter = static_cast<char>('A' + rng() % 12);
    d.toPlace += letter;
    if (rng() % 3 == 0 && static_cast<int>(d.toPlace.size()) < letters) d.toPlace += letter;
  }
  return d;
}

TEST(ExactSearch, CountsCutIntoTurnsAgreeWithOneCount) {
  std::mt19937 rng(2512);
  int cut = 0;
  for (int n = 0; n < 150; ++n) {
    const TDrawn d = Draw(rng);
    const TExactModel model(d.board, d.toPlace, d.rules);
    if (!model.Placeable()) continue;
    TNoControl none;
    TExactSearch whole(model, none);
    whole.SetNodeLimit(8000);  // counts of a few milliseconds only
    const TSolutionCount all = whole.Count(model.Root(), 0);
    if (whole.Stopped()) continue;
    SCOPED_TRACE(d.toPlace + (d.rules.DiagRule ? " both rules" : " consec"));
    for (const TSolutionCount limit : {TSolutionCount{0}, TSolutionCount{2}}) {
      // Turns of a few nodes, each branching the other way, as the count takes them.
      TExactSearch turns(model, none);
      TSolutionCount found = 0;
      for (std::int64_t spend = 3;; spend *= 2) {
        turns.SetNodeLimit(turns.Nodes() + spend);
        found = turns.Count(model.Root(), limit);
        if (!turns.Stopped()) break;
        ++cut;
        turns.SetLetterFirst(!turns.LetterFirst());
      }
      // A count to a limit may pass it by a tabled sub-board's solutions at once.
      const auto capped = [&](TSolutionCount c) { return limit && c > limit ? limit : c; };
      EXPECT_EQ(CountToString(capped(found)), CountToString(capped(all)));
      EXPECT_EQ(turns.HasFirst(), all > 0);
    }
  }
  EXPECT_GT(cut, 200);  // most counts were cut short, many of them inside tabled sub-boards
}

}  // namespace
}  // namespace spandle
