#pragma once
// A copy of a list to walk while the orders given on the way change the list itself.
#include <vector>

#include "core/List.h"

// The non-null elements, in list order.
template <class T>
std::vector<T*> Snapshot(const CList<T*>& list) {
  std::vector<T*> copy;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr) copy.push_back(it.Get());
  return copy;
}
