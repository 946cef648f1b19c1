// The host's combat server: arrivals, new battles, joining, bombardments and removals.
#include "combat/CombatServer.h"

#include "combat/Combat.h"
#include "combat/CombatBlocks.h"
#include "combat/Combatant.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Mission.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "session/EventClasses.h"
#include "session/Game.h"

namespace {

// A unit without a country answers -1.
int OwnerOf(const CVXUnit* unit) {
  return unit->GetCountry() ? unit->GetCountry()->GetCountryID() : -1;
}

// The province's battles, oldest first.
template <class Visit>
CVXCombat* OldestFirst(CProvince& province, Visit visit) {
  // Walks from the tail, since new battles stand at the head. It stops at the first battle the
  // visitor accepts, so a visitor that joins a unit must ask its harmless questions first and join
  // last.
  CList<CVXCombat*>* combats = province.GetCombats();
  if (combats == nullptr) return nullptr;
  for (auto it = combats->Tail(); !it.IsNone(); it = it.Previous())
    if (!it.IsRemoved() && visit(it.Get())) return it.Get();
  return nullptr;
}

bool OwnerFightsIn(CVXCombat* battle, int owner) {
  for (bool attacker : {true, false}) {
    CVXUnitList* units = battle->GetSide(attacker)->GetUnits();
    if (units == nullptr) continue;
    for (auto it = units->Head(); !it.IsNone(); it = it.Next())
      if (OwnerOf(it.Get()) == owner) return true;
  }
  return false;
}

bool InBattleIn(const CVXUnit* unit, int province) {
  for (auto it = unit->combats.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetProvinceID() == province) return true;
  return false;
}

bool IsStrategicBomber(const CVXUnit* unit) {
  return unit->isAirUnit() && unit->GetMission().IsStrategicBombardmentMission();
}

bool Enemies(CVXCountry* country, int other) { return country && country->IsEnemy(other); }

// A unit of another owner in the list: without one, and without a battle, an arrival has neither
// a fight to pick nor one to join.
bool HoldsOtherOwner(CProvince& province, const CVXCountry* owner) {
  // Owners are compared by pointer, so the arriving unit and its countrymen do not count.
  for (auto it = province.GetUnitList().Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetCountry() != owner) return true;
  return false;
}

// What an arrival does without a fight, asked as the arrival asks it: a fleet bombarding the port
// it lies off, a bombardment of the province it stands in, a handover of the province's control.
bool MayActWithoutAFight(CVXUnit& unit, CProvince& province, int p) {
  // Asked before the location, because a fleet may bombard from a province other than the one it
  // is set against.
  if (unit.ShallFleetBombardFrom(p) && unit.bombardment == nullptr && !unit.IsMoving() &&
      unit.isNavalUnit())
    return true;
  if (unit.isExiled || unit.GetLocation() != p) return false;
  if (!unit.IsMoving() && unit.GetMission().subTaskProvince == p && unit.HasBombardmentMission())
    return true;
  // A land unit may take over control unless its country both owns and controls the province.
  // These conditions mirror those in NewUnitArrived: if one is loosened there and not here, the
  // arrival is turned away before reaching it.
  return !unit.isRetreating && !unit.IsEmpty() &&
         !(province.GetOwner() == unit.GetCountry() &&
           province.GetController() == unit.GetCountry()) &&
         unit.isLandUnit() && !InBattleIn(&unit, p);
}

}  // namespace

// The fixed id COMBAT_SERVER is the address to which battles send the events handled in Update.
CVXCombatServer::CVXCombatServer() : CVXObj("CombatServer"), CVXStaticObject(COMBAT_SERVER) {}

