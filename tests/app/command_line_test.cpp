// The window program's command line: what each argument asks for, and --help and --version
// answered by the built program with no display at all.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <QDir>
#include <array>
#include <cstdio>
#include <string>

#include "command_line.h"

namespace spandle::testing {
namespace {

TEST(CommandLine, EachArgumentAsksForItsOwnStart) {
  const struct {
    QStringList args;
    bool exit;
    int status;
    // Both texts are prefixes: a row gives only how the output begins, and an empty one matches
    // whatever was written to that stream.
    const char* outStart;
    const char* errStart;
  } cases[] = {
      {{"spandle"}, false, 0, "", ""},
      {{"spandle", "--help"}, true, 0, "Usage: spandle [options] [FILE.ini | SP1-CODE]\n", ""},
      {{"spandle", "-h"}, true, 0, "Usage: ", ""},
      {{"spandle", "--version"}, true, 0, "spandle " SPANDLE_VERSION "\n", ""},
      {{"spandle", "-v"}, true, 0, "spandle " SPANDLE_VERSION "\n", ""},
      {{"spandle", "--bogus"}, true, 2, "", "spandle: Unknown option 'bogus'.\n"},
      {{"spandle", "a.ini", "b.ini"}, true, 2, "", "spandle: give one library file"},
  };
  for (const auto& c : cases) {
    const TCommandLine line = ReadCommandLine(c.args);
    const std::string what = c.args.join(' ').toStdString();
    EXPECT_EQ(line.exit, c.exit) << what;
    EXPECT_EQ(line.status, c.status) << what;
    // Searching backwards from position 0 can match only at the very start, so 0 means the text
    // begins with the prefix and anything else gives npos.
    EXPECT_EQ(line.out.rfind(c.outStart, 0), 0u) << what << ": " << line.out;
    EXPECT_EQ(line.err.rfind(c.errStart, 0), 0u) << what << ": " << line.err;
    if (c.status != 0) {
      EXPECT_NE(line.err.find("Try 'spandle --help'.\n"), std::string::npos);
    }
  }
  const TCommandLine code = ReadCommandLine({"spandle", "SP1-J46TCKBVHEEH115JE7AX"});
  EXPECT_FALSE(code.exit);
  EXPECT_EQ(code.code, "SP1-J46TCKBVHEEH115JE7AX");
  EXPECT_EQ(code.library, "");
  const TCommandLine file = ReadCommandLine({"spandle", "some/My.ini"});
  // A relative path is expected back as absolute, resolved against the directory the test runs in.
  EXPECT_EQ(file.library, QDir::current().absoluteFilePath("some/My.ini").toStdString());
  EXPECT_EQ(file.code, "");
}

TEST(CommandLine, HelpAndVersionNeedNoDisplay) {
  for (const char* option : {"--help", "--version"}) {
    // The test's own main sets QT_QPA_PLATFORM, which a child would inherit, so env removes it
    // along with both display variables. popen reads standard output only; 2>&1 adds the error
    // text, so a failed start shows its reason in the message below.
    const std::string command =
        std::string("env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY ") + SPANDLE_EXE + " " +
        option + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buffer;
    // Reads up to 4096 bytes at a time until fread returns 0, so the output is drained before
    // pclose waits for the child.
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
      out.append(buffer.data(), n);
    // pclose gives a wait status, not an exit code: WEXITSTATUS means something only once
    // WIFEXITED holds.
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << option << ": " << out;
    EXPECT_NE(out.find(std::string(option) == "--help" ? "--version" : "spandle " SPANDLE_VERSION),
              std::string::npos)
        << out;
  }
}

}  // namespace
}  // namespace spandle::testing
