// Mission execution: the host's hourly look at a unit's mission and its next step (march, sail or
// fly somewhere, go home, halt, drop the mission), the sortie rule and the target choices.
#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "ai/AirAiPlotMap.h"
#include "combat/Combat.h"
#include "combat/Combatant.h"
#include "core/Random.h"
#include "country/Country.h"
#include "map/AreaDB.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/Mission.h"
#include "military/NavalUnit.h"
#include "military/UnitServer.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/WorldLinks.h"

namespace {

// Country number of the rebels. AntiPartisan uses it to fetch their unit list and to recognise
// their units in the neighbouring provinces.
constexpr int kRebels = 185;
// Areas numbered from here on count as sea for naval strikes and convoy raids, where a unit whose
// owner is not an AI gets a small random bonus per province.
constexpr int kFirstSeaArea = 442;
constexpr int kMessageNavalMissionFinished = 104;

// A random whole number from 0 to n - 1 of the host's generator.
int R(int n) { return n > 0 ? vxrand() % n : 0; }

const CDate& Now() { return CVXGame::GetCurrentDate(); }

// Tolerates null on either side and then answers no, so callers may pass the result of GetCountry
// or GetController unchecked.
bool EnemyOf(const CVXCountry* owner, const CVXCountry* other) {
  return owner != nullptr && other != nullptr && owner->IsEnemy(other->GetCountryID());
}

// An unknown province or one without a controller counts as not hostile. Strike missions that ask
// this therefore get dropped when their target cannot be found.
bool ControllerIsEnemy(const CVXUnit& unit, const CProvince* p) {
  return p != nullptr && EnemyOf(unit.GetCountry(), p->GetController());
}

// The owner itself or a country of its alliance; countries without alliance never match.
bool OwnerOrAlly(const CVXCountry& owner, int country) {
  // The number is compared first, so an owner without an alliance still matches itself; the
  // alliance test below needs a non-null alliance.
  if (country == owner.GetCountryID()) return true;
  const CVXCountry* other = CVXCountry::Get(country);
  return other != nullptr && owner.m_pAlliance != nullptr &&
         other->m_pAlliance == owner.m_pAlliance;
}

// Walks the countries of one battle side and stops at the first match. A missing side simply holds
// nobody.
bool SideHasOwnerOrAlly(const CVXCombatant* side, const CVXCountry& owner) {
  if (side == nullptr) return false;
  for (auto it = side->GetCountries().Head(); !it.IsNone(); it = it.Next())
    if (OwnerOrAlly(owner, it.Get())) return true;
  return false;
}

// Two countries of one alliance, or two without any.
bool SameAlliance(const CVXCountry* a, const CVXCountry* b) {
  return a != nullptr && b != nullptr && a->m_pAlliance == b->m_pAlliance;
}

// Fighting, moving and retreating each rule out idleness. A running air bombardment is not covered
// here, so the air code tests that separately.
bool Idle(const CVXUnit& unit) {
  return !unit.InCombat() && !unit.IsMoving() && !unit.isRetreating;
}

// The host's own copy of the sub-task goes to none when the unit stands where it was sent; no
// event is sent.
bool SubTaskReached(CVXUnit& unit) {
  CMission& mission = unit.GetMission();
  // The test changes state on success, so its place in a condition matters: callers ask it only
  // after a new sortie was refused, and a true result spares the unit the order home for this
  // hour.
  if (!mission.WasSubTaskForHere(unit)) return false;
  // The province number is kept on purpose of the record; only the task kind is reset, which the
  // idle check for air units reads first.
  mission.SetCurrentSubTaskLocal(SUBTASK_NONE, mission.subTaskProvince);
  return true;
}

// The mild form of going home: the order is given only if the mission itself says the unit should
// return, whereas several air missions call ReturnToBase directly.
void ReturnCheck(CVXUnit& unit) {
  if (unit.GetMission().ShouldReturnToBase(unit)) CMission::ReturnToBase(unit);
}

// A year of 0 means the mission has no end date. The comparison is strict, so a mission still runs
// at the exact moment of its end date.
bool Ended(const CMission& mission) { return mission.endDate.year != 0 && Now() > mission.endDate; }

// The provinces of an area or region in the area database's order.
const CList<CProvince*>* AreaList(int target, bool region) {
  // The target is a province number even for area and region missions; it stands for whichever
  // area or region contains it. With an unknown province or a group number outside the table the
  // result is null, which BestOf and StrategicTarget both take as no choice.
  const CProvince* p = CProvince::GetProvince(target);
  if (p == nullptr) return nullptr;
  if (region) {
    const int r = p->GetRegion();
    return r >= 0 && r < REGION_COUNT ? &CVXAreaDB::_Region[r] : nullptr;
  }
  const int a = p->GetArea();
  return a >= 0 && a < AREA_COUNT ? &CVXAreaDB::_Areas[a] : nullptr;
}

// The province of the list with the highest score above the start (a later one replaces the best
// only when strictly higher); 0 when none scores above it.
template <class Score>
int BestOf(const CList<CProvince*>* list, float start, Score score) {
  // Zero doubles as the answer for no province, so callers test the result before they give a move
  // order.
  int best = 0;
  float top = start;
  if (list == nullptr) return 0;
  for (auto it = list->Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = it.Get();
    float value = 0.0f;
    // A score function that returns false excludes the province altogether. That differs from a
    // score of zero, which can still win if the start value lies below it, as in GroundTarget.
    if (!score(*p, value)) continue;
    if (value > top) {
      top = value;
      best = p->GetNumber();
    }
  }
  return best;
}

// ---- Fleets ---------------------------------------------------------------------------------

int NavalTarget(CVXNavalUnit& fleet) {
  const CMission& mission = fleet.GetMission();
  const CVXCountry* owner = fleet.GetCountry();
  if (owner == nullptr) return 0;
  // A combat patrol roams the whole region of its target; the other fleet missions stay within the
  // area.
  const bool patrol = mission.type == MISSION_NAVAL_COMBAT_PATROL;
  return BestOf(AreaList(mission.target, patrol), 0.0f, [&](CProvince& p, float& score) {
    if (p.IsOffMap()) return false;
    switch (mission.type) {
      case MISSION_CONVOY_RAIDING:
        // The base score of 1 to 8 makes an empty sea eligible, so the fleet always has somewhere
        // to go. Each enemy country with convoys adds 20 to 29, so one such country gives at least
        // 21 and beats any province without one.
        score = static_cast<float>(R(8) + 1);
        for (auto it = p.GetConvoyCountries().Head(); !it.IsNone(); it = it.Next())
          if (owner->IsEnemy(it.Get())) score += static_cast<float>(R(10) + 20);
        break;
      case MISSION_ASW:
        // Escort work weighs the owner's own convoys at 25 to 44 and those of friends at 20 to 29,
        // over a base of 1 to 3. Lanes without either are chosen only when the area has nothing to
        // protect.
        score = static_cast<float>(R(3) + 1);
        for (auto it = p.GetConvoyCountries().Head(); !it.IsNone(); it = it.Next()) {
          if (it.Get() == owner->GetCountryID())
            score += static_cast<float>(R(20) + 25);
          else if (owner->IsFriend(it.Get()))
            score += static_cast<float>(R(10) + 20);
        }
        break;
      case MISSION_NAVAL_INTERDICTION:
        // Enemy fleet power is added to a random 1 to 8, so a weak enemy can lose to an empty
        // province: power 3 with a base of 1 gives 4, less than an empty province that drew 8.
        score = static_cast<float>(R(8) + 1);
        for (auto it = p.GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
          CVXUnit* other = it.Get();
          if (other->isNavalUnit() && EnemyOf(owner, other->GetCountry()))
            score += other->GetPower();
        }
        break;
      // Combat patrols look for nothing in particular: a random 1 to 10 per province, with the
      // earlier province kept on a tie.
      default: score = static_cast<float>(R(10) + 1); break;
    }
    return true;
  });
}

// The sea province on which the target's port opens.
int SeaZoneOf(int target) {
  const CProvince* p = CProvince::GetProvince(target);
  return p ? p->GetPortSeaZone() : 0;
}

// ---- Air units --------------------------------------------------------------------------------

float EnemyAirPower(const CProvince& p, const CVXCountry& owner, int headingTo) {
  float power = 0.0f;
  for (auto it = p.GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* other = it.Get();
    if (!other->isAirUnit() || !EnemyOf(&owner, other->GetCountry())) continue;
    // A heading of 0 counts all enemy air units in the province; otherwise only those whose next
    // province is the given one.
    if (headingTo != 0 && other->GetNextProv() != headingTo) continue;
    power += other->GetPower();
  }
  return power;
}

// Rule S: enemy air over the province, and with a working radar the enemy air heading for it.
int AirSuperiorityTarget(CVXUnit& unit, const CList<CProvince*>* list) {
  const CVXCountry& owner = *unit.GetCountry();
  return BestOf(list, 0.0f, [&](CProvince& p, float& score) {
    // Access is demanded here in addition to the map and weather tests that the other air target
    // rules share.
    if (p.IsOffMap() || CMission::IsBadForAir(p) || !unit.HaveAccess(p)) return false;
    // The random part may be 0, and a total of 0 never beats the start value, so a quiet area can
    // yield no target for this hour.
    score = static_cast<float>(R(5)) + 0.6f * EnemyAirPower(p, owner, 0);
    // Approaching enemies weigh twice as much as those already overhead: power 10 in the province
    // adds 6, while power 10 flying in from a neighbour adds 12. Without a radar in working order
    // the approach goes unseen.
    if (p.GetBuilding(PROJECT_RADAR)->GetCurrentSize() > 0.0f) {
      for (int n = 0; n < p.GetNeighborCount(); ++n)
        if (CProvince* next = p.GetNeighbor(n))
          score += 1.2f * EnemyAirPower(*next, owner, p.GetNumber());
    }
    return true;
  });
}

// Whether the unit fights a land battle in which the owner or its alliance stands on a side.
bool FightsAgainst(const CVXUnit& enemy, const CVXCountry& owner) {
  for (auto it = enemy.combats.Head(); !it.IsNone(); it = it.Next()) {
    const CVXCombat* combat = it.Get();
    // Only land battles count, since the aim is to help troops on the ground.
    if (combat->GetKind() != COMBAT_LAND) continue;
    if (SideHasOwnerOrAlly(combat->GetAttacker(), owner) ||
        SideHasOwnerOrAlly(combat->GetDefender(), owner))
      return true;
  }
  return false;
}

// Rule G: a contested province grows with the enemy strength; elsewhere the weakest enemy wins.
int GroundTarget(CVXUnit& unit, const CList<CProvince*>* list) {
  const CVXCountry& owner = *unit.GetCountry();
  // The very low start lets a score of 0 win, so an area without enemy troops still gives a
  // target: its first province that is on the map and fit for flying.
  return BestOf(list, -999999.0f, [&](CProvince& p, float& score) {
    if (p.IsOffMap() || CMission::IsBadForAir(p)) return false;
    float strength = 0.0f;
    bool contested = false;
    for (auto it = p.GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* other = it.Get();
      if (!other->isLandUnit() || !EnemyOf(&owner, other->GetCountry())) continue;
      strength += other->GetTotalStrength();
      if (FightsAgainst(*other, owner)) contested = true;
    }
    // With enemy strength 20, a contested province scores 5 + 1 plus a random 0 to 20, so 6 to 26,
    // while an uncontested one scores 1 / 20 = 0.05. Troops in battle thus draw the aircraft
    // first, and the guard on zero strength avoids a division by zero.
    if (contested)
      score = strength * 0.25f + 1.0f + static_cast<float>(R(static_cast<int>(strength) + 1));
    else
      score = strength > 0.0f ? 1.0f / strength : 0.0f;
    return true;
  });
}

// Reads GetSize, not the GetCurrentSize that the radar test of the air superiority rule uses.
float BuildingLevel(const CProvince& p, int kind) { return p.GetBuilding(kind)->GetSize(); }

// Shared by the scored choice and the fallback of StrategicTarget, so neither can send bombers to
// a province that is not under enemy control.
bool StrategicEligible(const CVXUnit& unit, const CProvince& p, VLTMissionType type) {
  if (p.IsOffMap() || CMission::IsBadForAir(p) || !ControllerIsEnemy(unit, &p)) return false;
  if (type == MISSION_RUNWAY_CRATERING) return p.GetAirBase() != nullptr;
  // The four sizes are summed before the comparison, so partial buildings add up: 0.5 of anti-air
  // and 0.5 of radar already qualify.
  if (type == MISSION_INSTALLATION_STRIKE)
    return BuildingLevel(p, PROJECT_ANTI_AIR) + BuildingLevel(p, PROJECT_RADAR) +
               BuildingLevel(p, PROJECT_NUCLEAR_REACTOR) +
               BuildingLevel(p, PROJECT_ROCKET_TEST_SITE) >=
           1.0f;
  return true;
}

// The owner's evaluation of a strategic strike over a sampled picture of the province.
float StrategicScore(CVXUnit& unit, CProvince& p, VLTMissionType type) {
  CAirAiPlotMap* plots = gGlobal.GetAiAirPlotMap();
  // A score of 0 cannot beat the start value in StrategicTarget, so the choice then rests on the
  // positional fallback alone.
  if (plots == nullptr) return 0.0f;  // no game world: nothing sampled
  CVXCountry& owner = *unit.GetCountry();
  CAirAiCombat picture = plots->GetRandomProvinceCombat(owner, p.GetNumber());
  // The unit's own sample joins the sampled picture before the evaluation, so the score reflects
  // the combat with this unit taking part.
  picture += unit.GetSample();
  switch (type) {
    case MISSION_STRATEGIC_BOMBARDMENT:
      return owner.EvaluateStrategicStrikeCombat(picture.friendly, picture.enemy, p);
    case MISSION_LOGISTICAL_STRIKE:
      return owner.EvaluateLogisticalStrikeCombat(picture.friendly, picture.enemy, p);
    case MISSION_RUNWAY_CRATERING:
      return owner.EvaluateRunwayCrateringCombat(picture.friendly, picture.enemy, p);
    default: return owner.EvaluateInstallationStrikeCombat(picture.friendly, picture.enemy, p);
  }
}

// Rule B: the best evaluated enemy province, else a fallback by a random position in the area.
int StrategicTarget(CVXUnit& unit, const CList<CProvince*>* list, VLTMissionType type) {
  if (list == nullptr) return 0;
  // Drawn before the scoring even if the fallback is not needed. Moving it would change the order
  // in which random numbers are used up.
  const int r = R(list->GetSize());
  const int best = BestOf(list, 0.0f, [&](CProvince& p, float& score) {
    if (!StrategicEligible(unit, p, type)) return false;
    score = StrategicScore(unit, p, type);
    return true;
  });
  if (best != 0) return best;
  // The fallback depends on the mission. With r = 3, strategic bombardment looks only at the third
  // province and gives up if it is not eligible; the other strikes take the first eligible one
  // among the first three. With r = 0 neither finds a target.
  int position = 0;
  for (auto it = list->Head(); !it.IsNone(); it = it.Next(), ++position) {
    CProvince* p = it.Get();
    if (type == MISSION_STRATEGIC_BOMBARDMENT) {
      if (position == r - 1) return StrategicEligible(unit, *p, type) ? p->GetNumber() : 0;
    } else if (position < r && StrategicEligible(unit, *p, type)) {
      return p->GetNumber();
    }
  }
  return 0;
}

// Rule N: enemy fleets at sea, with the friendly fleets beside them.
int NavalStrikeTarget(CVXUnit& unit, const CList<CProvince*>* list) {
  const CVXCountry* owner = unit.GetCountry();
  return BestOf(list, 0.0f, [&](CProvince& p, float& score) {
    if (p.IsOffMap() || CMission::IsBadForAir(p) || !p.IsWater()) return false;
    float enemy = 0.0f, friendly = 0.0f;
    for (auto it = p.GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* other = it.Get();
      if (!other->isNavalUnit()) continue;
      // Allied fleets count at three quarters of their power, and only when the enemy value is
      // above zero. Enemy 10 beside friendly 8 gives 10 + 6 = 16, so a sea where help is at hand
      // ranks above the same enemy alone.
      if (EnemyOf(owner, other->GetCountry()))
        enemy += other->GetPower();
      else if (SameAlliance(owner, other->GetCountry()))
        friendly += 0.75f * other->GetPower();
    }
    // For owners not run by the AI, each sea province gains 1 to 5, which gives their aircraft a
    // place to search even with no enemy fleet about. AI aircraft get no target then.
    if (!owner->IsAI() && p.GetArea() >= kFirstSeaArea) enemy += static_cast<float>(R(5) + 1);
    score = enemy > 0.0f ? enemy + friendly : enemy;
    return true;
  });
}

// Rule C: the lanes of enemy convoys.
int ConvoyRaidTarget(CVXUnit& unit, const CList<CProvince*>* list) {
  const CVXCountry* owner = unit.GetCountry();
  return BestOf(list, 0.0f, [&](CProvince& p, float& score) {
    if (p.IsOffMap() || CMission::IsBadForAir(p)) return false;
    // Each enemy country with convoys adds 20 to 29, far above the 1 to 5 bonus below, so that
    // bonus decides only between lanes with no enemy or with close scores.
    score = 0.0f;
    for (auto it = p.GetConvoyCountries().Head(); !it.IsNone(); it = it.Next())
      if (owner->IsEnemy(it.Get())) score += static_cast<float>(R(10) + 20);
    if (!owner->IsAI() && p.GetArea() >= kFirstSeaArea) score += static_cast<float>(R(5) + 1);
    return true;
  });
}

// Some on-map province of the target's owner area lets air units fly.
bool AreaHasFlyingWeather(const CProvince& target) {
  const CVXOwnerArea* area = target.GetOwnerArea();
  if (area == nullptr) return false;
  for (auto it = area->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* p = it.Get();
    if (!p->IsOffMap() && !CMission::IsBadForAir(*p)) return true;
  }
  return false;
}

// Gives 0 when the unit has no air base, which callers must test before they order a flight there.
int AirBaseProvince(const CVXAirUnit& air) {
  const CBuilding* base = air.GetAirBase();
  return base ? base->GetLocation() : 0;
}

// ---- Land units -------------------------------------------------------------------------------

// The last land battle of the target in which the owner's side (attackers or defenders) stands.
const CVXCombat* SupportedBattle(const CProvince& target, const CVXCountry& owner, bool attackers) {
  const CVXCombat* found = nullptr;
  if (CList<CVXCombat*>* combats = target.GetCombats()) {
    for (auto it = combats->Head(); !it.IsNone(); it = it.Next()) {
      const CVXCombat* combat = it.Get();
      if (combat->GetKind() == COMBAT_LAND && SideHasOwnerOrAlly(combat->GetSide(attackers), owner))
        found = combat;
    }
  }
  return found;
}

// Serves both support missions; the flag picks the battle side on which the owner or an ally must
// stand. The army waits where it is until such a battle exists, then marches to the battle's
// province.
void Support(CVXLandUnit& army, bool attack) {
  CMission& mission = army.GetMission();
  CProvince* target = CProvince::GetProvince(mission.target);
  const CVXCountry* owner = army.GetCountry();
  if (target == nullptr || owner == nullptr) return;
  if (!Idle(army)) {
    // Once the battle lists of the target are gone, a march towards it has lost its purpose and is
    // halted. Retreats are left alone, and the sub-task check makes sure that the march is really
    // the one to the target.
    const bool stop = army.IsMoving() && !army.isRetreating &&
                      mission.subTaskProvince == mission.target && target->GetCombats() == nullptr;
    if (stop)
      CMission::StopUnit(army);
    else if (!attack && ControllerIsEnemy(army, target))
      CMission::ClearMission(army);
  } else if (const CVXCombat* battle = SupportedBattle(*target, *owner, attack)) {
    CMission::MoveUnit(army, battle->GetProvinceID());
  }
  // Support of an attack is over when the target is no longer in enemy hands, whether or not the
  // army ever got there.
  if (attack && !ControllerIsEnemy(army, target)) CMission::ClearMission(army);
}

void Reserves(CVXLandUnit& army) {
  CMission& mission = army.GetMission();
  const CVXCountry* owner = army.GetCountry();
  CProvince* here = army.GetProvince();
  if (owner == nullptr || here == nullptr) return;
  if (army.IsMoving() && !army.isRetreating) {
    CProvince* heading = CProvince::GetProvince(mission.subTaskProvince);
    // A reserve sent to a neighbour's battle halts if that battle ends before it arrives. The
    // march back to the target itself is exempt, or the army could never get home.
    if (mission.subTaskProvince != mission.target && heading && heading->GetCombats() == nullptr)
      CMission::StopUnit(army);
    return;
  }
  if (!Idle(army)) return;
  if (army.GetLocation() != mission.target) {
    // The army does not walk out of a province in which a battle is going on, even when it is not
    // taking part itself.
    if (here->GetCombats() == nullptr) CMission::MoveUnit(army, mission.target);
    return;
  }
  // From its post the reserve looks over the adjacent land provinces for a battle that its owner
  // is losing. The last one found is used.
  int candidate = 0;
  for (int n = 0; n < here->GetNeighborCount(); ++n) {
    CProvince* next = here->GetNeighbor(n);
    // Most neighbours hold no battle: that is read before the terrain, which lies apart.
    if (next == nullptr || next->GetCombats() == nullptr || next->IsWater()) continue;
    for (auto it = next->GetCombats()->Head(); !it.IsNone(); it = it.Next()) {
      const CVXCombat* combat = it.Get();
      if (combat->GetKind() != COMBAT_LAND) continue;
      const bool attacking = combat->SideHas(true, nullptr, owner);
      if (!attacking && !combat->SideHas(false, nullptr, owner)) continue;
      // Progress is turned to the owner's point of view: the attacker reads it as it stands, the
      // defender takes the rest. At 0.7 a defender gets 0.3, which is below 0.4, so the reserve
      // marches; an attacker at 0.7 needs no help.
      const float progress = attacking ? combat->GetProgress() : 1.0f - combat->GetProgress();
      if (progress < 0.4f) candidate = next->GetNumber();
    }
  }
  if (candidate != 0) CMission::MoveUnit(army, candidate);
}

void AntiPartisan(CVXLandUnit& army) {
  if (army.InCombat()) return;
  CMission& mission = army.GetMission();
  if (army.IsMoving()) {
    if (army.GetLocation() == mission.target) CMission::MoveUnit(army, army.GetLocation());
    return;
  }
  CProvince* here = army.GetProvince();
  if (here == nullptr) return;
  // Every unit of the rebels is in their own list, as every unit in its owner's: while that list
  // is empty no neighbour holds one, and the walk would find none.
  const CVXCountry* rebels = CVXCountry::Get(kRebels);
  if (rebels == nullptr || rebels->m_Units.IsEmpty()) {
    if (army.GetLocation() != mission.target) CMission::MoveUnit(army, mission.target);
    return;
  }
  // The neighbours, their unit lists and the lists' first nodes lie apart in memory: each step
  // is read for all of them before the walk, so the waits overlap. Reads and hints only.
  constexpr int kGathered = 32;
  const CList<CVXUnit*>* lists[kGathered];
  // The cap only bounds the arrays for the hints. The walk further down goes over all neighbours,
  // so a province with more than 32 still gets a full search.
  const int gathered = std::min(here->GetNeighborCount(), kGathered);
  for (int n = 0; n < gathered; ++n) {
    const CProvince* next = here->GetNeighbor(n);
    lists[n] = next != nullptr && !next->IsWater() ? &next->GetUnitList() : nullptr;
  }
  for (int n = 0; n < gathered; ++n)
    if (lists[n] != nullptr) __builtin_prefetch(lists[n]->Head().GetNode());
  for (int n = 0; n < here->GetNeighborCount(); ++n) {
    CProvince* next = here->GetNeighbor(n);
    if (next == nullptr || next->IsWater()) continue;
    for (auto it = next->GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
      const CVXCountry* holder = it.Get()->GetCountry();
      // The first neighbour holding a rebel unit gets the army, whatever the strength there; the
      // return leaves the remaining neighbours unread.
      if (holder != nullptr && holder->GetCountryID() == kRebels) {
        CMission::MoveUnit(army, next->GetNumber());
        return;
      }
    }
  }
  // With no rebels next door the army goes back to its post, so each chase starts from near the
  // target again.
  if (army.GetLocation() != mission.target) CMission::MoveUnit(army, mission.target);
}

void Attack(CVXUnit& unit) {
  const CMission& mission = unit.GetMission();
  // The start date holds back only the march. The check below runs regardless, so a unit that
  // already stands in the target loses the mission even before that date.
  if (Now() >= mission.startDate && Idle(unit)) CMission::MoveUnit(unit, mission.target);
  if (unit.GetLocation() == unit.GetMission().target) CMission::ClearMission(unit);
}

}  // namespace

