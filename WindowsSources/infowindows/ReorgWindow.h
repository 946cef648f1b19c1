#pragma once
// The window that moves divisions between two units standing together: each unit's row and
// divisions, every division row with a button that moves the division into the other unit.
#include "core/VXID.h"
#include "infowindows/DivisionSlot.h"
#include "infowindows/InformationWindow.h"

class CIWUnitInfoSlot;
class CNewListBox;
class CVXUnit;

// A division row of the reorganisation window with its move button.
class CIWReorgSlot : public CIWDivisionSlot {
 public:
  CIWReorgSlot(CDivision* division, const DynamicID& target, bool upper,
               CInformationWindow* window);
  ~CIWReorgSlot() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override {
    return CIWDivisionSlot::GetDelayedRollover(x, y);
  }
  CVXBtn* GetMoveButton() const { return _pMove; }
  CVXUnit* GetTarget() const;

 private:
  DynamicID _Target;
  bool _Upper;
  CVXBtn* _pMove;
};

class CReorgWindow : public CInformationWindow {
 public:
  explicit CReorgWindow(CVXPlayer* player);
  ~CReorgWindow() override;

  void InitState() override;
  void EndState() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;
  void RefreshDivisionList();

  CNewListBox* GetUpperList() const { return _pUpper; }
  CNewListBox* GetLowerList() const { return _pLower; }

 private:
  void Fill(CNewListBox* list, CVXUnit* from, CVXUnit* to, bool upper);

  CNewListBox* _pUpper;
  CNewListBox* _pLower;
  DynamicID _First{};
  DynamicID _Second{};
  CSprite* _pRule;
  CIWUnitInfoSlot* _pFirstRow = nullptr;
  CIWUnitInfoSlot* _pSecondRow = nullptr;
};
