// A large library file read for listing and loading: the text is kept, and of each section
// only its name and where it stands; a section's keys are read when it is looked up. A list
// of many thousand puzzles then takes little more memory than the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/ini_reader.h"

namespace spandle {

class TIniIndex {
 public:
  explicit TIniIndex(std::string text);

  size_t Count() const { return sections_.size(); }
  // The name of section `index`, as the reader gives it.
  std::string_view Name(size_t index) const { return sections_[index].name; }
  // The index of the first section bearing the name of section `index`.
  size_t FirstOfName(size_t index) const;
  // The first section whose name matches `name` without regard to case, read whole, as
  // TIniReader::Find gives it; nothing when there is none.
  std::optional<TIniSection> Find(std::string_view name) const;

 private:
  struct TSpan {
    std::string_view name;  // into text_
    size_t begin = 0;       // the bytes from its heading to the next heading or the end
    size_t end = 0;
    size_t firstLine = 0;
    size_t first = 0;  // the first section of its name
  };
  // The slot of `name` in the table: the first section of that name, or an empty slot.
  size_t Slot(std::string_view name) const;

  std::string text_;
  std::vector<TSpan> sections_;
  // Open addressing by the hash of the folded name: 1 + the first section of each name, 0 for
  // an empty slot. Far lighter than a map of strings for a list of many thousand names.
  std::vector<std::uint32_t> table_;
};

}  // namespace spandle
