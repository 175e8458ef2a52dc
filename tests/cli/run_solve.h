// Runs spandle-solve (or any shell command line) and collects its exit status and output.
#pragma once

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

namespace spandle::cli {

struct TRun {
  int status;
  std::string out;
};

// Standard error is dropped unless the command line sends it elsewhere.
inline TRun RunShell(const std::string& shellCommand) {
  const std::string command = "(" + shellCommand + ") 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

inline TRun RunSolve(const std::string& args) {
  return RunShell(std::string(SPANDLE_SOLVE_EXE) + " " + args);
}

}  // namespace spandle::cli
