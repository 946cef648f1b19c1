// A unit's events: the unit-level events it applies itself, its hourly routine and its three
// movement states.
#include "ai/AIRouter.h"
#include "combat/Combat.h"
#include "combat/CombatServer.h"
#include "country/CountryDB.h"
#include "map/Path.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "military/UnitRules.h"
#include "military/UnitServer.h"
#include "session/EventClasses.h"
#include "session/Global.h"

using namespace unitrules;

namespace {

constexpr int kMessageConvoySpotted = 107;
constexpr int kMessageReturnedOriginal = 59;
constexpr int kMessageReturnedOther = 61;
constexpr int kMessageGivenOriginal = 56;
constexpr int kMessageGivenOther = 58;

void RequestMove(CVXUnit& unit, int province, bool replace) {
  auto* request = new CVXUnitMoveAddDestEvent(_CVXEVT_UNITMOVE_ADD_DEST_, UNIT_SERVER);
  request->GetBlock()->unit = unit.GetID();
  request->GetBlock()->province = static_cast<uint16_t>(province);
  request->GetBlock()->flag = replace ? 1 : 0;
  ProcessLocalEvent(request);
}

bool IsSeaProvince(const CVXUnit& unit) {
  CProvince* here = unit.GetProvince();
  return here != nullptr && IsSea(*here);
}

}  // namespace

void CVXUnit::PostDelete() {
  if (owner == nullptr) return;
  auto* request = new CVXUnitEvent(_CVXEVT_UNITDELETE_, CVXID(ID_COUNTRY, owner->GetCountryID()));
  request->GetBlock()->unit = GetID();
  request->GetBlock()->flag1 = 1;
  request->GetBlock()->flag2 = 0;
  PostGlobalEvent(request);
}

int CVXUnit::GenericUpdateState(CVXEvent* event) {
  switch (event->GetType()) {
    case _CVXEVT_UNITMOVE_: handleUnitMoveEvent(static_cast<CVXUnitMoveEvent*>(event)); return 0;
    case _CVXEVT_UNITMOVEPATH_: {
      const auto* block = static_cast<CVXUnitMovePathEvent*>(event)->GetBlock();
      handleUnitMovePathEvent(block->flag != 0, block->steps, block->count);
      return 0;
    }
    case _CVXEVT_UNITMOVECANCEL_: CancelAllMovement(); return 0;
    case _CVXEVT_SET_IN_PROVINCE_: return handleSetInProvince(static_cast<CVXProvEvent*>(event));
    default: return 0;
  }
}

int CVXUnit::MoveUpdateState(CVXEvent* event) {
  switch (event->GetType()) {
    case _CVXEVT_UNITMOVE_:
    case _CVXEVT_UNITMOVEPATH_:
    case _CVXEVT_UNITMOVECANCEL_: GenericUpdateState(event); return 3;
    case _CVXEVT_SET_IN_PROVINCE_: return handleSetInProvince(static_cast<CVXProvEvent*>(event));
    default: return 0;
  }
}

int CVXUnit::CombatUpdateState(CVXEvent* event) {
  switch (event->GetType()) {
    case _CVXEVT_UNITMOVE_:
    case _CVXEVT_UNITMOVEPATH_: GenericUpdateState(event); return 0;
    case _CVXEVT_UNITMOVECANCEL_: CancelAllMovement(); return 3;
    case _CVXEVT_SET_IN_PROVINCE_: return handleSetInProvince(static_cast<CVXProvEvent*>(event));
    default: return 0;
  }
}

int CVXUnit::handleSetInProvince(CVXProvEvent* event) {
  const int province = static_cast<int>(event->GetBlock()->province);
  const VLTSubTask task = mission.subTask;
  const int taskProvince = mission.subTaskProvince;
  CancelAllMovement();
  mission.SetCurrentSubTaskLocal(task, taskProvince);
  if (isLandUnit() && _Location == 0)
    static_cast<CVXLandUnit*>(this)->SetInProvince(province,
                                                   static_cast<CVXLandUnit*>(this)->carryingFleet);
  else if (isAirUnit() && _Location == 0)
    static_cast<CVXAirUnit*>(this)->SetInProvince(province,
                                                  static_cast<CVXAirUnit*>(this)->carrier);
  else
    SetInProvince(province);
  return 0;
}

