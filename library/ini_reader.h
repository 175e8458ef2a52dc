// The reader's view of ini text, parsed once: every section in file order, duplicates and
// all, each with its keys in file order. A name finds the first section that bears it and a
// key the first value it has there.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace spandle {

using TKeyValues = std::vector<std::pair<std::string, std::string>>;

struct TIniSection {
  std::string name;      // as the heading holds it, byte for byte (blanks around it trimmed)
  size_t firstLine = 0;  // the heading's line
  size_t endLine = 0;    // the line after its last line (the next heading, or the end)
  TKeyValues entries;    // in file order, repeated keys included
  std::optional<std::string> Value(std::string_view key) const;
};

class TIniReader {
 public:
  explicit TIniReader(std::string_view text);

  const std::vector<TIniSection>& Sections() const { return sections_; }
  // The first section whose name matches `name` without regard to case, or null.
  const TIniSection* Find(std::string_view name) const;
  // The index of the first section bearing the name of section `index` (its own when it is
  // the first one).
  size_t FirstOfName(size_t index) const;
  // Keys before any heading: they belong to no puzzle.
  const TKeyValues& Loose() const { return loose_; }

 private:
  std::vector<TIniSection> sections_;
  std::unordered_map<std::string, size_t> first_;  // lower-cased name -> first section
  TKeyValues loose_;
};

// An integer value: optional sign and decimal digits, nothing else. Values beyond the range
// of long long are clamped to it (they are numbers all the same).
std::optional<long long> ParseIniInteger(std::string_view value);

}  // namespace spandle
