// Missions: the types and their texts, who may take which, assignment and the sub-task steps,
// the texts for the player and the mission block of saved games.
#include "military/Mission.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "core/TextFormat.h"
#include "country/Country.h"
#include "map/AreaDB.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "savefiles/Script.h"
#include "script/Keywords.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/LocaleTime.h"
#include "session/WorldLinks.h"

namespace {

// Decides which missions a unit may take, gives them out as events and describes them to the
// player. The table below holds the fixed facts of the mission kinds, and the lookups, rules and
// texts read it. AssignMission sends the mission first and then, where the kind needs a journey, a
// sub-task and a move request; ApplySetMission writes the mission into the unit and clears the old
// sub-task, so that order matters. ParseFields and GetScript read and write the same fields for
// saved games.
struct SMissionKind {
  uint32_t keyword;
  const char* name;
  const char* desc;
  EMissionTarget target;
  bool war;
  bool bombardment;
  bool strategic;
};

// Indexed directly by VLTMissionType, so the rows must stand in the order of the enum; a row out
// of place would give a mission another one's keyword, texts and target kind. The three flags are
// war, bombardment and strategic, in that order.
constexpr SMissionKind kKinds[MISSION_COUNT] = {
    {KW_NONE, "MISSION_NONE", nullptr, TARGET_NOTHING, false, false, false},
    {KW_ATTACK, "MISSION_ATTACK", "MISSION_DESC_ATTACK", TARGET_PROVINCE, false, false, false},
    {KW_REBASE, "MISSION_REBASE", "MISSION_DESC_REBASE", TARGET_PROVINCE, false, false, false},
    {KW_STRAT_REDEPLOY, "MISSION_STRAT_REDEPLOY", "MISSION_DESC_STRAT_REDEPLOY", TARGET_PROVINCE,
     false, false, false},
    {KW_SUPPORT_ATTACK, "MISSION_SUPPORT_ATTACK", "MISSION_DESC_SUPPORT_ATTACK", TARGET_PROVINCE,
     false, false, false},
    {KW_SUPPORT_DEFENSE, "MISSION_SUPPORT_DEFENSE", "MISSION_DESC_SUPPORT_DEFENSE", TARGET_PROVINCE,
     false, false, false},
    {KW_RESERVES, "MISSION_RESERVES", "MISSION_DESC_RESERVES", TARGET_NOTHING, false, false, false},
    {KW_ANTI_PARTISAN_DUTY, "MISSION_ANTI_PARTISAN_DUTY", "MISSION_DESC_ANTI_PARTISAN_DUTY",
     TARGET_PROVINCE, false, false, false},
    {KW_AIR_SUPERIORITY, "MISSION_AIR_SUPERIORITY", "MISSION_DESC_AIR_SUPERIORITY", TARGET_AREA,
     true, false, false},
    {KW_GROUND_ATTACK, "MISSION_GROUND_ATTACK", "MISSION_DESC_GROUND_ATTACK", TARGET_AREA, false,
     true, false},
    {KW_INTERDICTION, "MISSION_INTERDICTION", "MISSION_DESC_INTERDICTION", TARGET_AREA, false, true,
     false},
    {KW_STRATEGIC_BOMBARDMENT, "MISSION_STRATEGIC_BOMBARDMENT",
     "MISSION_DESC_STRATEGIC_BOMBARDMENT", TARGET_AREA, true, true, true},
    {KW_LOGISTICAL_STRIKE, "MISSION_LOGISTICAL_STRIKE", "MISSION_DESC_LOGISTICAL_STRIKE",
     TARGET_AREA, true, true, true},
    {KW_RUNWAY_CRATERING, "MISSION_RUNWAY_CRATERING", "MISSION_DESC_RUNWAY_CRATERING", TARGET_AREA,
     true, true, true},
    {KW_INSTALLATION_STRIKE, "MISSION_INSTALLATION_STRIKE", "MISSION_DESC_INSTALLATION_STRIKE",
     TARGET_AREA, true, true, true},
    {KW_NAVAL_STRIKE, "MISSION_NAVAL_STRIKE", "MISSION_DESC_NAVAL_STRIKE", TARGET_AREA, true, true,
     false},
    {KW_PORT_STRIKE, "MISSION_PORT_STRIKE", "MISSION_DESC_PORT_STRIKE", TARGET_PROVINCE, true, true,
     false},
    {KW_CONVOY_AIR_RAIDING, "MISSION_CONVOY_AIR_RAIDING", "MISSION_DESC_CONVOY_AIR_RAIDING",
     TARGET_AREA, false, false, false},
    {KW_AIR_SUPPLY, "MISSION_AIR_SUPPLY", "MISSION_DESC_AIR_SUPPLY", TARGET_AREA, false, false,
     false},
    {KW_AIRBORNE_ASSAULT, "MISSION_AIRBORNE_ASSAULT", "MISSION_DESC_AIRBORNE_ASSAULT",
     TARGET_PROVINCE, true, false, false},
    {KW_NUKE, "MISSION_NUKE", "MISSION_DESC_NUKE", TARGET_PROVINCE, true, true, true},
    {KW_CONVOY_RAIDING, "MISSION_CONVOY_RAIDING", "MISSION_DESC_CONVOY_RAIDING", TARGET_AREA, true,
     false, false},
    {KW_ASW, "MISSION_ASW", "MISSION_DESC_ASW", TARGET_AREA, true, false, false},
    {KW_NAVAL_INTERDICTION, "MISSION_NAVAL_INTERDICTION", "MISSION_DESC_NAVAL_INTERDICTION",
     TARGET_AREA, true, false, false},
    {KW_SHORE_BOMBARDMENT, "MISSION_SHORE_BOMBARDMENT", "MISSION_DESC_SHORE_BOMBARDMENT",
     TARGET_PROVINCE, false, false, false},
    {KW_AMPHIBIOUS_ASSAULT, "MISSION_AMPHIBOUS_ASSAULT", "MISSION_DESC_AMPHIBOUS_ASSAULT",
     TARGET_PROVINCE, true, false, false},
    {KW_SEA_TRANSPORT, "MISSION_SEA_TRANSPORT", "MISSION_DESC_SEA_TRANSPORT", TARGET_PROVINCE,
     false, false, false},
    {KW_NAVAL_COMBAT_PATROL, "MISSION_NAVAL_COMBAT_PATROL", "MISSION_DESC_NAVAL_COMBAT_PATROL",
     TARGET_REGION, true, false, false},
    {KW_NAVAL_PORT_STRIKE, "MISSION_NAVAL_PORT_STRIKE", "MISSION_DESC_NAVAL_PORT_STRIKE",
     TARGET_PROVINCE, false, false, false},
    {KW_NAVAL_AIRBASE_STRIKE, "MISSION_NAVAL_AIRBASE_STRIKE", "MISSION_DESC_NAVAL_AIRBASE_STRIKE",
     TARGET_PROVINCE, false, false, false},
};

constexpr int kWeatherGrounded1 = 4;
constexpr int kWeatherGrounded2 = 5;
constexpr int kMessageAirMissionFinished = 103;
constexpr int kMessageNavalMissionFinished = 104;

// Guards the lookups in the table and in a country's enabled tasks, since a type can come in as a
// plain number.
bool Valid(VLTMissionType type) { return type >= 0 && type < MISSION_COUNT; }

const char* Text(const char* key) { return TextStrings.GetString(key); }

bool CanParadrop(CVXUnit& unit) {
  const auto* air = dynamic_cast<const CVXAirUnit*>(&unit);
  return air && air->CanParadrop();
}
bool HasCarriersWithCag(CVXUnit& unit) {
  const auto* fleet = dynamic_cast<const CVXNavalUnit*>(&unit);
  return fleet && fleet->HasCarriersWithCag();
}

bool CountryHasType(const CVXUnit& unit, VLTMissionType type) {
  const CVXCountry* owner = unit.GetCountry();
  return owner != nullptr && Valid(type) && owner->m_EnabledTasks[type];
}

// False when either side has no country. This and IsFriendOf are not opposites: a neutral or
// missing controller is neither, so the rules below choose with care between "is an enemy" and "is
// not a friend".
bool IsEnemyOf(const CVXUnit& unit, const CVXCountry* other) {
  return other != nullptr && unit.GetCountry() != nullptr &&
         unit.GetCountry()->IsEnemy(other->GetCountryID());
}
bool IsFriendOf(const CVXUnit& unit, const CVXCountry* other) {
  return other != nullptr && unit.GetCountry() != nullptr &&
         unit.GetCountry()->IsFriend(other->GetCountryID());
}

// Any division (wing, ship) of the unit for which the test holds.
template <class Kind, class Test>
bool AnyOf(const CVXUnit& unit, Test test) {
  for (auto it = unit.Head(); !it.IsNone(); it = it.Next()) {
    const CDivision* d = it.Get();
    // The kind is tested before the cast, so the test only sees divisions of the class whose
    // fields it reads; divisions of other kinds in the unit are skipped.
    if constexpr (std::is_same_v<Kind, CAirDivision>) {
      if (d->IsAir() && test(static_cast<const CAirDivision*>(d))) return true;
    } else {
      if (d->IsNaval() && test(static_cast<const CNavalDivision*>(d))) return true;
    }
  }
  return false;
}

bool Fuelled(CVXUnit& unit) { return !unit.HasFuelProblems(); }

// The rules for air wings that strike: fuel, no bomb, a fitting wing, and the target's own test.
bool AirStrike(CVXUnit& unit, bool hasWing) {
  return unit.isAirUnit() && !unit.HasNuke() && Fuelled(unit) && hasWing;
}

// What the standing land missions share: a unit that is not retreating, fighting or locked, and
// that is in a province at all (location 0 fails).
bool LandStanding(CVXUnit& unit) {
  return !unit.isRetreating && !unit.InCombat() && !unit.IsLockedForMovement() &&
         unit.GetLocation() != 0;
}

// Asks the unit server to add a province to the unit's path, or to replace the path when replace
// is set. A local request is processed on this machine; otherwise it goes to the host. The
// province travels in 16 bits.
void SendAddDestination(CVXUnit& unit, int province, bool replace, const CDate& start, bool local) {
  auto* request = new CVXUnitMoveAddDestEvent(_CVXEVT_UNITMOVE_ADD_DEST_, UNIT_SERVER);
  request->GetBlock()->unit = unit.GetID();
  request->GetBlock()->province = static_cast<uint16_t>(province);
  request->GetBlock()->flag = replace ? 1 : 0;
  PutDate(request->GetBlock()->date, start);
  if (local)
    ProcessLocalEvent(request);
  else
    ProcessToHostEvent(request);
}

// Looks only in the neighbour list of the first province; an unknown province has no neighbours,
// and empty neighbour entries are skipped.
bool AdjacentProvinces(int from, int to) {
  CProvince* p = CProvince::GetProvince(from);
  if (p == nullptr) return false;
  for (int n = 0; n < p->GetNeighborCount(); ++n) {
    CProvince* next = p->GetNeighbor(n);
    if (next != nullptr && next->GetNumber() == to) return true;
  }
  return false;
}

const char* ProvinceName(int id) {
  CProvince* p = CProvince::GetProvince(id);
  return p ? p->GetName() : "";
}

}  // namespace

