// The game written as text and read back: what the resume file holds.
//
//   [Spandle game]
//   Version=1
//   Name=3x3 Warm-up           the puzzle's name, hint and case text (TextShown: whether shown)
//   Hint=...
//   Text=...
//   TextShown=1
//   Letters=ABCDEFGHI          the letter set
//   ConsecRule=1
//   DiagRule=0
//   Cols=3
//   Rows=3
//   Puzzle=.A       G          the puzzle's cells, row by row
//   ElapsedMs=65000            the clock
//   MarkMode=0
//   BuiltUnsaved=0             built in Build mode and not saved to the library since
//   Current=2                  which step is shown, counted from 0
//   Step=start|.A       G|-    one line a step: what it was, the board, the marks
//   Step=typed|.AC      G|4:5 6:1
//
// Texts and cells are written byte for byte, except that a byte below a space, above a tilde,
// a per cent sign or a bar is written as % and two hex digits, so that every line stays one
// line. Marks are "-" (none), "=" (those of the step before) or cell:bits pairs, the cell as
// the board indexes it, the bits in hex.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <sstream>

#include "puzzle/game.h"

namespace spandle {

namespace {

// Writes a game as key=value lines and rebuilds one from them. ToText puts out the settings, then
// one Step line for each history state; FromText sorts the lines into a key map and a step list,
// checks them, and fills a separate TGame. That game replaces the current one only after the last
// check, so a refused text leaves the current game untouched. The helpers work in pairs, one
// writing and one reading, and a change to one side needs the matching change on the other.
constexpr const char* kHeader = "[Spandle game]";
constexpr int kVersion = 1;

// The bar is escaped because it separates the fields of a Step line, and the per cent sign because
// it opens a code: "50%" becomes "50%25" and a line feed "%0A".
std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Where char is signed, a byte above 0x7F would be negative and print as more than two hex
    // digits.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte > 0x7E || ch == '%' || ch == '|') {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", byte);
      out += code;
    } else {
      out += ch;
    }
  }
  return out;
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// Reverses Escaped and also takes lower-case hex digits. A per cent sign without two hex digits
// after it makes the whole text unreadable.
std::optional<std::string> Unescaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must exist: in "%4", i + 2 is 2 and the size is 2, so it is refused; "%41"
    // passes and gives "A".
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    // Skips the two digits; the loop's own step passes the per cent sign.
    i += 2;
  }
  return out;
}

// The board is indexed column first but written row by row, the order BoardFromCells relies on.
std::string BoardCells(const TBoardrec& board) {
  std::string cells;
  for (int r = 0; r < board.Rows(); ++r)
    for (int c = 0; c < board.Cols(); ++c) cells += board[c][r];
  return Escaped(cells);
}

std::optional<TBoardrec> BoardFromCells(const std::string& text, int cols, int rows) {
  const auto cells = Unescaped(text);
  // The count is taken after unescaping, since an escaped cell fills three characters of the text
  // but is one cell.
  if (!cells || cells->size() != static_cast<std::size_t>(cols * rows)) return std::nullopt;
  TBoardrec board(cols, rows);
  // The cell at column 2, row 1 of a grid 3 wide is read from position 1 * 3 + 2 = 5.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) board[c][r] = (*cells)[static_cast<std::size_t>(r * cols + c)];
  return board;
}

// Lists just the cells that have marks. A cell with the first and third letters marked has bits
// 101, written as 5 after its index and a colon.
std::string MarksText(const TCellMarks& marks) {
  std::string text;
  for (std::size_t i = 0; i < marks.bits.size(); ++i) {
    if (marks.bits[i] == 0) continue;
    char pair[24];
    std::snprintf(pair, sizeof pair, "%s%zu:%X", text.empty() ? "" : " ", i,
                  static_cast<unsigned>(marks.bits[i]));
    text += pair;
  }
  return text.empty() ? "-" : text;
}

