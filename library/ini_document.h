// The library file's text as lines, for writing keys without disturbing any other byte:
// comments, blank lines, other sections, unknown keys and line endings stay as they were.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The document matches section and key names as the library does.
#include "library/name_match.h"

namespace spandle {

class TIniDocument {
 public:
  explicit TIniDocument(std::string_view text);

  // Makes `entryLines` (a rendered "Key=value" line or multi-line block, see ini_value.h) the
  // entry of `key` in the section `section`, both matched without regard to case: every
  // existing entry of the key there is replaced where it stands; without one, the entry goes
  // after the last entry of the section's first heading; without the section, a heading
  // "[section]" and the entry are added at the end of the text.
  void SetEntry(std::string_view section, std::string_view key,
                const std::vector<std::string>& entryLines);

  std::string Text() const;

 private:
  struct TLine {
    std::string body;
    std::string eol;  // "\r\n", "\n", "\r", or empty for a last line without one
  };
  // What the reader makes of a stretch of lines.
  struct TItem {
    enum class Kind { Heading, BadHeading, Key } kind;
    std::string name;   // the section's or the key's name
    size_t first = 0;   // the item's lines, `last` included (a multi-line value spans several)
    size_t last = 0;
  };
  std::vector<TItem> Scan() const;
  void AppendLine(std::string body);

  std::vector<TLine> lines_;
  std::string eol_ = "\n";  // the file's own line ending, for lines this program adds
};

}  // namespace spandle
