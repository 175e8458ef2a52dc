// What a save keeps of the file it replaces besides its text: the owner and group, the mode
// (never more open while the new text is written), and a symbolic link, even a dangling one.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "library/file_access.h"
#include "library/other_user.h"
#include "library/temp_library.h"

namespace spandle {
namespace {

using LibraryFileKept = testing::TempLibrary;
using testing::DefaultSaveRequest;

struct stat Examine(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

TEST_F(LibraryFileKept, ASaveBySomeoneElseKeepsTheOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only a superuser can make a file someone else's";
  Write("[Default]\nCols=3\n");
  ASSERT_EQ(::chown(path_.c_str(), 4321, 4322), 0);
  ASSERT_EQ(::chmod(path_.c_str(), 0600), 0);
  const TSaveResult result = SavePuzzle(path_, DefaultSaveRequest());
  ASSERT_TRUE(result.ok) << result.message;
  const struct stat after = Examine(path_);
  EXPECT_EQ(after.st_uid, 4321u);
  EXPECT_EQ(after.st_gid, 4322u);
  EXPECT_EQ(after.st_mode & 07777, 0600u);
  EXPECT_TRUE(LoadPuzzle(path_, "Default").ok);
}

// A user who may write another user's file but cannot give a file away: the save is refused
// rather than leave the file to the saver.
TEST_F(LibraryFileKept, ASaveThatCannotKeepTheOwnerIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a second user, made by a superuser";
  const std::string before = "[Default]\nCols=3\n";
  Write(before);
  ASSERT_EQ(::chmod(folder_.c_str(), 0777), 0);
  ASSERT_EQ(::chown(path_.c_str(), 5555, 5555), 0);
  ASSERT_EQ(::chmod(path_.c_str(), 0666), 0);
  const testing::TChildRun run = testing::RunAsUser(4321, 4321, [this](std::string& message) {
    const TSaveResult result = SavePuzzle(path_, DefaultSaveRequest());
    message = result.message;
    return result.ok ? 0 : 1;
  });
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_EQ(run.output, "The puzzle \"Default\" was not saved: the library file \"" + path_ +
                            "\" belongs to user 5555 and group 5555, which this user cannot give "
                            "the saved file (Operation not permitted); it is unchanged.");
  EXPECT_EQ(Read(), before);
  EXPECT_EQ(Examine(path_).st_uid, 5555u);
  EXPECT_EQ(StrayFiles(), 0);
}

// The temporary file, watched from its making: never open to others while the text is written,
// and given the library's mode before it takes the library's place.
TEST_F(LibraryFileKept, TheTemporaryFileIsTheOwnersAloneWhileWritten) {
  const mode_t oldMask = ::umask(022);
  Write("[Default]\nCols=3\n");
  ASSERT_EQ(::chmod(path_.c_str(), 0600), 0);
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, folder_.c_str(), IN_CREATE), 0);
  const std::string text(32 << 20, 'x');  // long to write, so it is seen while written
  int seen = 0;
  for (int round = 0; round < 5 && seen == 0; ++round) {
    std::thread saver([&] { EXPECT_EQ(ReplaceFileContents(path_, text), ""); });
    alignas(inotify_event) char events[4096];
    const ssize_t n = ::read(watch, events, sizeof events);
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      const std::string name = event->len ? event->name : "";
      struct stat info {};
      if (name.find(".saving-") != std::string::npos &&
          ::stat((folder_ / name).c_str(), &info) == 0) {
        EXPECT_EQ(info.st_mode & 077, 0u) << name << " is open to others";
        ++seen;
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    saver.join();
  }
  ::close(watch);
  ::umask(oldMask);
  EXPECT_GT(seen, 0) << "no temporary file was seen";
  EXPECT_EQ(Examine(path_).st_mode & 07777, 0600u);
}

TEST_F(LibraryFileKept, ANewFileHasTheModeTheUmaskAllows) {
  const mode_t oldMask = ::umask(027);
  const TSaveResult result = SavePuzzle(path_, DefaultSaveRequest());
  ::umask(oldMask);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(Examine(path_).st_mode & 07777, 0640u);
}

// The library as a symbolic link: the link stays, the save goes to its target.
TEST_F(LibraryFileKept, ASymbolicLinkStaysEvenWhenItsTargetIsMissing) {
  std::filesystem::create_directory(folder_ / "real");
  struct Case {
    const char* target;
    bool saved;
  };
  const Case cases[] = {
      {"real/Spandle.ini", true},             // dangling, relative, its folder there
      {"real/../real/Other.ini", true},       // dangling through a folder and back
      {"no such folder/Spandle.ini", false},  // dangling into a missing folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    std::filesystem::remove(path_);
    std::filesystem::create_symlink(c.target, path_);
    const TSaveResult result = SavePuzzle(path_, DefaultSaveRequest());
    EXPECT_EQ(result.ok, c.saved) << result.message;
    EXPECT_TRUE(std::filesystem::is_symlink(path_)) << "the link was replaced";
    if (c.saved) {
      EXPECT_EQ(Read(), testing::kDefaultSection);
      // A second save goes through the link that now resolves.
      EXPECT_TRUE(SavePuzzle(path_, DefaultSaveRequest()).ok);
      EXPECT_TRUE(std::filesystem::is_symlink(path_));
    } else {
      EXPECT_NE(result.message.find("\"" + path_ + "\""), std::string::npos) << result.message;
    }
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / "real" / "Spandle.ini"));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / "real" / "Other.ini"));
}

}  // namespace
}  // namespace spandle
