// The library through the window: save and load again, the list and name after a save, a
// refused save, and Cancel in the name box.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include "fit_label.h"
#include "texts.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

// Drives a real window with mouse clicks and scripted dialog answers, then checks both the widgets
// and the Spandle.ini it writes in a temporary folder. The WindowTest cases go from the window to
// the file. The LoadTest cases go the other way: a hand-written file is put in place first and its
// sections are then picked from the list. Dialog answers are queued before the click that uses
// them, and messages pile up in the dialogs object, so a test clears them before counting new
// ones. ReadFile gives an empty array when the file cannot be opened, which makes the content
// checks fail with empty output.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(WindowTest, SaveThenLoadGivesThePuzzleBack) {
  BuildPuzzle({"A.  ", " .  ", "  E ", "    "}, "ACEGIK", true, true);
  dialogs->inputAnswers.push_back(std::string("Corner"));
  Click(form->SaveBtn);
  // One prompt is recorded as caption, text and offered name joined by bars. The offered name is
  // still "Default" because building a puzzle does not rename it.
  EXPECT_EQ(dialogs->prompts, std::vector<std::string>{std::string(texts::kSaveCaptionBox) + "|" +
                                                       texts::kSavePrompt + "|Default"});
  // The streamed messages[0] is evaluated only when the check fails, that is, when there is a
  // message to show.
  EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages[0];
  // The new name is listed and shown at once.
  ASSERT_EQ(form->ListBox1->count(), 1);
  EXPECT_EQ(form->ListBox1->item(0)->text().toStdString(), "Corner");
  EXPECT_EQ(form->Label1->text().toStdString(), "Corner");
  EXPECT_EQ(form->PuzzleName(), "Corner");

  // A fresh window on the same folder lists it and loads it.
  form.reset();
  // The first window is already destroyed, so what is checked from here on can only have come from
  // the folder.
  Open(dir.path());
  ASSERT_EQ(form->ListBox1->count(), 1);
  QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                    form->ListBox1->visualItemRect(form->ListBox1->item(0)).center());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"A.  ", " .  ", "  E ", "    "}));
  EXPECT_EQ(form->FillLetters(), "ACEGIK");
  EXPECT_TRUE(form->Rules().DiagRule);
  EXPECT_TRUE(form->AdvancedCheckBox->isChecked());
  EXPECT_TRUE(form->ConsecCheckBox->isChecked());
  EXPECT_TRUE(form->AdvancedLbl->isVisible());
  EXPECT_EQ(form->PuzzleName(), "Corner");
  // The givens are the A at column 0, row 0 and the E at column 2, row 2.
  EXPECT_EQ(form->PrefillCount(), 2);
  EXPECT_EQ(form->Mode(), TMode::Play);
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(WindowTest, ALongNameIsShownInFull) {
  const std::string name = "A rather long puzzle name for the smallest grid";
  dialogs->inputAnswers.push_back(name);
  Click(form->SaveBtn);
  EXPECT_EQ(form->Label1->text().toStdString(), name);
  auto* label = qobject_cast<TFitLabel*>(form->Label1);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->ShownText().toStdString(), name);
  // The text is measured in the font the label chose for itself, which must make the whole name
  // fit its width.
  EXPECT_LE(QFontMetrics(label->FittedFont()).horizontalAdvance(name.c_str()), label->width());
  EXPECT_EQ(form->NameLbl->text().toStdString(), "Current puzzle:\n" + name);
}

TEST_F(WindowTest, SavingTheDefaultPuzzleWritesItsSection) {
  Click(form->SaveBtn);  // OK on the offered name
  const QByteArray file = ReadFile(QDir(dir.path()).filePath("Spandle.ini"));
  EXPECT_TRUE(file.contains("[Default]")) << file.toStdString();
  // Each cell is written as column then row: 13 is column 1, row 3, a black cell, while column 3,
  // row 1 is a blank one.
  EXPECT_TRUE(file.contains("Black=00,01,03,13,23,30,")) << file.toStdString();
  // A given adds its letter to the cell, so 21G is a G at column 2, row 1. OrigAvailable still
  // lists the letters of the givens.
  EXPECT_TRUE(file.contains("Prefill=20D,21G,32I,")) << file.toStdString();
  EXPECT_TRUE(file.contains("OrigAvailable=ABCDEFGHIJ")) << file.toStdString();
}

// The A typed while building is saved as a given, and it also stays in the saved letter set.
TEST_F(WindowTest, ASaveInBuildModeKeepsTheLettersBeingBuilt) {
  EnterBuild(3, 3);
  form->Edit1->setText("ACE");
  TypeAt(0, 0, 'A');
  dialogs->inputAnswers.push_back(std::string("Small"));
  Click(form->SaveBtn);
  const QByteArray file = ReadFile(QDir(dir.path()).filePath("Spandle.ini"));
  EXPECT_TRUE(file.contains("OrigAvailable=ACE")) << file.toStdString();
  EXPECT_TRUE(file.contains("Prefill=00A,")) << file.toStdString();
}

