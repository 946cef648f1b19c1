// The strategic head's life: its start with the ministers, the admiral and the generals, its tick,
// its war targets, the hand-out of units to the agents that take them, the notifications it
// answers and its clean-up.
#include <vector>

#include "ai/AI.h"
#include "ai/AIGeneral.h"
#include "ai/AIKing.h"
#include "ai/Admiral.h"
#include "ai/AirMarshal.h"
#include "ai/AlliedArea.h"
#include "ai/ArmamentMinister.h"
#include "ai/ForeignMinister.h"
#include "ai/Front.h"
#include "ai/GarrisonMinister.h"
#include "ai/ListSnapshot.h"
#include "ai/Researcher.h"
#include "ai/TraderMinister.h"
#include "ai/TransportMinister.h"
#include "core/Debug.h"
#include "core/NotBuilt.h"
#include "core/Random.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "politics/Diplomacy.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/event.h"

namespace {

// Leaves out the square root because the result is only compared with other distances: centres at
// (0, 0) and (3, 4) give 25, not 5. The cast on the first operand makes the subtraction run in
// double.
double SquaredDistance(const CProvince& a, const CProvince& b) {
  const double dx = static_cast<double>(a.GetCenter().x) - b.GetCenter().x;
  const double dy = static_cast<double>(a.GetCenter().y) - b.GetCenter().y;
  return dx * dx + dy * dy;
}

}  // namespace

// ---- Start and tick ----

void CAIKing::StartSubAgent(CAIAgent& agent) {
  // The agent is created with the head as parent and listed before it starts, so whatever its
  // start sets off already finds it in the tree. AddGeneral keeps the same order, but its start
  // takes an area.
  agent.Create(*this);
  AddAgent(agent);
  agent.Start();
}

// Serves both the first start, when there is no old minister, and the replacement of one that is
// no longer active. The new minister is in place and running before the old one returns its units,
// so anything that reads m_pTransportMinister during the return gets the new one.
void CAIKing::CreateTransportMinister() {
  CAITransportMinister* old = m_pTransportMinister;
  m_pTransportMinister = new CAITransportMinister(*this);
  StartSubAgent(*m_pTransportMinister);
  if (old != nullptr) old->ReturnUnits();
}

// The first distribution, used by Start. Fleets with a TPC below 1 go to the admiral, the others
// to the transport minister. It calls them directly because AssignFleet keeps a fleet with the
// head while the head is not active.
void CAIKing::HandOut(CVXUnit& unit) {
  if (unit.isLandUnit()) {
    AssignArmy(static_cast<CVXLandUnit&>(unit));
    return;
  }
  if (unit.isNavalUnit()) {
    auto& fleet = static_cast<CVXNavalUnit&>(unit);
    CAIAgent* holder = fleet.GetTPC() < 1 ? m_pAdmiral : m_pTransportMinister;
    // Without that minister the head keeps the fleet.
    if (holder != nullptr)
      holder->AssignFleet(fleet);
    else
      AcceptUnit(fleet);
    return;
  }
  // Start creates the air marshal only after this hand-out; without a marshal, AssignAir leaves
  // the unit with the head.
  if (unit.isAirUnit()) AssignAir(static_cast<CVXAirUnit&>(unit));
}