// Acts on the host only. A handled event type returns 3 even when its battle or unit is no longer
// found; other types return 0.
int CVXCombatServer::Update(CVXEvent* event) {
  if (!CVXGame::IsHost() || event == nullptr) return 0;
  switch (event->GetType()) {
    case _CVXEVT_COMBAT_REMOVE_UNIT_: {
      const auto* data = CombatBlock<CVXCombatUnitEventData>(event);
      CVXCombat* battle = data ? FindCombat(data->combat) : nullptr;
      CVXUnit* unit = data ? CombatUnit(data->unit) : nullptr;
      if (battle != nullptr && unit != nullptr)
        RemoveUnitFromOneCombatInProv(battle, unit, data->attacker != 0);
      return 3;
    }
    case _CVXEVT_COMBAT_ENDED_: {
      const auto* data = CombatBlock<CVXCombatEventData>(event);
      if (CVXCombat* battle = data ? FindCombat(data->combat) : nullptr) EndCombat(battle);
      return 3;
    }
    // A unit whose move is cancelled is treated as newly arrived where it stands, so it may join
    // or start a fight there.
    case _CVXEVT_UNITMOVECANCEL_: {
      const auto* data = CombatBlock<CVXUnitEventData>(event);
      if (CVXUnit* unit = data ? CombatUnit(data->unit) : nullptr)
        NewUnitArrived(unit, unit->GetLocation());
      return 3;
    }
    default: return 0;
  }
}

// Order matters here: fights come first, then control of the province, then bombardment, then
// convoys. Each later step asks again what the earlier ones may have changed.
void CVXCombatServer::NewUnitArrived(CVXUnit* unit, int p) {
  if (!CVXGame::IsHost() || unit == nullptr) return;
  if (p == 0) return;
  CProvince* province = CProvince::GetProvince(p);
  if (province == nullptr) return;
  const CDate& now = CVXGame::GetCurrentDate();
  const int hours = now.GetHours();
  const VLTMissionType mission = unit->GetMission().type;
  // The questions below ask nothing but the unit and the province: the cheaper go first.
  const bool fights = mission != MISSION_CONVOY_RAIDING &&
                      (province->HasCombat() || HoldsOtherOwner(*province, unit->GetCountry())) &&
                      !unit->IsPureRocket();
  // Nearly every unit's hour has nothing to do here: the line of the unit's dates is then left
  // unread. Without a fight nothing changes before the later questions, and they only read:
  // asked first, they answer the same.
  if (!fights && mission != MISSION_CONVOY_AIR_RAIDING && !MayActWithoutAFight(*unit, *province, p))
    return;
  // A unit whose last combat date lies in the current hour does nothing more in this hour.
  if (unit->lastCombatDate.GetHours() == hours) return;
  if (fights) {
    // Joining goes first. A unit that joined is then in a battle in this province, and
    // TryToPickAFight turns it away instead of opening a second one.
    TryToJoinCombat(*province, unit);
    TryToPickAFight(*province, unit);
  }
  const bool standsHere = !unit->isExiled && unit->GetLocation() == p;
  // At home, held by its owner, the best occupier is the owner itself: nothing to hand over.
  if (standsHere && !unit->isRetreating && !unit->IsEmpty() &&
      !(province->GetOwner() == unit->GetCountry() &&
        province->GetController() == unit->GetCountry()) &&
      unit->isLandUnit() && !InBattleIn(unit, p))
    province->SendControllerEvent(province->GetBestOccupier(unit->GetCountry()));
  // A function and not a stored value, because the calls between its uses may change the unit's
  // mission.
  auto bombardsHere = [&] {
    return unit->GetMission().subTaskProvince == p && unit->HasBombardmentMission();
  };
  if (standsHere && !unit->IsMoving() && bombardsHere()) {
    TryToJoinBombardments(*province, unit);
    if (unit->bombardment == nullptr && bombardsHere()) TryToStartBombardments(*province, unit);
    // The unit could neither join nor start a bombardment though its mission still asks for one,
    // so the mission is updated.
    if (unit->bombardment == nullptr && bombardsHere()) CMission::UpdateMission(*unit);
  }
  // A fleet alone bombards from the sea: the kind and the mission before the date's hours.
  if (unit->bombardment == nullptr && !unit->IsMoving() && unit->isNavalUnit() &&
      unit->ShallFleetBombardFrom(p) && (hours - unit->lastAttackDate.GetHours()) > 23) {
    if (CProvince* target = CProvince::GetProvince(unit->GetMission().target)) {
      TryToStartBombardments(*target, unit);
      // The date is set only when a bombardment really began, so a failed try does not cost the
      // fleet a day.
      if (unit->bombardment != nullptr) unit->lastAttackDate = now;
    }
  }
  if (mission == MISSION_CONVOY_AIR_RAIDING && unit->bombardment == nullptr && !unit->InCombat() &&
      !unit->IsMoving() && unit->GetMission().subTaskProvince == p && province->IsWater())
    unit->TryAttackingConvoys();
}

