// Matching names without regard to the case of the ASCII letters.
#include "library/name_match.h"

#include <algorithm>

namespace spandle {
namespace {

// Compares against the ASCII range directly, so the locale has no say and bytes of UTF-8 sequences
// pass unchanged.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool SameFolded(char a, char b) { return FoldAscii(a) == FoldAscii(b); }

}  // namespace

bool SameIniName(std::string_view a, std::string_view b) {
  // The sizes must be compared first: std::equal reads as many characters of `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameFolded);
}

std::string IniNameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = FoldAscii(c);
  return key;
}

bool ContainsIniName(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(), SameFolded) != text.end();
}

const std::string* FindIniName(const std::vector<std::string>& names, std::string_view wanted) {
  // The exact pass covers the whole list before folding is tried: with "Star" and "STAR", "STAR"
  // selects the second and "star" the first. The result points into `names`.
  for (const std::string& name : names)
    if (name == wanted) return &name;
  for (const std::string& name : names)
    if (SameIniName(name, wanted)) return &name;
  return nullptr;
}

}  // namespace spandle
