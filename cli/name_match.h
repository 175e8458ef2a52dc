// Finding a puzzle name among a library's section names, as the library matches them.
#pragma once

#include <string>
#include <vector>

namespace spandle::cli {

// The section name that `wanted` selects (names match without regard to ASCII case), or null.
const std::string* FindPuzzleName(const std::vector<std::string>& names, const std::string& wanted);

}  // namespace spandle::cli
