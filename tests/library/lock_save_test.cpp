// Changes of one library by several programs at once: each save, append, delete and rename
// reads, changes and replaces the file under its lock, so no program's puzzle is lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "library/file_lock.h"
#include "library/temp_library.h"

namespace spandle {
namespace {

using LibraryLock = testing::TempLibrary;
using testing::DefaultSaveRequest;

TSaveRequest Named(const std::string& name) {
  TSaveRequest request = DefaultSaveRequest();
  request.name = name;
  return request;
}

// Waits for the child at most `seconds`, then kills it; true when it exited with status 0.
bool ExitsCleanly(pid_t child, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(LibraryLock, TwoProgramsSavingAtOnceLoseNoPuzzle) {
  constexpr int kSaves = 150;  // by each of the two
  Write("; shared\n[Mine]\nCols=3\n");
  pid_t savers[2];
  for (int who = 0; who < 2; ++who) {
    savers[who] = ::fork();
    ASSERT_GE(savers[who], 0);
    if (savers[who] == 0) {
      for (int i = 0; i < kSaves; ++i)
        if (!SavePuzzle(path_, Named(std::to_string(who) + "-" + std::to_string(i))).ok) ::_exit(1);
      ::_exit(0);
    }
  }
  const auto start = std::chrono::steady_clock::now();
  for (const pid_t saver : savers) EXPECT_TRUE(ExitsCleanly(saver, 20));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d saves by two programs at once in %.2f s\n", 2 * kSaves, seconds);

  const TListResult list = ListPuzzles(path_);
  ASSERT_EQ(list.names.size(), 1u + 2 * kSaves);
  EXPECT_EQ(list.names[0], "Mine");
  for (int who = 0; who < 2; ++who)
    for (int i = 0; i < kSaves; ++i)
      EXPECT_TRUE(LoadPuzzle(path_, std::to_string(who) + "-" + std::to_string(i)).ok);
  EXPECT_EQ(StrayFiles(), 0);
}

// A save waits for the lock, then works on the file as it stands when it gets it.
TEST_F(LibraryLock, EachChangeWaitsForTheLockAndKeepsWhatWasSavedMeanwhile) {
  struct Change {
    const char* what;
    bool (*run)(const std::string& path);
    std::vector<std::string> after;
  };
  const Change changes[] = {
      {"save",
       [](const std::string& path) { return SavePuzzle(path, Named("New")).ok; },
       {"Old", "Meanwhile", "New"}},
      {"append",
       [](const std::string& path) { return AppendPuzzles(path, {Named("New")}).ok; },
       {"Old", "Meanwhile", "New"}},
      {"delete",
       [](const std::string& path) { return DeletePuzzle(path, "Old").ok; },
       {"Meanwhile"}},
      {"rename",
       [](const std::string& path) { return RenamePuzzle(path, "Old", "New").ok; },
       {"New", "Meanwhile"}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Write("[Old]\nCols=3\n");
    // The child starts its change once the lock is held here (a child forked while it is held
    // would share it).
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      char byte = 0;
      ::close(go[1]);
      ::_exit(::read(go[0], &byte, 1) == 1 && change.run(path_) ? 0 : 1);
    }
    ::close(go[0]);
    {
      const TFileLock held(path_);
      ASSERT_EQ(held.Error(), "");
      ASSERT_EQ(::write(go[1], "g", 1), 1);
      ::close(go[1]);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      EXPECT_EQ(Read(), "[Old]\nCols=3\n") << "the change did not wait for the lock";
      // What another program saves while it holds the lock.
      Write("[Old]\nCols=3\n\n[Meanwhile]\nCols=4\n");
    }
    EXPECT_TRUE(ExitsCleanly(child, 10));
    EXPECT_EQ(ListPuzzles(path_).names, change.after);
  }
}

TEST_F(LibraryLock, ANewPuzzleIsNotSavedOverOneSavedMeanwhile) {
  const std::string before = "[default]\nCols=3\nHint=theirs\n";
  Write(before);
  TSaveRequest request = DefaultSaveRequest();
  request.onlyNew = true;
  const TSaveResult refused = SavePuzzle(path_, request);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message,
            "The puzzle \"Default\" was not saved: another program has just "
            "saved a puzzle named \"default\" into the library file \"" +
                path_ + "\"; save again to replace it.");
  EXPECT_EQ(Read(), before);
  request.onlyNew = false;  // asked and answered: replaced
  EXPECT_TRUE(SavePuzzle(path_, request).ok);
}

TEST_F(LibraryLock, AppendingLeavesOutNamesThereAlreadyAndAddsTheRestInOrder) {
  Write("; mine\r\n[Old]\r\nCols=3\r\n");
  const TAppendResult result =
      AppendPuzzles(path_, {Named("A"), Named("old"), Named("B"), Named("a"), Named("C")});
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.added, (std::vector<bool>{true, false, true, false, true}));
  EXPECT_EQ(ListPuzzles(path_).names, (std::vector<std::string>{"Old", "A", "B", "C"}));
  const std::string text = Read();
  EXPECT_TRUE(text.starts_with("; mine\r\n[Old]\r\nCols=3\r\n\r\n[A]\r\nCols=4\r\n")) << text;
  const TLoadResult loaded = LoadPuzzle(path_, "C");
  ASSERT_TRUE(loaded.ok) << loaded.message;
  EXPECT_EQ(loaded.puzzle.puzzle.letters, kDefaultLetters);

  // All there already: nothing to write, and the file stays as it is, byte for byte.
  const TAppendResult again = AppendPuzzles(path_, {Named("B")});
  EXPECT_TRUE(again.ok);
  EXPECT_EQ(again.added, std::vector<bool>{false});
  EXPECT_EQ(Read(), text);

  // One puzzle that cannot be saved: none of the batch is added.
  TSaveRequest bad = Named("D");
  bad.FillLetters = "AB\nC";
  const TAppendResult refused = AppendPuzzles(path_, {Named("E"), bad});
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.message.find("\"D\""), std::string::npos) << refused.message;
  EXPECT_EQ(Read(), text);
  EXPECT_EQ(StrayFiles(), 0);
}

// The added sections join the file as a save of each would join them, whatever its last line.
TEST_F(LibraryLock, AppendedSectionsJoinTheFileAsSavesWould) {
  for (const char* before : {"", "[Old]\nCols=3", "[Old]\rCols=3\r", "[Old]\nCols=3\n\n",
                             "; only a comment", "[Old]\nText=<<<END\n"}) {
    SCOPED_TRACE(before);
    Write(before);
    ASSERT_TRUE(SavePuzzle(path_, Named("A")).ok);
    ASSERT_TRUE(SavePuzzle(path_, Named("B")).ok);
    const std::string saved = Read();
    Write(before);
    ASSERT_TRUE(AppendPuzzles(path_, {Named("A"), Named("B")}).ok);
    EXPECT_EQ(Read(), saved);
  }
}

}  // namespace
}  // namespace spandle
