// The keys that a save writes of a puzzle, shared by the save of one puzzle and the adding of
// many.
#pragma once

#include <string>

#include "library/ini_reader.h"
#include "library/library_file.h"

namespace spandle {

// Fills `written` with the (key, value) pairs to write for `request`, in order, and returns an
// empty string; or returns the message that refuses the save (the name, the grid, the letters
// or the texts cannot be kept in the file).
std::string SavedEntries(const TSaveRequest& request, TKeyValues& written);

}  // namespace spandle
