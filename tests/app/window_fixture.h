// The window under test: scripted boxes that record every text and give chosen answers, a
// temporary library folder, and helpers that click and type on the real widgets.
#pragma once

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "U_Spandle3.h"
#include "radio_group.h"
#include "string_grid.h"
#include "texts.h"

namespace spandle {
// Failed comparisons of the window's mode print its number.
inline void PrintTo(TMode mode, std::ostream* os) { *os << "TMode " << static_cast<int>(mode); }
}  // namespace spandle

namespace spandle::testing {

class TScriptedDialogs final : public TDialogs {
 public:
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::vector<std::string> prompts;
  std::vector<std::string> urls;
  std::deque<bool> confirmAnswers;              // an empty queue answers No
  std::vector<std::string> defaultNoQuestions;  // those of the questions that offered No first
  std::deque<std::optional<std::string>> inputAnswers;  // nullopt: Cancel
  std::vector<TGeneratorSettings> offeredPuzzles;       // what the "New puzzle" box showed
  std::deque<std::optional<TGeneratorSettings>> newPuzzleAnswers;  // empty or nullopt: Cancel

  void message(const std::string& text) override { messages.push_back(text); }
  // Questions asked with No as their default are recorded in `questions` as well.
  // The question before a built puzzle not yet saved gives way is kept apart: answered from
  // `leaveUnsavedAnswers`, Yes when that is empty, so that a test about something else goes on.
  std::vector<std::string> unsavedQuestions;
  std::deque<bool> leaveUnsavedAnswers;
  bool confirmNo(const std::string& text) override {
    if (text == texts::kUnsavedQuestion) {
      unsavedQuestions.push_back(text);
      if (leaveUnsavedAnswers.empty()) return true;
      const bool answer = leaveUnsavedAnswers.front();
      leaveUnsavedAnswers.pop_front();
      return answer;
    }
    defaultNoQuestions.push_back(text);
    return confirm(text);
  }
  bool confirm(const std::string& text) override {
    questions.push_back(text);
    if (confirmAnswers.empty()) return false;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
  }
  // An empty queue accepts the offered text.
  std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                   const std::string& defaultText) override {
    prompts.push_back(caption + "|" + prompt + "|" + defaultText);
    if (inputAnswers.empty()) return defaultText;
    std::optional<std::string> answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
  }
  bool openUrl(const std::string& url) override {
    urls.push_back(url);
    return urlOpens;
  }
  bool urlOpens = true;  // whether the desktop could open an address
  // The export's file box: the names it offered, and the answers it gives (empty: Cancel).
  std::vector<std::string> offeredExports;
  std::deque<TExportChoice> exportAnswers;
  std::optional<TExportChoice> exportFile(const std::string& suggested) override {
    offeredExports.push_back(suggested);
    if (exportAnswers.empty()) return std::nullopt;
    TExportChoice answer = exportAnswers.front();
    exportAnswers.pop_front();
    return answer;
  }
  // The print dialog: each print is drawn on a PDF writer into `printedTo` (Cancel when empty).
  int prints = 0;
  QString printedTo;
  bool print(const std::function<bool(QPagedPaintDevice& printer)>& paint) override {
    ++prints;
    if (printedTo.isEmpty()) return false;
    QPdfWriter writer(printedTo);
    return paint(writer);
  }
  std::optional<TGeneratorSettings> newPuzzle(const TGeneratorSettings& offered) override {
    offeredPuzzles.push_back(offered);
    if (newPuzzleAnswers.empty()) return std::nullopt;
    auto answer = newPuzzleAnswers.front();
    newPuzzleAnswers.pop_front();
    return answer;
  }
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(dir.path()); }

  // Opens a window on the library folder `folder` and runs its start-up.
  void Open(const QString& folder) {
    auto scripted = std::make_unique<TScriptedDialogs>();
    dialogs = scripted.get();
    form = std::make_unique<TForm1>(std::move(scripted), folder);
    form->show();
    form->FormActivate();
    grid = form->StringGrid1;
  }

  QPoint CellCentre(int column, int row) const { return grid->CellRect(column, row).center(); }
  void ClickCell(int column, int row) {
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, CellCentre(column, row));
  }
  void DoubleClickCell(int column, int row) {
    ClickCell(column, row);
    QTest::mouseDClick(grid, Qt::LeftButton, Qt::NoModifier, CellCentre(column, row));
  }
  // Types one character on the cell (column, row).
  void TypeAt(int column, int row, char key) {
    ClickCell(column, row);
    QTest::keyClicks(grid, QString(QChar::fromLatin1(key)));
  }
  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // The grid as rows of cell characters, top row first.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int r = 0; r < grid->RowCount(); ++r) {
      std::string line;
      for (int c = 0; c < grid->ColCount(); ++c) {
        const std::string& text = grid->Cell(c, r);
        line += text.empty() ? '?' : text[0];
      }
      rows.push_back(line);
    }
    return rows;
  }

  // Enters Build mode (answering Yes) at the given size.
  void EnterBuild(int cols, int rows) {
    dialogs->confirmAnswers.push_back(true);
    Click(form->ModeGrp->Item(1));
    Click(form->ColGrp->Item(cols - 3));
    Click(form->RowGrp->Item(rows - 3));
  }

  // Builds a puzzle from rows ("." blacked out, " " blank, letters given) and presses
  // "Build complete".
  void BuildPuzzle(const std::vector<std::string>& rows, const std::string& letters,
                   bool consec = true, bool diag = false) {
    EnterBuild(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    form->Edit1->setText(QString::fromLatin1(letters.c_str()));
    if (form->ConsecCheckBox->isChecked() != consec) Click(form->ConsecCheckBox);
    if (form->AdvancedCheckBox->isChecked() != diag) Click(form->AdvancedCheckBox);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
        if (rows[r][c] != ' ') TypeAt(c, r, rows[r][c]);
    Click(form->BuldDoneBtn);
  }

  // Waits until no search runs (at most `ms`).
  bool WaitForSearch(int ms = 20000) {
    return QTest::qWaitFor([this] { return !form->SearchRunning(); }, ms);
  }

  QTemporaryDir dir;
  TScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<TForm1> form;
  TStringGrid* grid = nullptr;
};

inline const std::vector<std::string> kDefaultRows = {". D.", ". G ", "   I", "... "};
inline const std::vector<std::string> kDefaultSolution = {".BD.", ".JGA", "HECI", "...F"};

}  // namespace spandle::testing
