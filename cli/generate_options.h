// spandle-solve's options for making new puzzles: --generate N and the generator's settings.
#pragma once

#include <string>
#include <vector>

#include "generator/generator_settings.h"

namespace spandle::cli {

struct TGenerateOptions {
  int count = 0;                // --generate N: 0 when not generating
  TGeneratorSettings settings;  // 5x5, both rules, repeated letters, level 2 unless given
  bool seedGiven = false;       // else the seed comes from the clock
  bool settingsGiven = false;   // some generator option other than --generate was given
  std::string append;           // --append LIBRARY: add the puzzles to that library file
};

TGenerateOptions DefaultGenerateOptions();

// Reads the generator option at args[i] (moving `i` past its value): 1 when it was one, 0 when
// args[i] is no generator option, -1 when its value is wrong (`error` says why).
int ParseGenerateOption(const std::vector<std::string>& args, size_t& i, TGenerateOptions& o,
                        std::string& error);

}  // namespace spandle::cli
