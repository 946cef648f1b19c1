#pragma once
// The list row of one army, fleet or air unit: commander, strength, organisation, name, division
// count, mission and state icons. A click selects the unit; its mission plate opens the unit's
// order panel over the row.
#include <string>

#include "core/VXID.h"
#include "graphics/NewListBox.h"

class CVXBtn;
class CVXLeader;
class CVXUnit;
class CSprite;
class CIWUnitOrder;

class CIWUnitInfoSlot : public CNewListBoxEntry {
 public:
  static constexpr int kEntryType = 4711;

  CIWUnitInfoSlot(CVXUnit* unit, CNewListBox* list);
  ~CIWUnitInfoSlot() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override;
  int GetWidth() override { return 224; }
  int GetEntryType() override { return kEntryType; }
  const char* GetInstantRollover(int x, int y) override;
  const char* GetDelayedRollover(int x, int y) override;

  CVXUnit* GetUnit() const;
  CIWUnitOrder* GetOrderPanel() const { return _pOrder; }
  CVXBtn* GetMissionPlate() const { return _pMissionPlate; }
  CVXBtn* GetRowPlate() const { return _pPlate; }

 private:
  void BuildCommander(CVXLeader* leader);

  CVXBtn* _pMissionPlate;
  CIWUnitOrder* _pOrder = nullptr;
  CVXLeader* _pCommander = nullptr;
  CNewListBox* _pList;
  DynamicID _Unit;
  CVXBtn* _pPlate;
  CVXBtn* _pCommanderPicture = nullptr;
  CSprite* _pOrgBar;
  CSprite* _pStrengthBar;
  CSprite* _pCombat;
  CSprite* _pMayNotAttack;
  CSprite* _pLocked;
  CSprite* _pOffensive;
  CSprite* _pPrioritized;
  std::string _Detected;
};
