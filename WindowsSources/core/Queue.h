#pragma once
// First in, first out over the list's nodes and lock. The list itself stays hidden: users of a
// queue reach only the queue's operations.
#include <memory>

#include "core/List.h"

template <class T>
class CQueue : protected CList<T> {
  static_assert(!std::is_reference_v<T>, "a queue holds values");

 public:
  using typename CList<T>::Iterator;

  int GetSize() const override { return CList<T>::GetSize(); }
  bool IsEmpty() const override { return CList<T>::IsEmpty(); }
  void Erase() override { this->RemoveAll(); }
  // From the front to the back.
  void ForEach(void (*function)(T)) override { CList<T>::ForEach(function); }

  // The front node, or none; the element stays in the queue.
  virtual Iterator Peek() const { return this->Head(); }

  virtual void Push(T element) { this->AddTail(element); }

  // A copy of the front element, owned by the caller, or an empty handle when the queue is
  // empty. The element itself is never deleted. The copy is made before the node is touched,
  // so a failed allocation leaves the queue as it was.
  virtual std::unique_ptr<T> Pop() {
    Iterator front = this->Head();
    if (front.IsNone()) return nullptr;
    auto cell = std::make_unique<T>(*front);
    CList<T>::Remove(front);
    return cell;
  }
};