void CMission::HourlyPoll(CVXUnit& unit) {
  // The checks common to all kinds of unit come first. Since retreating units stop here, the
  // retreat branch for land units is reached only through a direct call of UpdateMission.
  if (!CVXGame::IsHost() || unit.InCombat() || unit.isRetreating) return;
  // Support attacks pass while on the move because Support must be able to halt a march whose
  // battle has ended. Other moving units are asked again after they arrive.
  if (unit.IsMoving() && unit.GetMission().type != MISSION_SUPPORT_ATTACK) return;
  UpdateMission(unit);
}

void CMission::UpdateMission(CVXUnit& unit) {
  // Every unit asks this hourly: the three kinds themselves are told by their type's record
  // alone, which is what the casts below find for them (comparing two types' records by value
  // reads their names, and the kinds differ in most comparisons).
  const std::type_info* kind = &typeid(unit);
  if (kind == &typeid(CVXLandUnit)) {
    UpdateMission(static_cast<CVXLandUnit&>(unit));
    return;
  }
  if (kind == &typeid(CVXAirUnit)) {
    UpdateMission(static_cast<CVXAirUnit&>(unit));
    return;
  }
  if (kind == &typeid(CVXNavalUnit)) {
    UpdateMission(static_cast<CVXNavalUnit&>(unit));
    return;
  }
  // Reached by classes derived from the three kinds, whose type record differs from all of those
  // above. A unit of no known kind is left alone.
  if (auto* army = dynamic_cast<CVXLandUnit*>(&unit)) {
    UpdateMission(*army);
  } else if (auto* air = dynamic_cast<CVXAirUnit*>(&unit)) {
    UpdateMission(*air);
  } else if (auto* fleet = dynamic_cast<CVXNavalUnit*>(&unit)) {
    UpdateMission(*fleet);
  }
}

