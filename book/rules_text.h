// The rules of a puzzle in the words a player on paper reads.
#pragma once

#include <string>

#include "puzzle/rules.h"

namespace spandle {

// "No two touching cells hold the same or neighbouring letters." and/or "No letter twice in a
// row, column or diagonal."; a puzzle with neither rule says that any letter may go anywhere.
std::string RulesSentence(const TRules& rules);

}  // namespace spandle
