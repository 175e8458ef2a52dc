// Case-insensitive lookup of puzzle names.
#include "cli/name_match.h"

#include <algorithm>
#include <cctype>

namespace spandle::cli {

// Looks a name up in two passes over the list: an exact match wins, and only then the first that
// differs in case alone. The pointer returned points into `names`, so it lasts only as long as
// that vector is unchanged.
const std::string* FindPuzzleName(const std::vector<std::string>& names, const std::string& wanted) {
  auto same = [&wanted](const std::string& name) {
    return name.size() == wanted.size() &&
           std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  };
  for (const std::string& name : names)
    if (name == wanted) return &name;
  const auto it = std::find_if(names.begin(), names.end(), same);
  return it == names.end() ? nullptr : &*it;
}

}  // namespace spandle::cli
