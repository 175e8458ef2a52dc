// The profile layer's table: linear probing on a 64-bit hash of each key.
#include "solvers/exact/exact_profile_layer.h"

#include <cstring>

namespace spandle {
// Merges equal byte-string keys into one entry by summing their ways. Add probes linearly from the
// hash's low bits; an occupied slot holds an entry number plus one, and that entry gives the key's
// place in the arena. Grow rebuilds the slots alone, so entry numbers and offsets stay valid.
std::uint64_t TProfileLayer::Hash(std::span<const std::uint8_t> key) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ key.size();
  size_t i = 0;
  for (; i + 8 <= key.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, key.data() + i, 8);
    h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  std::uint64_t tail = 0;
  for (size_t s = 0; i < key.size(); ++i, s += 8) tail |= std::uint64_t{key[i]} << s;
  h = (h ^ tail) * 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}

void TProfileLayer::Clear() {
  arena_.clear();
  entries_.clear();
  slots_.assign(1024, 0);
}

void TProfileLayer::Grow() {
  slots_.assign(slots_.size() * 2, 0);
  const size_t mask = slots_.size() - 1;
  for (size_t e = 0; e < entries_.size(); ++e) {
    // The stored hash is enough to place an entry again; the keys are already distinct, so no
    // bytes are compared.
    size_t s = entries_[e].hash & mask;
    while (slots_[s]) s = (s + 1) & mask;
    slots_[s] = static_cast<std::uint32_t>(e + 1);
  }
}

bool TProfileLayer::Add(std::span<const std::uint8_t> key, std::uint64_t hash,
                        TSolutionCount ways) {
  if (slots_.empty()) slots_.assign(1024, 0);
  const size_t mask = slots_.size() - 1;
  size_t s = hash & mask;
  for (; slots_[s]; s = (s + 1) & mask) {
    TEntry& entry = entries_[slots_[s] - 1];
    if (entry.hash == hash && entry.length == key.size() &&
        std::memcmp(arena_.data() + entry.offset, key.data(), key.size()) == 0) {
      entry.ways += ways;
      return false;
    }
  }
  // The offset is the arena's size before the key is appended, so the entry must be made first.
  entries_.push_back({ways, hash, static_cast<std::uint32_t>(arena_.size()),
                      static_cast<std::uint32_t>(key.size())});
  arena_.insert(arena_.end(), key.begin(), key.end());
  slots_[s] = static_cast<std::uint32_t>(entries_.size());
  // With 1024 slots, the 513th entry doubles the table. The free half guarantees that each probe
  // ends.
  if (entries_.size() * 2 > slots_.size()) Grow();
  return true;
}

}  // namespace spandle
