// spandle-solve's standard output and standard error: every write is checked, so that a full
// disk, /dev/full or a closed standard output is a message and a non-zero exit, not a cut file
// and success.
#pragma once

#include <string>
#include <string_view>

namespace spandle::cli {

// Keeps the descriptors 0, 1 and 2 taken when the caller left one closed, so that no file the
// program opens lands on it; writes to a closed standard output then fail as they should.
void ReserveStandardStreams();

// Writes `text` to standard output and pushes it out; false once any write has failed.
bool WriteOut(std::string_view text);
// "spandle-solve: " + `text` on standard error, written with its length (a NUL stays in).
void SayError(std::string_view text);

// "cannot write to standard output (why)" + `after`, said on standard error; said once.
void SayOutputFailure(const std::string& after = "");
// Flushes and closes standard output; false, said on standard error unless said already,
// when that or an earlier write failed.
bool FinishOutput();

}  // namespace spandle::cli
