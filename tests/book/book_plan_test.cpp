// The book's page plan: puzzles to pages and boxes, numbers, shared rules, solutions at the end.
#include <gtest/gtest.h>

#include "book/book_plan.h"

namespace spandle {
namespace {

// Only the rules are filled in, the same for each entry; a test that needs a puzzle with other
// rules overwrites that one entry afterwards.
std::vector<TSheetEntry> Entries(int count, const std::string& rules = "R") {
  std::vector<TSheetEntry> entries(static_cast<std::size_t>(count));
  for (TSheetEntry& entry : entries) entry.rules = rules;
  return entries;
}

struct TPlanCase {
  int puzzles, perPage;
  bool solutions;
  int puzzlePages, solutionPages, across, down;
};

TEST(BookPlan, PutsPuzzlesOnPagesAndTheirSolutionsAtTheEnd) {
  // Both page counts round up. 100 puzzles at 6 a page fill 16 pages and leave 4 for a 17th;
  // solutions go 12 to a page, so 12 need one page, 13 need two and 100 need nine.
  const TPlanCase cases[] = {
      {1, 1, false, 1, 0, 1, 1},   {3, 1, true, 3, 1, 1, 1},  {3, 2, false, 2, 0, 1, 2},
      {8, 4, true, 2, 1, 2, 2},    {13, 6, true, 3, 2, 2, 3}, {12, 6, true, 2, 1, 2, 3},
      {100, 6, true, 17, 9, 2, 3}, {5, 3, false, 5, 0, 1, 1},  // 3 a page is no choice: 1
  };
  for (const TPlanCase& c : cases) {
    const auto entries = Entries(c.puzzles);
    const auto pages = PlanBook(entries, {c.perPage, c.solutions});
    SCOPED_TRACE(std::to_string(c.puzzles) + " puzzles, " + std::to_string(c.perPage) + " a page");
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(c.puzzlePages + c.solutionPages));
    std::vector<int> puzzleNumbers, solutionNumbers;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      // Solutions start only after the last puzzle page: with 13 puzzles at 6 a page, pages 0 to 2
      // hold puzzles, 3 and 4 solutions.
      const bool solutions = p >= static_cast<std::size_t>(c.puzzlePages);
      EXPECT_EQ(pages[p].solutions, solutions);
      EXPECT_EQ(pages[p].across, solutions ? kSolutionsAcross : c.across);
      EXPECT_EQ(pages[p].down, solutions ? kSolutionsDown : c.down);
      // A lone puzzle leaves its page unnumbered, though its box still carries the number 1.
      EXPECT_EQ(pages[p].numbered, c.puzzles > 1);
      for (const TSheetBox& box : pages[p].boxes) {
        EXPECT_EQ(box.number, static_cast<int>(box.entry) + 1);
        (solutions ? solutionNumbers : puzzleNumbers).push_back(box.number);
      }
    }
    // Every puzzle once, in order, and its solution once under the same number.
    std::vector<int> all(static_cast<std::size_t>(c.puzzles));
    for (int i = 0; i < c.puzzles; ++i) all[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(puzzleNumbers, all);
    EXPECT_EQ(solutionNumbers, c.solutions ? all : std::vector<int>{});
  }
  // No puzzles give no pages at all, not even an empty one for solutions.
  EXPECT_TRUE(PlanBook({}, {4, true}).empty());
}

TEST(BookPlan, SaysTheRulesOncePerPageOnlyWhenEveryPuzzleThereSharesThem) {
  std::vector<TSheetEntry> entries = Entries(4, "Both rules.");
  // Two a page puts entries 0 and 1 on the first page, 2 and 3 on the second, so changing entry 3
  // takes the shared rules from the second page alone.
  entries[3].rules = "One rule.";
  const auto pages = PlanBook(entries, {2, true});
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(pages[0].sharedRules);
  EXPECT_EQ(pages[0].rules, "Both rules.");
  EXPECT_FALSE(pages[1].sharedRules);
  EXPECT_EQ(pages[1].rules, "");
  EXPECT_FALSE(pages[2].sharedRules);  // solutions state no rules
}

TEST(BookPlan, ReadsThePaperSizesAndTheChoicesOfPuzzlesPerPage) {
  // Starts as A4 so that reading "letter" has to change it, and the next read has to change it
  // back.
  TPaperSize paper = TPaperSize::A4;
  EXPECT_TRUE(ReadPaperSize("letter", paper));
  EXPECT_EQ(paper, TPaperSize::Letter);
  EXPECT_TRUE(ReadPaperSize("A4", paper));
  EXPECT_EQ(paper, TPaperSize::A4);
  for (const char* wrong : {"A5", "", "Legal"}) EXPECT_FALSE(ReadPaperSize(wrong, paper)) << wrong;
  for (int n = 0; n <= 8; ++n)
    EXPECT_EQ(ValidPerPage(n), n == 1 || n == 2 || n == 4 || n == 6) << n;
}

}  // namespace
}  // namespace spandle
