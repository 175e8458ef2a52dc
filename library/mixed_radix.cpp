// Mixed-radix numbers on 32-bit limbs: only multiplication and division by small numbers.
#include "library/mixed_radix.h"

#include <algorithm>

namespace spandle {
namespace {

using TLimbs = std::vector<std::uint32_t>;  // least significant first

// Computes n * factor + add in place, from the lowest limb up. An empty `n` stands for zero, so
// the result is then `add` alone, and zero stays empty.
void MultiplyAdd(TLimbs& n, std::uint32_t factor, std::uint32_t add) {
  std::uint64_t carry = add;
  for (std::uint32_t& limb : n) {
    // Cannot overflow: the largest product plus the largest carry is (2^32 - 1) * 2^32.
    const std::uint64_t v = static_cast<std::uint64_t>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(v);
    carry = v >> 32;
  }
  if (carry) n.push_back(static_cast<std::uint32_t>(carry));
}

std::uint32_t DivideSmall(TLimbs& n, std::uint32_t divisor) {
  std::uint64_t rest = 0;
  for (size_t i = n.size(); i-- > 0;) {
    // `rest` is below `divisor`, so the quotient fits in one limb.
    const std::uint64_t v = (rest << 32) | n[i];
    n[i] = static_cast<std::uint32_t>(v / divisor);
    rest = v % divisor;
  }
  while (!n.empty() && n.back() == 0) n.pop_back();
  return static_cast<std::uint32_t>(rest);
}

}  // namespace

std::vector<std::uint32_t> TMixedRadixWriter::InBase(std::uint32_t base) const {
  TLimbs n;
  // Working back from the last digit leaves the first one lowest, where Take finds it first.
  // Put(1, 3), Put(2, 4) gives 2 * 3 + 1 = 7; Take(3) returns 1 and leaves 2.
  for (size_t i = digits_.size(); i-- > 0;) MultiplyAdd(n, digits_[i].radix, digits_[i].digit);
  while (!n.empty() && n.back() == 0) n.pop_back();
  std::vector<std::uint32_t> out;
  while (!n.empty()) out.push_back(DivideSmall(n, base));
  if (out.empty()) out.push_back(0);
  std::reverse(out.begin(), out.end());
  return out;
}

TMixedRadixReader::TMixedRadixReader(const std::vector<std::uint32_t>& digits, std::uint32_t base) {
  for (std::uint32_t d : digits) MultiplyAdd(limbs_, base, d);
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

// Once the number is used up this returns 0, so trailing zero digits still read back correctly.
std::uint32_t TMixedRadixReader::Take(std::uint32_t radix) { return DivideSmall(limbs_, radix); }

}  // namespace spandle
