// The page plan of a book of puzzles: which puzzle goes on which page and in which box, their
// numbers, and the pages of solutions at the end.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "book/sheet_entry.h"

namespace spandle {

enum class TPaperSize { A4, Letter };

struct TBookOptions {
  int perPage = 1;         // 1, 2, 4 or 6 puzzles on a page
  bool solutions = false;  // the solutions on pages of their own after the puzzles
  TPaperSize paper = TPaperSize::A4;
};

// Whether a book can put `perPage` puzzles on a page.
bool ValidPerPage(int perPage);
// "A4" or "Letter", in any case; false for anything else.
bool ReadPaperSize(const std::string& text, TPaperSize& paper);

// Solutions are printed smaller, this many to a page (3 across, 4 down).
inline constexpr int kSolutionsAcross = 3;
inline constexpr int kSolutionsDown = 4;

struct TSheetBox {
  std::size_t entry = 0;  // index into the book's entries
  int number = 1;         // the puzzle's number in the book, from 1
};

struct TSheetPage {
  bool solutions = false;
  int across = 1, down = 1;      // the boxes of the page, filled row by row
  std::vector<TSheetBox> boxes;  // at most across * down
  bool numbered = false;         // the book holds more than one puzzle
  // Every puzzle of the page has these rules: said once at the page's foot and not in the boxes.
  bool sharedRules = false;
  std::string rules;
};

// The pages of a book of `entries`: the puzzles in order, options.perPage to a page, then (with
// options.solutions) their solutions under the same numbers. No page for no entries.
std::vector<TSheetPage> PlanBook(const std::vector<TSheetEntry>& entries,
                                 const TBookOptions& options);

}  // namespace spandle
