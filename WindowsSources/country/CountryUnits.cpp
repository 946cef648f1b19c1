// How every machine makes and removes a country's units and leaders when it applies the events
// that create or destroy them, and the handlers that move leaders between units.
#include "WindowsCompat/Logging.h"
#include "ai/AIAgent.h"
#include "ai/AIRouter.h"
#include "combat/Combat.h"
#include "core/Identity.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "military/UnitServer.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/WorldLinks.h"
#include "session/event.h"

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kDebug);

enum UnitKind { KIND_ARMY = 0, KIND_FLEET = 1, KIND_AIR = 2 };

// The loss and revolt messages.
constexpr int MSG_REVOLT = 121;
constexpr int MSG_ARMYDESTROY = 126;
constexpr int MSG_ARMYWASTE = 127;
constexpr int MSG_NAVYDESTROY = 128;
constexpr int MSG_NAVYWASTE = 129;
constexpr int MSG_AIRDESTROY = 130;
// The router's notification of a new rebel army.

const DynamicID& IdOf(const CVXUnit* unit) {
  return static_cast<const CVXDynamicObject*>(unit)->GetID();
}

void ShowProvinceMessage(int type, int country, int province) {
  const CProvince* where = CProvince::GetProvince(province);
  if (gWorldLinks.ShowMapMessage == nullptr) {
    return;
  }
  gWorldLinks.ShowMapMessage(type, country, "", where ? where->GetName() : "", nullptr, nullptr,
                             province);
}

// A new unit of the kind for the country, not yet placed.
CVXUnit* NewUnit(int kind, CVXCountry* country) {
  if (kind == KIND_FLEET) return new CVXNavalUnit(country);
  if (kind == KIND_AIR) return new CVXAirUnit(country);
  return new CVXLandUnit(country);
}

// A new unit's first placing: in the province's list, a fleet based there, an air unit given an
// air base.
void Place(CVXUnit* unit, int province) {
  CProvince* p = CProvince::GetProvince(province);
  if (p == nullptr) return;
  unit->SetLocation(province);
  p->AddUnit(unit);
  if (auto* fleet = dynamic_cast<CVXNavalUnit*>(unit)) fleet->SetBase(province);
  if (auto* air = dynamic_cast<CVXAirUnit*>(unit)) air->AssignAirBase();
}

// The units a fleet (its armies and air units) or an air unit carries, appended to the list.
void CarriedUnits(CVXUnit* carrier, CList<CVXUnit*>& out) {
  auto copy = [&out](const CVXUnitList& list) {
    for (auto it = list.Head(); !it.IsNone(); it = it.Next()) out.AddTail(it.Get());
  };
  if (auto* fleet = dynamic_cast<CVXNavalUnit*>(carrier)) {
    copy(fleet->carriedLand);
    copy(fleet->carriedAir);
  } else if (auto* air = dynamic_cast<CVXAirUnit*>(carrier)) {
    copy(air->paratroopers);
  }
}

// A leader goes back to the free leaders of a country, unless it is there already.
void ReturnToFreeLeaders(CVXCountry* country, CVXLeader* leader) {
  if (country && leader && !country->m_Leaders.Contains(leader)) {
    country->m_Leaders.AddTail(leader);
    CVXCountry::ListsGrew();
  }
}

}  // namespace

// ---- Making units ----

CVXUnit* CVXCountry::ConstructUnit(int kind, int province, const DynamicID& id, CDate date,
                                   const CVXID& leader, const CVXID& agent, const char* name) {
  const int self = GetCountryID();
  if (kind == KIND_ARMY && self == REBEL_COUNTRY) {
    // The local player is looked for among every country: only a revolt's message needs it.
    const int local = GetLocalCountryID();
    const CProvince* where = CProvince::GetProvince(province);
    const CVXCountry* holder = where ? where->GetController() : nullptr;
    if (holder && local != 0 &&
        (holder->GetCountryID() == local ||
         (holder == this && where->GetOwner() && where->GetOwner()->GetCountryID() == local)))
      ShowProvinceMessage(MSG_REVOLT, holder->GetCountryID(), province);
  }
  CVXUnit* unit = NewUnit(kind, this);
  unit->Create(id);
  unit->creationDate = date;
  unit->SetCountry(this);
  unit->retreatMorale = IsRealCountry(self) ? 0.5f : 1.0f;
  // The computer player that ordered the unit holds it from the start, on the host alone.
  if (CVXGame::IsHost() && agent != NOID)
    unit->SetAgent(dynamic_cast<CAIAgent*>(CIdentity::GetObjectFromID(agent)));
  if (leader != NOID) {
    auto* command = new CVXActivateLeaderEvent(_CVXEVT_REPLACE_LEADER_, GetID());
    command->GetBlock()->unit = id;
    command->GetBlock()->leader = leader;
    ProcessLocalEvent(command);
  }
  m_Units.AddTail(unit);
  ListsGrew();
  Place(unit, province);
  auto* finished = new CVXUnitFinishedEvent(_CVXEVT_UNIT_FINISH_, id);
  finished->GetBlock()->finished = 1;
  ProcessLocalEvent(finished);
  if (name && name[0] != '\0') {
    unit->SetName(name);
  } else {
    CVXUnitServer::GenerateName(unit);
    if (kind == KIND_ARMY && self == REBEL_COUNTRY && CVXGame::IsHost()) {
      if (CProvince* where = CProvince::GetProvince(province))
        CAIRouter::Notify(AI_NOTIFY_REVOLT, &CAISubscriber::NotifyRevoltOccurred, *where);
    }
  }
  return unit;
}

