#pragma once
// The list of the player's provinces, one province row each, sorted by name, land divisions,
// industry, resources or battles; a click on a row opens the province.
#include "infowindows/InformationWindow.h"

class CNewListBox;

class CProvinceListWindow : public CInformationWindow {
 public:
  enum SortMode {
    SORT_NAME = 0,
    SORT_UNITS = 1,
    SORT_INDUSTRY = 2,
    SORT_RESOURCES = 3,
    SORT_COMBAT = 4
  };

  explicit CProvinceListWindow(CVXPlayer* player);
  ~CProvinceListWindow() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  void InitState() override;
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;
  // Refills the list from the player's provinces in the sort mode.
  void RefreshProvinceList();

  int GetSortMode() const { return _Sort; }
  CNewListBox* GetList() const { return _pList; }
  CVXBtn* GetSortButton(int mode) const { return _pSort[mode]; }

 private:
  int _Sort = SORT_NAME;
  CNewListBox* _pList;
  CVXBtn* _pSort[5];
};
