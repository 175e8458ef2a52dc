// Whole-file reading and the replace-by-rename write that keeps the library either old or new.
#pragma once

#include <string>
#include <string_view>

namespace spandle {

struct TFileText {
  bool exists = false;   // false: there is no such file (not an error)
  std::string text;
  std::string error;     // non-empty when the file exists but cannot be read
};
TFileText ReadWholeFile(const std::string& path);

// Writes `text` to a fresh file beside `path`, flushes it to disk and renames it over `path`.
// Returns an empty string on success, else why it failed ("is read-only", ...); on failure
// `path` is untouched and no temporary file is left behind.
std::string ReplaceFileContents(const std::string& path, std::string_view text);

}  // namespace spandle
