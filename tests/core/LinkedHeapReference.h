#pragma once
// The dynamic heap as the game first had it: a linked tree of nodes, positions read from the bits
// of the count. Kept here only as the reference whose pop order (equal keys included) the array
// heap must give, item for item.
#include <cstdint>

#include "core/DynamicHeap.h"

namespace reference {

template <class T, class Order>
class LinkedHeapNode {
 public:
  explicit LinkedHeapNode(T* item) : _pItem(item) {}

  // Makes the leaf at the position and lets the new item rise while it is strictly before its
  // parent.
  void Push(T* item, uint32_t position, uint32_t base, uint32_t step) {
    const uint32_t half = step / 2;
    LinkedHeapNode** link = &_pLeft;
    if (base + half <= position) {
      link = &_pRight;
      base += half;
    }
    if (half == 1)
      *link = new LinkedHeapNode(item);
    else
      (*link)->Push(item, position, base, half);
    LinkedHeapNode* child = *link;
    if (Order::IsBefore(*child->_pItem, *_pItem)) {
      T* swap = child->_pItem;
      child->_pItem = _pItem;
      _pItem = swap;
    }
  }

  // Sifts the item down from this node. Of two children the right one is taken only when it is
  // strictly before the left; a child moves up only when it is strictly before the item.
  void Replace(T* item) {
    LinkedHeapNode* node = this;
    for (;;) {
      LinkedHeapNode* child = node->_pLeft;
      if (node->_pRight &&
          (child == nullptr || Order::IsBefore(*node->_pRight->_pItem, *child->_pItem)))
        child = node->_pRight;
      if (child == nullptr || !Order::IsBefore(*child->_pItem, *item)) break;
      node->_pItem = child->_pItem;
      node = child;
    }
    node->_pItem = item;
  }

  // Detaches the leaf at the position below this node and returns its item.
  T* PopTail(uint32_t position, uint32_t base, uint32_t step) {
    LinkedHeapNode** link = &_pLeft;
    if (position >= base + step) {
      link = &_pRight;
      base += step;
    }
    if (step > 1) return (*link)->PopTail(position, base, step / 2);
    LinkedHeapNode* leaf = *link;
    *link = nullptr;
    T* item = leaf->_pItem;
    delete leaf;
    return item;
  }

  // Pre-order: this node, the left subtree, the right subtree.
  void ForEach(void (*function)(T*)) {
    function(_pItem);
    if (_pLeft) _pLeft->ForEach(function);
    if (_pRight) _pRight->ForEach(function);
  }

  T* _pItem;
  LinkedHeapNode* _pLeft = nullptr;
  LinkedHeapNode* _pRight = nullptr;
};

template <class T, class Order = CHeapOrder<T>>
class LinkedHeap {
 public:
  LinkedHeap() = default;
  LinkedHeap(const LinkedHeap&) = delete;
  LinkedHeap& operator=(const LinkedHeap&) = delete;
  // The items are not deleted; they belong to whoever inserted them.
  ~LinkedHeap() { Clear(); }

  T* Peek() const { return _Count == 0 ? nullptr : _pRoot->_pItem; }
  uint32_t GetSize() const { return _Count; }
  bool IsEmpty() const { return _Count == 0; }

  // Removes and returns the first item, or null when the heap is empty.
  T* Pop() {
    if (_Count == 0) return nullptr;
    T* last = PopTail();
    if (_Count == 0) return last;
    T* first = _pRoot->_pItem;
    _pRoot->Replace(last);
    return first;
  }

  void Erase() { Clear(); }

  void ForEach(void (*function)(T*)) {
    if (_pRoot) _pRoot->ForEach(function);
  }

  void Insert(T* item) {
    if (_Count == 0) {
      _pRoot = new LinkedHeapNode<T, Order>(item);
      _Count = 1;
      _LevelBit = 1;
      return;
    }
    ++_Count;
    if (_Count >= 2 * _LevelBit) _LevelBit *= 2;
    _pRoot->Push(item, _Count, _LevelBit, _LevelBit);
  }

  // Removes and returns the item at the last position, without reordering.
  T* PopTail() {
    if (_Count == 0) return nullptr;
    T* item;
    if (_Count == 1) {
      item = _pRoot->_pItem;
      delete _pRoot;
      _pRoot = nullptr;
    } else {
      item = _pRoot->PopTail(_Count, _LevelBit, _LevelBit / 2);
    }
    if (--_Count < _LevelBit) _LevelBit /= 2;
    return item;
  }

 protected:
  LinkedHeapNode<T, Order>* _pRoot = nullptr;
  uint32_t _Count = 0;
  uint32_t _LevelBit = 0;  // the largest power of two not above the count

 private:
  void Clear() {
    while (_Count > 0) PopTail();
  }
};

}  // namespace reference
