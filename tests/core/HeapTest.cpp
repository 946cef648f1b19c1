// Tests of the heaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "core/DynamicHeap.h"
#include "core/Heap.h"
#include "tests/core/LinkedHeapReference.h"

namespace {

// An item with a key and a name, so that the order of equal keys can be seen.
struct Item {
  int key;
  char name;
};

}  // namespace

template <>
struct CHeapOrder<Item> {
  static bool IsBefore(const Item& a, const Item& b) { return a.key < b.key; }
};

namespace {

std::vector<Item> MakeItems(const std::vector<int>& keys) {
  std::vector<Item> items;
  for (size_t i = 0; i < keys.size(); ++i) items.push_back({keys[i], static_cast<char>('A' + i)});
  return items;
}

// What a heap gave back against a sort of what went in: each item exactly once, keys rising.
template <class T, class Key>
void ExpectEveryItemOnceInKeyOrder(const std::vector<T*>& popped, std::vector<T>& items, Key key) {
  std::vector<T*> given;
  for (T& item : items) given.push_back(&item);
  std::vector<T*> unordered = popped;
  std::sort(given.begin(), given.end());
  std::sort(unordered.begin(), unordered.end());
  EXPECT_EQ(unordered, given) << "every item comes out once";
  std::vector<decltype(key(items[0]))> keys, sorted;
  for (T* item : popped) keys.push_back(key(*item));
  for (T& item : items) sorted.push_back(key(item));
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(keys, sorted);
}

std::string PopAll(CDynamicHeap<Item>& heap) {
  std::string names;
  while (Item* item = heap.Pop()) names += item->name;
  return names;
}

}  // namespace

namespace {

// The exact order in which equal keys leave the heap: an item rises only past a strictly later
// parent, the right child is taken only when strictly earlier, a child moves up only when
// strictly earlier than the sifted item.
struct TieCase {
  std::vector<int> keys;  // items A, B, C... pushed in this order
  std::string order;      // names in pop order
};
const TieCase kTieCases[] = {
    {{5, 3, 4}, "BCA"},     {{1}, "A"},
    {{1, 1}, "AB"},         {{1, 1, 1}, "ACB"},
    {{1, 1, 1, 1}, "ADCB"}, {{1, 1, 1, 1, 1}, "AEDCB"},
    {{2, 1, 1}, "BCA"},      // B rises over A; C then stays under B
    {{1, 2, 2}, "ACB"},      // the sifted C stays above its equal child B
    {{1, 2, 2, 3}, "ABCD"},  // equal children: the left one moves up
    {{2, 2, 1}, "CAB"},     {{1, 3, 2, 2}, "ADCB"},
    {{3, 1, 2, 1}, "BDCA"}, {{0, 5, 5, 5, 5, 5, 5}, "AGFEDCB"},
};

}  // namespace

TEST(DynamicHeap, PopOrderWithTies) {
  for (const TieCase& c : kTieCases) {
    std::vector<Item> items = MakeItems(c.keys);
    SCOPED_TRACE(c.order);
    CDynamicHeap<Item> heap;
    for (Item& item : items) heap.Insert(&item);
    EXPECT_EQ(heap.GetSize(), c.keys.size());
    EXPECT_EQ(PopAll(heap), c.order);
    EXPECT_TRUE(heap.IsEmpty());
  }
}

namespace {

// Runs a script on a heap: a digit inserts the next item (A, B, C...) with that key, "p" pops and
// writes the name ("-" when empty); after the script, "|" and the names of a full drain.
template <class Insert, class Pop>
std::string RunScript(const char* script, Insert insert, Pop pop) {
  std::vector<std::unique_ptr<Item>> items;
  std::string out;
  for (const char* op = script; *op; ++op) {
    if (*op == ' ') continue;
    if (*op == 'p') {
      Item* item = pop();
      out += item ? item->name : '-';
    } else {
      items.push_back(
          std::make_unique<Item>(Item{*op - '0', static_cast<char>('A' + items.size())}));
      insert(items.back().get());
    }
  }
  out += '|';
  while (Item* item = pop()) out += item->name;
  return out;
}

struct ScriptCase {
  const char* script;
  const char* linked;  // what CDynamicHeap gives
  const char* array;   // what CHeap gives (an equal child moves up)
};

// Pops between pushes shrink and regrow the level bit; the tie order must survive that.
const ScriptCase kScripts[] = {
    {"1 1 1 1 1 p p 1 1 1 p", "AED|HGFCB", "ABD|EFHGC"},
    {"2 1 1 2 1 p 1 p p 2 1", "BEF|CHGDA", "BEF|CHGAD"},
    {"1 1 1 1 1 1 1 1 p p p p p 1 1", "AHGFE|DJICB", "ABDHG|FEIJC"},
    {"3 2 2 1 p 2 p 1 1 p p", "DBFG|ECA", "DBFG|ECA"},
    {"p 1 p 1 1 p 0 1", "-AB|DEC", "-AB|DCE"},
};

}  // namespace

