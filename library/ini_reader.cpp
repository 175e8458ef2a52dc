// Reading ini text into sections and keys, through the scan the writer shares.
#include "library/ini_reader.h"

#include <charconv>
#include <limits>

#include "library/ini_scan.h"
#include "library/name_match.h"

namespace spandle {

std::optional<std::string> TIniSection::Value(std::string_view key) const {
  for (const auto& [entry_key, value] : entries)
    if (SameIniName(entry_key, key)) return value;
  return std::nullopt;
}

TIniReader::TIniReader(std::string_view text) {
  ScanIniText(text, [&](const TIniItemView& item) {
    if (item.kind == TIniItemView::Kind::Heading) {
      if (!sections_.empty()) sections_.back().endLine = item.first;
      // Runs before the push_back, while size() is still the new section's index; try_emplace
      // leaves an earlier section of the same name in place.
      first_.try_emplace(IniNameKey(item.name), sections_.size());
      sections_.push_back({std::string(item.name), item.first, 0, {}});
    } else {
      TKeyValues& to = sections_.empty() ? loose_ : sections_.back().entries;
      to.emplace_back(std::string(item.name), std::string(item.value));
    }
    return true;
  });
  // The last section runs to the end of the text, whose lines are counted apart: the scan
  // passes over lines that hold no item.
  if (!sections_.empty()) sections_.back().endLine = CountIniLines(text);
}

const TIniSection* TIniReader::Find(std::string_view name) const {
  const auto it = first_.find(IniNameKey(name));
  // The pointer leads into sections_, so it must not outlive the reader.
  return it == first_.end() ? nullptr : &sections_[it->second];
}

size_t TIniReader::FirstOfName(size_t index) const {
  // Both at() calls check, so an index past the last section throws std::out_of_range.
  return first_.at(IniNameKey(sections_.at(index).name));
}

std::optional<long long> ParseIniInteger(std::string_view value) {
  bool negative = false;
  if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
    negative = value.front() == '-';
    value.remove_prefix(1);
  }
  if (value.empty()) return std::nullopt;
  // With one sign already taken off, "+-5" fails here, and so does "12a"; from_chars below can
  // then fail only on range.
  for (char c : value)
    if (c < '0' || c > '9') return std::nullopt;
  unsigned long long magnitude = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), magnitude);
  constexpr long long kMax = std::numeric_limits<long long>::max();
  // On overflow from_chars leaves magnitude at 0, so the error is tested too.
  // "-9223372036854775808" has a magnitude one above kMax and takes this branch, which returns
  // exactly that number; the negation below therefore cannot overflow.
  if (error == std::errc::result_out_of_range || magnitude > static_cast<unsigned long long>(kMax))
    return negative ? std::numeric_limits<long long>::min() : kMax;
  (void)end;
  const auto number = static_cast<long long>(magnitude);
  return negative ? -number : number;
}

}  // namespace spandle