bool CMission::IsWarTask(VLTMissionType type) { return Valid(type) && kKinds[type].war; }
bool CMission::IsBombardmentMission() const { return Valid(type) && kKinds[type].bombardment; }
bool CMission::IsStrategicBombardmentMission() const {
  return Valid(type) && kKinds[type].strategic;
}
EMissionTarget CMission::GetTargetKind(VLTMissionType type) {
  return Valid(type) ? kKinds[type].target : TARGET_NOTHING;
}

const char* CMission::GetMissionName(VLTMissionType type) {
  return Valid(type) ? Text(kKinds[type].name) : nullptr;
}

// Null for an invalid type and for MISSION_NONE, which has no description, so callers have to
// allow for it. A fleet's rebase has a text of its own.
const char* CMission::GetTypeDesc(VLTMissionType type, bool naval) {
  if (!Valid(type) || kKinds[type].desc == nullptr) return nullptr;
  if (type == MISSION_REBASE && naval) return Text("MISSION_DESC_REBASE_NAVAL");
  return Text(kKinds[type].desc);
}

uint32_t CMission::GetToken(VLTMissionType type) {
  return Valid(type) ? kKinds[type].keyword : static_cast<uint32_t>(KW_NONE);
}

// The reverse of GetToken: the first row with the token's keyword wins, and a token that matches
// no row becomes MISSION_NONE.
VLTMissionType CMission::FindType(const CToken& token) {
  for (int t = 0; t < MISSION_COUNT; ++t)
    if (kKinds[t].keyword == static_cast<uint32_t>(token.type))
      return static_cast<VLTMissionType>(t);
  return MISSION_NONE;
}

