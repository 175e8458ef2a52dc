// The search's table of solved sub-boards: open addressing over entries kept in chunks, so
// that an entry stays where it is while the table grows (the search fills an entry in after it
// has searched the sub-board, the table having grown meanwhile).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "solvers/exact/exact_count.h"
#include "solvers/exact/exact_model.h"

namespace spandle {

// A sub-board: its open cells, each type's places, then the copies left four to a word. Only
// the first words, as many as the puzzle's types need, are in use; the others stay zero.
// The words of a key in use with `types` types; the copies left start at word 1 + types.
constexpr int SubBoardKeyWords(int types) { return 1 + types + (types + 3) / 4; }

struct TSubBoardKey {
  std::array<std::uint32_t, SubBoardKeyWords(kMaxTypes)> words{};
};

class TSubBoardTable {
 public:
  // `words`: the words of a key in use (SubBoardKeyWords).
  explicit TSubBoardTable(int words);

  std::uint64_t Hash(const TSubBoardKey& key) const;
  // Fetches the slot where the key's search starts, ahead of Enter or Find.
  void Prefetch(std::uint64_t hash) const {
    __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  }
  // The key's entry; a new one holding `value` when it is not there yet (`fresh`).
  TSolutionCount* Enter(const TSubBoardKey& key, std::uint64_t hash, TSolutionCount value,
                        bool& fresh);
  // The key's entry, null when it is not there.
  TSolutionCount* Find(const TSubBoardKey& key, std::uint64_t hash) const;
  size_t Size() const { return size_; }
  void Clear();

 private:
  // Entries are kept in chunks of 2^kChunkBits, each key in as many words as the puzzle uses:
  // under both rules a 5 x 5 puzzle has some twelve types, and a key of all the words would
  // be twice the size. Left unset when a chunk is made (zeroing a chunk cost more than its
  // first uses); every field is written when the entry is entered.
  struct TFilled {
    TSolutionCount value;
    std::uint64_t hash;
  };
  struct TChunk {
    std::unique_ptr<std::uint32_t[]> words;
    std::unique_ptr<TFilled[]> filled;
  };
  // Small chunks and a small first set of slots: most counts are of a few nodes, and with
  // larger ones each count freed more than the allocator keeps, which handed the memory back
  // to the system and took it again, fresh pages, on the next count (a decision of eight
  // nodes took twice as long).
  static constexpr int kChunkBits = 8;
  static constexpr size_t kChunkMask = (size_t{1} << kChunkBits) - 1;
  static constexpr size_t kFirstSlots = size_t{1} << 10;

  std::uint32_t* WordsOf(size_t id) const {
    return &chunks_[id >> kChunkBits].words[(id & kChunkMask) * static_cast<size_t>(words_)];
  }
  TFilled& FilledOf(size_t id) const { return chunks_[id >> kChunkBits].filled[id & kChunkMask]; }
  bool Same(size_t id, const TSubBoardKey& key) const;
  // The slot of the key, or of the empty slot where it would go.
  size_t Probe(const TSubBoardKey& key, std::uint64_t hash) const;
  void Place(size_t id);  // the entry's id into its empty slot
  void Grow();

  int words_;
  std::vector<TChunk> chunks_;
  size_t size_ = 0;
  // Per slot: the top half of the entry's hash, then its id plus one; zero when empty.
  std::vector<std::uint64_t> slots_;
  static std::uint64_t TagOf(std::uint64_t hashOrSlot) { return hashOrSlot >> 32; }
  static size_t IdOf(std::uint64_t slot) { return (slot & 0xFFFFFFFF) - 1; }
  static std::uint64_t SlotOf(std::uint64_t hash, size_t id) { return hash >> 32 << 32 | (id + 1); }
};

}  // namespace spandle
