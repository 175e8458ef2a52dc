// Loading one puzzle from the library file: the section is read and checked whole before
// anything is handed back.
#include <optional>

#include "library/cell_coding.h"
#include "library/file_access.h"
#include "library/ini_reader.h"
#include "library/library_file.h"

namespace spandle {
namespace {

constexpr const char* kDefaultLetterSet = "ABCDEFABCDEF";

class TSectionReader {
 public:
  TSectionReader(const TIniReader& reader, std::string section)
      : reader_(reader), section_(std::move(section)) {}

  std::string String(const char* key, const char* fallback) const {
    return reader_.Value(section_, key).value_or(fallback);
  }
  // A missing value and one that is no number both give the default.
  long long Integer(const char* key, long long fallback) const {
    const auto value = reader_.Value(section_, key);
    if (!value) return fallback;
    return ParseIniInteger(*value).value_or(fallback);
  }
  bool Boolean(const char* key, bool fallback) const { return Integer(key, fallback ? 1 : 0) != 0; }

 private:
  const TIniReader& reader_;
  std::string section_;
};

TLoadResult Refuse(const std::string& name, const std::string& why) {
  TLoadResult result;
  result.message = "The puzzle \"" + name + "\" cannot be loaded: " + why + ".";
  return result;
}

}  // namespace

TLoadResult LoadPuzzle(const std::string& path, const std::string& name) {
  const TFileText file = ReadWholeFile(path);
  if (!file.error.empty())
    return Refuse(name, "the library file \"" + path + "\" cannot be read: " + file.error);
  TIniReader reader;
  if (!reader.Parse(file.text))
    return Refuse(name, "the library file \"" + path + "\" is too large to be read");
  const TSectionReader section(reader, name);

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

  TLoadResult result;
  result.ok = true;
  TLibraryPuzzle& puzzle = result.puzzle;
  puzzle.name = name;
  puzzle.grid = TBoardrec(static_cast<int>(cols), static_cast<int>(rows), kBlank);
  for (const auto* cells : {&black.cells, &prefill.cells})
    for (const TCodedCell& cell : *cells)
      if (puzzle.grid.Contains(cell.column, cell.row)) puzzle.grid[cell.column][cell.row] = cell.code;
  puzzle.letters = section.String("origavailable", kDefaultLetterSet);
  puzzle.hint = section.String("Hint", kNoHintText);
  puzzle.rules.DiagRule = section.Boolean("DiagRule", false);
  puzzle.rules.ConsecRule = section.Boolean("ConsecRule", false);
  puzzle.text = section.String("Text", "");
  return result;
}

}  // namespace spandle
