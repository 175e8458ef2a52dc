// spandle-solve: its options, its JSON lines, and whole runs of the program on a library file.
#include <gtest/gtest.h>
#include <chrono>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "cli/options.h"
#include "cli/progress_line.h"
#include "cli/puzzle_report.h"
#include "tests/cli/run_solve.h"

namespace spandle::cli {
namespace {

TEST(Options, MethodsLimitJsonAndNames) {
  // A value may follow its option as the next argument or after an equals sign; both forms are
  // used here. The first argument that is neither option nor value is the library, and those after
  // it are puzzle names.
  const TParsedOptions p =
      ParseOptions({"--method", "count", "--limit=5", "--json", "lib.ini", "A", "B"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.method, TMethod::Count);
  EXPECT_EQ(p.options.limit, 5u);
  EXPECT_TRUE(p.options.json);
  EXPECT_EQ(p.options.library, "lib.ini");
  EXPECT_EQ(p.options.puzzles, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(ParseOptions({"lib.ini"}).options.method, TMethod::Count);
  // After "--" nothing is read as an option, which is the way to name a puzzle that itself begins
  // with dashes.
  EXPECT_EQ(ParseOptions({"lib.ini", "--", "--odd name"}).options.puzzles,
            (std::vector<std::string>{"--odd name"}));
}

TEST(Options, MemoryLimitSizes) {
  // A bare number counts megabytes, so "512" and "512M" are both 512 << 20 = 536870912 bytes. The
  // unit may be in either case. The ull constants keep 4 << 30 from overflowing a 32-bit int.
  const struct {
    const char* value;
    std::uint64_t bytes;
  } cases[] = {{"512", 512ull << 20},
               {"512M", 512ull << 20},
               {"4G", 4ull << 30},
               {"300k", 300ull << 10},
               {"1g", 1ull << 30}};
  for (const auto& c : cases) {
    const TParsedOptions p =
        ParseOptions({"--method=count", std::string("--memory-limit=") + c.value, "lib.ini"});
    ASSERT_TRUE(p.ok) << c.value << ": " << p.error;
    EXPECT_EQ(p.options.memoryLimit, c.bytes) << c.value;
  }
  // 0 stands for no limit given. It cannot be confused with a typed value, as "--memory-limit 0"
  // is refused in UsageErrors.
  EXPECT_EQ(ParseOptions({"--method", "count", "lib.ini"}).options.memoryLimit, 0u);
}

TEST(Options, UsageErrors) {
  // The empty list fails for want of a library. The long memory size is all digits with a known
  // unit, but 99999999999999999 times 2^30 goes far beyond 64 bits, so it must be refused rather
  // than wrap round to some small limit.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {},
           {"--method", "fast", "x"},
           {"--method"},
           {"--limit", "-1", "--method", "count", "x"},
           {"--method", "recursive", "--limit", "3", "x"},
           {"--frobnicate", "x"},
           {"--method", "permutation", "--memory-limit", "1G", "x"},  // not a count
           {"--method", "count", "--memory-limit", "0", "x"},
           {"--method", "count", "--memory-limit", "12T", "x"},
           {"--method", "count", "--memory-limit", "G", "x"},
           {"--method", "count", "--memory-limit", "99999999999999999G", "x"},
           {"--method", "count", "--memory-limit"}}) {
    const TParsedOptions p = ParseOptions(args);
    EXPECT_FALSE(p.ok);
    EXPECT_FALSE(p.error.empty());
  }
}

// What each wrong option is told, to the letter: the first wrong one is the one named.
TEST(Options, UsageErrorsNameTheOptionAndItsValue) {
  // Where two things are wrong, as in "--size=6x5" with "--level 9", only the earlier one is
  // reported. "--jsonx" shows that an option must match as a whole, not just begin like a known
  // one.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--method=fast", "x"}, "unknown method \"fast\": use permutation, recursive or count"},
      {{"--limit", "5x", "x"}, "--limit needs a whole number of 0 or more, not \"5x\""},
      {{"--memory-limit=2T", "x"},
       "--memory-limit needs a size above 0 such as 512M or 4G, not \"2T\""},
      {{"--limit"}, "--limit needs a value"},
      {{"--jsonx", "x"}, "unknown option --jsonx"},
      {{"--blanks=1"}, "unknown option --blanks=1"},
      {{"--generate", "0"}, "--generate needs a number of puzzles from 1 to 100000, not \"0\""},
      {{"--size=6x5", "--level", "9"},
       "--size needs COLUMNSxROWS, each 3 to 5, as in 5x4, not \"6x5\""},
      {{"--rules", "all"}, "--rules is consec, lines or both, not \"all\""},
      {{"--letters", "word="}, "--letters is distinct, repeated, word or word=WORD, not \"word=\""},
      {{"--level", "0"}, "--level is 1, 2 or 3, not \"0\""},
      {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"-1\""},
      {{"--append="}, "--append needs a library file, not \"\""},
      {{"--method=recursive", "--limit", "3", "x"}, "--limit applies only to --method count"},
      {{"--generate", "2", "--code"}, "--generate takes only the generator's options"},
      {{"--seed", "1", "x"}, "the generator's options apply only to --generate"},
      {{"--json"}, "no LIBRARY file given"},
  };
  for (const auto& c : cases) {
    const TParsedOptions p = ParseOptions(c.args);
    EXPECT_FALSE(p.ok) << c.args[0];
    EXPECT_EQ(p.error, c.error) << c.args[0];
  }
  // Asking for help ends the checks: the unknown option after -h and the absent library raise no
  // error.
  const TParsedOptions help = ParseOptions({"--limit", "3", "-h", "--frobnicate"});
  EXPECT_TRUE(help.ok && help.help) << help.error;
}

TEST(Json, StringsAreEscapedAndStayUtf8) {
  EXPECT_EQ(JsonString("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
  // C3 A9 is already valid UTF-8 and passes through untouched. A lone E9 is not, so in the next
  // check it is taken as Latin-1 and turned into those same two bytes.
  EXPECT_EQ(JsonString("caf\xC3\xA9"), "\"caf\xC3\xA9\"");
  EXPECT_EQ(JsonString("\xE9t\xE9"), "\"\xC3\xA9t\xC3\xA9\"");  // Latin-1 bytes
}

TEST(Json, LineHasTheKeysInOrder) {
  // Filled by hand rather than by a solver, so the exact line can be compared, down to the order
  // of the keys and the spaces.
  TPuzzleReport r;
  r.puzzle = "Default";
  r.method = TMethod::Recursive;
  r.outcome = TSearchOutcome::Solved;
  r.rows = {".BD.", ".JGA", "HECI", "...F"};
  r.steps = 167;
  r.elapsedMs = 0.4;
  EXPECT_EQ(
      JsonLine(r),
      "{\"puzzle\": \"Default\", \"method\": \"recursive\", \"outcome\": \"solved\", "
      "\"message\": \"\", \"rows\": [\".BD.\", \".JGA\", \"HECI\", \"...F\"], \"steps\": 167, "
      "\"elapsed_ms\": 0.4}");
  // For a count, two more keys follow the elapsed time; the recursive report above ends without
  // them.
  r.method = TMethod::Count;
  r.solutions = 1;
  r.complete = true;
  EXPECT_NE(JsonLine(r).find("\"elapsed_ms\": 0.4, \"solutions\": 1, \"complete\": true}"),
            std::string::npos);
}

TEST(Progress, LineSaysLayerStatesAndTime) {
  TCountProgress p;
  p.scheme = "letters";
  p.layer = 13;
  p.layers = 25;
  p.states = 67603900;
  p.elapsedMs = 2449.0;
  // Thousands are set off with commas and the time is given in seconds to one decimal, so 2449 ms
  // reads 2.4 s.
  EXPECT_EQ(ProgressText("5x5 A-Y", p),
            "Counting 5x5 A-Y: layer 13 of 25 (letters), 67,603,900 states, 2.4 s");
  p.states = 999;
  // The space before the number makes sure that no digit or comma comes ahead of 999.
  EXPECT_NE(ProgressText("x", p).find(" 999 states"), std::string::npos);

  // Written only past the first second, over itself, and wiped at the end.
  char buffer[512] = {};
  // The stream gets one byte less than the buffer, so the last byte stays 0 and the contents can
  // always be read as a string.
  FILE* out = fmemopen(buffer, sizeof buffer - 1, "w");
  ASSERT_NE(out, nullptr);
  TProgressLine line(out, true);
  const TCountProgressSink sink = line.For("P");
  // This sink goes by the elapsed time inside the progress record, not by a clock, so 400 and 1500
  // ms can be tried without waiting.
  p.elapsedMs = 400.0;
  sink(p);
  line.Clear();  // nothing shown: nothing to wipe
  std::fflush(out);
  EXPECT_STREQ(buffer, "");
  p.elapsedMs = 1500.0;
  sink(p);
  line.Clear();
  // Closing flushes the stream; the buffer must not be compared before that.
  std::fclose(out);
  // A carriage return goes back to the line's start and ESC [K erases from there to its end. The
  // first pair belongs to drawing the text, the second to Clear.
  EXPECT_EQ(std::string(buffer),
            "\rCounting P: layer 13 of 25 (letters), 999 states, 1.5 s\x1b[K\r\x1b[K");
  // The sink is then an empty function that tests as false, so a caller can tell that there is
  // nothing to report to.
  EXPECT_FALSE(TProgressLine(stdout, false).For("P"));  // not a terminal: no sink
}

// A search shows its running total once it has run for a second, and not before.
TEST(Progress, ASearchPastASecondShowsItsSteps) {
  char buffer[4096] = {};
  FILE* out = fmemopen(buffer, sizeof buffer - 1, "w");
  ASSERT_NE(out, nullptr);
  TProgressLine line(out, true);
  const TSearchProgressSink sink = line.ForSearch("P");
  // This sink is given only a step total, so the test has to let real time pass. It calls without
  // a pause up to 0.9 s, expects silence, then goes on to 1.2 s; the gaps on both sides of the one
  // second mark allow for timing differences.
  const auto start = std::chrono::steady_clock::now();
  std::int64_t total = 0;
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(900)) sink(++total);
  std::fflush(out);
  EXPECT_STREQ(buffer, "");
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1200)) sink(++total);
  line.Clear();
  std::fclose(out);
  const std::string shown(buffer);
  // The line may have been redrawn several times by now, so only its beginning, a time of one
  // second or more, and the final wipe are checked.
  EXPECT_EQ(shown.rfind("\rSearching P: ", 0), 0u) << shown;
  EXPECT_NE(shown.find(" steps, 1."), std::string::npos) << shown;
  EXPECT_EQ(shown.substr(shown.size() - 4), "\r\x1b[K");
  EXPECT_FALSE(TProgressLine(stdout, false).ForSearch("P"));
}

