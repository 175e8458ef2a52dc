// spandle-solve at the edges: a library with a section named twice, letter sets that hold a
// cell code, and a count that runs out of memory under an address-space limit.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

struct TRun {
  int status = -1;  // the exit status, or -1 when the program did not exit by itself
  int signal = 0;   // the signal that ended it
  std::string out;
};

// Runs spandle-solve with `args`, under an address-space limit when `addressSpace` is not 0;
// with `errors`, standard error is collected as well.
TRun RunSolve(const std::vector<std::string>& args, rlim_t addressSpace = 0, bool errors = false) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeFds[1], 1);
    if (errors) ::dup2(pipeFds[1], 2);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    if (addressSpace) {
      const rlimit limit{addressSpace, addressSpace};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(120);
    }
    std::vector<char*> argv{const_cast<char*>(SPANDLE_SOLVE_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(SPANDLE_SOLVE_EXE, argv.data());
    ::_exit(121);
  }
  ::close(pipeFds[1]);
  TRun run;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    run.out.append(buffer, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class SolveLimits : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/spandle-limits-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    library_ = (dir_ / "Spandle.ini").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& text) { std::ofstream(library_, std::ios::binary) << text; }
  std::filesystem::path dir_;
  std::string library_;
};

TEST_F(SolveLimits, ALaterSectionOfAnEarlierNameIsReportedAsADuplicate) {
  Write(
      "[Dup]\nCols=3\nRows=3\nOrigAvailable=ACEGI\nConsecrule=1\n"
      "[Dup]\nCols=4\nRows=3\nOrigAvailable=ABCDEFGHIJKL\n");
  const TRun run = RunSolve({"--method", "count", "--json", library_});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  // The first section alone, 3 x 3, not a puzzle made of the keys of both.
  EXPECT_NE(lines[0].find("\"outcome\": \"solved\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"rows\": [\"", 0), std::string::npos);
  EXPECT_EQ(lines[0].find("\"rows\": [\"    "), std::string::npos) << "four columns: " << lines[0];
  EXPECT_NE(lines[1].find("\"outcome\": \"invalid\", \"message\": \"The puzzle \\\"Dup\\\" is a "
                          "duplicate"),
            std::string::npos)
      << lines[1];
  // Named on the command line, the name finds the first section.
  const TRun named = RunSolve({"--json", library_, "dup"});
  EXPECT_EQ(Lines(named.out).size(), 1u);
  EXPECT_NE(named.out.find("\"outcome\": \"solved\""), std::string::npos) << named.out;
}

