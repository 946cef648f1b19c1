#pragma once
// The strategic head of a computer player as the bank of its agents: pools of amounts, the units,
// barracks and ports nobody holds, the plans' requests by priority and the hourly serving step.
#include "ai/AIPlan.h"
#include "ai/AIRequest.h"

class CAIKing : public CAIAgent {
 public:
  explicit CAIKing(CVXAI& country);
  ~CAIKing() override;

  CAIKing* GetKing() override { return this; }
  bool IsKing() override { return true; }
  const char* GetName() override { return "King"; }
  // Its resource ticks come here; everything else goes to the agent.
  int Update(CVXEvent* event) override;
  void Start() override;

  // --- Pools ----------------------------------------------------------------------------
  float GetMoney() override { return m_Money; }
  void AddMoney(float amount) override;
  void RemoveMoney(float amount) override { m_Money -= amount; }
  float GetManPower() override { return m_ManPower; }
  // Never above the country's manpower.
  void AddManPower(float amount) override;
  void RemoveManPower(float amount) override { m_ManPower -= amount; }
  float GetColonists() override { return m_Colonists; }
  void AddColonists(float amount) override;
  void RemoveColonists(float amount) override { m_Colonists -= amount; }
  float GetDiplomats() override { return m_Diplomats; }
  void AddDiplomats(float amount) override;
  void RemoveDiplomats(float amount) override { m_Diplomats -= amount; }
  float GetMerchants() override { return m_Merchants; }
  void AddMerchants(float amount) override;
  void RemoveMerchants(float amount) override { m_Merchants -= amount; }

  // --- Units, barracks and ports nobody holds --------------------------------------------
  CVXUnitList* GetArmyList() override { return &m_Armies; }
  CVXUnitList* GetFleetList() override { return &m_Fleets; }
  CVXUnitList* GetAirList() override { return &m_Air; }
  bool AssignArmy(CVXLandUnit& unit) override;
  bool AssignFleet(CVXNavalUnit& unit) override;
  bool AssignAir(CVXAirUnit& unit) override;
  void DetachArmy(CVXLandUnit& unit) override;
  void DetachFleet(CVXNavalUnit& unit) override;
  void DetachAir(CVXAirUnit& unit) override;
  CList<CProvince*>* GetBarrackList() override { return &m_Barracks; }
  void AddBarrack(CProvince& province) override;
  bool RemoveBarrack(CProvince& province) override;
  CList<CProvince*>* GetPortList() override { return &m_Ports; }
  void AddPortA(CProvince& province) override;
  bool RemovePort(CProvince& province) override;

  // --- Requests ---------------------------------------------------------------------------
  virtual void RequestMoney(CAIPlan& plan, float amount);
  virtual void RequestDiplomats(CAIPlan& plan, float amount);
  virtual void RequestColonists(CAIPlan& plan, float amount);
  virtual void RequestManPower(CAIPlan& plan, float amount);
  virtual void RequestMerchants(CAIPlan& plan, float amount);
  virtual void RequestArmy(CAIPlan& plan, float divisions, CProvince& target, CVXLeaderType leader);
  virtual void RequestAir(CAIPlan& plan, float power, CProvince& target, CVXLeaderType leader);
  virtual void RequestFleet(CAIPlan& plan, float power, int transports, CProvince& target,
                            CVXLeaderType leader);
  virtual void RequestBarrack(CAIPlan& plan, CProvince& province);
  virtual void RequestPort(CAIPlan& plan, CProvince& province);
  virtual void CancelMyRequests(CAIPlan& plan);

  void AddValueRequest(CAIPlan& plan, AIResourceType type, float amount, bool tick);
  void AddBuildRequest(CAIPlan& plan, AIResourceType type, CProvince& province, bool tick);
  // Before the first request whose plan is worth less; equal priorities keep their order.
  void AddRequest(AIResourceType type, CAIRequest* request, bool tick);
  // Serves the type one game hour from now, once however many requests arrive meanwhile.
  void TickResource(AIResourceType type);
  void AddResourceOwner(AIResourceType type, CAIPlan& plan);
  void RemoveResourceOwner(AIResourceType type, CAIPlan& plan);
  // The serving step of one type.
  void HandleRequest(AIResourceType type);

  CAIRequestList& GetRequests(AIResourceType type) { return m_Requests[type]; }
  CList<CAIPlan*>& GetOwners(AIResourceType type) { return m_Owners[type]; }
  bool IsTickPending(AIResourceType type) const { return m_PendingTick[type] != 0; }

 private:
  void AmountAdded(AIResourceType type);

  float m_Money = 0.0f;
  float m_Colonists = 0.0f;
  float m_ManPower = 0.0f;
  float m_Diplomats = 0.0f;
  float m_Merchants = 0.0f;
  CVXUnitList m_Armies, m_Fleets, m_Air;
  CList<CProvince*> m_Barracks, m_Ports;
  CAIRequestList m_Requests[AI_RESOURCE_TYPE_COUNT];
  CList<CAIPlan*> m_Owners[AI_RESOURCE_TYPE_COUNT];
  uint8_t m_Busy = 0;
  uint8_t m_PendingTick[AI_RESOURCE_TYPE_COUNT] = {};
};
