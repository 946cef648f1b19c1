#pragma once
// The one ordered list of everything drawn each frame: registrations of a drawable for a draw
// layer at a priority, drawn lowest priority first; layer-0 drawables also get the events,
// topmost first.
#include "core/List.h"
#include "graphics/Drawable.h"

class CVXEvent;

struct CDrawEntry {
  CDrawable* drawable;  // not owned
  CVXDrawType type;
  int32_t priority;
};

class CDisplayList : public CList<CDrawEntry*> {
 public:
  CDisplayList() = default;
  ~CDisplayList() override;

  // Before the first entry of an equal or higher priority; else at the tail.
  void Add(CDrawable* drawable, int priority, CVXDrawType type);
  // The first entry of the drawable for the layer; false when there is none.
  bool RemoveThis(CDrawable* drawable, CVXDrawType type);
  // Every entry of the drawable.
  void RemoveThis(CDrawable* drawable);
  // RemoveThis and deletes the drawable; 1, or 0 when there was no entry.
  int Delete(CDrawable* drawable, CVXDrawType type);
  void ChangePriority(CDrawable* drawable, int priority, CVXDrawType type);

  // Offers the event to the layer-0 entries from the tail; 3 when one asked to be deleted.
  virtual int Update(CVXEvent* event);
  virtual int Draw();

 private:
  class WalkLock;
};

extern CDisplayList* gpDisplayList;
