// Which names a library section can hold.
#include "library/ini_reader.h"
#include "library/library_file.h"

namespace spandle {

std::string CheckPuzzleName(const std::string& name) {
  if (name.empty()) return "A puzzle needs a name.";
  if (name.find_first_of("\r\n") != std::string::npos)
    return "The puzzle name cannot contain a line break.";
  if (name.find('\0') != std::string::npos)
    return "The puzzle name cannot contain a NUL character.";
  const std::string quoted = "\"" + name + "\"";
  if (name.find(']') != std::string::npos)
    return "The puzzle name " + quoted + " cannot contain \"]\".";
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  if (blank(name.front()) || blank(name.back()))
    return "The puzzle name " + quoted + " cannot begin or end with a space.";
  // Whatever else the reader might make of the heading: it must give back the very name.
  const TIniReader reader("[" + name + "]\nCols=4\n");
  if (reader.Sections().size() != 1 || reader.Sections()[0].name != name)
    return "The puzzle name " + quoted + " cannot be used as a section name.";
  return {};
}

}  // namespace spandle
