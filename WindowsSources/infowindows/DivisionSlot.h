#pragma once
// The list row of one division, ship or air wing: its model picture, name, strength and
// organisation meters, fuel, brigade, offensive and locked marks and combat values, with tool
// tips for every figure. A click on its plate opens the division window.
#include "core/VXID.h"
#include "graphics/NewListBox.h"

class CDivision;
class CInformationWindow;
class CSprite;
class CVXBtn;

class CIWDivisionSlot : public CNewListBoxEntry {
 public:
  CIWDivisionSlot(CDivision* division, CInformationWindow* window);
  ~CIWDivisionSlot() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 48; }
  int GetWidth() override { return 220; }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;

  CDivision* GetDivision() const;
  CVXBtn* GetPlate() const { return _pPlate; }

 protected:
  // The key of the value column under a point of the value band (relative x), or null; *left is
  // set when the point lies left of the first column, *right when right of the last.
  static const char* ColumnKey(const CDivision& division, int dx, bool* left, bool* right);

  CSprite* _pPicture;
  CSprite* _pBrigade;
  CSprite* _pOffensive;
  CVXBtn* _pPlate;
  DynamicID _Division;
  CSprite* _pOrgMeter;
  CSprite* _pStrengthMeter;
  CSprite* _pStrengthGauge;
  CSprite* _pCap;
  CSprite* _pLocked;
  CSprite* _pFlag;
  CSprite* _pFuel;
  CSprite* _pNuke;
  CInformationWindow* _pWindow;
};
