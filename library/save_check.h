// The last check before a save replaces the library file: read old and new text alike and
// make sure that only the written keys of the one section changed.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace spandle {

using TKeyValues = std::vector<std::pair<std::string, std::string>>;

// True when `newText` reads as `oldText` with `written` (key, value) set in `section`
// (a section added at the end when it was missing) and nothing else changed.
bool ReadsAsSaved(const std::string& oldText, const std::string& newText,
                  const std::string& section, const TKeyValues& written);

}  // namespace spandle
