#pragma once
// The general of one land area: the area's base province, the threat measure, invasion plans
// considered for provinces of the area that change hands or revolt, and its armies.
#include "ai/AIMilitaryMinister.h"
#include "military/LandUnit.h"
#include "military/UnitList.h"

class CVXLandArea;

class CAIGeneral : public CAIMilitaryMinister {
 public:
  explicit CAIGeneral(CAIKing& king) : CAIMilitaryMinister(king) { HearArmiesMovingIn(&m_pArea); }

  // Only armies in the general's own area can matter to it (the hub counts on that).
  void NotifyArmyMoved(CVXLandUnit& army) final;
  void NotifyProvinceControllerChanged(CVXCountry& previous, CProvince& province) override;
  void NotifyRevoltOccurred(CProvince& province) override;
  void Cleanup() override;
  const char* GetName() override { return "General"; }
  CVXUnitList* GetArmyList() override { return &m_Armies; }
  bool AssignArmy(CVXLandUnit& army) override;
  void DetachArmy(CVXLandUnit& army) override { m_Armies.Remove(&army); }
  CAIMinister* GetGeneral() override { return this; }
  bool IsGeneral() override { return true; }

  float CheckThreat(CProvince& province) override;
  bool ConsiderAttack(CProvince&) override { return false; }
  void ConsiderAttack() override {}
  void CalcBase() override;
  void NotifyPlanFinished(CAIPlanType type, CProvince* province) override;
  void NotifyPlanCanceled(CAIPlanType type, CProvince* province) override;

  using CAIMilitaryMinister::Start;
  virtual void Start(CVXLandArea& area);
  // 0 not ours, 2 a coast or a border, 3 inland.
  virtual int GetProvinceType(CProvince& province);
  float CheckCloseness(CProvince& province);
  CVXLandArea* GetLandArea() const;
  // The army goes to the nearest plan that takes it; else it is rejected until the next tick.
  bool GiveToClosestPlan(CVXLandUnit& army);

 private:
  CVXUnitList m_Armies;
};
