#pragma once
// What a plan asks the king for: amounts, units, barracks and ports, each served by priority.
#include "ai/AIPlan.h"
#include "military/Leader.h"

class CAIRequest {
 public:
  CAIRequest(AIResourceType type, CAIPlan* plan) : m_Type(type), m_pPlan(plan) {}
  virtual ~CAIRequest() = default;

  virtual bool IsFullfilled() { return GetValue() <= 0.000001f; }
  virtual bool IsUnitRequest() { return false; }
  virtual void SetFullfilled() = 0;
  virtual float GetValue() = 0;
  // Takes what it can from one source agent.
  virtual void Collect(CAIAgent& source) = 0;
  virtual void CollectUnits(CAIKing&) {}
  virtual void CollectOverflow(CAIKing&) {}

  // The request of a type for a plan; null for a type outside 0-9.
  static CAIRequest* Construct(CAIPlan* plan, AIResourceType type);
  // The value of the requesting plan's root.
  float GetPriority() const;
  AIResourceType GetType() const { return m_Type; }
  CAIPlan* GetRequestPlan() const { return m_pPlan; }
  void ClearPlan() { m_pPlan = nullptr; }

 protected:
  AIResourceType m_Type;
  CAIPlan* m_pPlan;
};

class CAIValueRequest : public CAIRequest {
 public:
  using CAIRequest::CAIRequest;
  void SetFullfilled() override { SetValue(0.0f); }
  float GetValue() override { return m_Value; }
  virtual void SetValue(float value) { m_Value = value > 0.0f ? value : 0.0f; }

 protected:
  float m_Value = 0.0f;
};

// Money, manpower, colonists, diplomats and merchants: taken from a source's pool.
class CAIAmountRequest : public CAIValueRequest {
 public:
  using CAIValueRequest::CAIValueRequest;
  void Collect(CAIAgent& source) override;
};

// A barrack or a port wanted near a province.
class CAIBuildRequest : public CAIValueRequest {
 public:
  using CAIValueRequest::CAIValueRequest;
  void Collect(CAIAgent& source) override;
  CProvince* m_pProvince = nullptr;
};

// Armies, fleets and air units: not served from a pool but gathered from the country's units,
// nearest first, sparing those of plans that matter as much as the requester.
class CAIUnitRequest : public CAIValueRequest {
 public:
  using CAIValueRequest::CAIValueRequest;
  bool IsUnitRequest() override { return true; }
  void Collect(CAIAgent&) override {}
  // Merges each unit of the list into the first earlier one of its kind standing with it, on
  // the host's say; the merged units leave the list.
  static void MergeUnits(CAIAgent& agent, CVXUnitList* list);
  CVXLeaderType m_LeaderType = LEADER_GENERAL;
  CProvince* m_pTarget = nullptr;
};

// The value is the number of divisions still wanted.
class CAIArmyRequest : public CAIUnitRequest {
 public:
  using CAIUnitRequest::CAIUnitRequest;
  void CollectUnits(CAIKing& king) override;
  void TryBuild() {}
};

// The value is the naval power still wanted, beside the transports still wanted.
class CAIFleetRequest : public CAIUnitRequest {
 public:
  using CAIUnitRequest::CAIUnitRequest;
  bool IsFullfilled() override { return GetValue() <= 0.000001f && m_Transports == 0; }
  void SetFullfilled() override {
    m_Transports = 0;
    SetValue(0.0f);
  }
  void CollectUnits(CAIKing& king) override;
  int m_Transports = 0;
};

// The value is the air power still wanted.
class CAIAirRequest : public CAIUnitRequest {
 public:
  using CAIUnitRequest::CAIUnitRequest;
  void CollectUnits(CAIKing& king) override;
};

// The king's request lists: their nodes, never the requests, go with them.
using CAIRequestList = CList<CAIRequest*>;
