// The analysis of a grid into cell lists and letter strings, and the letter-label texts.
#include "puzzle/analysis.h"

#include <string>

namespace spandle {

std::string LetterSetFault(const std::string& letters) {
  for (const char ch : letters) {
    if (ch == kBlank)
      return "The letters to use hold a space (\" \"), which stands for a blank cell and cannot "
             "be a letter.";
    if (ch == kBlack)
      return "The letters to use hold a full stop (\".\"), which stands for a blacked-out cell "
             "and cannot be a letter.";
    if (ch == '\0')
      return "The letters to use hold a NUL character (code 0), which cannot be a letter.";
  }
  return {};
}

PuzzleAnalysis AnalysePuzzle(const TBoardrec& grid, const std::string& letters) {
  PuzzleAnalysis a;
  a.PuzzleBoard = grid;
  std::string prefilled;
  // Column-major scan: the order of both cell lists and of the given letters.
  for (int c = 0; c < grid.Cols(); ++c) {
    for (int r = 0; r < grid.Rows(); ++r) {
      const char ch = grid[c][r];
      if (ch == kBlack) continue;
      ++a.OpenCount;
      if (ch == kBlank) {
        a.EmptyCells.push_back({c, r});
        ++a.EmptyCount;
      } else {
        prefilled += ch;
        a.PrefillCells.push_back({c, r});
        ++a.PrefillCount;
      }
    }
  }
  a.FillLetters = letters;
  a.PlaceLetters = letters;
  a.UnusedLetters = letters;
  a.message = LetterSetFault(letters);
  if (!a.message.empty()) return a;
  for (const char ch : prefilled) {
    const size_t p = a.UnusedLetters.find(ch);
    if (p == std::string::npos) {
      // Built with the letter's length, so that even a NUL stays in the message.
      a.message = "Prefiiled letter ";
      a.message += ch;
      a.message +=
          " is not one of the first " + std::to_string(a.OpenCount) + " letters, correct and retry";
      return a;
    }
    // Both strings start equal and lose the same positions, so p holds ch in both.
    a.UnusedLetters.erase(p, 1);
    a.PlaceLetters.erase(p, 1);
  }
  a.ok = true;
  return a;
}

std::string RecountUnused(const TBoardrec& grid, const std::string& fill) {
  std::string unused = fill;
  for (int c = 0; c < grid.Cols(); ++c)
    for (int r = 0; r < grid.Rows(); ++r) {
      const size_t p = unused.find(grid[c][r]);
      if (p != std::string::npos) unused.erase(p, 1);
    }
  return unused;
}

static std::string ListedLetters(const char* heading, const std::string& letters) {
  std::string text = heading;
  for (size_t i = 0; i < letters.size(); ++i) {
    if (i > 0) text += ", ";
    text += letters[i];
  }
  return text;
}

std::string LetterLabelText(const std::string& fill) {
  return ListedLetters("All fill letters: ", fill);
}

std::string AvailLabelText(const std::string& unused) {
  return ListedLetters("Available letters: ", unused);
}

bool IsPrefillCell(const TCellList& cells, int prefillCount, int column, int row) {
  for (int i = 0; i < prefillCount && i < static_cast<int>(cells.size()); ++i)
    if (cells[i].X == column && cells[i].Y == row) return true;
  return false;
}

bool LetterIn(char letter, const std::string& text) {
  return text.find(letter) != std::string::npos;
}

}  // namespace spandle
