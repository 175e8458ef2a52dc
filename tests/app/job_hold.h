// Holds the window's long jobs: from Hold on, each job's thread waits for Release before it
// works, so that a test can look at the window while the job surely runs, however fast the job
// would be. Declare it after the window it holds, so that it releases before the window ends.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "U_Spandle3.h"

namespace spandle::testing {

class TJobHold {
 public:
  TJobHold() = default;
  TJobHold(const TJobHold&) = delete;
  TJobHold& operator=(const TJobHold&) = delete;
  ~TJobHold() { Release(); }

  void Hold(TForm1& form) {
    go_->store(false);
    form.SetJobSpawner([go = go_](std::function<void()> body) {
      return std::thread([go, body = std::move(body)] {
        while (!go->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        body();
      });
    });
  }
  void Release() { go_->store(true); }

 private:
  std::shared_ptr<std::atomic<bool>> go_ = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace spandle::testing
