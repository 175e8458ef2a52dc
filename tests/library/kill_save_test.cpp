// A process that saves to the library again and again is killed (SIGKILL) at random moments.
// After every kill the library holds the puzzle either as it was or as saved, every other
// section byte for byte as before, and the folder holds nothing else but at most one
// temporary file left by the killed save. SPANDLE_KILL_ROUNDS sets the number of kills
// (scripts/kill-test.sh runs thousands).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <thread>

#include "library/temp_library.h"

namespace spandle {
namespace {

using LibraryKill = testing::TempLibrary;

int Rounds() {
  const char* text = std::getenv("SPANDLE_KILL_ROUNDS");
  const int rounds = text ? std::atoi(text) : 0;
  return rounds > 0 ? rounds : 300;
}

TEST_F(LibraryKill, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewLibrary) {
  std::string base;
  for (int i = 0; i < 40; ++i)
    base += "[Puzzle " + std::to_string(i) +
            "]\nCols=4\nRows=4\nOrigAvailable=ABCDEFGHIJ\n"
            "Consecrule=1\nBlack=00,\nPrefill=\nHint=Number " +
            std::to_string(i) + "\n\n";
  TSaveRequest first = testing::DefaultSaveRequest();
  first.name = "Puzzle 17";
  TSaveRequest second = first;
  second.grid = TBoardrec(5, 3, kBlank);
  second.FillLetters = "ACEGIKMOQ";
  second.PrefillCells.clear();
  second.textVisible = true;
  second.text = "Saved over and over\nwhile the saver is killed.";

  // The library's two texts: as the first and as the second request saves it.
  Write(base);
  ASSERT_TRUE(SavePuzzle(path_, second).ok);
  ASSERT_TRUE(SavePuzzle(path_, first).ok);
  const std::string firstText = Read();
  ASSERT_TRUE(SavePuzzle(path_, second).ok);
  const std::string secondText = Read();
  ASSERT_TRUE(SavePuzzle(path_, first).ok);
  ASSERT_EQ(Read(), firstText);

  // How long a save takes here, so that the kills fall before, during and after saves.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(SavePuzzle(path_, i % 2 ? first : second).ok);
  const auto perSave = (std::chrono::steady_clock::now() - start) / 10;
  const auto span =
      std::chrono::duration_cast<std::chrono::microseconds>(perSave * 4).count() + 200;

  std::mt19937 random(20261222);
  const std::string prefix = std::string(".") + kLibraryFileName + ".saving-";
  int asFirst = 0, asSecond = 0, temporariesSeen = 0;
  const int rounds = Rounds();
  for (int round = 0; round < rounds; ++round) {
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      for (unsigned n = 0;; ++n) SavePuzzle(path_, n % 2 ? first : second);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % span));
    ::kill(saver, SIGKILL);
    int status = 0;
    ::waitpid(saver, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself";

    const std::string now = Read();
    ASSERT_TRUE(now == firstText || now == secondText) << "round " << round << ":\n" << now;
    (now == firstText ? asFirst : asSecond)++;
    int temporaries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (name == kLibraryFileName || entry.path() == LockFilePath(path_)) continue;
      EXPECT_TRUE(name.starts_with(prefix)) << "a stray file: " << name;
      ++temporaries;
    }
    ASSERT_LE(temporaries, 1) << "round " << round;
    temporariesSeen += temporaries;
  }
  // The kills fell while saves were being made, both ways round.
  EXPECT_GT(asFirst, 0);
  EXPECT_GT(asSecond, 0);
  std::printf("%d kills: %d left the first text, %d the second, %d a temporary file\n", rounds,
              asFirst, asSecond, temporariesSeen);
}

}  // namespace
}  // namespace spandle
