// spandle-solve with puzzle codes and --generate: codes stand in for library puzzles, --code
// prints them, and generated books read back as libraries of puzzles with one solution each.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/options.h"
#include "library/library_file.h"
#include "tests/cli/run_solve.h"

namespace spandle::cli {
namespace {

const std::string kShipped = std::string(SPANDLE_SOURCE_DIR) + "/data/Spandle.ini";
// Tests below cut this at 4 and 14: the prefix "SP1-" and two halves of ten characters. The last
// character must not be Y, because one test puts a Y there to spoil the code.
const std::string kDefaultCode = "SP1-J46TCKBVHEEH115JE7AX";

// The newline that ends the text adds no empty entry, so the size is the number of lines printed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(GenerateOptions, DefaultsAndSettings) {
  const TParsedOptions p = ParseOptions({"--generate", "3"});
  ASSERT_TRUE(p.ok) << p.error;
  const TGenerateOptions& g = p.options.generate;
  EXPECT_EQ(g.count, 3);
  // SettingsName puts size, rules, letters, level and seed into one string, so one comparison
  // checks them all. The seed shows as #0 although none was given; only seedGiven tells the
  // difference.
  EXPECT_EQ(SettingsName(g.settings), "5x5 both repeated L2 #0");
  EXPECT_FALSE(g.seedGiven);

  const TParsedOptions q =
      ParseOptions({"--generate=2", "--size", "4x3", "--rules=lines", "--letters", "word=pear",
                    "--blanks", "--level", "3", "--seed", "77", "--append", "book.ini"});
  ASSERT_TRUE(q.ok) << q.error;
  // The word comes back in capitals, and --blanks shows as a suffix to the letters.
  EXPECT_EQ(SettingsName(q.options.generate.settings), "4x3 lines word=PEAR+blanks L3 #77");
  EXPECT_EQ(q.options.generate.append, "book.ini");

