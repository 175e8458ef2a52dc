// spandle-solve where its output or its library file is not what it seems: a full or closed
// standard output, an empty path, a FIFO or a device named as the library.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_solve.h"

namespace spandle::cli {
namespace {

class SolveOutput : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/spandle-output-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    library_ = (dir_ / "Spandle.ini").string();
    std::ofstream(library_) << "[Small]\nCols=3\nRows=3\nOrigAvailable=ACEGI\nConsecrule=1\n";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Standard error to the pipe, standard output as `stdoutTo` says; bounded in time.
  static TRun Run(const std::string& args, const std::string& stdoutTo = "") {
    return RunShell("timeout 20 " + std::string(SPANDLE_SOLVE_EXE) + " " + args + " 2>&1 " +
                    stdoutTo);
  }
  std::filesystem::path dir_;
  std::string library_;
};

TEST_F(SolveOutput, AStandardOutputThatCannotBeWrittenIsAFailure) {
  const std::string commands[] = {"--generate 2 --seed 1", "--code " + library_,
                                  "--method count " + library_, "--help"};
  for (const char* output : {">/dev/full", ">&-"}) {
    for (const std::string& args : commands) {
      const TRun run = Run(args, output);
      EXPECT_EQ(run.status, 2) << args << " " << output << ": " << run.out;
      EXPECT_NE(run.out.find("spandle-solve: cannot write to standard output ("), std::string::npos)
          << args << " " << output << ": " << run.out;
    }
    EXPECT_NE(Run(commands[0], output).out.find("): 0 of 2 sections written whole"),
              std::string::npos);
  }
  // Written in full, the same runs succeed.
  for (const std::string& args : commands) EXPECT_EQ(Run(args, ">/dev/null").status, 0) << args;
}

TEST_F(SolveOutput, AnEmptyLibraryPathIsAnError) {
  const TRun run = Run("\"\"");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.out.find("spandle-solve: the LIBRARY file name is empty"), std::string::npos)
      << run.out;
}

TEST_F(SolveOutput, ALibraryThatIsNoRegularFileIsRefusedAtOnce) {
  const std::string fifo = (dir_ / "fifo.ini").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string runs[] = {"--code " + fifo, fifo, "--generate 1 --seed 1 --append " + fifo,
                              "--code /dev/zero"};
  for (const std::string& args : runs) {
    const TRun run = Run(args);
    EXPECT_EQ(run.status, 2) << args << ": " << run.out;  // timeout's status would be 124
    EXPECT_NE(run.out.find("cannot be read: it is not a regular file."), std::string::npos)
        << args << ": " << run.out;
  }
  EXPECT_NE(Run("--code " + dir_.string()).out.find("cannot be read: Is a directory."),
            std::string::npos);
}

}  // namespace
}  // namespace spandle::cli