TEST(DynamicHeap, InterleavedPushesAndPopsKeepTheTieOrder) {
  for (const ScriptCase& c : kScripts) {
    SCOPED_TRACE(c.script);
    CDynamicHeap<Item> heap;
    EXPECT_EQ(RunScript(
                  c.script, [&](Item* item) { heap.Insert(item); }, [&] { return heap.Pop(); }),
              c.linked);
  }
}

TEST(DynamicHeap, EqualKeyDoesNotRiseAboveTheRoot) {
  std::vector<Item> items = MakeItems({7, 7});
  CDynamicHeap<Item> heap;
  heap.Insert(&items[0]);
  heap.Insert(&items[1]);
  EXPECT_EQ(heap.Peek(), &items[0]);
}

// Against a sort of many random keys: pops come out ordered by key, and the heap stays usable
// after emptying (the level bit starts again at 1).
TEST(DynamicHeap, PopsInKeyOrderAndRefillsAfterEmptying) {
  std::mt19937 random(7);
  for (int round = 0; round < 3; ++round) {
    std::vector<Item> items(300);
    for (Item& item : items) item = {static_cast<int>(random() % 50), 'x'};
    CDynamicHeap<Item> heap;
    for (int refill = 0; refill < 2; ++refill) {
      for (Item& item : items) heap.Insert(&item);
      std::vector<Item*> popped;
      for (size_t i = 0; i < items.size(); ++i) {
        Item* item = heap.Pop();
        ASSERT_NE(item, nullptr);
        popped.push_back(item);
      }
      ExpectEveryItemOnceInKeyOrder(popped, items, [](const Item& item) { return item.key; });
      EXPECT_EQ(heap.Pop(), nullptr);
      EXPECT_EQ(heap.Peek(), nullptr);
      EXPECT_EQ(heap.GetSize(), 0u);
    }
  }
}

TEST(DynamicHeap, PopTailTakesTheLastPositionWithoutReordering) {
  std::vector<Item> items = MakeItems({1, 2, 3, 4, 5});
  CDynamicHeap<Item> heap;
  for (Item& item : items) heap.Insert(&item);
  std::string names;
  while (Item* item = heap.PopTail()) names += item->name;
  EXPECT_EQ(names, "EDCBA");
  EXPECT_EQ(heap.PopTail(), nullptr);
}

TEST(DynamicHeap, ForEachVisitsInPreOrder) {
  std::vector<Item> items = MakeItems({1, 2, 3, 4, 5});  // already a heap: A at 1 ... E at 5
  CDynamicHeap<Item> heap;
  for (Item& item : items) heap.Insert(&item);
  static std::string seen;
  seen.clear();
  heap.ForEach([](Item* item) { seen += item->name; });
  EXPECT_EQ(seen, "ABDEC");  // positions 1, 2, 4, 5, 3
}

TEST(DynamicHeap, EraseAndDestructorLeaveTheItemsAlive) {
  std::vector<Item*> items;
  for (int i = 0; i < 6; ++i) items.push_back(new Item{i, 'x'});
  {
    CDynamicHeap<Item> heap;
    for (Item* item : items) heap.Insert(item);
    heap.Erase();
    EXPECT_TRUE(heap.IsEmpty());
    EXPECT_EQ(heap.Peek(), nullptr);
    for (Item* item : items) heap.Insert(item);
  }
  for (int i = 0; i < 6; ++i) EXPECT_EQ(items[i]->key, i);
  for (Item* item : items) delete item;
}

