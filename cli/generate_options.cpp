// Reading --generate, --size, --rules, --letters, --blanks, --level, --seed, --settings and
// --append.
#include "cli/generate_options.h"

#include <charconv>

#include "cli/options.h"

namespace spandle::cli {
namespace {

bool Named(const std::string& arg, const char* name) {
  const std::string n = name;
  return arg == n || arg.rfind(n + "=", 0) == 0;
}

bool WholeNumber(const std::string& text, std::uint64_t& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

TGenerateOptions DefaultGenerateOptions() {
  TGenerateOptions o;
  o.settings.cols = o.settings.rows = 5;
  o.settings.rules = TRuleChoice::Both;
  o.settings.style = TLetterStyle::Repeated;
  o.settings.level = 2;
  return o;
}

int ParseGenerateOption(const std::vector<std::string>& args, size_t& i, TGenerateOptions& o,
                        std::string& error) {
  const std::string& a = args[i];
  static const char* const kValued[] = {"--generate", "--size",  "--rules",    "--letters",
                                        "--level",    "--seed",  "--settings", "--append"};
  const char* name = nullptr;
  for (const char* n : kValued)
    if (Named(a, n)) name = n;
  if (!name) {
    if (a != "--blanks") return 0;
    o.settings.surplusBlanks = true;
    o.settingsGiven = true;
    return 1;
  }
  std::string value;
  if (!OptionValue(args, i, name, value, error)) return -1;
  const std::string option = name;
  const auto wrong = [&](const std::string& why) {
    error = option + " " + why + ", not \"" + value + "\"";
    return -1;
  };
  if (option != "--generate" && option != "--append") o.settingsGiven = true;
  TGeneratorSettings& s = o.settings;
  std::uint64_t number = 0;
  if (option == "--generate") {
    if (!WholeNumber(value, number) || number < 1 || number > 100000)
      return wrong("needs a number of puzzles from 1 to 100000");
    o.count = static_cast<int>(number);
  } else if (option == "--size") {
    if (value.size() != 3 || (value[1] != 'x' && value[1] != 'X') || value[0] < '3' ||
        value[0] > '5' || value[2] < '3' || value[2] > '5')
      return wrong("needs COLUMNSxROWS, each 3 to 5, as in 5x4");
    s.cols = value[0] - '0';
    s.rows = value[2] - '0';
  } else if (option == "--rules") {
    if (value == "consec") s.rules = TRuleChoice::Consec;
    else if (value == "lines") s.rules = TRuleChoice::Lines;
    else if (value == "both") s.rules = TRuleChoice::Both;
    else return wrong("is consec, lines or both");
  } else if (option == "--letters") {
    s.word.clear();
    if (value == "distinct") s.style = TLetterStyle::Distinct;
    else if (value == "repeated") s.style = TLetterStyle::Repeated;
    else if (value == "word") s.style = TLetterStyle::Word;
    else if (value.rfind("word=", 0) == 0 && value.size() > 5) {
      s.style = TLetterStyle::Word;
      s.word = value.substr(5);
      for (char& c : s.word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    } else {
      return wrong("is distinct, repeated, word or word=WORD");
    }
  } else if (option == "--level") {
    if (value != "1" && value != "2" && value != "3") return wrong("is 1, 2 or 3");
    s.level = value[0] - '0';
  } else if (option == "--seed") {
    if (!WholeNumber(value, s.seed)) return wrong("needs a whole number from 0 to 18446744073709551615");
    o.seedGiven = true;
  } else if (option == "--settings") {
    const TSettingsReading read = ReadSettingsName(value);
    if (!read.settings) {
      error = read.message;
      return -1;
    }
    s = *read.settings;
    o.seedGiven = true;
  } else if (option == "--append") {
    if (value.empty()) return wrong("needs a library file");
    o.append = value;
  }
  return 1;
}

}  // namespace spandle::cli