bool CMission::IsBadForAir(const CProvince& province) {
  const int weather = province.GetWeather();
  return weather == kWeatherGrounded1 || weather == kWeatherGrounded2;
}

// Replaces the whole mission and drops the sub-task in progress. A sub-task that belongs to the
// new mission therefore has to be assigned after this call.
void CMission::SetMissionLocal(VLTMissionType newType, int newTarget, float newPercentage,
                               bool newDay, bool newNight, const CDate& newStart,
                               const CDate& newEnd) {
  type = newType;
  target = newTarget;
  percentage = newPercentage;
  day = newDay;
  night = newNight;
  startDate = newStart;
  endDate = newEnd;
  subTask = SUBTASK_NONE;
  subTaskProvince = newTarget;
}

// The comparison is strict, so on the start date itself the mission has not started yet.
bool CMission::IsStarted() const {
  return type != MISSION_NONE && CVXGame::GetCurrentDate() > startDate;
}

bool CMission::IsEnded() const {
  // An end year of 0 means that the mission has no end; without that test, such a mission would
  // count as ended at once.
  return type != MISSION_NONE && endDate.year != 0 && CVXGame::GetCurrentDate() > endDate;
}

// True when the unit stands in the province its move sub-task was leading to.
bool CMission::WasSubTaskForHere(const CVXUnit& unit) const {
  return subTask == SUBTASK_MOVE && subTaskProvince == unit.GetLocation();
}

// The percentage is the share of organisation and of strength below which one division sends the
// whole unit home. At 0.5, a division with 49 of 100 strength is enough, while one at exactly 50
// is not. At 0 nothing that is at least 0 falls below the limit, which GetDesc words as fighting
// until death.
bool CMission::ShouldReturnToBase(const CVXUnit& unit) const {
  for (auto it = unit.Head(); !it.IsNone(); it = it.Next()) {
    const CDivision* d = it.Get();
    if (d->organisation < percentage * d->GetDefaultOrganisation()) return true;
    if (d->strength < percentage * d->max_strength) return true;
  }
  return false;
}

