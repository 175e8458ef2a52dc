// spandle-solve --method steps and --method level on the shipped library.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "tests/cli/run_solve.h"

namespace spandle::cli {
namespace {

const std::string kLibrary = std::string(SPANDLE_SOURCE_DIR) + "/data/Spandle.ini";

TEST(StepsMethod, LevelAloneForEachPuzzle) {
  const TRun run =
      RunSolve("--method level " + kLibrary + " '5x5 Fruit' '3x3 Warm-up' '4x3 Twins'");
  EXPECT_EQ(run.status, 0);
  // Compared whole, so the reports must follow the order of the names on the command line, with
  // nothing else printed.
  EXPECT_EQ(run.out, "5x5 Fruit:\n  level: 1\n3x3 Warm-up:\n  level: 2\n4x3 Twins:\n  level: 3\n");
}

TEST(StepsMethod, OneStepALineThenTheLevel) {
  const TRun run = RunSolve("--method steps " + kLibrary + " '5x5 Fruit'");
  EXPECT_EQ(run.status, 0);
  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "5x5 Fruit:");
  int steps = 0;
  std::string last;
  while (std::getline(lines, line)) {
    last = line;
    // The level line is not a step. It stays in `last`, which after the loop holds the final line.
    if (line.rfind("  level:", 0) != 0) {
      EXPECT_TRUE(
          std::regex_search(
              line, std::regex("^  The cell at column [1-5], row [1-5] can only hold [A-Z]: ")) ||
          line.rfind("  Only ", 0) == 0)
          << line;
      ++steps;
    }
  }
  // Guards against a run that prints the level but hardly any steps, which the checks in the loop
  // would let through.
  EXPECT_GT(steps, 5);
  EXPECT_EQ(last, "  level: 1");
}

TEST(StepsMethod, JsonObjectPerStep) {
  const TRun run = RunSolve("--method steps --json " + kLibrary + " '4x3 Twins'");
  EXPECT_EQ(run.status, 0);
  std::istringstream lines(run.out);
  std::string line, last;
  const std::regex step(
      R"(^\{"cell": \[[1-5], [1-5]\], "letter": "[A-Z.]", "technique": "[a-z -]+", )"
      R"("cells": \[(\[[1-5], [1-5]\](, )?)*\], "sentence": ".+"\}$)");
  int steps = 0;
  while (std::getline(lines, line)) {
    // Each line is checked only once another follows it, so the closing level object is never
    // matched against the step pattern. Five lines would mean four steps.
    if (!last.empty()) {
      EXPECT_TRUE(std::regex_match(last, step)) << last;
      ++steps;
    }
    last = line;
  }
  EXPECT_GT(steps, 3);
  EXPECT_EQ(last, R"({"puzzle": "4x3 Twins", "level": "3"})");
}

}  // namespace
}  // namespace spandle::cli