// The order matters: HandOut reads the transport minister and the admiral, so both must exist
// before the units are dealt out. The walk uses a snapshot because accepting a unit may change the
// country's unit list.
void CAIKing::Start() {
  CreateTransportMinister();
  m_pAdmiral = CAIAdmiral::CreateFor(*this);
  for (CVXUnit* unit : Snapshot(m_Country.GetUnits())) HandOut(*unit);
  for (auto it = m_Country.GetOwnedProvinces().Head(); !it.IsNone(); it = it.Next())
    if (CProvince* p = CProvince::GetProvince(it.Get())) {
      // The check keeps each province in the list once; NotifyProvinceOwnerChanged keeps the same
      // rule when a province is gained later.
      if (!m_Available.Contains(p)) m_Available.AddTail(p);
      p->_pAgent = this;
      DropHeadProvinces();
    }
  CAIAgent::Start();
  m_pResearcher = new CAIResearcher(*this);
  StartSubAgent(*m_pResearcher);
  m_pAirMarshal = CAIAirMarshal::CreateFor(*this);
  m_pForeignMinister = new CAIForeignMinister(*this);
  StartSubAgent(*m_pForeignMinister);
  m_pArmamentMinister = new CAIArmamentMinister(*this);
  StartSubAgent(*m_pArmamentMinister);
  m_pTradeMinister = new CAITraderMinister(*this);
  StartSubAgent(*m_pTradeMinister);
  // The areas are copied first, since starting a general may change the country's list. The active
  // flag is read again before each area, so the loop stops if the head ends in the meantime.
  std::vector<CVXLandArea*> areas;
  for (auto it = m_Country.GetLandAreas().Head(); !it.IsNone(); it = it.Next())
    areas.push_back(it.Get());
  for (CVXLandArea* area : areas) {
    if (!m_Active) break;
    if (area == nullptr) continue;
    AddGeneral(*area);
    TickLandAreaAdded();
  }
  m_pGarrisonMinister = new CAIGarrisonMinister(*this);
  StartSubAgent(*m_pGarrisonMinister);
  // Cleanup takes back these same four subscriptions; a new one here needs its counterpart there.
  Subscribe(AI_NOTIFY_WAR, false);
  Subscribe(AI_NOTIFY_PEACE, false);
  Subscribe(AI_NOTIFY_PROVINCE_OWNER_CHANGED, false);
  Subscribe(AI_NOTIFY_PROVINCE_CONTROLLER_CHANGED, false);
  // Arms the first tick only. From then on NotifyTick arms its own successor.
  TickOnHour(1, 0);
}

// The delay is 1 in a combat scenario or at war. In peace it runs from 1 to 7: a draw with
// remainder 0 gives 1, one with remainder 6 gives 7. A random number is drawn in the peace case
// only, so the early return also leaves the random sequence untouched.
int CAIKing::GetDistributionDelay() {
  const CVXScenarioInformation* scenario = gGlobal.m_pScenarioInformation;
  if ((scenario != nullptr && scenario->m_Combat) || m_Country.AmIAtWar()) return 1;
  return vxagentrand() % 7 + 1;
}

void CAIKing::NotifyTick(int) {
  if (isSuperDebug) superdebug(" tick for 'king' in %s.\n", m_Country.GetName());
  if (m_Active) {
    // ForgetMinister clears the pointer when the minister ends, and this check then brings a new
    // one in on the next active tick.
    if (m_pTransportMinister == nullptr || !m_pTransportMinister->IsActive())
      CreateTransportMinister();
    // Targets to drop are gathered first and removed afterwards, so the list does not change under
    // the iterator. A target goes when its country no longer exists, is already at war with us, is
    // an ally or is under our guarantee.
    std::vector<VLTCountryFloat*> gone;
    for (auto it = m_WarTargets.Head(); !it.IsNone(); it = it.Next()) {
      const int id = it.Get()->country;
      if (CVXCountry::Get(id) == nullptr || m_Country.AmIAtWarWith(id) || m_Country.IsAllied(id) ||
          m_Country.m_pDiplomacy->AmIGuaranteeing(id))
        gone.push_back(it.Get());
    }
    for (VLTCountryFloat* entry : gone) {
      m_WarTargets.Remove(entry);
      delete entry;
    }
    // Units without an agent are taken in before the requests are served, so that new units can
    // count in the same tick.
    UpdateUnitBuilds();
    DisbandExiled();
    for (int t = 0; t < AI_RESOURCE_TYPE_COUNT; ++t)
      if (!m_Requests[t].IsEmpty()) TickResource(static_cast<AIResourceType>(t));
    UpdateAlliedAreas();
    CalcExpeditionaries();
    // Control is asked for again before each step, so the remaining steps are skipped as soon as
    // the country becomes controlled in between. A country controlled from the outset only has its
    // force pool deployed.
    if (!m_Country.IsControlled()) {
      TakeBackArmies();
      if (!m_Country.IsControlled()) UpdateFronts();
      if (!m_Country.IsControlled()) BalanceArmies();
      if (!m_Country.IsControlled()) RetrieveArmies();
      if (!m_Country.IsControlled()) PlanInvasions();
    } else {
      DeployForcePool();
    }
  }
  // Stands outside the active check, so the chain of ticks goes on even when this one did no work.
  Tick(GetDistributionDelay(), 0);
}

