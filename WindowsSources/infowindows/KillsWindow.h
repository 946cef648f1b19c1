#pragma once
// The record of the ships one division has sunk: the division's row, a heading and one row per
// ship it sank, oldest first.
#include "core/VXID.h"
#include "infowindows/InformationWindow.h"

class CDivision;
class CIWDivisionSlot;
class CNewListBox;

class CKillsWindow : public CInformationWindow {
 public:
  explicit CKillsWindow(CVXPlayer* player);
  ~CKillsWindow() override;

  void InitState() override;
  void EndState() override {}
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  // The kills window takes no script buttons.
  int HandleButtonPressed(int) override { return 0; }

  CDivision* GetDivision() const;
  void RefreshSunk();
  CNewListBox* GetList() const { return _pList; }
  CIWDivisionSlot* GetDivisionRow() const { return _pDivisionRow; }

 private:
  DynamicID _Division{};
  CSprite* _pRule;
  CIWDivisionSlot* _pDivisionRow = nullptr;
  CNewListBox* _pList;
};
