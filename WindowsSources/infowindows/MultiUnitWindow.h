#pragma once
// The window of several selected units: the units grouped by the province they stand in, and
// the buttons that start an offensive with all of them, merge them, or reorganise two of them.
#include "infowindows/InformationWindow.h"

class CNewListBox;

class CMultiUnitWindow : public CInformationWindow {
 public:
  explicit CMultiUnitWindow(CVXPlayer* player);
  ~CMultiUnitWindow() override;

  void InitState() override;
  void EndState() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;
  void RefreshUnitList();

  CNewListBox* GetList() const { return _pList; }
  CVXBtn* GetOffensiveButton() const { return _pOffensive; }
  CVXBtn* GetReorgButton() const { return _pReorg; }
  CVXBtn* GetMergeButton() const { return _pMerge; }

 private:
  CNewListBox* _pList;
  CSprite* _pRule;
  CVXBtn* _pOffensive;
  CVXBtn* _pReorg;
  CVXBtn* _pMerge;
  char _Delayed[256] = {};
};
