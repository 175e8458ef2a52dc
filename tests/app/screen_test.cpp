// The window on the screen: the scale that fits it, its frame kept on the screen, labels whose
// text fits, a long name cut short, readable colours under a dark theme, and cells that keep
// their colours.
#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWindow>
#include <cmath>

#include "fit_label.h"
#include "screen_fit.h"
#include "screen_fixture.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

constexpr double kUsual = 2.0 / 3.0;
const QSize kDesign(1811, 1017);

TEST(ScreenFit, TheScaleFitsTheWindowAndItsFrameAndNeverGrowsBeyondTheResolution) {
  struct Case {
    const char* what;
    QRect available;
    QMargins frame;
    double preferred, expected;
  };
  const Case cases[] = {
      {"a desktop screen keeps the usual scale", {0, 0, 1920, 1160}, {4, 30, 4, 4}, kUsual, kUsual},
      {"1024 x 768: the width decides", {0, 0, 1024, 768}, {4, 30, 4, 4}, kUsual, 1016.0 / 1811},
      {"1600 x 1000 at 1.5: 1066 x 666 logical",
       {0, 0, 1066, 666},
       {0, 0, 0, 0},
       kUsual,
       1066.0 / 1811},
      {"a short wide screen: the height decides",
       {0, 0, 2400, 700},
       {0, 40, 0, 0},
       kUsual,
       660.0 / 1017},
      {"a screen of twice the resolution asks for more",
       {0, 0, 4000, 2400},
       {0, 0, 0, 0},
       4.0 / 3,
       4.0 / 3},
      {"a screen at an offset", {1920, 0, 1024, 768}, {0, 0, 0, 0}, kUsual, 1024.0 / 1811},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(FitScale(kDesign, c.available, c.frame, c.preferred), c.expected, 1e-9) << c.what;
}

TEST(ScreenFit, TheFrameIsCentredAndItsTopLeftCornerStaysOnTheScreen) {
  EXPECT_EQ(FramePosition({1000, 600}, {0, 0, 1200, 800}), QPoint(100, 100));
  EXPECT_EQ(FramePosition({1000, 600}, {1920, 24, 1200, 800}), QPoint(2020, 124));
  EXPECT_EQ(FramePosition({1300, 900}, {0, 24, 1200, 800}), QPoint(0, 24));
  EXPECT_EQ(FramePosition({1300, 900}, {-1200, 0, 1200, 800}), QPoint(-1200, 0));
}

TEST(WindowOnScreen, TheWindowAndItsFrameFitEachScreen) {
  for (const char* name : kScreenNames) {
    QScreen* screen = ScreenNamed(name);
    if (!screen) GTEST_SKIP() << "the offscreen platform has no screen " << name;
    QTemporaryDir dir;
    TForm1 form(std::make_unique<TScriptedDialogs>(), dir.path());
    ASSERT_TRUE(ShowOn(form, screen)) << name;
    QTest::qWait(20);
    const QRect area = screen->availableGeometry();
    EXPECT_TRUE(area.contains(form.frameGeometry()))
        << name << ": frame " << form.frameGeometry().x() << "," << form.frameGeometry().y() << " "
        << form.frameGeometry().width() << "x" << form.frameGeometry().height();
    // Never larger than 2/3 of the designed pixels; as large as that where it fits.
    EXPECT_LE(form.width(), 1207) << name;
    if (area.width() >= 1220 && area.height() >= 720) {
      EXPECT_EQ(form.size(), QSize(1207, 678)) << name;
    }
    // The controls keep their designed proportions: the grid stays where it was designed.
    const double scale = form.width() / 1811.0;
    EXPECT_NEAR(form.StringGrid1->geometry().left(), 830 * scale, 2) << name;
    EXPECT_NEAR(form.StringGrid1->width(), 291 * scale, 2) << name;
    // The cells follow the grid's size (4 x 4 after the start-up).
    EXPECT_EQ(form.StringGrid1->DefaultColWidth(), form.StringGrid1->width() / 4) << name;
    // The Build panel's Check button lies inside the window.
    const QRect check(form.BuildCheckBtn->mapTo(&form, QPoint(0, 0)), form.BuildCheckBtn->size());
    EXPECT_TRUE(form.rect().contains(check)) << name;
  }
}

// The lengths of the runs of black pixels met along a line of the image, between others.
std::vector<int> BlackRuns(const QImage& image, QPoint from, QPoint step, int count) {
  std::vector<int> runs;
  int run = 0;
  for (int i = 0; i < count; ++i) {
    const QColor colour(image.pixel(from + i * step));
    if (colour.red() < 60 && colour.green() < 60 && colour.blue() < 60) {
      ++run;
    } else {
      if (run > 0 && i > run) runs.push_back(run);  // a run from the edge is no line
      run = 0;
    }
  }
  return runs;
}

TEST(WindowOnScreen, GridLinesAreEquallyThickAtAFractionalScale) {
  QScreen* screen = ScreenNamed("Scaled");
  if (!screen) GTEST_SKIP() << "the offscreen platform has no scaled screen";
  QTemporaryDir dir;
  TForm1 form(std::make_unique<TScriptedDialogs>(), dir.path());
  ASSERT_TRUE(ShowOn(form, screen));
  TStringGrid* grid = form.StringGrid1;
  const double ratio = grid->devicePixelRatioF();
  ASSERT_GT(ratio, 1.0);
  ASSERT_NE(ratio, std::floor(ratio));
  const QImage image = grid->grab().toImage();
  // Across the third row (four open cells) and down the second column (three open cells).
  const int across = static_cast<int>(grid->CellRectF(0, 2).center().y() * ratio);
  const int down = static_cast<int>(grid->CellRectF(1, 0).center().x() * ratio);
  const std::vector<int> vertical = BlackRuns(image, {0, across}, {1, 0}, image.width());
  const std::vector<int> horizontal = BlackRuns(
      image, {down, 0}, {0, 1}, static_cast<int>(grid->CellRectF(1, 2).bottom() * ratio) + 3);
  ASSERT_EQ(vertical.size(), 4u);    // the lines between and after the four cells
  ASSERT_GE(horizontal.size(), 2u);  // between the three open cells
  for (int run : vertical) EXPECT_EQ(run, vertical[0]);
  for (int run : horizontal) EXPECT_EQ(run, vertical[0]);
}

// The text as drawn fits the label in the font it is drawn in.
void ExpectShownWhole(QLabel* label, const char* what) {
  auto* fit = qobject_cast<TFitLabel*>(label);
  ASSERT_NE(fit, nullptr) << what;
  EXPECT_EQ(fit->ShownText(), fit->text()) << what;
  EXPECT_TRUE(fit->Fits(fit->FittedFont(), fit->text())) << what;
  EXPECT_GE(fit->FittedFont().pixelSize(), fit->MinimumPixelSize()) << what;
}

TEST_F(WindowTest, DesignedLabelsShrinkTheirFontUntilTheTextFits) {
  ExpectShownWhole(form->Label2, "Letters to use");
  ExpectShownWhole(form->Label3, "Click below to load a puzzle");
  // Twenty-five fill letters, as "5x5 Fruit" has.
  BuildPuzzle({"     ", "  M  ", "     ", "     ", "     "}, "LLLLLEEEEEMMMMMOOOOONNNNN", false,
              true);
  EXPECT_EQ(form->FillLetters().size(), 25u);
  ExpectShownWhole(form->LetterLbl, "All fill letters");
  ExpectShownWhole(form->AvailLbl, "Available letters");
  ExpectShownWhole(form->AdvancedLbl, "the row, column and diagonal notice");
  // Fewer letters than blank cells: the notice of surplus blanks.
  BuildPuzzle({"   ", "   ", "   "}, "ACE");
  ASSERT_TRUE(form->ExtraBlacksLbl->isVisible());
  ExpectShownWhole(form->ExtraBlacksLbl, "the surplus-blank notice");
}

TEST_F(WindowTest, AVeryLongNameIsCutShortInTheLabelAndWholeInItsTooltip) {
  std::string name;
  while (name.size() < 1000) name += "Puzzle " + std::to_string(name.size()) + " ";
  name.resize(1000);
  dialogs->inputAnswers.push_back(name);
  Click(form->SaveBtn);
  EXPECT_EQ(form->PuzzleName(), name);
  auto* label = qobject_cast<TFitLabel*>(form->Label1);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text().toStdString(), name);
  EXPECT_EQ(label->toolTip().toStdString(), name);
  const QString shown = label->ShownText();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(QString::fromStdString(name).startsWith(shown.chopped(1)));
  EXPECT_LE(QFontMetrics(label->FittedFont()).horizontalAdvance(shown),
            label->contentsRect().width());
  // Readable: no smaller than 16 designed pixels (11 at the usual scale).
  EXPECT_GE(label->FittedFont().pixelSize(), 11 * form->width() / 1207);
}