// Gives each test its own directory with a library of five puzzles, runs the real program on it
// through the shell, and removes the directory afterwards. Tests rely on the puzzles' order in the
// file as well as on their contents.
class SolveProgram : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name together keep tests that run at the same time out of each
    // other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("spandle-cli-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    library_ = (dir_ / "Spandle.ini").string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a program reads it. Cells are written column then row from 0: "20D" is D in the third
    // column of the top row. Default has 16 cells, less 6 black and 3 given, which leaves 7 for
    // its 7 other letters.
    std::ofstream(library_) << "[Default]\nCols=4\nRows=4\nOrigAvailable=ABCDEFGHIJ\nDiagRule=0\n"
                               "Consecrule=1\nBlack=00,01,03,13,23,30,\nPrefill=20D,21G,32I,\n"
                               "[Wrong]\nCols=3\nRows=3\nOrigAvailable=ABC\nPrefill=00Z,\n"
                               "[Broken]\nCols=9\n"
                               "[Surplus]\nCols=3\nRows=3\nOrigAvailable=ACEGI\nConsecrule=1\n"
                               // Six A's never fit five rows: a search that never ends by itself.
                               "[Endless]\nCols=5\nRows=5\nOrigAvailable=AAAAAA\nDiagRule=1\n";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
  std::string library_;
};