namespace {

// The hourly routine; false: the unit was sent home and the tail is skipped.
bool HourlyRoutine(CVXUnit& unit);
void Tick(CVXUnit& unit);
void ChangeOfControl(CVXUnit& unit, int previousOwner);
void ParatroopDrop(CVXAirUnit& air, CVXLandUnit* army);
void GainExperience(CVXUnit& unit, int level);

}  // namespace

int CVXUnit::Update(CVXEvent* event) {
  if (event == nullptr || isBeingDeleted) return 0;
  // The plain reads before the kind's question: most units are in no battle.
  if (InCombat() && isAirUnit()) lastAttackDate = Now();
  // What every event ends with. The base is looked up only for an air unit standing at it (the
  // unit's own fields asked first, the kind and the machine after).
  auto tail = [this] {
    if (_Location != 0 && _Location == baseProvince && !InCombat() && bombardment == nullptr &&
        !isBeingDeleted && isAirUnit() && IsHost()) {
      CProvince* base = CProvince::GetProvince(baseProvince);
      if (base && base->GetController() && Enemy(base->GetController(), GetOriginalOwner()))
        PostDelete();
    }
    return 0;
  };
  // The hour and the tick come to every unit: they are told apart before the other events. The
  // three states act on the movement events and the province setting alone, and answer 0 to
  // every other event: the hour and the tick skip the call.
  const unsigned eventType = event->GetType();
  if (eventType == _CVXEVT_TIMER_HOUR_ || eventType == _CVXEVT_TIMER_TICK_LOOP_) {
    if (eventType == _CVXEVT_TIMER_TICK_LOOP_)
      Tick(*this);
    else if (!HourlyRoutine(*this))
      return 0;
    if (InCombat()) lastCombatDate = Now();
    return tail();
  }
  switch (eventType) {
    case _CVXEVT_SET_TASK_: {
      const CVXTaskEventData* block = static_cast<CVXTaskEvent*>(event)->GetBlock();
      mission.SetCurrentSubTaskLocal(block->subTask == SUBTASK_MOVE ? SUBTASK_MOVE : SUBTASK_NONE,
                                     block->province);
      return 3;
    }
    case _CVXEVT_SET_MISSION_: {
      const CVXMissionEventData* block = static_cast<CVXMissionEvent*>(event)->GetBlock();
      const int type = block->mission < MISSION_COUNT ? static_cast<int>(block->mission) : 0;
      CMission::ApplySetMission(*this, static_cast<VLTMissionType>(type), block->province,
                                block->number, block->flag1 != 0, block->flag2 != 0, block->start,
                                block->end);
      return 3;
    }
    case _CVXEVT_UNIT_RETREAT_NOW_: ShowRetreatFlag(); break;
    case _CVXEVT_SET_RETREAT_MORALE_: {
      const auto* block = reinterpret_cast<const CVXRetreatMoraleEventData*>(event->pData);
      float value;
      std::memcpy(&value, &block->morale, sizeof value);
      retreatMorale = value;
      return 3;
    }
    case _CVXEVT_UNITMOVEDATE_: {
      const auto* block = static_cast<CVXUnitMoveDateEvent*>(event)->GetBlock();
      if (IsHost() && IsMoving() && GetNextProv() != 0) {
        CVXUnitServer::RemoveScheduledUnitMoves(this);
        auto* update = new CVXUnitServerMoveUpdateEvent(_CVXEVT_UNITSERVERUPDATE_, UNIT_SERVER);
        update->GetBlock()->unit = GetID();
        update->GetBlock()->province = static_cast<uint16_t>(GetNextProv());
        scheduledServerUpdate = update;
        ScheduleLocalEvent(update, block->date2);
      }
      stepStartDate = block->date1;
      stepArrivalDate = block->date2;
      return 3;
    }
    case _CVXEVT_SET_IN_PROVINCE_: return handleSetInProvince(static_cast<CVXProvEvent*>(event));
    case _CVXEVT_UNIT_FINISH_: {
      isUnderDevelopment = false;
      stateFunction = &CVXUnit::GenericUpdateState;
      if (gpGame == nullptr || !CVXGame::InGame() || !IsHost()) return 3;
      CVXCombatServer::NewUnitArrived(this, _Location);
      if (isBeingDeleted) return 3;
      // Created, then moved: the kind's subscribers, and a king that had not asked for it.
      if (isLandUnit())
        CAIRouter::NotifyArmyCreated(static_cast<CVXLandUnit&>(*this));
      else if (isNavalUnit())
        CAIRouter::NotifyFleetCreated(static_cast<CVXNavalUnit&>(*this));
      else
        CAIRouter::NotifyAirCreated(static_cast<CVXAirUnit&>(*this));
      const int kind = isLandUnit() ? 0 : isNavalUnit() ? 1 : 2;
      NotifyAI(kind, *this);
      const auto* block = static_cast<CVXUnitFinishedEvent*>(event)->GetBlock();
      if (block->finished == 0 && owner && !owner->IsAI()) (void)AutoMerge();
      return 3;
    }
    case _CVXEVT_UNIT_PATROL_:
      isPatrolling = static_cast<CVXPatrolEvent*>(event)->GetBlock()->flag != 0;
      return 3;
    case _CVXEVT_CONVOY_SPOTTED_:
      if (owner && owner->IsLocal()) {
        CProvince* here = GetProvince();
        ShowUnitMessage(kMessageConvoySpotted, owner, "", GetName(), here ? here->GetName() : "",
                        _Location);
      }
      break;
    case _CVXEVT_SET_UNIT_CONTROL_:
      ChangeOfControl(
          *this, static_cast<int>(static_cast<CVXUnitControlEvent*>(event)->GetBlock()->country));
      return 3;
    case _CVXEVT_SET_ORIGINAL_OWNER_: {
      const int id =
          static_cast<int>(static_cast<CVXUnitControlEvent*>(event)->GetBlock()->country);
      if (CVXCountry::Get(id) != nullptr) originalOwner = id;
      break;
    }
    case _CVXEVT_LOAD_PARATROOPER_:
    case _CVXEVT_LOAD_ON_SHIP_:
    case _CVXEVT_UNLOAD_PARATROOPER_: {
      const auto* block = static_cast<CVXParatroopEvent*>(event)->GetBlock();
      auto* army = dynamic_cast<CVXLandUnit*>(CVXDynamicObject::GetObjectFromID(block->unit));
      if (eventType == _CVXEVT_LOAD_PARATROOPER_ && isAirUnit() && army)
        static_cast<CVXAirUnit*>(this)->AddParatrooper(army);
      if (eventType == _CVXEVT_LOAD_ON_SHIP_ && isNavalUnit() && army)
        static_cast<CVXNavalUnit*>(this)->LoadArmy(*army);
      if (eventType == _CVXEVT_UNLOAD_PARATROOPER_ && isAirUnit())
        ParatroopDrop(*static_cast<CVXAirUnit*>(this), army);
      break;
    }
    case _CVXEVT_GAIN_UNIT_EXP_:
      GainExperience(*this, static_cast<CVXIntEvent*>(event)->GetBlock()->value);
      return 3;
    default: break;
  }
  if (InCombat()) lastCombatDate = Now();
  const int result = (this->*stateFunction)(event);
  if (result != 0) return result;
  return tail();
}

