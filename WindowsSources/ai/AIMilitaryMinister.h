#pragma once
// The military minister of one area: a short list of plans under consideration, the best of them
// started on a plan tick of their own, a cap on the plans that run at once, the hand-out of armies
// to the nearest running plan and the parent's reaction to a plan that ends.
#include "ai/AIPlan.h"

class CAILandAttackPlan;
class CVXOwnerArea;

// What a consideration is for.
enum AIConsiderType : int { AI_CONSIDER_LAND_ATTACK = 0, AI_CONSIDER_INVASION = 1 };

class CAIMilitaryMinister : public CAIMinister {
 public:
  static constexpr int kConsidered = 2;

  explicit CAIMilitaryMinister(CAIKing& king) : CAIMinister(king) {}
  // The templates and the candidates still held.
  ~CAIMilitaryMinister() override;

  void NotifyTick(int value) override;
  void NotifyProvinceOwnerChanged(CVXCountry* previous, CProvince& province) override;
  void NotifyPeace(CVXCountry&, CVXCountry&) override {}
  void NotifyWar(CVXCountry& a, CVXCountry& b) override;
  void Cleanup() override;
  void NotifyAgentFinished(CAIAgent& agent) override;
  void NotifyAgentCanceled(CAIAgent& agent) override;

  using CAIAgent::Start;
  virtual void Start(CVXOwnerArea& area);
  virtual float CheckThreat(CProvince& province) = 0;
  virtual bool ConsiderAttack(CProvince& province) = 0;
  virtual void ConsiderAttack() = 0;
  virtual void CalcBase() = 0;
  virtual void NotifyPlanFinished(CAIPlanType type, CProvince* province) = 0;
  virtual void NotifyPlanCanceled(CAIPlanType type, CProvince* province) = 0;
  virtual void NotifyUnitMoved(CVXUnit& unit);

  // The running plan (or else the candidate) aimed at the province.
  CAIMilitaryPlan* GetPlan(CProvince& province);
  CAIMilitaryPlan* GetInvasionPlan(CProvince& province);
  // The running plan (not a front or the garrison) of the lowest value.
  CAIMilitaryPlan* GetWorstPlan();
  bool CancelPlan(CAIPlanType type, CProvince& province);
  CList<CProvince*>* GetProvinceList();
  // Evaluates the template for the province and keeps it when it is worth it.
  bool ConsiderPlan(AIConsiderType kind, CProvince& province);
  // The two best candidates by value, best first: false when refused.
  bool AddConsideration(CAIMilitaryPlan* plan);
  void StartConsideredPlans();
  void CalcPlanLimit() { m_PlanLimit = 2; }

  int GetPlanLimit() const { return m_PlanLimit; }
  CProvince* GetBaseProvince() const { return m_pBaseProvince; }
  CVXOwnerArea* GetArea() const { return m_pArea; }
  int GetConsideredCount() const { return m_ConsideredCount; }
  CAIMilitaryPlan* GetConsidered(int slot) const { return m_Considered[slot]; }
  CAILandAttackPlan* GetTemplate(AIConsiderType kind) const { return m_Templates[kind]; }

 protected:
  int m_PlanLimit = 0;
  CProvince* m_pBaseProvince = nullptr;
  CVXOwnerArea* m_pArea = nullptr;
  CAILandAttackPlan* m_Templates[2] = {};
  CAIMilitaryPlan* m_Considered[kConsidered + 1] = {};
  int m_ConsideredCount = 0;
  bool m_PlanTickPending = false;
};
