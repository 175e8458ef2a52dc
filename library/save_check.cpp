// Comparison of the reader's view of a library file before and after a save.
#include "library/save_check.h"

#include <algorithm>

#include "library/name_match.h"
#include "library/ini_reader.h"

namespace spandle {

bool ReadsAsSaved(const std::string& oldText, const std::string& newText,
                  const std::string& section, const TKeyValues& written) {
  TIniReader before, after;
  if (!before.Parse(oldText) || !after.Parse(newText)) return false;

  std::vector<std::string> sections = before.Sections();
  if (!before.HasSection(section)) sections.push_back(section);
  if (after.Sections() != sections) return false;

  auto isWritten = [&](const std::string& key) {
    return std::any_of(written.begin(), written.end(),
                       [&](const auto& entry) { return SameIniName(entry.first, key); });
  };
  sections.emplace_back();  // keys standing before the first heading
  for (const std::string& name : sections) {
    TKeyValues was = before.Entries(name);
    TKeyValues is = after.Entries(name);
    if (SameIniName(name, section)) {
      std::erase_if(was, [&](const auto& entry) { return isWritten(entry.first); });
      std::erase_if(is, [&](const auto& entry) { return isWritten(entry.first); });
    }
    if (was != is) return false;
  }
  for (const auto& [key, value] : written)
    if (after.Value(section, key) != value) return false;
  return true;
}

}  // namespace spandle
