// Build mode: the confirmation, the size groups, typing given letters and blacked-out cells,
// Build complete, Restart, and the rule boxes.
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "texts.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

TEST_F(WindowTest, AnsweringNoKeepsPlayModeAndThePuzzle) {
  Click(form->ModeGrp->Item(1));
  EXPECT_EQ(dialogs->questions, std::vector<std::string>{texts::kBuildQuestion});
  EXPECT_EQ(form->ModeGrp->ItemIndex(), 0);
  EXPECT_EQ(form->Mode(), TMode::Play);
  EXPECT_FALSE(form->BuildPanel->isVisible());
  EXPECT_EQ(Rows(), kDefaultRows);
  EXPECT_TRUE(form->LetterLbl->isVisible());
}

TEST_F(WindowTest, AnsweringYesEntersBuildModeWithABlankGridOfTheChosenSize) {
  dialogs->confirmAnswers.push_back(true);
  Click(form->ModeGrp->Item(1));
  EXPECT_EQ(form->Mode(), TMode::Build);
  EXPECT_TRUE(form->BuildPanel->isVisible());
  EXPECT_FALSE(form->LetterLbl->isVisible());
  EXPECT_FALSE(form->AvailLbl->isVisible());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"    ", "    ", "    ", "    "}));
  Click(form->ColGrp->Item(2));
  Click(form->RowGrp->Item(0));
  EXPECT_EQ(form->GridSize(), (TPoint{5, 3}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"     ", "     ", "     "}));
}

TEST_F(WindowTest, BuildingAPuzzleMakesItTheCurrentOneAndRestartBringsItBack) {
  BuildPuzzle({"A. ", "   ", " .E"}, "ACEGI");
  EXPECT_EQ(form->Mode(), TMode::Play);
  EXPECT_FALSE(form->BuildPanel->isVisible());
  EXPECT_EQ(form->ModeGrp->ItemIndex(), 0);
  EXPECT_EQ(form->PuzzleBoard(), TBoardrec::FromRows({"A. ", "   ", " .E"}));
  EXPECT_EQ(form->PrefillCount(), 2);
  EXPECT_EQ(form->LetterLbl->text().toStdString(), "All fill letters: A, C, E, G, I");
  EXPECT_EQ(form->AvailLbl->text().toStdString(), "Available letters: C, G, I");
  // Five blanks for three letters: the surplus-blanks notice shows, and double clicks black out.
  EXPECT_TRUE(form->ExtraBlacksLbl->isVisible());
  DoubleClickCell(2, 0);
  EXPECT_EQ(grid->Cell(2, 0), ".");
  TypeAt(1, 1, 'G');
  Click(form->RestartBtn);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"A. ", "   ", " .E"}));
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(WindowTest, BuildCompleteWithAGivenLetterOutsideTheSetShowsTheAnalysisMessage) {
  BuildPuzzle({"Z  ", "   ", "   "}, "ABC");
  EXPECT_EQ(dialogs->messages.size(), 2u);
  for (const std::string& message : dialogs->messages)
    EXPECT_EQ(message, "Prefiiled letter Z is not one of the first 9 letters, correct and retry");
  EXPECT_EQ(form->ModeGrp->ItemIndex(), 0);
}

TEST_F(WindowTest, BuildModeKeysRecordGivenCellsAndDiscardLineBreaks) {
  EnterBuild(3, 3);
  TypeAt(0, 0, 'b');
  TypeAt(1, 0, '.');
  EXPECT_EQ(grid->Cell(0, 0), "B");
  EXPECT_EQ(grid->Cell(1, 0), ".");
  EXPECT_EQ(form->PrefillCount(), 1);
  // A space on a letter un-records it and leaves it standing.
  TypeAt(0, 0, ' ');
  EXPECT_EQ(grid->Cell(0, 0), "B");
  EXPECT_EQ(form->PrefillCount(), 0);
  // Characters that would break the library file's lines are dropped.
  ClickCell(2, 2);
  QTest::sendKeyEvent(QTest::Click, grid, Qt::Key_Return, "\r", Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Click, grid, Qt::Key_unknown, "\n", Qt::NoModifier);
  EXPECT_EQ(grid->Cell(2, 2), " ");
  EXPECT_EQ(form->PrefillCount(), 0);
  // Two double clicks on a letter make it "." and then " ".
  DoubleClickCell(0, 0);
  EXPECT_EQ(grid->Cell(0, 0), ".");
  DoubleClickCell(0, 0);
  EXPECT_EQ(grid->Cell(0, 0), " ");
}

