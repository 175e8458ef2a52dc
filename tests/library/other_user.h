// Parts of a test run as another user, in a child process. Folder permissions bind every user
// but the superuser; a test of them run by a superuser (as CI runs) becomes the unprivileged
// account nobody for the part that must be refused, instead of skipping.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace spandle::testing {

// How a child run ended: the work's own exit code (-1 when the child could not be started, could
// not become the user or died) and what it wrote.
struct TChildRun {
  int status = -1;
  std::string output;
};

// Runs `work` in a child process as user `uid` of group `gid`, without supplementary groups;
// `work` fills in its output and returns the child's exit code (0 to 125).
inline TChildRun RunAsUser(uid_t uid, gid_t gid, const std::function<int(std::string&)>& work) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return {};
  }
  if (child == 0) {
    ::close(fds[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(126);
    std::string output;
    const int code = work(output);
    const ssize_t n = ::write(fds[1], output.data(), output.size());
    ::_exit(n == static_cast<ssize_t>(output.size()) ? code : 127);
  }
  ::close(fds[1]);
  TChildRun run;
  char buffer[512];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    run.output.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) < 126)
    run.status = WEXITSTATUS(status);
  return run;
}

// Why this process cannot act as a user whom folder permissions bind; empty when it can: it is
// such a user, or a superuser on a machine with the account nobody.
inline std::string NoUserBoundByPermissions() {
  if (::geteuid() != 0 || ::getpwnam("nobody") != nullptr) return "";
  return "folder permissions do not bind the superuser, and there is no account nobody to "
         "run as instead";
}

// Runs `work` as a user whom folder permissions bind and returns the texts it returns: in this
// process for an ordinary user; for a superuser in a child process as nobody, to whom
// everything under `owned` is given first. Call it only when NoUserBoundByPermissions() is
// empty.
inline std::vector<std::string> AsUserBoundByPermissions(
    const std::filesystem::path& owned, const std::function<std::vector<std::string>()>& work) {
  if (::geteuid() != 0) return work();
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) {
    ADD_FAILURE() << NoUserBoundByPermissions();
    return {};
  }
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  std::error_code ec;
  EXPECT_EQ(::lchown(owned.c_str(), uid, gid), 0) << owned;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(owned, ec))
    EXPECT_EQ(::lchown(entry.path().c_str(), uid, gid), 0) << entry.path();
  // Texts go back separated by NUL characters, which no message holds.
  const TChildRun run = RunAsUser(uid, gid, [&](std::string& output) {
    for (const std::string& text : work()) output += text + '\0';
    return 0;
  });
  EXPECT_EQ(run.status, 0) << "the part run as nobody did not finish";
  std::vector<std::string> texts;
  for (size_t at = 0, end; (end = run.output.find('\0', at)) != std::string::npos; at = end + 1)
    texts.push_back(run.output.substr(at, end - at));
  return texts;
}

}  // namespace spandle::testing