// Returns the kind of the battle joined, or 0. Tactical, naval and strategic bombardments are left
// to TryToJoinBombardments.
int CVXCombatServer::TryToJoinCombat(CProvince& province, CVXUnit* unit) {
  if (unit->GetMission().type == MISSION_REBASE || !province.HasCombat()) return 0;
  auto fitting = [](CVXCombat* b) {
    const int k = b->GetKind();
    return k == COMBAT_LAND || k == COMBAT_NAVAL || k == COMBAT_AIR ||
           k == COMBAT_NAVAL_PORT_STRIKE || k == COMBAT_NAVAL_AIRBASE_STRIKE;
  };
  const int owner = OwnerOf(unit);
  // The first pass looks only at battles where the owner already has a unit, so a unit helps its
  // countrymen before it enters an older battle of others. The second pass takes any battle that
  // accepts it.
  CVXCombat* joined = OldestFirst(province, [&](CVXCombat* b) {
    return fitting(b) && OwnerFightsIn(b, owner) && b->TryToJoin(unit);
  });
  if (joined == nullptr)
    joined = OldestFirst(province, [&](CVXCombat* b) { return fitting(b) && b->TryToJoin(unit); });
  return joined ? joined->GetKind() : 0;
}

int CVXCombatServer::TryToJoinBombardments(CProvince& province, CVXUnit* unit) {
  if (unit->GetMission().type == MISSION_REBASE || !province.HasCombat()) return 0;
  const bool strategic = IsStrategicBomber(unit);
  CVXCountry* owner = unit->GetCountry();
  CVXCombat* joined = OldestFirst(province, [&](CVXCombat* b) {
    const int k = b->GetKind();
    // In a strike on a port or an airbase only air units join, and only where their own country is
    // among the defenders.
    if (k == COMBAT_NAVAL_PORT_STRIKE || k == COMBAT_NAVAL_AIRBASE_STRIKE) {
      if (!unit->isAirUnit() || owner == nullptr ||
          !b->GetDefender()->GetCountries().Contains(owner->GetCountryID()))
        return false;
      return b->TryToJoin(unit);
    }
    if (k < COMBAT_TACTICAL_BOMBER || k > COMBAT_STRATEGIC_BOMBER) return false;
    // Strategic bombers join only strategic bombardments, and all other units only the tactical
    // and naval ones.
    if (strategic ? k != COMBAT_STRATEGIC_BOMBER : k == COMBAT_STRATEGIC_BOMBER) return false;
    // In a bombardment the air units attack, so an air unit must be an enemy of the defenders'
    // leading country, and any other unit an enemy of the attackers'.
    const int against = unit->isAirUnit() ? b->GetDefender()->GetLeaderCountryID()
                                          : b->GetAttacker()->GetLeaderCountryID();
    return Enemies(owner, against) && b->TryToJoin(unit);
  });
  if (joined != nullptr) return joined->GetKind();
  // A strategic bomber gets no second pass; 0 leaves it free to start a bombardment of its own.
  if (strategic) return 0;
  const int id = OwnerOf(unit);
  joined = OldestFirst(province, [&](CVXCombat* b) {
    const int k = b->GetKind();
    return k >= COMBAT_TACTICAL_BOMBER && k <= COMBAT_STRATEGIC_BOMBER && b->TryToJoin(unit) &&
           !OwnerFightsIn(b, id);
  });
  return joined ? joined->GetKind() : 0;
}