// Reads what MarksText writes; "=" is settled by FromText, which knows the step before. If a cell
// is listed twice, the later pair wins.
std::optional<TCellMarks> MarksFromText(const std::string& text, std::size_t letters) {
  TCellMarks marks;
  if (text == "-") return marks;
  std::istringstream pairs(text);
  std::string pair;
  // Bits beyond the alphabet are dropped, as no letter stands for them: 9 letters give the mask
  // 0x1FF. A full alphabet is treated apart because shifting a 32-bit value by 32 is undefined.
  const TMarkBits usable =
      letters >= kMaxMarkLetters ? ~TMarkBits{0} : (TMarkBits{1} << letters) - 1;
  while (pairs >> pair) {
    const std::size_t colon = pair.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == pair.size()) return std::nullopt;
    char* end = nullptr;
    const unsigned long cell = std::strtoul(pair.c_str(), &end, 10);
    // The number must end exactly at the colon, so "4x:5" is refused, and the index must lie
    // inside the array before it is used below.
    if (end != pair.c_str() + colon || cell >= marks.bits.size()) return std::nullopt;
    const unsigned long bits = std::strtoul(pair.c_str() + colon + 1, &end, 16);
    // unsigned long may be wider than 32 bits, so a value too large is refused here rather than
    // cut by the cast.
    if (*end != '\0' || bits > 0xFFFFFFFFul) return std::nullopt;
    marks.bits[cell] = static_cast<TMarkBits>(bits) & usable;
  }
  return marks;
}

struct TStepName {
  TBoardStep step;
  const char* name;
};
// Both directions of the translation read this table. The words are stored in saved games:
// renaming one makes FromText refuse games that hold the old word.
constexpr TStepName kStepNames[] = {
    {TBoardStep::Typed, "typed"},     {TBoardStep::Erased, "erased"},
    {TBoardStep::Blacked, "blacked"}, {TBoardStep::Cleared, "cleared"},
    {TBoardStep::Hint, "hint"},       {TBoardStep::SolveInstantly, "solved"},
    {TBoardStep::Restart, "restart"}, {TBoardStep::Marked, "marked"},
    {TBoardStep::FillMarks, "fill"},
};

const char* StepWord(TBoardStep step) {
  for (const TStepName& n : kStepNames)
    if (n.step == step) return n.name;
  return "typed";
}

// "start" is absent from the table because it marks a position, not a step; it maps to Typed, the
// same value TBoardHistory::Reset gives its first state.
std::optional<TBoardStep> StepFromWord(const std::string& word) {
  for (const TStepName& n : kStepNames)
    if (word == n.name) return n.step;
  if (word == "start") return TBoardStep::Typed;
  return std::nullopt;
}

// Reads a whole number of zero or more; an empty text, as a missing key gives, yields nothing.
std::optional<long long> Number(const std::string& text) {
  // Any 18 digits fit in a long long, so the conversion cannot overflow.
  if (text.empty() || text.size() > 18) return std::nullopt;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || value < 0) return std::nullopt;
  return value;
}

}  // namespace

// The clock may be running: ElapsedMs includes the current stretch, and nothing is stopped or
// changed by writing.
std::string TGame::ToText() const {
  std::string text;
  const auto line = [&text](const char* key, const std::string& value) {
    text += key;
    text += '=';
    text += value;
    text += '\n';
  };
  text += kHeader;
  text += '\n';
  line("Version", std::to_string(kVersion));
  line("Name", Escaped(name_));
  line("Hint", Escaped(hint_));
  line("Text", Escaped(text_));
  line("TextShown", textShown_ ? "1" : "0");
  line("Letters", Escaped(analysis_.FillLetters));
  line("ConsecRule", rules_.ConsecRule ? "1" : "0");
  line("DiagRule", rules_.DiagRule ? "1" : "0");
  line("Cols", std::to_string(analysis_.PuzzleBoard.Cols()));
  line("Rows", std::to_string(analysis_.PuzzleBoard.Rows()));
  line("Puzzle", BoardCells(analysis_.PuzzleBoard));
  line("ElapsedMs", std::to_string(clock_.ElapsedMs()));
  line("MarkMode", markMode_ ? "1" : "0");
  line("BuiltUnsaved", builtUnsaved_ ? "1" : "0");
  line("Current", std::to_string(history_.CurrentIndex()));
  // Null only for the first state, which is how the loop knows to write "start" and to spell its
  // marks out in full.
  const TCellMarks* before = nullptr;
  for (const TBoardHistory::TState& state : history_.States()) {
    const TCellMarks& marks = state.position.marks;
    // Most steps change the letters only: their marks are those of the step before.
    const std::string marksText = before && *before == marks ? "=" : MarksText(marks);
    line("Step", std::string(before ? StepWord(state.step) : "start") + '|' +
                     BoardCells(state.position.board) + '|' + marksText);
    before = &marks;
  }
  return text;
}

