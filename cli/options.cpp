// Parsing of spandle-solve's command line.
#include "cli/options.h"

#include <charconv>
#include <fstream>

#include "library/puzzle_code.h"

namespace spandle::cli {

// Turns the argument list into one TParsedOptions, in two stages. ParseOptions walks the
// arguments, sends each option to the reader that knows it and collects the rest as positional;
// CheckOptions then judges the combination, once the order of the options no longer matters.
// TParseState carries the result and the record of which options were seen through both stages. A
// reader that takes a separate value moves the shared index past it. Reading stops at the first
// error, or at a request for help or the version, and `ok` stays false unless a stage sets it.
const char* const kUsage =
    "usage: spandle-solve [--method permutation|recursive|count|steps|level] [--limit N] "
    "[--memory-limit SIZE] [--json] [--code]\n"
    "                     LIBRARY [PUZZLE...]   or   CODE...\n"
    "       spandle-solve --generate N [--size CxR] [--rules consec|lines|both]\n"
    "                     [--letters distinct|repeated|word|word=WORD] [--blanks] [--level 1|2|3]\n"
    "                     [--seed S | --settings NAME] [--append LIBRARY]\n"
    "       spandle-solve --export FILE [--per-page 1|2|4|6] [--solutions] [--page A4|Letter]\n"
    "                     LIBRARY [PUZZLE...]  or  CODE...  or  --generate N [...]\n"
    "       spandle-solve --help | --version\n"
    "Solves the puzzles of a Spandle library file (all of them, in file order, when no PUZZLE\n"
    "is named). By default the exact solver (--method count) shows each puzzle's solution\n"
    "and counts its solutions (up to N with --limit; 0 = all); the recursive and permutation\n"
    "searches are there by name. --method count's tables take at most SIZE of memory\n"
    "(--memory-limit, in MB, or with a unit K, M or G;\n"
    "half the machine's memory by default).\n"
    "LIBRARY - reads the library from standard input.\n"
    "A PUZZLE may be a puzzle code (SP1-...) in place of a name, and codes alone need no LIBRARY.\n"
    "--method steps prints the deduction path, one step a line, and the level (1, 2, 3 or\n"
    "beyond 3); --method level prints the level alone.\n"
    "--code prints each puzzle's code instead of solving it.\n"
    "--generate N writes N new puzzles, each with exactly one solution, as library sections\n"
    "(5x5, both rules, repeated letters, level 2 unless told otherwise); --append adds them to a\n"
    "library file instead. Seeds are tried in turn from S (from the clock unless given).\n"
    "--export FILE prints the puzzles (or the --generate ones) to FILE, a .pdf book of N puzzles\n"
    "a page (1 by default), with --solutions their solutions on pages at the end; an .svg or\n"
    "a .png file holds one page, and a book of several pages goes to FILE-1.svg, FILE-2.svg, ...\n"
    "The paper is the locale's (Letter or A4) unless --page says.\n";

// SPANDLE_VERSION has to be a string literal, because it is joined to its neighbours at compile
// time.
const char* const kVersionText = "spandle-solve " SPANDLE_VERSION
                                 "\n"
                                 "Copyright (c) The Spandle developers. MIT licence.\n";

const char* const kTryHelp = "Try 'spandle-solve --help'.\n";

// The names are the ones ReadMethod accepts, so a new method needs a line in both.
const char* MethodName(TMethod method) {
  switch (method) {
    case TMethod::Permutation: return "permutation";
    case TMethod::Recursive: return "recursive";
    case TMethod::Count: return "count";
    case TMethod::Steps: return "steps";
    case TMethod::Level: return "level";
  }
  // Reached only by a value that is none of the enumerators.
  return "recursive";
}

// For "--limit", both "--limit" and "--limit=5" match but "--limits" does not, so one option's
// name may begin another's.
bool OptionNamed(const std::string& arg, const std::string& name) {
  return arg == name || arg.rfind(name + "=", 0) == 0;
}

bool WholeNumber(const std::string& text, std::uint64_t& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars takes no sign or leading space for an unsigned type and reports overflow through
  // `ec`. The test of `end` refuses trailing text, but "12x" has by then stored 12 in `value`, so
  // callers must heed the result.
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool OptionValue(const std::vector<std::string>& args, size_t& i, const std::string& name,
                 std::string& value, std::string& error) {
  // Relies on OptionNamed having matched: a longer argument then has "=" right after the name.
  // "--limit=5" gives "5", and "--limit=" gives an empty value, not an error.
  if (args[i].size() > name.size()) {
    value = args[i].substr(name.size() + 1);
    return true;
  }
  if (i + 1 >= args.size()) {
    error = name + " needs a value";
    return false;
  }
  // The next argument is taken whatever it looks like, even if it starts with "-". `i` stops on
  // the value, and the loop in ParseOptions steps past it.
  value = args[++i];
  return true;
}

// "512", "512M", "4G", "300K": a size in bytes (a plain number is in megabytes); 0 when not
// a size above zero.
static std::uint64_t ParseSize(const std::string& value) {
  std::uint64_t n = 0;
  const char* first = value.data();
  const char* last = first + value.size();
  const auto [end, ec] = std::from_chars(first, last, n);
  if (ec != std::errc() || end == first || n == 0) return 0;
  // Megabytes unless a unit says otherwise: "512" becomes 512 << 20, which is 536870912 bytes.
  int shift = 20;
  if (end != last) {
    // The unit is a single last character, so "4GB" is refused.
    if (end + 1 != last) return 0;
    switch (*end) {
      case 'K':
      case 'k': shift = 10; break;
      case 'M':
      case 'm': shift = 20; break;
      case 'G':
      case 'g': shift = 30; break;
      default: return 0;
    }
  }
  // Refuses a size whose shift would push bits out of 64. With G the largest number that passes is
  // 17179869183.
  if (n > (~std::uint64_t{0} >> shift)) return 0;
  return n << shift;
}

namespace {

// What the reading of the arguments gathers before the options are checked together.
struct TParseState {
  TParsedOptions parsed;
  // These flags record that an option was given, which its value cannot show: "--method count"
  // equals the default.
  bool sawLimit = false;
  bool sawMemory = false;
  bool sawMethod = false;
  std::vector<std::string> positional;
};

bool ReadMethod(const std::string& value, TParseState& state) {
  TOptions& o = state.parsed.options;
  if (value == "permutation")
    o.method = TMethod::Permutation;
  else if (value == "recursive")
    o.method = TMethod::Recursive;
  else if (value == "count")
    o.method = TMethod::Count;
  else if (value == "steps")
    o.method = TMethod::Steps;
  else if (value == "level")
    o.method = TMethod::Level;
  else {
    state.parsed.error = "unknown method \"" + value + "\": use permutation, recursive or count";
    return false;
  }
  state.sawMethod = true;
  return true;
}

bool ReadLimit(const std::string& value, TParseState& state) {
  if (!WholeNumber(value, state.parsed.options.limit)) {
    state.parsed.error = "--limit needs a whole number of 0 or more, not \"" + value + "\"";
    return false;
  }
  state.sawLimit = true;
  return true;
}

bool ReadMemoryLimit(const std::string& value, TParseState& state) {
  std::uint64_t& memoryLimit = state.parsed.options.memoryLimit;
  // 0 is free to mean a refusal here, since in the options it stands for the default of half the
  // memory.
  memoryLimit = ParseSize(value);
  if (memoryLimit == 0) {
    state.parsed.error =
        "--memory-limit needs a size above 0 such as 512M or 4G, not \"" + value + "\"";
    return false;
  }
  state.sawMemory = true;
  return true;
}

// spandle-solve's own options that take a value (the generator's are read apart).
struct TValuedOption {
  const char* name;
  bool (*read)(const std::string& value, TParseState& state);  // false: state says why
};

constexpr TValuedOption kValuedOptions[] = {
    {"--method", ReadMethod},
    {"--limit", ReadLimit},
    {"--memory-limit", ReadMemoryLimit},
};

// Reads the option at args[i] (moving `i` past its value); false when the reading ends here,
// with the help asked for or an error.
bool ReadOption(const std::vector<std::string>& args, size_t& i, TParseState& state) {
  const std::string& a = args[i];
  TParsedOptions& parsed = state.parsed;
  TOptions& o = parsed.options;
  // Ends the reading at once, so later arguments are not looked at and CheckOptions does not run.
  if (a == "--help" || a == "-h") {
    parsed.help = true;
    parsed.ok = true;
    return false;
  }
  if (a == "--version") {
    parsed.version = true;
    parsed.ok = true;
    return false;
  }
  if (a == "--json") {
    o.json = true;
    return true;
  }
  if (a == "--code") {
    o.code = true;
    return true;
  }
  // 0 means the option is not one of these and the search goes on; 1 continues the parse; -1 ends
  // it with `error` already filled in.
  if (const int generatorOption = ParseGenerateOption(args, i, o.generate, parsed.error))
    return generatorOption > 0;
  if (const int exportOption = ParseExportOption(args, i, o.exportBook, parsed.error))
    return exportOption > 0;
  for (const TValuedOption& option : kValuedOptions) {
    if (!OptionNamed(a, option.name)) continue;
    std::string value;
    // The reader runs only when a value was found; otherwise OptionValue has already written the
    // error.
    return OptionValue(args, i, option.name, value, parsed.error) && option.read(value, state);
  }
  parsed.error = "unknown option " + a;
  return false;
}

// The options that go only with others, and what the remaining arguments name.
void CheckOptions(TParseState& state) {
  TParsedOptions& parsed = state.parsed;
  TOptions& o = parsed.options;
  const std::vector<std::string>& positional = state.positional;
  // Checked only after all arguments are read, so "--limit 5 --method steps" is refused in either
  // order. --limit alone passes, because count is the default method.
  if (state.sawLimit && o.method != TMethod::Count) {
    parsed.error = "--limit applies only to --method count";
    return;
  }
  if (state.sawMemory && o.method != TMethod::Count) {
    parsed.error = "--memory-limit applies only to --method count";
    return;
  }
  // An empty string means no objection. This comes before the --generate branch, which returns
  // early, so export options are checked there too.
  if (std::string why = CheckExportOptions(o.exportBook, o.json || o.code || state.sawMethod,
                                           !o.generate.append.empty());
      !why.empty()) {
    parsed.error = why;
    return;
  }
  if (o.generate.count > 0) {
    if (!positional.empty() || o.json || o.code || state.sawMethod) {
      parsed.error = "--generate takes only the generator's options";
      return;
    }
    parsed.ok = true;
    return;
  }
  if (o.generate.settingsGiven || o.generate.seedGiven || !o.generate.append.empty()) {
    parsed.error = "the generator's options apply only to --generate";
    return;
  }
  if (positional.empty()) {
    parsed.error = "no LIBRARY file given";
    return;
  }
  // An empty library name means "no library needed" to the code that reads it, so an empty
  // argument must be stopped here.
  if (positional[0].empty()) {
    parsed.error = "the LIBRARY file name is empty";
    return;
  }
  // Puzzle codes alone need no library (a file that happens to carry such a name still is one).
  if (LooksLikePuzzleCode(positional[0]) && !std::ifstream(positional[0])) {
    // `library` stays empty, and every positional argument is a puzzle.
    o.puzzles = positional;
  } else {
    o.library = positional[0];
    // With the library alone this leaves `puzzles` empty, which selects every section.
    o.puzzles.assign(positional.begin() + 1, positional.end());
  }
  parsed.ok = true;
}

}  // namespace

TParsedOptions ParseOptions(const std::vector<std::string>& args) {
  TParseState state;
  // Has to come before the loop, or it would wipe out what the options had set.
  state.parsed.options.generate = DefaultGenerateOptions();
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // a.empty() is tested before a[0] is looked at. A lone "-" is positional because it names
    // standard input as the library; after "--" everything is positional, even a second "--".
    if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
      state.positional.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (!ReadOption(args, i, state)) {
      // `ok` is already true here for help and version, and still false after an error.
      return state.parsed;
    }
  }
  CheckOptions(state);
  return state.parsed;
}

}  // namespace spandle::cli