// Target 0 asks whether the unit could take the mission at all, and the tests on the province are
// then passed over, except for kinds that need a target, such as a strategic redeployment. A
// target that is not 0 must be a known province.
bool CMission::IsMissionForUnitType(CVXUnit& unit, VLTMissionType type, int target) {
  if (!CountryHasType(unit, type)) return false;
  CProvince* p = target != 0 ? CProvince::GetProvince(target) : nullptr;
  if (target != 0 && p == nullptr) return false;
  const CVXCountry* controller = p ? p->GetController() : nullptr;
  const bool given = p != nullptr;
  const bool air = unit.isAirUnit(), naval = unit.isNavalUnit(), land = unit.isLandUnit();
  // These helpers answer true when no target is given, so a rule can name its conditions once for
  // both uses. Each reads the province only after that test, as it is null then.
  auto range = [&] { return !given || WithinRange(unit, target, type); };
  auto water = [&] { return !given || p->IsWater(); };
  auto landTarget = [&] { return !given || p->IsLand(); };
  auto enemy = [&] { return !given || IsEnemyOf(unit, controller); };
  // Takes the field to compare as a member pointer, so the different attack values share one
  // search. The value has to be above the limit, not equal to it.
  auto wing = [&](float CAirDivision::*value, float above) {
    return AnyOf<CAirDivision>(unit, [&](const CAirDivision* d) { return d->*value > above; });
  };
  auto ship = [&](float CNavalDivision::*value) {
    return AnyOf<CNavalDivision>(unit, [&](const CNavalDivision* d) { return d->*value > 0.0f; });
  };
  const int here = unit.GetLocation();
  switch (type) {
    case MISSION_NONE: return true;
    case MISSION_ATTACK:
      if (air || unit.IsGarrison() || unit.IsLockedForMovement()) return false;
      if (given && target == here) return false;
      // A fleet may attack only a given province that it has access to and that is in range; land
      // units get past this line without those tests.
      if (naval) return given && unit.HaveAccess(*p) && WithinRange(unit, target, type);
      return true;
    case MISSION_REBASE:
      if (land || unit.IsPureRocket() || (!air && !naval)) return false;
      if (air && unit.HasParatroopers()) return false;
      // Wings need an air base at the target and fleets a naval base.
      if (given && (air ? p->GetAirBase() : p->GetNavalBase()) == nullptr) return false;
      if (given && !IsFriendOf(unit, controller)) return false;
      // A fleet with land units aboard is held to the range of a sea transport instead of passing
      // without a range test.
      if (naval && given && unit.GetCarriedLandUnits(false) > 0)
        return WithinRange(unit, target, MISSION_SEA_TRANSPORT);
      return true;
    case MISSION_STRAT_REDEPLOY: {
      const bool rocket = unit.IsPureRocket();
      if (!land && !rocket) return false;
      if (!given || target == here || !p->IsLand()) return false;
      // Rockets redeploy only to an air base in a province their own country controls; a friend's
      // base does not count.
      if (rocket && (p->GetAirBase() == nullptr || controller != unit.GetCountry())) return false;
      return LandStanding(unit) && !unit.HasSupplyProblems();
    }
    case MISSION_SUPPORT_ATTACK:
    case MISSION_SUPPORT_DEFENSE:
      if (!land || unit.IsGarrison() || !LandStanding(unit)) return false;
      if (!given) return true;
      // Support goes to a province bordering the unit's own, unlike reserves and anti-partisan
      // duty below, which stay where the unit stands.
      return target != here && AdjacentProvinces(here, target);
    case MISSION_RESERVES:
      if (!land || unit.IsGarrison() || !LandStanding(unit)) return false;
      return !given || target == here;
    case MISSION_ANTI_PARTISAN_DUTY:
      if (!land || !LandStanding(unit)) return false;
      return !given || target == here;
    case MISSION_AIR_SUPERIORITY:
      // Needs a wing with an air attack above 2, so a wing at exactly 2 does not qualify.
      return AirStrike(unit, wing(&CAirDivision::airattack, 2.0f)) && range();
    case MISSION_GROUND_ATTACK:
    case MISSION_INTERDICTION:
      // One wing with either soft or hard attack is enough. The target may be an enemy's or a
      // friend's land, which leaves out neutral and uncontrolled provinces.
      return AirStrike(unit, wing(&CAirDivision::softattack, 0.0f) ||
                                 wing(&CAirDivision::hardattack, 0.0f)) &&
             landTarget() &&
             (!given || IsEnemyOf(unit, controller) || IsFriendOf(unit, controller)) && range();
    case MISSION_STRATEGIC_BOMBARDMENT:
    case MISSION_LOGISTICAL_STRIKE:
    case MISSION_RUNWAY_CRATERING:
    case MISSION_INSTALLATION_STRIKE:
      return AirStrike(unit, wing(&CAirDivision::strategicattack, 0.0f)) && landTarget() &&
             enemy() && range();
    case MISSION_NAVAL_STRIKE:
    case MISSION_CONVOY_AIR_RAIDING:
      return AirStrike(unit, wing(&CAirDivision::navalattack, 0.0f)) && water() && range();
    case MISSION_PORT_STRIKE:
      // A port without a controller passes, and that is asked first because the enemy test fails
      // on a missing controller.
      return AirStrike(unit, wing(&CAirDivision::navalattack, 0.0f)) && landTarget() &&
             (!given || (p->HasPortFlag() && (controller == nullptr || enemy()))) && range();
    case MISSION_AIR_SUPPLY:
      return AirStrike(unit, wing(&CAirDivision::transportcapability, 0.0f)) && landTarget() &&
             (!given || IsFriendOf(unit, controller)) && range();
    case MISSION_AIRBORNE_ASSAULT:
      return air && !unit.HasNuke() && landTarget() && unit.GetCarriedLandUnits(true) > 0 &&
             CanParadrop(unit) && !unit.IsRocket();
    case MISSION_NUKE:
      return air && unit.HasNuke() && Fuelled(unit) && landTarget() && enemy() && range();
    case MISSION_CONVOY_RAIDING:
      // The country cannot be null here: CountryHasType at the top has already refused a unit
      // without one.
      return naval && water() && range() && unit.GetCountry()->AmIAtWar() &&
             ship(&CNavalDivision::surfacedetectioncapability);
    case MISSION_ASW: return naval && water() && range() && ship(&CNavalDivision::subattack);
    case MISSION_NAVAL_INTERDICTION:
    case MISSION_NAVAL_COMBAT_PATROL:
      return naval && water() && range() && ship(&CNavalDivision::seaattack);
    case MISSION_SHORE_BOMBARDMENT:
      return naval && range() && (controller == nullptr || enemy()) &&
             ship(&CNavalDivision::shorebombardment);
    case MISSION_AMPHIBIOUS_ASSAULT: {
      // Unlike a shore bombardment, a landing is refused where the target has no controller,
      // because the enemy test fails there.
      if (!naval || !landTarget() || (given && !p->HasBeach()) || !enemy() || !range())
        return false;
      // The country that controls the fleet's base must itself be an enemy of the target's
      // controller, so a landing cannot start from a base whose holder is not in that war. A fleet
      // without a base skips this test.
      if (given && unit.GetBase() != 0) {
        CProvince* base = CProvince::GetProvince(unit.GetBase());
        const CVXCountry* baseController = base ? base->GetController() : nullptr;
        if (baseController == nullptr || controller == nullptr ||
            !baseController->IsEnemy(controller->GetCountryID()))
          return false;
      }
      return unit.GetCarriedLandUnits(false) > 0 && !unit.CarriesGarrison();
    }
    case MISSION_SEA_TRANSPORT:
      // Troops may go to land that is not an enemy's, neutral land included, as long as the fleet
      // has access to it.
      return naval && landTarget() && (!given || !IsEnemyOf(unit, controller)) &&
             (!given || unit.HaveAccess(*p)) && range() && unit.GetCarriedLandUnits(false) > 0;
    case MISSION_NAVAL_PORT_STRIKE:
    case MISSION_NAVAL_AIRBASE_STRIKE:
      return naval && landTarget() && (controller == nullptr || enemy()) && range() &&
             HasCarriersWithCag(unit);
    default: return false;
  }
}

