// spandle-solve --generate --append: the made puzzles wait, and are added to the library in
// batches, one locked save for many, so that adding costs about what printing them costs.
#pragma once

#include <chrono>
#include <string>
#include <unordered_set>
#include <vector>

#include "generator/generator.h"
#include "library/library_file.h"

namespace spandle::cli {

class TAppendBatch {
 public:
  // `sections`: the library's puzzles as listed before the first puzzle was made.
  TAppendBatch(std::string path, const std::vector<std::string>& sections);

  // Takes a made puzzle. One whose name is known to be in the library already is said at once
  // and left out. The waiting puzzles are saved when a second has passed since the last save
  // (and at least four times as long as that save took). False when a save failed.
  bool Add(const TGeneratedPuzzle& puzzle);
  // Saves the waiting puzzles: "added" is said of each one that went in, "is in ... already"
  // of one whose name another program put into the library meanwhile. False, said on standard
  // error, when the library could not take them.
  bool Save();

 private:
  std::string path_;
  std::unordered_set<std::string> known_;  // names as the library matches them
  std::vector<TSaveRequest> waiting_;
  std::chrono::steady_clock::time_point lastSave_;
  std::chrono::steady_clock::duration saveTime_{};
};

}  // namespace spandle::cli
