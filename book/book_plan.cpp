// Puzzles to pages.
#include "book/book_plan.h"

#include <algorithm>
#include <cctype>

namespace spandle {

bool ValidPerPage(int perPage) {
  return perPage == 1 || perPage == 2 || perPage == 4 || perPage == 6;
}

bool ReadPaperSize(const std::string& text, TPaperSize& paper) {
  std::string lower;
  // The cast to unsigned char keeps tolower defined for bytes above 127, which may be negative as
  // plain char.
  for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "a4")
    paper = TPaperSize::A4;
  else if (lower == "letter")
    paper = TPaperSize::Letter;
  else
    return false;
  return true;
}

namespace {

// 1: one box; 2: one above the other; 4: two by two; 6: two across, three down.
void PuzzleGrid(int perPage, int& across, int& down) {
  across = perPage >= 4 ? 2 : 1;
  // Rounds up so that every puzzle gets a box: 6 with 2 across gives (6 + 1) / 2 = 3 down, and 2
  // with 1 across gives 2.
  down = (perPage + across - 1) / across;
}

// Cuts `count` puzzles into pages of `across` x `down` boxes.
void AddPages(std::vector<TSheetPage>& pages, std::size_t count, int across, int down,
              bool solutions, bool numbered) {
  const std::size_t perPage = static_cast<std::size_t>(across * down);
  for (std::size_t first = 0; first < count; first += perPage) {
    TSheetPage page;
    page.solutions = solutions;
    page.across = across;
    page.down = down;
    page.numbered = numbered;
    // The last page takes what is left: 14 puzzles in boxes of 3 x 4 leave entries 12 and 13,
    // numbered 13 and 14, for the second page.
    for (std::size_t i = first; i < std::min(count, first + perPage); ++i)
      page.boxes.push_back({i, static_cast<int>(i) + 1});
    pages.push_back(page);
  }
}

}  // namespace

std::vector<TSheetPage> PlanBook(const std::vector<TSheetEntry>& entries,
                                 const TBookOptions& options) {
  std::vector<TSheetPage> pages;
  const bool numbered = entries.size() > 1;
  int across = 1, down = 1;
  // An unsupported count falls back to one puzzle a page. A 0 would give 0 boxes down, and the
  // loop in AddPages would then never advance.
  PuzzleGrid(ValidPerPage(options.perPage) ? options.perPage : 1, across, down);
  AddPages(pages, entries.size(), across, down, false, numbered);
  // Runs before the solution pages are added, so only puzzle pages get shared rules. AddPages
  // makes no page without a box, so front() has one to read.
  for (TSheetPage& page : pages) {
    const std::string& first = entries[page.boxes.front().entry].rules;
    page.sharedRules = std::all_of(page.boxes.begin(), page.boxes.end(), [&](const TSheetBox& box) {
      return entries[box.entry].rules == first;
    });
    if (page.sharedRules) page.rules = first;
  }
  if (options.solutions)
    AddPages(pages, entries.size(), kSolutionsAcross, kSolutionsDown, true, numbered);
  return pages;
}

}  // namespace spandle
