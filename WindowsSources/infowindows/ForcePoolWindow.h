#pragma once
// The list of what waits to be placed on the map: the production lines whose finished units
// wait, then the pool's divisions and free brigades that have arrived, then those still under
// way. A click hands the row's object to the deployment window.
#include "infowindows/InformationWindow.h"

class CNewListBox;

class CForcePoolWindow : public CInformationWindow {
 public:
  explicit CForcePoolWindow(CVXPlayer* player);
  ~CForcePoolWindow() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  void InitState() override;
  void EndState() override {}
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;
  // Rebuilds the list, keeping the chosen row's object chosen.
  void RefreshUnitList();

  CNewListBox* GetList() const { return _pList; }

 private:
  CNewListBox* _pList;
};