// Gives each usable division of the pool a new unit of its own. The pool is copied first because
// adding a division to a unit may take it out of the pool being walked.
void CAIKing::DeployForcePool() {
  std::vector<CDivision*> pool;
  for (auto it = m_Country.m_ForcePool.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && !it.Get()->dormant && it.Get()->type != DIV_NONE)
      pool.push_back(it.Get());
  for (CDivision* division : pool) {
    // The id is drawn before the unit is created, so that the new unit can be looked up by it
    // below.
    const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
    int province = 0;
    if (CDivision::IsLand(division->type)) {
      province = m_Country.GetActingCapital();
      m_Country.CreateArmy(id, province, NOID, "");
    } else if (CDivision::IsAir(division->type)) {
      province = m_Country.GetActingCapital();
      m_Country.CreateAir(id, province, NOID, "");
    } else {
      // Whatever is neither land nor air is treated as naval and needs a port with a naval base in
      // the home area. Without one the division is left alone and looked at again on a later tick.
      CVXOwnerArea* home = m_Country.GetHomeArea();
      CProvince* port = home != nullptr ? CProvince::GetProvince(home->GetPortProvince()) : nullptr;
      if (port == nullptr || port->GetNavalBase() == nullptr) continue;
      province = port->GetNumber();
      m_Country.CreateFleet(id, province, NOID, "");
    }
    auto* unit = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
    // No unit under the id means that none was created; the division is then not added anywhere.
    if (unit == nullptr) continue;
    LogAI("%s deploys %s in province %d.", m_Country.GetName(), division->GetName(), province);
    m_Country.AddDivision(unit, division);
  }
}

void CAIKing::TickLandAreaAdded() {
  PostLocalEvent(new CVXGenericEvent(_CVXEVT_ADD_OWNERAREA_, GetID()));
}

void CAIKing::HandleLandAreaAdded() { (void)m_Country.AmIAtWar(); }

// ---- War preparation ----

VLTCountryFloat* CAIKing::GetWarTarget(int country) const {
  for (auto it = m_WarTargets.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->country == country) return it.Get();
  return nullptr;
}

// Keeps one entry for each country: calling it for country 5 with 0.3 and then with 0.8 leaves a
// single entry of value 0.8. Country 0 is refused. The list holds plain pointers, so whoever
// removes an entry must also delete it.
void CAIKing::PrepareWar(int country, float value) {
  if (country == 0) return;
  VLTCountryFloat* entry = GetWarTarget(country);
  if (entry == nullptr) {
    entry = new VLTCountryFloat;
    entry->country = country;
    m_WarTargets.AddTail(entry);
  }
  entry->value = value;
}

void CAIKing::CancelPrepareWar(int country) {
  VLTCountryFloat* entry = GetWarTarget(country);
  if (entry == nullptr) return;
  m_WarTargets.Remove(entry);
  delete entry;
}

// Returns -1 when the country is no target, which keeps that case apart from a target stored with
// value 0.
float CAIKing::GetWarScoreWith(int country) const {
  const VLTCountryFloat* entry = GetWarTarget(country);
  return entry != nullptr ? entry->value : -1.0f;
}

// ---- Generals ----

CAIGeneral* CAIKing::GetGeneral(CVXLandArea& area) {
  for (auto it = m_Generals.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->GetLandArea() == &area) return it.Get();
  return nullptr;
}

// Asking twice for the same area returns the general already there. A new one is listed before it
// starts, so GetGeneral finds it during its own start.
CAIGeneral* CAIKing::AddGeneral(CVXLandArea& area) {
  if (CAIGeneral* existing = GetGeneral(area)) return existing;
  auto* general = new CAIGeneral(*this);
  general->Create(*this);
  AddAgent(*general);
  // The general of the capital's area goes to the front of the list, so GiveToClosestGeneral comes
  // to it early and prefers it on equal distance.
  if (area.HasCapital())
    m_Generals.AddHead(general);
  else
    m_Generals.AddTail(general);
  general->Start(area);
  return general;
}

