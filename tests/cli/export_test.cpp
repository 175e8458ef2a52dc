// spandle-solve --export: books of library puzzles, codes or generated ones, with no display;
// its options, and the puzzles it prints with a warning.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/options.h"
#include "library/puzzle_code.h"
#include "tests/cli/run_solve.h"

namespace spandle::cli {
namespace {

// The path goes unquoted into shell command lines, so the source directory must hold no spaces or
// characters the shell treats specially.
const std::string kShipped = std::string(SPANDLE_SOURCE_DIR) + "/data/Spandle.ini";
// Without a display, and without a platform named: the program takes the offscreen one.
const std::string kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";

// Gives each test a directory of its own, so that Files() can state exactly what a run wrote, or
// that it wrote nothing.
class ExportCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart, and the test's name keeps
    // tests of one program apart.
    dir = std::filesystem::temp_directory_path() /
          ("spandle-export-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The shell splits `rest` into words, so a puzzle name with spaces needs its own quotes. The
  // 2>&1 stands inside the parentheses RunShell adds, so messages reach run.out before its outer
  // redirection could drop them.
  TRun Export(const std::string& file, const std::string& rest) {
    return RunShell(kNoDisplay + SPANDLE_SOLVE_EXE + " --export " + (dir / file).string() + " " +
                    rest + " 2>&1");
  }
  int Pages(const std::string& file) {
    // The pipeline's status is that of sed, so a pdfinfo that fails shows only as empty output.
    // Hence the second check below; -1 can match no page count.
    const TRun info = RunShell("pdfinfo " + (dir / file).string() + " | sed -n 's/^Pages: *//p'");
    return info.status == 0 && !info.out.empty() ? std::stoi(info.out) : -1;
  }
  std::vector<std::string> Files() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      names.push_back(entry.path().filename());
    // A directory is listed in no particular order; sorting lets the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::filesystem::path dir;
};

TEST_F(ExportCommand, PrintsALibraryAsABookWithItsSolutionsAtTheEnd) {
  const TRun run = Export("book.pdf", "--per-page 4 --solutions --page Letter " + kShipped);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, "");  // nothing said: every shipped puzzle has one solution
  // The twelve shipped puzzles on three pages, their solutions on one.
  EXPECT_EQ(Pages("book.pdf"), 4);
  // The "-" sends the text to standard output. Finding "12. " shows that the numbering reaches the
  // last puzzle.
  const TRun text = RunShell("pdftotext " + (dir / "book.pdf").string() + " -");
  EXPECT_NE(text.out.find("12. "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Solutions"), std::string::npos);
}

TEST_F(ExportCommand, PrintsNewlyGeneratedPuzzlesInOneCommand) {
  const TRun run =
      Export("new.pdf", "--generate 3 --seed 1 --size 4x4 --level 1 --per-page 2 --solutions");
  EXPECT_EQ(run.status, 0) << run.out;
  // Three puzzles at two a page take two pages, and the solutions add a third.
  EXPECT_EQ(Pages("new.pdf"), 3);
  // An SVG or PNG file holds one page: the two pages of three puzzles go to two files.
  const TRun svg = Export("new.svg", "--generate 3 --seed 1 --size 4x4 --level 1 --per-page 2");
  EXPECT_EQ(svg.status, 0) << svg.out;
  // The book from the first export is still there. It sorts last because '-' comes before '.' in
  // the names.
  EXPECT_EQ(Files(), (std::vector<std::string>{"new-1.svg", "new-2.svg", "new.pdf"}));
}

TEST_F(ExportCommand, APuzzleWithoutOneSolutionIsPrintedWithAWarning) {
  const TPuzzle twice{TBoardrec::FromRows({"  .", "...", "..."}), "AB", {false, false}};
  // The code alone carries the puzzle to the command line, so no library file is needed.
  const std::string code = PuzzleCode(twice).code;
  const TRun run = Export("twice.png", "--solutions " + code);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("warning: the puzzle \"" + code + "\" has more than one solution."),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("no single solution"), std::string::npos) << run.out;
  // Even a single puzzle gives two numbered files here, since --solutions adds a page and a PNG
  // holds only one.
  EXPECT_EQ(Files(), (std::vector<std::string>{"twice-1.png", "twice-2.png"}));
}

TEST_F(ExportCommand, WrongOptionsAndUnknownPuzzlesWriteNothing) {
  const std::pair<std::string, std::string> cases[] = {
      {"a.pdf", "--per-page 3 " + kShipped},
      {"a.pdf", "--page A5 " + kShipped},
      {"a.txt", kShipped},
      {"a.pdf", "--json " + kShipped},
      {"a.pdf", "--generate 2 --append " + (dir / "lib.ini").string()},
      {"a.pdf", kShipped + " \"No such puzzle\""},
      {"a.pdf", (dir / "missing.ini").string()},
  };
  for (const auto& [file, rest] : cases) {
    const TRun run = Export(file, rest);
    EXPECT_EQ(run.status, 2) << rest << ": " << run.out;
    // With a start position of 0, rfind tests for a prefix: it gives 0 only when the text begins
    // with the program's name.
    EXPECT_EQ(run.out.rfind("spandle-solve: ", 0), 0u) << run.out;
  }
  // Checked after all the cases, so a book or a lib.ini left by any one of them would show.
  EXPECT_TRUE(Files().empty());
  // Without --export, --solutions is refused even though the library is good.
  const TRun alone = RunSolve("--solutions " + kShipped);
  EXPECT_EQ(alone.status, 2);
}

TEST_F(ExportCommand, InterruptedWhileMakingTheBookWritesNothing) {
  // Far more puzzles than 0.3 s make: Ctrl-C comes while the generator runs.
  const TRun run =
      RunShell(kNoDisplay + SPANDLE_SOLVE_EXE + " --export " + (dir / "big.pdf").string() +
               " --generate 100000 --seed 1 2>&1 & p=$!; sleep 0.3; kill -INT $p; wait $p");
  // 130 is 128 + 2, the shell's way of reporting SIGINT. A shell without job control starts
  // background jobs with SIGINT ignored, so the program must install its own handler to get here.
  EXPECT_EQ(run.status, 130) << run.out;
  EXPECT_EQ(run.out, "spandle-solve: interrupted; nothing was written\n");
  EXPECT_TRUE(Files().empty());
}

TEST(ExportOptions, AreReadWithTheirValues) {
  // Mixes the two spellings, --name=value and --name value, and gives the paper in lower case.
  const TParsedOptions p = ParseOptions(
      {"--export=b.svg", "--per-page", "6", "--solutions", "--page=letter", "lib.ini"});
  ASSERT_TRUE(p.ok) << p.error;
  const TExportOptions& e = p.options.exportBook;
  EXPECT_EQ(e.path, "b.svg");
  EXPECT_EQ(e.book.perPage, 6);
  EXPECT_TRUE(e.book.solutions);
  EXPECT_EQ(e.book.paper, TPaperSize::Letter);
  EXPECT_TRUE(e.paperGiven);
  EXPECT_EQ(p.options.library, "lib.ini");
  const TParsedOptions q = ParseOptions({"--export", "b.pdf", "lib.ini"});
  ASSERT_TRUE(q.ok) << q.error;
  // paperGiven tells a paper that was asked for from the default one.
  EXPECT_FALSE(q.options.exportBook.paperGiven);
  EXPECT_EQ(q.options.exportBook.book.perPage, 1);
}

}  // namespace
}  // namespace spandle::cli
