// The library file's text, for writing keys without disturbing any other byte:
// comments, blank lines, other sections, unknown keys and line endings stay as they were.
#pragma once

#include <string>
#include <string_view>
#include <utility>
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

  // Adds a heading "[section]" and the entries (each as SetEntry takes it) at the end of the
  // text, as SetEntry adds a section that is not there; the caller knows that it is not.
  void AddSection(std::string_view section, const std::vector<std::vector<std::string>>& entries);

  // `text` with sections added at its end as AddSection adds them (name, entries), without
  // taking the whole text apart: the cost is that of the added sections.
  static std::string WithSectionsAdded(
      std::string_view text,
      const std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>>& sections);

  // Removes the first section named `section` (matched as SetEntry matches it): its heading,
  // its entries with the comments among them, and the blank lines after its last entry. A
  // comment after its last entry, which may speak of what follows, stays. False when the text
  // has no such section.
  bool RemoveSection(std::string_view section);
  // Writes `newName` in place of the name in the heading of the first section named `section`;
  // every other byte of the heading line stays. False when the text has no such section.
  bool RenameSection(std::string_view section, std::string_view newName);

  std::string Text() const;

 private:
  void AppendLine(std::string_view body);
  // AddSection; `remember`: keys set next in it are looked for from its heading on.
  void AppendSection(std::string_view section, const std::vector<std::vector<std::string>>& entries,
                     bool remember);
  // The bytes of the first section named `section`: its heading's line, and the end of the
  // last line of its last entry (the heading's own line when it has none).
  struct TSectionBytes {
    size_t heading = 0;
    size_t headingEnd = 0;
    size_t last = 0;
  };
  bool FindSection(std::string_view section, TSectionBytes& found) const;

  std::string text_;
  std::string eol_ = "\n";  // the file's own line ending, for lines this program adds
  // Where the section last written by SetEntry starts (its heading's byte and line), so that
  // the next entries of the same section are found without reading the text before it again.
  std::string lastSection_;
  size_t lastHeading_ = std::string::npos;
  size_t lastHeadingLine_ = 0;
};

}  // namespace spandle