// Only cancels; the entry in m_Generals is taken out by NotifyAgentCanceled.
bool CAIKing::RemoveGeneral(CVXLandArea& area) {
  CAIGeneral* general = GetGeneral(area);
  if (general == nullptr) return false;
  general->Cancel();
  return true;
}

void CAIKing::NotifyLandAreaAdded(CVXLandArea& area) {
  if (!m_Active) return;
  AddGeneral(area);
  TickLandAreaAdded();
}

void CAIKing::NotifyLandAreaRemoved(CVXLandArea& area) {
  // Looks the general up anew on each pass, because Cancel can change the list. After Cancel the
  // old pointer is only compared, not followed, as the general may be gone by then.
  for (CAIGeneral* general = GetGeneral(area); general != nullptr; general = GetGeneral(area)) {
    general->Cancel();
    // A general that stayed listed is dropped here so that the walk ends.
    if (GetGeneral(area) == general) m_Generals.Remove(general);
  }
}

void CAIKing::ForgetMinister(CAIAgent& agent) {
  // A minister that ended is let go by the tree: no pointer may outlive it.
  if (&agent == m_pResearcher) m_pResearcher = nullptr;
  if (&agent == m_pForeignMinister) m_pForeignMinister = nullptr;
  if (&agent == m_pArmamentMinister) m_pArmamentMinister = nullptr;
  if (&agent == m_pTradeMinister) m_pTradeMinister = nullptr;
  if (&agent == m_pGarrisonMinister) m_pGarrisonMinister = nullptr;
  if (&agent == m_pTransportMinister) m_pTransportMinister = nullptr;
}

// The list of generals and the minister pointers are cleaned while the agent still exists; the
// base class handles the ending last.
void CAIKing::NotifyAgentFinished(CAIAgent& agent) {
  if (agent.IsMinister() && agent.GetMinister()->IsGeneral())
    m_Generals.Remove(static_cast<CAIGeneral*>(agent.GetMinister()->GetGeneral()));
  ForgetMinister(agent);
  CAIAgent::NotifyAgentFinished(agent);
}

void CAIKing::NotifyAgentCanceled(CAIAgent& agent) {
  if (agent.IsMinister() && agent.GetMinister()->IsGeneral())
    m_Generals.Remove(static_cast<CAIGeneral*>(agent.GetMinister()->GetGeneral()));
  ForgetMinister(agent);
  // The cancelled agent leaves the tree and is let go, so that it does not stay behind unowned.
  DestroySubAgent(agent);
}

// ---- Hand-out of units ----

bool CAIKing::AssignArmy(CVXLandUnit& army) {
  if (army.isBeingDeleted) return false;
  // Only a mission there is is cleared: clearing none would only halt a march the army was
  // given, as a loaded game's armies are, and the game would not go on as it was saved.
  if (!m_Country.IsControlled() && army.GetMission().type != MISSION_NONE)
    CMission::ClearMission(army);
  // Accepting can itself lead to the army's deletion, hence the second look at the flag. Such an
  // army is detached again and reported as not assigned.
  AcceptUnit(army);
  if (army.isBeingDeleted) {
    DetachArmy(army);
    return false;
  }
  // An army with an attack target is offered to the transport minister as well, after the head has
  // accepted it.
  if (army.attackTarget > 0 && m_pTransportMinister != nullptr)
    m_pTransportMinister->AssignArmy(army);
  if (m_Active) TickResource(AI_ARMY);
  return true;
}

bool CAIKing::AssignFleet(CVXNavalUnit& fleet) {
  if (!m_Active) {
    AcceptUnit(fleet);
    return true;
  }
  if (fleet.GetTPC() < 1 && !fleet.IsEmpty()) {
    if (m_pAdmiral != nullptr)
      m_pAdmiral->AssignFleet(fleet);
    else
      AcceptUnit(fleet);
  } else if (fleet.GetTPC() >= 1) {
    if (m_pTransportMinister != nullptr)
      m_pTransportMinister->AssignFleet(fleet);
    else
      AcceptUnit(fleet);
  }
  TickResource(AI_FLEET);
  return true;
}