// Looks first for an enemy unit to fight. Without one, the mission may still open a battle against
// the province itself, with no defender.
void CVXCombatServer::TryToStartBombardments(CProvince& province, CVXUnit* unit) {
  const VLTMissionType mission = unit->GetMission().type;
  if (mission == MISSION_REBASE || unit->bombardment != nullptr) return;
  const bool strategic =
      IsStrategicBomber(unit) || (unit->isNavalUnit() && mission == MISSION_NAVAL_AIRBASE_STRIKE);
  CList<CVXUnit*>* candidates = &province.GetUnitList();
  const bool portStrike = (unit->isAirUnit() && mission == MISSION_PORT_STRIKE) ||
                          (unit->isNavalUnit() && mission == MISSION_NAVAL_PORT_STRIKE);
  // Ships in port are kept in the port's own list, so a port strike searches that list instead of
  // the province's.
  if (portStrike && province.HasPort() && province.GetPort() != nullptr)
    candidates = &province.GetPort()->GetUnits();
  int kind = 0;
  CVXUnit* match = nullptr;
  // The walk does not stop at a match: the last fitting candidate settles both the kind and the
  // opponent. Units already in a bombardment are passed over.
  for (auto it = candidates->Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* c = it.Get();
    if (c->bombardment != nullptr) continue;
    // True when exactly one of the two is an air unit, so either the bomber or its target may be
    // the one that starts the battle.
    if (unit->isAirUnit() != c->isAirUnit() && unit->IsEnemy(c)) {
      kind = (province.IsWater() || c->isNavalUnit()) ? COMBAT_NAVAL_BOMBER
             : strategic                              ? COMBAT_STRATEGIC_BOMBER
                                                      : COMBAT_TACTICAL_BOMBER;
      match = c;
    } else if (unit->isNavalUnit() && mission == MISSION_NAVAL_PORT_STRIKE && c->isNavalUnit() &&
               unit->IsEnemy(c)) {
      kind = COMBAT_NAVAL_PORT_STRIKE;
      match = c;
    }
  }
  if (match != nullptr) {
    // Outside a port strike the air unit is always the attacker, even when the other unit started
    // the search. In a port strike the fleet attacks.
    CVXUnit* attacker = kind == COMBAT_NAVAL_PORT_STRIKE ? unit : unit->isAirUnit() ? unit : match;
    CVXUnit* defender = attacker == unit ? match : unit;
    // A strategic bombardment is fought against the province, so the unit found only settles the
    // kind and does not defend.
    if (kind == COMBAT_STRATEGIC_BOMBER) defender = nullptr;
    CreateCombat(province, kind, CVXDynamicObject::GetUniqueDynamicID(), attacker, defender);
    return;
  }
  if (province.GetController() == nullptr) return;
  // An air port strike that found no enemy opens a battle of the strategic kind; the fleets'
  // missions below have kinds of their own.
  if (unit->isAirUnit() &&
      (unit->GetMission().IsStrategicBombardmentMission() || mission == MISSION_PORT_STRIKE))
    CreateCombat(province, COMBAT_STRATEGIC_BOMBER, CVXDynamicObject::GetUniqueDynamicID(), unit,
                 nullptr);
  else if (unit->isNavalUnit() && mission == MISSION_NAVAL_AIRBASE_STRIKE)
    CreateCombat(province, COMBAT_NAVAL_AIRBASE_STRIKE, CVXDynamicObject::GetUniqueDynamicID(),
                 unit, nullptr);
  else if (unit->isNavalUnit() && mission == MISSION_NAVAL_PORT_STRIKE)
    CreateCombat(province, COMBAT_NAVAL_PORT_STRIKE, CVXDynamicObject::GetUniqueDynamicID(), unit,
                 nullptr);
}

