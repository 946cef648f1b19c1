#pragma once
// A binary min-heap of item pointers kept as a linked tree, with no fixed capacity. The order in
// which items of equal key leave it is part of the game (events of one date are processed in
// heap order on every machine), so every comparison below is strict: an item moves past another
// only when its key is strictly earlier.
//
// Items occupy positions 1..count of a complete binary tree; the path to position p is read from
// the bits of p below its highest set bit, 0 going left and 1 going right.
#include <cstdint>

// "a is before b": a's key is strictly earlier. By default T's operator<; an item type whose key
// is one of its fields specializes this right after its class, as std::hash is specialized.
template <class T>
struct CHeapOrder {
  static bool IsBefore(const T& a, const T& b) { return a < b; }
};

template <class T>
class CHeapNode {
 public:
  explicit CHeapNode(T* item) : _pItem(item) {}

  // Makes the leaf at the position and lets the new item rise while it is strictly before its
  // parent.
  void Push(T* item, uint32_t position, uint32_t base, uint32_t step) {
    const uint32_t half = step / 2;
    CHeapNode** link = &_pLeft;
    if (base + half <= position) {
      link = &_pRight;
      base += half;
    }
    if (half == 1)
      *link = new CHeapNode(item);
    else
      (*link)->Push(item, position, base, half);
    CHeapNode* child = *link;
    if (CHeapOrder<T>::IsBefore(*child->_pItem, *_pItem)) {
      T* swap = child->_pItem;
      child->_pItem = _pItem;
      _pItem = swap;
    }
  }

  // Sifts the item down from this node. Of two children the right one is taken only when it is
  // strictly before the left; a child moves up only when it is strictly before the item.
  void Replace(T* item) {
    CHeapNode* node = this;
    for (;;) {
      CHeapNode* child = node->_pLeft;
      if (node->_pRight && (child == nullptr ||
                            CHeapOrder<T>::IsBefore(*node->_pRight->_pItem, *child->_pItem)))
        child = node->_pRight;
      if (child == nullptr || !CHeapOrder<T>::IsBefore(*child->_pItem, *item)) break;
      node->_pItem = child->_pItem;
      node = child;
    }
    node->_pItem = item;
  }

  // Detaches the leaf at the position below this node and returns its item.
  T* PopTail(uint32_t position, uint32_t base, uint32_t step) {
    CHeapNode** link = &_pLeft;
    if (position >= base + step) {
      link = &_pRight;
      base += step;
    }
    if (step > 1) return (*link)->PopTail(position, base, step / 2);
    CHeapNode* leaf = *link;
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
  CHeapNode* _pLeft = nullptr;
  CHeapNode* _pRight = nullptr;
};

template <class T>
class CDynamicHeap {
 public:
  CDynamicHeap() = default;
  CDynamicHeap(const CDynamicHeap&) = delete;
  CDynamicHeap& operator=(const CDynamicHeap&) = delete;
  // The items are not deleted; they belong to whoever inserted them.
  virtual ~CDynamicHeap() { Clear(); }

  virtual T* Peek() const { return _Count == 0 ? nullptr : _pRoot->_pItem; }
  virtual uint32_t GetSize() const { return _Count; }
  virtual bool IsEmpty() const { return _Count == 0; }

  // Removes and returns the first item, or null when the heap is empty.
  virtual T* Pop() {
    if (_Count == 0) return nullptr;
    T* last = PopTail();
    if (_Count == 0) return last;
    T* first = _pRoot->_pItem;
    _pRoot->Replace(last);
    return first;
  }

  virtual void Erase() { Clear(); }

  virtual void ForEach(void (*function)(T*)) {
    if (_pRoot) _pRoot->ForEach(function);
  }

  void Insert(T* item) {
    if (_Count == 0) {
      _pRoot = new CHeapNode<T>(item);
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
  CHeapNode<T>* _pRoot = nullptr;
  uint32_t _Count = 0;
  uint32_t _LevelBit = 0;  // the largest power of two not above the count

 private:
  void Clear() {
    while (_Count > 0) PopTail();
  }
};
