// Listing the puzzles of the library file.
#include "library/file_access.h"
#include "library/ini_reader.h"
#include "library/library_file.h"

namespace spandle {

TListResult ListPuzzles(const std::string& path) {
  TListResult result;
  const TFileText file = ReadWholeFile(path);
  if (!file.exists) return result;
  if (!file.error.empty()) {
    result.message = "The library file \"" + path + "\" cannot be read: " + file.error + ".";
    return result;
  }
  TIniReader reader;
  if (!reader.Parse(file.text)) {
    result.message = "The library file \"" + path + "\" is too large to be read.";
    return result;
  }
  // A "[" line without its "]" makes the reader run a name across lines; that is no puzzle.
  for (std::string& name : reader.Sections())
    if (name.find_first_of("\r\n") == std::string::npos) result.names.push_back(std::move(name));
  return result;
}

}  // namespace spandle
