// The agents' tree and life cycle, the hand-over of units, amounts and buildings, rejections and
// the timing of ticks.
#include "ai/AIAgent.h"

#include <algorithm>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "core/Random.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "session/EventClasses.h"
#include "session/Settings.h"
#include "session/event.h"

CAIAgent::CAIAgent(CVXAI& country) : m_Country(country) {}

// Deletes the sub-agents directly, without Cancel or Kill, so one deleted here hands nothing back
// to the king. Cleanup is the path on which units and amounts are returned.
CAIAgent::~CAIAgent() {
  for (auto it = m_SubAgents.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_SubAgents.RemoveAll();
}

// The host alone makes computer players: their ids leave the counter the machines share alone.
bool CAIAgent::Create() { return CAISubscriber::Create(CIdentity::GetOwnID()); }

// Records the parent but does not enter this agent in the parent's list; whoever creates a
// sub-agent also calls AddAgent, as Transport does.
bool CAIAgent::Create(CAIAgent& parent) {
  m_pParent = &parent;
  return Create();
}

int CAIAgent::Update(CVXEvent* event) {
  if (event != nullptr && event->GetType() == _CVXEVT_KILL_) {
    // The event Kill sends names the agent itself, so the delete may destroy this very object.
    // That is why the method returns at once and touches no member afterwards.
    const CVXID named = static_cast<CVXIdentityEvent*>(event)->GetBlock()->object;
    if (CIdentity* identity = CIdentity::GetObjectFromID(named)) delete identity;
    return 3;
  }
  return CAISubscriber::Update(event);
}

// ---- Life cycle ----

void CAIAgent::Finish() {
  // Set before Cleanup so that AcceptUnit already refuses units while the sub-agents are being
  // wound up.
  m_Finished = true;
  Cleanup();
  // A finished agent without a parent is not killed here, whereas Cancel kills it.
  if (m_pParent != nullptr) m_pParent->NotifyAgentFinished(*this);
}

void CAIAgent::Cancel() {
  m_Canceled = true;
  Cleanup();
  // The default notification ends in the parent's DestroySubAgent and so in Kill too; only an
  // agent without a parent has to kill itself.
  if (m_pParent != nullptr)
    m_pParent->NotifyAgentCanceled(*this);
  else
    Kill();
}

void CAIAgent::Cleanup() {
  // Goes first: from here on GiveUnit refuses to pass this agent units, and it no longer wants
  // ticks.
  m_Active = false;
  // Reads the head afresh each round because Cancel and DestroySubAgent take entries off this same
  // list.
  while (!m_SubAgents.IsEmpty()) {
    CAIAgent* sub = m_SubAgents.Head().Get();
    if (sub->m_Active)
      sub->Cancel();
    else
      DestroySubAgent(*sub);
    // An agent that was not its parent's still leaves the list.
    if (!m_SubAgents.IsEmpty() && m_SubAgents.Head().Get() == sub) m_SubAgents.Remove(sub);
  }
}

void CAIAgent::AddAgent(CAIAgent& agent) { m_SubAgents.AddTail(&agent); }

void CAIAgent::RemoveAgent(CAIAgent& agent) { m_SubAgents.Remove(&agent); }

void CAIAgent::DestroySubAgent(CAIAgent& agent) {
  m_SubAgents.Remove(&agent);
  // Only the parent may kill an agent. One listed here but created under another parent just
  // leaves the list.
  if (agent.m_pParent == this) agent.Kill();
}

void CAIAgent::Kill() {
  CAIKing* king = GetKing();
  // At a game's end nothing is handed back: the orders it would send outlive the game.
  if (king != nullptr && king != this && king->IsActive() && m_Country.m_ShuttingDown == 0) {
    // The amounts are added to the king without being removed here, as this agent is about to go.
    if (const float money = GetMoney(); money != 0.0f) king->AddMoney(money);
    if (const float manpower = GetManPower(); manpower != 0.0f) king->AddManPower(manpower);
    if (const float merchants = GetMerchants(); merchants != 0.0f) king->AddMerchants(merchants);
    if (const float colonists = GetColonists(); colonists != 0.0f) king->AddColonists(colonists);
    if (const float diplomats = GetDiplomats(); diplomats != 0.0f) king->AddDiplomats(diplomats);
    if (CVXUnitList* armies = GetArmyList()) GiveUnits(*king, *armies);
    if (CVXUnitList* fleets = GetFleetList()) GiveUnits(*king, *fleets);
    // Giving a building away takes it off this agent's list: walk copies.
    if (CList<CProvince*>* barracks = GetBarrackList()) {
      CList<CProvince*> held;
      for (auto it = barracks->Head(); !it.IsNone(); it = it.Next()) held.AddTail(it.Get());
      for (auto it = held.Head(); !it.IsNone(); it = it.Next()) {
        RemoveBarrack(*it.Get());
        king->AssignBarrack(*it.Get());
      }
    }
    if (CList<CProvince*>* ports = GetPortList()) {
      CList<CProvince*> held;
      for (auto it = ports->Head(); !it.IsNone(); it = it.Next()) held.AddTail(it.Get());
      for (auto it = held.Head(); !it.IsNone(); it = it.Next()) {
        RemovePort(*it.Get());
        king->AssignPort(*it.Get());
      }
    }
    // GiveUnits stops at the first refusal and air units have no hand-over above, so some units
    // may still point to this agent. They must name the king before this object is deleted.
    if (king->IsActive()) {
      CList<CVXUnit*>& units = m_Country.GetUnits();
      for (auto it = units.Head(); !it.IsNone(); it = it.Next())
        if (it.Get() != nullptr && it.Get()->agent == this) it.Get()->SetAgent(king);
    }
  }
  // Units keep pointers to the agents that rejected them, so these go before the agent does, at a
  // game's end too.
  ClearRejectionList();
  // The agent does not delete itself here: the event is addressed to its own id, and Update
  // deletes it on arrival.
  auto* kill = new CVXIdentityEvent(_CVXEVT_KILL_, GetID());
  kill->GetBlock()->object = GetID();
  kill->GetBlock()->value = 0;
  PostLocalEvent(kill);
}

// ---- Rejections ----

void CAIAgent::RejectUnit(CVXUnit& unit) {
  if (!unit.CanMove()) return;
  // A rejection is recorded on both sides, here and in the unit, so that ClearRejectionList can
  // find every unit that still points back.
  AddRejection(unit);
  unit.rejectingAgents.AddHead(this);
}

void CAIAgent::AddRejection(CVXUnit& unit) { m_RejectedUnits.AddHead(&unit); }

bool CAIAgent::HasRejectedUnit(CVXUnit& unit) { return m_RejectedUnits.Contains(&unit); }

// Drops this agent's side only; the unit's own record of rejecting agents is left as it is.
void CAIAgent::RemoveRejection(CVXUnit& unit) { m_RejectedUnits.Remove(&unit); }

void CAIAgent::ClearRejectionList() {
  for (auto it = m_RejectedUnits.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr) it.Get()->rejectingAgents.Remove(this);
  m_RejectedUnits.RemoveAll();
}

// ---- Hand-overs ----

CVXUnitList* CAIAgent::ListOf(CVXUnit& unit) {
  // May be null: an agent has a list only for the kinds of unit whose getter it overrides.
  if (unit.isLandUnit()) return GetArmyList();
  if (unit.isAirUnit()) return GetAirList();
  return GetFleetList();
}

namespace {

void DetachFrom(CAIAgent& agent, CVXUnit& unit) {
  if (unit.isLandUnit())
    agent.DetachArmy(static_cast<CVXLandUnit&>(unit));
  else if (unit.isAirUnit())
    agent.DetachAir(static_cast<CVXAirUnit&>(unit));
  else
    agent.DetachFleet(static_cast<CVXNavalUnit&>(unit));
}

}  // namespace

void CAIAgent::LoseUnit(CVXUnit& unit) {
  CAIAgent* previous = unit.agent;
  // Cleared before the former agent is told, so its detach code sees a unit without an agent. In
  // AcceptUnit the unit still names the former agent at that point.
  unit.SetAgent(nullptr);
  if (previous != nullptr) DetachFrom(*previous, unit);
}

void CAIAgent::AcceptUnit(CVXUnit& unit) {
  CAIAgent* previous = unit.agent;
  // The former agent lets go even when this one has ended; the return below then leaves the unit
  // off this agent's list.
  if (previous != nullptr && previous != this) DetachFrom(*previous, unit);
  if (m_Canceled || m_Finished) return;
  unit.SetAgent(this);
  CVXUnitList* list = ListOf(unit);
  if (list == nullptr || list->Contains(&unit)) return;
  list->AddHead(&unit);
}

// Nothing is detached here: leaving the former agent is up to the other's assignment. An agent
// that does not override the assignment for that kind refuses.
bool CAIAgent::GiveUnit(CAIAgent& other, CVXUnit& unit) {
  if (!other.m_Active) return false;
  if (unit.isLandUnit()) return other.AssignArmy(static_cast<CVXLandUnit&>(unit));
  if (unit.isAirUnit()) return other.AssignAir(static_cast<CVXAirUnit&>(unit));
  return other.AssignFleet(static_cast<CVXNavalUnit&>(unit));
}

bool CAIAgent::GiveUnits(CAIAgent& other, CVXUnitList& units) {
  // Taking a unit takes it off this agent's list: walk a copy.
  CList<CVXUnit*> offered;
  for (auto it = units.Head(); !it.IsNone(); it = it.Next()) offered.AddTail(it.Get());
  for (auto it = offered.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    // Skipped units do not count as refusals, so an empty list or one holding only such units
    // answers true.
    if (unit == nullptr || unit->isBeingDeleted) continue;
    if (!GiveUnit(other, *unit)) return false;
  }
  return true;
}

void CAIAgent::GiveMoney(CAIAgent& other, float amount) {
  if (other.IsPlan()) {
    // The plan is entered as an owner of money even if it is inactive and the amount then stays
    // here.
    if (CAIKing* king = GetKing()) king->AddResourceOwner(AI_MONEY, *other.GetPlan());
  }
  if (!other.m_Active) return;
  RemoveMoney(amount);
  other.AddMoney(amount);
}

// Unlike money, manpower moves without a check that the other agent is active.
void CAIAgent::GiveManPower(CAIAgent& other, float amount) {
  RemoveManPower(amount);
  other.AddManPower(amount);
}

void CAIAgent::GiveColonists(CAIAgent& other, float amount) {
  RemoveColonists(amount);
  other.AddColonists(amount);
}

void CAIAgent::GiveDiplomats(CAIAgent& other, float amount) {
  RemoveDiplomats(amount);
  other.AddDiplomats(amount);
}

void CAIAgent::GiveMerchants(CAIAgent& other, float amount) {
  RemoveMerchants(amount);
  other.AddMerchants(amount);
}

void CAIAgent::AssignBarrack(CProvince& province) {
  province._pAgent = this;
  CAIKing::DropHeadProvinces();
  AddBarrack(province);
  // AddBarrack returns nothing, but an override may pass the province on to another agent. Only a
  // plan that still holds it is entered as an owner.
  if (IsPlan() && province._pAgent == this)
    if (CAIKing* king = GetKing()) king->AddResourceOwner(AI_BARRACK, *GetPlan());
}

void CAIAgent::AssignPort(CProvince& province) {
  province._pAgent = this;
  CAIKing::DropHeadProvinces();
  AddPortA(province);
  if (IsPlan() && province._pAgent == this)
    if (CAIKing* king = GetKing()) king->AddResourceOwner(AI_PORT, *GetPlan());
}

void CAIAgent::GiveBarrack(CAIAgent& other, CProvince& province) {
  RemoveBarrack(province);
  other.AssignBarrack(province);
}

void CAIAgent::GivePort(CAIAgent& other, CProvince& province) {
  RemovePort(province);
  other.AssignPort(province);
}

// ---- Estimates ----

int CAIAgent::GetCountryID() const { return m_Country.GetCountryID(); }

int CAIAgent::GetTickTime(int base, int spread) {
  const int a = gpSettings != nullptr ? gpSettings->Record().aiAggressiveness : 0;
  // Each point of aggressiveness takes a tenth off. With aggressiveness 3, base 24 and spread 10,
  // b is 24 - 7 = 17 and s is 10 - 3 = 7, so the tick comes after 17 to 23. The floor of 1 also
  // keeps the remainder below from dividing by zero.
  const int b = std::max(base - (a * base) / 10, 1);
  const int s = std::max(spread - (a * spread) / 10, 1);
  return b + vxagentrand() % s;
}

CAIPeon::CAIPeon(CAIKing& king) : CAIAgent(king.GetCountry()), m_pKing(&king) {}
