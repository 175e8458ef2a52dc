// The library file's text as lines, for writing keys without disturbing any other byte:
// comments, blank lines, other sections, unknown keys and line endings stay as they were.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "library/ini_scan.h"
// The document matches section and key names as the library does.

namespace spandle {

class TIniDocument {
 public:
  explicit TIniDocument(std::string_view text);

  // Makes `entryLines` (a rendered "Key=value" line or multi-line block, see ini_value.h) the
  // entry of `key` in the first section named `section`, both matched without regard to case,
  // as the reader finds them: the key's first entry there is replaced where it stands (later
  // repeats, which the reader never reads, stay as they are); without one, the entry goes
  // after the section's last entry; without the section, a heading "[section]" and the entry
  // are added at the end of the text. Later sections of the same name are left alone.
  void SetEntry(std::string_view section, std::string_view key,
                const std::vector<std::string>& entryLines);

  std::string Text() const;

 private:
  void AppendLine(std::string body);

  std::vector<TIniLine> lines_;
  std::string eol_ = "\n";  // the file's own line ending, for lines this program adds
};

}  // namespace spandle
