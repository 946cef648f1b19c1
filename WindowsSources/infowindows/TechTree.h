#pragma once
// One page of the technology tree: the technologies of a group as buttons at the positions their
// file gives, over the group's picture, with its labels and markers of historical events. At
// most one node is down: its technology is the page's current one.
#include "core/List.h"
#include "core/VXID.h"
#include "graphics/Btn.h"

class CTechnologyApp;
class CTechTree;

class CIWTechTreeSlot : public CVXBtn {
 public:
  CIWTechTreeSlot(CTechnologyApp* technology, CTechTree* page);
  ~CIWTechTreeSlot() override;

  int Draw(CVXDrawType type) override;
  void OnUp() override {}
  void OnDown() override;

  CTechnologyApp* GetApp() const;
  // Where the file places the node on its page.
  void SetRelative(int x, int y) {
    _RelX = x;
    _RelY = y;
  }
  int GetRelX() const { return _RelX; }
  int GetRelY() const { return _RelY; }
  // The picture of the node's status, as chosen when the node was made.
  const char* GetStatusBitmap() const { return _StatusBitmap; }

 private:
  CVXID _Technology;
  CTechTree* _pPage;
  CSprite* _pOutline;
  CSprite* _pBlueprint;
  int _RelX = 0;
  int _RelY = 0;
  const char* _StatusBitmap;
};

class CIWTechEventSlot : public CVXBtn {
 public:
  CIWTechEventSlot(int x, int y, int event, int technology);
  ~CIWTechEventSlot() override = default;

  int _X0, _Y0;
  int _Event;
  int _Technology;
};

class CTechTree : public CSprite {
 public:
  explicit CTechTree(int group);
  ~CTechTree() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  bool Within(int x, int y) override;
  virtual const char* GetInstantRollover(int x, int y);
  virtual const char* GetDelayedRollover(int, int) { return nullptr; }

  CTechnologyApp* GetCurrentTech() const;
  void SetAllUp();
  int GetGroup() const { return _Group; }
  CList<CIWTechTreeSlot*>& GetNodes() { return _Nodes; }
  CList<CIWTechEventSlot*>& GetMarkers() { return _Markers; }

 private:
  int _Group;
  CList<CIWTechTreeSlot*> _Nodes;
  CList<CIWTechEventSlot*> _Markers;
  CSprite* _pBackground;
};