// Uses no fixture, because the blocking folder must exist before the window opens on it.
TEST(WindowLibrary, ASaveThatCannotBeWrittenShowsTheMessageAndLosesNothing) {
  QTemporaryDir dir;
  // The library's place is taken by a folder, so the file cannot be written.
  ASSERT_TRUE(QDir(dir.path()).mkdir("Spandle.ini"));
  auto scripted = std::make_unique<TScriptedDialogs>();
  // The form takes ownership of the dialogs, so this plain pointer is good only while the form
  // lives.
  TScriptedDialogs* dialogs = scripted.get();
  TForm1 form(std::move(scripted), dir.path());
  form.show();
  form.FormActivate();
  // Drops whatever opening the window reported, so that the count below covers the save alone.
  dialogs->messages.clear();
  form.StringGrid1->SetCurrent(1, 0);
  QTest::keyClicks(form.StringGrid1, "B");
  dialogs->inputAnswers.push_back(std::string("Kept"));
  QTest::mouseClick(form.SaveBtn, Qt::LeftButton);
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_NE(dialogs->messages[0].find("Spandle.ini"), std::string::npos) << dialogs->messages[0];
  EXPECT_EQ(form.PuzzleName(), "Default");
  EXPECT_EQ(form.Label1->text().toStdString(), "Default");
  EXPECT_EQ(form.ListBox1->count(), 0);
  EXPECT_EQ(form.StringGrid1->Cell(1, 0), "B");
}

}  // namespace
}  // namespace spandle::testing

namespace spandle::testing {
namespace {

// A library written by hand: a good puzzle with a case text and a hint, and a refused one.
class LoadTest : public WindowTest {
 protected:
  void SetUp() override {
    QFile file(QDir(dir.path()).filePath("Spandle.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Good has three blanks left for A, C and G once E is given. Unplayable gives a Z that its
    // letters lack. Small is Good's board in lower case.
    file.write(
        "[Good]\nCols=3\nRows=3\nOrigAvailable=ACEG\nDiagRule=0\nConsecrule=1\n"
        "Black=00,11,22,10,01,\nPrefill=20E,\nText=A short case\nHint=Start at the top\n"
        "[Bad]\nCols=9\nRows=3\nOrigAvailable=ACE\n"
        "[Unplayable]\nCols=3\nRows=3\nOrigAvailable=ACEGIK\nPrefill=20Z,\n"
        "[Small]\nCols=3\nRows=3\nOrigAvailable=aceg\nBlack=00,11,22,10,01,\nPrefill=20e,\n");
    // Closing flushes the text to disk before the base SetUp runs; the tests expect the list to be
    // filled from it.
    file.close();
    WindowTest::SetUp();
  }
  // Rows count from 0 in file order: Good, Bad, Unplayable, Small. The click goes to the viewport,
  // which is the widget that receives a list's mouse events.
  void Choose(int row) {
    QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      form->ListBox1->visualItemRect(form->ListBox1->item(row)).center());
  }
};

TEST_F(LoadTest, LoadingShowsThePuzzleItsCaseTextAndItsHint) {
  ASSERT_EQ(form->ListBox1->count(), 4);
  Choose(0);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"..E", ".. ", "  ."}));
  EXPECT_EQ(grid->ColCount(), 3);
  EXPECT_EQ(grid->Cell(2, 0), "E");
  EXPECT_EQ(grid->Cell(1, 1), ".");
  EXPECT_EQ(form->FillLetters(), "ACEG");
  EXPECT_EQ(form->Label1->text().toStdString(), "Good");
  EXPECT_TRUE(form->CaseTextMemo->isVisible());
  EXPECT_EQ(form->CaseTextMemo->toPlainText().toStdString(), "A short case");
  // Three letters for three blanks: no surplus-blanks notice, whatever the rule.
  EXPECT_FALSE(form->ExtraBlacksLbl->isVisible());
  QTest::mouseClick(form->CaseTextMemo->viewport(), Qt::LeftButton);
  // Comparing the whole list also shows that loading itself gave no message.
  EXPECT_EQ(dialogs->messages, std::vector<std::string>{"Start at the top"});
}

// Good is loaded first so that a kept puzzle can be told from a fall back to the default one.
TEST_F(LoadTest, ASectionThatCannotBePlayedIsRefusedAfterAnotherAndChangesNothing) {
  Choose(0);
  dialogs->messages.clear();
  Choose(2);
  ASSERT_EQ(dialogs->messages.size(), 1u);
  // rfind from position 0 matches only at the start, so this tests a prefix.
  EXPECT_EQ(dialogs->messages[0].rfind("Prefiiled letter Z", 0), 0u) << dialogs->messages[0];
  EXPECT_EQ(Rows(), (std::vector<std::string>{"..E", ".. ", "  ."}));
  EXPECT_EQ(form->PuzzleName(), "Good");
  EXPECT_EQ(form->FillLetters(), "ACEG");
  EXPECT_EQ(form->Edit1->text(), QStringLiteral("ACEG"));
}

TEST_F(LoadTest, LowerCaseLettersAndGivensMeanTheirCapitals) {
  Choose(3);
  EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages[0];
  // The same rows as Good gives, although the file has 20e and aceg.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"..E", ".. ", "  ."}));
  EXPECT_EQ(form->FillLetters(), "ACEG");
}

// Here the refusal comes before any load, so the default puzzle is what must remain.
TEST_F(LoadTest, ARefusedSectionShowsItsMessageAndChangesNothing) {
  Choose(1);
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_NE(dialogs->messages[0].find("Bad"), std::string::npos) << dialogs->messages[0];
  EXPECT_EQ(Rows(), kDefaultRows);
  EXPECT_EQ(form->PuzzleName(), "Default");
  EXPECT_EQ(form->FillLetters(), "ABCDEFGHIJ");
}

}  // namespace
}  // namespace spandle::testing
