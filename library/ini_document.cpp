// Line-preserving editing of ini text, through the scan the reader shares, so that an entry
// is replaced exactly where the reader finds it.
#include "library/ini_document.h"

#include "library/name_match.h"

namespace spandle {

TIniDocument::TIniDocument(std::string_view text) : lines_(SplitIniLines(text)) {
  for (const TIniLine& line : lines_)
    if (!line.eol.empty()) {
      eol_ = line.eol;
      break;
    }
}

void TIniDocument::AppendLine(std::string body) {
  if (!lines_.empty() && lines_.back().eol.empty()) lines_.back().eol = eol_;
  lines_.push_back({std::move(body), eol_});
}

void TIniDocument::SetEntry(std::string_view section, std::string_view key,
                            const std::vector<std::string>& entryLines) {
  const std::vector<TIniItem> items = ScanIni(lines_);
  const TIniItem* match = nullptr;
  bool found = false;  // the section's first heading has been met
  size_t insertAfter = 0;
  for (const TIniItem& item : items) {
    if (item.kind == TIniItem::Kind::Heading) {
      if (found) break;  // the end of the first section of that name
      found = SameIniName(item.name, section);
      if (found) insertAfter = item.last;
      continue;
    }
    if (!found) continue;
    insertAfter = item.last;
    if (SameIniName(item.name, key)) {
      match = &item;
      break;
    }
  }

  std::vector<TIniLine> entry;
  for (const std::string& body : entryLines) entry.push_back({body, eol_});
  if (match) {
    entry.back().eol = lines_[match->last].eol;
    lines_.erase(lines_.begin() + static_cast<long>(match->first),
                 lines_.begin() + static_cast<long>(match->last) + 1);
    lines_.insert(lines_.begin() + static_cast<long>(match->first), entry.begin(), entry.end());
    return;
  }
  if (found) {
    if (lines_[insertAfter].eol.empty()) lines_[insertAfter].eol = eol_;
    lines_.insert(lines_.begin() + static_cast<long>(insertAfter) + 1, entry.begin(), entry.end());
    return;
  }

  AddSection(section, {entryLines});
}

void TIniDocument::AddSection(std::string_view section,
                              const std::vector<std::vector<std::string>>& entries) {
  // A new section is set off from what precedes it by one blank line.
  if (!lines_.empty()) {
    std::string_view last = lines_.back().body;
    while (!last.empty() && IsIniBlank(last.front())) last.remove_prefix(1);
    if (!last.empty()) AppendLine("");
  }
  std::string heading = "[";
  heading.append(section);
  heading += ']';
  AppendLine(std::move(heading));
  for (const std::vector<std::string>& entryLines : entries)
    for (const std::string& body : entryLines) AppendLine(body);
}

std::string TIniDocument::WithSectionsAdded(
    std::string_view text,
    const std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>>& sections) {
  // Only the last line takes part in the join; the file's line ending is its first one.
  size_t end = text.size();
  if (text.ends_with("\r\n")) end -= 2;
  else if (text.ends_with('\n') || text.ends_with('\r')) end -= 1;
  const size_t lastStart = end == 0 ? 0 : text.find_last_of("\r\n", end - 1) + 1;  // npos + 1 is 0
  TIniDocument tail(text.substr(lastStart));
  if (const size_t eol = text.find_first_of("\r\n"); eol != std::string_view::npos)
    tail.eol_ = text.substr(eol, 2) == "\r\n" ? "\r\n" : text[eol] == '\r' ? "\r" : "\n";
  for (const auto& [name, entries] : sections) tail.AddSection(name, entries);
  std::string result(text.substr(0, lastStart));
  result += tail.Text();
  return result;
}

bool TIniDocument::FindSection(std::string_view section, TSectionLines& found) const {
  bool inside = false;
  for (const TIniItem& item : ScanIni(lines_)) {
    if (item.kind == TIniItem::Kind::Heading) {
      if (inside) return true;
      inside = SameIniName(item.name, section);
      if (inside) found = {item.first, item.last};
    } else if (inside) {
      found.last = item.last;
    }
  }
  return inside;
}

bool TIniDocument::RemoveSection(std::string_view section) {
  TSectionLines found;
  if (!FindSection(section, found)) return false;
  size_t end = found.last + 1;
  while (end < lines_.size() && IsIniBlankLine(lines_[end].body)) ++end;
  // The heading may follow the file's byte-order mark, which stays at the start of the text.
  std::string mark;
  if (found.heading == 0 && lines_[0].body.starts_with(kIniUtf8Mark)) mark = kIniUtf8Mark;
  lines_.erase(lines_.begin() + static_cast<long>(found.heading),
               lines_.begin() + static_cast<long>(end));
  if (!mark.empty()) {
    if (lines_.empty()) lines_.push_back({"", ""});
    lines_.front().body.insert(0, mark);
  }
  return true;
}

bool TIniDocument::RenameSection(std::string_view section, std::string_view newName) {
  TSectionLines found;
  if (!FindSection(section, found)) return false;
  // The scan took the name between the first "[" and the first "]" after it, blanks trimmed.
  std::string& body = lines_[found.heading].body;
  size_t first = body.find('[') + 1;
  size_t end = body.find(']', first);
  while (first < end && IsIniBlank(body[first])) ++first;
  while (end > first && IsIniBlank(body[end - 1])) --end;
  body.replace(first, end - first, newName);
  return true;
}

std::string TIniDocument::Text() const {
  std::string text;
  for (const TIniLine& line : lines_) {
    text += line.body;
    text += line.eol;
  }
  return text;
}

}  // namespace spandle