bool TGame::FromText(const std::string& text, std::string& message) {
  const auto fail = [&message](const std::string& why) {
    message = why;
    return false;
  };
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != kHeader) return fail("it is not a saved game");
  std::map<std::string, std::string> keys;
  std::vector<std::string> steps;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return fail("a line of it is damaged");
    // Split at the first equals sign, so a value may hold others, as a Step line ending in "="
    // does. Unknown keys are kept but not looked at, and of a repeated key the last value counts.
    const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
    if (key == "Step")
      steps.push_back(value);
    else
      keys[key] = value;
  }
  // Looking up a missing key gives an empty string, so a missing number fails its check while a
  // missing name, hint or case text is read as empty.
  const auto version = Number(keys["Version"]);
  if (!version) return fail("it has no version");
  if (*version > kVersion) return fail("it was saved by a newer version of Spandle");
  const auto cols = Number(keys["Cols"]), rows = Number(keys["Rows"]);
  // The range is checked before the sizes are narrowed to int and multiplied in BoardFromCells.
  if (!cols || !rows || *cols < kMinSide || *cols > kMaxSide || *rows < kMinSide ||
      *rows > kMaxSide)
    return fail("its grid size is not one Spandle plays");
  const auto puzzle =
      BoardFromCells(keys["Puzzle"], static_cast<int>(*cols), static_cast<int>(*rows));
  const auto letters = Unescaped(keys["Letters"]);
  const auto name = Unescaped(keys["Name"]), hint = Unescaped(keys["Hint"]),
             caseText = Unescaped(keys["Text"]);
  if (!puzzle || !letters || !name || !hint || !caseText) return fail("its puzzle is damaged");

  // The puzzle is analysed as a load does; one that does not pass is not played.
  TGame read(clock_.Source());
  // A flag that is missing or is anything but "1" counts as off.
  read.SetRules({keys["ConsecRule"] == "1", keys["DiagRule"] == "1"});
  read.Resize(puzzle->Size());
  read.SetBoard(*puzzle);
  if (!read.Analyse(*letters).ok) return fail("its puzzle cannot be played");

  const auto current = Number(keys["Current"]);
  const auto elapsed = Number(keys["ElapsedMs"]);
  // The limit is the start plus kMaxSteps steps. These checks cover the conditions of Restore,
  // whose result is not looked at below.
  if (steps.empty() || steps.size() > TBoardHistory::kMaxSteps + 1 || !current ||
      static_cast<std::size_t>(*current) >= steps.size() || !elapsed)
    return fail("its history is damaged");
  std::deque<TBoardHistory::TState> states;
  for (const std::string& step : steps) {
    const std::size_t bar1 = step.find('|');
    // With no first bar, bar2 is npos too, so one test catches a line lacking either bar.
    const std::size_t bar2 = bar1 == std::string::npos ? bar1 : step.find('|', bar1 + 1);
    if (bar2 == std::string::npos) return fail("its history is damaged");
    const auto kind = StepFromWord(step.substr(0, bar1));
    const auto board = BoardFromCells(step.substr(bar1 + 1, bar2 - bar1 - 1),
                                      static_cast<int>(*cols), static_cast<int>(*rows));
    const std::string marksText = step.substr(bar2 + 1);
    // On the first step there are no marks to repeat, so "=" goes to MarksFromText, which refuses
    // it for want of a colon.
    const auto marks = marksText == "=" && !states.empty()
                           ? std::optional<TCellMarks>(states.back().position.marks)
                           : MarksFromText(marksText, read.MarkAlphabet().size());
    if (!kind || !board || !marks) return fail("its history is damaged");
    states.push_back({{*board, *marks}, *kind});
  }
  // Copied before the states are moved into the history on the next line, after which the deque
  // can no longer be read.
  const TPosition shown = states[static_cast<std::size_t>(*current)].position;
  read.history_.Restore(std::move(states), static_cast<std::size_t>(*current));
  read.board_ = shown.board;
  read.marks_ = shown.marks;
  read.RecountUnused();
  read.name_ = *name;
  read.hint_ = *hint;
  read.text_ = *caseText;
  read.textShown_ = keys["TextShown"] == "1";
  read.markMode_ = keys["MarkMode"] == "1";
  read.builtUnsaved_ = keys["BuiltUnsaved"] == "1";
  // The options and the paused state come from the game being replaced, not from the text.
  read.options_ = options_;
  // Leaves the clock stopped at the saved time, even if the replaced game's clock was running.
  read.clock_.Reset(*elapsed);
  read.paused_ = paused_;
  read.Changed();
  *this = std::move(read);
  return true;
}

}  // namespace spandle
