// Any bytes as a puzzle code, and any bytes decoded into a puzzle to be coded. A code is read
// or refused with a message; a code read gives a puzzle whose own code reads back as the same
// puzzle; a puzzle that gets a code reads back from it unchanged.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "library/puzzle_code.h"

namespace {

using namespace spandle;

void RoundTrip(const TPuzzle& puzzle) {
  const TPuzzleCodeResult coded = PuzzleCode(puzzle);
  if (!coded.ok) {
    FUZZ_CHECK(!coded.message.empty());
    return;
  }
  FUZZ_CHECK(coded.code.starts_with(kPuzzleCodePrefix));
  FUZZ_CHECK(LooksLikePuzzleCode(coded.code));
  const TCodeReading again = ReadPuzzleCode(coded.code);
  FUZZ_CHECK(again.ok);
  FUZZ_CHECK(again.puzzle == puzzle);
}

// The first bytes shape a puzzle: size, rules, cells, letters.
TPuzzle PuzzleFrom(const uint8_t* data, size_t size) {
  size_t at = 0;
  const auto next = [&]() -> unsigned { return at < size ? data[at++] : 0; };
  const unsigned shape = next(), flags = next();
  TPuzzle p;
  p.grid = TBoardrec(3 + static_cast<int>(shape % 3), 3 + static_cast<int>(shape / 3 % 3), kBlank);
  p.rules = {(flags & 1) != 0, (flags & 2) != 0};
  for (int c = 0; c < p.grid.Cols(); ++c)
    for (int r = 0; r < p.grid.Rows(); ++r) {
      const unsigned b = next();
      p.grid[c][r] = b % 4 == 0   ? kBlack
                     : b % 4 == 1 ? static_cast<char>('A' + b / 4 % 26)
                                  : kBlank;
    }
  const unsigned letters = next() % 40;
  for (unsigned i = 0; i < letters; ++i) {
    const unsigned b = next();
    p.letters += (flags & 4) ? static_cast<char>(b) : static_cast<char>('A' + b % 26);
  }
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TCodeReading reading = ReadPuzzleCode(text);
  if (reading.ok)
    RoundTrip(reading.puzzle);
  else
    FUZZ_CHECK(!reading.message.empty());
  RoundTrip(PuzzleFrom(data, size));
  return 0;
}