TEST_F(WindowTest, ASizeChangeInBuildModeForgetsTheGivenCellsAndRestartKeepsThePuzzleSize) {
  EnterBuild(4, 4);
  TypeAt(3, 3, 'A');
  EXPECT_EQ(form->PrefillCount(), 1);
  Click(form->ColGrp->Item(0));
  EXPECT_EQ(form->PrefillCount(), 0);
  EXPECT_TRUE(form->PrefillCells().empty());
  // Restart brings back the default puzzle at its own 4 x 4 size.
  Click(form->RestartBtn);
  EXPECT_EQ(form->GridSize(), (TPoint{4, 4}));
  EXPECT_EQ(Rows(), kDefaultRows);
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(WindowTest, TheRuleBoxesSetTheRules) {
  EnterBuild(4, 4);
  Click(form->ConsecCheckBox);
  EXPECT_FALSE(form->Rules().ConsecRule);
  Click(form->AdvancedCheckBox);
  EXPECT_TRUE(form->Rules().DiagRule);
  Click(form->ConsecCheckBox);
  EXPECT_TRUE(form->Rules().ConsecRule);
}

TEST_F(WindowTest, TheLettersBoxTakesUpperCaseOnly) {
  EnterBuild(4, 4);
  form->Edit1->clear();
  QTest::keyClicks(form->Edit1, "abc");
  EXPECT_EQ(form->Edit1->text().toStdString(), "ABC");
}

TEST_F(WindowTest, TheLettersBoxTakesOneByteCharactersOtherThanTheCellCodes) {
  EnterBuild(4, 4);
  form->Edit1->clear();
  // Typed one by one: "ab1 .\u00e9[]" and a euro sign; the space, the full stop and the euro
  // sign stay out, the small e-acute comes in as its capital.
  for (const QChar ch : QString::fromUtf8("ab1 .\u00e9[]\u20ac"))
    QTest::sendKeyEvent(QTest::Click, form->Edit1, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  EXPECT_EQ(form->Edit1->text(), QString::fromUtf8("AB1\u00c9[]"));
  Click(form->BuldDoneBtn);
  EXPECT_EQ(form->FillLetters(), "AB1\xC9[]");
}

TEST_F(WindowTest, RestartOrALoadInBuildModeReturnsToPlay) {
  // A library with one puzzle to load.
  {
    QFile file(QDir(dir.path()).filePath("Spandle.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Small]\nCols=3\nRows=3\nOrigAvailable=ACE\nConsecrule=1\nBlack=00,\n");
  }
  form.reset();
  Open(dir.path());
  for (const bool load : {false, true}) {
    EnterBuild(4, 4);
    ASSERT_EQ(form->Mode(), TMode::Build);
    if (load)
      QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                        form->ListBox1->visualItemRect(form->ListBox1->item(0)).center());
    else
      Click(form->RestartBtn);
    EXPECT_EQ(form->Mode(), TMode::Play) << (load ? "load" : "restart");
    // Typing follows Play mode: a letter outside the set is refused, not written.
    dialogs->messages.clear();
    TypeAt(1, 1, 'Z');
    EXPECT_EQ(dialogs->messages,
              std::vector<std::string>{
                  "Only space or usable letters in a non-prefilled locationare allowed here "})
        << (load ? "load" : "restart");
    EXPECT_EQ(grid->Cell(1, 1), " ");
    // The panel and the "Build" choice stay on screen until a mode is chosen.
    EXPECT_TRUE(form->BuildPanel->isVisible());
    Click(form->ModeGrp->Item(0));
  }
}

TEST_F(WindowTest, AFailedAnalysisLeavesTheLabelsAsTheyWere) {
  const QString letters = form->LetterLbl->text();
  const QString avail = form->AvailLbl->text();
  const QString name = form->NameLbl->text();
  // The default grid with a letter set that lacks its given D.
  form->Edit1->setText("ABCEFGHIJK");
  Click(form->RestartBtn);
  EXPECT_EQ(dialogs->messages,
            std::vector<std::string>{
                "Prefiiled letter D is not one of the first 10 letters, correct and retry"});
  EXPECT_EQ(form->LetterLbl->text(), letters);
  EXPECT_EQ(form->AvailLbl->text(), avail);
  EXPECT_EQ(form->NameLbl->text(), name);
  EXPECT_TRUE(form->LetterLbl->isVisible());
}

TEST_F(WindowTest, TheSurplusNoticeStaysThroughPlayModeAnalyses) {
  BuildPuzzle({"   ", "   ", "   "}, "ACEGI");
  ASSERT_TRUE(form->ExtraBlacksLbl->isVisible());
  // The player blacks out the four surplus cells: now the letters fill the blanks exactly.
  for (const auto& [column, row] :
       {std::pair(0, 1), std::pair(1, 0), std::pair(1, 2), std::pair(2, 1)})
    DoubleClickCell(column, row);
  // Choosing Build and answering No analyses this grid twice in Play mode.
  Click(form->ModeGrp->Item(1));
  ASSERT_EQ(form->Mode(), TMode::Play);
  EXPECT_TRUE(form->ExtraBlacksLbl->isVisible());
  // Double clicks still black out cells.
  DoubleClickCell(0, 0);
  EXPECT_EQ(grid->Cell(0, 0), ".");
  EXPECT_TRUE(dialogs->messages.empty());
}

}  // namespace
}  // namespace spandle::testing

namespace spandle::testing {
namespace {

// A puzzle built and not saved: each way of leaving it asks first, and No keeps it.
TEST_F(WindowTest, LeavingABuiltPuzzleThatWasNeverSavedAsksFirst) {
  const std::vector<std::string> built = {"   ", " A ", "   "};
  BuildPuzzle(built, "ABCDEFGHI");
  struct Case {
    const char* what;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"a new build", [this] { Click(form->ModeGrp->Item(1)); }},
      {"a code", [this] { Click(form->EnterCodeBtn); }},
      {"a new puzzle", [this] { Click(form->NewPuzzleBtn); }},
      {"closing", [this] { form->close(); }},
  };
  for (const Case& c : cases) {
    dialogs->unsavedQuestions.clear();
    dialogs->leaveUnsavedAnswers = {false};
    c.leave();
    EXPECT_EQ(dialogs->unsavedQuestions, std::vector<std::string>{texts::kUnsavedQuestion})
        << c.what;
    EXPECT_TRUE(form->isVisible()) << c.what;
    EXPECT_EQ(form->Mode(), TMode::Play) << c.what;
    EXPECT_EQ(Rows(), built) << c.what;
  }
  // Saved, it is left without a question.
  dialogs->inputAnswers.push_back("Built");
  Click(form->SaveBtn);
  dialogs->unsavedQuestions.clear();
  form->close();
  EXPECT_TRUE(dialogs->unsavedQuestions.empty());
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace spandle::testing