namespace {

// The same item with an order that also gives each item its key, so the heap compares keys: an
// int key, or a float one.
template <class Key>
struct BasicKeyedItem {
  Key key;
  char name;
};
using KeyedItem = BasicKeyedItem<int>;
using FloatKeyedItem = BasicKeyedItem<float>;

}  // namespace

template <class Key>
struct CHeapOrder<BasicKeyedItem<Key>> {
  static bool IsBefore(const BasicKeyedItem<Key>& a, const BasicKeyedItem<Key>& b) {
    return a.key < b.key;
  }
  static Key KeyOf(const BasicKeyedItem<Key>& item) { return item.key; }
};

namespace {

// Long random runs of inserts, pops and tail pops on the heap and on the linked tree the game was
// first written with, with few distinct keys so that ties are everywhere: the same item at every
// step, the same first item, the same size and the same pre-order walk.
template <class T>
void ExpectTheLinkedTreesOrder() {
  static std::string walk;
  auto Walk = [](auto& heap) {
    walk.clear();
    heap.ForEach([](T* item) { walk += item->name; });
    return walk;
  };
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const int keys = 1 + static_cast<int>(seed % 6) * 3;  // 1 (all equal) up to 16 keys
    std::vector<std::unique_ptr<T>> items;
    CDynamicHeap<T> heap;
    reference::LinkedHeap<T> linked;
    for (int step = 0; step < 3000; ++step) {
      const uint32_t op = random() % 100;
      if (op < 55) {
        items.push_back(std::make_unique<T>(
            T{static_cast<int>(random() % keys), static_cast<char>(' ' + items.size() % 90)}));
        heap.Insert(items.back().get());
        linked.Insert(items.back().get());
      } else if (op < 95) {
        ASSERT_EQ(heap.Pop(), linked.Pop()) << "step " << step;
      } else {
        ASSERT_EQ(heap.PopTail(), linked.PopTail()) << "step " << step;
      }
      ASSERT_EQ(heap.Peek(), linked.Peek());
      ASSERT_EQ(heap.GetSize(), linked.GetSize());
      if (step % 97 == 0) {
        ASSERT_EQ(Walk(heap), Walk(linked)) << "step " << step;
      }
    }
    while (!linked.IsEmpty()) ASSERT_EQ(heap.Pop(), linked.Pop());
    EXPECT_EQ(heap.Pop(), nullptr);
  }
}

}  // namespace

TEST(DynamicHeap, GivesTheLinkedTreesOrderItemForItem) {
  ExpectTheLinkedTreesOrder<Item>();
  ExpectTheLinkedTreesOrder<KeyedItem>();
}

namespace {

// The tie cases on a keyed heap, each key moved so that the order of the keys stays: only that
// order counts.
template <class T, class Move>
std::string PopAllKeyed(const std::vector<int>& keys, Move move) {
  std::vector<T> items;
  for (size_t i = 0; i < keys.size(); ++i)
    items.push_back(T{move(keys[i]), static_cast<char>('A' + i)});
  CDynamicHeap<T> heap;
  for (T& item : items) heap.Insert(&item);
  std::string names;
  while (T* item = heap.Pop()) names += item->name;
  return names;
}

}  // namespace

// The keyed heap's last place is followed by the greatest key: a real item's key equal to it, or
// an infinite one, still leaves in the order of the tie cases.
TEST(DynamicHeap, KeyedPopOrderWithTiesUpToTheGreatestKey) {
  for (const TieCase& c : kTieCases) {
    SCOPED_TRACE(c.order);
    const int top = *std::max_element(c.keys.begin(), c.keys.end());
    auto same = [](int k) { return k; };
    // The greatest of the case's keys becomes the greatest int...
    auto highest = [top](int k) { return std::numeric_limits<int>::max() - (top - k); };
    // ... or an infinite float.
    auto infinite = [top](int k) {
      return k == top ? std::numeric_limits<float>::infinity() : static_cast<float>(k);
    };
    EXPECT_EQ(PopAllKeyed<KeyedItem>(c.keys, same), c.order);
    EXPECT_EQ(PopAllKeyed<KeyedItem>(c.keys, highest), c.order);
    EXPECT_EQ(PopAllKeyed<FloatKeyedItem>(c.keys, infinite), c.order);
  }
}

