// The list that owns its objects.
#include "core/VXObjectList.h"

// A node marked removed (the list was locked) no longer holds an object of this list: whoever
// removed it took the object, or deleted it. So the owning walks below pass such nodes by.

// While locked, a marked node may still hold the address of an object deleted since, and a new
// object can be made at that address; so the removal must take the object's live node, not
// the first node that holds its address. Unlocked, no node is marked and both are the same.
bool CVXObjectList::RemoveObject(CVXObj* object) {
  if (!IsLocked()) return Remove(object);
  for (Node* node = _pHead; node != nullptr; node = node->next)
    if (!node->removed && IsEqual(node->value, object)) return Remove(Iterator(node));
  return false;
}

CVXObjectList::~CVXObjectList() {
  for (Node* node = _pHead; node != nullptr; node = node->next)
    if (!node->removed) delete node->value;
  CList<CVXObj*>::RemoveAll();
}

int CVXObjectList::Update(CVXEvent* event) {
  for (Node* node = _pTail; node != nullptr;) {
    Node* previous = node->previous;
    CVXObj* object = node->value;
    if (node->removed || object == nullptr) {
      node = previous;
      continue;
    }
    switch (object->Update(event)) {
      case 0: node = previous; continue;
      case 1:
        RemoveObject(object);
        delete object;
        return 3;
      case 2:
        RemoveObject(object);
        AddTail(object);
        return 3;
      default: return 3;
    }
  }
  return 0;
}

void CVXObjectList::Delete(CVXObj* object) {
  RemoveObject(object);
  delete object;
}

void CVXObjectList::MoveTo(CVXObjectList& other) {
  if (&other == this) return;  // appending to the list being walked would never end
  for (Node* node = _pHead; node != nullptr; node = node->next)
    if (!node->removed) other.AddTail(node->value);
  Erase();
}
