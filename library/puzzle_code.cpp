// Packing a puzzle into a code and back. The puzzle becomes a sequence of digits of mixed
// radix (size, rules, the letter set as runs, then each cell), written as one number in base
// 31 after a digit that gives its length; a weighted check digit modulo 31 catches every
// change of one character and every swap of two neighbouring ones, and the length digit a
// character dropped or typed twice.
#include "library/puzzle_code.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "library/mixed_radix.h"

namespace spandle {
namespace {

// 31 characters that are hard to mistake for one another (no I, L, O, U or Z).
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXY";
constexpr std::uint32_t kBase = 31;
constexpr std::uint32_t kMaxRuns = 64;  // runs of one letter in the letter set
constexpr std::uint32_t kMaxRunLength = 32;
constexpr const char* kNotACode = "This is not a Spandle puzzle code.";
constexpr const char* kMistyped =
    "The puzzle code is mistyped (its check character does not match): check each character "
    "against the original.";

bool IsCellLetter(char c) { return c != kBlank && c != kBlack; }

std::uint32_t Weight(size_t position) {
  return static_cast<std::uint32_t>(position % (kBase - 1)) + 1;
}

std::uint32_t Inverse(std::uint32_t a) {  // modulo the prime kBase
  for (std::uint32_t x = 1; x < kBase; ++x)
    if (a * x % kBase == 1) return x;
  return 0;
}

std::uint32_t CheckDigit(const std::vector<std::uint32_t>& digits) {
  std::uint32_t sum = 0;
  for (size_t i = 0; i < digits.size(); ++i) sum = (sum + Weight(i) * digits[i]) % kBase;
  // The check digit makes the weighted sum of all digits, itself included, a multiple of 31.
  return (kBase - sum) % kBase * Inverse(Weight(digits.size())) % kBase;
}

// The different letters of the set that cells can hold, by code.
std::string Kinds(const std::string& letters) {
  std::string kinds;
  for (char c : letters)
    if (IsCellLetter(c) && kinds.find(c) == std::string::npos) kinds += c;
  std::sort(kinds.begin(), kinds.end(), [](char a, char b) {
    return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
  });
  return kinds;
}

struct TRun {
  unsigned char letter;
  std::uint32_t length;
};

std::vector<TRun> Runs(const std::string& letters) {
  std::vector<TRun> runs;
  for (char c : letters) {
    const auto u = static_cast<unsigned char>(c);
    if (!runs.empty() && runs.back().letter == u && runs.back().length < kMaxRunLength)
      ++runs.back().length;
    else
      runs.push_back({u, 1});
  }
  return runs;
}

// Each run: its letter (flag: the letter after the previous run's) and its length (flag: as
// long as the previous run), so that "ABCDEFGHIJ" and "AABBCC" cost two bits a run.
void PutRuns(const std::vector<TRun>& runs, TMixedRadixWriter& w) {
  w.Put(static_cast<std::uint32_t>(runs.size()), kMaxRuns);
  unsigned char previous = 'A' - 1;
  std::uint32_t previousLength = 1;
  for (const TRun& run : runs) {
    const bool next = run.letter == static_cast<unsigned char>(previous + 1);
    w.Put(next ? 1 : 0, 2);
    if (!next) w.Put(run.letter, 256);
    const bool same = run.length == previousLength;
    w.Put(same ? 1 : 0, 2);
    if (!same) w.Put(run.length - 1, kMaxRunLength);
    previous = run.letter;
    previousLength = run.length;
  }
}

// The letter set, as PutRuns wrote it.
std::string TakeRuns(TMixedRadixReader& in) {
  std::string letters;
  const std::uint32_t runs = in.Take(kMaxRuns);
  unsigned char previous = 'A' - 1;
  std::uint32_t previousLength = 1;
  for (std::uint32_t i = 0; i < runs; ++i) {
    const unsigned char letter = in.Take(2) ? static_cast<unsigned char>(previous + 1)
                                            : static_cast<unsigned char>(in.Take(256));
    const std::uint32_t length = in.Take(2) ? previousLength : in.Take(kMaxRunLength) + 1;
    letters.append(length, static_cast<char>(letter));
    previous = letter;
    previousLength = length;
  }
  return letters;
}

// Each cell, column by column: blank, blacked out, a letter of the set, or any other byte.
void PutCells(const TBoardrec& grid, const std::string& kinds, TMixedRadixWriter& w) {
  const auto cellRadix = static_cast<std::uint32_t>(kinds.size() + 3);
  for (int c = 0; c < grid.Cols(); ++c)
    for (int r = 0; r < grid.Rows(); ++r) {
      const char cell = grid[c][r];
      if (cell == kBlank) {
        w.Put(0, cellRadix);
      } else if (cell == kBlack) {
        w.Put(1, cellRadix);
      } else if (const size_t k = kinds.find(cell); k != std::string::npos) {
        w.Put(static_cast<std::uint32_t>(2 + k), cellRadix);
      } else {
        w.Put(cellRadix - 1, cellRadix);
        w.Put(static_cast<unsigned char>(cell), 256);
      }
    }
}

// The cells, as PutCells wrote them; false when an escaped cell holds what another digit says.
bool TakeCells(TMixedRadixReader& in, const std::string& kinds, TBoardrec& grid) {
  const auto cellRadix = static_cast<std::uint32_t>(kinds.size() + 3);
  for (int c = 0; c < grid.Cols(); ++c)
    for (int r = 0; r < grid.Rows(); ++r) {
      const std::uint32_t cell = in.Take(cellRadix);
      if (cell == 0)
        grid[c][r] = kBlank;
      else if (cell == 1)
        grid[c][r] = kBlack;
      else if (cell < cellRadix - 1)
        grid[c][r] = kinds[cell - 2];
      else {
        const char raw = static_cast<char>(in.Take(256));
        if (!IsCellLetter(raw) || kinds.find(raw) != std::string::npos) return false;
        grid[c][r] = raw;
      }
    }
  return true;
}

// Blanks that mail, chat and text boxes put into a code they wrap, in UTF-8: the no-break
// space, the soft hyphen, the zero-width space, the no-break hyphen and the narrow no-break
// space.
constexpr std::string_view kWrapMarks[] = {"\xc2\xa0", "\xc2\xad", "\xe2\x80\x8b", "\xe2\x80\x91",
                                           "\xe2\x80\xaf"};

// The length of the blank or wrapping mark at the start of `text` (0 if there is none); a
// hyphen counts only when `hyphens`.
size_t SeparatorAt(std::string_view text, bool hyphens) {
  const auto u = static_cast<unsigned char>(text.front());
  if (std::isspace(u) || (hyphens && u == '-')) return 1;
  for (std::string_view mark : kWrapMarks)
    if (text.starts_with(mark)) return mark.size();
  return 0;
}

// `text` upper-cased without the blanks and line breaks that wrapping put in, and, when
// `hyphens`, without hyphens either.
std::string WithoutSeparators(std::string_view text, bool hyphens) {
  std::string kept;
  while (!text.empty()) {
    if (const size_t n = SeparatorAt(text, hyphens)) {
      text.remove_prefix(n);
      continue;
    }
    kept += static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    text.remove_prefix(1);
  }
  return kept;
}

// The character that starts at code[i] as the player sees it: one byte, or a whole UTF-8
// sequence; empty for a control character, which shows as nothing.
std::string ShownCharacter(const std::string& code, size_t i) {
  const auto u = static_cast<unsigned char>(code[i]);
  if (u < 0x80) return std::isprint(u) ? std::string(1, code[i]) : std::string();
  size_t end = i + 1;
  while (end < code.size() && (static_cast<unsigned char>(code[end]) & 0xc0) == 0x80 && end - i < 4)
    ++end;
  return code.substr(i, end - i);
}

// Why a code (upper-cased) that does not begin with the prefix is refused.
std::string WrongPrefix(const std::string& code) {
  const size_t dash = code.find('-');
  if (code.size() > 2 && code.compare(0, 2, "SP") == 0 && dash != std::string::npos && dash > 2 &&
      std::all_of(code.begin() + 2, code.begin() + static_cast<std::ptrdiff_t>(dash),
                  [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return "This puzzle code is of version " + code.substr(2, dash - 2) +
           ", which this version of Spandle cannot read.";
  return std::string(kNotACode) + " A code begins with \"" + kPuzzleCodePrefix + "\".";
}

// The digits of the code after the prefix (upper-cased, without separators), checked and
// without their length and check digits. Empty when they are sound, else why not.
std::string ReadDigits(const std::string& code, std::vector<std::uint32_t>& digits) {
  for (size_t i = 0; i < code.size(); ++i) {
    const size_t d = kAlphabet.find(code[i]);
    if (d == std::string_view::npos) {
      const std::string shown = ShownCharacter(code, i);
      return shown.empty()
                 ? "The code has a character that no puzzle code holds."
                 : "The code has a character that no puzzle code holds: \"" + shown + "\".";
    }
    digits.push_back(static_cast<std::uint32_t>(d));
  }
  const std::string cutShort =
      "The puzzle code is cut short or has a character too many: check that it was copied "
      "whole and exactly.";
  if (digits.size() < 3) return cutShort;
  const std::uint32_t check = digits.back();
  digits.pop_back();
  const bool checked = CheckDigit(digits) == check;
  const std::uint32_t length = digits.front();
  digits.erase(digits.begin());
  if (length != digits.size() % kBase) return cutShort;
  if (!checked) return kMistyped;
  return {};
}

// The puzzle the digits describe; false when they describe none.
bool TakePuzzle(const std::vector<std::uint32_t>& digits, TPuzzle& p) {
  TMixedRadixReader in(digits, kBase);
  const int cols = static_cast<int>(in.Take(3)) + kMinSide;
  const int rows = static_cast<int>(in.Take(3)) + kMinSide;
  const std::uint32_t rules = in.Take(4);
  p.rules.ConsecRule = rules & 1;
  p.rules.DiagRule = rules & 2;
  p.letters = TakeRuns(in);
  p.grid = TBoardrec(cols, rows);
  return TakeCells(in, Kinds(p.letters), p.grid) && in.Exhausted();
}

}  // namespace

TPuzzleCodeResult PuzzleCode(const TPuzzle& puzzle) {
  TPuzzleCodeResult result;
  const TBoardrec& grid = puzzle.grid;
  if (grid.Cols() < kMinSide || grid.Cols() > kMaxSide || grid.Rows() < kMinSide ||
      grid.Rows() > kMaxSide) {
    result.message = "Only a grid of 3 to 5 columns by 3 to 5 rows has a puzzle code.";
    return result;
  }
  const std::vector<TRun> runs = Runs(puzzle.letters);
  if (runs.size() >= kMaxRuns) {
    result.message = "The letter set is too long for a puzzle code.";
    return result;
  }

  TMixedRadixWriter w;
  w.Put(grid.Cols() - kMinSide, 3);
  w.Put(grid.Rows() - kMinSide, 3);
  w.Put((puzzle.rules.ConsecRule ? 1 : 0) + (puzzle.rules.DiagRule ? 2 : 0), 4);
  PutRuns(runs, w);
  PutCells(grid, Kinds(puzzle.letters), w);

  std::vector<std::uint32_t> digits = w.InBase(kBase);
  digits.insert(digits.begin(), static_cast<std::uint32_t>(digits.size() % kBase));
  digits.push_back(CheckDigit(digits));
  result.code = kPuzzleCodePrefix;
  for (std::uint32_t d : digits) result.code += kAlphabet[d];
  result.ok = true;
  return result;
}

bool LooksLikePuzzleCode(std::string_view text) {
  const std::string code = WithoutSeparators(text, true);
  return code.size() >= 3 && code[0] == 'S' && code[1] == 'P' &&
         std::isdigit(static_cast<unsigned char>(code[2]));
}

TCodeReading ReadPuzzleCode(std::string_view text) {
  TCodeReading reading;
  const auto refuse = [&](std::string message) {
    reading.message = std::move(message);
    return reading;
  };
  // Blanks and line breaks anywhere are wrapping; after the prefix, so are hyphens.
  const std::string code = WithoutSeparators(text, false);
  if (code.empty()) return refuse("There is no puzzle code to read.");
  const std::string_view prefix = kPuzzleCodePrefix;
  if (!code.starts_with(prefix)) return refuse(WrongPrefix(code));
  const std::string body = WithoutSeparators(std::string_view(code).substr(prefix.size()), true);
  std::vector<std::uint32_t> digits;
  if (std::string why = ReadDigits(body, digits); !why.empty()) return refuse(why);
  // Every puzzle has exactly one code: anything that reads back differently is not one.
  if (!TakePuzzle(digits, reading.puzzle) ||
      PuzzleCode(reading.puzzle).code != std::string(prefix) + body)
    return refuse("The puzzle code does not describe a puzzle.");
  reading.ok = true;
  return reading;
}

}  // namespace spandle
