// Batches of generated puzzles added to a library.
#include "cli/append_batch.h"

#include "cli/generate_command.h"
#include "cli/output.h"
#include "library/name_match.h"

namespace spandle::cli {
namespace {

void SayAlreadyThere(const std::string& name, const std::string& path) {
  SayError("\"" + name + "\" is in \"" + path + "\" already");
}

}  // namespace

TAppendBatch::TAppendBatch(std::string path, const std::vector<std::string>& sections)
    : path_(std::move(path)), lastSave_(std::chrono::steady_clock::now()) {
  // Stored under the same key that Add looks up, so both sides match names alike.
  for (const std::string& name : sections) known_.insert(IniNameKey(name));
}

bool TAppendBatch::Add(const TGeneratedPuzzle& puzzle) {
  // The same name is the same puzzle: one already in the library stays as it is.
  if (!known_.insert(IniNameKey(puzzle.name)).second) {
    // The insert above also records new names, so a repeat within one run is caught even while the
    // first is still waiting. It is no failure, hence true.
    SayAlreadyThere(puzzle.name, path_);
    return true;
  }
  waiting_.push_back(GeneratedSaveRequest(puzzle));
  const auto since = std::chrono::steady_clock::now() - lastSave_;
  // Both waits must be over: after a save of 0.1 s the full second decides, after one of 0.5 s the
  // next waits 2 s. Slow saves thus take a limited share of the run.
  if (since < std::chrono::seconds(1) || since < 4 * saveTime_) return true;
  return Save();
}

bool TAppendBatch::Save() {
  if (waiting_.empty()) return true;
  const auto start = std::chrono::steady_clock::now();
  const TAppendResult result = AppendPuzzles(path_, waiting_);
  lastSave_ = std::chrono::steady_clock::now();
  saveTime_ = lastSave_ - start;
  if (!result.ok) {
    SayError(result.message);
    return false;
  }
  for (size_t i = 0; i < waiting_.size(); ++i) {
    if (!result.added[i]) {
      SayAlreadyThere(waiting_[i].name, path_);
    } else if (!WriteOut("added \"" + waiting_[i].name + "\": " + waiting_[i].text + "\n")) {
      SayOutputFailure(": the puzzles made so far are in \"" + path_ + "\"");
      // These puzzles are in the library by now, so they must leave the queue or a later Save
      // would add them again.
      waiting_.clear();
      return false;
    }
  }
  waiting_.clear();
  return true;
}

}  // namespace spandle::cli
