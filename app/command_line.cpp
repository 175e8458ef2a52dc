// Reading the window program's command line with QCommandLineParser.
#include "command_line.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include "library/puzzle_code.h"

namespace spandle {

namespace {

// Turns the argument list into a TCommandLine and neither prints nor exits itself. Errors, help
// and version set exit and leave their text in err or out; otherwise at most one of code and
// library is filled. The checks run in order, so a parse error wins over --help, and --help over
// --version.
constexpr const char* kTryHelp = "Try 'spandle --help'.\n";

}  // namespace

TCommandLine ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Spandle: letter-placement puzzles to play, solve and build.\n"
      "With a library file, the window lists and saves the puzzles of that file; with a puzzle\n"
      "code (SP1-...), it opens that puzzle at start.");
  const QCommandLineOption help({"h", "help"}, "Shows this help and exits.");
  const QCommandLineOption version({"v", "version"}, "Shows the version and exits.");
  parser.addOption(help);
  parser.addOption(version);
  parser.addPositionalArgument("FILE|CODE", "A library file (.ini) or a puzzle code (SP1-...).",
                               "[FILE.ini | SP1-CODE]");
  TCommandLine line;
  // parse() only reports failure, whereas process() would print and end the program itself. The
  // list must start with the program's name, which parse() skips.
  if (!parser.parse(arguments)) {
    line.exit = true;
    line.status = 2;
    line.err = "spandle: " + parser.errorText().toStdString() + "\n" + kTryHelp;
    return line;
  }
  if (parser.isSet(help)) {
    line.exit = true;
    // Qt names the program by the path it was started with; the usage names it as it is called.
    QString text = parser.helpText();
    const qsizetype options = text.indexOf(" [options]");
    // 7 is the length of "Usage: ". With "Usage: /opt/spandle [options]", options is 19, so the 12
    // characters of the path are replaced. Text of another form stays as it is.
    if (text.startsWith("Usage: ") && options > 0) text.replace(7, options - 7, "spandle");
    line.out = text.toStdString();
    return line;
  }
  if (parser.isSet(version)) {
    line.exit = true;
    line.out = "spandle " SPANDLE_VERSION "\nCopyright (c) The Spandle developers. MIT licence.\n";
    return line;
  }
  const QStringList positional = parser.positionalArguments();
  if (positional.size() > 1) {
    line.exit = true;
    line.status = 2;
    line.err = std::string("spandle: give one library file or one puzzle code\n") + kTryHelp;
    return line;
  }
  if (positional.isEmpty()) return line;
  // A file that happens to carry a code's name is still a file.
  const QString given = positional.front();
  if (LooksLikePuzzleCode(given.toStdString()) && !QFileInfo::exists(given))
    line.code = given.toStdString();
  else
    line.library = QFile::encodeName(QFileInfo(given).absoluteFilePath()).toStdString();
  return line;
}

}  // namespace spandle
