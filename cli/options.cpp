// Parsing of spandle-solve's command line.
#include "cli/options.h"

#include <charconv>
#include <fstream>

#include "library/puzzle_code.h"

namespace spandle::cli {

const char* const kUsage =
    "usage: spandle-solve [--method permutation|recursive|count] [--limit N] "
    "[--memory-limit SIZE] [--json] [--code]\n"
    "                     LIBRARY [PUZZLE...]   or   CODE...\n"
    "       spandle-solve --generate N [--size CxR] [--rules consec|lines|both]\n"
    "                     [--letters distinct|repeated|word|word=WORD] [--blanks] [--level 1|2|3]\n"
    "                     [--seed S | --settings NAME] [--append LIBRARY]\n"
    "Solves the puzzles of a Spandle library file (all of them, in file order, when no PUZZLE\n"
    "is named). --method count counts each puzzle's solutions (up to N with --limit; 0 = all),\n"
    "its tables taking at most SIZE of memory (--memory-limit, in MB, or with a unit K, M or G;\n"
    "half the machine's memory by default).\n"
    "A PUZZLE may be a puzzle code (SP1-...) in place of a name, and codes alone need no LIBRARY.\n"
    "--code prints each puzzle's code instead of solving it.\n"
    "--generate N writes N new puzzles, each with exactly one solution, as library sections\n"
    "(5x5, both rules, repeated letters, level 2 unless told otherwise); --append adds them to a\n"
    "library file instead. The seed of puzzle k is S + k - 1 (S from the clock unless given).\n";

const char* MethodName(TMethod method) {
  switch (method) {
    case TMethod::Permutation: return "permutation";
    case TMethod::Recursive: return "recursive";
    case TMethod::Count: return "count";
  }
  return "recursive";
}

bool OptionValue(const std::vector<std::string>& args, size_t& i, const std::string& name,
                        std::string& value, std::string& error) {
  if (args[i].size() > name.size()) {
    value = args[i].substr(name.size() + 1);
    return true;
  }
  if (i + 1 >= args.size()) {
    error = name + " needs a value";
    return false;
  }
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
  int shift = 20;
  if (end != last) {
    if (end + 1 != last) return 0;
    switch (*end) {
      case 'K': case 'k': shift = 10; break;
      case 'M': case 'm': shift = 20; break;
      case 'G': case 'g': shift = 30; break;
      default: return 0;
    }
  }
  if (n > (~std::uint64_t{0} >> shift)) return 0;
  return n << shift;
}

TParsedOptions ParseOptions(const std::vector<std::string>& args) {
  TParsedOptions parsed;
  TOptions& o = parsed.options;
  o.generate = DefaultGenerateOptions();
  bool sawLimit = false;
  bool sawMemory = false;
  std::vector<std::string> positional;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
      positional.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      parsed.help = true;
      parsed.ok = true;
      return parsed;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--code") {
      o.code = true;
    } else if (const int generatorOption = ParseGenerateOption(args, i, o.generate, parsed.error)) {
      if (generatorOption < 0) return parsed;
    } else if (a == "--method" || a.rfind("--method=", 0) == 0) {
      std::string value;
      if (!OptionValue(args, i, "--method", value, parsed.error)) return parsed;
      if (value == "permutation") o.method = TMethod::Permutation;
      else if (value == "recursive") o.method = TMethod::Recursive;
      else if (value == "count") o.method = TMethod::Count;
      else {
        parsed.error = "unknown method \"" + value + "\": use permutation, recursive or count";
        return parsed;
      }
    } else if (a == "--limit" || a.rfind("--limit=", 0) == 0) {
      std::string value;
      if (!OptionValue(args, i, "--limit", value, parsed.error)) return parsed;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), o.limit);
      if (ec != std::errc() || end != value.data() + value.size() || value.empty()) {
        parsed.error = "--limit needs a whole number of 0 or more, not \"" + value + "\"";
        return parsed;
      }
      sawLimit = true;
    } else if (a == "--memory-limit" || a.rfind("--memory-limit=", 0) == 0) {
      std::string value;
      if (!OptionValue(args, i, "--memory-limit", value, parsed.error)) return parsed;
      o.memoryLimit = ParseSize(value);
      if (o.memoryLimit == 0) {
        parsed.error = "--memory-limit needs a size above 0 such as 512M or 4G, not \"" +
                       value + "\"";
        return parsed;
      }
      sawMemory = true;
    } else {
      parsed.error = "unknown option " + a;
      return parsed;
    }
  }
  if (sawLimit && o.method != TMethod::Count) {
    parsed.error = "--limit applies only to --method count";
    return parsed;
  }
  if (sawMemory && o.method != TMethod::Count) {
    parsed.error = "--memory-limit applies only to --method count";
    return parsed;
  }
  if (o.generate.count > 0) {
    if (!positional.empty() || o.json || o.code || o.method != TMethod::Recursive) {
      parsed.error = "--generate takes only the generator's options";
      return parsed;
    }
    parsed.ok = true;
    return parsed;
  }
  if (o.generate.settingsGiven || o.generate.seedGiven || !o.generate.append.empty()) {
    parsed.error = "the generator's options apply only to --generate";
    return parsed;
  }
  if (positional.empty()) {
    parsed.error = "no LIBRARY file given";
    return parsed;
  }
  // Puzzle codes alone need no library (a file that happens to carry such a name still is one).
  if (LooksLikePuzzleCode(positional[0]) && !std::ifstream(positional[0])) {
    o.puzzles = positional;
    parsed.ok = true;
    return parsed;
  }
  o.library = positional[0];
  o.puzzles.assign(positional.begin() + 1, positional.end());
  parsed.ok = true;
  return parsed;
}

}  // namespace spandle::cli
