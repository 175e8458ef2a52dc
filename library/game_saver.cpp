// The game saver's thread: one write at a time, always of the latest text.
#include "library/game_saver.h"

#include <exception>
#include <utility>

#include "library/file_access.h"

namespace spandle {

TGameSaver::TGameSaver(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}

TGameSaver::~TGameSaver() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void TGameSaver::Put(std::string text) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(text);
    ++given_;
  }
  wake_.notify_one();
}

std::string TGameSaver::Flush() {
  std::unique_lock lock(mutex_);
  // Fixed here, so texts put later do not lengthen the wait; before the first Put, 0 >= 0 returns
  // at once.
  const std::uint64_t target = given_;
  written_.wait(lock, [&] { return done_ >= target; });
  return error_;
}

void TGameSaver::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    // What is pending is written before the saver stops.
    if (!pending_) return;
    const std::string text = std::move(*pending_);
    pending_.reset();
    // Read under the lock that took the text, so it counts just the texts this write settles:
    // after three quick Puts only the third is written, and done_ goes from 0 to 3.
    const std::uint64_t upTo = given_;
    lock.unlock();
    std::string error;
    // An exception leaving the thread's function would end the program; caught, it reaches Flush
    // as error_ and done_ still advances.
    try {
      error = ReplaceFileContents(path_, text);
    } catch (const std::exception& e) {
      error = std::string("cannot be written (") + e.what() + ")";
    }
    lock.lock();
    error_ = std::move(error);
    done_ = upTo;
    written_.notify_all();
  }
}

}  // namespace spandle
