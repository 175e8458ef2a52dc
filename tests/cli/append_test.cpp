// spandle-solve --generate --append run by several programs at once into one library: every
// puzzle said to be added is in the file, and a name that another run added meanwhile is left
// as it is and said.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "library/library_file.h"
#include "tests/cli/run_solve.h"

namespace spandle::cli {
namespace {

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AppendAtOnce, RunsAddingToOneLibraryAtOnceLoseNothingAndAddNoNameTwice) {
  char pattern[] = "/tmp/spandle-append-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;
  const std::string library = (dir / "book.ini").string();
  std::ofstream(library) << "[Mine]\nCols=3\nRows=3\nOrigAvailable=ABC\n";
  // Two runs make the same 150 puzzles, a third 150 others; all three start together.
  const std::string common = std::string(SPANDLE_SOLVE_EXE) +
                             " --generate 150 --size 3x3 --letters word --level 1 --append " +
                             library + " --seed ";
  std::string line;
  const char* seeds[] = {"5", "5", "5000"};
  for (int run = 0; run < 3; ++run) {
    const std::string out = (dir / ("out" + std::to_string(run))).string();
    line += common + seeds[run] + " >" + out + " 2>" + out + ".err & ";
  }
  const TRun all = RunShell(line + "wait");
  ASSERT_EQ(all.status, 0);

  std::string added, already;
  for (int run = 0; run < 3; ++run) {
    added += ReadText(dir / ("out" + std::to_string(run)));
    already += ReadText(dir / ("out" + std::to_string(run) + ".err"));
  }
  const TListResult list = ListPuzzles(library);
  ASSERT_EQ(list.names.size(), 301u);
  EXPECT_EQ(list.names[0], "Mine");
  EXPECT_EQ(CountOf(added, "added \""), 300) << added;
  EXPECT_EQ(CountOf(already, "\" is in \"" + library + "\" already"), 150) << already;
  for (size_t i = 1; i < list.names.size(); ++i)
    EXPECT_EQ(CountOf(added, "added \"" + list.names[i] + "\":"), 1) << list.names[i];
  EXPECT_EQ(std::set<std::string>(list.names.begin(), list.names.end()).size(), 301u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace spandle::cli
