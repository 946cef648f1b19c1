#pragma once
// A chained hash table of item pointers, keyed by a value each item carries. It owns its bucket
// array and its chain nodes, never the items. It is never rehashed: the bucket count is fixed
// when the table is made.
#include <cstdint>
#include <type_traits>

// How a table finds an item's key and a key's bucket. By default the item tells its key with
// GetID() and the key its bucket with GetHashValue(bucketCount), which must be below the bucket
// count; other item kinds specialise this or give the table traits of their own.
template <class Key, class Item>
struct CHashTraits {
  static const Key& KeyOf(const Item& item) { return item.GetID(); }
  static uint32_t Bucket(const Key& key, uint32_t bucketCount) {
    return static_cast<uint32_t>(key.GetHashValue(bucketCount));
  }
};

template <class Key, class Item, class Traits = CHashTraits<Key, Item>>
class CHashTable {
  // A small plain key is kept in its node as well: a search passes over a node whose key differs
  // without reaching into the item, a cache miss per node on a long chain.
  static constexpr bool kNodeKeepsKey = std::is_trivially_copyable_v<Key> && sizeof(Key) <= 16;
  struct NoKey {
    explicit NoKey(const Key&) {}
  };
  using NodeKey = std::conditional_t<kNodeKeepsKey, Key, NoKey>;

 public:
  struct CHashNode {
    Item* pItem;
    CHashNode* pNext;  // null at the end of the chain
    [[no_unique_address]] NodeKey key;
  };

  // size: the bucket count, not 0.
  explicit CHashTable(uint32_t size)
      : count(0), bucketCount(size), buckets(new CHashNode*[size]()) {}
  ~CHashTable() {
    Clear();
    delete[] buckets;
  }
  CHashTable(const CHashTable&) = delete;
  CHashTable& operator=(const CHashTable&) = delete;

  uint32_t GetBucketOf(const Key& key) const { return Traits::Bucket(key, bucketCount); }

  // Puts the item at the head of its bucket's chain, so the item added last is found first.
  // Does not look for the key first: callers that need unique keys look it up before adding.
  CHashNode* Add(Item* item) {
    const Key& key = Traits::KeyOf(*item);
    CHashNode*& head = buckets[GetBucketOf(key)];
    head = new CHashNode{item, head, NodeKey(key)};
    ++count;
    return head;
  }

  // The first item of the key's chain whose key equals the key, or null.
  Item* Find(const Key& key) const {
    for (CHashNode* node = buckets[GetBucketOf(key)]; node; node = node->pNext) {
      if constexpr (kNodeKeepsKey) {
        if (!(node->key == key)) continue;
      }
      // The item's own key decides, as it always did.
      if (Traits::KeyOf(*node->pItem) == key) return node->pItem;
    }
    return nullptr;
  }

  // Unlinks the first node of the key's chain whose item has the key; false when none has.
  bool Remove(const Key& key) {
    return Unlink(GetBucketOf(key),
                  [&key](const Item* item) { return Traits::KeyOf(*item) == key; });
  }

  // Unlinks the first node of the item's chain that holds this very item; false when none does.
  bool RemoveItem(const Item* item) {
    return Unlink(GetBucketOf(Traits::KeyOf(*item)),
                  [item](const Item* held) { return held == item; });
  }

  // Frees every chain node; the items are not touched.
  void Clear() {
    for (uint32_t i = 0; i < bucketCount; ++i) {
      CHashNode* node = buckets[i];
      while (node) {
        CHashNode* next = node->pNext;
        delete node;
        node = next;
      }
      buckets[i] = nullptr;
    }
    count = 0;
  }

  // Calls visit(item) for every item, bucket by bucket from bucket 0, each chain from its head.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (uint32_t i = 0; i < bucketCount; ++i) {
      for (CHashNode* node = buckets[i]; node; node = node->pNext) visit(node->pItem);
    }
  }

  uint32_t GetCount() const { return count; }
  uint32_t GetBucketCount() const { return bucketCount; }

  // Fields in this order; the sprite caches walk the chains themselves.
  uint32_t count;
  uint32_t bucketCount;
  CHashNode** buckets;

 private:
  template <class Match>
  bool Unlink(uint32_t bucket, Match match) {
    for (CHashNode** link = &buckets[bucket]; *link; link = &(*link)->pNext) {
      if (match((*link)->pItem)) {
        CHashNode* node = *link;
        *link = node->pNext;
        delete node;
        --count;
        return true;
      }
    }
    return false;
  }
};