namespace {

void Tick(CVXUnit& unit) {
  if (unit.IsMoving() && unit.isNavalUnit() && IsHost()) {
    auto& fleet = static_cast<CVXNavalUnit&>(unit);
    for (auto it = fleet.carriedLand.Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* army = it.Get();
      if (army->GetMission().type == MISSION_NONE && !army->IsMoving()) continue;
      army->BreakOffAttackFromOrder();
    }
  }
  if (unit.IsMoving() && unit.InCombat() && unit.isLandUnit()) unit.lastAttackDate = Now();
  if (unit.pendingOwnerId != 0 && CVXCountry::Get(unit.pendingOwnerId) != nullptr) {
    const int to = unit.pendingOwnerId;
    unit.pendingOwnerId = 0;
    auto* take = new CVXUnitEvent(_CVXEVT_SWITCH_ALLEGIANCE_, CVXID(ID_COUNTRY, to));
    take->GetBlock()->unit = unit.GetID();
    take->GetBlock()->flag1 = 1;
    take->GetBlock()->flag2 = 1;
    ProcessLocalEvent(take);
  }
}

void ChangeOfControl(CVXUnit& unit, int previousOwner) {
  CVXCountry* a = CVXCountry::Get(unit.originalOwner);
  if (a == nullptr) a = unit.GetCountry();
  CVXCountry* p = CVXCountry::Get(previousOwner);
  const int province = unit.GetLocation();
  auto name = [](const CVXCountry* c) { return c ? CCountryDB::IDToName(c->GetCountryID()) : ""; };
  if (a == unit.GetCountry() && unit.originalOwner != CVXUnit::NO_COUNTRY) {
    if (a && a->IsLocal())
      ShowUnitMessage(kMessageReturnedOriginal, p, "", name(p), unit.GetName(), province);
    else if (p && p->IsLocal())
      ShowUnitMessage(kMessageReturnedOther, p, "", unit.GetName(), name(a), province);
  } else {
    if (p && p->IsLocal())
      ShowUnitMessage(kMessageGivenOriginal, a, "", name(a), unit.GetName(), province);
    else if (a && a->IsLocal())
      ShowUnitMessage(kMessageGivenOther, p, "", name(p), unit.GetName(), province);
  }
  unit.originalOwner =
      unit.originalOwner == CVXUnit::NO_COUNTRY ? previousOwner : CVXUnit::NO_COUNTRY;
  unit.ShowRegularFlag();
}

void ParatroopDrop(CVXAirUnit& air, CVXLandUnit* army) {
  // An army that is gone is left alone; the wings still spend their organisation.
  if (army) {
    army->hasJustDropped = true;
    air.RemoveParatrooper(army);
    army->hasJustDropped = true;
    army->lastAttackDate = Now();
  }
  for (auto it = air.Head(); !it.IsNone(); it = it.Next()) {
    CDivision* d = it.Get();
    if (d->IsAir() && static_cast<CAirDivision*>(d)->transportcapability > 0.0f)
      d->organisation = 0.0f;
  }
  CProvince* here = air.GetProvince();
  CVXCountry* owner = air.GetCountry();
  if (army == nullptr || here == nullptr || owner == nullptr) return;
  if (!Friend(here->GetController(), owner)) return;
  float fuel = 0.0f, supplies = 0.0f;
  for (auto it = army->Head(); !it.IsNone(); it = it.Next()) {
    fuel += it.Get()->GetFuelConsumption();
    supplies += it.Get()->GetSupplyConsumption();
  }
  fuel = std::min(7.0f * fuel, std::max(0.0f, owner->GetResource(0)));
  supplies = std::min(7.0f * supplies, std::max(0.0f, owner->GetResource(5)));
  here->AddToOilPool(fuel, false);
  here->AddToSuppliesPool(supplies);
  // The week's fuel and supplies come out of the owner's stocks, as for a landing from a fleet.
  owner->AddResource(0, -fuel);
  owner->AddResource(5, -supplies);
}

void GainExperience(CVXUnit& unit, int level) {
  if (level == 0) {
    float sum = 0.0f;
    auto add = [&](CVXCombat* combat, float factor) {
      if (combat->SideHas(true, nullptr, unit.GetCountry()))
        sum += combat->GetSideWeight(false) * 0.01f * factor;
      else if (combat->SideHas(false, nullptr, unit.GetCountry()))
        sum += combat->GetSideWeight(true) * 0.01f * factor;
    };
    for (auto it = unit.combats.Head(); !it.IsNone(); it = it.Next()) add(it.Get(), 1.0f);
    if (unit.bombardment) add(unit.bombardment, 0.1f);
    level = static_cast<int>(sum * 0.25f);
    if (level < 0) level = 0;
  }
  const int bonus = level > 12 ? 4 : level / 3;
  const CDate& now = Now();
  const int stamp = now.GetHours() + unit.GetSize();
  const int var = unit.isLandUnit() ? 0 : unit.isNavalUnit() ? 1 : 2;
  float rate = static_cast<float>(stamp % 6 + 1 + bonus) / 100.0f * gGlobal.GetCombatVar(var);
  for (auto it = unit.Head(); !it.IsNone(); it = it.Next()) {
    CDivision* d = it.Get();
    if (d->IsNaval() && d->GetLastTarget() == nullptr) continue;
    d->AddExperience(gGlobal.GetCombatVar(3) * rate);
  }
  if (CVXLeader* commander = unit.GetOwnCommander()) {
    if (commander->HasTrait(TRAIT_OLD_GUARD)) rate /= 3.0f;
    commander->AddExperience(rate * gGlobal.GetCombatVar(4));
  }
}

// The commander and the divisions the organisation regain reads, fetched into the cache while
// the routine's first steps work. A hint only: it changes nothing.
void PrefetchRegainReads(const CVXUnit& unit, const CProvince* here) {
  // A commander of its own is asked for one trait until the unit keeps the answer: its word,
  // which need not share the line of its start (the placeholder is asked nothing).
  if (unit.commander != nullptr && unit.commanderLogistics == 0)
    __builtin_prefetch(&unit.commander->traits);
  // The unit list of the province, searched for battles, and those of its neighbours, searched
  // for a headquarters when one exists anywhere.
  if (here != nullptr) {
    __builtin_prefetch(&here->GetUnitList());
    if (CDivision::GetHQCount() > 0) {
      for (int i = 0; i < here->GetUsableNeighborCount(); ++i)
        if (const CProvince* next = here->GetNeighbor(i)) __builtin_prefetch(&next->GetUnitList());
    }
  }
  // Of each division only what the regain reads: the run of fields from its country to its
  // kept kind. The rest of it would crowd the cache.
  for (auto it = unit.Head(); !it.IsNone(); it = it.Next()) {
    const CDivision* d = it.Get();
    const char* from = reinterpret_cast<const char*>(&d->m_pCountry);
    const char* to = reinterpret_cast<const char*>(&d->m_KnownKind);
    for (const char* line = from; line <= to; line += 64) __builtin_prefetch(line);
    __builtin_prefetch(to);
  }
}

bool HourlyRoutine(CVXUnit& unit) {
  CProvince* here = unit.GetProvince();
  PrefetchRegainReads(unit, here);
  const bool host = IsHost();
  CVXCountry* owner = unit.GetCountry();
  CVXCountry* controller = here ? here->GetController() : nullptr;
  // A country is never its own enemy: the question is asked of another controller alone.
  const bool controllerAtWar =
      controller && owner && controller != owner && owner->IsEnemy(controller->GetCountryID());
  // The kind, asked once: it never changes.
  const bool army = unit.isLandUnit();
  const bool naval = unit.isNavalUnit();
  const bool inBattle = unit.InCombat() || unit.bombardment != nullptr;
  if (inBattle) {
    auto* gain = new CVXIntEvent(_CVXEVT_GAIN_UNIT_EXP_, unit.GetID());
    gain->GetBlock()->value = 0;
    PostLocalEvent(gain);
  }
  if (host && naval) {
    auto& fleet = static_cast<CVXNavalUnit&>(unit);
    if (fleet.carriedLand.IsEmpty() && fleet.IsEmpty() && controllerAtWar) unit.PostDelete();
    if (!fleet.carriedLand.IsEmpty() && fleet.GetUsedTPC() > fleet.GetTPC()) {
      CVXUnit* first = fleet.carriedLand.Head().Get();
      if (!first->IsEmpty() && owner) {
        auto* kill = new CVXKillDivisionEvent(_CVXEVT_KILL_DIVISION_,
                                              CVXID(ID_COUNTRY, owner->GetCountryID()));
        kill->GetBlock()->division = first->Head().Get()->GetID();
        kill->GetBlock()->cause = NOID;
        kill->GetBlock()->disbanded = 0;
        ProcessGlobalEvent(kill);
        if (first->IsEmpty()) first->PostDelete();
      }
    }
  }
  if (army && unit.GetLocation() != 0 && !unit.InCombat() && unit.previousProvince == 0)
    unit.previousProvince = unit.GetLocation();
  if (army && !unit.InCombat()) unit.hasJustDropped = false;
  if (host && army && unit.IsMoving() && here) {
    const int next = unit.GetNextProv();
    for (int i = 0; i < here->GetUsableNeighborCount(); ++i) {
      Adjacent link = here->GetNeighborRecord(i);
      if (link.neighbor != next) continue;
      CProvince* to = CProvince::GetProvince(next);
      CVXLandPath check;
      if (to && !check.IsValidTarget(&unit, *to, *here, *to, link))
        RequestMove(unit, unit.GetLocation(), true);
      break;
    }
  }
  if (unit.IsMoving() && unit.InCombat()) unit.lastAttackDate = Now();
  // The search for a fight after the regain reads the first unit of the province's list: its
  // node comes into the cache now (the list itself was asked for above), its owner after the
  // regain (the head asked for again: the list may have changed). Hints only.
  if (here != nullptr)
    if (const auto first = here->GetUnitList().Head(); !first.IsNone())
      __builtin_prefetch(first.GetNode());
  CMission::HourlyPoll(unit);
  // A unit with no home yet: the regain's supply distance would look for it, and the update
  // after it again; found once here, both read the same province.
  if (unit.lastHomeProvince == 0 && unit.GetCountry() != nullptr) unit.UpdateHomeProvince();
  unit.RegainOrganisation();
  if (here != nullptr)
    if (const auto first = here->GetUnitList().Head(); !first.IsNone())
      __builtin_prefetch(&first.Get()->owner);
  // A unit whose home is the province it stands in keeps it whatever the province is now: the
  // update would set the same home, or leave it.
  if (unit.lastHomeProvince == 0 || unit.lastHomeProvince != unit.GetLocation())
    unit.UpdateHomeProvince();
  if (army && unit.IsMoving() && !(unit.stepStartDate > Now()))
    static_cast<CVXLandUnit&>(unit).digIn = 0.0f;
  if (Now().hour == 1) {
    unit.CheckSupply();
    if (army && owner && owner->m_bAllowDigIn) static_cast<CVXLandUnit&>(unit).DigIn();
    if (naval) {
      auto& fleet = static_cast<CVXNavalUnit&>(unit);
      for (auto it = fleet.carriedLand.Head(); !it.IsNone(); it = it.Next())
        it.Get()->CheckSupply();
      for (auto it = fleet.carriedAir.Head(); !it.IsNone(); it = it.Next()) it.Get()->CheckSupply();
    }
    if (unit.isAirUnit()) {
      auto& air = static_cast<CVXAirUnit&>(unit);
      for (auto it = air.paratroopers.Head(); !it.IsNone(); it = it.Next()) it.Get()->CheckSupply();
    }
  }
  if (unit.isBeingDeleted) return true;
  // Retreat, exile and battles found on the way.
  const bool battle = unit.InCombat() || unit.bombardment != nullptr;
  if (unit.isRetreating && !battle && !unit.IsMoving()) {
    if (controllerAtWar) {
      if (army && unit.GetAverageRelativeOrganisation() >= 0.5f) {
        unit.ShowRegularFlag();
      } else if (army) {
        if (host) unit.PostDelete();
      }
    } else {
      unit.ShowRegularFlag();
    }
  } else if (!unit.isRetreating || battle || unit.IsMoving()) {
    if (!unit.IsMoving() && !battle) {
      if (controllerAtWar && army && unit.IsEmpty()) {
        if (host) unit.PostDelete();
        return true;
      }
      if (!unit.IsEmpty() && controllerAtWar) {
        unit.isExiled = false;
        unit.ShowRegularFlag();
      }
      if (host) CVXCombatServer::NewUnitArrived(&unit, unit.GetLocation());
    } else if (unit.IsMoving() && !battle && !unit.isRetreating && host) {
      CVXCombatServer::NewUnitArrived(&unit, unit.GetLocation());
    }
  }
  if (host && unit.HasBombardmentMission() && unit.bombardment == nullptr && !unit.InCombat() &&
      !unit.IsMoving()) {
    CMission::AssignSubTask(unit, SUBTASK_MOVE, unit.baseProvince);
    RequestMove(unit, unit.baseProvince, true);
  }
  auto* land = army ? &static_cast<CVXLandUnit&>(unit) : nullptr;
  // The next step's province is read by a marching army alone.
  CProvince* next = land && unit.IsMoving() ? CProvince::GetProvince(unit.GetNextProv()) : nullptr;
  if (land && unit.isRetreating && unit.IsMoving() &&
      unit.GetAverageRelativeOrganisation() > 0.499f) {
    if (next && land->HasAttackableEnemiesIn(*next) && !land->IsInCombatIn(*next)) {
      if (here && !land->HasAttackableEnemiesIn(*here)) {
        unit.ShowRegularFlag();
        if (host) CVXCombatServer::NewUnitArrived(&unit, next->GetNumber());
      } else if (host) {
        unit.PostDelete();
      }
    }
  } else if (host && land && !unit.isRetreating && unit.IsMoving()) {
    if (next && land->HasAttackableEnemiesIn(*next) && !land->IsInCombatIn(*next))
      CVXCombatServer::NewUnitArrived(&unit, next->GetNumber());
  } else if (host && unit.isRetreating && unit.IsMoving() && Now() > unit.stepArrivalDate) {
    if (unit.GetNextProv() != 0) {
      unit.interruptedStepProvince = unit.GetNextProv();
      unit.interruptedStepHours = 99999;
      if (gGlobal.m_pUnitServer) gGlobal.m_pUnitServer->ScheduleRestartedMove(&unit);
    } else if (unit.GetLocation() == 0) {
      unit.CancelAllMovement();
    }
  }
  // A province the unit's own country holds gives it access on land (water is ruled out here
  // anyway): the questions are asked only in a province another country holds.
  if (host && !naval && here && controller && owner && controller != owner &&
      !IsSeaProvince(unit)) {
    const bool ownerAtWar = here->GetOwner() && owner->IsEnemy(here->GetOwner()->GetCountryID());
    if (!controllerAtWar && !ownerAtWar && !owner->HaveAccess(*here, false)) {
      CVXCountry* home = unit.GetOriginalOwner();
      CProvince* capital = home ? CProvince::GetProvince(home->GetCapital()) : nullptr;
      if (!unit.isAirUnit() || (capital && capital->GetAirBase())) {
        auto* redeploy = new CVXRedeployUnitEvent(_CVXEVT_REDEPLOY_UNIT_,
                                                  CVXID(ID_COUNTRY, home->GetCountryID()));
        redeploy->GetBlock()->unit = unit.GetID();
        redeploy->GetBlock()->province = static_cast<uint16_t>(home->GetCapital());
        ProcessGlobalEvent(redeploy);
        return false;
      }
    }
  }
  return true;
}

}  // namespace
