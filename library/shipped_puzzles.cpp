// Bringing the shipped puzzles into the user's own library: a copy of the shipped library on
// first use, later only the shipped puzzles that were never offered before.
#include <filesystem>

#include "library/file_access.h"
#include "library/file_lock.h"
#include "library/ini_document.h"
#include "library/ini_reader.h"
#include "library/ini_value.h"
#include "library/library_file.h"
#include "library/library_location.h"
#include "library/name_match.h"

namespace spandle {
namespace {

bool HasName(const std::vector<std::string>& names, const std::string& name) {
  return FindIniName(names, name) != nullptr;
}

// The record: one name to a line; blank lines are nothing.
std::vector<std::string> ParseOffered(const std::string& text) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) names.push_back(std::move(line));
    start = end + 1;
  }
  return names;
}

std::string OfferedText(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  return text;
}

// Section names as the listing shows them.
std::vector<std::string> PuzzleNames(const TIniReader& reader) {
  std::vector<std::string> names;
  for (const TIniSection& section : reader.Sections())
    if (!section.name.empty()) names.push_back(section.name);
  return names;
}

std::string Failure(const std::string& path, const std::string& why) {
  return "Your library \"" + path +
         "\" could not take in the puzzles that ship with Spandle: " + why + ". It is unchanged.";
}

// The first value of a key is the one read; a repeat is not copied.
void CopySection(const std::string& name, const TIniSection& section, TIniDocument& document) {
  std::vector<std::string> copied;
  for (const auto& [key, value] : section.entries) {
    if (HasName(copied, key)) continue;
    copied.push_back(key);
    document.SetEntry(name, key, EntryLines(key, value));
  }
}

// The user's library text with the shipped puzzles never offered before added (empty when
// none is added); their names join `offered`, the added ones `result.added`. False, with
// result.message saying why, when the new text would not read back as written.
bool AddUnoffered(const std::string& path, const std::string& userText, const TIniReader& shipped,
                  std::vector<std::string>& offered, TOfferResult& result, std::string& newText) {
  const std::vector<std::string> own = PuzzleNames(TIniReader(userText));
  TIniDocument document(userText);
  for (const std::string& name : PuzzleNames(shipped)) {
    if (HasName(offered, name)) continue;
    offered.push_back(name);
    if (HasName(own, name)) continue;  // the user's puzzle of that name stays
    const TIniSection* section = shipped.Find(name);
    if (!section || section->entries.empty()) continue;
    CopySection(name, *section, document);
    result.added.push_back(name);
  }
  if (result.added.empty()) return true;
  newText = document.Text();
  // The new text must read as the old puzzles followed by the added ones.
  std::vector<std::string> expected = own;
  expected.insert(expected.end(), result.added.begin(), result.added.end());
  if (PuzzleNames(TIniReader(newText)) != expected) {
    result.added.clear();
    result.message = Failure(path, "the new puzzles would not read back as written");
    return false;
  }
  return true;
}

// One pass over the user's file as it is now. `retry` is set when the file changed while the
// pass was working (another Spandle saved into it): nothing was written then.
TOfferResult OfferOnce(const TLibraryLocation& location, const std::string& shippedText,
                       const TIniReader& shipped, bool& retry) {
  TOfferResult result;
  retry = false;
  const TFileText user = ReadWholeFile(location.path);
  if (user.exists && !user.error.empty()) return result;  // the listing reports it

  const TFileText record = ReadWholeFile(location.offeredPath);
  std::vector<std::string> offered =
      record.error.empty() ? ParseOffered(record.text) : std::vector<std::string>{};
  const size_t offeredBefore = offered.size();

  std::string newText;
  if (!user.exists) {
    // A missing library (first use, or removed by its user) starts again as the shipped one.
    newText = shippedText;
    offered = PuzzleNames(shipped);
    result.created = true;
  } else if (!AddUnoffered(location.path, user.text, shipped, offered, result, newText)) {
    return result;
  }

  if (result.created || !result.added.empty()) {
    const TFileText now = ReadWholeFile(location.path);
    if (now.exists != user.exists || now.text != user.text) {
      retry = true;
      return {};
    }
    if (std::string why = ReplaceFileContents(location.path, newText); !why.empty()) {
      result = {};
      result.message = Failure(location.path, "the file " + why);
      return result;
    }
  }
  // The record follows the library: should it fail, a later start finds the puzzles in the
  // library already and only records them.
  if (result.created || offered.size() != offeredBefore || !record.exists)
    ReplaceFileContents(location.offeredPath, OfferedText(offered));
  return result;
}

}  // namespace

TOfferResult OfferShippedPuzzles(const TLibraryLocation& location) {
  TOfferResult result;
  if (!location.installed || location.shippedPath.empty() || location.offeredPath.empty())
    return result;
  const TFileText shippedFile = ReadWholeFile(location.shippedPath);
  if (!shippedFile.exists) return result;
  if (!shippedFile.error.empty()) {
    result.message = "The puzzles that ship with Spandle (\"" + location.shippedPath +
                     "\") cannot be read: " + shippedFile.error + ".";
    return result;
  }
  const TIniReader shipped(shippedFile.text);

  const std::filesystem::path folder = std::filesystem::path(location.path).parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) {
    result.message = "The folder \"" + folder.string() +
                     "\" for your library cannot be made: " + ec.message() + ".";
    return result;
  }
  // The library and its record change together under the library's lock, so that a save by
  // another Spandle meanwhile is read before the shipped puzzles are added to it.
  const TFileLock lock(location.path);
  if (!lock.Error().empty()) {
    result.message = Failure(location.path, "the file " + lock.Error());
    return result;
  }
  for (int attempt = 0; attempt < 5; ++attempt) {
    bool retry = false;
    result = OfferOnce(location, shippedFile.text, shipped, retry);
    if (!retry) return result;
  }
  return result;
}

}  // namespace spandle