// Returns the kind of the battle started, or 0. The first valid opponent in the list is taken and
// the search ends there.
int CVXCombatServer::TryToPickAFight(CProvince& province, CVXUnit* unit) {
  const VLTMissionType mission = unit->GetMission().type;
  if (mission == MISSION_REBASE) return 0;
  // The kind is asked once.
  const bool air = unit->isAirUnit();
  // Air units start fights only on air superiority, and not until two hours after their last
  // attack: attacked at hour 10, again from hour 12.
  if (air && mission != MISSION_AIR_SUPERIORITY) return 0;
  if (air && CVXGame::GetCurrentDate().GetHours() - unit->lastAttackDate.GetHours() < 2) return 0;
  // Outside a battle, a unit that is exiled, going, empty or retreating has no opponent: the
  // walk would find none. Its own flags are read before its battles.
  if (unit->isExiled || unit->isBeingDeleted || unit->isRetreating || unit->IsEmpty()) return 0;
  if (InBattleIn(unit, province.GetNumber())) return 0;
  CVXCountry* const owner = unit->GetCountry();
  for (auto it = province.GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
    // The next unit's owner comes into the cache while this one is looked at.
    if (const auto next = it.Next(); !next.IsNone()) __builtin_prefetch(&next.Get()->owner);
    CVXUnit* other = it.Get();
    // A unit of the same owner is never an opponent: its owner is read alone.
    if (other->GetCountry() == owner || !unit->IsValidOpponent(other, nullptr)) continue;
    // An air unit always starts an air battle. For the others the province decides: naval on
    // water, land elsewhere.
    const int kind = air ? COMBAT_AIR : province.IsWater() ? COMBAT_NAVAL : COMBAT_LAND;
    CreateCombat(province, kind, CVXDynamicObject::GetUniqueDynamicID(), unit, other);
    return kind;
  }
  return 0;
}

// Steps in order: the province creates the battle, the two units enter it, the others present may
// join, and only then is the start announced. The defender may be null.
void CVXCombatServer::CreateCombat(CProvince& province, int kind, const DynamicID& id,
                                   CVXUnit* attacker, CVXUnit* defender) {
  // Both events carry the same kind, id and date; only the type and the receiver differ.
  auto issue = [&](unsigned type, const CVXID& receiver) {
    auto* event = new CVXCombatEvent(type, receiver);
    event->GetBlock()->kind = static_cast<uint32_t>(kind);
    event->GetBlock()->combat = id;
    event->GetBlock()->date = CVXGame::GetCurrentDate();
    ProcessGlobalEvent(event);
  };
  issue(_CVXEVT_COMBAT_CREATE_, CVXID(ID_PROVINCE, static_cast<uint32_t>(province.GetNumber())));
  // The create event is processed at once, so the battle can be looked up right away. If it is not
  // there, nothing has been added and no start is announced.
  CVXCombat* battle = FindCombat(id);
  if (battle == nullptr) return;
  battle->AddAttacker(attacker);
  battle->AddDefender(defender);
  CList<CVXUnit*>* others = &province.GetUnitList();
  // Bombers that attack ships in a province with a port may meet the units lying in that port, so
  // these are asked to join instead of the province's list.
  if (kind == COMBAT_NAVAL_BOMBER && attacker != nullptr && attacker->isAirUnit() &&
      province.HasPort() && province.GetPort() != nullptr)
    others = &province.GetPort()->GetUnits();
  // The walk uses a copy, so that changes to the original list while units join do not disturb it.
  CList<CVXUnit*> walk;
  for (auto it = others->Head(); !it.IsNone(); it = it.Next()) walk.AddTail(it.Get());
  for (auto it = walk.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* other = it.Get();
    if (other == attacker || other == defender) continue;
    if (other->GetMission().type == MISSION_CONVOY_RAIDING) continue;
    battle->TryToJoin(other);
  }
  issue(_CVXEVT_COMBAT_STARTED_, id);
}

// The battle is not changed here: an event addressed to it names the unit and its side.
void CVXCombatServer::RemoveUnitFromOneCombatInProv(CVXCombat* battle, CVXUnit* unit,
                                                    bool attacker) {
  if (battle == nullptr || unit == nullptr) return;
  IssueCombatUnitEvent(_CVXEVT_COMBAT_REMOVE_UNIT_, battle->GetID(),
                       unit->CVXDynamicObject::GetID(), attacker);
}

void CVXCombatServer::RemoveUnitFromOneCombatInProv(CVXCombat* battle, CVXUnit* unit) {
  if (battle == nullptr) return;
  // Without a given side the attackers are searched; a unit not found there is taken for a
  // defender.
  RemoveUnitFromOneCombatInProv(battle, unit, battle->GetAttacker()->Holds(unit));
}

