// A whole number of any size built from digits of mixed radix, for packing a puzzle into a
// short code. The first digit put in is the first taken out, so the radix of a digit may
// depend on the digits before it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace spandle {

class TMixedRadixWriter {
 public:
  // Adds `digit` (0 <= digit < radix).
  void Put(std::uint32_t digit, std::uint32_t radix) { digits_.push_back({digit, radix}); }
  // The number written in base `base`, most significant digit first (at least one digit).
  std::vector<std::uint32_t> InBase(std::uint32_t base) const;

 private:
  struct TDigit {
    std::uint32_t digit, radix;
  };
  std::vector<TDigit> digits_;
};

class TMixedRadixReader {
 public:
  // The number given in base `base`, most significant digit first.
  TMixedRadixReader(const std::vector<std::uint32_t>& digits, std::uint32_t base);
  // The next digit of radix `radix`.
  std::uint32_t Take(std::uint32_t radix);
  // Every digit has been taken: nothing of the number is left over.
  bool Exhausted() const { return limbs_.empty(); }

 private:
  std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limbs
};

}  // namespace spandle
