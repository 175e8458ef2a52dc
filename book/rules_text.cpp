// The rules sentence of a printed puzzle.
#include "book/rules_text.h"

namespace spandle {

std::string RulesSentence(const TRules& rules) {
  std::string text;
  if (rules.ConsecRule) text = "No two touching cells hold the same or neighbouring letters.";
  if (rules.DiagRule) {
    if (!text.empty()) text += ' ';
    text += "No letter twice in a row, column or diagonal.";
  }
  if (text.empty()) text = "Any letter may go in any blank cell.";
  return text;
}

}  // namespace spandle
