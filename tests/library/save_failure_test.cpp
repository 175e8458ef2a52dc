// Saves that cannot finish, in ways that bind a superuser too: a file-size limit (the disk full
// from the first byte or in the middle of the file), a folder that is a file, a library that is
// a folder. Each reports the failure naming the file and leaves the library as it was. And the
// temporary files of saves that were killed are removed by the next save.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <csignal>

#include "library/temp_library.h"

namespace spandle {
namespace {

using LibrarySaveFailure = testing::TempLibrary;
using testing::DefaultSaveRequest;

// A library of many puzzles, some kilobytes long.
std::string ManyPuzzles(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += "[Puzzle " + std::to_string(i) +
            "]\nCols=3\nRows=3\nOrigAvailable=ACEGI\n"
            "Consecrule=1\nBlack=\nPrefill=\n\n";
  return text;
}

struct TChildSave {
  bool exited = false;  // the child ended by itself (not by a signal)
  bool ok = false;
  std::string message;
};

// Saves in a child process whose files may grow to at most `fileSizeLimit` bytes; a write
// beyond it fails as on a full disk (the limit's signal is ignored, as the error is enough).
TChildSave SaveUnderFileSizeLimit(const std::string& path, const TSaveRequest& request,
                                  rlim_t fileSizeLimit) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
    const TSaveResult result = SavePuzzle(path, request);
    const ssize_t written = ::write(fds[1], result.message.data(), result.message.size());
    (void)written;
    ::_exit(result.ok ? 0 : 1);
  }
  ::close(fds[1]);
  TChildSave save;
  char buffer[1024];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    save.message.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  save.exited = WIFEXITED(status) && WEXITSTATUS(status) <= 1;
  save.ok = save.exited && WEXITSTATUS(status) == 0;
  return save;
}

TEST_F(LibrarySaveFailure, ADiskThatFillsUpBeforeOrDuringTheSaveLosesNothing) {
  const std::string before = ManyPuzzles(200);
  Write(before);
  TSaveRequest request = DefaultSaveRequest();
  request.textVisible = true;
  request.text = "A new puzzle at the end makes the file longer than it was.";
  const rlim_t size = before.size();
  for (const rlim_t limit : {rlim_t{0}, rlim_t{1}, size / 2, size - 1, size + 10}) {
    SCOPED_TRACE("file size limit " + std::to_string(limit) + " of " + std::to_string(size));
    const TChildSave save = SaveUnderFileSizeLimit(path_, request, limit);
    ASSERT_TRUE(save.exited);
    EXPECT_FALSE(save.ok);
    EXPECT_NE(save.message.find("\"" + path_ + "\""), std::string::npos) << save.message;
    EXPECT_NE(save.message.find("cannot be written"), std::string::npos) << save.message;
    EXPECT_NE(save.message.find("it is unchanged"), std::string::npos) << save.message;
    EXPECT_EQ(Read(), before);
    EXPECT_EQ(StrayFiles(), 0);
  }
  // Room enough: the same save goes through.
  const TChildSave roomy = SaveUnderFileSizeLimit(path_, request, RLIM_INFINITY);
  EXPECT_TRUE(roomy.ok) << roomy.message;
  EXPECT_TRUE(Read().starts_with(before));
  EXPECT_TRUE(LoadPuzzle(path_, "Default").ok);
}

TEST_F(LibrarySaveFailure, PathsThatCannotHoldTheLibraryFailNamed) {
  // A folder where the library's folder should be is a plain file.
  const std::filesystem::path plain = folder_ / "plain";
  std::ofstream(plain) << "not a folder\n";
  const std::string underFile = (plain / kLibraryFileName).string();
  // A folder where the library file should be.
  std::filesystem::create_directory(path_);
  for (const std::string& path : {underFile, path_}) {
    const TSaveResult result = SavePuzzle(path, DefaultSaveRequest());
    EXPECT_FALSE(result.ok) << path;
    EXPECT_NE(result.message.find("\"" + path + "\""), std::string::npos) << result.message;
  }
  std::ifstream in(plain);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "not a folder");
  EXPECT_TRUE(std::filesystem::is_empty(path_));
}

TEST_F(LibrarySaveFailure, TheNextSaveRemovesStaleTemporaryFilesOfItsOwnNaming) {
  Write(ManyPuzzles(2));
  // A process that has ended: its pid names no process now.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  // A process that runs while the save is made: its temporary file may be a save under way.
  const pid_t running = ::fork();
  if (running == 0) {
    ::pause();
    ::_exit(0);
  }
  const std::string prefix = std::string(".") + kLibraryFileName + ".saving-";
  auto make = [&](const std::string& name) { std::ofstream(folder_ / name) << "partial [Def"; };
  const std::vector<std::string> stale = {
      prefix + std::to_string(ended) + "-0", prefix + std::to_string(ended) + "-12",
      prefix + std::to_string(::getpid()) + "-99",  // this process has no save under way
  };
  const std::vector<std::string> kept = {
      prefix + std::to_string(running) + "-0",
      prefix + "x" + std::to_string(ended) + "-0",
      prefix + std::to_string(ended) + "-0.bak",
      prefix + std::to_string(ended),
      ".Other.ini.saving-" + std::to_string(ended) + "-0",
      std::string(kLibraryFileName) + ".saving-" + std::to_string(ended) + "-0",
      "notes.txt",
  };
  for (const auto& name : stale) make(name);
  for (const auto& name : kept) make(name);
  // A running process's file an hour old is no save under way any more.
  const std::string aged = prefix + "1-5";
  make(aged);
  const utimbuf longAgo{::time(nullptr) - 7200, ::time(nullptr) - 7200};
  ASSERT_EQ(::utime((folder_ / aged).c_str(), &longAgo), 0);

  ASSERT_TRUE(SavePuzzle(path_, DefaultSaveRequest()).ok);
  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);
  for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(folder_ / name)) << name;
  EXPECT_FALSE(std::filesystem::exists(folder_ / aged));
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(folder_ / name)) << name;
  EXPECT_EQ(StrayFiles(), static_cast<int>(kept.size()));
}

}  // namespace
}  // namespace spandle
