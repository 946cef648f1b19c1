#pragma once
// The game's doubly linked list. It holds its elements by value and owns only its nodes, never
// the objects that pointer elements point to.
//
// The lock lets a walk call code that removes elements: while the list is locked a removal only
// marks the node, which stays linked and readable, and Unlock removes the marked nodes. The lock
// is a flag, not a count: one Unlock ends every Lock taken before it.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/NodePool.h"

template <class T>
class CList {
 public:
  // A reference element (a province of a path) is kept as the address of the referred object.
  using Stored = std::conditional_t<std::is_reference_v<T>, std::remove_reference_t<T>*, T>;
  using Reference = std::conditional_t<std::is_reference_v<T>, T, T&>;

  struct Node {
    Stored value;
    Node* previous;
    Node* next;
    uint8_t removed;

    // From the nodes' slabs, where a list's nodes made together lie together.
    static void* operator new(size_t size) requires(alignof(Stored) <= NodePool::kAlignment) {
      return NodePool::Take(size);
    }
    static void operator delete(void* node,
                                size_t size) requires(alignof(Stored) <= NodePool::kAlignment) {
      NodePool::Give(node, size);
    }
  };

  // Designates one node of a list, or none. It stays valid while its node is linked.
  class Iterator {
   public:
    Iterator() = default;
    explicit Iterator(Node* node) : _pNode(node) {}

    bool IsNone() const { return _pNode == nullptr; }
    Reference Get() const { return CList::Value(*_pNode); }
    Reference operator*() const { return Get(); }
    Iterator Next() const { return Iterator(_pNode->next); }
    Iterator Previous() const { return Iterator(_pNode->previous); }
    bool IsRemoved() const { return _pNode->removed != 0; }
    Node* GetNode() const { return _pNode; }
    bool operator==(const Iterator&) const = default;
    // While this element is worked on, the next one's object (its first bytes, for a list of
    // pointers) and the node after it are fetched into the cache: objects and nodes lie apart in
    // memory. A hint only: it reads nothing.
    void PrefetchNext(size_t objectBytes = 0) const {
      const Node* next = _pNode->next;
      if (next == nullptr) return;
      if constexpr (std::is_pointer_v<Stored>) {
        const char* bytes = reinterpret_cast<const char*>(next->value);
        // One line more: the object need not start on a line.
        for (size_t offset = 0; offset < objectBytes + 64; offset += 64)
          __builtin_prefetch(bytes + offset);
      }
      __builtin_prefetch(next->next);
    }

   private:
    Node* _pNode = nullptr;
  };

  CList() = default;
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;
  virtual ~CList() { FreeNodes(); }

  virtual int GetSize() const { return _Count; }
  virtual bool IsEmpty() const { return _Count == 0; }

  virtual bool IsEqual(T a, T b) const {
    // Referred objects (the provinces of a path) are the same when their ids name the same
    // slot; a referred type without an id compares by address.
    if constexpr (std::is_reference_v<T>) {
      if constexpr (requires { a.GetID().number; })
        return a.GetID().number == b.GetID().number;
      else
        return &a == &b;
    } else {
      return a == b;
    }
  }

  virtual void RemoveAll() { FreeNodes(); }

  virtual void Erase() { RemoveAll(); }

  virtual bool Remove(Iterator it) {
    Node* node = it.GetNode();
    if (node == nullptr) return false;
    if (_Locked) {
      node->removed = 1;
      return true;
    }
    if (node->previous) node->previous->next = node->next;
    if (node->next) node->next->previous = node->previous;
    if (node == _pHead) _pHead = node->next;
    if (node == _pTail) _pTail = node->previous;
    delete node;
    --_Count;
    return true;
  }

  virtual bool Remove(T element) { return Remove(Find(element)); }

  virtual void ForEach(void (*function)(T)) {
    for (Node* node = _pHead; node != nullptr;) {
      Node* next = node->next;  // the function may remove the element it is given
      function(Value(*node));
      node = next;
    }
  }

  virtual bool Contains(T element) const {
    for (Node* node = _pHead; node != nullptr; node = node->next)
      if (IsEqual(Value(*node), element)) return true;
    return false;
  }

  virtual Iterator Find(T element) const { return FindNext(Head(), element); }

  // Starts at the designated node itself.
  virtual Iterator FindNext(Iterator from, T element) const {
    for (Node* node = from.GetNode(); node != nullptr; node = node->next)
      if (IsEqual(Value(*node), element)) return Iterator(node);
    return Iterator();
  }

  void AddHead(T element) {
    Node* node = new Node{Store(element), nullptr, _pHead, 0};
    if (_pHead) _pHead->previous = node;
    _pHead = node;
    if (++_Count == 1) _pTail = node;
  }

  void AddTail(T element) {
    Node* node = new Node{Store(element), _pTail, nullptr, 0};
    if (_pTail) _pTail->next = node;
    _pTail = node;
    if (++_Count == 1) _pHead = node;
  }

  // The iterator must designate a node of this list, or none while the list is empty.
  void InsertBefore(T element, Iterator it) {
    Node* at = it.GetNode();
    if (at == _pHead) {
      AddHead(element);
      return;
    }
    Node* node = new Node{Store(element), at->previous, at, 0};
    at->previous->next = node;
    at->previous = node;
    ++_Count;
  }

  void InsertAfter(T element, Iterator it) {
    Node* at = it.GetNode();
    if (at == _pTail) {
      AddTail(element);
      return;
    }
    Node* node = new Node{Store(element), at, at->next, 0};
    at->next->previous = node;
    at->next = node;
    ++_Count;
  }

  void Lock() { _Locked = 1; }

  void Unlock() {
    _Locked = 0;
    for (Node* node = _pHead; node != nullptr;) {
      Node* next = node->next;
      if (node->removed) Remove(Iterator(node));
      node = next;
    }
  }

  bool IsLocked() const { return _Locked != 0; }

  Iterator Head() const { return Iterator(_pHead); }
  Iterator Tail() const { return Iterator(_pTail); }

 protected:
  static Reference Value(Node& node) {
    if constexpr (std::is_reference_v<T>)
      return *node.value;
    else
      return node.value;
  }

  static Stored Store(T element) {
    if constexpr (std::is_reference_v<T>)
      return &element;
    else
      return element;
  }

  Node* _pHead = nullptr;
  Node* _pTail = nullptr;
  int32_t _Count = 0;
  uint8_t _Locked = 0;

 private:
  // Frees every node, marked ones included; the lock stays as it is.
  void FreeNodes() {
    for (Node* node = _pHead; node != nullptr;) {
      Node* next = node->next;
      delete node;
      node = next;
    }
    _pHead = _pTail = nullptr;
    _Count = 0;
  }
};
