// Parsing of spandle-solve's command line.
#include "cli/options.h"

#include <charconv>

namespace spandle::cli {

const char* const kUsage =
    "usage: spandle-solve [--method permutation|recursive|count] [--limit N] [--json] LIBRARY "
    "[PUZZLE...]\n"
    "Solves the puzzles of a Spandle library file (all of them, in file order, when no PUZZLE\n"
    "is named). --method count counts each puzzle's solutions (up to N with --limit; 0 = all).\n";

const char* MethodName(TMethod method) {
  switch (method) {
    case TMethod::Permutation: return "permutation";
    case TMethod::Recursive: return "recursive";
    case TMethod::Count: return "count";
  }
  return "recursive";
}

// The value of an option given as "--name value" or "--name=value"; `i` moves past it.
static bool OptionValue(const std::vector<std::string>& args, size_t& i, const std::string& name,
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

TParsedOptions ParseOptions(const std::vector<std::string>& args) {
  TParsedOptions parsed;
  TOptions& o = parsed.options;
  bool sawLimit = false;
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
    } else {
      parsed.error = "unknown option " + a;
      return parsed;
    }
  }
  if (sawLimit && o.method != TMethod::Count) {
    parsed.error = "--limit applies only to --method count";
    return parsed;
  }
  if (positional.empty()) {
    parsed.error = "no LIBRARY file given";
    return parsed;
  }
  o.library = positional[0];
  o.puzzles.assign(positional.begin() + 1, positional.end());
  parsed.ok = true;
  return parsed;
}

}  // namespace spandle::cli