// The check for an actual order: some kinds get further tests on the target before the general
// rules run. It matters for target 0, which the general rules read as "no target given" and could
// let through.
bool CMission::IsNewMissionPossible(CVXUnit& unit, VLTMissionType type, int target) {
  if (!CountryHasType(unit, type)) return false;
  CProvince* p = CProvince::GetProvince(target);
  const CVXCountry* controller = p ? p->GetController() : nullptr;
  switch (type) {
    case MISSION_REBASE:
      if (p == nullptr || controller == nullptr || !unit.HaveAccess(*p) ||
          IsEnemyOf(unit, controller))
        return false;
      break;
    case MISSION_SUPPORT_ATTACK:
    case MISSION_SUPPORT_DEFENSE:
      if (target == unit.GetLocation()) return false;
      break;
    case MISSION_RESERVES:
    case MISSION_ANTI_PARTISAN_DUTY:
      // Reserves and anti-partisan duty must name the unit's own province; target 0 fails here
      // although the general rules would accept it.
      if (target != unit.GetLocation()) return false;
      break;
    case MISSION_STRATEGIC_BOMBARDMENT:
      if (controller == nullptr || controller == unit.GetCountry()) return false;
      break;
    default: break;
  }
  return IsMissionForUnitType(unit, type, target);
}

