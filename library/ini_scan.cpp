// The line scan behind the library's reading and writing.
#include "library/ini_scan.h"

#include <algorithm>
#include <unordered_map>

#include "library/name_match.h"

namespace spandle {
namespace {

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsIniBlank(s.front())) s.remove_prefix(1);
  return s;
}
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsIniBlank(s.back())) s.remove_suffix(1);
  return s;
}
std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

// Where each possible end line of a block stands: lines by their trimmed, lower-cased text.
// Built on the first "<<<" value only, so that a file of many open tags is still read in
// one pass rather than one pass per tag.
class TEndLines {
 public:
  explicit TEndLines(const std::vector<TIniLine>& lines) : lines_(lines) {}
  // The first line after `after` that closes a block opened with `tag`, or npos.
  size_t After(size_t after, std::string_view tag) {
    if (!built_) Build();
    const auto it = where_.find(IniNameKey(tag));
    if (it == where_.end()) return std::string::npos;
    const auto next = std::upper_bound(it->second.begin(), it->second.end(), after);
    return next == it->second.end() ? std::string::npos : *next;
  }

 private:
  void Build() {
    built_ = true;
    for (size_t i = 0; i < lines_.size(); ++i) {
      const std::string_view line = TrimRight(lines_[i].body);
      if (!line.empty()) where_[IniNameKey(line)].push_back(i);
    }
  }
  const std::vector<TIniLine>& lines_;
  bool built_ = false;
  std::unordered_map<std::string, std::vector<size_t>> where_;
};

}  // namespace

std::vector<TIniLine> SplitIniLines(std::string_view text) {
  std::vector<TIniLine> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    const size_t eolLength = (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    lines.push_back({std::string(text.substr(start, i - start)), std::string(text.substr(i, eolLength))});
    i += eolLength - 1;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back({std::string(text.substr(start)), ""});
  return lines;
}

std::vector<TIniItem> ScanIni(const std::vector<TIniLine>& lines) {
  std::vector<TIniItem> items;
  TEndLines ends(lines);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view s = lines[i].body;
    if (i == 0 && s.starts_with(kIniUtf8Mark)) s.remove_prefix(kIniUtf8Mark.size());
    s = TrimLeft(s);
    if (s.empty() || s.front() == ';' || s.front() == '#') continue;
    if (s.front() == '[') {
      const size_t close = s.find(']');
      if (close != std::string_view::npos)
        items.push_back({TIniItem::Kind::Heading, std::string(Trim(s.substr(1, close - 1))), {}, i, i});
      continue;
    }
    const size_t equals = s.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = TrimRight(s.substr(0, equals));
    if (key.empty()) continue;
    const std::string_view value = Trim(s.substr(equals + 1));
    TIniItem item{TIniItem::Kind::Key, std::string(key), std::string(value), i, i};
    const std::string_view tag = value.starts_with("<<<") ? value.substr(3) : std::string_view();
    if (!tag.empty()) {
      const size_t end = ends.After(i, tag);
      if (end != std::string::npos) {
        item.value.clear();
        for (size_t j = i + 1; j < end; ++j) {
          if (j > i + 1) item.value += '\n';
          item.value += lines[j].body;
        }
        item.last = end;
        i = end;
      }
    }
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace spandle