bool CAIKing::AssignAir(CVXAirUnit& air) {
  // With a marshal in place his answer is passed on unchanged, and the head's own air requests are
  // not ticked.
  if (m_pAirMarshal != nullptr) return m_pAirMarshal->AssignAir(air);
  AcceptUnit(air);
  if (m_Active) TickResource(AI_AIR);
  return true;
}

// Looks for a general in this order: the one of the army's own area, then those of neighbouring
// areas, then the nearest by squared distance. Generals who have rejected the army are passed
// over.
bool CAIKing::GiveToClosestGeneral(CVXLandUnit& army) {
  if (army.GetLocation() == 0 || !army.CanMove() || army.isBeingDeleted) return false;
  CProvince* here = army.GetProvince();
  if (here == nullptr) return false;
  CVXOwnerArea* area = here->GetOwnerArea();
  CAIGeneral* best = nullptr;
  double bestDistance = 0.0;
  for (auto it = m_Generals.Head(); !it.IsNone(); it = it.Next()) {
    CAIGeneral* general = it.Get();
    if (general == nullptr || general->HasRejectedUnit(army)) continue;
    CVXLandArea* theirs = general->GetLandArea();
    // A match on the army's own area ends the search at once, and that general's answer is final
    // even if he refuses.
    if (theirs != nullptr && static_cast<CVXOwnerArea*>(theirs) == area)
      return general->AssignArmy(army);
    double distance = 0.0;
    if (area != nullptr && theirs != nullptr && !area->GetNeighbors().Find(*theirs).IsNone()) {
      // Neighbours get fixed small values, 0 with the capital and 1 without, so they beat areas
      // measured on the map: a province 3 by 4 away already counts 25.
      distance = theirs->HasCapital() ? 0.0 : 1.0;
    } else if (theirs != nullptr && !theirs->GetProvinces().IsEmpty()) {
      // The first province of the general's list stands for his whole area.
      distance = SquaredDistance(*here, *theirs->GetProvinces().Head().Get());
    } else {
      // With nothing to measure, the general is set just behind the best so far: a best of 5 gives
      // him 6. He is chosen only if no other has been found yet or a later one does not beat him.
      distance = bestDistance + 1.0;
    }
    // The comparison is strict, so on a tie the general earlier in the list stays.
    if (best == nullptr || distance < bestDistance) {
      best = general;
      bestDistance = distance;
    }
  }
  return best != nullptr && best->AssignArmy(army);
}

bool CAIKing::GiveToClosestAdmiral(CVXNavalUnit& fleet) {
  if (!fleet.CanMove() || fleet.isBeingDeleted || m_pAdmiral == nullptr) return false;
  return m_pAdmiral->AssignFleet(fleet);
}

void CAIKing::UpdateUnitBuilds() {
  // A snapshot again, since assigning may change the unit list; units marked for deletion since
  // then are skipped.
  for (CVXUnit* unit : Snapshot(m_Country.GetUnits())) {
    if (unit->isBeingDeleted) continue;
    if (unit->isLandUnit()) {
      if (unit->agent == nullptr) AssignArmy(static_cast<CVXLandUnit&>(*unit));
    } else if (unit->isNavalUnit()) {
      // Unlike armies and air units, fleets held by the head itself are offered again, so one kept
      // for want of a minister moves on once that minister exists.
      if (unit->agent != nullptr && unit->agent != this) continue;
      auto& fleet = static_cast<CVXNavalUnit&>(*unit);
      CAIAgent* holder = fleet.GetTPC() < 1 ? m_pAdmiral : m_pTransportMinister;
      if (holder != nullptr)
        holder->AssignFleet(fleet);
      else if (unit->agent == nullptr)
        AcceptUnit(fleet);
    } else if (unit->isAirUnit() && unit->agent == nullptr) {
      AssignAir(static_cast<CVXAirUnit&>(*unit));
    }
  }
}

// ---- Notifications ----

void CAIKing::NotifyWar(CVXCountry& a, CVXCountry& b) {
  if (&a != &m_Country && &b != &m_Country) return;
  // Comes before the fronts and the balancing, so that units returned by the garrison can be
  // counted there.
  if (m_pGarrisonMinister != nullptr) m_pGarrisonMinister->ReturnUnits(true);
  auto& country = static_cast<CVXAI&>(m_Country);
  // The civil war marks are used up by the first war notice: both are cleared, the armies are
  // balanced and the fronts are left as they are. The next war takes the normal path.
  if (country.m_CivilWar != 0 || m_Country.m_bCivilWar) {
    country.m_CivilWar = 0;
    m_Country.m_bCivilWar = false;
    BalanceArmies();
    return;
  }
  UpdateFronts();
  BalanceArmies();
}

