#pragma once
// The one list that owns its objects: it deletes them when it is destroyed, and it offers an
// event to them from the tail towards the head until one takes it.
#include "core/List.h"
#include "core/VXObj.h"

class CVXObjectList : public CList<CVXObj*> {
 public:
  CVXObjectList() = default;
  ~CVXObjectList() override;

  // 0 when no object took the event, else 3. An object that answers 1 is removed and deleted,
  // one that answers 2 is moved to the tail.
  virtual int Update(CVXEvent* event);

  // Removes the object and deletes it.
  void Delete(CVXObj* object);
  // Appends every object at the tail of the other list, which owns them from then on.
  void MoveTo(CVXObjectList& other);

 private:
  bool RemoveObject(CVXObj* object);
};
