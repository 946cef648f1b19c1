#pragma once
// The expeditionary force dialog of action 12: one of the player's own units, chosen from unit
// rows, to place under the target country's command.
#include "infowindows/IWAction.h"

class CNewListBox;

class CIWSendForceAction : public CIWAction {
 public:
  CIWSendForceAction(VLTDiplomacyAction action, int country, const char* bitmap);
  ~CIWSendForceAction() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  bool IsValid() override { return GetSelectedUnit() != nullptr; }
  CVXUnit* GetSelectedUnit() override;
  void RefreshUnitList();

  CNewListBox* GetList() const { return _pList; }

 private:
  CNewListBox* _pList;
};
