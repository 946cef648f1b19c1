#pragma once
// A list of fixed capacity: the cells of a report row and the values of a graph line. It never
// grows and never deletes what its items point to.
#include "core/Debug.h"

template <class T>
class CLBMObjectList {
 public:
  explicit CLBMObjectList(int capacity)
      : _Capacity(capacity > 0 ? capacity : 0), _Items(new T[_Capacity > 0 ? _Capacity : 1]()) {}
  virtual ~CLBMObjectList() { delete[] _Items; }
  CLBMObjectList(const CLBMObjectList&) = delete;
  CLBMObjectList& operator=(const CLBMObjectList&) = delete;

  // False (the item dropped) when the list is full.
  bool AddTail(T item) {
    if (_Count >= _Capacity) {
      mydebug("no room for addtail in oblist\n");
      return false;
    }
    _Items[_Count++] = item;
    return true;
  }
  // An index outside the items reads the first slot (empty in an empty list).
  T Get(int index) const {
    if (index < 0 || index >= _Count) {
      mydebug("Array bounds violation.");
      return _Items[0];
    }
    return _Items[index];
  }
  int GetSize() const { return _Count; }
  int GetCapacity() const { return _Capacity; }

 protected:
  int _Count = 0;
  int _Capacity;
  T* _Items;
};
