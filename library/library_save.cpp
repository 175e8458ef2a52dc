// Saving one puzzle: the new file text is built and checked in memory, then replaces the old
// file in one rename, so the library is never left half written.
#include <algorithm>

#include "library/cell_coding.h"
#include "library/file_access.h"
#include "library/file_lock.h"
#include "library/ini_document.h"
#include "library/ini_reader.h"
#include "library/ini_value.h"
#include "library/library_file.h"
#include "library/save_check.h"
#include "library/saved_entries.h"
#include "puzzle/analysis.h"

namespace spandle {
namespace {

// Turns one puzzle into key and value pairs and writes them into its section of the library.
// SavedEntries checks the request and makes the pairs without touching the file, which lets the
// batch append share it. Save then locks and reads the file, sets each pair in a TIniDocument, and
// has ReadsAsSaved check the resulting text before the file is replaced. A refusal at any step
// comes back as a message in the result.
TSaveResult Refuse(const std::string& name, const std::string& why) {
  return {false, "The puzzle \"" + name + "\" was not saved: " + why + "."};
}

// The memo's line breaks, whatever their form, are stored as "\n".
std::string UnifyLineBreaks(const std::string& text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      result += text[i];
      continue;
    }
    result += '\n';
    // A "\r\n" pair is one break, so its "\n" is skipped: "a\r\nb\rc" becomes "a\nb\nc".
    // EntryLines requires a value without carriage returns.
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return result;
}

}  // namespace

// Returns an empty string on success, else the whole message. The case text is checked after
// `written` is filled, so a caller must look at the message before using the pairs.
std::string SavedEntries(const TSaveRequest& request, TKeyValues& written) {
  const std::string& name = request.name;
  if (std::string refusal = CheckPuzzleName(name); !refusal.empty()) return refusal;
  auto refuse = [&](const std::string& why) { return Refuse(name, why).message; };

  const TBoardrec& grid = request.grid;
  if (grid.Cols() < kMinSide || grid.Cols() > kMaxSide || grid.Rows() < kMinSide ||
      grid.Rows() > kMaxSide)
    return refuse("its grid of " + std::to_string(grid.Cols()) + " x " +
                  std::to_string(grid.Rows()) + " cells is not 3 to 5 columns by 3 to 5 rows");
  if (const std::string fault = LetterSetFault(request.FillLetters); !fault.empty()) {
    // Said after the puzzle's name: no capital, no full stop.
    std::string why = fault.substr(0, fault.size() - 1);
    // Fits only a sentence that begins with "T", since the first letter is overwritten, not
    // lowered.
    why[0] = 't';
    return refuse(why);
  }
  // The letters must stay on one line. Blanks before "<<<" do not help, as FitsOneLine skips them
  // before it looks.
  if (!FitsOneLine(request.FillLetters))
    return refuse(
        "its letters hold a line break, a NUL or a leading \"<<<\", which the "
        "library file cannot keep");
  const std::string black = EncodeBlack(grid);
  const std::string prefill = EncodePrefill(grid, request.PrefillCells);
  if (!FitsOneLine(prefill))
    return refuse("a given cell holds a line break or a NUL, which the library file cannot keep");

  written = {
      {"Cols", std::to_string(grid.Cols())},
      {"Rows", std::to_string(grid.Rows())},
      {"OrigAvailable", request.FillLetters},
      {"DiagRule", request.rules.DiagRule ? "1" : "0"},
      {"Consecrule", request.rules.ConsecRule ? "1" : "0"},
      {"Black", black},
      {"Prefill", prefill},
  };
  if (request.textVisible) {
    // Line breaks are allowed here, because EntryLines can write a block, but a NUL has no form in
    // the file.
    if (request.text.find('\0') != std::string::npos)
      return refuse("its case text holds a NUL character");
    written.emplace_back("Text", UnifyLineBreaks(request.text));
  }
  return {};
}

namespace {

TSaveResult Save(const std::string& path, const TSaveRequest& request) {
  const std::string& name = request.name;
  TKeyValues written;
  if (std::string refusal = SavedEntries(request, written); !refusal.empty())
    return {false, refusal};

  const std::string file = "the library file \"" + path + "\"";
  // Read, changed and replaced under the lock: a puzzle that another program saves meanwhile
  // is in the text read here, and stays.
  const TFileLock lock(path);
  if (!lock.Error().empty()) return Refuse(name, file + " " + lock.Error() + "; it is unchanged");
  const TFileText old = ReadWholeFile(path);
  if (!old.error.empty()) return Refuse(name, file + " cannot be read (" + old.error + ")");
  // Checked against the text read under the lock, so no puzzle saved by another program through
  // that lock can slip in between this check and the replacement.
  if (request.onlyNew) {
    const TIniReader reader(old.text);
    if (const TIniSection* section = reader.Find(name))
      return Refuse(name, "another program has just saved a puzzle named \"" + section->name +
                              "\" into " + file + "; save again to replace it");
  }

  TIniDocument document(old.text);
  // A value may take several lines: the text "a\nb" becomes "Text=<<<END_OF_TEXT", "a", "b",
  // "END_OF_TEXT".
  for (const auto& [key, value] : written) document.SetEntry(name, key, EntryLines(key, value));
  const std::string text = document.Text();
  if (!ReadsAsSaved(old.text, text, name, written))
    return Refuse(name, file +
                            " cannot be edited safely (the new lines would change how other "
                            "lines of the file read); it is unchanged");

  // Without an old file there is nothing to call unchanged, so the message leaves that part out.
  if (std::string failure = ReplaceFileContents(path, text); !failure.empty())
    return Refuse(name, file + " " + failure + (old.exists ? "; it is unchanged" : ""));
  return {true, {}};
}

}  // namespace

TSaveResult SavePuzzle(const std::string& path, const TSaveRequest& request) {
  try {
    return Save(path, request);
  } catch (const std::bad_alloc&) {
    return Refuse(request.name, "there is not enough memory to save it; the library file \"" +
                                    path + "\" is unchanged");
  }
}

}  // namespace spandle
