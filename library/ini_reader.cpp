// SimpleIni behind the library's reading.
#include "library/ini_reader.h"

#include <charconv>
#include <limits>

namespace spandle {

TIniReader::TIniReader() : ini_(/*a_bIsUtf8=*/false, /*a_bMultiKey=*/false, /*a_bMultiLine=*/true) {}

bool TIniReader::Parse(const std::string& text) {
  ini_.Reset();
  return ini_.LoadData(text.data(), text.size()) >= 0;
}

std::vector<std::string> TIniReader::Sections() const {
  CSimpleIniA::TNamesDepend names;
  ini_.GetAllSections(names);
  names.sort(CSimpleIniA::Entry::LoadOrder());
  std::vector<std::string> result;
  for (const auto& entry : names)
    if (entry.pItem && *entry.pItem) result.emplace_back(entry.pItem);
  return result;
}

bool TIniReader::HasSection(const std::string& section) const {
  return ini_.GetSectionSize(section.c_str()) >= 0;
}

std::optional<std::string> TIniReader::Value(const std::string& section,
                                             const std::string& key) const {
  const char* value = ini_.GetValue(section.c_str(), key.c_str(), nullptr);
  if (!value) return std::nullopt;
  return std::string(value);
}

std::vector<std::pair<std::string, std::string>> TIniReader::Entries(
    const std::string& section) const {
  CSimpleIniA::TNamesDepend keys;
  std::vector<std::pair<std::string, std::string>> result;
  if (!ini_.GetAllKeys(section.c_str(), keys)) return result;
  keys.sort(CSimpleIniA::Entry::LoadOrder());
  for (const auto& key : keys)
    result.emplace_back(key.pItem, ini_.GetValue(section.c_str(), key.pItem, ""));
  return result;
}

std::optional<long long> ParseIniInteger(std::string_view value) {
  bool negative = false;
  if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
    negative = value.front() == '-';
    value.remove_prefix(1);
  }
  if (value.empty()) return std::nullopt;
  for (char c : value)
    if (c < '0' || c > '9') return std::nullopt;
  unsigned long long magnitude = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), magnitude);
  constexpr long long kMax = std::numeric_limits<long long>::max();
  if (error == std::errc::result_out_of_range || magnitude > static_cast<unsigned long long>(kMax))
    return negative ? std::numeric_limits<long long>::min() : kMax;
  (void)end;
  const auto number = static_cast<long long>(magnitude);
  return negative ? -number : number;
}

}  // namespace spandle
