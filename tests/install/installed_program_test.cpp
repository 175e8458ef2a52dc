// Drives the window of an installed Spandle (the tree that `cmake --install` made under
// SPANDLE_INSTALL_PREFIX) as its user would, with the library chosen as the installed program
// chooses it: run once with --gtest_filter=InstalledProgram.FirstStart*, then again in a new
// process with InstalledProgram.SecondStart*, and after the shipped library has gained a puzzle
// named by SPANDLE_NEW_SHIPPED, with InstalledProgram.UpgradedStart*. scripts/install_check.sh runs
// it as a user who cannot write the prefix, with a home folder of its own.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include "../app/window_fixture.h"
#include "desktop_identity.h"
#include "install_paths.h"
#include "library/library_file.h"

namespace spandle::testing {
namespace {

// Each test opens the main window on an installed tree, answers its dialogs from a script, and
// compares the list box and the library files with the shipped library. The runs are separate
// processes that share state through the user's own library file: the first saves a puzzle under
// this name, and the later ones expect to find it there. They therefore need the same home folder
// and must keep their order. SetUp finds the tree, reads the shipped names and shows the window
// before each test body.
constexpr const char* kSavedName = "Saved by a player";

class InstalledProgram : public ::testing::Test {
 protected:
  // A skip or a failed ASSERT here keeps the test body from running, so the bodies may use form
  // and dialogs without checking them for null.
  void SetUp() override {
    prefix = qEnvironmentVariable("SPANDLE_INSTALL_PREFIX");
    if (prefix.isEmpty()) GTEST_SKIP() << "SPANDLE_INSTALL_PREFIX names no installed tree";
    bin = QDir(prefix).filePath("bin");
    shipped = QDir(prefix).filePath("share/spandle/Spandle.ini").toStdString();
    ASSERT_TRUE(QFileInfo(bin + "/spandle").isExecutable()) << bin.toStdString();
    // Saving has to work without write access to the installed tree; a run that could write there
    // would not show that.
    ASSERT_FALSE(QFileInfo(bin).isWritable())
        << "this test wants a user who cannot write " << bin.toStdString();
    shippedNames = ListPuzzles(shipped).names;
    ASSERT_FALSE(shippedNames.empty());

    auto scripted = std::make_unique<TScriptedDialogs>();
    // The form takes ownership in the next statement, so the plain pointer is taken before the
    // move. It is valid only while the form keeps the dialogs.
    dialogs = scripted.get();
    form = std::make_unique<TForm1>(std::move(scripted), LocateLibraryFor(bin), bin);
    form->show();
    form->FormActivate();
  }

  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (int i = 0; i < form->ListBox1->count(); ++i)
      names.push_back(form->ListBox1->item(i)->text().toStdString());
    return names;
  }
  // Qt works this folder out from the user's home and the application's names, so it is asked for
  // only after main has set up the application.
  std::string UserLibrary() const {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath("Spandle.ini")
        .toStdString();
  }

  QString prefix;
  QString bin;
  std::string shipped;
  std::vector<std::string> shippedNames;
  TScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<TForm1> form;
};

TEST_F(InstalledProgram, FirstStartListsTheShippedPuzzlesLoadsOneAndSavesANewOne) {
  // The text after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front();
  EXPECT_TRUE(form->Library().installed);
  EXPECT_EQ(form->LibraryPath(), UserLibrary());
  EXPECT_EQ(form->Library().shippedPath,
            QFileInfo(QString::fromStdString(shipped)).absoluteFilePath().toStdString());
  EXPECT_EQ(Listed(), shippedNames);

  const int last = form->ListBox1->count() - 1;
  form->ListBox1->setCurrentRow(last);
  // Read straight from the shipped file, so the window's grid is checked against the source and
  // not against the user's library.
  const TLoadResult expected = LoadPuzzle(shipped, shippedNames.back());
  ASSERT_TRUE(expected.ok);
  EXPECT_EQ(form->PuzzleName(), shippedNames.back());
  EXPECT_EQ(form->GridSize().X, expected.puzzle.puzzle.grid.Cols());
  EXPECT_EQ(form->GridSize().Y, expected.puzzle.puzzle.grid.Rows());

  // The answer is queued before the click, because the click itself runs the save and asks for the
  // name.
  dialogs->inputAnswers.push_back(std::string(kSavedName));
  QTest::mouseClick(form->SaveBtn, Qt::LeftButton);
  EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front();
  EXPECT_TRUE(LoadPuzzle(UserLibrary(), kSavedName).ok);

  // The help page is the installed one.
  QTest::mouseClick(form->StaticText1, Qt::LeftButton);
  ASSERT_EQ(dialogs->urls.size(), 1u);
  EXPECT_NE(dialogs->urls[0].find("/share/spandle/help/index.html"), std::string::npos)
      << dialogs->urls[0];
}

TEST_F(InstalledProgram, SecondStartListsTheSavedPuzzle) {
  EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front();
  std::vector<std::string> expected = shippedNames;
  // A saved puzzle is listed after the shipped ones, which keep their order.
  expected.push_back(kSavedName);
  EXPECT_EQ(Listed(), expected);
  const int saved = form->ListBox1->count() - 1;
  form->ListBox1->setCurrentRow(saved);
  EXPECT_EQ(form->PuzzleName(), kSavedName);
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(InstalledProgram, UpgradedStartAddsTheNewShippedPuzzleAfterTheUsersOwn) {
  const std::string added = qEnvironmentVariable("SPANDLE_NEW_SHIPPED").toStdString();
  if (added.empty()) GTEST_SKIP() << "SPANDLE_NEW_SHIPPED names no newly shipped puzzle";
  EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front();
  std::vector<std::string> expected;
  // The shipped library already holds the new puzzle, perhaps in the middle, so it is taken out
  // here and put last. With A, N, B shipped, N new and S saved, the list must read A, B, S, N.
  for (const std::string& name : shippedNames)
    if (name != added) expected.push_back(name);
  expected.push_back(kSavedName);
  expected.push_back(added);
  EXPECT_EQ(Listed(), expected);
  EXPECT_TRUE(LoadPuzzle(UserLibrary(), kSavedName).ok);
  const TLoadResult fresh = LoadPuzzle(UserLibrary(), added);
  ASSERT_TRUE(fresh.ok) << fresh.message;
  // Comparing the letters shows that the puzzle's content reached the user's library along with
  // its name.
  EXPECT_EQ(fresh.puzzle.puzzle.letters, LoadPuzzle(shipped, added).puzzle.puzzle.letters);
}

}  // namespace
}  // namespace spandle::testing

int main(int argc, char** argv) {
  // Qt picks its platform when QApplication is constructed, so this must come first. A platform
  // already set by the caller is kept; otherwise no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  spandle::SetUpApplication();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
