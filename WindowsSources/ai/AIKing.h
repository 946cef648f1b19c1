#pragma once
// The strategic head of a computer player: the bank of its agents (pools of amounts, the units,
// barracks and ports nobody holds, the plans' requests by priority and the hourly serving step)
// and the head that creates the ministers and generals, keeps the allied areas and land fronts,
// balances the armies, brings them home and plans invasions.
#include "ai/AIPlan.h"
#include "ai/AIRequest.h"
#include "session/Global.h"

class CAlliedArea;
class CAIGeneral;
class CAIResearcher;
class CAIForeignMinister;
class CAIArmamentMinister;
class CAITraderMinister;
class CAIGarrisonMinister;
class CAITransportMinister;
class CFront;
class CVXLandArea;
class CVXCountryList;

class CAIKing : public CAIAgent {
 public:
  explicit CAIKing(CVXAI& country);
  ~CAIKing() override;
  CAIKing(const CAIKing&) = delete;
  CAIKing& operator=(const CAIKing&) = delete;
  // Heads in existence: with none, no country has one whose allied areas want rebuilding.
  static int LiveCount() { return _LiveCount; }
  // Before a whole world's heads go: notes the provinces naming each, so that a head freed lets
  // go of those alone. A province made to name an agent, or a head made, drops the note.
  static void NoteHeadProvinces();
  static void DropHeadProvinces();
  static void ForgetHeadProvinces();

  CAIKing* GetKing() override { return this; }
  bool IsKing() override { return true; }
  const char* GetName() override { return "King"; }
  // Its resource ticks come here; everything else goes to the agent.
  int Update(CVXEvent* event) override;

  // --- The head's life (AIKingStrategy.cpp) --------------------------------------------------
  // Ministers, the admiral, the units and provinces handed out, the generals, the subscriptions
  // and the first tick.
  void Start() override;
  void NotifyTick(int value) override;
  void Cleanup() override;
  void NotifyAgentFinished(CAIAgent& agent) override;
  void NotifyAgentCanceled(CAIAgent& agent) override;
  void NotifyWar(CVXCountry& a, CVXCountry& b) override;
  void NotifyPeace(CVXCountry& a, CVXCountry& b) override;
  void NotifyProvinceControllerChanged(CVXCountry& previous, CProvince& province) override;
  void NotifyProvinceOwnerChanged(CVXCountry* previous, CProvince& province) override;
  void NotifyArmyMoved(CVXLandUnit& army) override;
  void NotifyArmyFinishedCombat(CVXLandUnit& army) override;
  void NotifyFleetMoved(CVXNavalUnit& fleet) override;
  void NotifyFleetFinishedCombat(CVXNavalUnit& fleet) override;
  void NotifyAvailableProvince(CProvince& province);
  void NotifyLandAreaAdded(CVXLandArea& area);
  void NotifyLandAreaRemoved(CVXLandArea& area);
  void NotifySeaAreaAdded(CVXOwnerArea&) {}
  void NotifySeaAreaRemoved(CVXOwnerArea&) {}
  void TickLandAreaAdded();
  void HandleLandAreaAdded();
  // Days to the next tick: 1 at war or in a mission scenario, else 1 to 7.
  int GetDistributionDelay();
  float GetHighestFleetPower(CVXCountryList&) { return 0.0f; }

  // --- War preparation ------------------------------------------------------------------
  void PrepareWar(int country, float value);
  void CancelPrepareWar(int country);
  bool IsPreparingWar() const { return !m_WarTargets.IsEmpty(); }
  bool IsPreparingWarWith(int country) const { return GetWarTarget(country) != nullptr; }
  // -1 for a country not prepared against.
  float GetWarScoreWith(int country) const;
  VLTCountryFloat* GetWarTarget(int country) const;
  CList<VLTCountryFloat*>& GetWarTargets() { return m_WarTargets; }

  // --- Generals and the hand-out of units ---------------------------------------------------
  CAIGeneral* AddGeneral(CVXLandArea& area);
  bool RemoveGeneral(CVXLandArea& area);
  CAIGeneral* GetGeneral(CVXLandArea& area);
  CList<CAIGeneral*>& GetGenerals() { return m_Generals; }
  bool GiveToClosestGeneral(CVXLandUnit& army);
  bool GiveToClosestAdmiral(CVXNavalUnit& fleet);
  // Units nobody holds (new ones among them) go to whoever takes their kind.
  void UpdateUnitBuilds();

  // --- Allied areas and the balance of armies (AIKingBalance.cpp) --------------------------------
  void UpdateAlliedAreas();
  void BuildAlliedAreaForArea(CList<CVXLandArea*>* work, CAlliedArea* allied, CVXLandArea* area);
  CAlliedArea* GetAlliedAreaForArea(CVXLandArea* area);
  CList<CAlliedArea*>& GetAlliedAreas() { return m_AlliedAreas; }
  void CalcExpeditionaries();
  // lroundf(total land divisions x exp_force_ratio).
  int GetExpeditionaryLimit() const;
  void BalanceArmies();
  int CalcAllyDivNeed(CVXLandArea* area);
  CVXLandArea* FindAllyInNeed();
  int CalcDoWDivNeed(CVXLandArea* area);
  // A march that takes longer than a strategic redeployment would, where the country may and can
  // afford to redeploy the unit.
  bool ShouldRedeploy(CVXUnit& unit, int province);

