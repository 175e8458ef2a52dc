// The generator's random numbers: xoshiro256** seeded through splitmix64, and its own mapping
// to ranges, so that one seed gives the same puzzle with every compiler and library.
#pragma once

#include <cstdint>

namespace spandle {

class TRandom {
 public:
  explicit TRandom(std::uint64_t seed) {
    for (std::uint64_t& word : s_) word = SplitMix(seed);
  }

  std::uint64_t Next() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }

  // A number from 0 to n - 1 (n > 0), every one equally likely: draws that would favour the
  // low numbers are drawn again.
  std::uint64_t Below(std::uint64_t n) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    for (;;) {
      const std::uint64_t x = Next();
      if (x < limit) return x % n;
    }
  }
  int Between(int low, int high) {  // low..high, both included
    return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low + 1)));
  }

  // Fisher-Yates, from the last element down.
  template <class T>
  void Shuffle(T* first, int count) {
    for (int i = count - 1; i > 0; --i) {
      const int j = static_cast<int>(Below(static_cast<std::uint64_t>(i) + 1));
      T tmp = first[i];
      first[i] = first[j];
      first[j] = tmp;
    }
  }

  static std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t s_[4];
};

}  // namespace spandle
