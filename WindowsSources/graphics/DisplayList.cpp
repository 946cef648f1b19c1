// The display list: priority order, drawing, and events from the top down.
#include "graphics/DisplayList.h"

// Keeps drawables in one list sorted by rising priority, which Draw walks from the head and Update
// from the tail, so what is drawn last is asked first about an event. Both walks hold a WalkLock,
// so a drawable may take entries out while it is being called. The list owns its CDrawEntry
// records but not the drawables; Delete is the one method here that destroys a drawable.
CDisplayList* gpDisplayList = nullptr;

CDisplayList::~CDisplayList() {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved()) delete *it;
}

// A newcomer goes in front of its equals: with A at 10 and B at 20, adding C at 20 gives A, C, B,
// so B is drawn over C.
void CDisplayList::Add(CDrawable* drawable, int priority, CVXDrawType type) {
  auto* entry = new CDrawEntry{drawable, type, priority};
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved() && (*it)->priority >= priority) {
      InsertBefore(entry, it);
      return;
    }
  AddTail(entry);
}

bool CDisplayList::RemoveThis(CDrawable* drawable, CVXDrawType type) {
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved()) continue;
    CDrawEntry* entry = *it;
    if (entry->drawable == drawable && entry->type == type) {
      Remove(it);
      delete entry;
      return true;
    }
  }
  return false;
}

void CDisplayList::RemoveThis(CDrawable* drawable) {
  for (auto it = Head(); !it.IsNone();) {
    auto next = it.Next();
    if (!it.IsRemoved() && (*it)->drawable == drawable) {
      CDrawEntry* entry = *it;
      Remove(it);
      delete entry;
    }
    it = next;
  }
}

int CDisplayList::Delete(CDrawable* drawable, CVXDrawType type) {
  if (!RemoveThis(drawable, type)) return 0;
  delete drawable;
  return 1;
}

void CDisplayList::ChangePriority(CDrawable* drawable, int priority, CVXDrawType type) {
  if (RemoveThis(drawable, type)) Add(drawable, priority, type);
}

// While the list is walked it is locked: a drawable that removes entries (its own or others')
// only marks their nodes, which are freed when the walk ends.
class CDisplayList::WalkLock {
 public:
  // Only the outermost lock unlocks, so a walk started inside another cannot free the nodes the
  // outer one stands on.
  explicit WalkLock(CDisplayList& list) : _list(list), _outer(!list.IsLocked()) {
    if (_outer) _list.Lock();
  }
  ~WalkLock() {
    if (_outer) _list.Unlock();
  }

 private:
  CDisplayList& _list;
  bool _outer;
};

int CDisplayList::Draw() {
  WalkLock lock(*this);
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved()) (*it)->drawable->Draw((*it)->type);
  return 0;
}

int CDisplayList::Update(CVXEvent* event) {
  WalkLock lock(*this);
  for (auto it = Tail(); !it.IsNone(); it = it.Previous()) {
    if (it.IsRemoved() || (*it)->type != DRAW_NORMAL) continue;
    CDrawable* drawable = (*it)->drawable;
    // Any other result, UPDATE_HANDLED included, lets the event go on to the entries below.
    if (drawable->Update(event) == UPDATE_DELETE_ME) {
      Delete(drawable, DRAW_NORMAL);
      return UPDATE_HANDLED;
    }
  }
  return 0;
}