TEST_F(SolveLimits, ALetterSetHoldingACellCodeIsInvalid) {
  Write(
      "[Spaced]\nCols=3\nRows=3\nOrigAvailable=ACEGI KMO\nConsecrule=1\n"
      "[Dotted]\nCols=3\nRows=3\nOrigAvailable=AB.\nConsecrule=1\n");
  for (const char* method : {"recursive", "permutation", "count"}) {
    const TRun run = RunSolve({"--method", method, "--json", library_});
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_NE(lines[0].find("\"outcome\": \"invalid\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("hold a space (\\\" \\\")"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"outcome\": \"invalid\""), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("hold a full stop (\\\".\\\")"), std::string::npos) << lines[1];
  }
}

TEST_F(SolveLimits, ANulInALetterSetOrAGivenIsInvalidAndTheReportsStayWhole) {
  using namespace std::string_literals;
  Write(
      "[Nul letters]\nCols=3\nRows=4\nOrigAvailable=AABB\0CCDDEEF\nConsecrule=1\n"
      "[Nul given]\nCols=3\nRows=3\nOrigAvailable=ACEGI\nPrefill=00\0,\nConsecrule=1\n"
      "[Plain]\nCols=3\nRows=3\nOrigAvailable=ACEGI\nConsecrule=1\n"s);
  const TRun code = RunSolve({"--code", library_, "Nul letters"});
  EXPECT_EQ(code.status, 2);
  EXPECT_EQ(code.out, "");
  const TRun json = RunSolve({"--json", library_});
  const std::vector<std::string> lines = Lines(json.out);
  ASSERT_EQ(lines.size(), 3u) << json.out;
  EXPECT_NE(lines[0].find("\"outcome\": \"invalid\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("hold a NUL character"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"outcome\": \"invalid\""), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("NUL character"), std::string::npos) << lines[1];
  // The text report of a message that quotes the NUL is written whole, the NUL with it.
  const TRun text = RunSolve({library_});
  EXPECT_NE(text.out.find("AABB\0CCDDEEF"s), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("\nPlain (count): "), std::string::npos) << text.out;
}

TEST_F(SolveLimits, ACountThatRunsOutOfMemoryIsReportedAndTheRunEndsCleanly) {
  if (kSanitized)
    GTEST_SKIP() << "a sanitizer build reserves terabytes of address space for its shadow "
                    "memory and cannot start under an address-space limit";
  // Sixteen letters on an open 5 x 5 grid: the count's tables need far more than 600 MB.
  Write(
      "[Big]\nCols=5\nRows=5\nOrigAvailable=ABCDEFGHIJKLMNOP\nConsecrule=1\n"
      "[Small]\nCols=3\nRows=3\nOrigAvailable=ACEGI\nConsecrule=1\n");
  const TRun run = RunSolve({"--method", "count", "--json", library_}, rlim_t{600} << 20);
  EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  // Either the count gave up ("failed", exit status 3), or it kept what it had counted within
  // the memory it could get and says so (an incomplete count).
  if (lines[0].find("\"outcome\": \"failed\"") != std::string::npos) {
    EXPECT_EQ(run.status, 3) << run.out;
    EXPECT_NE(lines[0].find("\"message\": \"There was not enough memory"), std::string::npos)
        << lines[0];
  } else {
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(lines[0].find("\"complete\": false"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("memory"), std::string::npos) << lines[0];
  }
  // The next puzzle is still counted.
  EXPECT_NE(lines[1].find("\"puzzle\": \"Small\", \"method\": \"count\", \"outcome\": \"solved\""),
            std::string::npos)
      << lines[1];
}

TEST_F(SolveLimits, ACountNamesTheLimitThatBoundsItsMemory) {
  // Sixteen letters on an open 5 x 5 grid: some 1 GB of tables.
  Write("[Big]\nCols=5\nRows=5\nOrigAvailable=ABCDEFGHIJKLMNOP\nConsecrule=1\n");
  const TRun small = RunSolve({"--method", "count", "--memory-limit", "1K", "--json", library_});
  EXPECT_NE(small.out.find("its limit is 1 KB.\""), std::string::npos) << small.out;
  if (kSanitized) GTEST_SKIP() << "a sanitizer build cannot start under an address-space limit";
  const TRun bounded = RunSolve({"--method", "count", "--json", library_}, rlim_t{200} << 20);
  EXPECT_EQ(bounded.status, 0) << bounded.out;
  EXPECT_NE(bounded.out.find("\"complete\": false"), std::string::npos) << bounded.out;
  EXPECT_NE(bounded.out.find(", half of what the address-space limit (ulimit -v) leaves.\""),
            std::string::npos)
      << bounded.out;
}

TEST_F(SolveLimits, AGeneratorOutOfMemorySaysSoAndFails) {
  if (kSanitized) GTEST_SKIP() << "a sanitizer build cannot start under an address-space limit";
  // From room enough down to too little for the program to start: in between, the generation
  // runs short of memory, which is a failure and not a puzzle number that gives no puzzle.
  // That span is narrow (some 150 KB: a small generation needs little beyond what the program
  // needs to start), so the steps are narrower still.
  int failures = 0;
  for (rlim_t kb = 16000; kb >= 2000; kb -= 50) {
    const TRun run = RunSolve({"--generate", "1", "--seed", "1", "--level", "1"}, kb << 10, true);
    if (run.status == 127 || run.signal != 0) continue;  // the program could not even start
    EXPECT_EQ(run.out.find("turned up"), std::string::npos) << kb << " KB: " << run.out;
    if (run.status == 0) continue;
    EXPECT_EQ(run.status, 3) << kb << " KB: " << run.out;
    EXPECT_NE(run.out.find("There was not enough memory"), std::string::npos) << run.out;
    ++failures;
  }
  EXPECT_GT(failures, 0);
}

}  // namespace
