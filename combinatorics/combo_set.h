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

  // Limits N and R, writes the kind's initial state, computes Count and sets ComboRank.
  // Returns the capacity message when the values exceed what the enumerator can hold,
  // nullptr otherwise. Allocates nothing.
  const char* Setup(std::uint16_t r, std::uint16_t n, std::uint8_t kind);

  // Advances Selected to the next arrangement; false when there is none. Allocates nothing.
  bool Next();

 private:
  // Set when the enumeration cannot yield again (the last arrangement was passed, or Setup
  // left nothing to enumerate), so that every later call stays false and changes nothing.
  bool Finished = false;
  // Kind 1 with R = N once its first arrangement is out: every item is in use for good, so
  // a step is a plain next permutation of Selected and the flags never change.
  bool AllInUse = false;

  bool NextPermutationsUp();
  bool NextPermutationsUpFull();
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

// The enumerator instance the searches use.
extern TComboSet SharedComboSet;

}  // namespace spandle
