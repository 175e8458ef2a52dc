// The generator's settings: names of the choices, the checks, and the settings name.
#include "generator/generator_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>
#include <vector>

#include "puzzle/board.h"

namespace spandle {

TRules RulesOf(TRuleChoice choice) {
  return {choice != TRuleChoice::Lines, choice != TRuleChoice::Consec};
}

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

std::string CheckSettings(const TGeneratorSettings& s) {
  if (s.cols < kMinSide || s.cols > kMaxSide || s.rows < kMinSide || s.rows > kMaxSide)
    return "A puzzle has 3 to 5 columns and 3 to 5 rows.";
  if (s.level < 1 || s.level > 3) return "The difficulty level is 1, 2 or 3.";
  if (s.style == TLetterStyle::Distinct && s.rules == TRuleChoice::Lines)
    return "Letters that each come once never meet the row, column and diagonal rule: choose "
           "repeated letters or a word, or add the consecutive-letters rule.";
  if (!s.word.empty()) {
    if (s.style != TLetterStyle::Word) return "A word is chosen only for the word letter style.";
    if (s.word.size() < 2 || s.word.size() > 6) return "The word needs 2 to 6 letters.";
    for (size_t i = 0; i < s.word.size(); ++i) {
      if (s.word[i] < 'A' || s.word[i] > 'Z') return "The word may hold only the letters A to Z.";
      if (s.word.find(s.word[i]) != i) return "The word may not repeat a letter.";
    }
  }
  return {};
}

std::string SettingsName(const TGeneratorSettings& s) {
  std::string name = std::to_string(s.cols) + "x" + std::to_string(s.rows) + " " +
                     RuleChoiceName(s.rules) + " " + LetterStyleName(s.style);
  if (!s.word.empty()) name += "=" + s.word;
  if (s.surplusBlanks) name += "+blanks";
  name += " L" + std::to_string(s.level) + " #" + std::to_string(s.seed);
  return name;
}

TSettingsReading ReadSettingsName(const std::string& name) {
  TSettingsReading reading;
  const auto refuse = [&](const std::string& why) {
    reading.message = "\"" + name + "\" names no generated puzzle: " + why;
    return reading;
  };
  std::vector<std::string> words;
  std::istringstream in(name);
  for (std::string w; in >> w;) {
    std::transform(w.begin(), w.end(), w.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    words.push_back(w);
  }
  if (words.size() < 4 || words.size() > 5)
    return refuse("it should read like \"5x5 both repeated+blanks L2 #1234\".");

  TGeneratorSettings s;
  const std::string& size = words[0];
  if (size.size() != 3 || size[1] != 'x' || !std::isdigit(static_cast<unsigned char>(size[0])) ||
      !std::isdigit(static_cast<unsigned char>(size[2])))
    return refuse("the size should read like \"5x4\".");
  s.cols = size[0] - '0';
  s.rows = size[2] - '0';

  if (words[1] == "consec") s.rules = TRuleChoice::Consec;
  else if (words[1] == "lines") s.rules = TRuleChoice::Lines;
  else if (words[1] == "both") s.rules = TRuleChoice::Both;
  else return refuse("the rules are \"consec\", \"lines\" or \"both\".");

  std::string style = words[2];
  if (const size_t plus = style.find("+blanks"); plus != std::string::npos && plus + 7 == style.size()) {
    s.surplusBlanks = true;
    style.erase(plus);
  }
  if (style.rfind("word=", 0) == 0) {
    s.word = style.substr(5);
    std::transform(s.word.begin(), s.word.end(), s.word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    style = "word";
  }
  if (style == "distinct") s.style = TLetterStyle::Distinct;
  else if (style == "repeated") s.style = TLetterStyle::Repeated;
  else if (style == "word") s.style = TLetterStyle::Word;
  else return refuse("the letter style is \"distinct\", \"repeated\" or \"word\" (with \"+blanks\" for surplus blank cells).");

  const std::string& level = words[3];
  if (level.size() != 2 || level[0] != 'l' || level[1] < '1' || level[1] > '3')
    return refuse("the level is \"L1\", \"L2\" or \"L3\".");
  s.level = level[1] - '0';

  if (words.size() == 5) {
    const std::string& seed = words[4];
    const char* begin = seed.data() + (seed.rfind('#', 0) == 0 ? 1 : 0);
    const char* end = seed.data() + seed.size();
    const auto [ptr, ec] = std::from_chars(begin, end, s.seed);
    if (begin == end || ec != std::errc() || ptr != end)
      return refuse("the seed is a whole number from 0 to 18446744073709551615, as in \"#1234\".");
  }
  if (std::string why = CheckSettings(s); !why.empty()) return refuse(why);
  reading.settings = s;
  return reading;
}

}  // namespace spandle