TEST(DynamicHeap, DefaultOrderUsesLessThan) {
  int values[] = {4, 1, 3};
  CDynamicHeap<int> heap;
  for (int& v : values) heap.Insert(&v);
  EXPECT_EQ(*heap.Pop(), 1);
  EXPECT_EQ(*heap.Pop(), 3);
  EXPECT_EQ(*heap.Pop(), 4);
}

// The array heap: the path search's subclass orders by a cost, the cheaper first.
namespace {

struct Province {
  float cost;
  char name;
};

class PathHeap : public CHeap<Province*> {
 public:
  explicit PathHeap(int capacity) : CHeap<Province*>(capacity) {}
  bool HasPriority(Province* a, Province* b) override { return b->cost > a->cost; }
};

}  // namespace

// Unlike the linked heap, an equal child moves up past the sifted item.
TEST(Heap, RemoveOrderWithTies) {
  struct Case {
    std::vector<float> costs;  // provinces A, B, C... inserted in this order
    std::string order;
  };
  const Case cases[] = {
      {{5, 3, 4}, "BCA"},     {{1}, "A"},
      {{1, 1}, "AB"},         {{1, 1, 1}, "ABC"},
      {{1, 1, 1, 1}, "ABDC"}, {{1, 2, 2}, "ABC"},
      {{2, 2, 1}, "CBA"},     {{1, 2, 2, 3}, "ABCD"},
      {{3, 1, 2, 1}, "BDCA"}, {{0, 5, 5, 5, 5, 5, 5}, "ABDGFEC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    std::vector<Province> provinces;
    for (size_t i = 0; i < c.costs.size(); ++i)
      provinces.push_back({c.costs[i], static_cast<char>('A' + i)});
    PathHeap heap(16);
    for (Province& p : provinces) heap.Insert(&p);
    std::string order;
    while (!heap.IsEmpty()) order += heap.RemoveFirst()->name;
    EXPECT_EQ(order, c.order);
  }
}

TEST(Heap, InterleavedInsertsAndRemovesKeepTheTieOrder) {
  struct ItemHeap : CHeap<Item*> {
    ItemHeap() : CHeap<Item*>(16) {}
    bool HasPriority(Item* a, Item* b) override { return a->key < b->key; }
  };
  for (const ScriptCase& c : kScripts) {
    SCOPED_TRACE(c.script);
    ItemHeap heap;
    EXPECT_EQ(RunScript(
                  c.script, [&](Item* item) { heap.Insert(item); },
                  [&] { return heap.IsEmpty() ? nullptr : heap.RemoveFirst(); }),
              c.array);
  }
}

TEST(Heap, RemoveFirstOfOneItemEmptiesTheHeap) {
  Province only{2, 'A'};
  PathHeap heap(1);
  heap.Insert(&only);
  EXPECT_EQ(heap.RemoveFirst(), &only);
  EXPECT_TRUE(heap.IsEmpty());
  EXPECT_EQ(heap.RemoveFirst(), nullptr);
}

TEST(Heap, PopsInCostOrderAgainstASort) {
  std::mt19937 random(11);
  std::vector<Province> provinces(200);
  for (Province& p : provinces) p = {static_cast<float>(random() % 40), 'x'};
  PathHeap heap(200);
  for (Province& p : provinces) heap.Insert(&p);
  std::vector<Province*> popped;
  while (!heap.IsEmpty() && popped.size() <= provinces.size()) popped.push_back(heap.RemoveFirst());
  ExpectEveryItemOnceInKeyOrder(popped, provinces, [](const Province& p) { return p.cost; });
}

TEST(Heap, DefaultPriorityIsTheLargerUnsignedValue) {
  CHeap<int> heap(8);
  for (int v : {3, -1, 7, 0}) heap.Insert(v);
  EXPECT_EQ(heap.RemoveFirst(), -1);  // 0xffffffff as unsigned
  EXPECT_EQ(heap.RemoveFirst(), 7);
  EXPECT_EQ(heap.RemoveFirst(), 3);
  EXPECT_EQ(heap.RemoveFirst(), 0);
}

TEST(Heap, InsertBeyondTheCapacityStops) {
  CHeap<int> heap(2);
  heap.Insert(1);
  heap.Insert(2);
  EXPECT_THROW(heap.Insert(3), CReleaseAssertion);
  EXPECT_EQ(heap.GetSize(), 2);
  heap.Erase();
  EXPECT_TRUE(heap.IsEmpty());
}
