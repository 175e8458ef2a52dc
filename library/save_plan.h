// What is settled before a save writes anything: whether the puzzle can be saved at all, and
// whether the name chosen would replace a puzzle already in the library.
#pragma once

#include <optional>
#include <string>

#include "library/library_file.h"
#include "puzzle/board.h"

namespace spandle {

// The puzzle a save stores: the grid's size and blacked-out cells, and the recorded given
// cells with their texts; every other cell blank (the player's letters are not stored).
TBoardrec SavedBoard(const TSaveRequest& request);

// Empty when the stored puzzle passes the analysis with its letters; otherwise the message
// that refuses the save, with the analysis' reason.
std::string SaveRefusal(const TSaveRequest& request);

// The name of the section in the library file at `path` that a save under `name` would write
// into (names match as the library matches them), as the file writes it; nothing when the
// file has no such section.
std::optional<std::string> ExistingPuzzleName(const std::string& path, const std::string& name);

// The question asked before a save replaces the puzzle `existing`.
std::string ReplaceQuestion(const std::string& existing);

}  // namespace spandle
