// Deleting and renaming a puzzle: the new file text is made and checked in memory, then
// replaces the old file in one rename, as a save does.
#include <new>
#include <optional>

#include "library/file_access.h"
#include "library/file_lock.h"
#include "library/ini_document.h"
#include "library/ini_reader.h"
#include "library/library_file.h"
#include "library/name_match.h"
#include "library/save_check.h"

namespace spandle {
namespace {

TChangeResult Refuse(const char* done, const std::string& name, const std::string& why) {
  return {false, "The puzzle \"" + name + "\" was not " + done + ": " + why + "."};
}

// Deletes the section that bears `name` (`newName` absent) or renames it to `newName`.
TChangeResult Edit(const std::string& path, const std::string& name,
                   const std::optional<std::string>& newName) {
  const char* done = newName ? "renamed" : "deleted";
  const std::string file = "the library file \"" + path + "\"";
  // Under the lock, the file read is the file as it stands: a puzzle saved meanwhile by
  // another program is kept, and a new name is checked against it.
  const TFileLock lock(path);
  if (!lock.Error().empty())
    return Refuse(done, name, file + " " + lock.Error() + "; it is unchanged");
  const TFileText old = ReadWholeFile(path);
  if (!old.error.empty()) return Refuse(done, name, file + " cannot be read (" + old.error + ")");

  const TIniReader reader(old.text);
  const TIniSection* section = name.empty() ? nullptr : reader.Find(name);
  if (!section) return Refuse(done, name, file + " has no puzzle of that name");
  const size_t index = static_cast<size_t>(section - reader.Sections().data());
  if (newName) {
    if (std::string refusal = CheckPuzzleName(*newName); !refusal.empty()) return {false, refusal};
    for (size_t i = 0; i < reader.Sections().size(); ++i)
      if (i != index && SameIniName(reader.Sections()[i].name, *newName))
        return Refuse(
            done, name,
            "the library already has a puzzle named \"" + reader.Sections()[i].name + "\"");
    if (section->name == *newName) return {true, {}};  // nothing to change
  }

  TIniDocument document(old.text);
  if (newName)
    document.RenameSection(name, *newName);
  else
    document.RemoveSection(name);
  const std::string text = document.Text();
  if (!ReadsAsEdited(old.text, text, index, newName))
    return Refuse(done, name,
                  file +
                      " cannot be edited safely (the change would alter how "
                      "other lines of the file read); it is unchanged");
  if (std::string failure = ReplaceFileContents(path, text); !failure.empty())
    return Refuse(done, name, file + " " + failure + "; it is unchanged");
  return {true, {}};
}

TChangeResult Guarded(const std::string& path, const std::string& name,
                      const std::optional<std::string>& newName) {
  try {
    return Edit(path, name, newName);
  } catch (const std::bad_alloc&) {
    return Refuse(newName ? "renamed" : "deleted", name,
                  "there is not enough memory; the library file \"" + path + "\" is unchanged");
  }
}

}  // namespace

TChangeResult DeletePuzzle(const std::string& path, const std::string& name) {
  return Guarded(path, name, std::nullopt);
}

TChangeResult RenamePuzzle(const std::string& path, const std::string& oldName,
                           const std::string& newName) {
  return Guarded(path, oldName, newName);
}

}  // namespace spandle