  const TParsedOptions named =
      ParseOptions({"--generate", "1", "--settings", "3x3 consec distinct L1 #9"});
  ASSERT_TRUE(named.ok) << named.error;
  EXPECT_EQ(SettingsName(named.options.generate.settings), "3x3 consec distinct L1 #9");
  EXPECT_TRUE(named.options.generate.seedGiven);
}

TEST(GenerateOptions, UsageErrors) {
  // The first rows hold values that are out of range or unknown, then come options that clash with
  // --generate, then options that need it. Each row needs at least two words, as the failure
  // message prints args[0] and args[1].
  const std::vector<std::vector<std::string>> wrong = {
      {"--generate", "0"},
      {"--generate", "x"},
      {"--generate", "2", "--size", "6x5"},
      {"--generate", "2", "--level", "4"},
      {"--generate", "2", "--letters", "odd"},
      {"--generate", "2", "--seed", "-1"},
      {"--generate", "2", "--settings", "5x5 nothing"},
      {"--generate", "2", "lib.ini"},
      {"--generate", "2", "--json"},
      {"--level", "2", "lib.ini"},
      {"--append", "book.ini", "lib.ini"},
  };
  for (const auto& args : wrong) {
    const TParsedOptions p = ParseOptions(args);
    EXPECT_FALSE(p.ok) << args[0] << " " << args[1];
    EXPECT_FALSE(p.error.empty());
  }
}

TEST(CodeOptions, CodesAloneNeedNoLibrary) {
  // The short lower-case word is taken as a code by its prefix and not as a library's file name,
  // so both words end up in puzzles.
  const TParsedOptions p = ParseOptions({"--code", kDefaultCode, "sp1-abc"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_TRUE(p.options.code);
  EXPECT_TRUE(p.options.library.empty());
  EXPECT_EQ(p.options.puzzles.size(), 2u);
}

// Each test works in its own directory, removed afterwards, so no library written here outlives
// its test.
class CodeAndGenerate : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("spandle-generate-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(CodeAndGenerate, CodesOfTheShippedPuzzlesSolveLikeThePuzzles) {
  const TRun codes = RunSolve("--code " + kShipped);
  ASSERT_EQ(codes.status, 0);
  const std::vector<std::string> lines = Lines(codes.out);
  // One line for each puzzle. This must stop the test on failure, since lines[0] is read next.
  ASSERT_EQ(lines.size(), ListPuzzles(kShipped).names.size());
  EXPECT_EQ(lines[0].rfind("SP1-", 0), 0u);
  std::string allCodes;
  for (const std::string& line : lines) {
    allCodes += ' ';
    // The code ends at the first space; on a line without one, substr takes the whole line.
    allCodes += line.substr(0, line.find(' '));
  }
  // A limit of 2 is enough to tell one solution from several. A count of 1 that is also complete
  // proves that there is no second.
  const TRun counted = RunSolve("--method count --limit 2 --json" + allCodes);
  EXPECT_EQ(counted.status, 0);
  const std::vector<std::string> reports = Lines(counted.out);
  ASSERT_EQ(reports.size(), lines.size());
  for (const std::string& report : reports)
    EXPECT_NE(report.find("\"solutions\": 1, \"complete\": true"), std::string::npos) << report;

  // The name is asked for in lower case and reported as the library spells it.
  const TRun json = RunSolve("--code --json " + kShipped + " \"5x5 fruit\"");
  EXPECT_EQ(json.out.rfind("{\"puzzle\": \"5x5 Fruit\", \"code\": \"SP1-", 0), 0u) << json.out;
}

// A code pasted as mail or chat wrapped it, in one argument, is read and named as written whole.
TEST_F(CodeAndGenerate, AWrappedCodeIsReadAndNamedWhole) {
  // The shell's double quotes keep the newline and the space inside one argument: the prefix, ten
  // characters, then the last ten.
  const TRun run =
      RunSolve("\"SP1-\n" + kDefaultCode.substr(4, 10) + " " + kDefaultCode.substr(14) + "\"");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find(kDefaultCode + " (count): exactly one solution"), std::string::npos)
      << run.out;
}

TEST_F(CodeAndGenerate, ACodeStandsBesideLibraryNamesAndABadOneIsRefused) {
  const std::string mistyped = kDefaultCode.substr(0, kDefaultCode.size() - 1) + "Y";
  // The mistyped code stands between two good puzzles. Both are still solved, and the one refusal
  // sets the exit status of the whole run.
  const TRun run =
      RunSolve(kShipped + " " + kDefaultCode + " " + mistyped + " \"3x3 Warm-up\" 2>&1");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.out.find(kDefaultCode + " (count): exactly one solution"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("3x3 Warm-up (count): exactly one solution"), std::string::npos);
  EXPECT_NE(run.out.find("The puzzle code is mistyped"), std::string::npos);
}

TEST_F(CodeAndGenerate, AGeneratedBookReadsBackAsALibraryOfUniquePuzzles) {
  const std::string args =
      "--generate 3 --size 4x4 --rules consec --letters distinct --level 2 --seed 11";
  const TRun book = RunSolve(args);
  ASSERT_EQ(book.status, 0);
  EXPECT_EQ(RunSolve(args).out, book.out);  // the same seeds, the same puzzles
  const std::string path = Path("book.ini");
  // The temporary stream closes at the end of this statement, so the file is complete before
  // ListPuzzles reads it.
  std::ofstream(path) << book.out;
  const TListResult list = ListPuzzles(path);
  // The seed rises by one for each puzzle, so seed 11 and a count of 3 give #11, #12 and #13.
  EXPECT_EQ(list.names,
            (std::vector<std::string>{"4x4 consec distinct L2 #11", "4x4 consec distinct L2 #12",
                                      "4x4 consec distinct L2 #13"}));
  for (const std::string& name : list.names) {
    const TLoadResult load = LoadPuzzle(path, name);
    ASSERT_TRUE(load.ok) << load.message;
    // The puzzle's text must begin with its level and its code.
    EXPECT_EQ(load.puzzle.text.rfind("Level 2 (pairs and blocks). Code: SP1-", 0), 0u)
        << load.puzzle.text;
  }
  const TRun counted = RunSolve("--method count --limit 2 --json " + path);
  for (const std::string& report : Lines(counted.out))
    EXPECT_NE(report.find("\"solutions\": 1, \"complete\": true"), std::string::npos) << report;
}

TEST_F(CodeAndGenerate, AppendingAddsEachPuzzleOnceThroughTheSafeSave) {
  const std::string path = Path("Spandle.ini");
  // A comment and a section that is not a generated puzzle stand in the file first, to show that
  // appending keeps both.
  std::ofstream(path) << "; my puzzles\n[Mine]\nCols=3\nRows=3\nOrigAvailable=ABC\n";
  const std::string args =
      "--generate 2 --size 3x3 --letters word --level 1 --seed 5 --append " + path;
  const TRun first = RunSolve(args);
  ASSERT_EQ(first.status, 0);
  EXPECT_EQ(Lines(first.out).size(), 2u);
  // The same seeds make the same two puzzles, which the file already holds. The run still succeeds
  // and reports this.
  const TRun again = RunSolve(args + " 2>&1");
  EXPECT_EQ(again.status, 0);
  EXPECT_NE(again.out.find("is in"), std::string::npos) << again.out;
  const TListResult list = ListPuzzles(path);
  // "Mine" and the two puzzles of the first run; the second run added none.
  ASSERT_EQ(list.names.size(), 3u);
  EXPECT_EQ(list.names[0], "Mine");
  EXPECT_EQ(list.names[1], "3x3 both word L1 #5");
  std::ifstream in(path);
  std::string firstLine;
  std::getline(in, firstLine);
  EXPECT_EQ(firstLine, "; my puzzles");
}

TEST_F(CodeAndGenerate, SettingsWithoutPuzzlesSaySo) {
  const TRun run =
      RunSolve("--generate 1 --size 3x3 --rules both --letters repeated --level 3 --seed 1 2>&1");
  // The options are valid but yield no puzzle. That gives status 1, apart from the 2 of a refused
  // code.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("made 0 of 1 puzzles"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace spandle::cli
