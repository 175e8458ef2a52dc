// Line-preserving editing of ini text. The scan follows the ini reader's own reading of a
// file (headings, "Key=value" lines, comments, "<<<TAG" multi-line values) so that an entry
// is replaced exactly where the reader finds it.
#include "library/ini_document.h"

#include <algorithm>

#include "library/name_match.h"

namespace spandle {
namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlankChar(s.front())) s.remove_prefix(1);
  return s;
}
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsBlankChar(s.back())) s.remove_suffix(1);
  return s;
}

// The reader drops trailing blanks from a candidate end line but always keeps its first character.
bool IsEndTag(std::string_view line, std::string_view tag) {
  while (line.size() > 1 && IsBlankChar(line.back())) line.remove_suffix(1);
  return SameIniName(line, tag);
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace

TIniDocument::TIniDocument(std::string_view text) {
  bool eolSeen = false;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    const size_t eolLength = (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    TLine line{std::string(text.substr(start, i - start)), std::string(text.substr(i, eolLength))};
    if (!eolSeen) {
      eol_ = line.eol;
      eolSeen = true;
    }
    lines_.push_back(std::move(line));
    i += eolLength - 1;
    start = i + 1;
  }
  if (start < text.size()) lines_.push_back({std::string(text.substr(start)), ""});
}

std::vector<TIniDocument::TItem> TIniDocument::Scan() const {
  std::vector<TItem> items;
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view s = lines_[i].body;
    if (i == 0 && s.starts_with(kUtf8Mark)) s.remove_prefix(kUtf8Mark.size());
    s = TrimLeft(s);
    if (s.empty() || s.front() == ';' || s.front() == '#') continue;
    if (s.front() == '[') {
      const size_t close = s.find(']');
      if (close == std::string_view::npos) {
        items.push_back({TItem::Kind::BadHeading, std::string(s), i, i});
      } else {
        items.push_back(
            {TItem::Kind::Heading, std::string(TrimRight(TrimLeft(s.substr(1, close - 1)))), i, i});
      }
      continue;
    }
    const size_t equals = s.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = TrimRight(s.substr(0, equals));
    if (key.empty()) continue;
    TItem item{TItem::Kind::Key, std::string(key), i, i};
    const std::string_view value = TrimRight(TrimLeft(s.substr(equals + 1)));
    if (value.starts_with("<<<")) {
      const std::string_view tag = value.substr(3);
      size_t j = i + 1;
      while (j < lines_.size() && !IsEndTag(lines_[j].body, tag)) ++j;
      item.last = std::min(j, lines_.size() - 1);
      i = item.last;
    }
    items.push_back(std::move(item));
  }
  return items;
}

void TIniDocument::AppendLine(std::string body) {
  if (!lines_.empty() && lines_.back().eol.empty()) lines_.back().eol = eol_;
  lines_.push_back({std::move(body), eol_});
}

void TIniDocument::SetEntry(std::string_view section, std::string_view key,
                            const std::vector<std::string>& entryLines) {
  const std::vector<TItem> items = Scan();
  std::vector<const TItem*> matches;
  bool inSection = false;
  bool inFirstSection = false;
  bool sectionSeen = false;
  size_t insertAfter = 0;
  for (const TItem& item : items) {
    if (item.kind != TItem::Kind::Key) {
      inSection = item.kind == TItem::Kind::Heading && SameIniName(item.name, section);
      inFirstSection = inSection && !sectionSeen;
      sectionSeen = sectionSeen || inSection;
    }
    if (inFirstSection) insertAfter = item.last;
    if (inSection && item.kind == TItem::Kind::Key && SameIniName(item.name, key))
      matches.push_back(&item);
  }

  if (!matches.empty()) {
    // From the back, so that the line numbers of earlier matches stay valid.
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
      const TItem& item = **it;
      std::vector<TLine> replacement;
      for (const std::string& body : entryLines) replacement.push_back({body, eol_});
      replacement.back().eol = lines_[item.last].eol;
      lines_.erase(lines_.begin() + static_cast<long>(item.first),
                   lines_.begin() + static_cast<long>(item.last) + 1);
      lines_.insert(lines_.begin() + static_cast<long>(item.first), replacement.begin(),
                    replacement.end());
    }
    return;
  }

  if (sectionSeen) {
    if (lines_[insertAfter].eol.empty()) lines_[insertAfter].eol = eol_;
    std::vector<TLine> added;
    for (const std::string& body : entryLines) added.push_back({body, eol_});
    lines_.insert(lines_.begin() + static_cast<long>(insertAfter) + 1, added.begin(), added.end());
    return;
  }

  // A new section is set off from what precedes it by one blank line.
  if (!lines_.empty() && !TrimLeft(lines_.back().body).empty()) AppendLine("");
  std::string heading = "[";
  heading.append(section);
  heading += ']';
  AppendLine(std::move(heading));
  for (const std::string& body : entryLines) AppendLine(body);
}

std::string TIniDocument::Text() const {
  std::string text;
  for (const TLine& line : lines_) {
    text += line.body;
    text += line.eol;
  }
  return text;
}

}  // namespace spandle
