// TForm1's puzzle codes: "Copy code" puts the current puzzle's code on the clipboard, "Enter
// code" makes the puzzle of a code the current one. A code that cannot be read is refused with
// the reason and offered again for correcting, and the puzzle shown stays as it was.
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>

#include "U_Spandle3.h"
#include "library/puzzle_code.h"
#include "qt_text.h"
#include "texts.h"

namespace spandle {

void TForm1::CopyCodeBtnClick() {
  // The puzzle, not the player's letters: in Build mode the one being built.
  const TPuzzle puzzle = CurrentSearchPuzzle();
  const TPuzzleCodeResult coded = PuzzleCode(puzzle);
  if (!coded.ok) {
    dialogs_->message(coded.message);
    return;
  }
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    clipboard->setText(QString::fromLatin1(coded.code.c_str()));
  dialogs_->message(std::string(texts::kCodeCopied) + "\n\n" + coded.code);
}

void TForm1::EnterCodeBtnClick() {
  if (!LeaveBuiltPuzzle()) return;
  // A refused code comes back in the box as it was typed, to be put right; Cancel ends, and so
  // does the same text given back unchanged, whose refusal has just been shown.
  std::string offered;
  TCodeReading reading;
  for (;;) {
    const std::optional<std::string> typed =
        dialogs_->input(texts::kEnterCodeBox, texts::kEnterCodePrompt, offered);
    if (!typed || typed->find_first_not_of(" \t\r\n") == std::string::npos)
      return;  // Cancel, or nothing
    if (!offered.empty() && *typed == offered) return;
    offered = *typed;
    reading = ReadPuzzleCode(offered);
    if (reading.ok) break;
    dialogs_->message(reading.message);
  }
  OpenCodedPuzzle(reading, offered);
}

void TForm1::StartWithCode(const std::string& code) {
  FormActivate();
  const TCodeReading reading = ReadPuzzleCode(code);
  if (!reading.ok) {
    dialogs_->message(reading.message);
    return;
  }
  OpenCodedPuzzle(reading, code);
}

void TForm1::OpenCodedPuzzle(const TCodeReading& reading, const std::string& typed) {
  // The puzzle is named by its code, written as "Copy code" writes it.
  TLibraryPuzzle puzzle;
  puzzle.puzzle = reading.puzzle;
  const TPuzzleCodeResult coded = PuzzleCode(reading.puzzle);
  puzzle.name = coded.ok ? coded.code : typed;
  ListBox1->setCurrentRow(-1);  // the list no longer shows the current puzzle
  LoadAsCurrent(puzzle);
  if (Mode() == TMode::Play) ShowPlayMode();
}

}  // namespace spandle
