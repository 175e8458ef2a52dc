// The library's reader against SimpleIni, a well-kept ini reader, on files in the form that
// ini files commonly take: where no name is given twice, no "[" line lacks its "]" and every
// block has its end line, both read the same sections, keys and values.
#include <SimpleIni.h>
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "library/ini_reader.h"
#include "library/ini_value.h"
#include "library/name_match.h"

namespace spandle {
namespace {

// Joins up to three words, so the text may be empty. The words are picked to look like ini syntax:
// comment signs, a heading, "=", and "<<", which twice in a row gives "<<<<" and so starts like an
// open tag. Unless oneLine is set, a line break goes before about one word in three.
std::string RandomText(std::mt19937& random, bool oneLine) {
  const char* words[] = {"Cols", "4",         "ABCDE", "a b", "=",  "x=y", ";not a comment", "#",
                         "[x]",  "\xE9t\xE9", "  ",    "\t",  "<<", "END", "00,11,"};
  std::string text;
  const int parts = static_cast<int>(random() % 4);
  for (int i = 0; i < parts; ++i) {
    if (!oneLine && random() % 3 == 0) text += '\n';
    text += words[random() % std::size(words)];
  }
  return text;
}

TEST(ReferenceReader, PlainFilesReadAsSimpleIniReadsThem) {
  // The fixed seed and the plain "%" give the same files on every run, so the counts checked at
  // the end do not vary.
  std::mt19937 random(97);
  const char* names[] = {"Default", "Puzzle 2", "Caf\xE9", "x", "5x5 Fruit", "a=b", ";x", "Mid"};
  const char* keys[] = {"Cols", "Rows", "OrigAvailable", "Text", "Hint", "Black", "Prefill", "k"};
  const char* ends[] = {"\n", "\r\n"};
  int compared = 0, blocks = 0;
  for (int round = 0; round < 400; ++round) {
    const std::string eol = ends[random() % 2];
    std::string file = random() % 4 == 0 ? "; a comment" + eol + eol : "";
    std::set<std::string> usedNames;
    const int sections = static_cast<int>(random() % 5);
    for (int s = 0; s < sections; ++s) {
      const std::string name = names[random() % std::size(names)];
      if (!usedNames.insert(IniNameKey(name)).second) continue;
      file += (random() % 5 == 0 ? "  [ " : "[") + name + "]" + eol;
      std::set<std::string> usedKeys;
      const int entries = static_cast<int>(random() % 6);
      for (int e = 0; e < entries; ++e) {
        const std::string key = keys[random() % std::size(keys)];
        if (!usedKeys.insert(IniNameKey(key)).second) continue;
        std::string value = RandomText(random, random() % 2 == 0);
        // A value without a break that FitsOneLine turns down is swapped for a plain word, which
        // leaves the block form to values with real line breaks.
        if (value.find("\n") == std::string::npos && !FitsOneLine(value)) value = "plain";
        for (const std::string& line : EntryLines(key, value)) file += line + eol;
        if (random() % 4 == 0) file += eol;
      }
    }
    SCOPED_TRACE(file);

    // Names and words hold the single byte E9, so UTF-8 is off; a_bMultiLine makes SimpleIni read
    // "<<<" blocks.
    CSimpleIniA reference(/*a_bIsUtf8=*/false, /*a_bMultiKey=*/false, /*a_bMultiLine=*/true);
    ASSERT_GE(reference.LoadData(file.data(), file.size()), 0);
    CSimpleIniA::TNamesDepend theirSections;
    reference.GetAllSections(theirSections);
    // SimpleIni does not hand out names in file order, and the lists are compared position by
    // position, so both sections and keys are sorted first.
    theirSections.sort(CSimpleIniA::Entry::LoadOrder());

    const TIniReader ours(file);
    std::vector<std::string> ourNames, theirNames;
    for (const TIniSection& section : ours.Sections()) ourNames.push_back(section.name);
    for (const auto& entry : theirSections) theirNames.push_back(entry.pItem);
    ASSERT_EQ(ourNames, theirNames);

    for (const TIniSection& section : ours.Sections()) {
      CSimpleIniA::TNamesDepend theirKeys;
      reference.GetAllKeys(section.name.c_str(), theirKeys);
      theirKeys.sort(CSimpleIniA::Entry::LoadOrder());
      // The loop below steps through both lists together, so unequal counts must stop the test
      // before `their` runs past the end.
      ASSERT_EQ(section.entries.size(), theirKeys.size()) << section.name;
      auto their = theirKeys.begin();
      for (const auto& [key, value] : section.entries) {
        EXPECT_EQ(key, their->pItem);
        const char* theirValue = reference.GetValue(section.name.c_str(), key.c_str(), nullptr);
        // A null must end the test here, as comparing a std::string with a null char pointer is
        // undefined.
        ASSERT_NE(theirValue, nullptr) << key;
        EXPECT_EQ(value, theirValue) << section.name << " / " << key;
        ++compared;
        blocks += value.find('\n') != std::string::npos;
        ++their;
      }
    }
  }
  // Without these floors the test would pass even if the generator made almost nothing to compare.
  EXPECT_GT(compared, 1000);
  EXPECT_GT(blocks, 100);
}

}  // namespace
}  // namespace spandle
