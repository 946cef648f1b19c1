#pragma once
// The anti-submarine plan: one fleet guarding the sea lanes of one sea area against raiders, sent
// to the convoy attacks near it, helped when it fights, and ended when spent or at peace.
#include "ai/AIPlan.h"
#include "military/UnitList.h"

class CAIAdmiral;

class CAINavalASWPlan : public CAIMilitaryPlan {
 public:
  explicit CAINavalASWPlan(CAIKing& king) : CAIMilitaryPlan(king) {}

  void Start() override;
  void NotifyTick(int value) override;
  void NotifyFleetInCombat(CVXNavalUnit& fleet) override;
  void NotifyConvoyAttacked(CVXCountry* country, CProvince& province) override;
  void NotifyFleetMoved(CVXNavalUnit&) override {}
  // The fleets back to the admiral, the notifications left, then the agent's clean-up.
  void Cleanup() override;
  CVXUnitList* GetFleetList() override { return &m_Fleets; }
  // The fleet taken and given the anti-submarine mission against the target.
  bool AssignFleet(CVXNavalUnit& fleet) override;
  void DetachFleet(CVXNavalUnit& fleet) override;
  CAIPlanType GetPlanType() override { return AI_PLAN_BLOCKADE; }
  // The admiral moves the plan to a more important area.
  void SetTarget(CProvince* target) { m_pTarget = target; }

 private:
  CAIAdmiral* Admiral();

  CVXUnitList m_Fleets;
};
