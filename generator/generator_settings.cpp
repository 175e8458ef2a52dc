// The generator's settings: names of the choices, the checks, and the settings name.
#include "generator/generator_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>
#include <vector>

#include "puzzle/board.h"

namespace spandle {

// Turns the generator's settings into a one-line name and back, and refuses combinations that
// break its checks. Writing joins the words with spaces; reading splits and lower-cases them, then
// gives each by position to a small reader that fills one settings object. The checks run last, so
// settings come back only when they have passed. Both directions use the same name functions, so
// the two cannot drift apart. As for the rules, Both turns on both flags and each other choice
// turns on one.
TRules RulesOf(TRuleChoice choice) {
  return {choice != TRuleChoice::Lines, choice != TRuleChoice::Consec};
}

// The reader compares lower-cased words with these strings, so a name must stay lower case and
// hold no space.
const char* RuleChoiceName(TRuleChoice choice) {
  switch (choice) {
    case TRuleChoice::Consec: return "consec";
    case TRuleChoice::Lines: return "lines";
    case TRuleChoice::Both: return "both";
  }
  return "consec";
}

const char* LetterStyleName(TLetterStyle style) {
  switch (style) {
    case TLetterStyle::Distinct: return "distinct";
    case TLetterStyle::Repeated: return "repeated";
    case TLetterStyle::Word: return "word";
  }
  return "distinct";
}

std::optional<TRuleChoice> RuleChoiceNamed(std::string_view name) {
  // Names are found by trying each choice listed here; a choice left out of the list could be
  // written by RuleChoiceName but not read back.
  for (const TRuleChoice choice : {TRuleChoice::Consec, TRuleChoice::Lines, TRuleChoice::Both})
    if (name == RuleChoiceName(choice)) return choice;
  return std::nullopt;
}

std::optional<TLetterStyle> LetterStyleNamed(std::string_view name) {
  for (const TLetterStyle style :
       {TLetterStyle::Distinct, TLetterStyle::Repeated, TLetterStyle::Word})
    if (name == LetterStyleName(style)) return style;
  return std::nullopt;
}

std::string CheckSettings(const TGeneratorSettings& s) {
  if (s.cols < kMinSide || s.cols > kMaxSide || s.rows < kMinSide || s.rows > kMaxSide)
    return "A puzzle has 3 to 5 columns and 3 to 5 rows.";
  if (s.level < 1 || s.level > 3) return "The difficulty level is 1, 2 or 3.";
  // The row, column and diagonal rule forbids only a letter's second copy: letters that each
  // come once can never break it, alone or beside the touching-cells rule.
  if (s.style == TLetterStyle::Distinct && s.rules != TRuleChoice::Consec)
    return "Letters that each come once can never be twice in a row, column or diagonal, so "
           "that rule adds nothing: choose the touching-cells rule alone, or repeated letters "
           "or a word.";
  // An empty word passes with any style; for the word style PlanLetters then draws one.
  if (!s.word.empty()) {
    if (s.style != TLetterStyle::Word) return "A word is chosen only for the word letter style.";
    if (s.word.size() < 2 || s.word.size() > 6) return "The word needs 2 to 6 letters.";
    for (size_t i = 0; i < s.word.size(); ++i) {
      if (s.word[i] < 'A' || s.word[i] > 'Z') return "The word may hold only the letters A to Z.";
      // find gives the first place of a letter, so a later copy has a different index: in LEVEL
      // the second E is at 3 but is found at 1.
      if (s.word.find(s.word[i]) != i) return "The word may not repeat a letter.";
    }
  }
  return {};
}

std::string SettingsName(const TGeneratorSettings& s) {
  std::string name = std::to_string(s.cols) + "x" + std::to_string(s.rows) + " " +
                     RuleChoiceName(s.rules) + " " + LetterStyleName(s.style);
  // The word follows the style without a space, so that the reader still sees one word, and comes
  // before "+blanks", which ReadStyle takes off the end first.
  if (!s.word.empty()) name += "=" + s.word;
  if (s.surplusBlanks) name += "+blanks";
  name += " L" + std::to_string(s.level) + " #" + std::to_string(s.seed);
  return name;
}

namespace {

// The words of a settings name, lower-cased.
std::vector<std::string> LowerWords(const std::string& name) {
  std::vector<std::string> words;
  std::istringstream in(name);
  for (std::string w; in >> w;) {
    // tolower is undefined for a negative char, hence the unsigned parameter.
    std::transform(w.begin(), w.end(), w.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    words.push_back(w);
  }
  return words;
}

// Each reader takes one word of the name into the settings; false when it is not such a word.
bool ReadSize(const std::string& size, TGeneratorSettings& s) {
  if (size.size() != 3 || size[1] != 'x' || !std::isdigit(static_cast<unsigned char>(size[0])) ||
      !std::isdigit(static_cast<unsigned char>(size[2])))
    return false;
  // Any two digits are taken here: 9x9 gets through and is refused later by CheckSettings.
  s.cols = size[0] - '0';
  s.rows = size[2] - '0';
  return true;
}

bool ReadRules(const std::string& rules, TGeneratorSettings& s) {
  const std::optional<TRuleChoice> choice = RuleChoiceNamed(rules);
  if (choice) s.rules = *choice;
  return choice.has_value();
}

// "repeated", "distinct+blanks", "word=pear+blanks", ...
bool ReadStyle(std::string style, TGeneratorSettings& s) {
  // Only an ending counts: in "repeated+blanks" the plus is at 8, and 8 + 7 is the length, 15.
  if (const size_t plus = style.find("+blanks");
      plus != std::string::npos && plus + 7 == style.size()) {
    s.surplusBlanks = true;
    style.erase(plus);
  }
  if (style.rfind("word=", 0) == 0) {
    s.word = style.substr(5);
    // LowerWords took the capitals away, and CheckSettings accepts only A to Z.
    std::transform(s.word.begin(), s.word.end(), s.word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    style = "word";
  }
  const std::optional<TLetterStyle> named = LetterStyleNamed(style);
  if (named) s.style = *named;
  return named.has_value();
}

bool ReadLevel(const std::string& level, TGeneratorSettings& s) {
  if (level.size() != 2 || level[0] != 'l' || level[1] < '1' || level[1] > '3') return false;
  s.level = level[1] - '0';
  return true;
}

// "#1234" or "1234".
bool ReadSeed(const std::string& seed, TGeneratorSettings& s) {
  const char* begin = seed.data() + (seed.rfind('#', 0) == 0 ? 1 : 0);
  const char* end = seed.data() + seed.size();
  const auto [ptr, ec] = std::from_chars(begin, end, s.seed);
  // from_chars stops at the first character it cannot use, so ptr == end refuses "12a"; a number
  // too big for 64 bits sets ec.
  return begin != end && ec == std::errc() && ptr == end;
}

}  // namespace

TSettingsReading ReadSettingsName(const std::string& name) {
  TSettingsReading reading;
  // Only the message is set, so a refused name comes back with settings empty.
  const auto refuse = [&](const std::string& why) {
    reading.message = "\"" + name + "\" names no generated puzzle: " + why;
    return reading;
  };
  const std::vector<std::string> words = LowerWords(name);
  if (words.size() < 4 || words.size() > 5)
    return refuse("it should read like \"5x5 both repeated+blanks L2 #1234\".");
  TGeneratorSettings s;
  if (!ReadSize(words[0], s)) return refuse("the size should read like \"5x4\".");
  if (!ReadRules(words[1], s)) return refuse("the rules are \"consec\", \"lines\" or \"both\".");
  if (!ReadStyle(words[2], s))
    return refuse(
        "the letter style is \"distinct\", \"repeated\" or \"word\" (with \"+blanks\" for surplus "
        "blank cells).");
  if (!ReadLevel(words[3], s)) return refuse("the level is \"L1\", \"L2\" or \"L3\".");
  if (words.size() == 5 && !ReadSeed(words[4], s))
    return refuse("the seed is a whole number from 0 to 18446744073709551615, as in \"#1234\".");
  if (std::string why = CheckSettings(s); !why.empty()) return refuse(why);
  reading.settings = s;
  return reading;
}

}  // namespace spandle
