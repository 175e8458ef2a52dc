// The window program's command line: --help, --version, and a library file or a puzzle code
// to open at start. Read before any window exists, so that --help needs no display.
#pragma once

#include <QStringList>
#include <string>

namespace spandle {

struct TCommandLine {
  bool exit = false;    // the program ends at once with `status`, having printed the texts below
  int status = 0;       // 0, or 2 for a usage error
  std::string out;      // for standard output (--help, --version)
  std::string err;      // for standard error (a usage error)
  std::string library;  // a library file to open instead of the usual one ("" when none)
  std::string code;     // a puzzle code to open at start ("" when none)
};

// Reads `arguments` (the program's name first). Needs a QCoreApplication.
TCommandLine ReadCommandLine(const QStringList& arguments);

}  // namespace spandle
