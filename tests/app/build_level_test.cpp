// Build complete rates the puzzle just built on a job of its own: the Hint box says its level
// (or that it has no solution or several) without a box in the way, and a rating that comes
// after the puzzle changed is not shown.
#include <QLabel>

#include "window_fixture.h"

namespace spandle::testing {
namespace {

class BuildLevelTest : public WindowTest {
 protected:
  std::string Said() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->RatingRunning(); }, 20000));
    // The finisher comes back through the window's queue.
    QTest::qWait(20);
    return form->HintLbl->text().toStdString();
  }
};

TEST_F(BuildLevelTest, BuildCompleteSaysWhatThePuzzleIs) {
  struct TCase {
    std::vector<std::string> rows;
    std::string letters;
    std::string said;
  };
  const TCase cases[] = {
      {{" .B", "G.F", "  A"},
       "ABCDEFG",
       "This puzzle has exactly one solution. Level 2 (pairs and blocks)."},
      {{"D. ", " .F", " C "},
       "ABCDEFG",
       "This puzzle has exactly one solution. Level 1 (singles)."},
      // The centre touches every other cell: some letter next to its own is always there.
      {{"   ", "   ", "   "}, "ABCDEFGHI", "This puzzle has no solution."},
      {{"A  ", "   ", "   "}, "ABCDEFGHI", "This puzzle has more than one solution."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.said);
    BuildPuzzle(c.rows, c.letters, c.said.find("more than one") == std::string::npos);
    EXPECT_EQ(form->Mode(), TMode::Play);
    EXPECT_EQ(Said(), c.said);
    EXPECT_TRUE(dialogs->messages.empty());
  }
}

TEST_F(BuildLevelTest, ARatingForAPuzzleGoneIsNotShown) {
  // A new build begun before the rating came back: nothing is said in Build mode.
  BuildPuzzle({" .B", "G.F", "  A"}, "ABCDEFG");
  EnterBuild(3, 3);
  ASSERT_EQ(form->Mode(), TMode::Build);
  EXPECT_EQ(Said(), "");
  // The next build is rated as its own.
  Click(form->ModeGrp->Item(0));
  BuildPuzzle({"D. ", " .F", " C "}, "ABCDEFG");
  EXPECT_EQ(Said(), "This puzzle has exactly one solution. Level 1 (singles).");
  // Another puzzle put in its place takes the rating away with it.
  dialogs->confirmAnswers.push_back(true);
  Click(form->EditPuzzleBtn);
  EXPECT_EQ(Said(), "");
}

}  // namespace
}  // namespace spandle::testing
