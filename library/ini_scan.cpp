// The line scan behind the library's reading and writing.
#include "library/ini_scan.h"

#include <algorithm>
#include <cstring>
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

// What one line is to the scan.
struct TLineParse {
  enum class Kind { Other, Heading, Key } kind = Kind::Other;
  std::string_view name;
  std::string_view value;
  // The tag of a value "<<<TAG" that may open a block; empty when it opens none.
  std::string_view Tag() const {
    return kind == Kind::Key && value.starts_with("<<<") ? value.substr(3) : std::string_view();
  }
};

TLineParse ParseLine(std::string_view s, bool firstLine) {
  TLineParse parse;
  if (firstLine && s.starts_with(kIniUtf8Mark)) s.remove_prefix(kIniUtf8Mark.size());
  s = TrimLeft(s);
  if (s.empty() || s.front() == ';' || s.front() == '#') return parse;
  if (s.front() == '[') {
    const size_t close = s.find(']');
    if (close != std::string_view::npos) {
      parse.kind = TLineParse::Kind::Heading;
      parse.name = Trim(s.substr(1, close - 1));
    }
    return parse;
  }
  const size_t equals = s.find('=');
  if (equals == std::string_view::npos) return parse;
  parse.name = TrimRight(s.substr(0, equals));
  if (parse.name.empty()) return parse;
  parse.kind = TLineParse::Kind::Key;
  parse.value = Trim(s.substr(equals + 1));
  return parse;
}

// The lines of a text one after another, each with its end ("\r\n", "\n", "\r" or none).
class TLineWalk {
 public:
  explicit TLineWalk(std::string_view text, size_t from = 0, size_t fromLine = 0)
      : text_(text), pos_(from), number_(fromLine) {}
  // The next line; false at the end of the text.
  bool Next(std::string_view& body) {
    if (pos_ >= text_.size()) return false;
    begin_ = pos_;
    const char* start = text_.data() + pos_;
    const size_t left = text_.size() - pos_;
    const void* newline = std::memchr(start, '\n', left);
    size_t length = newline ? static_cast<size_t>(static_cast<const char*>(newline) - start) : left;
    if (const void* cr = std::memchr(start, '\r', length))
      length = static_cast<size_t>(static_cast<const char*>(cr) - start);
    body = std::string_view(start, length);
    pos_ += length;
    if (pos_ < text_.size())
      pos_ += (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ? 2 : 1;
    ++number_;
    return true;
  }
  size_t Number() const { return number_ - 1; }  // the line Next gave last
  size_t Begin() const { return begin_; }        // its first byte
  size_t End() const { return pos_; }            // the byte after its end

 private:
  std::string_view text_;
  size_t pos_ = 0;
  size_t begin_ = 0;
  size_t number_ = 0;
};

// Where each possible end line of a block stands: the lines that read as one of the text's
// tags, by their trimmed, lower-cased text. Built on the first "<<<" value only, so that a
// file of many open tags is still read in one pass rather than one pass per tag.
class TEndLines {
 public:
  // The lines of `text` from byte `from`, which is line `fromLine`.
  TEndLines(std::string_view text, size_t from, size_t fromLine)
      : text_(text), from_(from), fromLine_(fromLine) {}
  // The first line after `after` that closes a block opened with `tag`, or npos.
  size_t After(size_t after, std::string_view tag) {
    if (!built_) Build();
    const auto it = where_.find(IniNameKey(tag));
    if (it == where_.end()) return std::string::npos;
    const auto next = std::upper_bound(it->second.begin(), it->second.end(), after);
    return next == it->second.end() ? std::string::npos : *next;
  }

 private:
  // The tags first, then the lines that read as one of them: far fewer than all lines.
  void Build() {
    built_ = true;
    TLineWalk tags(text_, from_, fromLine_);
    for (std::string_view body; tags.Next(body);) {
      const std::string_view tag = ParseLine(body, tags.Number() == 0).Tag();
      if (!tag.empty()) where_.try_emplace(IniNameKey(tag));
    }
    TLineWalk ends(text_, from_, fromLine_);
    for (std::string_view body; ends.Next(body);) {
      const std::string_view line = TrimRight(body);
      if (line.empty()) continue;
      const auto it = where_.find(IniNameKey(line));
      if (it != where_.end()) it->second.push_back(ends.Number());
    }
  }
  std::string_view text_;
  size_t from_;
  size_t fromLine_;
  bool built_ = false;
  std::unordered_map<std::string, std::vector<size_t>> where_;
};

}  // namespace

std::vector<TIniLine> SplitIniLines(std::string_view text) {
  std::vector<TIniLine> lines;
  TLineWalk walk(text);
  for (std::string_view body; walk.Next(body);)
    lines.push_back(
        {std::string(body), std::string(text.substr(walk.Begin() + body.size(),
                                                    walk.End() - walk.Begin() - body.size()))});
  return lines;
}
size_t CountIniLines(std::string_view text) {
  TLineWalk walk(text);
  size_t count = 0;
  for (std::string_view body; walk.Next(body);) ++count;
  return count;
}

void ScanIniText(std::string_view text, const std::function<bool(const TIniItemView&)>& onItem,
                 size_t from, size_t fromLine) {
  TEndLines ends(text, from, fromLine);
  TLineWalk walk(text, from, fromLine);
  std::string joined;  // a block's value
  for (std::string_view body; walk.Next(body);) {
    const size_t i = walk.Number();
    const TLineParse line = ParseLine(body, i == 0);
    if (line.kind == TLineParse::Kind::Other) continue;
    TIniItemView item{
        TIniItemView::Kind::Heading, line.name, line.value, i, i, walk.Begin(), walk.End()};
    if (line.kind == TLineParse::Kind::Key) {
      item.kind = TIniItemView::Kind::Key;
      if (const std::string_view tag = line.Tag(); !tag.empty()) {
        if (const size_t end = ends.After(i, tag); end != std::string::npos) {
          joined.clear();
          std::string_view inner;
          while (walk.Next(inner) && walk.Number() < end) {
            if (walk.Number() > i + 1) joined += '\n';
            joined += inner;
          }
          item.value = joined;
          item.last = end;
          item.end = walk.End();
        }
      }
    }
    if (!onItem(item)) return;
  }
}

}  // namespace spandle
