// A scratch folder with a library file in it, for the library tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "library/file_lock.h"
#include "library/library_file.h"

namespace spandle::testing {

class TempLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/spandle-library-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    path_ = (folder_ / kLibraryFileName).string();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(folder_, ec);
  }

  void Write(const std::string& text) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << text;
  }
  std::string Read() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Files in the folder other than the library and its lock file: a save must leave no
  // temporary behind.
  int StrayFiles() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      if (entry.path().filename() != kLibraryFileName && entry.path() != LockFilePath(path_))
        ++count;
    return count;
  }

  std::filesystem::path folder_;
  std::string path_;
};

// The save that the start-up puzzle makes when saved under its offered name.
inline TSaveRequest DefaultSaveRequest() {
  TSaveRequest request;
  request.name = kDefaultPuzzleName;
  request.grid = DefaultPuzzleBoard();
  request.FillLetters = kDefaultLetters;
  request.rules.DiagRule = false;
  request.rules.ConsecRule = true;
  request.PrefillCells = {{2, 0}, {2, 1}, {3, 2}};
  return request;
}

inline constexpr const char* kDefaultSection =
    "[Default]\n"
    "Cols=4\n"
    "Rows=4\n"
    "OrigAvailable=ABCDEFGHIJ\n"
    "DiagRule=0\n"
    "Consecrule=1\n"
    "Black=00,01,03,13,23,30,\n"
    "Prefill=20D,21G,32I,\n";

}  // namespace spandle::testing
