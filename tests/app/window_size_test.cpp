// The window made larger, smaller or maximised: its content follows at the scale that fits,
// centred, and the size the user gave it is kept for the next start where it still fits.
#include <gtest/gtest.h>
#include <QSettings>
#include <QTemporaryDir>

#include "desktop_identity.h"
#include "screen_fixture.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

class WindowSizeTest : public ::testing::Test {
 protected:
  void SetUp() override { OptionSettings()->clear(); }
  void TearDown() override { OptionSettings()->clear(); }

  std::unique_ptr<TForm1> Open() {
    auto form = std::make_unique<TForm1>(std::make_unique<TScriptedDialogs>(), dir.path());
    EXPECT_TRUE(ShowOn(*form, ScreenNamed("Desktop")));
    return form;
  }
  // Resizes as a user would, and waits for the content to follow.
  static void Resize(TForm1& form, QSize size) {
    form.resize(size);
    QTest::qWait(80);
  }
  QTemporaryDir dir;
};

TEST_F(WindowSizeTest, TheContentGrowsWithTheWindowAndStaysCentredAndWhole) {
  auto form = Open();
  const int usual = form->StringGrid1->width();
  Resize(*form, QSize(1800, 1100));
  const double scale = std::min(1800 / 1811.0, 1100 / 1017.0);
  EXPECT_NEAR(form->StringGrid1->width(), 291 * scale, 2);
  EXPECT_GT(form->StringGrid1->width(), usual * 14 / 10);
  EXPECT_EQ(form->StringGrid1->DefaultColWidth(), form->StringGrid1->width() / 4);
  // Wider than the design's proportions: the content is centred across.
  EXPECT_NEAR(form->Panel1->x(), (1800 - form->Panel1->width()) / 2, 1);
  EXPECT_TRUE(form->rect().contains(form->StaticText1->geometry()));
  // The marks and letters keep drawing at the new size: a letter typed shows.
  form->StringGrid1->SetCurrent(1, 0);
  QTest::keyClicks(form->StringGrid1, "B");
  EXPECT_EQ(form->StringGrid1->Cell(1, 0), "B");
}

TEST_F(WindowSizeTest, MaximisedItFillsTheScreen) {
  auto form = Open();
  form->showMaximized();
  QTest::qWait(100);
  ASSERT_TRUE(form->isMaximized());
  EXPECT_GT(form->StringGrid1->width(), 291 * 0.9);
}

TEST_F(WindowSizeTest, TheSizeGivenByTheUserComesBackAtTheNextStart) {
  {
    auto form = Open();
    Resize(*form, QSize(1500, 900));
    form->close();
  }
  auto again = Open();
  EXPECT_EQ(again->size(), QSize(1500, 900));
  EXPECT_NEAR(again->StringGrid1->width(), 291 * std::min(1500 / 1811.0, 900 / 1017.0), 2);
}

TEST_F(WindowSizeTest, AKeptSizeThatNoLongerFitsTheScreenIsNotUsed) {
  OptionSettings()->setValue("Window/Size", QSize(5000, 4000));
  auto form = Open();
  EXPECT_EQ(form->size(), QSize(1207, 678));
}

}  // namespace
}  // namespace spandle::testing
