// One-line and multi-line forms of an ini value.
#include "library/ini_value.h"

#include "library/name_match.h"

namespace spandle {
namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool FitsOneLine(std::string_view value) {
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return false;
  while (!value.empty() && IsBlankChar(value.front())) value.remove_prefix(1);
  return !value.starts_with("<<<");
}

std::string ValueAsRead(std::string_view value) {
  if (!FitsOneLine(value)) return std::string(value);
  while (!value.empty() && IsBlankChar(value.front())) value.remove_prefix(1);
  while (!value.empty() && IsBlankChar(value.back())) value.remove_suffix(1);
  return std::string(value);
}

std::vector<std::string> EntryLines(std::string_view key, std::string_view value) {
  if (FitsOneLine(value)) return {std::string(key) + "=" + std::string(value)};
  // A tag absent from the whole text cannot match any of its lines, matched as the reader
  // matches the closing tag.
  std::string tag = "END_OF_TEXT";
  for (int n = 1; ContainsIniName(value, tag); ++n) tag = "END_OF_TEXT_" + std::to_string(n);
  std::vector<std::string> lines{std::string(key) + "=<<<" + tag};
  size_t start = 0;
  for (;;) {
    const size_t end = value.find('\n', start);
    lines.emplace_back(value.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  lines.push_back(tag);
  return lines;
}

}  // namespace spandle
