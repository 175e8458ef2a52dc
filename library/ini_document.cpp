// Line-preserving editing of ini text, through the scan the reader shares, so that an entry
// is replaced exactly where the reader finds it. The text is kept whole and edited in place.
#include "library/ini_document.h"

#include "library/name_match.h"

namespace spandle {
namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The line end that closes the line ending at byte `end` of `text` ("\r\n", "\n", "\r" or "").
std::string_view EndOfLine(std::string_view text, size_t end) {
  if (end >= 2 && text.substr(end - 2, 2) == "\r\n") return text.substr(end - 2, 2);
  if (end >= 1 && IsLineEnd(text[end - 1])) return text.substr(end - 1, 1);
  return {};
}

}  // namespace

TIniDocument::TIniDocument(std::string_view text) {
  // Room for what a save adds, so that a large text is not copied again to grow.
  text_.reserve(text.size() + 4096);
  text_ = text;
  const size_t first = text_.find_first_of("\r\n");
  if (first != std::string::npos)
    eol_ = text_.compare(first, 2, "\r\n") == 0 ? "\r\n" : text_.substr(first, 1);
}

void TIniDocument::AppendLine(std::string_view body) {
  if (!text_.empty() && !IsLineEnd(text_.back())) text_ += eol_;
  text_.append(body);
  text_ += eol_;
}

void TIniDocument::SetEntry(std::string_view section, std::string_view key,
                            const std::vector<std::string>& entryLines) {
  // The section written last is found again from its heading on.
  const bool again = lastHeading_ != std::string::npos && SameIniName(lastSection_, section);
  bool found = false;  // the section's first heading has been met
  bool matched = false;
  size_t insertAt = 0;                  // the end of the section's last line that counts
  size_t matchBegin = 0, matchEnd = 0;  // the bytes of the key's first entry there
  size_t heading = 0, headingLine = 0;
  ScanIniText(
      text_,
      [&](const TIniItemView& item) {
        if (item.kind == TIniItemView::Kind::Heading) {
          if (found) return false;  // the end of the first section of that name
          found = SameIniName(item.name, section);
          if (found) {
            insertAt = item.end;
            heading = item.begin;
            headingLine = item.first;
          }
          return true;
        }
        if (!found) return true;
        insertAt = item.end;
        if (!SameIniName(item.name, key)) return true;
        matched = true;
        matchBegin = item.begin;
        matchEnd = item.end;
        return false;
      },
      again ? lastHeading_ : 0, again ? lastHeadingLine_ : 0);

  std::string entry;
  for (size_t i = 0; i < entryLines.size(); ++i) {
    if (i > 0) entry += eol_;
    entry += entryLines[i];
  }
  if (matched) {
    entry.append(EndOfLine(text_, matchEnd));
    text_.replace(matchBegin, matchEnd - matchBegin, entry);
  } else if (found) {
    entry += eol_;
    if (EndOfLine(text_, insertAt).empty()) entry.insert(0, eol_);
    text_.insert(insertAt, entry);
  } else {
    AddSection(section, {entryLines});
    return;
  }
  lastSection_ = section;
  lastHeading_ = heading;
  lastHeadingLine_ = headingLine;
}

void TIniDocument::AddSection(std::string_view section,
                              const std::vector<std::vector<std::string>>& entries) {
  AppendSection(section, entries, true);
}

void TIniDocument::AppendSection(std::string_view section,
                                 const std::vector<std::vector<std::string>>& entries,
                                 bool remember) {
  // A new section is set off from what precedes it by one blank line.
  size_t end = text_.size();
  end -= EndOfLine(text_, end).size();
  size_t start = end;
  while (start > 0 && !IsLineEnd(text_[start - 1])) --start;
  if (!IsIniBlankLine(std::string_view(text_).substr(start, end - start))) AppendLine("");
  size_t heading = text_.size();
  if (!text_.empty() && !IsLineEnd(text_.back())) heading += eol_.size();
  // Keys set next in this section are found from its heading on; counting the lines before it
  // costs the whole text, which a run of added sections does without.
  lastHeading_ = std::string::npos;
  if (remember) {
    lastHeadingLine_ = CountIniLines(text_);
    lastHeading_ = heading;
    lastSection_ = section;
  }
  std::string line = "[";
  line.append(section);
  line += ']';
  AppendLine(line);
  for (const std::vector<std::string>& entryLines : entries)
    for (const std::string& body : entryLines) AppendLine(body);
}

std::string TIniDocument::WithSectionsAdded(
    std::string_view text,
    const std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>>& sections) {
  // Only the last line takes part in the join; the file's line ending is its first one.
  size_t end = text.size();
  if (text.ends_with("\r\n"))
    end -= 2;
  else if (text.ends_with('\n') || text.ends_with('\r'))
    end -= 1;
  const size_t lastStart = end == 0 ? 0 : text.find_last_of("\r\n", end - 1) + 1;  // npos + 1 is 0
  TIniDocument tail(text.substr(lastStart));
  if (const size_t eol = text.find_first_of("\r\n"); eol != std::string_view::npos)
    tail.eol_ = text.substr(eol, 2) == "\r\n" ? "\r\n" : text[eol] == '\r' ? "\r" : "\n";
  for (const auto& [name, entries] : sections) tail.AppendSection(name, entries, false);
  std::string result(text.substr(0, lastStart));
  result += tail.Text();
  return result;
}

bool TIniDocument::FindSection(std::string_view section, TSectionBytes& found) const {
  bool inside = false;
  ScanIniText(text_, [&](const TIniItemView& item) {
    if (item.kind == TIniItemView::Kind::Heading) {
      if (inside) return false;
      inside = SameIniName(item.name, section);
      if (inside) found = {item.begin, item.end, item.end};
    } else if (inside) {
      found.last = item.end;
    }
    return true;
  });
  return inside;
}

bool TIniDocument::RemoveSection(std::string_view section) {
  TSectionBytes found;
  if (!FindSection(section, found)) return false;
  lastHeading_ = std::string::npos;
  size_t end = found.last;
  // The blank lines after its last entry go with it.
  while (end < text_.size()) {
    size_t next = text_.find_first_of("\r\n", end);
    const size_t bodyEnd = next == std::string::npos ? text_.size() : next;
    if (!IsIniBlankLine(std::string_view(text_).substr(end, bodyEnd - end))) break;
    if (next == std::string::npos)
      next = text_.size();
    else
      next += text_.compare(next, 2, "\r\n") == 0 ? 2 : 1;
    end = next;
  }
  // The heading may follow the file's byte-order mark, which stays at the start of the text.
  size_t begin = found.heading;
  if (begin == 0 && std::string_view(text_).starts_with(kIniUtf8Mark)) begin = kIniUtf8Mark.size();
  text_.erase(begin, end - begin);
  return true;
}

bool TIniDocument::RenameSection(std::string_view section, std::string_view newName) {
  TSectionBytes found;
  if (!FindSection(section, found)) return false;
  lastHeading_ = std::string::npos;
  // The scan took the name between the first "[" and the first "]" after it, blanks trimmed.
  size_t first = text_.find('[', found.heading) + 1;
  size_t end = text_.find(']', first);
  while (first < end && IsIniBlank(text_[first])) ++first;
  while (end > first && IsIniBlank(text_[end - 1])) --end;
  text_.replace(first, end - first, newName);
  return true;
}

std::string TIniDocument::Text() const { return text_; }

}  // namespace spandle