// All conditions must hold for a sortie. A refusal may mean wait as well as go home, so callers
// follow it with SubTaskReached or one of the return calls to tell the two apart.
bool CMission::ShouldDoNewSubTask(CVXUnit& unit) {
  const CMission& mission = unit.GetMission();
  const CVXCountry* owner = unit.GetCountry();
  if (IsWarTask(mission.type) && (owner == nullptr || !owner->AmIAtWar())) return false;
  if (mission.type == MISSION_NONE) return false;
  // Strictly after the start date, while Attack already marches at the exact start.
  if (!(Now() > mission.startDate)) return false;
  if (Ended(mission)) return false;
  if (CProvince* target = CProvince::GetProvince(mission.target)) {
    CDate arrival = Now();
    const bool flies = unit.isAirUnit() || unit.isNavalUnit();
    // A mission flown by day and night needs no estimate, nor does a unit already at the target.
    // Otherwise the travel time counts: at 20:00 with an estimate of ten hours, darkness is tested
    // for 06:00.
    if (!(mission.day && mission.night) && flies && unit.GetLocation() != mission.target) {
      if (CVXUnitServer* server = gGlobal.m_pUnitServer)
        arrival.AddHours(
            server->GetEstimatedMovementTime(&unit, unit.GetLocation(), mission.target));
    }
    const bool night = target->IsNight(arrival);
    if (night && !mission.night) return false;
    if (!night && !mission.day) return false;
  }
  if (unit.IsEmpty()) return false;
  if (unit.isAirUnit() && unit.HasFuelProblems()) return false;
  if (mission.ShouldReturnToBase(unit)) return false;
  // This is the weather where the aircraft stand. The weather over the target is judged by the
  // target rules.
  if (unit.isAirUnit() && unit.GetProvince() != nullptr && IsBadForAir(*unit.GetProvince()))
    return false;
  return true;
}

