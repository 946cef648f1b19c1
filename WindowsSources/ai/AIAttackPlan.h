#pragma once
// Attack plans: a plan that clears one target province. It asks the king for armies, gathers them
// near the target, sends them in, follows the fight and ends when the province is clear. The land
// attack plan looks for friendly provinces in which enemy units stand.
#include "ai/AIPlan.h"
#include "military/LandUnit.h"
#include "military/UnitList.h"

class CAIAttackPlan : public CAIMilitaryPlan {
 public:
  explicit CAIAttackPlan(CAIKing& king) : CAIMilitaryPlan(king) {}

  // The common tick body; it never schedules the next tick.
  void NotifyTick(int value) override;
  void NotifyBattleResult(int, CVXCombat&, VXBattleResultType) override {}
  void NotifyPeace(CVXCountry& a, CVXCountry& b) override;
  void Cleanup() override;
  void Start() override;
  bool CheckForRetreat() override;
  void NotifyAgentFinished(CAIAgent& agent) override { DestroySubAgent(agent); }
  void NotifyAgentCanceled(CAIAgent& agent) override { DestroySubAgent(agent); }

  // Divisions: the enemy's in the target plus one, and the plan's own.
  virtual float CalcEnemyPower();
  virtual float CalcMyPower();
  virtual float CalcMyImmediatePower();
  virtual float CalcWantedPower();
  // Where the armies assemble; the target itself when no province fits.
  virtual CProvince* CalcGatherProvince(CVXUnit* unit);
  virtual bool CanCharge();
  virtual float GetNationalMorale(CVXCountry& country) = 0;
  virtual bool HasWon();
  virtual bool MayHunt(CProvince&) { return false; }
  virtual bool ContinueAdjacent() { return false; }
  virtual void Charge();
  virtual void RequestReplacement(CVXUnit& unit) = 0;
  virtual void UpdateRequest() = 0;
  virtual CVXUnitList* GetUnitList() = 0;

  bool AssignUnit(CVXUnit& unit);
  void DetachUnit(CVXUnit& unit);
  void NotifyUnitMoved(CVXUnit& unit);
  void NotifyUnitInCombat(CVXUnit& unit);
  void NotifyUnitFinishedCombat(CVXUnit&) {}
  void CheckForModeChange();

  bool IsCharging() const { return m_Charging; }
  float GetWantedPower() const { return m_WantedPower; }
  float GetMyPower() const { return m_MyPower; }
  CProvince* GetGatherProvince() const { return m_pGatherProvince; }
  int GetMode() const { return m_Mode; }

 protected:
  // The destination of the plan's armies: the gather province while gathering, else the target.
  CProvince* Destination() const;

  bool m_Charging = false;
  float m_WantedPower = 0.0f;
  float m_MyPower = 0.0f;
  CProvince* m_pGatherProvince = nullptr;
  int m_Mode = 0;  // 0 gathering, 1 attacking
};

class CAILandAttackPlan : public CAIAttackPlan {
 public:
  explicit CAILandAttackPlan(CAIKing& king) : CAIAttackPlan(king) {}

  void NotifyTick(int value) override;
  void NotifyArmyMoved(CVXLandUnit& army) override { NotifyUnitMoved(army); }
  void NotifyArmyInCombat(CVXLandUnit& army) override { NotifyUnitInCombat(army); }
  void NotifyArmyFinishedCombat(CVXLandUnit&) override {}
  void NotifyProvinceControllerChanged(CVXCountry& previous, CProvince& province) override;
  void Cleanup() override;
  void Start() override;
  bool AcceptArmyOverflow() override { return m_Active; }
  CVXUnitList* GetArmyList() override { return &m_Armies; }
  bool AssignArmy(CVXLandUnit& army) override;
  void DetachArmy(CVXLandUnit& army) override;
  CAIPlanType GetPlanType() override { return AI_PLAN_LANDATTACK; }
  // A new unstarted plan of the same kind for the king.
  virtual CAILandAttackPlan* Construct(CAIKing& king);
  using CAIMilitaryPlan::Evaluate;
  void Evaluate(CProvince& province, CVXOwnerArea* area) override;
  float GetNationalMorale(CVXCountry&) override { return 1.0f; }
  bool MayHunt(CProvince& province) override;
  bool ContinueAdjacent() override { return false; }
  void RequestReplacement(CVXUnit& unit) override;
  void UpdateRequest() override;
  CVXUnitList* GetUnitList() override { return &m_Armies; }

 protected:
  float m_PowerFactor1 = 1.0f;
  float m_PowerFactor2 = 1.0f;
  CVXUnitList m_Armies;
};
