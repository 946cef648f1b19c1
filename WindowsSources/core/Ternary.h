#pragma once
// A ternary search tree from text keys, compared without case, to pointer values.
//
// Data files list their keys mostly sorted, which would grow long sideways chains. So loaders
// lock the tree first: while locked, additions only wait in a pending list; Unlock sorts them
// and inserts them middle first, which keeps the tree balanced.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "WindowsCompat/stubs.h"
#include "core/List.h"

template <class T>
class CTernary {
  static_assert(std::is_pointer_v<T>, "the tree holds pointer values");

 public:
  struct Node {
    T value;  // null: no key ends here
    char character;
    Node* lower;
    Node* higher;
    Node* equal;
  };

  // An addition made while locked.
  struct LockData {
    T value;
    char* key;  // a copy, freed after the unlocking
    uint8_t inserted;
  };

  CTernary() = default;
  CTernary(const CTernary&) = delete;
  CTernary& operator=(const CTernary&) = delete;
  // The values are not deleted here; subclasses decide what they own.
  virtual ~CTernary() { Erase(); }

  // The value stored under the key, or null. Additions still pending are not seen.
  virtual T Get(const char* key) { return Find(&_pRoot, key); }

  virtual void Lock() { _Locked = true; }

  virtual void Unlock() {
    _Locked = false;
    const int n = _Pending.GetSize();
    if (n == 0) return;
    _pSortArray = new LockData*[n];
    int index = 0;
    for (auto it = _Pending.Head(); !it.IsNone(); it = it.Next()) _pSortArray[index++] = *it;
    std::qsort(_pSortArray, n, sizeof(LockData*), [](const void* a, const void* b) {
      return Windows::stricmp((*static_cast<LockData* const*>(a))->key,
                              (*static_cast<LockData* const*>(b))->key);
    });

    // Middle first, then the middles of the halves, and so on.
    int step = (n + 1) / 2;
    int start = n / 2;
    for (;;) {
      for (;;) {
        for (int i = start; i < n; i += step) InsertPending(*_pSortArray[i]);
        start /= 2;
        if (step < 3) break;
        step = (step + 1) / 2;
      }
      step /= 2;
      if (step == 0) break;
    }
    for (int i = 0; i < n; ++i) InsertPending(*_pSortArray[i]);

    DiscardPending();
  }

  // Empties the tree; the values stay alive.
  virtual void Erase() {
    RemoveNode(_pRoot);
    _pRoot = nullptr;
    DiscardPending();
    _Count = 0;
  }

  // Every non-null value in order of the keys, a key before the longer keys it begins.
  virtual void ForEach(void (*function)(T)) { ForEach(_pRoot, function); }

  // The key must not be empty; an empty one is ignored.
  virtual void Add(const char* key, T value) {
    if (key == nullptr || key[0] == '\0') return;
    if (_Locked)
      _Pending.AddTail(new LockData{value, strdup(key), 0});
    else
      Insert(&_pRoot, key, value);
  }

  // Empties the tree and deletes its values.
  virtual void DeleteAll() {
    DeleteNode(_pRoot);
    _pRoot = nullptr;
    DiscardPending();
    _Count = 0;
  }

  virtual void RemoveNode(Node* node) {
    if (node == nullptr) return;
    RemoveNode(node->equal);
    RemoveNode(node->lower);
    RemoveNode(node->higher);
    delete node;
  }

  virtual void DeleteNode(Node* node) {
    if (node == nullptr) return;
    DeleteData(node->value);
    DeleteNode(node->equal);
    DeleteNode(node->lower);
    DeleteNode(node->higher);
    delete node;
  }

  // Texts are arrays; every other value is one object (deleted through its virtual destructor
  // where it has one).
  virtual void DeleteData(T value) {
    if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>)
      delete[] value;
    else
      delete value;
  }

  bool IsLocked() const { return _Locked; }
  // Insertions so far, a replaced value included.
  uint32_t GetCount() const { return _Count; }

  // Lower case as the "C" locale has it, on the character taken as signed.
  static int Order(char c) {
    const int v = static_cast<signed char>(c);
    return (v >= 'A' && v <= 'Z') ? v - 'A' + 'a' : v;
  }

  T Find(Node** link, const char* key) {
    if (key == nullptr || key[0] == '\0') return nullptr;
    Node* node = *link;
    while (node != nullptr) {
      const int k = Order(*key), c = Order(node->character);
      if (k < c) {
        node = node->lower;
      } else if (k > c) {
        node = node->higher;
      } else {
        if (*++key == '\0') return node->value;
        node = node->equal;
      }
    }
    return nullptr;
  }

  // Stores the value under the key, replacing (not deleting) a value it held.
  void Insert(Node** link, const char* key, T value) {
    for (;;) {
      Node* node = *link;
      if (node == nullptr) {
        node = *link = new Node{nullptr, *key, nullptr, nullptr, nullptr};
      }
      const int k = Order(*key), c = Order(node->character);
      if (k < c) {
        link = &node->lower;
      } else if (k > c) {
        link = &node->higher;
      } else if (key[1] == '\0') {
        node->value = value;
        ++_Count;
        return;
      } else {
        ++key;
        link = &node->equal;
      }
    }
  }

  void ForEach(Node* node, void (*function)(T)) {
    if (node == nullptr) return;
    ForEach(node->lower, function);
    if (node->value != nullptr) function(node->value);
    ForEach(node->equal, function);
    ForEach(node->higher, function);
  }

 protected:
  Node* _pRoot = nullptr;
  bool _Locked = false;
  uint32_t _Count = 0;
  LockData** _pSortArray = nullptr;
  CList<LockData*> _Pending;

 private:
  void InsertPending(LockData& entry) {
    if (entry.inserted) return;
    Insert(&_pRoot, entry.key, entry.value);
    entry.inserted = 1;
  }

  void DiscardPending() {
    for (auto it = _Pending.Head(); !it.IsNone(); it = it.Next()) {
      std::free((*it)->key);
      delete *it;
    }
    _Pending.RemoveAll();
    delete[] _pSortArray;
    _pSortArray = nullptr;
  }
};
