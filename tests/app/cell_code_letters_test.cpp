// A letter set that reaches the letters box with a space or a full stop in it (pasted, or set by
// the program) is refused by Build complete with the analysis message naming the character,
// and a library section holding one is refused on loading, the puzzle on the board kept.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include "window_fixture.h"

namespace spandle::testing {
namespace {

TEST_F(WindowTest, BuildCompleteRefusesALetterSetHoldingACellCode) {
  for (const char* letters : {"ACE GI", "ACEGI."}) {
    EnterBuild(3, 3);
    form->Edit1->setText(letters);
    dialogs->messages.clear();
    Click(form->BuldDoneBtn);
    // Build complete analyses the grid (and the return to Play mode analyses it again): each
    // analysis says it.
    ASSERT_FALSE(dialogs->messages.empty()) << letters;
    for (const std::string& message : dialogs->messages)
      EXPECT_EQ(message.rfind("The letters to use hold a ", 0), 0u) << message;
    Click(form->ModeGrp->Item(0));
  }
}

TEST_F(WindowTest, ALoadRefusesASectionWhoseLetterSetHoldsACellCode) {
  {
    QFile file(QDir(dir.path()).filePath("Spandle.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Spaced]\nCols=3\nRows=3\nOrigAvailable=ACEGI KMO\nConsecrule=1\n");
  }
  form.reset();
  Open(dir.path());
  const std::vector<std::string> before = Rows();
  dialogs->messages.clear();
  QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                    form->ListBox1->visualItemRect(form->ListBox1->item(0)).center());
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_NE(dialogs->messages[0].find("hold a space (\" \")"), std::string::npos)
      << dialogs->messages[0];
  EXPECT_EQ(Rows(), before);
}

}  // namespace
}  // namespace spandle::testing
