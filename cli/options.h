// Command-line options of spandle-solve.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/export_options.h"
#include "cli/generate_options.h"

namespace spandle::cli {

enum class TMethod { Permutation, Recursive, Count, Steps, Level };

struct TOptions {
  // The exact solver by default: it answers at once and tells whether the solution is unique.
  TMethod method = TMethod::Count;
  std::uint64_t limit = 0;        // count: 0 = all solutions
  std::uint64_t memoryLimit = 0;  // count: bytes its tables may take; 0 = half the memory
  bool json = false;
  bool code = false;    // --code: print each puzzle's code instead of solving it
  std::string library;  // empty when only puzzle codes are given
  // Section names, or puzzle codes ("SP1-..."); empty: every section in file order.
  std::vector<std::string> puzzles;
  TGenerateOptions generate;  // --generate N and the generator's settings
  TExportOptions exportBook;  // --export FILE and its page options
};

struct TParsedOptions {
  bool ok = false;
  bool help = false;
  bool version = false;  // --version: the program's name and version on standard output
  std::string error;     // a usage error to print on standard error
  TOptions options;
};

TParsedOptions ParseOptions(const std::vector<std::string>& args);
// `arg` is the option `name`, alone or as "name=value".
bool OptionNamed(const std::string& arg, const std::string& name);
// `text` is a whole number of 0 or more, nothing else, read into `value`.
bool WholeNumber(const std::string& text, std::uint64_t& value);
// The value of an option given as "--name value" or "--name=value"; `i` moves past it.
bool OptionValue(const std::vector<std::string>& args, size_t& i, const std::string& name,
                 std::string& value, std::string& error);
const char* MethodName(TMethod method);
extern const char* const kUsage;
// "spandle-solve 3.1\n" and the licence, for --version.
extern const char* const kVersionText;
// The line after a usage error, pointing at the whole usage.
extern const char* const kTryHelp;

}  // namespace spandle::cli
