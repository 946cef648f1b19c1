#pragma once
// A binary min-heap of item pointers in a growing array, with no fixed capacity. The order in
// which items of equal key leave it is part of the game (events of one date are processed in
// heap order on every machine), so every comparison below is strict: an item moves past another
// only when its key is strictly earlier.
//
// Items occupy positions 1..count of a complete binary tree (place 0 is unused): the children of
// position p are 2p and 2p + 1. This is the same tree, filled and emptied in the same order, as
// the linked tree the game was first written with, so the pop order is the same.
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

// "a is before b": a's key is strictly earlier. By default T's operator<; an item type whose key
// is one of its fields specializes this right after its class, as std::hash is specialized.
// A specialization may also give KeyOf(item), a number that ranks exactly as IsBefore does
// (KeyOf(a) < KeyOf(b) whenever IsBefore(a, b), equal keys for equal items): the heap then keeps
// the key beside the item and compares keys without reaching into the items. An item's key must
// not change while it is in the heap.
template <class T>
struct CHeapOrder {
  static bool IsBefore(const T& a, const T& b) { return a < b; }
};

namespace heap_detail {

// A place of the heap's array: the item alone, compared through its order...
template <class T>
struct Entry {
  T* item = nullptr;
  static Entry Of(T* item) { return Entry{item}; }
  bool IsBefore(const Entry& other) const { return CHeapOrder<T>::IsBefore(*item, *other.item); }
};

// ... or the item with its key. A keyed heap keeps a place past the last one whose key is the
// greatest (an infinity where the type has one), before no item: the sift-down then picks a child
// without asking whether the right one exists.
template <class T>
requires requires(const T& item) { CHeapOrder<T>::KeyOf(item); }
struct Entry<T> {
  using Key = decltype(CHeapOrder<T>::KeyOf(std::declval<const T&>()));
  Key key{};
  T* item = nullptr;
  static Entry Of(T* item) { return Entry{CHeapOrder<T>::KeyOf(*item), item}; }
  static Entry Sentinel() {
    using Limits = std::numeric_limits<Key>;
    return Entry{Limits::has_infinity ? Limits::infinity() : Limits::max(), nullptr};
  }
  bool IsBefore(const Entry& other) const { return key < other.key; }
};

template <class E>
concept HasSentinel = requires {
  E::Sentinel();
};

}  // namespace heap_detail

template <class T>
class CDynamicHeap {
  using Entry = heap_detail::Entry<T>;
  static constexpr bool kSentinel = heap_detail::HasSentinel<Entry>;

 public:
  CDynamicHeap() { Clear(); }
  CDynamicHeap(const CDynamicHeap&) = delete;
  CDynamicHeap& operator=(const CDynamicHeap&) = delete;
  // The items are not deleted; they belong to whoever inserted them.
  virtual ~CDynamicHeap() = default;

  virtual T* Peek() const { return _Count == 0 ? nullptr : _Items[1].item; }
  virtual uint32_t GetSize() const { return _Count; }
  virtual bool IsEmpty() const { return _Count == 0; }

  // Removes and returns the first item, or null when the heap is empty.
  virtual T* Pop() {
    if (_Count == 0) return nullptr;
    // The last place moves down from the root with the key it was kept with.
    const Entry last = _Items[_Count];
    RemoveLastPlace();
    if (_Count == 0) return last.item;
    T* first = _Items[1].item;
    SiftDown(last);
    return first;
  }

  virtual void Erase() { Clear(); }

  // Pre-order: a position, the subtree of its left child, the subtree of its right child.
  virtual void ForEach(void (*function)(T*)) {
    if (_Count > 0) VisitFrom(1, function);
  }

  // Puts the item at the next position and lets it rise while it is strictly before its parent.
  // Every parent is already no later than its children, so the rise stops at the first parent
  // the item is not strictly before.
  void Insert(T* item) {
    const Entry entry = Entry::Of(item);
    uint32_t position = ++_Count;
    if constexpr (kSentinel)
      _Items.push_back(Entry::Sentinel());  // the old one's place is the new item's
    else
      _Items.emplace_back();
    Entry* items = _Items.data();
    while (position > 1 && entry.IsBefore(items[position / 2])) {
      items[position] = items[position / 2];
      position /= 2;
    }
    items[position] = entry;
  }

  // Removes and returns the item at the last position, without reordering.
  T* PopTail() {
    if (_Count == 0) return nullptr;
    T* item = _Items[_Count].item;
    RemoveLastPlace();
    return item;
  }

 protected:
  // The first item; the heap must not be empty.
  T* Top() const { return _Items[1].item; }
  // The item at a position from 1 to the count.
  T* ItemAt(uint32_t position) const { return _Items[position].item; }
  // The first item's key, kept beside it: read without reaching into the item.
  auto TopKey() const requires requires(const T& item) { CHeapOrder<T>::KeyOf(item); }
  { return _Items[1].key; }

  uint32_t _Count = 0;

 private:
  // Sifts the item down from the root. Of two children the right one is taken only when it is
  // strictly before the left; a child moves up only when it is strictly before the item.
  void SiftDown(const Entry& entry) {
    Entry* items = _Items.data();
    const uint32_t count = _Count;
    uint32_t position = 1;
    for (;;) {
      uint32_t child = 2 * position;
      if (child > count) break;
      // With the sentinel a last left child is compared with it and kept, and the choice is a
      // sum rather than a jump: which child wins is as hard to foretell as a coin.
      if constexpr (kSentinel)
        child += items[child + 1].IsBefore(items[child]) ? 1 : 0;
      else if (child < count && items[child + 1].IsBefore(items[child]))
        ++child;
      if (!items[child].IsBefore(entry)) break;
      items[position] = items[child];
      position = child;
    }
    items[position] = entry;
  }

  // Drops the last place (the sentinel, for a keyed heap, takes it).
  void RemoveLastPlace() {
    if constexpr (kSentinel) _Items[_Count] = Entry::Sentinel();
    _Items.pop_back();
    --_Count;
  }

  void VisitFrom(uint32_t position, void (*function)(T*)) {
    function(_Items[position].item);
    if (2 * position <= _Count) VisitFrom(2 * position, function);
    if (2 * position + 1 <= _Count) VisitFrom(2 * position + 1, function);
  }

  void Clear() {
    _Items.resize(1);
    if constexpr (kSentinel) _Items.push_back(Entry::Sentinel());
    _Count = 0;
  }

  std::vector<Entry> _Items;  // place 0 unused; a keyed heap's sentinel after the last
};
