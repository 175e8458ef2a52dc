// The real Qt boxes behind the window's dialog seam, answered as a user would answer them.
#include <gtest/gtest.h>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "dialogs.h"

namespace spandle {
namespace {

// Runs `answer` on the modal box once it is open.
void AnswerNextBox(std::function<void(QWidget*)> answer) {
  // Call this before the dialog call: a zero timer fires only once an event loop runs, and the
  // call that follows blocks in the box's own loop. The lambda keeps its own copy of `answer`
  // because this function has returned by then. If no modal box appears within 5 seconds, `answer`
  // is never run.
  QTimer::singleShot(0, [answer] {
    if (QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000))
      answer(QApplication::activeModalWidget());
  });
}

// Gives a null string for a box that is not a QMessageBox, so a comparison with the expected text
// fails instead of dereferencing null.
QString BoxText(QWidget* box) {
  auto* message = qobject_cast<QMessageBox*>(box);
  return message ? message->text() : QString();
}

TEST(QtDialogs, MessageShowsTheTextUntilOk) {
  QWidget owner;
  TQtDialogs dialogs(&owner);
  QString shown;
  // Capturing the local by reference works because `message` returns only after the box is
  // answered, while `shown` is still in scope.
  AnswerNextBox([&shown](QWidget* box) {
    shown = BoxText(box);
    qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
  });
  dialogs.message("You solved it!");
  EXPECT_EQ(shown, "You solved it!");
}

TEST(QtDialogs, TheOwnerTakesTheKeyboardBackWhenABoxCloses) {
  QWidget owner;
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  QWidget other;  // where the keyboard would go without a window manager to give it back
  TQtDialogs dialogs(&owner);
  AnswerNextBox([&other](QWidget* box) {
    // Another window takes the activation while the box is open, so the owner can become active at
    // the end only if it is activated again.
    other.show();
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
    qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
  });
  dialogs.message("You solved it!");
  EXPECT_TRUE(QTest::qWaitForWindowActive(&owner, 2000));
}

TEST(QtDialogs, ConfirmAnswersYesAndNo) {
  QWidget owner;
  TQtDialogs dialogs(&owner);
  // The question whose Yes loses something offers No first: Enter answers No.
  for (const bool defaultNo : {false, true}) {
    // Each question is answered both ways, so a fixed return value would fail. With `defaultNo`
    // and `yes` both true, Yes is clicked although No is the default, and `confirmNo` must return
    // true.
    for (const bool yes : {true, false}) {
      AnswerNextBox([yes, defaultNo](QWidget* box) {
        auto* question = qobject_cast<QMessageBox*>(box);
        if (defaultNo) {
          EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::No));
        }
        question->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
      });
      EXPECT_EQ(defaultNo ? dialogs.confirmNo("Delete?") : dialogs.confirm("Continue?"), yes);
    }
  }
}

TEST(QtDialogs, AQuestionThatLosesSomethingHasNoAsItsDefault) {
  QWidget owner;
  TQtDialogs dialogs(&owner);
  QMessageBox::StandardButton plain = QMessageBox::NoButton, careful = QMessageBox::NoButton;
  AnswerNextBox([&plain](QWidget* box) {
    auto* question = qobject_cast<QMessageBox*>(box);
    // The default is stored as an enum value, not a button pointer, so it can be compared after
    // the box has closed.
    plain = question->standardButton(question->defaultButton());
    // This click only closes the box; the answer to the plain question is not checked here.
    question->button(QMessageBox::No)->click();
  });
  dialogs.confirm("Continue?");
  AnswerNextBox([&careful](QWidget* box) {
    auto* question = qobject_cast<QMessageBox*>(box);
    careful = question->standardButton(question->defaultButton());
    // Enter alone answers the default.
    QTest::keyClick(question, Qt::Key_Return);
  });
  EXPECT_FALSE(dialogs.confirmNo("Replace it?"));
  EXPECT_EQ(careful, QMessageBox::No);
  EXPECT_NE(plain, QMessageBox::No);
}

TEST(QtDialogs, TheNameBoxIsWideEnoughForItsTitleAndName) {
  QWidget owner;
  TQtDialogs dialogs(&owner);
  const std::string name = "A rather long puzzle name, 5x5 consec distinct L3 #123456";
  AnswerNextBox([&name](QWidget* box) {
    // The widths are measured while the box is open, in the box's own font; rejecting it
    // afterwards just lets `input` return.
    const QFontMetrics metrics(box->font());
    EXPECT_GE(box->width(), metrics.horizontalAdvance(box->windowTitle()));
    EXPECT_GE(box->width(), metrics.horizontalAdvance(QString::fromStdString(name)));
    qobject_cast<QDialog*>(box)->reject();
  });
  dialogs.input("Saving a Puzzle", "Enter a name for save", name);
}

TEST(QtDialogs, InputGivesTheTextOrNothingOnCancel) {
  QWidget owner;
  TQtDialogs dialogs(&owner);
  AnswerNextBox([](QWidget* box) {
    auto* input = qobject_cast<QInputDialog*>(box);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->textValue(), "Default");
    // The new text differs from the offered one, so getting "Mine" back shows that the edited text
    // is returned.
    input->setTextValue("Mine");
    input->accept();
  });
  EXPECT_EQ(dialogs.input("Saving a Puzzle", "Enter a name for save", "Default"), "Mine");
  // Cancelling must give no value at all, even though the field still holds "Default".
  AnswerNextBox([](QWidget* box) { qobject_cast<QDialog*>(box)->reject(); });
  EXPECT_EQ(dialogs.input("Saving a Puzzle", "Enter a name for save", "Default"), std::nullopt);
}

TEST(QtDialogs, AnOfferedNameAcceptedUnchangedKeepsItsBytes) {
  QWidget owner;
  TQtDialogs dialogs(&owner);
  // A lone E9 byte starts a UTF-8 sequence that never continues. The name has 4 bytes, while its
  // shown text encoded as UTF-8 would have 5 (C3 A9 for the last letter), so the final comparison
  // catches a re-encoded result.
  const std::string latin1 = "Caf\xE9";  // not UTF-8: shown as Latin-1
  AnswerNextBox([](QWidget* box) {
    auto* input = qobject_cast<QInputDialog*>(box);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->textValue(), QString::fromLatin1("Caf\xE9"));
    input->accept();
  });
  EXPECT_EQ(dialogs.input("Saving a Puzzle", "Enter a name for save", latin1), latin1);
}

}  // namespace
}  // namespace spandle
