// The search's table of solved sub-boards against a map: entries found again, left in place
// while the table grows, and none left after a clear.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "solvers/exact/exact_table.h"

namespace spandle {
namespace {

constexpr int kWords = 5;

TSubBoardKey RandomKey(std::mt19937& rng) {
  TSubBoardKey key;
  // Few distinct values per word, so that keys meet again and differ in one word only.
  for (int i = 0; i < kWords; ++i) key.words[i] = rng() % 6;
  return key;
}

std::vector<std::uint32_t> Words(const TSubBoardKey& key) {
  return {key.words.begin(), key.words.begin() + kWords};
}

TEST(SubBoardTable, KeepsEveryEntryWhereItIsAndFindsItAgain) {
  std::mt19937 rng(811);
  TSubBoardTable table(kWords);
  std::map<std::vector<std::uint32_t>, TSolutionCount*> seen;
  for (int n = 0; n < 6000; ++n) {  // 7,776 keys in all: the table doubles several times
    const TSubBoardKey key = RandomKey(rng);
    bool fresh = false;
    TSolutionCount* entry = table.Enter(key, table.Hash(key), n, fresh);
    const auto it = seen.find(Words(key));
    ASSERT_EQ(fresh, it == seen.end());
    if (fresh)
      seen.emplace(Words(key), entry);
    else
      EXPECT_EQ(entry, it->second);
  }
  EXPECT_EQ(table.Size(), seen.size());
  // An entry holds its value and stays where it was made, however far the table grew since.
  for (const auto& [words, entry] : seen) {
    TSubBoardKey key;
    std::copy(words.begin(), words.end(), key.words.begin());
    EXPECT_EQ(table.Find(key, table.Hash(key)), entry);
  }
}

TEST(SubBoardTable, ClearLeavesNoEntryAndTakesNewOnes) {
  std::mt19937 rng(812);
  TSubBoardTable table(kWords);
  std::vector<TSubBoardKey> keys;
  for (int n = 0; n < 3000; ++n) {
    keys.push_back(RandomKey(rng));
    bool fresh = false;
    table.Enter(keys.back(), table.Hash(keys.back()), n, fresh);
  }
  table.Clear();
  EXPECT_EQ(table.Size(), 0u);
  for (const TSubBoardKey& key : keys) EXPECT_EQ(table.Find(key, table.Hash(key)), nullptr);
  bool fresh = false;
  TSolutionCount* entry = table.Enter(keys[0], table.Hash(keys[0]), 7, fresh);
  EXPECT_TRUE(fresh);
  EXPECT_EQ(table.Find(keys[0], table.Hash(keys[0])), entry);
  EXPECT_EQ(*entry, 7u);
}

}  // namespace
}  // namespace spandle
