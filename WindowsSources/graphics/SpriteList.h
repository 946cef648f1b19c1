#pragma once
// Owning lists of drawables: drawn from the head (back) to the tail (front), offered events from
// the front; a member may ask to be deleted or brought to the front. CWindowList holds the
// open windows the same way.
#include "core/List.h"
#include "graphics/Drawable.h"

class CSpriteList : public CList<CDrawable*>, public CDrawable {
 public:
  CSpriteList() = default;
  // Deletes every member.
  ~CSpriteList() override;

  // Offers the event from the front: result 1 deletes the member, 2 brings it to the front; the
  // list then answers 3 (also for 3); 0 when no member took it.
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  virtual int DrawFrontToBack(CVXDrawType type);
  // Removes the member and deletes it (a null member is only removed).
  void Delete(CDrawable* member);
  // Appends every member of the other list, in order; both lists then hold them.
  void MoveTo(CSpriteList& other);
};

class CWindowList : public CSpriteList {
 public:
  int DrawFrontToBack(CVXDrawType type) override { return CSpriteList::DrawFrontToBack(type); }
};