// Unlike the fleet and air forms, nothing here changes a record on other machines directly; all
// the work is the host's.
void CMission::UpdateMission(CVXLandUnit& army) {
  if (!CVXGame::IsHost()) return;
  CMission& mission = army.GetMission();
  if (army.isRetreating) {
    ClearMission(army);
    return;
  }
  switch (mission.type) {
    case MISSION_ATTACK: Attack(army); break;
    case MISSION_SUPPORT_ATTACK: Support(army, true); break;
    case MISSION_SUPPORT_DEFENSE: Support(army, false); break;
    case MISSION_RESERVES: Reserves(army); break;
    case MISSION_ANTI_PARTISAN_DUTY: AntiPartisan(army); break;
    default: break;  // none, rebase, redeployment and the air and naval kinds need no hourly work
  }
}

void CMission::UpdateMission(CVXNavalUnit& fleet) {
  CMission& mission = fleet.GetMission();
  const bool host = CVXGame::IsHost();
  const bool empty = fleet.GetCarriedLandUnits(false) == 0;
  const int here = fleet.GetLocation();
  // Each machine's own copy changes alike; orders come from the host alone.
  if (mission.type == MISSION_REBASE && here == mission.target) {
    mission.type = MISSION_NONE;
    fleet.SetBase(mission.target);
    return;
  }
  // An empty fleet has landed its troops. It is first sent to its base, and the mission stays in
  // the record until a later update finds it there.
  if (mission.type == MISSION_AMPHIBIOUS_ASSAULT && empty) {
    if (here != fleet.GetBase()) {
      if (host) MoveUnit(fleet, fleet.GetBase());
    } else {
      mission.type = MISSION_NONE;
    }
    return;
  }
  if (mission.type == MISSION_SEA_TRANSPORT && empty) {
    if (here != fleet.GetBase()) {
      if (host) MoveUnit(fleet, fleet.GetBase());
    } else {
      const CVXCountry* owner = fleet.GetCountry();
      // The record changes everywhere, but the notice goes only to the machine whose player owns
      // or controls the fleet.
      if (owner && (owner->IsLocal() || owner->IsControlledByLocal())) {
        if (gWorldLinks.MissionFinished)
          gWorldLinks.MissionFinished(kMessageNavalMissionFinished, &fleet);
      }
      mission.type = MISSION_NONE;
    }
    return;
  }
  if (!host) return;
  if (Ended(mission)) {
    // The order of the enum matters here: attack and rebase come before redeployment and are
    // dropped on the spot. A fleet on another mission is sent home first; HourlyPoll skips it
    // while it sails, and the mission is cleared once it is at base.
    if (here != fleet.GetBase() && !fleet.IsMoving() && mission.type >= MISSION_STRAT_REDEPLOY)
      MoveUnit(fleet, fleet.GetBase());
    else
      ClearMission(fleet);
    return;
  }
  const int target = mission.target;
  switch (mission.type) {
    case MISSION_ATTACK: Attack(fleet); break;
    case MISSION_REBASE:
      if (!fleet.IsMoving()) {
        const CBuilding* base = fleet.GetNavalBase();
        if (base != nullptr && base->GetLocation() != here) MoveUnit(fleet, base->GetLocation());
      }
      if (here == target)
        ClearMission(fleet);
      else if (!fleet.IsMoving())
        MoveUnit(fleet, target);
      break;
    case MISSION_CONVOY_RAIDING:
    case MISSION_ASW:
    case MISSION_NAVAL_INTERDICTION:
    case MISSION_NAVAL_COMBAT_PATROL:
      if (ShouldDoNewSubTask(fleet)) {
        // No eligible sea province gives 0, and the fleet then stays where it is until the next
        // hour.
        if (const int chosen = NavalTarget(fleet)) MoveUnit(fleet, chosen);
      } else if (!SubTaskReached(fleet)) {
        ReturnCheck(fleet);
      }
      break;
    case MISSION_SHORE_BOMBARDMENT:
      if (ShouldDoNewSubTask(fleet))
        MoveUnit(fleet, SeaZoneOf(target));
      else
        ReturnCheck(fleet);
      break;
    case MISSION_AMPHIBIOUS_ASSAULT: {
      if (!ShouldDoNewSubTask(fleet)) {
        ReturnCheck(fleet);
        break;
      }
      // The assault has two stages: the fleet sails to the sea province of the target's port, and
      // only when it stands there do the troops get their orders.
      const int sea = SeaZoneOf(target);
      if (here != sea) {
        if (!empty) MoveUnit(fleet, sea);
        break;
      }
      // The orders are given over a copy of the carried list, so an army leaving the fleet during
      // the loop cannot upset the walk.
      CVXUnitList aboard;
      for (auto it = fleet.carriedLand.Head(); !it.IsNone(); it = it.Next())
        aboard.AddTail(it.Get());
      for (auto it = aboard.Head(); !it.IsNone(); it = it.Next()) {
        CVXUnit* army = it.Get();
        if (army->isRetreating || !army->MayAttack()) continue;
        // The landing party's counter stands beside the fleet's.
        if (gWorldLinks.PlaceUnitPictures && fleet.GetProvince()) {
          const CMapPoint& at = fleet.GetProvince()->GetUnitPoint();
          gWorldLinks.PlaceUnitPictures(army, at.x + 16, at.y - 6, at.x + 16, at.y - 6);
        }
        // An army already under way keeps its order. The landings may thus take several hourly
        // passes, each one covering the armies that have not started yet.
        if (!army->IsMoving()) MoveUnit(*army, target);
      }
      break;
    }
    case MISSION_SEA_TRANSPORT:
      if (!ShouldDoNewSubTask(fleet))
        ReturnCheck(fleet);
      else if (!empty)
        MoveUnit(fleet, target);
      break;
    case MISSION_NAVAL_PORT_STRIKE:
    case MISSION_NAVAL_AIRBASE_STRIKE:
      // A port or airbase strike makes sense only against an enemy. When the target changes hands
      // the mission is dropped before any sortie is considered.
      if (!ControllerIsEnemy(fleet, CProvince::GetProvince(target)))
        ClearMission(fleet);
      else if (ShouldDoNewSubTask(fleet))
        MoveUnit(fleet, SeaZoneOf(target));
      else
        ReturnCheck(fleet);
      break;
    default: break;  // none, redeployment to nuclear strikes: nothing for a fleet
  }
}

