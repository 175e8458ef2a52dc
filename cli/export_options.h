// spandle-solve's options for printing puzzles: --export FILE and its page options.
#pragma once

#include <string>
#include <vector>

#include "book/book_plan.h"

namespace spandle::cli {

struct TExportOptions {
  std::string path;               // --export FILE: empty when not exporting
  TBookOptions book;              // --per-page N, --solutions, --page
  bool paperGiven = false;        // --page given; else the locale's paper
  bool pageOptionsGiven = false;  // some page option was given
};

// Reads the export option at args[i] (moving `i` past its value): 1 when it was one, 0 when
// args[i] is no export option, -1 when its value is wrong (`error` says why).
int ParseExportOption(const std::vector<std::string>& args, size_t& i, TExportOptions& o,
                      std::string& error);

// Why the export options do not go with the rest of the command line, or empty.
// `reportOptions`: --json, --code or --method was given; `append`: --append was.
std::string CheckExportOptions(const TExportOptions& o, bool reportOptions, bool append);

}  // namespace spandle::cli
