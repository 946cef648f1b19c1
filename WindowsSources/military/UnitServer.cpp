// The host's authority over movement: path requests, the timing and check of every step,
// cancellation and retreat, control and loading requests, and movement-time estimates.
#include "military/UnitServer.h"

#include <vector>

#include "WindowsCompat/Logging.h"
#include "combat/Combat.h"
#include "combat/CombatServer.h"
#include "combat/Combatant.h"
#include "core/Debug.h"
#include "country/Country.h"
#include "map/Path.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/UnitRules.h"
#include "session/EventClasses.h"
#include "session/EventHooks.h"
#include "session/WorldLinks.h"

using namespace unitrules;

namespace {

constinit Kestrel::Logging gLog("military", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// An id that names some other kind of object gives null just as a missing one does, so callers
// need a single null test.
CVXUnit* UnitById(const CVXID& id) {
  return dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
}

// Deletion and disbanding are addressed to the owning country with this id, while moves and
// cancellations are addressed to the unit itself.
CVXID OwnerId(const CVXUnit& unit) { return CVXID(ID_COUNTRY, IdOf(unit.GetCountry())); }

// The unit is named in the block as well as by the receiver, because the receiver may be a
// country. A queued event is posted for later; otherwise it is processed within this call.
void IssueUnitEvent(unsigned type, const CVXID& receiver, const CVXUnit& unit, bool queued) {
  auto* event = new CVXUnitEvent(type, receiver);
  event->GetBlock()->unit = unit.GetID();
  event->GetBlock()->flag1 = 1;
  event->GetBlock()->flag2 = 0;
  if (queued)
    PostGlobalEvent(event);
  else
    ProcessGlobalEvent(event);
}

// This issues the cancellation unconditionally. CancelMovements is the guarded form, which first
// weighs retreat and combat.
void Cancel(CVXUnit& unit) { IssueUnitEvent(_CVXEVT_UNITMOVECANCEL_, unit.GetID(), unit, false); }

// The province of the carrier that holds a unit standing nowhere; 0 when none.
int CarrierLocation(const CVXUnit& unit, bool final) {
  const CVXUnit* carrier = nullptr;
  if (unit.isLandUnit()) {
    const auto& army = static_cast<const CVXLandUnit&>(unit);
    // The fleet is looked at first, and the air unit counts only when there is no fleet.
    carrier = army.carryingFleet ? static_cast<const CVXUnit*>(army.carryingFleet)
                                 : static_cast<const CVXUnit*>(army.carryingAir);
  } else if (unit.isAirUnit()) {
    carrier = static_cast<const CVXAirUnit&>(unit).carrier;
  }
  if (carrier == nullptr) return 0;
  // A new path is planned from where the carrier will end up, while the timing of a step is
  // measured from where the carrier is now.
  return final ? carrier->GetFinalDestination() : carrier->GetLocation();
}

// Whether the player who sent a request may order the unit: its owner, the holder of its
// military control, or its original owner. Alone every request is the player's own.
bool RequestAllowed(const CVXEvent* request, const CVXUnit& unit) {
  if (gpEventNetwork == nullptr || !CEventNetwork::IsActive()) return true;
  // In a network game a request cannot be judged without this link, so it is refused rather than
  // let through.
  if (gWorldLinks.RequesterCountry == nullptr) {
    ReportNotBuilt("requesting player's country");
    return false;
  }
  const int requester = gWorldLinks.RequesterCountry(request);
  // The host decides for what it asked itself.
  if (requester == REQUESTER_THIS_MACHINE) return true;
  const bool allowed = CVXUnitServer::MayOrder(unit, requester);
  if (!allowed)
    gLog.warn("request %u for a unit of country %d from country %d dropped", request->GetType(),
              IdOf(unit.GetCountry()), requester);
  return allowed;
}

// A step's dates on the host's unit, sent to the other machines only, and its arrival event
// scheduled here for the arrival date.
void ArmStep(CVXUnit& unit, int province, const CDate& begin, int hours) {
  // The begin date may lie in the past when a step is resumed. A 10-hour step begun 4 hours ago
  // arrives 6 hours from now.
  unit.stepStartDate = begin;
  unit.stepArrivalDate = begin;
  unit.stepArrivalDate.AddHours(hours);
  auto* dates = new CVXUnitMoveDateEvent(_CVXEVT_UNITMOVEDATE_, unit.GetID());
  dates->GetBlock()->date1 = unit.stepStartDate;
  dates->GetBlock()->date2 = unit.stepArrivalDate;
  PostExternalEvent(dates);
  auto* update = new CVXUnitServerMoveUpdateEvent(_CVXEVT_UNITSERVERUPDATE_, UNIT_SERVER);
  update->GetBlock()->unit = unit.GetID();
  update->GetBlock()->province = static_cast<uint16_t>(province);
  // The pointer is kept so that RemoveScheduledUnitMoves can disarm the event. Overwriting it does
  // not disarm an earlier one, so a step that is being replaced has to be disarmed before a new
  // one is armed.
  unit.scheduledServerUpdate = update;
  ScheduleLocalEvent(update, unit.stepArrivalDate);
}

// Leaves every battle held outside the unit's own province, and its shore bombardment.
void LeaveOutsideBattles(CVXUnit& unit) {
  if (unit.bombardment)
    CVXCombatServer::RemoveUnitFromOneCombatInProv(unit.bombardment, &unit,
                                                   unit.isAttackerInBombardment);
  // Removing the unit changes the list being walked, so each pass takes out one battle and starts
  // again from the head. With 3 battles there are at most 4 passes, the last one finding nothing
  // to do.
  const int passes = unit.combats.GetSize() + 1;
  for (int pass = 0; pass < passes; ++pass) {
    bool removed = false;
    for (auto it = unit.combats.Head(); !it.IsNone(); it = it.Next()) {
      CVXCombat* combat = it.Get();
      if (combat->GetProvinceID() == unit.GetLocation()) continue;
      CVXCombatServer::RemoveUnitFromOneCombatInProv(combat, &unit, false);
      // Set without looking at the list again, so if a battle keeps the unit it is the pass limit
      // that ends the loop.
      removed = true;
      break;
    }
    if (!removed) break;
  }
}

}  // namespace

bool CVXUnitServer::MayOrder(const CVXUnit& unit, int country) {
  // The range is checked first because the number is used below as an index into the owner's
  // military control table.
  if (country < 0 || country >= COUNTRY_COUNT) return false;
  const CVXCountry* owner = unit.GetCountry();
  const CVXCountry* original = unit.GetOriginalOwner();
  return (owner && IdOf(owner) == country) || (owner && owner->m_MilitaryControl[country]) ||
         (original && IdOf(original) == country);
}

bool CVXUnitServer::LeaderCheck(CVXLeader&) {
  (void)CVXGame::IsTutorial();
  return true;
}

// Requests are resolved to a unit, checked with RequestAllowed and then answered by an event or a
// path, while a step update is the arrival that ArmStep scheduled. The result is 0 except where
// handleUnitAddDestination returns its own.
int CVXUnitServer::Update(CVXEvent* event) {
  if (event == nullptr || !IsHost()) return 0;
  switch (event->GetType()) {
    case _CVXEVT_UNITMOVE_ADD_DEST_: {
      const auto* block = static_cast<CVXUnitMoveAddDestEvent*>(event)->GetBlock();
      CVXUnit* unit = UnitById(block->unit);
      if (unit == nullptr || !RequestAllowed(event, *unit)) return 0;
      // The last argument is false, so a request cannot redirect an air unit that is moving in
      // retreat; only CancelMovements does that.
      return handleUnitAddDestination(unit, block->province, block->flag != 0, block->date, false);
    }
    case _CVXEVT_GOTO_FRIENDLY_PROVINCE_:
      handlePhantomZone(static_cast<CVXPhantomZoneEvent*>(event));
      return 0;
    case _CVXEVT_UNITSERVERUPDATE_:
      handleUnitServerMoveUpdate(static_cast<CVXUnitServerMoveUpdateEvent*>(event));
      return 0;
    case _CVXEVT_UNIT_PATROL_: {
      const auto* block = static_cast<CVXPatrolEvent*>(event)->GetBlock();
      CVXUnit* unit = UnitById(block->unit);
      if (unit == nullptr || !RequestAllowed(event, *unit)) return 0;
      // The answer has the same type as the request but is a new event addressed to the unit.
      auto* result = new CVXPatrolEvent(_CVXEVT_UNIT_PATROL_, block->unit);
      result->GetBlock()->unit = block->unit;
      result->GetBlock()->flag = block->flag;
      ProcessGlobalEvent(result);
      return 0;
    }
    case _CVXEVT_SET_UNIT_CONTROL_: {
      const auto* block = static_cast<CVXUnitControlEvent*>(event)->GetBlock();
      CVXCountry* country = block->country < COUNTRY_COUNT
                                ? CVXCountry::Get(static_cast<int>(block->country))
                                : nullptr;
      CVXUnit* unit = UnitById(block->unit);
      if (country == nullptr || unit == nullptr || !RequestAllowed(event, *unit)) return 0;
      // The old owner must be read before the allegiance event, which may change what GetCountry
      // returns. If a unit of country 3 goes to country 7, the switch is sent to 7 and the control
      // event that follows carries 3.
      const int previous = IdOf(unit->GetCountry());
      IssueUnitEvent(_CVXEVT_SWITCH_ALLEGIANCE_, CVXID(ID_COUNTRY, country->GetCountryID()), *unit,
                     false);
      auto* control = new CVXUnitControlEvent(_CVXEVT_SET_UNIT_CONTROL_, block->unit);
      control->GetBlock()->unit = block->unit;
      control->GetBlock()->country = static_cast<uint32_t>(previous);
      control->GetBlock()->flag = block->flag;
      ProcessGlobalEvent(control);
      return 0;
    }
    case _CVXEVT_LOAD_ON_SHIP_:
    case _CVXEVT_LOAD_PARATROOPER_:
    case _CVXEVT_UNLOAD_PARATROOPER_: {
      const auto* block = static_cast<CVXParatroopEvent*>(event)->GetBlock();
      CVXUnit* carried = UnitById(block->unit);
      if (carried == nullptr || !RequestAllowed(event, *carried)) return 0;
      // The type is copied from the request, so one form serves boarding a ship and loading or
      // unloading paratroopers. The receiver is the carrier, and the carried unit is named in the
      // block.
      auto* result = new CVXParatroopEvent(event->GetType(), block->carrier);
      result->GetBlock()->unit = block->unit;
      result->GetBlock()->carrier = block->carrier;
      ProcessGlobalEvent(result);
      return 0;
    }
    default: return 0;
  }
}

// Battles are settled first, then the target is checked, then a path is found and issued, and a
// step is armed only if none suitable is pending. The result is -1 only when a retreat under way
// refuses the order; 0 covers success and every other refusal, so it does not prove that a path
// was set.
int CVXUnitServer::handleUnitAddDestination(CVXUnit* unit, int target, bool replace, CDate start,
                                            bool airRetreat) {
  if (unit == nullptr) return 0;
  if (unit->isRetreating && unit->IsMoving() && !(airRetreat && unit->isAirUnit())) return -1;
  if (isSuperDebug)
    superdebug("UnitServer: Destination (%d) for Unit. (loc = %d, combat = %d, retreating = %s\n",
               target, unit->GetLocation(), unit->combats.GetSize(),
               unit->isRetreating ? "yes" : "no");
  // A replacing order to the province the unit already stands in means halt.
  if (replace && target == unit->GetLocation() && unit->IsMoving()) {
    // CancelMovements returns without effect for an army in combat on the map, so the halt is
    // carried out here: the pending step is disarmed, attacks on other provinces are given up, and
    // then the move is cancelled.
    if (unit->isLandUnit() && unit->InCombat()) {
      RemoveScheduledUnitMoves(unit);
      const int retreat = unit->GetRetreatProvinceID(false);
      const int passes = unit->combats.GetSize() + 1;
      for (int pass = 0; pass < passes; ++pass) {
        bool removed = false;
        for (auto it = unit->combats.Head(); !it.IsNone(); it = it.Next()) {
          CVXCombat* combat = it.Get();
          // Only battles elsewhere in which the unit is on the attacking side are given up; a
          // battle in its own province goes on.
          if (combat->GetProvinceID() == unit->GetLocation() ||
              !combat->SideHas(true, unit, nullptr))
            continue;
          if (CVXCombatant* side = combat->GetSide(true)) side->Retreat(unit, retreat);
          // Success is read from the list itself, so a battle that still holds the unit stops the
          // passes.
          removed = unit->combats.Contains(combat) == false;
          break;
        }
        if (!removed) break;
      }
      Cancel(*unit);
      return 0;
    }
    CancelMovements(unit);
    return 0;
  }
  if (unit->InCombat()) {
    // Asked for before any battle is left, because the answer decides further down whether the
    // unit has anywhere to go.
    const int retreat = unit->GetRetreatProvinceID(false);
    if (unit->bombardment) {
      if (CVXCombatant* side = unit->bombardment->GetSide(unit->isAttackerInBombardment))
        side->Retreat(unit, unit->GetRetreatProvinceID(false));
    }
    bool leavingDefence = false;
    const int passes = unit->combats.GetSize() + 1;
    for (int pass = 0; pass < passes; ++pass) {
      bool removed = false;
      for (auto it = unit->combats.Head(); !it.IsNone(); it = it.Next()) {
        CVXCombat* combat = it.Get();
        // A battle that has not yet run its minimum phases holds the unit, and the order is
        // dropped. The test comes before the one for the own province, so it covers defence as
        // well as attack.
        if (!combat->HasRunMinimumPhases()) return 0;
        const bool own = combat->GetProvinceID() == unit->GetLocation();
        // The battle in the unit's own province is left last. With three battles, one of them at
        // home, the first two passes leave the others and the third, finding a single battle,
        // leaves the home one.
        if (own && unit->combats.GetSize() != 1) continue;
        if (own) leavingDefence = true;
        CVXCombatServer::RemoveUnitFromOneCombatInProv(combat, unit, false);
        removed = !unit->combats.Contains(combat);
        break;
      }
      if (!removed) break;
    }
    // Leaving the home battle means giving up the defence, so the unit is told to retreat before
    // the path is worked out.
    if (leavingDefence) {
      auto* now = new CVXGenericEvent(_CVXEVT_UNIT_RETREAT_NOW_, unit->GetID());
      ProcessGlobalEvent(now);
    }
    // The retreat province is the one the unit stands in, so the order ends with its movement
    // cancelled and no path is sought.
    if (retreat == unit->GetLocation()) {
      Cancel(*unit);
      return 0;
    }
  }
  CProvince* goal = CProvince::GetProvince(target);
  if (goal == nullptr) return 0;
  if (unit->isLandUnit()) {
    auto* army = static_cast<CVXLandUnit*>(unit);
    // An army can head for the sea only to board: the zone must be coastal and hold fleets able to
    // take it now. Arrival asks about the fleets again, since they may have sailed or filled up
    // meanwhile.
    if (IsOcean(*goal)) {
      CVXUnitList fleets;
      Fill(fleets, goal->GetUnitList());
      if (!goal->IsCoastalSea() || !fleets.CanLoadArmy(*army)) return 0;
    }
    // Location 0 means the unit is off the map, as when carried, so CanMoveTo has to accept the
    // target directly.
    if (unit->GetLocation() == 0 && !unit->CanMoveTo(target)) return 0;
  } else if (unit->isNavalUnit()) {
    auto* fleet = static_cast<CVXNavalUnit*>(unit);
    std::vector<CVXUnit*> aboard;
    for (auto it = fleet->carriedLand.Head(); !it.IsNone(); it = it.Next())
      aboard.push_back(it.Get());
    // Armies aboard lose their own pending moves when the fleet gets a destination. They are
    // copied out first so that the walk does not depend on the carried list staying unchanged.
    for (CVXUnit* army : aboard) CancelMovements(army);
  } else if (unit->isAirUnit() && unit->GetLocation() == 0 && !unit->CanMoveTo(target)) {
    return 0;
  }
  // Read before the path event, which changes the answer.
  const bool wasMoving = unit->IsMoving();
  // A unit at 10 on its way to 14 that is given 20 is searched a path from 14 when the order is
  // added, and from 10 when it replaces the old one.
  int from = !wasMoving || replace ? unit->GetLocation() : unit->GetFinalDestination();
  if (from == 0) from = CarrierLocation(*unit, true);
  CProvince* start_ = CProvince::GetProvince(from);
  if (start_ == nullptr) return 0;
  KindPath kind(*unit);
  if (!kind.path->Find(unit, *start_, *goal)) return 0;
  std::vector<uint16_t> steps;
  for (auto it = kind.path->Head(); !it.IsNone(); it = it.Next())
    steps.push_back(static_cast<uint16_t>((*it).GetNumber()));
  if (steps.empty()) return 0;
  // Only one step is armed at a time. An added destination leaves the running step alone, and its
  // arrival goes on to arm the next.
  bool schedule = !wasMoving;
  // When the new path starts with the same province as the old, the armed step stays and the hours
  // already travelled count. Only a different first province makes the unit start its step afresh.
  if (replace && wasMoving && steps.front() != unit->GetNextProv()) {
    RemoveScheduledUnitMoves(unit);
    schedule = true;
  }
  ProcessGlobalEvent(new CVXUnitMovePathEvent(unit->GetID(), replace, steps.data(),
                                              static_cast<int>(steps.size())));
  // The next province is read from the unit, so the path event has to be processed before this
  // line.
  if (schedule) ScheduleMoveUpdate(unit, unit->GetLocation(), unit->GetNextProv(), start);
  if (unit->InCombat() || unit->bombardment) LeaveOutsideBattles(*unit);
  return 0;
}

// A start date can only delay the step: one that is not later than now is ignored. If either
// province is not found, the step takes 1 hour, which is also the least for a calculated one.
void CVXUnitServer::ScheduleMoveUpdate(CVXUnit* unit, int from, int to, CDate start) {
  if (unit == nullptr) return;
  // A carried unit has no province of its own, so the time is counted from where its carrier is at
  // present.
  const int origin = from > 0 ? from : CarrierLocation(*unit, false);
  CProvince* a = CProvince::GetProvince(origin);
  CProvince* b = CProvince::GetProvince(to);
  int hours = 1;
  if (a && b) {
    KindPath kind(*unit);
    hours = std::max(1, kind.path->CalcMovementTime(*unit, *a, *b));
  }
  CDate begin = Now();
  if (start > begin) begin = start;
  ArmStep(*unit, to, begin, hours);
}

// Runs when a step's arrival date comes. It decides whether the unit may enter, arms the following
// step, and only then issues the move in the form that suits a boarding, a landing, a carrier
// take-off or a plain step.
void CVXUnitServer::handleUnitServerMoveUpdate(CVXUnitServerMoveUpdateEvent* event) {
  const auto* block = event->GetBlock();
  CVXUnit* unit = UnitById(block->unit);
  if (unit == nullptr) return;
  // The event has now fired. RemoveScheduledUnitMoves writes through this pointer, so it must name
  // only an event that is still pending.
  unit->scheduledServerUpdate = nullptr;
  const int p = block->province;
  CProvince* province = CProvince::GetProvince(p);
  if (province == nullptr) return;
  if (unit->isLandUnit()) {
    auto* army = static_cast<CVXLandUnit*>(unit);
    if (army->HasAttackableEnemiesIn(*province)) {
      // A retreating army cannot fight its way in, so it is lost when enemies hold the province it
      // was to reach.
      if (unit->isRetreating) {
        IssueUnitEvent(_CVXEVT_UNITDELETE_, OwnerId(*unit), *unit, true);
        return;
      }
      // The army waits outside while enemies remain: the same step is tried again every hour until
      // the province is clear or the event is disarmed. The dates of the step are left as they
      // were.
      auto* again = new CVXUnitServerMoveUpdateEvent(_CVXEVT_UNITSERVERUPDATE_, UNIT_SERVER);
      again->GetBlock()->unit = unit->GetID();
      again->GetBlock()->province = static_cast<uint16_t>(p);
      unit->scheduledServerUpdate = again;
      CDate next = Now();
      next.AddHours(1);
      ScheduleLocalEvent(again, next);
      return;
    }
    // With no enemies left to attack, an army on this mission has finished its support. It stays
    // where it is instead of entering the province.
    if (unit->GetMission().type == MISSION_SUPPORT_ATTACK && !unit->isRetreating) {
      CancelMovements(unit);
      return;
    }
  }
  if (unit->InCombat() && !unit->isLandUnit()) return CancelMovements(unit);
  if (!unit->HaveAccess(*province)) return CancelMovements(unit);
  // The next step is armed before this move is issued, so the origin is passed as p and not read
  // from the unit. Arriving at 11 on the path 11, 12, 13, it arms the step from 11 to 12. The head
  // of the path must still be p here.
  if (unit->path.GetSize() > 1)
    ScheduleMoveUpdate(unit, p, unit->path.Head().Next().Get(), CDate{});
  // The block's unit names the carrier being left, or NOID for a step from province to province.
  auto move = [&](const CVXID& carrier) {
    auto* step = new CVXUnitMoveEvent(_CVXEVT_UNITMOVE_, unit->GetID());
    step->GetBlock()->province = static_cast<uint16_t>(p);
    step->GetBlock()->unit = carrier;
    ProcessGlobalEvent(step);
  };
  // For an army, entering the sea means boarding. LoadArmy picks the fleet, and if none can take
  // the army its movement is cancelled.
  if (unit->isLandUnit() && IsOcean(*province)) {
    auto* army = static_cast<CVXLandUnit*>(unit);
    CVXUnitList fleets;
    Fill(fleets, province->GetUnitList());
    if (fleets.CanLoadArmy(*army))
      LoadArmy(fleets, *army);
    else
      CancelMovements(unit);
    return;
  }
  // A landing from a fleet, which has to be able to unload in this province.
  if (unit->isLandUnit() && province->IsLand() && unit->GetLocation() == 0 &&
      static_cast<CVXLandUnit*>(unit)->carryingFleet) {
    CVXNavalUnit* fleet = static_cast<CVXLandUnit*>(unit)->carryingFleet;
    if (!fleet->CanUnload(*province))
      CancelMovements(unit);
    else
      move(fleet->GetID());
    return;
  }
  if (unit->isAirUnit() && unit->GetLocation() == 0 && static_cast<CVXAirUnit*>(unit)->carrier) {
    CVXNavalUnit* carrier = static_cast<CVXAirUnit*>(unit)->carrier;
    // The step leads to the province where the carrier itself is, so there is nowhere to fly and
    // the movement is dropped.
    if (p == carrier->GetLocation())
      CancelMovements(unit);
    else
      move(carrier->GetID());
    return;
  }
  move(NOID);
}

// A unit that is not retreating simply stops, but a retreating one may not stay: it is sent
// towards a retreat province or deleted. Callers must therefore expect that the unit may be gone
// afterwards.
void CVXUnitServer::CancelMovements(CVXUnit* unit) {
  if (unit == nullptr) return;
  if (!unit->isRetreating) {
    if (!unit->IsMoving()) return;
    // An army fighting on the map keeps its movement, because its attack on the next province is
    // part of it.
    if (unit->isLandUnit() && unit->GetLocation() != 0 && unit->InCombat()) return;
    Cancel(*unit);
    return;
  }
  const int retreat = unit->GetRetreatProvinceID(false);
  if (retreat != 0) {
    // The final true lets a moving air unit be redirected in mid-retreat. A moving army or fleet
    // gets -1 instead: the army carries on with the retreat it has, while the fleet is deleted.
    if (handleUnitAddDestination(unit, retreat, true, CDate{}, true) == -1 && unit->isNavalUnit())
      IssueUnitEvent(_CVXEVT_UNITDELETE_, OwnerId(*unit), *unit, false);
    return;
  }
  IssueUnitEvent(_CVXEVT_UNITDELETE_, OwnerId(*unit), *unit, false);
}

// Resumes a step that was broken off, with credit for the hours already travelled. False means
// that a province or a path was not found and that nothing was issued.
bool CVXUnitServer::ScheduleRestartedMove(CVXUnit* unit) {
  if (unit == nullptr) return false;
  const int target = unit->interruptedStepProvince;
  CProvince* here = CProvince::GetProvince(unit->GetLocation());
  CProvince* goal = CProvince::GetProvince(target);
  if (here == nullptr || goal == nullptr) return false;
  KindPath kind(*unit);
  if (!kind.path->Find(unit, *here, *goal)) return false;
  std::vector<uint16_t> steps;
  for (auto it = kind.path->Head(); !it.IsNone(); it = it.Next())
    steps.push_back(static_cast<uint16_t>((*it).GetNumber()));
  if (steps.empty()) return false;
  ProcessGlobalEvent(
      new CVXUnitMovePathEvent(unit->GetID(), true, steps.data(), static_cast<int>(steps.size())));
  const int origin = unit->GetLocation() > 0 ? unit->GetLocation() : CarrierLocation(*unit, false);
  CProvince* a = CProvince::GetProvince(origin);
  KindPath timing(*unit);
  const int hours = a ? std::max(1, timing.path->CalcMovementTime(*unit, *a, *goal)) : 1;
  CDate begin = Now();
  // Beginning in the past gives the credit: with 10 hours needed and 4 already done, the step
  // begins at now minus 4 and arrives at now plus 6. ScheduleMoveUpdate would not do here, as it
  // does not begin a step before now.
  begin.AddHours(-unit->interruptedStepHours);
  ArmStep(*unit, target, begin, hours);
  return true;
}

void CVXUnitServer::RemoveScheduledUnitMoves(CVXUnit* unit) {
  if (unit == nullptr || unit->scheduledServerUpdate == nullptr) return;
  // The event is not taken out of the schedule; it loses its receiver, so its date passes without
  // reaching the unit server. The unit's path and step dates are left untouched.
  unit->scheduledServerUpdate->SetReceiver(NOID);
  unit->scheduledServerUpdate = nullptr;
}

void CVXUnitServer::handlePhantomZone(CVXPhantomZoneEvent* event) {
  CVXUnit* unit = UnitById(event->GetBlock()->unit);
  if (unit == nullptr || !RequestAllowed(event, *unit)) return;
  CProvince* here = unit->GetProvince();
  // A unit that may be where it is needs nothing done. One without a province has no such ground
  // and goes on to be disbanded.
  if (here && unit->HaveAccess(*here)) return;
  CVXCountry* original = unit->GetOriginalOwner();
  std::vector<CDivision*> divisions;
  // Copied first, because taking divisions away may change the list being walked.
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) divisions.push_back(it.Get());
  for (CDivision* d : divisions) {
    d->location = 0;
    if (original) original->RemoveDivision(d, 0);
  }
  // Queued, so that the divisions are dealt with before the unit is disbanded.
  IssueUnitEvent(_CVXEVT_DISBAND_UNIT_, OwnerId(*unit), *unit, true);
}

