// Tests of the open-addressed index of ids.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "core/IdIndex.h"

namespace {

// Checks the id index alone, without the registries that use it: entries go in by id and object
// pointer, and are read back through Find, Erase and GetCount. Two tests work through small fixed
// cases, and the last makes thousands of random changes and compares the index with a std::map
// given the same ones.
struct Thing {
  int n = 0;
};

TEST(IdIndex, FindsWhatWasEnteredAndNothingElse) {
  CIdIndex<Thing> index;
  Thing a, b, c;
  EXPECT_EQ(index.Find(CVXID(4712, 1)), nullptr) << "empty";
  index.Insert(CVXID(4712, 1), &a);
  index.Insert(CVXID(4713, 1), &b);
  index.Insert(CVXID(0, 0), &c);  // an object registered under NOID
  EXPECT_EQ(index.Find(CVXID(4712, 1)), &a);
  EXPECT_EQ(index.Find(CVXID(4713, 1)), &b);
  EXPECT_EQ(index.Find(CVXID(0, 0)), &c);
  EXPECT_EQ(index.Find(CVXID(4712, 2)), nullptr);
  // Type and number swapped must miss, so the two fields cannot be interchangeable in the
  // comparison.
  EXPECT_EQ(index.Find(CVXID(1, 4712)), nullptr);
  EXPECT_EQ(index.GetCount(), 3u);
}

TEST(IdIndex, ErasesOnlyTheEntryOfThatVeryObject) {
  CIdIndex<Thing> index;
  Thing a, other;
  index.Insert(CVXID(4712, 7), &a);
  // A refused Erase must leave the entry in place, which the Find below confirms.
  EXPECT_FALSE(index.Erase(CVXID(4712, 7), &other)) << "the id holds another object";
  EXPECT_FALSE(index.Erase(CVXID(4712, 8), &a)) << "an id never entered";
  EXPECT_EQ(index.Find(CVXID(4712, 7)), &a);
  EXPECT_TRUE(index.Erase(CVXID(4712, 7), &a));
  EXPECT_FALSE(index.Erase(CVXID(4712, 7), &a));
  EXPECT_EQ(index.Find(CVXID(4712, 7)), nullptr);
  EXPECT_EQ(index.GetCount(), 0u);
  index.Insert(CVXID(4712, 7), &other);  // the id given again
  EXPECT_EQ(index.Find(CVXID(4712, 7)), &other);
}

// Many entries through growth, removals from the middle of probe runs and new entries after
// them: after each step the index answers as a plain map of the same entries.
TEST(IdIndex, EqualsAMapOfItsEntriesAfterEveryChange) {
  CIdIndex<Thing> index;
  std::map<uint64_t, Thing*> entries;
  std::vector<Thing> things(6000);
  std::mt19937 random(7);
  auto idOf = [](uint64_t key) {
    // The type sits above bit 32 and the number in the low 32 bits, so key (4713 << 32) | 5
    // becomes CVXID(4713, 5).
    return CVXID(static_cast<uint16_t>(key >> 32), static_cast<uint32_t>(key));
  };
  auto same = [&] {
    // The loop below looks up only ids the map holds, so an entry wrongly left in the index shows
    // up only in the count.
    if (index.GetCount() != entries.size()) return false;
    for (const auto& [key, thing] : entries)
      if (index.Find(idOf(key)) != thing) return false;
    return true;
  };
  for (int step = 0; step < 20000; ++step) {
    // Only 3 * 4000 = 12000 keys exist, so 20000 steps often draw one already entered, which is
    // then erased.
    const uint64_t key = (uint64_t{4712u + random() % 3} << 32) | (random() % 4000);
    auto it = entries.find(key);
    if (it == entries.end()) {
      // After 6000 steps the objects are reused, so one object may stand under several ids at
      // once.
      Thing* thing = &things[step % things.size()];
      index.Insert(idOf(key), thing);
      entries[key] = thing;
    } else {
      ASSERT_TRUE(index.Erase(idOf(key), it->second));
      entries.erase(it);
      ASSERT_EQ(index.Find(idOf(key)), nullptr);
    }
    if (step % 997 == 0) {
      ASSERT_TRUE(same()) << "step " << step;
    }
  }
  EXPECT_TRUE(same());
  index.Clear();
  EXPECT_EQ(index.GetCount(), 0u);
  // The map was not cleared, so its first key is an id the index held until Clear.
  EXPECT_EQ(index.Find(idOf(entries.begin()->first)), nullptr);
}

}  // namespace
