// The sub-board table: linear probing over slots that hold part of the hash beside the id, so
// that most slots of other keys are passed over without reading their entries.
#include "solvers/exact/exact_table.h"

#include <algorithm>

namespace spandle {

TSubBoardTable::TSubBoardTable(int words) : words_(words), slots_(kFirstSlots, 0) {}

std::uint64_t TSubBoardTable::Hash(const TSubBoardKey& key) const {
  // Independent products per word, so the words do not wait on one another; mixed at the end.
  std::uint64_t h = 0;
  std::uint64_t k = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < words_; ++i) {
    h += (key.words[i] + k) * (k | 1);
    k += 0xBF58476D1CE4E5B9ull;
  }
  h ^= h >> 31;
  h *= 0x94D049BB133111EBull;
  return h ^ (h >> 29);
}

bool TSubBoardTable::Same(size_t id, const TSubBoardKey& key) const {
  return std::equal(key.words.begin(), key.words.begin() + words_, WordsOf(id));
}

size_t TSubBoardTable::Probe(const TSubBoardKey& key, std::uint64_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t s = hash & mask;; s = (s + 1) & mask) {
    const std::uint64_t slot = slots_[s];
    if (slot == 0) return s;
    if (TagOf(slot) == TagOf(hash) && Same(IdOf(slot), key)) return s;
  }
}

TSolutionCount* TSubBoardTable::Enter(const TSubBoardKey& key, std::uint64_t hash,
                                      TSolutionCount value, bool& fresh) {
  if ((size_ + 1) * 2 > slots_.size()) Grow();
  const size_t s = Probe(key, hash);
  if (slots_[s] != 0) {
    fresh = false;
    return &FilledOf(IdOf(slots_[s])).value;
  }
  if ((size_ >> kChunkBits) == chunks_.size())
    chunks_.push_back(
        {std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<size_t>(words_) << kChunkBits),
         std::make_unique_for_overwrite<TFilled[]>(kChunkMask + 1)});
  const size_t id = size_++;
  std::copy(key.words.begin(), key.words.begin() + words_, WordsOf(id));
  TFilled& filled = FilledOf(id);
  filled.value = value;
  filled.hash = hash;
  slots_[s] = SlotOf(hash, id);
  fresh = true;
  return &filled.value;
}

TSolutionCount* TSubBoardTable::Find(const TSubBoardKey& key, std::uint64_t hash) const {
  const size_t s = Probe(key, hash);
  return slots_[s] == 0 ? nullptr : &FilledOf(IdOf(slots_[s])).value;
}

void TSubBoardTable::Place(size_t id) {
  const std::uint64_t hash = FilledOf(id).hash;
  const size_t mask = slots_.size() - 1;
  size_t s = hash & mask;
  while (slots_[s] != 0) s = (s + 1) & mask;
  slots_[s] = SlotOf(hash, id);
}

void TSubBoardTable::Grow() {
  slots_.assign(slots_.size() * 2, 0);
  for (size_t id = 0; id < size_; ++id) Place(id);
}

void TSubBoardTable::Clear() {
  size_ = 0;
  chunks_.clear();
  slots_.assign(kFirstSlots, 0);
}

}  // namespace spandle