// The elapsed time differs from run to run; with T in its place the rest of the line can be
// compared exactly.
std::string WithoutTime(const std::string& text) {
  return std::regex_replace(text, std::regex("\"elapsed_ms\": [0-9.]+"), "\"elapsed_ms\": T");
}

TEST_F(SolveProgram, DefaultPuzzleByBothMethods) {
  // Both searches must reach the same board, but in their own number of steps, 167 and 3831. Those
  // totals depend on the order in which letters are tried, so a change in that order fails here
  // even if the board stays right.
  const TRun recursive = RunSolve("--method recursive --json " + library_ + " Default");
  EXPECT_EQ(recursive.status, 0);
  EXPECT_EQ(
      WithoutTime(recursive.out),
      "{\"puzzle\": \"Default\", \"method\": \"recursive\", \"outcome\": \"solved\", "
      "\"message\": \"\", \"rows\": [\".BD.\", \".JGA\", \"HECI\", \"...F\"], \"steps\": 167, "
      "\"elapsed_ms\": T}\n");
  // The name is typed in lower case and still finds the puzzle; the report gives it as the file
  // spells it.
  const TRun permutation = RunSolve("--method permutation --json " + library_ + " default");
  EXPECT_EQ(
      WithoutTime(permutation.out),
      "{\"puzzle\": \"Default\", \"method\": \"permutation\", \"outcome\": \"solved\", "
      "\"message\": \"\", \"rows\": [\".BD.\", \".JGA\", \"HECI\", \"...F\"], \"steps\": 3831, "
      "\"elapsed_ms\": T}\n");
  const TRun count = RunSolve("--method count --json " + library_ + " Default");
  EXPECT_NE(count.out.find("\"outcome\": \"solved\""), std::string::npos) << count.out;
  EXPECT_NE(count.out.find("\"solutions\": 1, \"complete\": true}"), std::string::npos);
}

