// Comparison of the reader's view of a library file before and after a save, a delete
// or a rename.
#include "library/save_check.h"

#include <algorithm>

#include "library/ini_value.h"
#include "library/name_match.h"

namespace spandle {

bool ReadsAsSaved(const std::string& oldText, const std::string& newText,
                  const std::string& section, const TKeyValues& written) {
  const TIniReader before(oldText), after(newText);
  const std::vector<TIniSection>& was = before.Sections();
  const std::vector<TIniSection>& is = after.Sections();
  const TIniSection* target = before.Find(section);
  const size_t targetIndex = target ? static_cast<size_t>(target - was.data()) : was.size();
  if (is.size() != was.size() + (target ? 0 : 1)) return false;
  if (before.Loose() != after.Loose()) return false;

  auto isWritten = [&](const std::string& key) {
    return std::any_of(written.begin(), written.end(),
                       [&](const auto& entry) { return SameIniName(entry.first, key); });
  };
  for (size_t i = 0; i < is.size(); ++i) {
    if (i == targetIndex) continue;
    if (is[i].name != was[i].name || is[i].entries != was[i].entries) return false;
  }
  const TIniSection& saved = is[targetIndex];
  if (saved.name != (target ? target->name : section)) return false;
  TKeyValues kept = target ? target->entries : TKeyValues{};
  TKeyValues now = saved.entries;
  std::erase_if(kept, [&](const auto& entry) { return isWritten(entry.first); });
  std::erase_if(now, [&](const auto& entry) { return isWritten(entry.first); });
  if (kept != now) return false;
  for (const auto& [key, value] : written)
    if (saved.Value(key) != ValueAsRead(value)) return false;
  return true;
}

bool ReadsAsAppended(const TIniReader& before, const std::string& newText,
                     const std::vector<std::pair<std::string, TKeyValues>>& added) {
  const TIniReader after(newText);
  const std::vector<TIniSection>& was = before.Sections();
  const std::vector<TIniSection>& is = after.Sections();
  if (before.Loose() != after.Loose() || is.size() != was.size() + added.size()) return false;
  for (size_t i = 0; i < was.size(); ++i)
    if (is[i].name != was[i].name || is[i].entries != was[i].entries) return false;
  for (size_t i = 0; i < added.size(); ++i) {
    const TIniSection& saved = is[was.size() + i];
    const auto& [name, written] = added[i];
    if (saved.name != name || saved.entries.size() != written.size()) return false;
    for (size_t k = 0; k < written.size(); ++k)
      if (!SameIniName(saved.entries[k].first, written[k].first) ||
          saved.entries[k].second != ValueAsRead(written[k].second))
        return false;
  }
  return true;
}

bool ReadsAsEdited(const std::string& oldText, const std::string& newText, size_t index,
                   const std::optional<std::string>& newName) {
  const TIniReader before(oldText), after(newText);
  std::vector<TIniSection> expected = before.Sections();
  if (index >= expected.size()) return false;
  if (newName) expected[index].name = *newName;
  else expected.erase(expected.begin() + static_cast<long>(index));
  const std::vector<TIniSection>& is = after.Sections();
  if (before.Loose() != after.Loose() || is.size() != expected.size()) return false;
  for (size_t i = 0; i < is.size(); ++i)
    if (is[i].name != expected[i].name || is[i].entries != expected[i].entries) return false;
  return true;
}

}  // namespace spandle
