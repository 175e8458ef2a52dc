// How this program reads the lines of an ini file. The reader and the line-keeping writer both
// go through this one scan, so a key is always rewritten exactly where the reader finds it.
//
// - A line whose first non-blank character is "[" and that holds a "]" is a heading; the name
//   is what stands between them, blanks trimmed. A "[" line without "]" is passed over like a
//   comment, so the keys below it stay in the section above.
// - "Key=value": the key and the value with blanks trimmed. A value "<<<TAG" starts a block
//   only when a later line reads TAG (trailing blanks aside, letter case aside); the block's
//   value is the lines between, joined by "\n". Without such a line the value is one line,
//   "<<<" and all.
// - Empty lines, lines starting with ";" or "#", and anything else are passed over.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace spandle {

struct TIniLine {
  std::string body;
  std::string eol;  // "\r\n", "\n", "\r", or empty for a last line without one
};
std::vector<TIniLine> SplitIniLines(std::string_view text);
// SplitIniLines(text).size(), without the copies.
size_t CountIniLines(std::string_view text);

// The scan of the text, item by item, without copying it into lines: the views point into
// `text` (a block's value into the scan's own buffer) and hold only during the call. `begin`
// and `end` are the bytes of the item's lines, the last line's end included.
struct TIniItemView {
  enum class Kind { Heading, Key } kind = Kind::Key;
  std::string_view name;   // the section's or the key's name
  std::string_view value;  // a key's value
  size_t first = 0;        // the item's lines, `last` included (a block spans several)
  size_t last = 0;
  size_t begin = 0;
  size_t end = 0;
};
// `onItem` returns false to end the scan there. The scan may start at the line that begins at
// byte `from`, line `fromLine`, when the whole scan found no block around it (the start of an
// item's lines, say): what follows reads the same.
void ScanIniText(std::string_view text, const std::function<bool(const TIniItemView&)>& onItem,
                 size_t from = 0, size_t fromLine = 0);

inline bool IsIniBlank(char c) { return c == ' ' || c == '\t'; }
// A line of blanks only, or an empty one.
inline bool IsIniBlankLine(std::string_view body) {
  return body.find_first_not_of(" \t") == std::string_view::npos;
}

// The UTF-8 byte-order mark that may open the first line; the scan passes over it.
inline constexpr std::string_view kIniUtf8Mark = "\xEF\xBB\xBF";

}  // namespace spandle