int CVXUnitServer::GetEstimatedMovementTime(CVXUnit* unit, int from, int to) {
  if (unit == nullptr) return 1;
  // For an army aboard a fleet the caller's origin is replaced by the fleet's location.
  if (unit->isLandUnit() && static_cast<CVXLandUnit*>(unit)->carryingFleet)
    from = static_cast<CVXLandUnit*>(unit)->carryingFleet->GetLocation();
  if (unit->IsGarrison()) return 10000000;
  CProvince* a = CProvince::GetProvince(from);
  CProvince* b = CProvince::GetProvince(to);
  if (a == nullptr || b == nullptr) return 1;
  KindPath kind(*unit);
  return std::max(1, kind.path->CalcMovementTime(*unit, *a, *b));
}

// Boards the army on the fleet of its own country with the most free room: of fleets with 3, 8 and
// 5 free, the one with 8. On a tie the earlier in the list wins. The army's weight is not compared
// here, so callers that care ask CanLoadArmy first.
void CVXUnitServer::LoadArmy(CVXUnitList& list, CVXLandUnit& army) {
  CVXNavalUnit* best = nullptr;
  const CVXCountry* owner = army.GetCountry();
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (!unit->isNavalUnit() || unit->GetCountry() != owner) continue;
    // An AI country's fleet takes only armies of the same agent, unless the country is under
    // military control.
    if (unit->agent != army.agent && owner && owner->IsAI() && !owner->IsMilitaryControlled())
      continue;
    auto* fleet = static_cast<CVXNavalUnit*>(unit);
    if (best == nullptr || fleet->GetFreeTPC() > best->GetFreeTPC()) best = fleet;
  }
  // With no suitable fleet nothing is issued, and the army's movement is not cancelled either.
  if (best == nullptr || best->GetFreeTPC() <= 0) return;
  auto* board = new CVXUnitMoveEvent(_CVXEVT_UNITMOVE_, army.GetID());
  board->GetBlock()->province = static_cast<uint16_t>(best->GetLocation());
  board->GetBlock()->unit = best->GetID();
  ProcessGlobalEvent(board);
}

