// The game file: where it is, setting a damaged one aside, the lock that keeps a second program
// off it, and the saver, down to a saving process killed at random moments.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "library/file_access.h"
#include "library/game_file.h"
#include "library/temp_library.h"
#include "puzzle/game.h"

namespace spandle {
namespace {

namespace fs = std::filesystem;

// A scratch folder (with no library in it) and the game file's path there.
class GameFile : public testing::TempLibrary {
 protected:
  void SetUp() override {
    TempLibrary::SetUp();
    path_ = (folder_ / kGameFileName).string();
  }

  static void Write(const std::string& path, const std::string& text) {
    ASSERT_EQ(ReplaceFileContents(path, text), "");
  }
  static std::string Read(const std::string& path) { return ReadWholeFile(path).text; }
  // The names in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// A forked process that says one byte when it is ready, then goes on until it ends or is killed.
struct TChild {
  pid_t pid = -1;
  char said = 0;  // 0: it said nothing
};
template <class Body>  // void(auto say)
TChild StartChild(Body body) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  TChild child{::fork()};
  if (child.pid == 0) {
    ::close(fds[0]);
    body([&](char byte) {
      if (::write(fds[1], &byte, 1) != 1) ::_exit(2);
    });
    ::_exit(0);
  }
  ::close(fds[1]);
  if (child.pid > 0 && ::read(fds[0], &child.said, 1) != 1) child.said = 0;
  ::close(fds[0]);
  return child;
}

// ---- Where the file is

TEST(GameFilePath, IsBesideTheLibraryFile) {
  EXPECT_EQ(GameFilePath(PortableLibrary("/opt/spandle")), "/opt/spandle/Spandle-game.txt");
  const TLibraryLocation installed =
      LocateLibrary("/nonexistent/bin", "/home/ann/.local/share/spandle", {"/nonexistent/share"});
  ASSERT_TRUE(installed.installed);
  EXPECT_EQ(GameFilePath(installed), "/home/ann/.local/share/spandle/Spandle-game.txt");
}

// ---- A damaged file set aside

TEST_F(GameFile, SetAsideTakesTheNextFreeNameAndKeepsTheOlderOnes) {
  const std::string expected[] = {path_ + ".damaged", path_ + ".damaged-2", path_ + ".damaged-3"};
  for (int i = 0; i < 3; ++i) {
    Write(path_, "damaged " + std::to_string(i));
    std::string error = "stale";
    EXPECT_EQ(SetGameFileAside(path_, error), expected[i]);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(fs::exists(path_));
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Read(expected[i]), "damaged " + std::to_string(i));
}

TEST_F(GameFile, SetAsideOfAMissingFileSaysWhyAndMakesNothing) {
  std::string error;
  EXPECT_EQ(SetGameFileAside(path_, error), "");
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  EXPECT_TRUE(Names().empty());
}

// ---- The lock

using GameFileLock = GameFile;

TEST_F(GameFileLock, IsHeldByOneAtATimeUntilItsHolderIsDestroyed) {
  auto first = std::make_unique<TGameFileLock>(path_);
  ASSERT_TRUE(first->Held());
  struct stat info {};
  ASSERT_EQ(::stat((path_ + ".lock").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_FALSE(TGameFileLock(path_).Held());
  first.reset();
  EXPECT_TRUE(TGameFileLock(path_).Held());
  EXPECT_FALSE(TGameFileLock((folder_ / "missing" / kGameFileName).string()).Held());
}

// A child process takes the lock, says whether it has it, then exits or waits to be killed.
TEST_F(GameFileLock, AnotherProcessLockGoesWithItsProcess) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "exits");
    const TChild child = StartChild([&](auto say) {
      TGameFileLock lock(path_);
      say(lock.Held() ? '1' : '0');
      if (killed)
        for (;;) ::pause();
    });
    ASSERT_GT(child.pid, 0);
    EXPECT_EQ(child.said, '1');  // and a child that did not get it is still killed below
    if (killed) {
      EXPECT_FALSE(TGameFileLock(path_).Held());
      ::kill(child.pid, SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    EXPECT_EQ(WIFSIGNALED(status), killed);
    EXPECT_TRUE(TGameFileLock(path_).Held());
  }
}

// ---- The saver

using GameSaver = GameFile;

TEST_F(GameSaver, LeavesExactlyTheLastTextOfEveryRound) {
  TGameSaver saver(path_);
  EXPECT_EQ(saver.Flush(), "");  // nothing given: nothing to wait for
  for (int round = 0; round < 3; ++round) {
    std::string last;
    for (int i = 0; i < 200; ++i) {
      last = "round " + std::to_string(round) + " text " + std::to_string(i) + "\n" +
             std::string(static_cast<std::size_t>(i) * 37, 'x');
      saver.Put(last);
    }
    EXPECT_EQ(saver.Flush(), "");
    EXPECT_EQ(Read(path_), last);
    EXPECT_EQ(Names(), std::vector<std::string>{kGameFileName});
  }
}

TEST_F(GameSaver, AFailedWriteIsReportedUntilAWriteSucceeds) {
  const fs::path missing = folder_ / "missing";
  const std::string path = (missing / kGameFileName).string();
  TGameSaver saver(path);
  saver.Put("lost");
  EXPECT_NE(saver.Flush(), "");
  EXPECT_FALSE(fs::exists(missing));
  fs::create_directory(missing);
  saver.Put("kept");
  EXPECT_EQ(saver.Flush(), "");
  EXPECT_EQ(Read(path), "kept");
}

TEST_F(GameSaver, DestructionWritesWhatIsPending) {
  {
    TGameSaver saver(path_);
    for (int i = 0; i < 50; ++i)
      saver.Put(std::string(static_cast<std::size_t>(i) * 1000, 'a') + "end");
  }
  EXPECT_EQ(Read(path_), std::string(49'000, 'a') + "end");
}

// A game on a blank 5 x 5 puzzle of 25 letters whose clock stands still, so that its text
// read back writes the same text again. Each Type is one more step of its history.
class TTypedGame {
 public:
  TTypedGame() {
    game_.SetRules({true, false});
    game_.Resize({5, 5});
    game_.SetBoard(TBoardrec(5, 5, kBlank));
    game_.Analyse("ABCDEFGHIJKLMNOPQRSTUVWXY");
    game_.StartHistory();
    game_.FillMarks();
  }
  // Letters typed and moved from cell to cell, every fourth move the last letter erased.
  void Type() {
    ++n_;
    const int cell = n_ % 4 == 0 ? n_ - 1 : n_;
    game_.Key({cell % 5, (cell / 5) % 5},
              n_ % 4 == 0 ? U' ' : static_cast<char32_t>('A' + (n_ * 7 + n_ / 25) % 25));
  }
  const TGame& Game() const { return game_; }

 private:
  int n_ = 0;
  TGame game_{[] { return std::int64_t{5000}; }};
};

TEST_F(GameSaver, AKilledSaverLeavesNoFileOrAWholeGame) {
  // How long a write of a long game takes here, so that kills fall before, during and after.
  TTypedGame probe;
  for (int i = 0; i < 300; ++i) probe.Type();
  const std::string probeText = probe.Game().ToText();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) ASSERT_EQ(ReplaceFileContents(path_, probeText), "");
  const auto perWrite = (std::chrono::steady_clock::now() - start) / 5;
  const auto span =
      std::chrono::duration_cast<std::chrono::microseconds>(perWrite * 6).count() + 500;

  std::mt19937 random(20260314);
  int absent = 0, whole = 0;
  for (int round = 0; round < 50; ++round) {
    fs::remove(path_);
    const TChild child = StartChild([&](auto say) {
      TTypedGame typed;
      TGameSaver saver(path_);
      saver.Put(typed.Game().ToText());
      say('1');
      for (;;) {
        typed.Type();
        saver.Put(typed.Game().ToText());
      }
    });
    ASSERT_EQ(child.said, '1');
    std::this_thread::sleep_for(std::chrono::microseconds(random() % span));
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself";

    const TFileText file = ReadWholeFile(path_);
    if (!file.exists) {
      ++absent;
      continue;
    }
    TGame read([] { return std::int64_t{5000}; });
    std::string message;
    ASSERT_TRUE(read.FromText(file.text, message)) << "round " << round << ": " << message;
    ASSERT_EQ(read.ToText(), file.text) << "round " << round;
    ++whole;
  }
  EXPECT_GT(whole, 0);
  std::printf("50 kills: %d left no file, %d a whole game\n", absent, whole);
}

}  // namespace
}  // namespace spandle
