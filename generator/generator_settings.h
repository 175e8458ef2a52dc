// What the generator is asked for: size, rules, letter style, level and seed, and the name
// that says it all and gives the same settings back ("5x5 both repeated+blanks L2 #1234").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/rules.h"

namespace spandle {

enum class TRuleChoice { Consec, Lines, Both };
enum class TLetterStyle {
  Distinct,  // a run of the alphabet from A, each letter once
  Repeated,  // a run of the alphabet from A, each letter twice or more
  Word,      // the letters of a word, each as often as fits (as in "5x5 Fruit")
};

struct TGeneratorSettings {
  int cols = 4;
  int rows = 4;
  TRuleChoice rules = TRuleChoice::Consec;
  TLetterStyle style = TLetterStyle::Distinct;
  bool surplusBlanks = false;  // a few more blank cells than letters: the player blacks them out
  std::string word;            // Word style: the word (empty: one chosen by the seed)
  int level = 1;               // 1..3
  std::uint64_t seed = 0;
};

TRules RulesOf(TRuleChoice choice);
const char* RuleChoiceName(TRuleChoice choice);   // "consec", "lines", "both"
const char* LetterStyleName(TLetterStyle style);  // "distinct", "repeated", "word"
// The choice of that name (as the two above give it, case and all), or none.
std::optional<TRuleChoice> RuleChoiceNamed(std::string_view name);
std::optional<TLetterStyle> LetterStyleNamed(std::string_view name);

// Empty when the settings can be generated, else why not.
std::string CheckSettings(const TGeneratorSettings& settings);

// "5x5 both repeated+blanks L2 #1234"; a chosen word is named: "5x5 lines word=LEMON L1 #7".
std::string SettingsName(const TGeneratorSettings& settings);

struct TSettingsReading {
  std::optional<TGeneratorSettings> settings;
  std::string message;  // why the text is refused
};
// Reads a name made by SettingsName (words in any case; the seed may be left out, giving 0).
TSettingsReading ReadSettingsName(const std::string& name);

}  // namespace spandle
