// Whole-file reading and the replace-by-rename write that keeps the library either old or new.
#pragma once

#include <string>
#include <string_view>

namespace spandle {

struct TFileText {
  bool exists = false;  // false: there is no such file (not an error)
  std::string text;
  std::string error;  // non-empty when the file exists but cannot be read
};
TFileText ReadWholeFile(const std::string& path);

// The file that `path` names: a symbolic link is followed to its target, a dangling one too
// (the file a save then creates), so that the link survives a save.
std::string LinkTarget(const std::string& path);

// Writes `text` to a fresh file beside `path` (made readable by its owner alone while it is
// written), flushes it to disk and renames it over `path`. The new file keeps the old one's
// owner, group and mode; a save that cannot keep the owner and group fails instead. A new file
// gets the mode that the umask allows. Returns an empty string on success, else why it failed
// ("is read-only", ...); on failure `path` is untouched and no temporary file is left behind.
std::string ReplaceFileContents(const std::string& path, std::string_view text);

}  // namespace spandle