void CMission::AssignMission(CVXUnit& unit, VLTMissionType type, int target, float percentage,
                             bool day, bool night, CDate start, CDate end, bool replace) {
  // Read before the event goes out, because applying it overwrites the mission and the test at the
  // end compares the new order with the old one.
  const VLTMissionType oldType = unit.GetMission().type;
  const int oldTarget = unit.GetMission().target;
  auto* event = new CVXMissionEvent(_CVXEVT_SET_MISSION_, unit.GetID());
  CVXMissionEventData* block = event->GetBlock();
  block->mission = static_cast<uint16_t>(type);
  block->province = static_cast<uint16_t>(target);
  block->id = unit.GetID();
  block->number = percentage;
  block->flag1 = day ? 1 : 0;
  block->flag2 = night ? 1 : 0;
  PutDate(block->start, start);
  PutDate(block->end, end);
  ProcessGlobalEvent(event);

  // Stays at -1 for missions that need no journey at once; these send no sub-task.
  int destination = -1;
  switch (type) {
    case MISSION_ATTACK:
      // An attack that starts later sends no move now; one due now or earlier does.
      if (!(start > CVXGame::GetCurrentDate())) destination = target;
      break;
    case MISSION_REBASE:
    case MISSION_AIR_SUPPLY:
    case MISSION_SEA_TRANSPORT:
    case MISSION_NAVAL_PORT_STRIKE:
    case MISSION_NAVAL_AIRBASE_STRIKE: destination = target; break;
    case MISSION_AMPHIBIOUS_ASSAULT: {
      CProvince* p = CProvince::GetProvince(target);
      // The landing force stays aboard, so the fleet is sent to the sea zone of the target's port
      // and not to the target itself.
      destination = p ? p->GetPortSeaZone() : 0;
      break;
    }
    default: break;
  }
  if (destination >= 0) {
    // Must follow the mission event, since setting a mission clears the sub-task.
    AssignSubTask(unit, SUBTASK_MOVE, destination);
    SendAddDestination(unit, destination, replace, start, false);
    return;
  }
  // The new mission has no journey, so a move still under way is replaced by one to the unit's
  // present province. Giving the same mission and target again leaves the move alone, but
  // MISSION_NONE stops it in any case.
  if (unit.IsMoving() && (type == MISSION_NONE || type != oldType || target != oldTarget))
    SendAddDestination(unit, unit.GetLocation(), true, CDate{}, false);
}

// Wings and fleets answer by their own rules, and only fleets take the mission type into account.
// For other units a known province is always in range.
bool CMission::WithinRange(CVXUnit& unit, int target, VLTMissionType type) {
  CProvince* p = CProvince::GetProvince(target);
  if (p == nullptr) return false;
  if (auto* air = dynamic_cast<CVXAirUnit*>(&unit)) return air->WithinRange(*p);
  if (auto* fleet = dynamic_cast<CVXNavalUnit*>(&unit)) return fleet->WithinRange(*p, type);
  return true;
}

void CMission::ClearMission(CVXUnit& unit) {
  // Goes through AssignMission so that a unit on the move is halted as well.
  AssignMission(unit, MISSION_NONE, unit.GetLocation(), 0.0f, true, true, CDate{}, CDate{}, true);
}

void CMission::ApplySetMission(CVXUnit& unit, VLTMissionType type, int target, float percentage,
                               bool day, bool night, const CDate& start, const CDate& end) {
  if (unit.isBeingDeleted) return;
  CMission& mission = unit.GetMission();
  CVXCountry* owner = unit.GetCountry();
  // Reports a mission that ran out by its end date, for air and naval units the local player
  // controls. It has to run before the new mission is stored, because IsEnded reads the old dates;
  // a mission replaced or cleared early is not reported.
  if (type == MISSION_NONE && mission.type != MISSION_NONE && owner != nullptr &&
      mission.IsEnded() && (owner->IsLocal() || owner->IsControlledByLocal()) &&
      (unit.isAirUnit() || unit.isNavalUnit())) {
    if (gWorldLinks.MissionFinished)
      gWorldLinks.MissionFinished(
          unit.isAirUnit() ? kMessageAirMissionFinished : kMessageNavalMissionFinished, &unit);
  }
  // An attack on the province the unit is already in has nothing to do and is stored as no
  // mission. This comes after the report above, so it does not set one off.
  if (type == MISSION_ATTACK && target == unit.GetLocation()) type = MISSION_NONE;
  // Moving to a new base costs organisation: a tenth in any case, and more when the way exceeds
  // the division's range. With organisation 50, range 500 and distance 1000, 45 is left after the
  // tenth and 22.5 after the factor 500 / 1000; within range it stays at 45.
  if (type == MISSION_REBASE && (unit.isAirUnit() || unit.isNavalUnit())) {
    float distance = 0.0f;
    if (unit.isAirUnit()) {
      distance = CVXCountry::GetDistance(unit.GetBase(), target) * 100.0f;
    } else if (CProvince* base = CProvince::GetProvince(unit.GetBase())) {
      distance = base->GetNavalDistance(target) * 100.0f;
    }
    for (auto it = unit.Head(); !it.IsNone(); it = it.Next()) {
      CDivision* d = it.Get();
      float range = 0.0f;
      if (d->IsAir()) range = static_cast<CAirDivision*>(d)->range;
      if (d->IsNaval()) range = static_cast<CNavalDivision*>(d)->range;
      float organisation = d->organisation * 0.9f;
      if (distance > range && distance != 0.0f) organisation *= range / distance;
      d->organisation = organisation;
    }
  }
  mission.SetMissionLocal(type, target, percentage, day, night, start, end);
}

void CMission::AssignSubTask(CVXUnit& unit, VLTSubTask task, int province) {
  auto* event = new CVXTaskEvent(_CVXEVT_SET_TASK_, unit.GetID());
  event->GetBlock()->subTask = static_cast<uint16_t>(task);
  event->GetBlock()->province = static_cast<uint16_t>(province);
  ProcessGlobalEvent(event);
}

