// How the library matches names: section (puzzle) names and key names are the same when they
// are equal after the ASCII letters A..Z are folded to a..z; every other byte must be equal
// (no other letters are folded). The ini reader, the saver, the window and spandle-solve all
// match names this way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spandle {

bool SameIniName(std::string_view a, std::string_view b);

// The name with A..Z folded to a..z: names that SameIniName matches give equal keys (for
// looking names up in a table).
std::string IniNameKey(std::string_view name);

// `part` occurs somewhere in `text`, matched as names are.
bool ContainsIniName(std::string_view text, std::string_view part);

// The entry of `names` that `wanted` selects: the one equal to it byte for byte if there is
// one, else the first that matches it as names match; null when none does.
const std::string* FindIniName(const std::vector<std::string>& names, std::string_view wanted);

}  // namespace spandle