// WCAG contrast ratio between two colours.
double Contrast(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto channel = [](double v) {
      v /= 255.0;
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
  };
  const double la = luminance(a) + 0.05, lb = luminance(b) + 0.05;
  return la > lb ? la / lb : lb / la;
}

class DarkThemeTest : public WindowTest {
 protected:
  void SetUp() override {
    saved_ = QApplication::palette();
    QPalette dark;
    for (const auto& [role, colour] : std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
             {QPalette::Window, QColor(53, 53, 53)},
             {QPalette::WindowText, Qt::white},
             {QPalette::Base, QColor(30, 30, 30)},
             {QPalette::Text, QColor(230, 230, 230)},
             {QPalette::Button, QColor(53, 53, 53)},
             {QPalette::ButtonText, Qt::white},
             {QPalette::Highlight, QColor(42, 130, 218)},
             {QPalette::HighlightedText, Qt::black}})
      dark.setColor(role, colour);
    QApplication::setPalette(dark);
    WindowTest::SetUp();
  }
  void TearDown() override {
    form.reset();
    QApplication::setPalette(saved_);
  }
  QPalette saved_;
};

TEST_F(DarkThemeTest, TextOnEveryDesignedBackgroundStaysReadable) {
  struct Case {
    const char* what;
    QWidget* widget;
    QPalette::ColorRole background, ink;
    QColor designed;
  };
  const Case cases[] = {
      {"Memo1", form->Memo1, QPalette::Base, QPalette::Text, QColor(255, 255, 234)},
      {"PlayMemo", form->PlayMemo, QPalette::Base, QPalette::Text, QColor(255, 255, 221)},
      {"BuildMemo", form->BuildMemo, QPalette::Base, QPalette::Text, QColor(255, 255, 221)},
      {"CaseTextMemo", form->CaseTextMemo, QPalette::Base, QPalette::Text, QColor(255, 255, 221)},
      {"ExtraBlacksLbl", form->ExtraBlacksLbl, QPalette::Window, QPalette::WindowText,
       QColor(255, 255, 221)},
      {"AdvancedLbl", form->AdvancedLbl, QPalette::Window, QPalette::WindowText,
       QColor(255, 255, 221)},
      {"ColGrp", form->ColGrp, QPalette::Window, QPalette::WindowText, QColor(166, 202, 240)},
      {"RowGrp's items", form->RowGrp->Item(0), QPalette::Window, QPalette::WindowText,
       QColor(166, 202, 240)},
      {"Label2", form->Label2, QPalette::Window, QPalette::WindowText, QColor(166, 202, 240)},
      {"ConsecCheckBox", form->ConsecCheckBox, QPalette::Window, QPalette::WindowText,
       QColor(166, 202, 240)},
  };
  for (const Case& c : cases) {
    const QPalette palette = c.widget->palette();
    EXPECT_EQ(palette.color(c.background), c.designed) << c.what;
    EXPECT_GE(Contrast(palette.color(c.ink), palette.color(c.background)), 7.0) << c.what;
  }
  // The Build panel's controls, greyed while a job runs, differ from the active ones and can
  // still be read.
  const QPalette panel = form->ConsecCheckBox->palette();
  const QColor locked = panel.color(QPalette::Disabled, QPalette::WindowText);
  EXPECT_NE(locked, panel.color(QPalette::Active, QPalette::WindowText));
  EXPECT_GE(Contrast(locked, panel.color(QPalette::Disabled, QPalette::Window)), 3.0);
  // The link line and the name keep a blue that can be read on the dark window.
  for (QWidget* blue :
       {static_cast<QWidget*>(form->StaticText1), static_cast<QWidget*>(form->Label1)})
    EXPECT_GE(Contrast(blue->palette().color(QPalette::WindowText),
                       blue->palette().color(QPalette::Window)),
              4.5)
        << blue->objectName().toStdString();
}

TEST_F(DarkThemeTest, GridCellsKeepTheirDesignedColours) {
  const QImage image = grid->grab().toImage();
  auto at = [&](int column, int row, QPoint offset) {
    return QColor(image.pixel(grid->CellRect(column, row).topLeft() + offset));
  };
  EXPECT_EQ(at(1, 0, {2, 2}), QColor(Qt::white)) << "a blank cell";
  EXPECT_EQ(at(0, 0, {10, 10}), QColor(Qt::black)) << "a blacked-out cell";
  EXPECT_EQ(at(2, 0, {2, 2}), QColor(Qt::white)) << "behind a given letter";
  bool red = false;
  const QRect given = grid->CellRect(2, 0);
  for (int x = given.left(); x <= given.right() && !red; ++x)
    for (int y = given.top(); y <= given.bottom() && !red; ++y)
      red = QColor(image.pixel(x, y)) == QColor(255, 0, 0);
  EXPECT_TRUE(red) << "the given D is red";
}

}  // namespace
}  // namespace spandle::testing