// The sub-task is recorded first, then the move is requested on this machine. RepeatMove sends the
// same request but leaves the sub-task as it is.
void CMission::MoveUnit(CVXUnit& unit, int province) {
  AssignSubTask(unit, SUBTASK_MOVE, province);
  SendAddDestination(unit, province, true, CDate{}, true);
}

void CMission::RepeatMove(CVXUnit& unit, int province) {
  SendAddDestination(unit, province, true, CDate{}, true);
}

void CMission::ReturnToBase(CVXUnit& unit) {
  // A unit that is home, moving, fighting, retreating or bombarding is left alone, so calling this
  // again on the way does not restart the journey.
  if (unit.GetLocation() == unit.GetBase() || unit.IsMoving() || unit.InCombat() ||
      unit.isRetreating || unit.bombardment != nullptr)
    return;
  MoveUnit(unit, unit.GetBase());
}

void CMission::StopUnit(CVXUnit& unit) {
  // Without this the unit would keep a move sub-task after its movement was cancelled, and
  // WasSubTaskForHere could still take it as an arrival.
  AssignSubTask(unit, SUBTASK_NONE, unit.GetLocation());
  auto* event = new CVXUnitEvent(_CVXEVT_UNITMOVECANCEL_, unit.GetID());
  event->GetBlock()->unit = unit.GetID();
  event->GetBlock()->flag1 = 1;
  event->GetBlock()->flag2 = 0;
  ProcessGlobalEvent(event);
}

const char* CMission::GetShortTargetInfo() const {
  // The result lives in a static buffer that the next call overwrites, so a caller who keeps it
  // must copy it. GetShortInfo and GetDesc work the same way, each with its own buffer.
  static char text[256];
  text[0] = '\0';
  CProvince* p = CProvince::GetProvince(target);
  if (p == nullptr || type == MISSION_RESERVES) return text;
  const char* name = nullptr;
  switch (GetTargetKind(type)) {
    case TARGET_PROVINCE: name = p->GetName(); break;
    case TARGET_AREA: name = CVXAreaDB::GetAreaName(p->GetArea()); break;
    case TARGET_REGION: name = CVXAreaDB::GetRegionName(p->GetRegion()); break;
    default: break;
  }
  if (name != nullptr) std::snprintf(text, sizeof text, "%s", name);
  return text;
}

const char* CMission::GetShortInfo(CVXUnit& unit) const {
  static char text[512];
  const char* head = nullptr;
  bool withTarget = true;
  // A retreat hides the mission: the text names the next province on the path, whatever the unit
  // was ordered to do.
  if (unit.isRetreating) {
    const int next = unit.path.IsEmpty() ? 0 : unit.path.Head().Get();
    std::snprintf(text, sizeof text, "%s: %s", Text("MISSION_RETREAT"), ProvinceName(next));
    return text;
  }
  if (type == MISSION_NONE) {
    if (!unit.InCombat()) {
      head = Text("HAVE_NO_MISSION");
      withTarget = false;
    } else {
      // A fighting unit without a mission is shown as attacking when it moves and as defending
      // when it stands.
      head = unit.IsMoving() ? GetMissionName(MISSION_ATTACK) : Text("MISSION_DEFEND");
    }
  } else if (type == MISSION_ATTACK) {
    CProvince* p = CProvince::GetProvince(target);
    const CVXCountry* controller = p ? p->GetController() : nullptr;
    // An attack order also serves as a plain move, so it is called an attack only when an enemy
    // controls the target.
    head = IsEnemyOf(unit, controller) ? GetMissionName(MISSION_ATTACK) : Text("MISSION_MOVE");
  } else {
    head = GetMissionName(type);
  }
  if (withTarget)
    std::snprintf(text, sizeof text, "%s: %s", head, GetShortTargetInfo());
  else
    std::snprintf(text, sizeof text, "%s", head);
  return text;
}

