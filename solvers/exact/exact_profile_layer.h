// One layer of the profile count: the distinct states reached after the same number of cells,
// each a short byte string, with the number of ways to reach it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "solvers/exact/exact_count.h"

namespace spandle {

// Cache-line aligned: the parts of a layer are filled side by side by several threads.
class alignas(64) TProfileLayer {
 public:
  void Clear();
  // Adds `ways` to the state `key`, entering the state when it is new; true when it was.
  bool Add(std::span<const std::uint8_t> key, TSolutionCount ways) {
    return Add(key, Hash(key), ways);
  }
  // The same with the key's hash already taken (the counter splits layers by its top bits).
  bool Add(std::span<const std::uint8_t> key, std::uint64_t hash, TSolutionCount ways);
  static std::uint64_t Hash(std::span<const std::uint8_t> key);

  size_t Size() const { return entries_.size(); }
  // The memory the table holds, spare room included.
  size_t Bytes() const {
    return arena_.capacity() + entries_.capacity() * sizeof(TEntry) +
           slots_.capacity() * sizeof(std::uint32_t);
  }
  std::span<const std::uint8_t> Key(size_t i) const {
    return {arena_.data() + entries_[i].offset, entries_[i].length};
  }
  TSolutionCount Ways(size_t i) const { return entries_[i].ways; }

 private:
  struct TEntry {
    TSolutionCount ways;
    std::uint64_t hash;
    std::uint32_t offset;
    std::uint32_t length;
  };
  void Grow();

  // All keys back to back: one allocation for the layer instead of one per state.
  std::vector<std::uint8_t> arena_;
  std::vector<TEntry> entries_;
  // Open addressing over entry numbers plus one (0: free); never more than half full.
  std::vector<std::uint32_t> slots_;
};

}  // namespace spandle
