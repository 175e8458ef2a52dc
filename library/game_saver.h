// TGameSaver: the game file written on a thread of its own, so that a move never waits for the
// disk. Only the latest text matters: texts given while a write runs are coalesced to the last.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace spandle {

// Writes the latest text given to it to `path` on a thread of its own, each write a whole-file
// replace (ReplaceFileContents); texts given while a write runs are coalesced to the last one.
class TGameSaver {
 public:
  explicit TGameSaver(std::string path);
  ~TGameSaver();  // writes what is pending, then stops its thread
  TGameSaver(const TGameSaver&) = delete;
  TGameSaver& operator=(const TGameSaver&) = delete;
  void Put(std::string text);  // returns at once
  // Waits until every text given so far is written; returns the last write's error (empty: fine).
  std::string Flush();

 private:
  void Run();

  const std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_;     // a text is pending, or the saver stops
  std::condition_variable written_;  // a write has finished
  std::optional<std::string> pending_;
  std::uint64_t given_ = 0;  // texts given so far
  std::uint64_t done_ = 0;   // of them, written (or passed over for a later one)
  std::string error_;        // the last write's error
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything above is made
};

}  // namespace spandle
