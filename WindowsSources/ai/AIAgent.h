#pragma once
// The agents of a computer player: the tree under the king, its life cycle, the units each agent
// commands and rejects, the amounts and buildings it holds, and the timing of its ticks.
#include "ai/AIRouter.h"
#include "core/List.h"
#include "military/UnitList.h"

class CVXAI;
class CAIKing;
class CAIPlan;
class CAIMinister;
class CVXPath;

class CAIAgent : public CAISubscriber {
 public:
  explicit CAIAgent(CVXAI& country);
  // Deletes every sub-agent still held.
  ~CAIAgent() override;

  // --- Identity and tree ---------------------------------------------------------------------
  using CAISubscriber::Create;
  bool Create() override;
  virtual bool Create(CAIAgent& parent);
  int Update(CVXEvent* event) override;
  bool WantTicks() override { return m_Active; }

  // --- Life cycle -------------------------------------------------------------------------
  virtual void Cleanup();
  virtual void Kill();
  virtual void Shutdown() { Cancel(); }
  virtual void Start() { m_Active = true; }
  virtual void Finish();
  virtual void Cancel();

  virtual CAIKing* GetKing() = 0;
  virtual bool IsKing() { return false; }
  virtual bool IsPlan() { return false; }
  virtual CAIPlan* GetPlan() { return nullptr; }
  virtual const char* GetName() { return "Agent"; }
  virtual CAIMinister* GetMinister() { return nullptr; }
  virtual bool IsMinister() { return false; }
  virtual bool IsFront() { return false; }
  virtual bool IsGarrison() { return false; }
  virtual bool IsTransport() { return false; }

  virtual void AddAgent(CAIAgent& agent);
  virtual void RemoveAgent(CAIAgent& agent);
  virtual void ProposePlan(CAIPlan*) {}
  virtual void DestroySubAgent(CAIAgent& agent);
  // The agent wants its unit out of the battle.
  virtual bool CheckForRetreat() { return false; }
  virtual void NotifyAgentFinished(CAIAgent& agent) { DestroySubAgent(agent); }
  virtual void NotifyAgentCanceled(CAIAgent& agent) { DestroySubAgent(agent); }

  // --- Amounts held: money, manpower, colonists, diplomats, merchants -----------------------
  virtual float GetMoney() { return 0.0f; }
  virtual void AddMoney(float) {}
  virtual void RemoveMoney(float) {}
  virtual float GetManPower() { return 0.0f; }
  virtual void AddManPower(float) {}
  virtual void RemoveManPower(float) {}
  virtual float GetColonists() { return 0.0f; }
  virtual void AddColonists(float) {}
  virtual void RemoveColonists(float) {}
  virtual float GetDiplomats() { return 0.0f; }
  virtual void AddDiplomats(float) {}
  virtual void RemoveDiplomats(float) {}
  virtual float GetMerchants() { return 0.0f; }
  virtual void AddMerchants(float) {}
  virtual void RemoveMerchants(float) {}

  // --- Rejected units -------------------------------------------------------------------
  virtual void RejectUnit(CVXUnit& unit);
  virtual void ClearRejectionList();
  virtual bool HasRejectedUnit(CVXUnit& unit);
  virtual void RemoveRejection(CVXUnit& unit);
  virtual void AddRejection(CVXUnit& unit);
  int GetRejectedCount() const { return m_RejectedUnits.GetSize(); }

  // --- Units commanded ------------------------------------------------------------------
  virtual CVXUnitList* GetArmyList() { return nullptr; }
  virtual bool AssignArmy(CVXLandUnit&) { return false; }
  virtual void DetachArmy(CVXLandUnit&) {}
  virtual CVXUnitList* GetAirList() { return nullptr; }
  virtual bool AssignAir(CVXAirUnit&) { return false; }
  virtual void DetachAir(CVXAirUnit&) {}
  virtual CVXUnitList* GetFleetList() { return nullptr; }
  virtual bool AssignFleet(CVXNavalUnit&) { return false; }
  virtual void DetachFleet(CVXNavalUnit&) {}

  // --- Barracks and ports ---------------------------------------------------------------
  virtual CList<CProvince*>* GetBarrackList() { return nullptr; }
  virtual void AddBarrack(CProvince&) {}
  virtual bool RemoveBarrack(CProvince&) { return false; }
  virtual CList<CProvince*>* GetPortList() { return nullptr; }
  virtual void AddPortA(CProvince&) {}
  virtual bool RemovePort(CProvince&) { return false; }

