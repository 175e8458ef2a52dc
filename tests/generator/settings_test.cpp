// The settings name: it says what a generated puzzle is and reads back as the same settings;
// the random numbers behind the generator are fixed.
#include <gtest/gtest.h>

#include <algorithm>

#include "generator/generator_settings.h"
#include "generator/random.h"

namespace spandle {
namespace {

// A name goes through ReadSettingsName and back through SettingsName and must come out as the same
// text. A loosely typed name comes back in the standard form: letter case and extra spaces do not
// matter, and a seed left out reads as 0. An unreadable name must give no settings and one exact
// message. The tests of TRandom pin its raw numbers for one seed, then check the spread of Below
// and that Shuffle keeps the ends of its range.
TEST(SettingsName, ReadsBackAsTheSameSettings) {
  const std::vector<std::string> names = {
      "5x5 both repeated+blanks L2 #1234",       "3x4 consec distinct L1 #0",
      "4x3 lines word L3 #18446744073709551615", "5x5 lines word=LEMON L1 #7",
      "5x3 both word=FIG+blanks L2 #99",
  };
  for (const std::string& name : names) {
    const TSettingsReading read = ReadSettingsName(name);
    ASSERT_TRUE(read.settings) << name << ": " << read.message;
    EXPECT_EQ(SettingsName(*read.settings), name);
  }
  const TSettingsReading loose = ReadSettingsName("  4X4  CONSEC Distinct  l3  ");
  ASSERT_TRUE(loose.settings) << loose.message;
  EXPECT_EQ(SettingsName(*loose.settings), "4x4 consec distinct L3 #0");
}

TEST(SettingsName, RefusesWhatItCannotRead) {
  struct Case {
    const char* name;
    const char* why;
  };
  // The seed 18446744073709551616 is one more than the largest unsigned 64-bit number, which the
  // test above reads back, so the two together fix the upper edge.
  const Case cases[] = {
      {"", "it should read like \"5x5 both repeated+blanks L2 #1234\"."},
      {"5x5 both", "it should read like \"5x5 both repeated+blanks L2 #1234\"."},
      {"55 both distinct L1", "the size should read like \"5x4\"."},
      {"6x5 both distinct L1", "A puzzle has 3 to 5 columns and 3 to 5 rows."},
      {"5x5 diag distinct L1", "the rules are \"consec\", \"lines\" or \"both\"."},
      {"5x5 both odd L1",
       "the letter style is \"distinct\", \"repeated\" or \"word\" (with \"+blanks\" for surplus "
       "blank cells)."},
      {"5x5 both distinct L4", "the level is \"L1\", \"L2\" or \"L3\"."},
      {"5x5 both distinct L1 #-1",
       "the seed is a whole number from 0 to 18446744073709551615, as in \"#1234\"."},
      {"5x5 both distinct L1 #18446744073709551616",
       "the seed is a whole number from 0 to 18446744073709551615, as in \"#1234\"."},
      {"5x5 lines word=PEPPER L1 #1", "The word may not repeat a letter."},
  };
  for (const Case& c : cases) {
    const TSettingsReading read = ReadSettingsName(c.name);
    EXPECT_FALSE(read.settings) << c.name;
    std::string expected = "\"";
    expected += c.name;
    expected += "\" names no generated puzzle: ";
    expected += c.why;
    EXPECT_EQ(read.message, expected);
  }
}

TEST(GeneratorRandom, GivesTheSameNumbersEverywhere) {
  TRandom random(1);
  EXPECT_EQ(random.Next(), 12966619160104079557u);
  EXPECT_EQ(random.Next(), 9600361134598540522u);
  // This is the third draw from the same object, so its value holds only after exactly the two
  // calls of Next above.
  EXPECT_EQ(random.Below(1000), 900u);
}

TEST(GeneratorRandom, BelowCoversItsRangeEvenly) {
  TRandom random(7);
  int seen[6] = {};
  for (int i = 0; i < 6000; ++i) ++seen[random.Below(6)];
  for (int n : seen) {
    // 6000 draws over 6 values average 1000 each, so the bounds allow 15 percent either way; the
    // fixed seed makes the counts the same on each run.
    EXPECT_GT(n, 850);
    EXPECT_LT(n, 1150);
  }
  int order[5] = {0, 1, 2, 3, 4};
  random.Shuffle(order, 5);
  std::sort(order, order + 5);
  EXPECT_EQ(order[4], 4);
  EXPECT_EQ(order[0], 0);
}

}  // namespace
}  // namespace spandle
