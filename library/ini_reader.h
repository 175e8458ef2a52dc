// Reading ini text through SimpleIni, set up alike for listing, loading and checking a save:
// names matched without regard to case, one value per key (the last one), multi-line values on.
#pragma once

#include <SimpleIni.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace spandle {

class TIniReader {
 public:
  TIniReader();
  // False when the text cannot be taken in (SimpleIni ran out of memory).
  bool Parse(const std::string& text);

  // Section names in file order, each as first written; keys before any heading belong to no
  // section and are left out.
  std::vector<std::string> Sections() const;
  bool HasSection(const std::string& section) const;
  std::optional<std::string> Value(const std::string& section, const std::string& key) const;
  // Every key of the section with its value, in file order.
  std::vector<std::pair<std::string, std::string>> Entries(const std::string& section) const;

 private:
  CSimpleIniA ini_;
};

// An integer value: optional sign and decimal digits, nothing else. Values beyond the range
// of long long are clamped to it (they are numbers all the same).
std::optional<long long> ParseIniInteger(std::string_view value);

}  // namespace spandle
