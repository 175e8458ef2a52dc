// Adding many new puzzles to the library in one locked save: the file is read, grown and
// replaced once for the lot, so that adding costs about what writing the puzzles costs.
#include <new>
#include <unordered_set>

#include "library/file_access.h"
#include "library/file_lock.h"
#include "library/ini_document.h"
#include "library/ini_scan.h"
#include "library/ini_value.h"
#include "library/library_file.h"
#include "library/name_match.h"
#include "library/save_check.h"
#include "library/saved_entries.h"

namespace spandle {
namespace {

// Turns a batch of save requests into new sections at the end of the file. SavedEntries checks
// each request before the lock is taken, so one refused request refuses the whole batch. Under the
// lock the names already in the file are gathered, requests whose name is taken are skipped, and
// the rest become one new text, which ReadsAsAppended must accept before it replaces the file.
// AppendPuzzles turns a lack of memory into a refusal as well.
TAppendResult Refuse(const std::string& why) { return {false, why, {}}; }

TAppendResult Append(const std::string& path, const std::vector<TSaveRequest>& requests) {
  std::vector<std::pair<std::string, TKeyValues>> entries(requests.size());
  for (size_t i = 0; i < requests.size(); ++i) {
    entries[i].first = requests[i].name;
    if (std::string refusal = SavedEntries(requests[i], entries[i].second); !refusal.empty())
      return Refuse(refusal);
  }

  const std::string file = "the library file \"" + path + "\"";
  const std::string notAdded = "The puzzles were not added: " + file;
  // Held until the function returns, so the names gathered below still describe the file when it
  // is replaced.
  const TFileLock lock(path);
  if (!lock.Error().empty()) return Refuse(notAdded + " " + lock.Error() + ".");
  const TFileText old = ReadWholeFile(path);
  if (!old.error.empty()) return Refuse(notAdded + " cannot be read (" + old.error + ").");

  TAppendResult result;
  result.added.assign(requests.size(), false);
  // The names the file has, as names match.
  std::unordered_set<std::string> taken;
  ScanIniText(old.text, [&taken](const TIniItemView& item) {
    if (item.kind == TIniItemView::Kind::Heading) taken.insert(IniNameKey(item.name));
    return true;
  });
  std::vector<std::pair<std::string, TKeyValues>> added;
  std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> sections;
  for (size_t i = 0; i < requests.size(); ++i) {
    const std::string& name = entries[i].first;
    // The insert fails for a name from the file and for one that an earlier request has just put
    // in. With A in the file, requests A, B, B give added = false, true, false.
    if (!taken.insert(IniNameKey(name)).second) continue;
    std::vector<std::vector<std::string>> lines;
    for (const auto& [key, value] : entries[i].second) lines.push_back(EntryLines(key, value));
    sections.emplace_back(name, std::move(lines));
    // `name` refers into entries[i], so the move must come after its last use.
    added.push_back(std::move(entries[i]));
    result.added[i] = true;
  }
  result.ok = true;
  // A batch with every name taken, or an empty one, succeeds without rewriting the file.
  if (added.empty()) return result;

  const std::string text = TIniDocument::WithSectionsAdded(old.text, sections);
  if (!ReadsAsAppended(old.text, text, added))
    return Refuse(notAdded +
                  " cannot be edited safely (the new lines would change how other "
                  "lines of the file read); it is unchanged.");
  if (std::string failure = ReplaceFileContents(path, text); !failure.empty())
    return Refuse(notAdded + " " + failure + (old.exists ? "; it is unchanged." : "."));
  return result;
}

}  // namespace

TAppendResult AppendPuzzles(const std::string& path, const std::vector<TSaveRequest>& requests) {
  try {
    return Append(path, requests);
  } catch (const std::bad_alloc&) {
    return Refuse("The puzzles were not added: there is not enough memory; the library file \"" +
                  path + "\" is unchanged.");
  }
}

}  // namespace spandle
