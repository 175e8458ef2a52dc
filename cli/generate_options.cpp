// Reading --generate, --size, --rules, --letters, --blanks, --level, --seed, --settings and
// --append.
#include "cli/generate_options.h"

#include <optional>
#include <utility>

#include "cli/options.h"

namespace spandle::cli {
namespace {

// "OPTION why, not "value"": what a wrong value is told.
std::string Wrong(const char* option, const std::string& why, const std::string& value) {
  // The value is quoted as given, so an empty one shows as a pair of quotes with nothing between
  // them.
  return std::string(option) + " " + why + ", not \"" + value + "\"";
}

// Each reader stores its option's value, or returns what is wrong with it.
using TReader = std::string (*)(const char* option, const std::string& value, TGenerateOptions& o);

// The range is tested on the 64-bit number before the cast, so a huge count cannot wrap into a
// small int. 0 is refused because a count of 0 means not generating.
std::string ReadCount(const char* option, const std::string& value, TGenerateOptions& o) {
  std::uint64_t number = 0;
  if (!WholeNumber(value, number) || number < 1 || number > 100000)
    return Wrong(option, "needs a number of puzzles from 1 to 100000", value);
  o.count = static_cast<int>(number);
  return {};
}

std::string ReadSize(const char* option, const std::string& value, TGenerateOptions& o) {
  // The length is tested first, so that characters 1 and 2 exist when they are read. "5x4" gives 5
  // columns and 4 rows; "5x10" already fails on its length.
  if (value.size() != 3 || (value[1] != 'x' && value[1] != 'X') || value[0] < '3' ||
      value[0] > '5' || value[2] < '3' || value[2] > '5')
    return Wrong(option, "needs COLUMNSxROWS, each 3 to 5, as in 5x4", value);
  o.settings.cols = value[0] - '0';
  o.settings.rows = value[2] - '0';
  return {};
}

std::string ReadRules(const char* option, const std::string& value, TGenerateOptions& o) {
  const std::optional<TRuleChoice> rules = RuleChoiceNamed(value);
  if (!rules) return Wrong(option, "is consec, lines or both", value);
  o.settings.rules = *rules;
  return {};
}

std::string ReadLetters(const char* option, const std::string& value, TGenerateOptions& o) {
  TGeneratorSettings& s = o.settings;
  // A word from an earlier --letters must not outlive a later one: "--letters word=crane --letters
  // repeated" leaves no word.
  s.word.clear();
  if (const std::optional<TLetterStyle> style = LetterStyleNamed(value)) {
    s.style = *style;
  } else if (value.rfind("word=", 0) == 0 && value.size() > 5) {
    s.style = TLetterStyle::Word;
    s.word = value.substr(5);
    // "word=crane" is kept as "CRANE"; only a to z change, other bytes stay as typed.
    for (char& c : s.word)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  } else {
    return Wrong(option, "is distinct, repeated, word or word=WORD", value);
  }
  return {};
}

std::string ReadLevel(const char* option, const std::string& value, TGenerateOptions& o) {
  if (value != "1" && value != "2" && value != "3") return Wrong(option, "is 1, 2 or 3", value);
  o.settings.level = value[0] - '0';
  return {};
}

std::string ReadSeed(const char* option, const std::string& value, TGenerateOptions& o) {
  if (!WholeNumber(value, o.settings.seed))
    return Wrong(option, "needs a whole number from 0 to 18446744073709551615", value);
  // 0 is a valid seed, so this flag, not the number, tells that a seed was given.
  o.seedGiven = true;
  return {};
}

std::string ReadSettings(const char*, const std::string& value, TGenerateOptions& o) {
  const TSettingsReading read = ReadSettingsName(value);
  if (!read.settings) return read.message;
  // Replaces all the settings at once, seed included: options to the left of --settings are lost,
  // those to its right change the named settings.
  o.settings = *read.settings;
  o.seedGiven = true;
  return {};
}

std::string ReadAppend(const char* option, const std::string& value, TGenerateOptions& o) {
  // An empty `append` stands for no --append, so "--append=" has to be an error here.
  if (value.empty()) return Wrong(option, "needs a library file", value);
  o.append = value;
  return {};
}

struct TGenerateOption {
  const char* name;
  TReader read;
  bool setting;  // one of the generator's settings (not --generate or --append)
};

// The order of the rows does not matter, as OptionNamed matches whole names. --blanks has no row
// because it takes no value.
constexpr TGenerateOption kGenerateOptions[] = {
    {"--generate", ReadCount, false},   {"--size", ReadSize, true},
    {"--rules", ReadRules, true},       {"--letters", ReadLetters, true},
    {"--level", ReadLevel, true},       {"--seed", ReadSeed, true},
    {"--settings", ReadSettings, true}, {"--append", ReadAppend, false},
};

}  // namespace

// ParseOptions puts these in place before it reads any argument, so each option overwrites a
// default. The count stays 0.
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
  if (a == "--blanks") {
    o.settings.surplusBlanks = true;
    o.settingsGiven = true;
    return 1;
  }
  for (const TGenerateOption& option : kGenerateOptions) {
    if (!OptionNamed(a, option.name)) continue;
    std::string value;
    if (!OptionValue(args, i, option.name, value, error)) return -1;
    // Lets CheckOptions refuse a generator option that came without --generate.
    if (option.setting) o.settingsGiven = true;
    std::string wrong = option.read(option.name, value, o);
    if (wrong.empty()) return 1;
    error = std::move(wrong);
    return -1;
  }
  return 0;
}

}  // namespace spandle::cli