TEST_F(SolveProgram, EveryPuzzleInFileOrderWithOutcomes) {
  const TRun all = RunSolve("--method permutation --json " + library_);  // refuses Endless
  EXPECT_EQ(all.status, 0);
  std::vector<std::string> lines;
  std::istringstream in(all.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Each puzzle gets one line, including those that cannot be searched, and such puzzles do not
  // make the run fail: the status above is 0.
  ASSERT_EQ(lines.size(), 5u) << all.out;
  EXPECT_NE(lines[0].find("\"puzzle\": \"Default\""), std::string::npos);
  EXPECT_NE(lines[1].find("\"outcome\": \"invalid\", \"message\": \"Prefiiled letter Z"),
            std::string::npos);
  // The message quotes the puzzle's name, and inside a JSON string those quotes carry backslashes,
  // so the text searched for has them too.
  EXPECT_NE(lines[2].find("\"outcome\": \"invalid\", \"message\": \"The puzzle \\\"Broken\\\""),
            std::string::npos);
  EXPECT_NE(lines[3].find("\"outcome\": \"refused\", \"message\": \"More spaces than letters"),
            std::string::npos);
}

TEST_F(SolveProgram, MissingFileAndUnknownNamesExitWithStatus2) {
  EXPECT_EQ(RunSolve((dir_ / "none.ini").string()).status, 2);
  // An unknown name makes the final status 2 but does not stop the run: Surplus, named after it,
  // is still solved and reported.
  const TRun some = RunSolve("--method recursive --json " + library_ + " Nowhere Surplus");
  EXPECT_EQ(some.status, 2);
  EXPECT_NE(
      some.out.find("\"puzzle\": \"Surplus\", \"method\": \"recursive\", \"outcome\": \"solved\""),
      std::string::npos);
  EXPECT_EQ(RunSolve("--method bogus " + library_).status, 2);
}

TEST_F(SolveProgram, InterruptStopsTheSearchAndReportsIt) {
  // The program runs in the background so that $! gives its process id for the signal, and "wait
  // $p" hands its exit status on as the shell's. A shell without job control starts background
  // commands with SIGINT ignored, so the program needs its own handler to react at all.
  const std::string command = std::string(SPANDLE_SOLVE_EXE) + " --method recursive --json " +
                              library_ +
                              " Endless Default & p=$!; sleep 0.3; kill -INT $p; wait $p";
  const TRun run = RunShell(command);
  // 130 is 128 plus 2, the number of SIGINT, as shells report a command ended by an interrupt.
  EXPECT_EQ(run.status, 130);
  // Position 1 is just after the opening brace, so this report must be the first thing printed.
  EXPECT_EQ(run.out.find("\"puzzle\": \"Endless\", \"method\": \"recursive\", \"outcome\": "
                         "\"stopped\""),
            1u)
      << run.out;
  EXPECT_EQ(run.out.find("Default"), std::string::npos);  // the puzzles after it are not run
}

TEST_F(SolveProgram, AnInterruptedCountOrTextReportSaysStopped) {
  struct Case {
    const char* options;
    const char* expected;
  };
  // The search for Endless cannot finish by itself, so the text case is sure to be interrupted;
  // the count may be quicker than the signal.
  const Case cases[] = {
      {"--method count --json", "\"outcome\": \"stopped\""},
      {"--method recursive", "Endless (recursive search): stopped, "},
  };
  for (const Case& c : cases) {
    const std::string command = std::string(SPANDLE_SOLVE_EXE) + " " + c.options + " " + library_ +
                                " Endless & p=$!; sleep 0.3; kill -INT $p; wait $p";
    const TRun run = RunShell(command);
    if (run.status == 0) continue;  // the count decided the puzzle before the interrupt came
    EXPECT_EQ(run.status, 130) << c.options;
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
  }
}

TEST_F(SolveProgram, CountPastTheMemoryLimitSaysSoAndIsIncomplete) {
  // 5 x 5, A to T under ConsecRule: some 2 GB of tables to count them all.
  const std::string wide = (dir_ / "Wide.ini").string();
  // Twenty letters for 25 cells, in a file of its own so that the fixture's library keeps its five
  // puzzles.
  std::ofstream(wide) << "[Wide]\nCols=5\nRows=5\nOrigAvailable=ABCDEFGHIJKLMNOPQRST\n"
                         "Consecrule=1\n";
  const TRun json = RunSolve("--method count --memory-limit 64M --json " + wide);
  // Reaching the limit is a result, not a failure: the status stays 0, and the message and
  // "complete": false tell that the number is not final.
  EXPECT_EQ(json.status, 0);
  EXPECT_NE(json.out.find("\"message\": \"The count needs "), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("its limit is 64 MB.\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"complete\": false}"), std::string::npos) << json.out;
  const TRun text = RunSolve("--method count --memory-limit=64M " + wide);
  EXPECT_NE(text.out.find("solutions (memory limit reached)"), std::string::npos) << text.out;
}

// Two touching given H's: the count says there is no solution and names them; the recursive
// search, which never tests two givens against each other, still fills the board.
TEST_F(SolveProgram, CountOfTouchingGivensSaysNoSolutionAndNamesThem) {
  const std::string touching = (dir_ / "Touching.ini").string();
  // The default board with cell 01 opened and an H given there and at 02. The file counts columns
  // and rows from 0 and the message from 1, so these are column 1, rows 2 and 3.
  std::ofstream(touching) << "[Touching H]\nCols=4\nRows=4\nOrigAvailable=ABCDEFGHHIJ\n"
                             "DiagRule=0\nConsecrule=1\nBlack=00,03,13,23,30,\n"
                             "Prefill=20D,21G,32I,01H,02H,\n";
  const char* clash =
      "The given letters H at column 1, row 2 and H at column 1, row 3 break the "
      "rules: this puzzle has no solution.";
  const TRun json = RunSolve("--method count --json " + touching);
  EXPECT_EQ(json.status, 0);
  EXPECT_NE(
      json.out.find(std::string("\"outcome\": \"no solution\", \"message\": \"") + clash + "\""),
      std::string::npos)
      << json.out;
  // Zero with "complete": true is a proven answer, unlike a count cut short by the memory limit,
  // which says false.
  EXPECT_NE(json.out.find("\"solutions\": 0, \"complete\": true}"), std::string::npos) << json.out;
  const TRun text = RunSolve("--method count " + touching);
  EXPECT_NE(text.out.find("Touching H (count): 0 solutions"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find(std::string("  ") + clash + "\n"), std::string::npos) << text.out;
  const TRun recursive = RunSolve("--method recursive --json " + touching);
  EXPECT_NE(recursive.out.find("\"outcome\": \"solved\""), std::string::npos) << recursive.out;
}

// --version answers at once; a usage error is one line and a pointer to --help; "-" is
// standard input.
TEST_F(SolveProgram, VersionOneLineErrorsAndStandardInput) {
  const TRun version = RunSolve("--version");
  EXPECT_EQ(version.status, 0);
  // SPANDLE_VERSION is a string literal joined to its neighbours by the compiler, so the check
  // follows the version built in and also wants the newline straight after it.
  EXPECT_EQ(version.out.rfind("spandle-solve " SPANDLE_VERSION "\n", 0), 0u) << version.out;
  // The shell's 2>&1 merges the error output into what is captured, so the message and its pointer
  // to --help can be compared as a whole.
  const TRun bogus = RunSolve("--bogus " + library_ + " 2>&1");
  EXPECT_EQ(bogus.status, 2);
  EXPECT_EQ(bogus.out, "spandle-solve: unknown option --bogus\nTry 'spandle-solve --help'.\n");
  // The shell feeds the library in through standard input; the program sees only "-" in place of a
  // path, and puzzle names still follow it.
  const TRun piped = RunSolve("--method recursive --json - Default < " + library_);
  EXPECT_EQ(piped.status, 0);
  EXPECT_NE(
      piped.out.find("\"puzzle\": \"Default\", \"method\": \"recursive\", \"outcome\": \"solved\""),
      std::string::npos)
      << piped.out;
}

TEST_F(SolveProgram, TextReportDrawsTheBoard) {
  const TRun text = RunSolve("--method recursive " + library_ + " Default");
  EXPECT_NE(text.out.find("Default (recursive search): solved, 167 steps"), std::string::npos);
  // This is the top row, ".BD." in the JSON report: black cells are drawn as # and the cells are
  // spaced apart.
  EXPECT_NE(text.out.find("| # B D # |"), std::string::npos) << text.out;
  // With no method named, the exact solver shows the solution and whether it is the only one.
  const TRun plain = RunSolve(library_ + " Default");
  // The step total is not looked for here, since the count words its result by the number of
  // solutions.
  EXPECT_EQ(plain.status, 0);
  EXPECT_NE(plain.out.find("Default (count): exactly one solution, "), std::string::npos)
      << plain.out;
  EXPECT_NE(plain.out.find("| # B D # |"), std::string::npos) << plain.out;
}

}  // namespace
}  // namespace spandle::cli
