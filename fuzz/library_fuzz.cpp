// Any bytes as a library file. Every listed puzzle loads or is refused with a message; a save
// under a listed name and under a new one either is refused and leaves the file as it was, or
// changes only its own section: every other section's lines stay byte for byte, and loading
// the saved name gives back the saved puzzle.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "library/ini_reader.h"
#include "library/ini_scan.h"
#include "library/ini_value.h"
#include "library/library_file.h"
#include "library/name_match.h"

namespace spandle {
namespace {

// A folder of its own for this process, in memory where the machine has one (saves flush).
// Kept for the whole run (never freed), so that the clean-up at exit can still read it.
const std::string& Folder() {
  static const std::string* folder = [] {
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    auto* made = new std::string(std::string(base) + "/spandle-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(*made);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return made;
  }();
  return *folder;
}

const std::string& LibraryPath() {
  static const std::string* path = new std::string(Folder() + "/" + kLibraryFileName);
  return *path;
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of each section, heading to the next heading, and the lines before the first.
std::vector<std::string> SectionTexts(const std::string& text) {
  const std::vector<TIniLine> lines = SplitIniLines(text);
  const TIniReader reader(text);
  std::vector<std::string> texts;
  auto join = [&](size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to && i < lines.size(); ++i) s += lines[i].body + lines[i].eol;
    return s;
  };
  const auto& sections = reader.Sections();
  texts.push_back(join(0, sections.empty() ? lines.size() : sections[0].firstLine));
  for (const TIniSection& s : sections) texts.push_back(join(s.firstLine, s.endLine));
  return texts;
}

TSaveRequest Request(const std::string& name, const uint8_t* data, size_t size) {
  TSaveRequest request;
  request.name = name;
  const uint8_t pick = size ? data[size - 1] : 0;
  request.grid = TBoardrec(3 + pick % 3, 3 + (pick / 3) % 3, kBlank);
  request.grid[0][0] = kBlack;
  request.grid[1][1] = 'B';
  request.FillLetters = "ABCDEFGHIJ";
  request.rules = {(pick & 0x40) != 0, (pick & 0x80) != 0};
  request.PrefillCells = {{1, 1}, {0, 0}};
  request.textVisible = (pick & 0x20) != 0;
  const char* texts[] = {"", "plain", " padded ", "two\nlines", "<<<END", "END_OF_TEXT\nx"};
  request.text = texts[pick % 6];
  return request;
}

void CheckSave(const std::string& before, const TSaveRequest& request) {
  const std::string& path = LibraryPath();
  WriteFile(path, before);
  const TSaveResult result = SavePuzzle(path, request);
  const std::string after = ReadFile(path);
  if (!result.ok) {
    FUZZ_CHECK(!result.message.empty());
    FUZZ_CHECK(after == before);
    return;
  }
  const TIniReader old(before);
  const TIniSection* target = old.Find(request.name);
  const std::vector<std::string> was = SectionTexts(before), is = SectionTexts(after);
  if (target) {
    const size_t index = static_cast<size_t>(target - old.Sections().data()) + 1;
    FUZZ_CHECK(was.size() == is.size());
    for (size_t i = 0; i < was.size(); ++i) FUZZ_CHECK(i == index || was[i] == is[i]);
  } else {
    // A new section at the end: the old text stands before it, at most a line end added.
    FUZZ_CHECK(is.size() == was.size() + 1);
    FUZZ_CHECK(after.starts_with(before));
  }
  const TLoadResult loaded = LoadPuzzle(path, request.name);
  FUZZ_CHECK(loaded.ok);
  FUZZ_CHECK(loaded.puzzle.puzzle.grid == request.grid);
  FUZZ_CHECK(loaded.puzzle.puzzle.letters == request.FillLetters);
  FUZZ_CHECK(loaded.puzzle.puzzle.rules.ConsecRule == request.rules.ConsecRule);
  FUZZ_CHECK(loaded.puzzle.puzzle.rules.DiagRule == request.rules.DiagRule);
  if (request.textVisible) FUZZ_CHECK(loaded.puzzle.text == ValueAsRead(request.text));
  // Every other puzzle reads as before.
  const TLibrary libraryBefore = TLibrary::FromText("before", before);
  const TLibrary libraryAfter = TLibrary::FromText("after", after);
  for (const std::string& name : libraryBefore.Names()) {
    if (SameIniName(name, request.name)) continue;
    const TLoadResult a = libraryBefore.Load(name), b = libraryAfter.Load(name);
    FUZZ_CHECK(a.ok == b.ok && a.puzzle.puzzle.grid == b.puzzle.puzzle.grid &&
               a.puzzle.puzzle.letters == b.puzzle.puzzle.letters &&
               a.puzzle.text == b.puzzle.text && a.puzzle.hint == b.puzzle.hint);
  }
}

}  // namespace
}  // namespace spandle

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace spandle;
  if (size > 1 << 16) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const TLibrary library = TLibrary::FromText("fuzz", text);
  FUZZ_CHECK(library.Message().empty());
  for (size_t i = 0; i < library.Names().size(); ++i) {
    const TLoadResult loaded = library.Load(library.Names()[i]);
    FUZZ_CHECK(loaded.ok || !loaded.message.empty());
    const int cols = loaded.puzzle.puzzle.grid.Cols();
    if (loaded.ok) FUZZ_CHECK(cols >= kMinSide && cols <= kMaxSide);
    const int earlier = library.DuplicateOf(i);
    FUZZ_CHECK(earlier < static_cast<int>(i));
    if (earlier >= 0) FUZZ_CHECK(SameIniName(library.Names()[earlier], library.Names()[i]));
  }
  if (!library.Names().empty())
    CheckSave(text, Request(library.Names()[size % library.Names().size()], data, size));
  CheckSave(text, Request("Fuzz puzzle", data, size));
  return 0;
}
