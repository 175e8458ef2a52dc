// Loading one puzzle from the library: the section is read and checked whole before anything
// is handed back.
#include <new>
#include <optional>

#include "library/cell_coding.h"
#include "library/ini_index.h"
#include "library/library_file.h"
#include "puzzle/analysis.h"
#include "puzzle/letter_codes.h"

namespace spandle {
namespace {

constexpr const char* kDefaultLetterSet = "ABCDEFABCDEF";

// A section's values with the key table's defaults; a section gone from the file gives the
// defaults throughout.
class TSectionReader {
 public:
  explicit TSectionReader(const TIniSection* section) : section_(section) {}

  std::string String(const char* key, const char* fallback) const {
    if (!section_) return fallback;
    return section_->Value(key).value_or(fallback);
  }
  // A missing value and one that is no number both give the default.
  long long Integer(const char* key, long long fallback) const {
    if (!section_) return fallback;
    const auto value = section_->Value(key);
    if (!value) return fallback;
    return ParseIniInteger(*value).value_or(fallback);
  }
  bool Boolean(const char* key, bool fallback) const { return Integer(key, fallback ? 1 : 0) != 0; }

 private:
  const TIniSection* section_;
};

TLoadResult Refuse(const std::string& name, const std::string& why) {
  TLoadResult result;
  result.message = "The puzzle \"" + name + "\" cannot be loaded: " + why + ".";
  return result;
}

std::string UpperCased(std::string text) {
  for (char& ch : text) ch = static_cast<char>(UpperCasedKey(static_cast<unsigned char>(ch)));
  return text;
}

TLoadResult LoadSection(const std::string& name, const TIniSection* found) {
  const TSectionReader section(found);
  const long long cols = section.Integer("Cols", 4);
  const long long rows = section.Integer("Rows", 4);
  if (cols < kMinSide || cols > kMaxSide)
    return Refuse(name, "\"Cols\" is " + std::to_string(cols) + ", but a grid has 3 to 5 columns");
  if (rows < kMinSide || rows > kMaxSide)
    return Refuse(name, "\"Rows\" is " + std::to_string(rows) + ", but a grid has 3 to 5 rows");

  const TCellDecoding black = DecodeBlack(section.String("Black", ""));
  if (!black.error.empty()) return Refuse(name, "\"Black\" " + black.error);
  const TCellDecoding prefill = DecodePrefill(section.String("Prefill", ""));
  if (!prefill.error.empty()) return Refuse(name, "\"Prefill\" " + prefill.error);
  // Letters are upper case, as the letters box and typing make them: a file written by hand
  // in lower case means the same puzzle.
  const std::string letters = UpperCased(section.String("origavailable", kDefaultLetterSet));
  if (const std::string fault = LetterSetFault(letters); !fault.empty())
    return Refuse(name,
                  "\"OrigAvailable\" is \"" + letters + "\". " + fault.substr(0, fault.size() - 1));

  TLoadResult result;
  result.ok = true;
  TLibraryPuzzle& puzzle = result.puzzle;
  puzzle.name = name;
  TBoardrec& grid = puzzle.puzzle.grid;
  grid = TBoardrec(static_cast<int>(cols), static_cast<int>(rows), kBlank);
  for (const auto* cells : {&black.cells, &prefill.cells})
    for (const TCodedCell& cell : *cells)
      if (grid.Contains(cell.column, cell.row))
        grid[cell.column][cell.row] = UpperCased(std::string(1, cell.code))[0];
  puzzle.puzzle.letters = letters;
  puzzle.hint = section.String("Hint", kNoHintText);
  puzzle.puzzle.rules.DiagRule = section.Boolean("DiagRule", false);
  puzzle.puzzle.rules.ConsecRule = section.Boolean("ConsecRule", false);
  puzzle.text = section.String("Text", "");
  return result;
}

}  // namespace

TLoadResult TLibrary::Load(const std::string& name) const {
  if (!message_.empty()) {
    // The file's own message, as the part of the refusal after the puzzle's name.
    std::string why = message_;
    if (!why.empty() && why.back() == '.') why.pop_back();
    if (why.starts_with("The ")) why[0] = 't';
    return Refuse(name, why);
  }
  try {
    const std::optional<TIniSection> section =
        reader_ ? reader_->Find(name) : std::optional<TIniSection>();
    return LoadSection(name, section ? &*section : nullptr);
  } catch (const std::bad_alloc&) {
    return Refuse(name, "there is not enough memory to read it");
  }
}

TLoadResult LoadPuzzle(const std::string& path, const std::string& name) {
  return TLibrary::Read(path).Load(name);
}

}  // namespace spandle
