// Names match as the ini reader matches them: ASCII letters without regard to case, every
// other byte exactly; a lookup prefers the name written exactly as asked.
#include <gtest/gtest.h>

#include "library/name_match.h"

namespace spandle {
namespace {

TEST(NameMatch, FoldsOnlyTheAsciiLetters) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"5x5 Fruit", "5X5 fRUIT", true},
      {"Default", "Default", true},
      {"Default", "Default ", false},        // blanks count
      {"Caf\xC3\xA9", "CAF\xC3\xA9", true},  // the bytes of a UTF-8 letter compare exactly
      {"\xE9", "\xC9", false},               // Latin-1 letters are not folded
      {"[", "{", false},                     // nor the bytes beside the letters' ranges
      {"@", "`", false},
      {"", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(SameIniName(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(NameMatch, ContainsMatchesAsNamesDo) {
  EXPECT_TRUE(ContainsIniName("text\nend_of_text\n", "END_OF_TEXT"));
  EXPECT_FALSE(ContainsIniName("text\nEND_OF_TEX", "END_OF_TEXT"));
  EXPECT_TRUE(ContainsIniName("anything", ""));
}

TEST(NameMatch, FindPrefersTheExactName) {
  const std::vector<std::string> names = {"warm-up", "Warm-up", "Other"};
  EXPECT_EQ(FindIniName(names, "Warm-up"), &names[1]);
  EXPECT_EQ(FindIniName(names, "WARM-UP"), &names[0]);
  EXPECT_EQ(FindIniName(names, "other"), &names[2]);
  EXPECT_EQ(FindIniName(names, "Warm-up "), nullptr);
  EXPECT_EQ(FindIniName({}, "x"), nullptr);
}

}  // namespace
}  // namespace spandle