CVXUnit* CVXCountry::ConstructArmy(int province, const DynamicID& id, CDate date,
                                   const CVXID& leader, const CVXID& agent, const char* name) {
  return ConstructUnit(KIND_ARMY, province, id, date, leader, agent, name);
}
CVXUnit* CVXCountry::ConstructFleet(int province, const DynamicID& id, CDate date,
                                    const CVXID& leader, const CVXID& agent, const char* name) {
  return ConstructUnit(KIND_FLEET, province, id, date, leader, agent, name);
}
CVXUnit* CVXCountry::ConstructAir(int province, const DynamicID& id, CDate date,
                                  const CVXID& leader, const CVXID& agent, const char* name) {
  return ConstructUnit(KIND_AIR, province, id, date, leader, agent, name);
}

// ---- Removing units ----

namespace {

int LossMessage(const CVXUnit* unit, bool aboard) {
  if (unit->isLandUnit()) {
    if (unit->diedOfAttrition) return MSG_ARMYWASTE;
    return aboard ? 0 : MSG_ARMYDESTROY;
  }
  if (unit->isAirUnit()) return MSG_AIRDESTROY;
  return unit->diedOfAttrition ? MSG_NAVYWASTE : MSG_NAVYDESTROY;
}

}  // namespace

void CVXCountry::DeleteUnit(const DynamicID& id) {
  CVXUnit* unit = GetUnit(id);
  if (unit == nullptr) return;
  // What it carries goes first, through this same (overridable) deletion.
  if (unit->isNavalUnit() || unit->isAirUnit()) {
    CList<CVXUnit*> carried;
    CarriedUnits(unit, carried);
    for (auto it = carried.Head(); !it.IsNone(); it = it.Next())
      if (CVXCountry* owner = it.Get()->GetCountry()) owner->DeleteUnit(IdOf(it.Get()));
  }
  if (unit->isLandUnit())
    CAIRouter::NotifyArmyDeleted(static_cast<CVXLandUnit&>(*unit));
  else if (unit->isNavalUnit())
    CAIRouter::NotifyFleetDeleted(static_cast<CVXNavalUnit&>(*unit));
  else
    CAIRouter::NotifyAirDeleted(static_cast<CVXAirUnit&>(*unit));
  m_Units.Remove(unit);
  CVXUnit* transport = nullptr;
  if (auto* army = unit->isLandUnit() ? dynamic_cast<CVXLandUnit*>(unit) : nullptr) {
    transport = army->carryingFleet;
    if (army->carryingFleet) army->carryingFleet->UnloadArmy(*army);
  }
  if (!unit->isDisbanded) {
    WORLD_SHOW(ShowLostUnit, unit);
    const int local = GetLocalCountryID();
    const bool watched =
        IsLocal() || (local > 0 && local < COUNTRY_COUNT && m_MilitaryControl[local]);
    if (watched && unit->GetUnitSize() < 1) {
      const int type = LossMessage(unit, transport != nullptr);
      const int province = transport ? transport->GetLocation() : unit->GetLocation();
      if (type != 0) ShowProvinceMessage(type, GetCountryID(), province);
    }
  }
  if (unit->isSelected) DeselectUnit(unit);
  CProvince* where = unit->GetProvince();
  if (where) where->RemoveUnit(unit);
  if (CVXLeader* commander = unit->GetOwnCommander()) {
    // A unit whose original owner is its owner gives the commander back to the owner: dropped,
    // he was in no list and left the saved game.
    ReturnToFreeLeaders(unit->GetOriginalOwner(), commander);
    commander->SetUnit(nullptr);
    unit->SetCommander(nullptr);
  }
  if (where) {
    RemoveFromBattles(*where, unit);
    where->RemoveUnit(unit);
  }
  // A second deletion before the kill arrives sends no second kill. The kill has a flag of its
  // own: the redeployment and the disbanding of an empty unit mark the unit as being deleted
  // before they delete it, and it must still go.
  if (unit->isBeingKilled) return;
  unit->isBeingKilled = true;
  unit->isBeingDeleted = true;
  gLog.debug("Unit #%u (%s) is about to be deleted!", id.number, GetName());
  auto* kill = new CVXIdentityEvent(_CVXEVT_KILL_, id);
  kill->GetBlock()->object = id;
  kill->GetBlock()->value = 0;
  PostLocalEvent(kill);
}

