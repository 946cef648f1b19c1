#pragma once
// A binary heap in an array of fixed capacity, ordered by a virtual predicate. Places 1..count
// hold the items; place 0 is unused. Unlike the linked heap, a child whose key equals the
// sifted item's moves up.
#include <cstdint>
#include <type_traits>

#include "core/Debug.h"

template <class T>
class CHeap {
 public:
  explicit CHeap(int capacity) : _pArray(new T[capacity + 1]()), _Capacity(capacity) {}
  CHeap(const CHeap&) = delete;
  CHeap& operator=(const CHeap&) = delete;
  virtual ~CHeap() { delete[] _pArray; }

  // True when a must come out before b. By default the larger value as an unsigned number
  // (pointers by address).
  virtual bool HasPriority(T a, T b) {
    if constexpr (std::is_pointer_v<T>)
      return reinterpret_cast<uintptr_t>(a) > reinterpret_cast<uintptr_t>(b);
    else if constexpr (std::is_integral_v<T>)
      return static_cast<std::make_unsigned_t<T>>(a) > static_cast<std::make_unsigned_t<T>>(b);
    else
      return a > b;
  }

  void Insert(T item) {
    // Writing past the array would corrupt the heap's neighbours in memory.
    if (_Count >= _Capacity) _AssertRelease("Heap full (capacity %d)", _Capacity);
    int i = ++_Count;
    while (i > 1 && HasPriority(item, _pArray[i / 2])) {
      _pArray[i] = _pArray[i / 2];
      i /= 2;
    }
    _pArray[i] = item;
  }

  // The first item, or an empty value when the heap is empty.
  T RemoveFirst() {
    if (_Count == 0) return T();
    T first = _pArray[1];
    T last = _pArray[_Count];
    --_Count;
    int i = 1;
    if (_Count >= 2) {
      for (;;) {
        int child = 2 * i;
        if (child < _Count && HasPriority(_pArray[child + 1], _pArray[child])) ++child;
        if (HasPriority(last, _pArray[child])) break;
        _pArray[i] = _pArray[child];
        i = child;
        if (i > _Count / 2) break;
      }
    }
    _pArray[i] = last;
    return first;
  }

  int GetSize() const { return _Count; }
  bool IsEmpty() const { return _Count == 0; }
  void Erase() { _Count = 0; }

 protected:
  T* _pArray;
  int _Count = 0;
  int _Capacity;
};
