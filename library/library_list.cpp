// A library file read once: its puzzles listed in file order.
#include <new>

#include "library/file_access.h"
#include "library/ini_reader.h"
#include "library/library_file.h"

namespace spandle {

TLibrary::TLibrary() = default;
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
  TLibrary library = FromText(path, file.text);
  library.exists_ = file.exists;
  return library;
}

TLibrary TLibrary::FromText(const std::string& path, std::string_view text) {
  TLibrary library;
  library.path_ = path;
  library.exists_ = true;
  try {
    library.reader_ = std::make_unique<TIniReader>(text);
    const std::vector<TIniSection>& sections = library.reader_->Sections();
    std::vector<int> listedAs(sections.size(), -1);
    for (size_t i = 0; i < sections.size(); ++i) {
      // "[]" names no puzzle: nothing could be saved under it or chosen by it.
      if (sections[i].name.empty()) continue;
      const int first = listedAs[library.reader_->FirstOfName(i)];
      listedAs[i] = static_cast<int>(library.names_.size());
      library.names_.push_back(sections[i].name);
      library.duplicateOf_.push_back(first);
    }
  } catch (const std::bad_alloc&) {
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
