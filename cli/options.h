// Command-line options of spandle-solve.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace spandle::cli {

enum class TMethod { Permutation, Recursive, Count };

struct TOptions {
  TMethod method = TMethod::Recursive;
  std::uint64_t limit = 0;  // count: 0 = all solutions
  std::uint64_t memoryLimit = 0;  // count: bytes its tables may take; 0 = half the memory
  bool json = false;
  std::string library;
  std::vector<std::string> puzzles;  // empty: every section in file order
};

struct TParsedOptions {
  bool ok = false;
  bool help = false;
  std::string error;  // a usage error to print on standard error
  TOptions options;
};

TParsedOptions ParseOptions(const std::vector<std::string>& args);
const char* MethodName(TMethod method);
extern const char* const kUsage;

}  // namespace spandle::cli