// Fits each army as tightly as it can, which keeps the roomier fleets for heavier armies. Free
// room is asked for again for every army, so that boardings already processed count.
void CVXUnitServer::LoadArmies(CVXUnitList& fleets, CVXUnitList& armies) {
  for (auto it = armies.Head(); !it.IsNone(); it = it.Next()) {
    if (!it.Get()->isLandUnit()) continue;
    auto* army = static_cast<CVXLandUnit*>(it.Get());
    CVXNavalUnit* best = nullptr;
    int bestRoom = 0;
    for (auto f = fleets.Head(); !f.IsNone(); f = f.Next()) {
      if (!f.Get()->isNavalUnit() || f.Get()->GetCountry() != army->GetCountry()) continue;
      auto* fleet = static_cast<CVXNavalUnit*>(f.Get());
      // The fleet that the army leaves the least room in, some room all the same.
      const int room = fleet->GetFreeTPC() - army->GetWeight();
      // The room left over must be above zero. An army of weight 4 facing fleets with 10, 6 and 4
      // free leaves 6, 2 and 0: the last is passed over and the second is chosen.
      if (room <= 0) continue;
      if (best == nullptr || room < bestRoom) {
        best = fleet;
        bestRoom = room;
      }
    }
    if (best == nullptr) {
      // No fleet has room to spare beyond the army's weight, so the looser rule of LoadArmy
      // decides.
      LoadArmy(fleets, *army);
      continue;
    }
    auto* board = new CVXUnitMoveEvent(_CVXEVT_UNITMOVE_, army->GetID());
    board->GetBlock()->province = static_cast<uint16_t>(best->GetLocation());
    board->GetBlock()->unit = best->GetID();
    ProcessGlobalEvent(board);
  }
}

// Empties the first unit into the second, keeping the order of the divisions. If either id names
// no unit, or the first has no country, nothing moves. The emptied unit is not deleted here.
void CVXUnitServer::MoveDivisions(const CVXID& merged, const CVXID& stays) {
  auto* from = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(merged));
  auto* to = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(stays));
  if (from == nullptr || to == nullptr || from->GetCountry() == nullptr) return;
  // The moves take the divisions out of the list they came from.
  std::vector<CDivision*> divisions;
  for (auto it = from->Head(); !it.IsNone(); it = it.Next()) divisions.push_back(it.Get());
  for (CDivision* division : divisions) from->GetCountry()->AddDivision(to, division);
}