  // --- Hand-overs -----------------------------------------------------------------------
  // The unit leaves its former agent; this agent takes it unless it has ended.
  void AcceptUnit(CVXUnit& unit);
  // The unit's agent, if any, is told that it lost the unit, and the unit has none after.
  static void LoseUnit(CVXUnit& unit);
  // False when the other agent is not active; else what the other's assignment answers.
  bool GiveUnit(CAIAgent& other, CVXUnit& unit);
  // Each unit not being deleted until the first refusal; true when every unit offered went.
  bool GiveUnits(CAIAgent& other, CVXUnitList& units);
  void GiveMoney(CAIAgent& other, float amount);
  void GiveManPower(CAIAgent& other, float amount);
  void GiveColonists(CAIAgent& other, float amount);
  void GiveDiplomats(CAIAgent& other, float amount);
  void GiveMerchants(CAIAgent& other, float amount);
  void AssignBarrack(CProvince& province);
  void AssignPort(CProvince& province);
  void GiveBarrack(CAIAgent& other, CProvince& province);
  void GivePort(CAIAgent& other, CProvince& province);

  // --- Orders to units (AIAgentOrders.cpp) ------------------------------------------------
  // Results of the moves: 0 ordered, 1 already there (or nothing left of the route: stopped),
  // 2 no route, 3 the unit cannot move. The cut drops the route's last provinces.
  int MoveUnit(CVXUnit& unit, CProvince& target, CVXPath& path, int cut);
  int MoveUnit(CVXUnit& unit, CProvince& target, int cut);
  int MoveArmy(CVXLandUnit& army, CProvince& target, int cut);
  int MoveFleet(CVXNavalUnit& fleet, CProvince& target, int cut);
  // Like MoveUnit, but armies may march into enemy provinces.
  virtual int ChargeUnit(CVXUnit& unit, CProvince& target, int cut);
  // The part of the unit the agent keeps when it takes it: the whole unit here.
  virtual CVXUnit& TrySplitArmy(CVXLandUnit& army);
  virtual CVXUnit& TrySplitFleet(CVXNavalUnit& fleet);
  virtual CVXUnit& TrySplitAir(CVXAirUnit& air);
  CVXUnit& TrySplitUnit(CVXUnit& unit);
  // Takes the unit and moves it; true when the agent took it.
  bool AcceptAndMove(CVXUnit& unit, CProvince& target, CVXPath& path, int cut);
  bool AcceptAndMove(CVXUnit& unit, CProvince& target, int cut);
  // Halts a moving unit; it stays with its agent.
  void StopUnit(CVXUnit& unit);
  // The host's unit server cancels the unit's movement, as a player's halt would.
  static void CancelMovement(CVXUnit& unit);
  // Ships the army: 0 a transport plan took it, 1 already there, 2 no voyage, 3 cannot move.
  int Transport(CVXLandUnit& army, CProvince& target);
  // Merges asked of the host: this agent's units in the unit's province into it.
  bool MergeUnit(CVXUnit& unit, CVXUnitList* list);
  bool MergeUnit(CVXUnit& unit);
  bool MergeArmy(CVXLandUnit& army);
  bool MergeTheseUnits(CVXUnit& unit, CVXUnitList* list);
  virtual bool AcceptArmyOverflow() { return false; }
  // A new army of the country in the province, given to this agent; raised among another
  // country's people (originalOwner, when not ours), it keeps that country as its original owner.
  DynamicID CreateArmyFor(int province, CVXCountry* originalOwner);

  // --- Estimates ------------------------------------------------------------------------
  // Divisions in the province (and in its neighbours of its kind) of countries at war with ours.
  int GetEnemyPower(CProvince& province);
  int GetEnemyAdjacentPower(CProvince& province);
  // How much the province is worth holding for the country.
  float GetFriendlyProvinceValue(CProvince& province);
  int GetCountryID() const;
  // Hours or days to the next tick: the aggressiveness option shortens both numbers.
  static int GetTickTime(int base, int spread);

  CVXAI& GetCountry() { return m_Country; }
  CAIAgent* GetParent() { return m_pParent; }
  CList<CAIAgent*>& GetSubAgents() { return m_SubAgents; }
  bool IsActive() const { return m_Active; }
  bool IsCanceled() const { return m_Canceled; }
  bool IsFinished() const { return m_Finished; }

 protected:
  CVXUnitList* ListOf(CVXUnit& unit);

  CVXAI& m_Country;
  bool m_Active = false;
  bool m_Canceled = false;
  bool m_Finished = false;
  CAIAgent* m_pParent = nullptr;
  CList<CAIAgent*> m_SubAgents;
  CVXUnitList m_RejectedUnits;
};

// An agent that belongs to a king.
class CAIPeon : public CAIAgent {
 public:
  explicit CAIPeon(CAIKing& king);
  CAIKing* GetKing() override { return m_pKing; }

 protected:
  CAIKing* m_pKing;
};