// ---- Removing leaders ----

bool CVXCountry::DelLeader(CVXObjectList& list, const CVXID& id) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
    auto* leader = dynamic_cast<CVXLeader*>(it.Get());
    if (leader && leader->GetID() == id) {
      gGlobal.m_Leaders.Remove(leader);
      list.Delete(leader);
      return true;
    }
  }
  return false;
}

void CVXCountry::DeleteLeader(const CVXID& id) {
  if (DelLeader(m_Leaders, id)) return;
  CVXLeader* leader = CVXLeader::GetLeader(id);
  if (leader == nullptr) return;
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (unit->GetOwnCommander() != leader) continue;
    unit->SetCommander(nullptr);
    m_Leaders.Remove(leader);
    gGlobal.m_Leaders.Remove(leader);
    delete leader;
    return;
  }
}

// ---- Leaders between units ----

int CVXCountry::handleTransferOneLeader(CVXTransferLeaderEvent* event) {
  const CVXTransferLeaderEventData* block = event->GetBlock();
  CVXUnit* from = GetUnit(block->from);
  CVXUnit* to = GetUnit(block->to);
  if (from && to) {
    from->RemoveLeader(block->leader);
    to->AddLeader(block->leader);
  }
  return 3;
}

int CVXCountry::handleTransferAllLeaders(CVXTransferTroopsEvent* event) {
  CVXUnit* source = GetUnit(event->GetBlock()->from);
  CVXUnit* target = GetUnit(event->GetBlock()->to);
  if (source == nullptr || target == nullptr) return 3;
  CVXLeader* incoming = source->GetOwnCommander();
  if (incoming == nullptr) return 3;
  // A target without a commander is measured by its placeholder.
  const CVXLeader* present = target->GetCommander();
  const bool outranks = incoming->rank < present->rank ||
                        (incoming->rank == present->rank && incoming->skill > present->skill);
  if (!outranks) return 3;
  if (CVXLeader* old = target->GetOwnCommander()) {
    ReturnToFreeLeaders(target->GetOriginalOwner(), old);
    old->SetUnit(nullptr);
  }
  target->SetCommander(incoming);
  incoming->SetUnit(target);
  source->SetCommander(nullptr);
  return 3;
}

int CVXCountry::handleReplaceLeader(CVXActivateLeaderEvent* event) {
  CVXUnit* unit = GetUnit(event->GetBlock()->unit);
  if (unit == nullptr) return 3;
  CVXLeader* leader = CVXLeader::GetLeader(event->GetBlock()->leader);
  if (leader && leader->GetUnit()) {
    CVXUnit* before = leader->GetUnit();
    CVXCountry* original = before->GetOriginalOwner();
    ReturnToFreeLeaders(original, leader);
    before->SetCommander(nullptr);
    leader->SetCountry(original);
    leader->SetUnit(nullptr);
  }
  if (leader == nullptr || unit->GetOwnCommander() != leader) {
    if (CVXLeader* present = unit->GetOwnCommander()) {
      ReturnToFreeLeaders(unit->GetOriginalOwner(), present);
      present->SetUnit(nullptr);
    }
    unit->SetCommander(leader);
    if (leader) {
      leader->SetUnit(unit);
      if (leader->GetCountry()) leader->GetCountry()->m_Leaders.Remove(leader);
      m_Leaders.Remove(leader);
      leader->SetCountry(this);
    }
    // A player's unit under a new commander loses a fifth of its organisation.
    if (gCountryControl[GetCountryID()] != CONTROL_COMPUTER)
      for (auto it = unit->Head(); !it.IsNone(); it = it.Next())
        it.Get()->SetOrganisation(it.Get()->organisation * 0.8f);
  }
  return 3;
}

int CVXCountry::handleActivateLeader(CVXActivateLeaderEvent* event) {
  CVXLeader* leader = CVXLeader::GetLeader(event->GetBlock()->leader);
  if (leader == nullptr) return 3;
  CVXUnit* unit = GetUnit(event->GetBlock()->unit);
  if (unit == nullptr || unit->isBeingDeleted) {
    leader->dormant = false;
    ReturnToFreeLeaders(this, leader);
  } else {
    if (CVXUnit* before = leader->GetUnit()) before->SetCommander(nullptr);
    if (CVXLeader* present = unit->GetOwnCommander(); present && present != leader) {
      ReturnToFreeLeaders(unit->GetOriginalOwner(), present);
      present->SetUnit(nullptr);
    }
    unit->SetCommander(leader);
    leader->SetUnit(unit);
  }
  if (m_pLeaderTable) m_pLeaderTable->Remove(leader);
  return 3;
}
