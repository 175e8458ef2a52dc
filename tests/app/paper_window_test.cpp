// Print and Export in the window: the current puzzle on paper, through the print dialog or into
// a file, with or without its solution.
#include <cstdio>

#include "job_hold.h"
#include "texts.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

// pdftotext's reading of the file, through popen rather than QProcess: by now the window has
// threads of its own, and under ThreadSanitizer the child that QProcess forks from such a
// process dies before it runs the program.
std::string PdfText(const QString& pdf) {
  const std::string command = "pdftotext '" + pdf.toStdString() + "' -";
  std::string text;
  if (FILE* out = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
    pclose(out);
  }
  return text;
}

using PaperWindow = WindowTest;

TEST_F(PaperWindow, ExportWritesTheCurrentPuzzleWithItsSolutionWhenAsked) {
  const QString pdf = dir.filePath("default.pdf");
  dialogs->exportAnswers.push_back({pdf.toStdString(), true});
  Click(form->ExportBtn);
  ASSERT_TRUE(WaitForSearch());
  EXPECT_EQ(dialogs->offeredExports, std::vector<std::string>{"Default.pdf"});
  EXPECT_TRUE(dialogs->messages.empty());
  const std::string text = PdfText(pdf);
  for (const char* said : {"Default", "Letters: A B C E F H J", "Solutions"})
    EXPECT_NE(text.find(said), std::string::npos) << said << " in\n" << text;

  // Without the solution; and a file that cannot be written is said, and nothing is left.
  dialogs->exportAnswers.push_back({pdf.toStdString(), false});
  Click(form->ExportBtn);
  ASSERT_TRUE(WaitForSearch());
  EXPECT_EQ(PdfText(pdf).find("Solutions"), std::string::npos);
  dialogs->exportAnswers.push_back({dir.filePath("none/x.pdf").toStdString(), false});
  Click(form->ExportBtn);
  ASSERT_TRUE(WaitForSearch());
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_EQ(dialogs->messages[0].rfind("The file \"", 0), 0u) << dialogs->messages[0];
  EXPECT_FALSE(QDir(dir.filePath("none")).exists());

  // An SVG page holds the puzzle, and its solution goes to a file of its own: both are named.
  dialogs->exportAnswers.push_back({dir.filePath("default.svg").toStdString(), true});
  Click(form->ExportBtn);
  ASSERT_TRUE(WaitForSearch());
  ASSERT_EQ(dialogs->messages.size(), 2u);
  const std::string first = dir.filePath("default-1.svg").toStdString();
  const std::string second = dir.filePath("default-2.svg").toStdString();
  EXPECT_EQ(dialogs->messages[1],
            "The puzzle is in \"" + first + "\" and its solution in \"" + second + "\".");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(first)) &&
              QFile::exists(QString::fromStdString(second)));
}

TEST_F(PaperWindow, ControlPPrintsThePuzzleAndNothingInBuildMode) {
  dialogs->printedTo = dir.filePath("printed.pdf");
  // Shortcuts reach the active window.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_P));
  ASSERT_TRUE(WaitForSearch());
  EXPECT_EQ(dialogs->prints, 1);
  EXPECT_TRUE(dialogs->messages.empty());
  const std::string text = PdfText(dialogs->printedTo);
  EXPECT_NE(text.find("Default"), std::string::npos) << text;
  EXPECT_NE(text.find("No two touching cells"), std::string::npos) << text;
  EnterBuild(4, 4);
  EXPECT_FALSE(form->PrintBtn->isVisible());
  QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_P));
  EXPECT_EQ(dialogs->prints, 1);
}

// The puzzle is solved and rated for its page on a job, as Check does: the window stays free
// meanwhile, and a second press stops it with nothing printed or saved.
TEST_F(PaperWindow, APageIsSolvedOnAJobThatItsButtonStops) {
  TJobHold hold;
  hold.Hold(*form);
  Click(form->PrintBtn);
  EXPECT_TRUE(form->SearchRunning());
  EXPECT_FALSE(form->ExportBtn->isEnabled());
  Click(form->PrintBtn);
  hold.Release();
  ASSERT_TRUE(WaitForSearch());
  EXPECT_EQ(dialogs->prints, 0);
  EXPECT_EQ(dialogs->messages, std::vector<std::string>{texts::kPaperStopped});
  EXPECT_EQ(form->PrintBtn->text().toStdString(), texts::kPrintCaption);

  const QString pdf = dir.filePath("stopped.pdf");
  dialogs->exportAnswers.push_back({pdf.toStdString(), true});
  hold.Hold(*form);
  Click(form->ExportBtn);
  Click(form->ExportBtn);
  hold.Release();
  ASSERT_TRUE(WaitForSearch());
  EXPECT_EQ(dialogs->messages.size(), 2u);
  EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
}  // namespace spandle::testing
