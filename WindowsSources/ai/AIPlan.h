#pragma once
// Plans and ministers of a computer player: the standing ministers under the king, and the plans
// whose value decides which of them gets the king's scarce resources.
#include "ai/AIAgent.h"
#include "core/Date.h"

class CAIRequest;
class CVXOwnerArea;

// The resource types the king lends.
enum AIResourceType : int {
  AI_MONEY = 0,
  AI_MANPOWER,
  AI_COLONISTS,
  AI_DIPLOMATS,
  AI_MERCHANTS,
  AI_ARMY,
  AI_FLEET,
  AI_AIR,
  AI_BARRACK,
  AI_PORT,
  AI_RESOURCE_TYPE_COUNT,
};

// The plan types 0-82 (only their names matter beyond those the plans report).
enum CAIPlanType : int {
  AI_PLAN_LANDATTACK = 2,
  AI_PLAN_TRANSPORT = 6,
  AI_PLAN_DEFEND = 12,
  AI_PLAN_BLOCKADE = 15,
  AI_PLAN_INVASION = 16,
  AI_PLAN_AIR_IDLE = 68,
  AI_PLAN_AIR_AIR_SUPPLY = 82,
  AI_PLAN_TYPE_COUNT = 83,
};

class CAIMinister : public CAIPeon {
 public:
  explicit CAIMinister(CAIKing& king) : CAIPeon(king) {}
  CAIMinister* GetMinister() override { return this; }
  bool IsMinister() override { return true; }
  virtual CAIMinister* GetGeneral() { return nullptr; }
  virtual bool IsGeneral() { return false; }
  virtual CAIMinister* GetAdmiral() { return nullptr; }
  virtual bool IsAdmiral() { return false; }
};

class CAIPlan : public CAIPeon {
 public:
  explicit CAIPlan(CAIKing& king);
  ~CAIPlan() override = default;

  using CAIAgent::Create;
  // Under a plan the root is that plan's root; otherwise the plan is its own.
  bool Create(CAIAgent& parent) override;
  // Its requests are cancelled before the base gives back what it holds.
  void Kill() override;
  void Start() override;
  bool IsPlan() override { return true; }
  CAIPlan* GetPlan() override { return this; }
  const char* GetName() override;
  // A failed sub-plan cancels an active parent plan.
  void NotifyAgentCanceled(CAIAgent& agent) override;

  // The root plan keeps the rejections of the whole tree.
  void RejectUnit(CVXUnit& unit) override;
  void ClearRejectionList() override;
  bool HasRejectedUnit(CVXUnit& unit) override;
  void RemoveRejection(CVXUnit& unit) override;
  void AddRejection(CVXUnit& unit) override;

  virtual CAIPlanType GetPlanType() = 0;
  virtual bool IsMilitaryPlan() { return false; }
  virtual CAIPlan* GetMilitaryPlan() { return nullptr; }
  virtual void Evaluate() { m_Value = 1.0f; }
  // 1 when this plan's root is worth more than the other's, else 0.
  virtual float Compare(CAIPlan& other);

  static const char* PlanName(int type);
  CAIPlan* GetRootPlan() { return m_pRootPlan; }
  float GetValue() const { return m_Value; }
  void SetValue(float value) { m_Value = value; }
  // The value of the root plan: the priority of every request of the tree.
  float GetRootValue() const { return m_pRootPlan->m_Value; }
  const CDate& GetStartDate() const { return m_StartDate; }
  CAIRequest*& CurrentRequest(AIResourceType type) { return m_Requests[type]; }

 protected:
  CAIPlan* m_pRootPlan;
  float m_Value = 0.0f;
  CDate m_StartDate{};
  CAIRequest* m_Requests[AI_RESOURCE_TYPE_COUNT] = {};
};

// A plan aimed at one province.
class CAIMilitaryPlan : public CAIPlan {
 public:
  explicit CAIMilitaryPlan(CAIKing& king) : CAIPlan(king) {}
  void Kill() override;
  void Start() override;
  void Finish() override;
  void Cancel() override;
  bool IsMilitaryPlan() override { return true; }
  CAIPlan* GetMilitaryPlan() override { return this; }
  using CAIPlan::Evaluate;
  virtual void Evaluate(CProvince& target, CVXOwnerArea* area);
  int GetProvinceID() const;
  CProvince* GetTarget() { return m_pTarget; }
  // 500 to the owner, 300 to the controller.
  static int EvaluateProvinceProfit(CVXCountry& country, CProvince& province);

 protected:
  CProvince* m_pTarget = nullptr;
};