void CMission::UpdateMission(CVXAirUnit& air) {
  CMission& mission = air.GetMission();
  const bool host = CVXGame::IsHost();
  const int here = air.GetLocation();
  // As with fleets, the two finished cases change the record on every machine, and only the flight
  // home is left to the host.
  if (mission.type == MISSION_REBASE && here == mission.target) {
    mission.type = MISSION_NONE;
    return;
  }
  if (mission.type == MISSION_AIRBORNE_ASSAULT && air.GetCarriedLandUnits(true) == 0) {
    mission.type = MISSION_NONE;
    if (host) MoveUnit(air, air.GetBase());
    return;
  }
  if (!host) return;
  CVXCountry* owner = air.GetCountry();
  if (owner == nullptr) return;
  if (mission.type == MISSION_STRAT_REDEPLOY) {
    // Redeployment is left entirely to the owner country; no sortie, end date or base check
    // applies to it.
    owner->RedeployUnit(&air, mission.target);
    return;
  }
  const int airBase = AirBaseProvince(air);
  // Puts right a unit that stands about away from where it should be. A unit that is still bombing
  // also counts as busy and is left in place.
  if (Idle(air) && air.bombardment == nullptr) {
    if (mission.subTask == SUBTASK_NONE) {
      if (airBase != 0 && airBase != here) {
        MoveUnit(air, airBase);
        return;
      }
    } else if (here != mission.subTaskProvince) {
      // The flight to the sub-task's province was cut short, so it is ordered again. There is no
      // return here: the end date and the mission itself are still looked at in the same pass.
      RepeatMove(air, mission.subTaskProvince);
    } else if (here != air.GetBase() && mission.type == MISSION_NONE && airBase != 0) {
      MoveUnit(air, airBase);
      return;
    }
  }
  if (Ended(mission)) {
    // An expired mission brings a standing unit home first and is cleared at base. A unit still in
    // the air when this runs loses the mission at once.
    if (here != air.GetBase() && !air.IsMoving())
      MoveUnit(air, air.GetBase());
    else
      ClearMission(air);
    return;
  }
  // Read once for the whole pass. It keeps a unit from starting a second sortie while its
  // bombardment is still running.
  const bool bombing = air.bombardment != nullptr;
  const CList<CProvince*>* area = AreaList(mission.target, false);
  CProvince* target = CProvince::GetProvince(mission.target);
  // A bombing sortie that finds nothing this hour: the sub-task, or home.
  auto noBombingSortie = [&] {
    // The sub-task is settled even during a bombardment, since that test comes first; the
    // bombardment only holds back the flight home.
    if (!SubTaskReached(air) && !bombing) ReturnToBase(air);
  };
  switch (mission.type) {
    case MISSION_NONE:
      if (mission.subTask == SUBTASK_NONE && airBase != 0 && airBase != here)
        MoveUnit(air, airBase);
      break;
    case MISSION_AIR_SUPERIORITY:
      if (ShouldDoNewSubTask(air)) {
        // A chosen province of 0 means no move and no return either: the unit stays on the mission
        // and tries again next hour.
        if (const int chosen = AirSuperiorityTarget(air, area)) MoveUnit(air, chosen);
      } else if (!SubTaskReached(air) && !air.InCombat()) {
        ReturnToBase(air);
      }
      break;
    case MISSION_GROUND_ATTACK:
    case MISSION_INTERDICTION:
      if (ShouldDoNewSubTask(air) && !bombing) {
        if (const int chosen = GroundTarget(air, area)) MoveUnit(air, chosen);
      } else {
        noBombingSortie();
      }
      break;
    case MISSION_STRATEGIC_BOMBARDMENT:
    case MISSION_LOGISTICAL_STRIKE:
    case MISSION_RUNWAY_CRATERING:
    case MISSION_INSTALLATION_STRIKE:
      if (ShouldDoNewSubTask(air) && !bombing) {
        if (const int chosen = StrategicTarget(air, area, mission.type)) MoveUnit(air, chosen);
      } else {
        noBombingSortie();
      }
      break;
    case MISSION_NAVAL_STRIKE:
      if (ShouldDoNewSubTask(air) && !bombing) {
        if (const int chosen = NavalStrikeTarget(air, area)) MoveUnit(air, chosen);
      } else if (!air.IsMoving()) {
        ReturnToBase(air);
      }
      break;
    case MISSION_PORT_STRIKE:
      // Also true for an unknown target, so the mission is dropped instead of sending aircraft
      // nowhere.
      if (!ControllerIsEnemy(air, target)) {
        ClearMission(air);
      } else if (ShouldDoNewSubTask(air) && !bombing) {
        MoveUnit(air, mission.target);
      } else if (mission.ShouldReturnToBase(air) || here == mission.target || !air.IsMoving()) {
        ReturnToBase(air);
      }
      break;
    case MISSION_CONVOY_AIR_RAIDING:
      if (ShouldDoNewSubTask(air) && !bombing) {
        // Unlike the other area missions, a raid that finds no lane sends the unit home instead of
        // leaving it where it is.
        if (const int chosen = ConvoyRaidTarget(air, area))
          MoveUnit(air, chosen);
        else
          ReturnToBase(air);
      } else {
        ReturnCheck(air);
      }
      break;
    case MISSION_AIR_SUPPLY:
      if (target == nullptr) break;
      if (ControllerIsEnemy(air, target)) {
        ClearMission(air);
      } else if (ShouldDoNewSubTask(air)) {
        const CProvince* supplier = CProvince::GetProvince(target->GetSupplier());
        // The supplier is well stocked when its pool exceeds seven times what was drawn today: at
        // 10 drawn it needs more than 70. The flight is then skipped for this hour, though the
        // mission stays. Without a supplier the target counts as short.
        const bool stocked = supplier != nullptr && supplier->GetPool(CProvince::POOL_SUPPLIES) >
                                                        7.0f * supplier->GetSuppliesDrawnToday();
        if (stocked) break;
        // One province with flying weather in the target's owner area is enough to go, even if the
        // target itself lies under bad skies.
        if (AreaHasFlyingWeather(*target))
          MoveUnit(air, mission.target);
        else
          ReturnToBase(air);
      } else if (!air.IsMoving()) {
        ReturnToBase(air);
      }
      break;
    case MISSION_AIRBORNE_ASSAULT:
      if (ShouldDoNewSubTask(air) && air.GetCarriedLandUnits(true) > 0)
        MoveUnit(air, mission.target);
      if (air.GetCarriedLandUnits(true) == 0) ClearMission(air);
      break;
    case MISSION_NUKE:
      if (!ControllerIsEnemy(air, target)) {
        ClearMission(air);
        break;
      }
      if (ShouldDoNewSubTask(air) && !bombing && here != mission.target && !air.IsMoving())
        MoveUnit(air, mission.target);
      // Tested after the sortie order and in each pass, so the mission goes as soon as the unit no
      // longer carries the weapon.
      if (!air.HasNuke()) ClearMission(air);
      break;
    default: break;  // the land and naval kinds: nothing for an air unit
  }
}
