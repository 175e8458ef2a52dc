// The core's long jobs (the searches, the count, the hint) end with an outcome even when the
// machine cannot give them memory or a thread: GuardJob runs a job's body and turns such a
// failure into the job's "failed" result with the runner's message for it.
#pragma once

#include <string>
#include <utility>

#include "solvers/jobs/job_runner.h"

namespace spandle {

// `failed` is what the caller receives instead of the body's result; its message is set.
template <class R, class Body>
R GuardJob(Body&& body, R failed) {
  R result{};
  std::string message;
  if (RunGuarded([&] { result = body(); }, message) == TJobFailure::None) return result;
  failed.message = std::move(message);
  return failed;
}

}  // namespace spandle
