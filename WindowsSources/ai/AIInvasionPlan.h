#pragma once
// The invasion plan: a land attack on a coastal province with beaches that another country holds.
// Its armies gather in a port of the area where the first of them stands and go by land when the
// route is safe, else by sea.
#include "ai/AIAttackPlan.h"

class CAIInvasionPlan : public CAILandAttackPlan {
 public:
  explicit CAIInvasionPlan(CAIKing& king) : CAILandAttackPlan(king) {}

  void NotifyTick(int value) override;
  void Cleanup() override;
  void Start() override;
  void Finish() override;
  void Cancel() override;
  int ChargeUnit(CVXUnit& unit, CProvince& target, int cut) override;
  void NotifyAgentCanceled(CAIAgent& agent) override;
  bool AssignArmy(CVXLandUnit& army) override;
  CAIPlanType GetPlanType() override { return AI_PLAN_INVASION; }
  CAILandAttackPlan* Construct(CAIKing& king) override;
  using CAILandAttackPlan::Evaluate;
  void Evaluate(CProvince& province, CVXOwnerArea* area) override;
  float CalcWantedPower() override;
  CProvince* CalcGatherProvince(CVXUnit* unit) override;
  bool HasWon() override;

  bool IsTransportCanceled() const { return m_TransportCanceled; }

 private:
  // By land when the route is safe, else by sea: the order's result.
  int RouteOrShip(CVXLandUnit& army, CProvince& destination);

  bool m_TransportCanceled = false;
};
