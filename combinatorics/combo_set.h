// TComboSet: steps through the arrangements of R positions filled from the items 1..N,
// one per call of Next, in twelve kinds (combinations and permutations, with and without
// repetition, ascending and descending), and counts them.
#pragma once

#include <cstdint>

namespace spandle {

// Kinds of arrangement.
enum TComboKind : std::uint8_t {
  kCombinationsUp = 0,
  kPermutationsUp = 1,
  kCombinationsDown = 2,
  kPermutationsDown = 3,
  kCoLexCombinationsUp = 4,
  kCoLexCombinationsDown = 5,
  kRepPermutationsUp = 6,
  kRepPermutationsUp2 = 7,
  kRepPermutationsDown = 8,
  kRepCombinationsUp = 9,
  kRepCombinationsUp2 = 10,
  kRepCombinationsDown = 11,
};

inline constexpr int kComboCapacity = 600;
inline constexpr const char* kComboCapacityMessage =
    "Values for N, R, and selected type exceed max values";

// Position (counted from 1) of the current arrangement in the ascending order of its family.
// One value for the whole program, shared by every instance.
extern std::int64_t ComboRank;

class TComboSet {
 public:
  std::uint16_t N = 0;
  std::uint16_t R = 0;
  std::int64_t Count = 0;
  std::uint8_t Kind = 0;
  std::int64_t Used[kComboCapacity + 2] = {};
  std::int64_t Selected[kComboCapacity + 2] = {};  // entries 1..R: the current arrangement
  // After a Next that returned true: the entries of Selected below this position are those of
  // the arrangement before. Lets a caller rewrite only what changed.
  std::uint16_t Changed = 1;

  // Limits N and R, writes the kind's initial state, computes Count and sets ComboRank.
  // Returns the capacity message when the values exceed what the enumerator can hold,
  // nullptr otherwise. After the message N and R are 0, Count is 0 and every Next returns
  // false. A count that reaches 2^63 saturates to INT64_MAX (in kinds 1 and 3 only the
  // product R! x C(N, R); their binomial part reaching 2^63 gives the message), and a
  // descending kind's rank then starts at INT64_MAX. Allocates nothing.
  const char* Setup(std::uint16_t r, std::uint16_t n, std::uint8_t kind);

  // Advances Selected to the next arrangement; false when there is none. Allocates nothing.
  bool Next();

 private:
  // Set when the enumeration cannot yield again (the last arrangement was passed, or Setup
  // left nothing to enumerate), so that every later call stays false and changes nothing.
  bool Finished = false;
  // Kind 1 with R = N >= 2 once its first arrangement is out: every item is in use for good, so
  // a step is a plain next permutation of Selected and the flags never change.
  bool AllInUse = false;

  bool NextStep();
  bool NextPermutationsUp();
  bool NextPermutationsDown();
  bool NextCombinationsUp();
  bool NextCombinationsDown();
  bool NextCoLexUp();
  bool NextCoLexDown();
  bool NextRepPermutationsUp();
  bool NextRepPermutationsDown();
  bool NextRepCombinationsUp();
  bool NextRepCombinationsDown();
  void WriteInitialState();
  const char* ComputeCount();
};

// Kind 1 with R = N, the permutation search's inner loop, runs inline in the caller: the
// next permutation of positions 1..R. Selected[0] is 0, below every item, so it ends the
// walk back without a bound check. The last step and every other kind go out of line.
inline bool TComboSet::Next() {
  if (AllInUse) {
    std::int64_t* const last = Selected + R;
    std::int64_t* pivot = last - 1;
    std::int64_t held = *pivot;
    std::int64_t right = *last;
    // Keeps the compiler from pairing the two entries into one 16-byte load and store: the
    // other steps store them one by one, and a wide load of narrow stores stalls.
#if defined(__GNUC__)
    __asm__("" : "+r"(held), "+r"(right));
#endif
    if (held < right) {  // half of all steps: swap the last two
      *pivot = right;
      *last = held;
      Changed = static_cast<std::uint16_t>(R - 1);
      ++ComboRank;
      return true;
    }
    while (held > right) {
      right = held;
      held = *--pivot;
    }
    if (pivot != Selected) {
      std::int64_t* larger = last;
      while (*larger < held) --larger;
      *pivot = *larger;
      *larger = held;
      for (std::int64_t *a = pivot + 1, *b = last; a < b; ++a, --b) {
        const std::int64_t t = *a;
        *a = *b;
        *b = t;
      }
      Changed = static_cast<std::uint16_t>(pivot - Selected);
      ++ComboRank;
      return true;
    }
  }
  return NextStep();
}

// The enumerator instance the searches use.
extern TComboSet SharedComboSet;

}  // namespace spandle