  // --- Land fronts (AIKingFronts.cpp) --------------------------------------------------------
  void UpdateFronts();
  int RequestDivisions(int needed, CFront* requester, int province);
  CProvince* FindClosestAirBase(int province);
  // Hands the army to the transport minister: 0 taken, 1 already there, 2 refused, 3 cannot.
  int Transport(CVXLandUnit& army, int destination, bool flag);
  CList<CFront*>* GetFrontList() { return &m_Fronts; }
  // A new front of this head, started and appended to its list.
  CFront* NewFront(CVXLandArea* area);
  // Its armies go back to the head, it leaves the list and is cancelled.
  void DissolveFront(CFront& front);

  // --- Armies brought back and spread (AIKingRetrieval.cpp) --------------------------------
  void TakeBackArmies();
  void RetrieveArmies();
  void DisbandExiled();
  void HandleArmyOverflow();
  void HandleFleetOverflow();

  // --- Invasions (AIKingInvasion.cpp) --------------------------------------------------------
  void PlanInvasions();
  int CalcInvasionAreaDivNeed(CProvince& target);
  float CalcInvasionDefenseVal(CVXLandUnit* unit, bool isTarget);
  float CalcIslandValue(CProvince& province);
  bool HasNavalAccess(CList<CProvince*>* from, CList<CProvince*>* to);
  CVXNavalUnit* RequestAttackFleet(int province);
  int GetInvasionCount() const { return m_InvasionCount; }
  void AddInvasion() { ++m_InvasionCount; }
  void RemoveInvasion() { --m_InvasionCount; }

  // --- Ministers (the admiral and air marshal null while their kind is not built) -------------
  CAIResearcher* GetResearcher() const { return m_pResearcher; }
  CAIForeignMinister* GetForeignMinister() const { return m_pForeignMinister; }
  CAIArmamentMinister* GetArmamentMinister() const { return m_pArmamentMinister; }
  CAITraderMinister* GetTradeMinister() const { return m_pTradeMinister; }
  CAITransportMinister* GetTransportMinister() const { return m_pTransportMinister; }
  CAIGarrisonMinister* GetGarrisonMinister() const { return m_pGarrisonMinister; }
  CAIAgent* GetAdmiral() const { return m_pAdmiral; }
  CAIAgent* GetAirMarshal() const { return m_pAirMarshal; }

  // The expeditionary bookkeeping.
  CVXUnitList& GetExpeditionaries() { return m_Expeditionaries; }
  int GetTotalLandDivisions() const { return m_TotalLandDivisions; }
  int GetExpeditionaryDivisions() const { return m_ExpeditionaryDivisions; }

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
  // One list of available provinces answers for barracks and ports.
  CList<CProvince*>* GetBarrackList() override { return &m_Available; }
  void AddBarrack(CProvince& province) override;
  bool RemoveBarrack(CProvince& province) override;
  CList<CProvince*>* GetPortList() override { return &m_Available; }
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
  static int _LiveCount;

  void AmountAdded(AIResourceType type);
  // Makes, registers, adds and starts a sub-agent.
  void StartSubAgent(CAIAgent& agent);
  // A new transport minister, made, added and started; the old one's units come back first.
  void CreateTransportMinister();
  // Clears the minister pointer that names an agent leaving the tree.
  void ForgetMinister(CAIAgent& agent);
  // Hands one unit of the country to whoever takes its kind at the start.
  void HandOut(CVXUnit& unit);
  // The force pool deployed by the head itself while a human country leads its armies.
  void DeployForcePool();

  CVXUnitList m_Expeditionaries;
  int m_TotalLandDivisions = 0;
  int m_ExpeditionaryDivisions = 0;
  CList<VLTCountryFloat*> m_WarTargets;
  CAIAgent* m_pAirMarshal = nullptr;
  CAITraderMinister* m_pTradeMinister = nullptr;
  CAIForeignMinister* m_pForeignMinister = nullptr;
  CAIArmamentMinister* m_pArmamentMinister = nullptr;
  CAIGarrisonMinister* m_pGarrisonMinister = nullptr;
  CAITransportMinister* m_pTransportMinister = nullptr;
  CAIResearcher* m_pResearcher = nullptr;
  int m_InvasionCount = 0;
  CList<CProvince*> m_Available;
  CList<CAlliedArea*> m_AlliedAreas;
  CList<CAIGeneral*> m_Generals;
  CAIAgent* m_pAdmiral = nullptr;
  CList<CFront*> m_Fronts;

  float m_Money = 0.0f;
  float m_Colonists = 0.0f;
  float m_ManPower = 0.0f;
  float m_Diplomats = 0.0f;
  float m_Merchants = 0.0f;
  CVXUnitList m_Armies, m_Fleets, m_Air;
  CAIRequestList m_Requests[AI_RESOURCE_TYPE_COUNT];
  CList<CAIPlan*> m_Owners[AI_RESOURCE_TYPE_COUNT];
  uint8_t m_Busy = 0;
  uint8_t m_PendingTick[AI_RESOURCE_TYPE_COUNT] = {};
};
