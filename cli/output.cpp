// Checked writes to standard output and standard error.
#include "cli/output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace spandle::cli {
namespace {

int failure = 0;  // errno of the first failed write to standard output; 0 while all went well
bool failureSaid = false;
bool closed = false;

void Fail() {
  if (failure == 0) failure = errno != 0 ? errno : EIO;
}

}  // namespace

void ReserveStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Opened for reading only: a write to this descriptor fails as a closed one does.
    const int taken = ::open("/dev/null", O_RDONLY);
    if (taken >= 0 && taken != fd) ::close(taken);
  }
}

bool WriteOut(std::string_view text) {
  if (failure != 0 || closed) return false;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    Fail();
  return failure == 0;
}

void SayError(std::string_view text) {
  std::string line = "spandle-solve: ";
  line.append(text);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void SayOutputFailure(const std::string& after) {
  if (failureSaid) return;
  failureSaid = true;
  SayError(std::string("cannot write to standard output (") + std::strerror(failure) + ")" + after);
}

bool FinishOutput() {
  if (!closed) {
    closed = true;
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) Fail();
    errno = 0;
    if (std::fclose(stdout) != 0) Fail();
  }
  if (failure == 0) return true;
  SayOutputFailure();
  return false;
}

}  // namespace spandle::cli