void CAIKing::NotifyPeace(CVXCountry& a, CVXCountry& b) {
  // Peace with one enemy changes nothing while another war goes on; only the end of the last war
  // leads to the new distribution.
  if (!m_Active || (&a != &m_Country && &b != &m_Country) || m_Country.AmIAtWar()) return;
  UpdateFronts();
  CalcExpeditionaries();
  BalanceArmies();
  TickLandAreaAdded();
}

void CAIKing::NotifyProvinceControllerChanged(CVXCountry& previous, CProvince& province) {
  if (m_Country.IsControlled() || !m_Active) return;
  if (province.GetController() != &m_Country && &previous != &m_Country) return;
  // One busy front is enough to put the recalculation off. The regular tick runs the same four
  // steps without this check.
  for (auto it = m_Fronts.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->bBusy) return;
  CalcExpeditionaries();
  UpdateAlliedAreas();
  UpdateFronts();
  BalanceArmies();
}

void CAIKing::NotifyProvinceOwnerChanged(CVXCountry* previous, CProvince& province) {
  if (!m_Active) return;
  if (province.GetOwner() == &m_Country) {
    if (!m_Available.Contains(&province)) m_Available.AddTail(&province);
    province._pAgent = this;
    DropHeadProvinces();
    NotifyAvailableProvince(province);
  } else if (previous == &m_Country) {
    m_Available.Remove(&province);
  }
}

void CAIKing::NotifyAvailableProvince(CProvince& province) {
  // No province may hold a barrack or port of the head's own: the provincial limit is 0 each.
  if (!m_Active || province._pAgent != this || province.GetController() != &m_Country ||
      m_Country.GetProvincialLimit(province.GetNumber()) <= 0)
    return;
}

void CAIKing::NotifyArmyMoved(CVXLandUnit& army) {
  // Only armies held by the head itself matter here; those given to another agent are not the
  // head's to distribute.
  if (army.agent == this && army.CanMove()) TickResource(AI_ARMY);
}

void CAIKing::NotifyArmyFinishedCombat(CVXLandUnit& army) { NotifyArmyMoved(army); }

void CAIKing::NotifyFleetMoved(CVXNavalUnit& fleet) {
  if (fleet.agent == this && fleet.CanMove()) TickResource(AI_FLEET);
}

void CAIKing::NotifyFleetFinishedCombat(CVXNavalUnit& fleet) { NotifyFleetMoved(fleet); }

// ---- Clean-up ----

void CAIKing::Cleanup() {
  Unsubscribe(AI_NOTIFY_WAR);
  Unsubscribe(AI_NOTIFY_PEACE);
  Unsubscribe(AI_NOTIFY_PROVINCE_OWNER_CHANGED);
  Unsubscribe(AI_NOTIFY_PROVINCE_CONTROLLER_CHANGED);
  CAIAgent::Cleanup();
  m_Generals.RemoveAll();
  // Clears the agent of every unit of the country, whichever agent held it, so that no unit keeps
  // a pointer to an agent that is ending.
  for (auto it = m_Country.GetUnits().Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr) it.Get()->SetAgent(nullptr);
  m_Armies.RemoveAll();
  m_Fleets.RemoveAll();
  m_Money = m_Colonists = m_ManPower = m_Diplomats = m_Merchants = 0.0f;
  // The list does not own its entries, so they are deleted before it is emptied.
  for (auto it = m_WarTargets.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_WarTargets.RemoveAll();
  while (!m_Fronts.IsEmpty()) {
    CFront* front = m_Fronts.Head().Get();
    // The front leaves the list before it is cancelled, so anything its cancellation triggers no
    // longer finds it there. This also makes the loop end when an entry is null or inactive.
    m_Fronts.Remove(m_Fronts.Head());
    if (front != nullptr && front->IsActive()) front->Cancel();
  }
}