void CVXCombatServer::RemoveUnitFromAllCombats(CVXUnit* unit) {
  if (unit == nullptr) return;
  // Each round takes the head of the list again, as a removal should shorten it. The guard ends
  // the loop if one does not: with 3 battles there are at most 5 rounds.
  int guard = unit->combats.GetSize() + 2;
  while (!unit->combats.IsEmpty() && guard-- > 0)
    RemoveUnitFromOneCombatInProv(unit->combats.Head().Get(), unit);
}

void CVXCombatServer::RetreatUnitFromOneCombatInProv(CVXCombat* battle, CVXUnit* unit, int province,
                                                     bool attacker) {
  if (battle != nullptr) battle->GetSide(attacker)->Retreat(unit, province);
}

void CVXCombatServer::RetreatUnitFromOneCombatInProv(CVXCombat* battle, CVXUnit* unit,
                                                     int province) {
  if (battle != nullptr)
    RetreatUnitFromOneCombatInProv(battle, unit, province, battle->GetAttacker()->Holds(unit));
}

// The deletion goes through an event to the battle's province. Everything needed is copied into
// the block first, and the battle is not touched after the event is processed.
void CVXCombatServer::EndCombat(CVXCombat* battle) {
  auto* event = new CVXCombatEvent(
      _CVXEVT_COMBAT_DELETE_, CVXID(ID_PROVINCE, static_cast<uint32_t>(battle->GetProvinceID())));
  event->GetBlock()->kind = static_cast<uint32_t>(battle->GetKind());
  event->GetBlock()->combat = battle->GetID();
  event->GetBlock()->date = CVXGame::GetCurrentDate();
  ProcessGlobalEvent(event);
}

void CVXCombatServer::CollectInvalidCombats(CVXCombatList& list, CVXCountry* country) {
  if (country == nullptr) return;
  for (auto u = country->GetUnits().Head(); !u.IsNone(); u = u.Next())
    for (auto b = u.Get()->combats.Head(); !b.IsNone(); b = b.Next())
      if (!list.Contains(b.Get()) && !b.Get()->IsValid()) list.AddTail(b.Get());
}

void CVXCombatServer::DiplomaticRelationChanged(CVXCountry* country) {
  if (country == nullptr || !CVXGame::IsHost()) return;
  CVXCombatList invalid;
  // The battles are collected before any is ended, because ending one can change the units' lists
  // of battles being walked.
  CollectInvalidCombats(invalid, country);
  for (auto it = invalid.Head(); !it.IsNone(); it = it.Next()) {
    CVXCombat* battle = it.Get();
    // Asked again, since ending an earlier battle may already have ended this one or made it
    // valid.
    if (!battle->IsEnded() && !battle->IsValid()) battle->EndCombat();
  }
  CList<CVXUnit*>& units = country->GetUnits();
  // The country's idle units arrive anew where they stand, as new relations may give them someone
  // to fight. This can remove units, so the list is locked and removed entries are skipped.
  units.Lock();
  for (auto it = units.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (it.IsRemoved() || unit->isBeingDeleted || unit->InCombat() || unit->isRetreating) continue;
    NewUnitArrived(unit, unit->GetLocation());
  }
  units.Unlock();
}

// Clears away a unit with no size left. It leaves its bombardment and its battles before the
// delete event goes out, so that no battle still holds it then.
void CVXCombatServer::CheckUnit(CVXUnit* unit) {
  if (unit == nullptr || unit->GetTotalSize() != 0) return;
  if (unit->bombardment != nullptr)
    RemoveUnitFromOneCombatInProv(unit->bombardment, unit, unit->isAttackerInBombardment);
  RemoveUnitFromAllCombats(unit);
  // Without a country there is no receiver for the delete event; the unit has then only left its
  // battles.
  if (unit->GetCountry() == nullptr) return;
  auto* event = new CVXUnitEvent(
      _CVXEVT_UNITDELETE_,
      CVXID(ID_COUNTRY, static_cast<uint32_t>(unit->GetCountry()->GetCountryID())));
  event->GetBlock()->unit = unit->CVXDynamicObject::GetID();
  event->GetBlock()->flag1 = 1;
  ProcessGlobalEvent(event);
}
