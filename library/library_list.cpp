// A library file read once: its puzzles listed in file order.
#include <new>

#include "library/file_access.h"
#include "library/ini_index.h"
#include "library/library_file.h"

namespace spandle {

// Reads a library into memory once and answers listing and loading from there. Read and FromText
// both end in FromOwnedText, which builds the index and fills names_ and duplicateOf_ in step, so
// one position serves both. A file that cannot be read or indexed counts as existing but leaves a
// message and no names.
TLibrary::TLibrary() = default;
// Defined here because the header only declares TIniIndex, and unique_ptr needs the full type to
// destroy it.
TLibrary::~TLibrary() = default;
TLibrary::TLibrary(TLibrary&&) noexcept = default;
TLibrary& TLibrary::operator=(TLibrary&&) noexcept = default;

TLibrary TLibrary::Read(const std::string& path) {
  TFileText file;
  try {
    file = ReadWholeFile(path);
  } catch (const std::bad_alloc&) {
    file.exists = true;
    file.error = "there is not enough memory to read it";
  }
  if (!file.error.empty()) {
    TLibrary library;
    library.path_ = path;
    library.exists_ = true;
    library.message_ = "The library file \"" + path + "\" cannot be read: " + file.error + ".";
    return library;
  }
  TLibrary library = FromOwnedText(path, std::move(file.text));
  // FromOwnedText sets exists_ to true, so a missing file is corrected here.
  library.exists_ = file.exists;
  return library;
}

TLibrary TLibrary::FromText(const std::string& path, std::string_view text) {
  return FromOwnedText(path, std::string(text));
}

TLibrary TLibrary::FromOwnedText(const std::string& path, std::string text) {
  TLibrary library;
  library.path_ = path;
  library.exists_ = true;
  try {
    library.reader_ = std::make_unique<TIniIndex>(std::move(text));
    const TIniIndex& sections = *library.reader_;
    std::vector<int> listedAs(sections.Count(), -1);
    library.names_.reserve(sections.Count());
    library.duplicateOf_.reserve(sections.Count());
    for (size_t i = 0; i < sections.Count(); ++i) {
      // "[]" names no puzzle: nothing could be saved under it or chosen by it.
      if (sections.Name(i).empty()) continue;
      // Read before listedAs[i] is set, so a section that is the first of its name gets -1.
      // Sections "[]", "[A]", "[A]" give names_ A, A and duplicateOf_ -1, 0.
      const int first = listedAs[sections.FirstOfName(i)];
      listedAs[i] = static_cast<int>(library.names_.size());
      library.names_.emplace_back(sections.Name(i));
      library.duplicateOf_.push_back(first);
    }
  } catch (const std::bad_alloc&) {
    // Starting afresh drops lists that may be only partly filled.
    library = TLibrary();
    library.path_ = path;
    library.exists_ = true;
    library.message_ = "The library file \"" + path + "\" is too large to be read.";
  }
  return library;
}

int TLibrary::DuplicateOf(size_t index) const {
  return index < duplicateOf_.size() ? duplicateOf_[index] : -1;
}

TListResult ListPuzzles(const std::string& path) {
  TLibrary library = TLibrary::Read(path);
  return {library.Names(), library.Message()};
}

}  // namespace spandle
