// Owning lists of drawables: drawing order, event order and the members' requests.
#include "graphics/SpriteList.h"

CSpriteList::~CSpriteList() {
  // Each member leaves the list before it is deleted: a member that takes itself out of its list
  // while it is destroyed (a window, a button) then finds nothing to unlink.
  Unlock();
  while (!Head().IsNone()) {
    CDrawable* member = *Head();
    Remove(Head());
    delete member;
  }
}

int CSpriteList::Update(CVXEvent* event) {
  for (auto it = Tail(); !it.IsNone(); it = it.Previous()) {
    CDrawable* member = *it;
    if (member == nullptr) continue;
    const int result = member->Update(event);
    if (result == 0) continue;
    if (result == UPDATE_DELETE_ME) {
      Remove(it);
      delete member;
    } else if (result == UPDATE_TO_FRONT) {
      Remove(it);
      AddTail(member);
    }
    return UPDATE_HANDLED;
  }
  return UPDATE_NOT_HANDLED;
}

int CSpriteList::Draw(CVXDrawType type) {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (*it) (*it)->Draw(type);
  return 0;
}

int CSpriteList::DrawFrontToBack(CVXDrawType type) {
  for (auto it = Tail(); !it.IsNone(); it = it.Previous())
    if (*it) (*it)->Draw(type);
  return 0;
}

void CSpriteList::Delete(CDrawable* member) {
  Remove(member);
  delete member;
}

void CSpriteList::MoveTo(CSpriteList& other) {
  if (&other == this) return;  // appending to the list being walked would never end
  for (auto it = other.Head(); !it.IsNone(); it = it.Next()) AddTail(*it);
}
