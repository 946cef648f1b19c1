// Tests of the hash table.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/HashTable.h"
#include "core/VXID.h"

namespace {

// The id is the table key. Tables here hold pointers to items, so an item must stay at its address
// for as long as it is in a table.
struct Item {
  CVXID id;
  const CVXID& GetID() const { return id; }
};

using IdTable = CHashTable<CVXID, Item>;

// An id and the index it must get in a table of 8191 buckets.
struct BucketCase {
  CVXID id;
  uint32_t bucket;
};

// ((type << 16) + number) mod 8,191 in unsigned 32-bit arithmetic that wraps.
TEST(HashTable, IdsLandInTheBucketOfTheirFormula) {
  const BucketCase cases[] = {
      {{0, 0}, 0},
      {{2, 1}, 17},
      {{6, 5}, 53},
      {{6, 8196}, 53},
      {{4712, 1}, 4933},
      {{8191, 0}, 0},
      {{0, 8191}, 0},
      {{4712, 0xFFFFFFFF}, 4931},
      {{0xFFFF, 0xFFFFFFFF}, 55},
  };
  // 65536 mod 8191 is 8, so each step of the type adds 8: type 6 with number 5 lands in 6 * 8 + 5
  // = 53. With number 0xFFFFFFFF the sum wraps to one less than the type alone gives.
  for (const BucketCase& c : cases) {
    // A new table for each case keeps the node alone in its chain, so its pNext must be null.
    IdTable table(8191);
    Item item{c.id};
    IdTable::CHashNode* node = table.Add(&item);
    EXPECT_EQ(table.buckets[c.bucket], node) << c.id.type << "/" << c.id.number;
    EXPECT_EQ(node->pItem, &item);
    EXPECT_EQ(node->pNext, nullptr);
  }
}

TEST(HashTable, MadeEmptyWithItsBucketCount) {
  IdTable table(8191);
  EXPECT_EQ(table.GetCount(), 0u);
  EXPECT_EQ(table.GetBucketCount(), 8191u);
  for (uint32_t i = 0; i < table.GetBucketCount(); ++i) ASSERT_EQ(table.buckets[i], nullptr);
  for (const CVXID& id : {NOID, CVXID(6, 5), ALLID, CVXID(4712, 77)})
    EXPECT_EQ(table.Find(id), nullptr);
}

TEST(HashTable, CollidingIdsAreBothFoundAndTheLastAddedHeadsTheChain) {
  IdTable table(8191);
  // 8196 is 5 + 8191, so both numbers leave the same remainder and share bucket 53.
  Item first{{6, 5}}, second{{6, 8196}};
  table.Add(&first);
  table.Add(&second);
  EXPECT_EQ(table.GetCount(), 2u);
  EXPECT_EQ(table.Find(CVXID(6, 5)), &first);
  EXPECT_EQ(table.Find(CVXID(6, 8196)), &second);
  EXPECT_EQ(table.Find(CVXID(7, 5)), nullptr);
  ASSERT_NE(table.buckets[53], nullptr);
  EXPECT_EQ(table.buckets[53]->pItem, &second);
  EXPECT_EQ(table.buckets[53]->pNext->pItem, &first);
}

TEST(HashTable, TheSameKeyTwiceIsFoundLastAddedFirst) {
  IdTable table(8191);
  Item older{{6, 5}}, newer{{6, 5}};
  table.Add(&older);
  table.Add(&newer);
  EXPECT_EQ(table.Find(CVXID(6, 5)), &newer);
  // Remove takes out one node and not each match, so the older item comes back into view.
  EXPECT_TRUE(table.Remove(CVXID(6, 5)));  // the first match of the chain: the newer
  EXPECT_EQ(table.Find(CVXID(6, 5)), &older);
  EXPECT_EQ(table.GetCount(), 1u);
}

TEST(HashTable, AnItemAddedTwiceHasTwoNodesAndOneRemovalLeavesTheOther) {
  IdTable table(8191);
  Item item{{17, 3}};
  table.Add(&item);
  // Add does not look for duplicates: the same pointer gets a second node and the count goes up
  // again.
  table.Add(&item);
  EXPECT_EQ(table.GetCount(), 2u);
  EXPECT_TRUE(table.RemoveItem(&item));
  EXPECT_EQ(table.GetCount(), 1u);
  EXPECT_EQ(table.Find(CVXID(17, 3)), &item);
  EXPECT_TRUE(table.RemoveItem(&item));
  EXPECT_EQ(table.Find(CVXID(17, 3)), nullptr);
  // Removing what is no longer there returns false and leaves the count at 0.
  EXPECT_FALSE(table.RemoveItem(&item));
  EXPECT_FALSE(table.Remove(CVXID(17, 3)));
  EXPECT_EQ(table.GetCount(), 0u);
}

TEST(HashTable, RemovingByPointerSkipsAnotherItemWithTheSameKey) {
  IdTable table(8191);
  Item mine{{6, 1}}, other{{6, 1}}, neighbour{{6, 8192}};  // all in bucket 49
  table.Add(&mine);
  table.Add(&neighbour);
  table.Add(&other);
  // The chain runs other, neighbour, mine. The search must compare pointers and go on past other,
  // whose key is equal.
  EXPECT_TRUE(table.RemoveItem(&mine));
  EXPECT_EQ(table.Find(CVXID(6, 1)), &other);
  EXPECT_EQ(table.Find(CVXID(6, 8192)), &neighbour);
  EXPECT_EQ(table.GetCount(), 2u);
}

TEST(HashTable, RemovingFromTheMiddleKeepsTheChainLinked) {
  IdTable table(7);
  std::vector<Item> items;
  for (uint32_t n = 0; n < 5; ++n) items.push_back(Item{{0, n * 7}});  // one bucket: 0
  // Items are added only once the vector is complete, because growing it would move them and leave
  // the table with stale pointers.
  for (Item& item : items) table.Add(&item);
  // Added at the head, the numbers stand as 28, 21, 14, 7, 0, so 14 is the middle node and both
  // sides must stay reachable.
  EXPECT_TRUE(table.Remove(CVXID(0, 14)));
  for (uint32_t n : {0u, 7u, 21u, 28u}) EXPECT_EQ(table.Find(CVXID(0, n)), &items[n / 7]);
  EXPECT_EQ(table.Find(CVXID(0, 14)), nullptr);
  EXPECT_EQ(table.GetCount(), 4u);
}

TEST(HashTable, ClearFreesTheNodesAndKeepsTheItems) {
  IdTable table(8191);
  Item a{{6, 1}}, b{{7, 2}};
  table.Add(&a);
  table.Add(&b);
  // The nodes belong to the table and the items to the caller, so the items remain valid
  // afterwards.
  table.Clear();
  EXPECT_EQ(table.GetCount(), 0u);
  EXPECT_EQ(table.Find(CVXID(6, 1)), nullptr);
  EXPECT_EQ(a.id, CVXID(6, 1));
  table.Add(&a);  // usable again
  EXPECT_EQ(table.Find(CVXID(6, 1)), &a);
}

TEST(HashTable, ForEachWalksBucketsInOrderAndEachChainFromItsHead) {
  IdTable table(7);
  Item a{{0, 3}}, b{{0, 1}}, c{{0, 8}};  // buckets 3, 1, 1
  table.Add(&a);
  table.Add(&b);
  table.Add(&c);
  std::vector<const Item*> seen;
  table.ForEach([&seen](const Item* item) { seen.push_back(item); });
  // Bucket 1 comes before bucket 3 although its items were added later, and within it c, the last
  // added, comes before b.
  EXPECT_EQ(seen, (std::vector<const Item*>{&c, &b, &a}));
}

// Item kinds whose key is not an id bring their own traits.
struct SpriteKey {
  int32_t a, b, c, d, e;
  bool operator==(const SpriteKey&) const = default;
};
struct Sprite {
  SpriteKey key;
};
// Traits give the table two static functions: one finds the key in an item, the other turns a key
// into an index below the bucket count.
struct SpriteTraits {
  static const SpriteKey& KeyOf(const Sprite& sprite) { return sprite.key; }
  static uint32_t Bucket(const SpriteKey& k, uint32_t buckets) {
    // The unsigned factors make the whole sum unsigned, so a negative field wraps instead of
    // giving a negative remainder.
    return (static_cast<uint32_t>(k.a) + 8u * k.b + 32u * k.c + 128u * k.d + 512u * k.e) % buckets;
  }
};

TEST(HashTable, TraitsGiveTheKeyAndBucketOfOtherItemKinds) {
  CHashTable<SpriteKey, Sprite, SpriteTraits> table(511);
  Sprite sprite{{1, 2, 3, 4, 5}}, twin{{1, 2, 3, 4, 6}};
  table.Add(&sprite);
  table.Add(&twin);
  // 1 + 16 + 96 + 512 + 2560 = 3185, and 3185 mod 511 is 119. The twin's last field is one higher,
  // which adds 512 and moves it to bucket 120.
  ASSERT_NE(table.buckets[119], nullptr);
  EXPECT_EQ(table.buckets[119]->pItem, &sprite);
  EXPECT_EQ(table.Find(SpriteKey{1, 2, 3, 4, 5}), &sprite);
  EXPECT_EQ(table.Find(SpriteKey{1, 2, 3, 4, 6}), &twin);
  EXPECT_EQ(table.Find(SpriteKey{1, 2, 3, 4, 7}), nullptr);
}

// A search reads each node's kept id and only reaches into the item whose id matches; a long
// chain finds each of its items and nothing else.
TEST(HashTable, NodesKeepTheIdTheirItemWasAddedWith) {
  IdTable table(7);
  std::vector<Item> items;
  for (uint32_t n = 0; n < 40; ++n) items.push_back(Item{{0, n * 7}});  // one bucket: 0
  for (Item& item : items) EXPECT_EQ(table.Add(&item)->key, item.id);
  for (uint32_t n = 0; n < 40; ++n) EXPECT_EQ(table.Find(CVXID(0, n * 7)), &items[n]);
  // 280 is 40 * 7, one past the last number added. It falls in the same bucket, so the search goes
  // through all forty nodes before it gives null.
  EXPECT_EQ(table.Find(CVXID(0, 280)), nullptr);
  EXPECT_EQ(table.Find(CVXID(1, 0)), nullptr);  // another bucket
  static_assert(sizeof(IdTable::CHashNode) == 2 * sizeof(void*) + sizeof(CVXID));
}

// A large key (as a picture's file name) stays with its item only: nodes are two pointers.
struct NameKey {
  char name[256];
  // Only the text up to the terminating zero counts; the bytes after it may differ.
  bool operator==(const NameKey& other) const { return std::strcmp(name, other.name) == 0; }
};
struct Named {
  NameKey key;
};
struct NameTraits {
  static const NameKey& KeyOf(const Named& item) { return item.key; }
  // Names of equal length share a bucket, which lets the test build a chain with ease.
  static uint32_t Bucket(const NameKey& k, uint32_t buckets) {
    return static_cast<uint32_t>(std::strlen(k.name)) % buckets;
  }
};

TEST(HashTable, LargeKeysAreReadFromTheirItems) {
  using NameTable = CHashTable<NameKey, Named, NameTraits>;
  // The node has no room for a key, so a search must read it through the item pointer.
  static_assert(sizeof(NameTable::CHashNode) == 2 * sizeof(void*));
  NameTable table(5);
  Named a{}, b{};
  std::strcpy(a.key.name, "map.bmp");
  std::strcpy(b.key.name, "sea.bmp");  // the same length: one chain
  table.Add(&a);
  table.Add(&b);
  NameKey wanted{};
  std::strcpy(wanted.name, "map.bmp");
  EXPECT_EQ(table.Find(wanted), &a);
  std::strcpy(wanted.name, "sea.bmp");
  EXPECT_EQ(table.Find(wanted), &b);
  // Also seven characters, so it goes to bucket 7 mod 5 = 2 and is compared with both names before
  // the search gives up.
  std::strcpy(wanted.name, "sky.bmp");
  EXPECT_EQ(table.Find(wanted), nullptr);
}

}  // namespace
