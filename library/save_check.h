// The last check before a save replaces the library file: read old and new text alike and
// make sure that only the written keys of the one section changed.
#pragma once

#include <optional>
#include <string>

#include "library/ini_reader.h"

namespace spandle {

// True when `newText` reads as `oldText` with `written` (key, value) set in the first section
// named `section` (a section added at the end when there was none), every other section,
// duplicates included, reading as before.
bool ReadsAsSaved(const std::string& oldText, const std::string& newText,
                  const std::string& section, const TKeyValues& written);

// True when `newText` reads as the text read by `before` followed by the sections `added` (name,
// written (key, value) pairs) and nothing else, every section of the old text reading as before.
bool ReadsAsAppended(const std::string& oldText, const std::string& newText,
                     const std::vector<std::pair<std::string, TKeyValues>>& added);

// True when `newText` reads as `oldText` without its section number `index` (in file order),
// or, given `newName`, with that section renamed to it; every other section, duplicates
// included, and every key reading as before.
bool ReadsAsEdited(const std::string& oldText, const std::string& newText, size_t index,
                   const std::optional<std::string>& newName);

}  // namespace spandle
