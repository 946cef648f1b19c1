#pragma once
// The window that places what the force pool handed over: a production line with finished units
// waiting, or a division or free brigade of the pool. It lists the units (or, for a brigade, the
// divisions) that may take it; OK places it there, a click on a legal province of the map places
// it in that province, and both return to the force pool.
#include "core/VXID.h"
#include "graphics/NewListBox.h"
#include "infowindows/InformationWindow.h"

class CDivision;
class CDevelopment;
class CIWDivisionSlot;
class CIWUnitInfoSlot;
class CVXGenericButton;
class CVXUnit;

// The target list: the chosen row carries its mark and is the list's selection.
class CTargetListBox : public CNewListBox {
 public:
  CTargetListBox(int width, int height) : CNewListBox(width, height, LISTBOX_DEFAULT, 0) {}
  void OnSelected(CNewListBoxEntry* entry) override;
};

// One target: a unit, shown by its unit row, or a division, shown by its division row.
class CIWTargetSlot : public CNewListBoxEntry {
 public:
  CIWTargetSlot(CVXUnit* unit, CIWUnitInfoSlot* row);
  CIWTargetSlot(CDivision* division, CIWDivisionSlot* row);
  ~CIWTargetSlot() override;

  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 50; }
  int GetWidth() override { return 200; }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;

  CVXUnit* GetUnit() const;
  CDivision* GetDivision() const;
  bool IsChosen() const { return _Chosen; }
  void SetChosen(bool chosen) { _Chosen = chosen; }

 private:
  DynamicID _Unit{};
  DynamicID _Division{};
  bool _Chosen = false;
  CIWUnitInfoSlot* _pUnitRow = nullptr;
  CIWDivisionSlot* _pDivisionRow = nullptr;
};

class CDeploymentWindow : public CInformationWindow {
 public:
  explicit CDeploymentWindow(CVXPlayer* player);
  ~CDeploymentWindow() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  void InitState() override;
  void EndState() override;
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;
  // Refills the legal targets of what is being placed.
  void RefreshTargets();

  bool IsBrigadeMode() const { return _BrigadeMode; }
  CTargetListBox* GetTargets() const { return _pTargets; }
  CVXGenericButton* GetOKButton() const { return _pOK; }
  CVXGenericButton* GetCancelButton() const { return _pCancel; }

 private:
  // Places the pool division or the line in a province clicked on the map; true when it did.
  bool PlaceInProvince(int province);

  CVXGenericButton* _pOK;
  CVXGenericButton* _pCancel;
  bool _BrigadeMode = false;
  CSprite* _pRule;
  CTargetListBox* _pTargets;
};