const char* CMission::GetDesc(CVXUnit& unit) const {
  static char text[2048];
  char line[512];
  text[0] = '\0';
  auto append = [](const char* part) {
    const size_t used = std::strlen(text);
    // Cuts a part that does not fit and keeps the text terminated: with 2040 characters used, at
    // most 2048 - 2040 - 1 = 7 more are copied.
    if (used + 1 < sizeof text) std::strncat(text, part, sizeof text - used - 1);
  };
  if (type == MISSION_NONE) {
    append(Text("HAVE_NO_MISSION"));
    return text;
  }
  const char* name = GetMissionName(type);
  if (type == MISSION_ATTACK) {
    CProvince* p = CProvince::GetProvince(target);
    const int local = CVXCountry::GetLocalCountryID();
    // The wording depends here on whether the local player's country controls the target, not on
    // the unit's enemies as in GetShortInfo.
    if (p != nullptr && p->GetController() != nullptr &&
        p->GetController()->GetCountryID() == local)
      name = Text("MISSION_MOVE");
  }
  append(name);
  append("\n");
  FormatText(line, sizeof line, Text("MISSION_TARGET"), GetShortTargetInfo());
  append(line);
  if (night && day) append(Text("MISSION_ALL"));
  if (night && !day) append(Text("MISSION_NIGHTS"));
  if (day && !night) append(Text("MISSION_DAYS"));
  if (unit.isAirUnit() || unit.isNavalUnit()) {
    if (percentage == 0.0f)
      append(Text("MISSION_UNTIL_DEATH"));
    else {
      FormatText(line, sizeof line, Text("MISSION_PERC"), percentage * 100.0f);
      append(line);
    }
  }
  const CDate& now = CVXGame::GetCurrentDate();
  char date[128];
  if (now > startDate) {
    append(Text("MISSION_STARTED"));
  } else {
    ConvertToLocaleTime(date, startDate);
    FormatText(line, sizeof line, Text("MISSION_STARTAT"), date);
    append(line);
  }
  // The end is mentioned only while it still lies ahead.
  if (endDate > now) {
    ConvertToLocaleTime(date, endDate);
    FormatText(line, sizeof line, Text("MISSION_ENDAT"), date);
    append(line);
  }
  if (subTask == SUBTASK_MOVE) {
    FormatText(line, sizeof line, Text("MISSION_SUBTASK"), ProvinceName(subTaskProvince));
    append(line);
    append("\n");
    ConvertToLocaleTime(date, unit.GetFinalDestinationTime());
    FormatText(line, sizeof line, Text("DEV_READY"), date);
    append(line);
    const int next = unit.path.IsEmpty() ? 0 : unit.path.Head().Get();
    // On the last step the next province is the destination itself, already named above, so the
    // extra line appears only while there are stops in between.
    if (next != 0 && next != subTaskProvince) {
      append("\n");
      std::snprintf(line, sizeof line, "--> %s : ", ProvinceName(next));
      append(line);
      ConvertToLocaleTime(date, unit.stepArrivalDate);
      FormatText(line, sizeof line, Text("DEV_READY"), date);
      append(line);
    }
  } else if (unit.isAirUnit() && !unit.IsMoving() && unit.GetProvince() != nullptr &&
             IsBadForAir(*unit.GetProvince())) {
    // Reached only by an air unit that neither moves nor has a move sub-task, to tell the player
    // why it stays on the ground.
    append(Text("MISSION_BADWEATHER"));
  }
  return text;
}

int CMission::ParseFields(CVXParser& parser) {
  while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      // An unknown mission name becomes MISSION_NONE through FindType.
      case KW_TYPE: type = FindType(value); break;
      // The orders that set the target and the task's province carry them in 16 bits.
      case KW_TARGET: target = parser.ValueInt(0, UINT16_MAX); break;
      case KW_PERCENTAGE: percentage = parser.ValueFactor(); break;
      case KW_NIGHT: night = value.type == KW_YES; break;
      case KW_DAY: day = value.type == KW_YES; break;
      case KW_STARTDATE: startDate.ParseFields(parser); break;
      case KW_ENDDATE: endDate.ParseFields(parser); break;
      case KW_TASK:
        // The bounds are the ends of the enum, so the cast gets a number within its range.
        subTask = static_cast<VLTSubTask>(parser.ValueInt(SUBTASK_NONE, SUBTASK_MOVE));
        break;
      case KW_LOCATION: subTaskProvince = parser.ValueInt(0, UINT16_MAX); break;
      case KW_FREQUENCY:
        // The value is not kept, but a block has to be skipped whole, or its inner statements
        // would be read as fields of the mission.
        if (value.type == TOK_LBRACE) parser.SkipBlock();
        break;
      default: parser.ParseError("unknown lhs in mission");
    }
  }
  return 0;
}

// Writes the keys that ParseFields reads. Dates with year 0 and an idle sub-task are left out, so
// a reader has to start from a mission whose defaults stand for them.
CLScript* CMission::GetScript() const {
  auto* list = new CLSList;
  auto key = [](uint32_t k) { return static_cast<CVXTokenType>(k); };
  list->Append(new CLSymbol(key(KW_TYPE), new CLIdentifier(key(GetToken(type)))));
  list->Append(new CLSymbol(key(KW_TARGET), new CLInteger(target)));
  list->Append(new CLSymbol(key(KW_PERCENTAGE), new CLFloat(percentage)));
  list->Append(new CLSymbol(key(KW_NIGHT), new CLBool(night)));
  list->Append(new CLSymbol(key(KW_DAY), new CLBool(day)));
  if (startDate.year != 0) list->Append(new CLSymbol(key(KW_STARTDATE), startDate.GetScript()));
  if (endDate.year != 0) list->Append(new CLSymbol(key(KW_ENDDATE), endDate.GetScript()));
  if (subTask != SUBTASK_NONE) {
    // The sub-task is saved as its number, unlike the type, which is saved as a keyword, so
    // renumbering VLTSubTask would change the meaning of existing saved games.
    list->Append(new CLSymbol(key(KW_TASK), new CLInteger(subTask)));
    list->Append(new CLSymbol(key(KW_LOCATION), new CLInteger(subTaskProvince)));
  }
  return list;
}
