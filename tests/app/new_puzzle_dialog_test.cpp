// The "New puzzle" box on its own: it shows the choice offered, answers the keyboard, and
// names a choice that cannot be made instead of closing.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "new_puzzle_dialog.h"

namespace spandle::testing {
namespace {

TGeneratorSettings Offered() {
  TGeneratorSettings offered;
  offered.cols = 5;
  offered.rows = 3;
  offered.rules = TRuleChoice::Both;
  offered.style = TLetterStyle::Repeated;
  offered.surplusBlanks = true;
  offered.level = 2;
  offered.seed = 4321;
  return offered;
}

TEST(NewPuzzleDialog, ShowsTheOfferedChoiceAndGivesItBack) {
  TNewPuzzleDialog dialog(Offered());
  EXPECT_EQ(SettingsName(dialog.Settings()), SettingsName(Offered()));
  EXPECT_EQ(dialog.NumberEdit->text().toStdString(), "4321");
  EXPECT_TRUE(dialog.ProblemLbl->isHidden());
}

TEST(NewPuzzleDialog, TheKeyboardAloneMakesAChoice) {
  TNewPuzzleDialog dialog(Offered());
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  // The box opens on the columns; Up picks 4. Tab leads on to the rows, the rules, the letters,
  // the extra blanks, the level and the number.
  QWidget* focused = QApplication::focusWidget();
  ASSERT_EQ(focused, dialog.ColumnsBox);
  QTest::keyClick(focused, Qt::Key_Up);
  QTest::keyClick(focused, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), dialog.RowsBox);
  QTest::keyClick(dialog.RowsBox, Qt::Key_Down);
  // Alt and the underlined letter go straight to a row.
  QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), dialog.LevelBox);
  QTest::keyClick(dialog.LevelBox, Qt::Key_Down);
  QTest::keyClick(&dialog, Qt::Key_B, Qt::AltModifier);  // the extra blanks box
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.SurplusBox->isChecked(); }, 2000));
  QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), dialog.NumberEdit);
  dialog.NumberEdit->selectAll();
  QTest::keyClicks(dialog.NumberEdit, "12x7");  // only digits are taken
  QTest::keyClick(dialog.NumberEdit, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const TGeneratorSettings chosen = dialog.Settings();
  EXPECT_EQ(chosen.cols, 4);
  EXPECT_EQ(chosen.rows, 4);
  EXPECT_EQ(chosen.level, 3);
  EXPECT_FALSE(chosen.surplusBlanks);
  EXPECT_EQ(chosen.seed, 127u);
  EXPECT_EQ(chosen.rules, TRuleChoice::Both);
}

TEST(NewPuzzleDialog, AChoiceThatCannotBeMadeIsNamedAndTheBoxStaysOpen) {
  struct Case {
    const char* what;
    int rules, letters;
    const char* number;
  };
  const Case cases[] = {
      {"different letters under the line rule alone", 1, 0, "5"},
      {"different letters under both rules", 2, 0, "5"},
      {"no number", 0, 0, ""},
  };
  for (const Case& c : cases) {
    TNewPuzzleDialog dialog(Offered());
    dialog.show();
    dialog.RulesBox->setCurrentIndex(c.rules);
    dialog.LettersBox->setCurrentIndex(c.letters);
    dialog.NumberEdit->setText(c.number);
    EXPECT_FALSE(dialog.ProblemLbl->isHidden()) << c.what;
    EXPECT_FALSE(dialog.ProblemLbl->text().isEmpty()) << c.what;
    if (*c.number) {
      EXPECT_EQ(dialog.ProblemLbl->text().toStdString(), CheckSettings(dialog.Settings()));
    }
    QTest::mouseClick(dialog.GenerateBtn, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible()) << c.what;
    EXPECT_NE(dialog.result(), QDialog::Accepted) << c.what;
    // Put right, the reason goes and Generate closes the box.
    dialog.RulesBox->setCurrentIndex(0);
    dialog.NumberEdit->setText("8");
    EXPECT_TRUE(dialog.ProblemLbl->isHidden()) << c.what;
    QTest::mouseClick(dialog.GenerateBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.what;
  }
}

// Each row keeps the room its text needs when the reason shows under the rows: the box grows
// instead of squeezing the rows together.
TEST(NewPuzzleDialog, TheReasonShownMakesRoomForItselfAndTheRows) {
  TNewPuzzleDialog dialog(Offered());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QApplication::processEvents();
  const int heightBefore = dialog.height();
  dialog.RulesBox->setCurrentIndex(1);
  dialog.LettersBox->setCurrentIndex(0);  // different letters under the line rule alone
  ASSERT_FALSE(dialog.ProblemLbl->isHidden());
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_GT(dialog.height(), heightBefore);
  for (QLabel* label : {dialog.LevelLbl, dialog.ProblemLbl}) {
    EXPECT_GE(label->height(), label->heightForWidth(label->width()))
        << label->objectName().toStdString();
    EXPECT_TRUE(dialog.rect().contains(label->geometry())) << label->objectName().toStdString();
  }
  // The level's text ends above the number's row, the reason above the buttons.
  EXPECT_LT(dialog.LevelLbl->geometry().bottom(), dialog.NumberEdit->geometry().top());
  EXPECT_LT(dialog.ProblemLbl->geometry().bottom(),
            dialog.GenerateBtn->mapTo(&dialog, QPoint(0, 0)).y());
}

}  // namespace
}  // namespace spandle::testing
