#pragma once
// Last in, first out: the head of the list is the top. Every list operation is a stack
// operation too.
#include "core/Debug.h"
#include "core/List.h"

template <class T>
class CStack : public CList<T> {
 public:
  void Push(T element) { this->AddHead(element); }

  // The top element; removed (only marked while the stack is locked). Callers test the size
  // first: popping an empty stack is a fault of the caller.
  T Pop() {
    typename CList<T>::Iterator top = this->Head();
    if (top.IsNone()) _AssertRelease("Pop on an empty stack");
    T element = *top;
    CList<T>::Remove(top);
    return element;
  }
};
