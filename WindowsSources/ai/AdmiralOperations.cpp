// The admiral's naval operations: its attack fleets reinforced, repaired, hunting, striking ports,
// supporting battles from the sea or patrolling; answers to enemy fleets near the coast; upkeep;
// and the retreat decisions of its naval battles.
#include <cstdlib>

#include "ai/AI.h"
#include "ai/Admiral.h"
#include "ai/AirMarshal.h"
#include "ai/Preferences.h"
#include "combat/Combat.h"
#include "combat/Combatant.h"
#include "core/Random.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/NavalUnit.h"
#include "military/Port.h"
#include "politics/Diplomacy.h"
#include "session/Game.h"

namespace {

// Province numbers run from 0 to 2607. PortStrike walks the whole range, and
// SupportShoreBombardment uses it to bound the slots it is handed.
constexpr int kProvinceSlots = 2608;
// The country number whose provinces SupportShoreBombardment passes over, even when a battle is
// going on there.
constexpr int kRebels = 185;

// End date handed to the missions assigned below. They end through ClearMission or by being
// replaced, not by a planned day.
const CDate kOpenEnded{1, 1, 1, 9999};

// Neither fighting nor under way. The order-giving loops test this first so that they don't
// overwrite a movement in progress.
bool Idle(const CVXUnit& unit) { return unit.combats.IsEmpty() && unit.path.IsEmpty(); }

// A unit without a province counts as not at sea, so callers may use its province without a null
// check once this returns true.
bool AtSea(const CVXUnit& unit) {
  const CProvince* p = unit.GetProvince();
  return p != nullptr && p->IsWater();
}

int Distance(int a, int b) { return static_cast<int>(CVXCountry::GetDistance(a, b)); }

// Capital ships and screens, transports left out.
void CountClasses(const CVXUnit& fleet, int& capital, int& screens) {
  // Both counts start from zero here, so the caller's old values don't matter. A ship whose target
  // type is neither 0 nor 2 is counted in neither.
  capital = screens = 0;
  for (auto it = fleet.Head(); !it.IsNone(); it = it.Next()) {
    const CDivision* ship = it.Get();
    if (ship->type == DIV_TRANSPORT) continue;
    const int kind = ship->GetTargetType();
    if (kind == 0) ++capital;
    if (kind == 2) ++screens;
  }
}

// Strength times organisation, so a large but exhausted fleet weighs no more than a small fresh
// one: strength 1000 at organisation 30 equals 500 at 60, both 30000.
float Weight(const CVXUnit& unit) {
  return unit.GetTotalStrength() * unit.GetAverageOrganisation();
}

bool HasCarrier(const CVXUnit& unit) { return unit.GetDivision(DIV_CARRIER) != nullptr; }

// A copy of the province's units as a unit list.
void UnitsOf(const CProvince& p, CVXUnitList& list) {
  // Callers walk this copy because orders given during the walk may change the province's own
  // list. The target list is emptied first and can be reused.
  list.RemoveAll();
  for (auto it = p.GetUnitList().Head(); !it.IsNone(); it = it.Next()) list.AddTail(it.Get());
}

// Adds up the sizes of the naval units in port, not the number of fleets. A province without a
// port gives 0, the same as an empty port.
int ShipsInPort(const CProvince& p) {
  int ships = 0;
  if (CVXPort* port = p.GetPort())
    for (auto it = port->GetUnits().Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->isNavalUnit()) ships += it.Get()->GetSize();
  return ships;
}

}  // namespace

void CAIAdmiral::UpdateAttack() {
  // Rebuilt on each pass with one entry per attack fleet: where it is heading, or where it lies.
  // HuntMajorFleet reads the list to spread the fleets over different enemies and adds its own
  // choices to it.
  m_Targeted.RemoveAll();
  // The pass runs over a copy, since merging a returning fleet into its base can take it out of
  // m_AttackFleets.
  CVXUnitList fleets;
  for (auto it = m_AttackFleets.Head(); !it.IsNone(); it = it.Next()) fleets.AddTail(it.Get());
  for (auto it = fleets.Head(); !it.IsNone(); it = it.Next()) {
    auto* fleet = static_cast<CVXNavalUnit*>(it.Get());
    m_Targeted.AddTail(fleet->IsMoving() ? fleet->GetFinalDestination() : fleet->GetLocation());
    if (fleet != m_pReturningFleet) continue;
    CVXNavalUnit* base = GetBaseFleetAt(GetClosestBase(fleet));
    // The merge waits until the returning fleet really lies where the base fleet does. Until then
    // m_pReturningFleet stays set and the test is repeated on the next pass.
    if (base != nullptr && base->GetLocation() == fleet->GetLocation()) {
      MergeIntoBase(*fleet, *base);
      m_pReturningFleet = nullptr;
    }
  }
  // Copied afresh, because the merges above may have removed fleets that the first copy still
  // names.
  fleets.RemoveAll();
  for (auto it = m_AttackFleets.Head(); !it.IsNone(); it = it.Next()) fleets.AddTail(it.Get());
  for (auto it = fleets.Head(); !it.IsNone(); it = it.Next()) {
    auto* fleet = static_cast<CVXNavalUnit*>(it.Get());
    // Reinforcing an earlier fleet can change the list during this loop. Contains compares only
    // the pointer, so it has to come before Idle, which reads the fleet itself.
    if (!m_AttackFleets.Contains(fleet) || !Idle(*fleet)) continue;
    int capital = 0, screens = 0;
    CountClasses(*fleet, capital, screens);
    const float ships = static_cast<float>(fleet->GetSize());
    const float formed = ships * GetWellFormedValue(fleet);
    const float most = static_cast<float>(m_MaxFleetSize);
    if (formed < 0.8f * most) {
      if (CVXNavalUnit* extra = FindExtraShips(fleet, screens <= capital)) {
        // The further the fleet is from full size, the further it looks for extra ships. With
        // formed at half of most, reach is (0.9 - 0.5) * 6 = 2.4 and the distance must be under
        // 5.76; with formed near 0 the limit is about 29, and just below the 0.8 threshold only
        // about 0.36.
        const float reach = (0.9f - formed / most) * 6.0f;
        if (CVXCountry::GetDistance(fleet->GetLocation(), extra->GetLocation()) < reach * reach) {
          // Ships in the same place join at once and the fleet goes on to look for work. Otherwise
          // it sails to them, which uses up its turn; the joining happens on a later pass, once it
          // is idle there.
          if (fleet->GetLocation() == extra->GetLocation()) {
            ReinforceAttackFleetFromBase(fleet, extra);
          } else {
            SendUnit(*fleet, extra->GetLocation());
            continue;
          }
        }
      }
    }
    // A worn fleet gets no further orders on this pass. At sea it heads for the closest port; in
    // port it simply stays, and the test is repeated on each pass until it has recovered.
    if (HasWeakShips(fleet) || fleet->GetAverageOrganisation() <= 25.0f) {
      if (AtSea(*fleet))
        if (CProvince* port = GetClosestPort(fleet->GetLocation()))
          SendUnit(*fleet, port->GetNumber());
      continue;
    }
    // A fleet already on a bombardment or port strike mission only has that mission looked after.
    // The result is ignored, so it doesn't go hunting or patrolling even when the mission has just
    // been cleared; that waits for the next pass.
    const VLTMissionType mission = fleet->GetMission().type;
    if (mission == MISSION_SHORE_BOMBARDMENT) {
      SupportShoreBombardment(fleet);
      continue;
    }
    if (mission == MISSION_NAVAL_PORT_STRIKE) {
      PortStrike(fleet);
      continue;
    }
    // On about half of the passes the fleet looks for a fight next door first.
    if (vxagentrand() % 100 < 50 && AttackAdjacent(fleet)) continue;
    // The order sets the priority: enemy fleets first, then port strikes for fleets with carriers,
    // then battles on the coast, and patrol only when none of these gave an order.
    if (HuntMajorFleet(fleet)) continue;
    if (fleet->HasCarriers() && PortStrike(fleet)) continue;
    if (SupportShoreBombardment(fleet)) continue;
    // Patrol: at war the core and target provinces, else home.
    int target = 0;
    if (m_Country.AmIAtWar()) {
      const CVXAdmiralPrefs* prefs =
          m_Country.m_pPreferences ? &m_Country.m_pPreferences->m_Admiral : nullptr;
      // Distance to the province, tripled for each attack fleet already there or heading there, so
      // that patrols spread out. A distance of 40 becomes 120 with one such fleet and 360 with
      // two.
      auto score = [&](int province) {
        int d = Distance(fleet->GetLocation(), province);
        for (auto f = m_AttackFleets.Head(); !f.IsNone(); f = f.Next()) {
          const CVXUnit* other = f.Get();
          if (other->GetLocation() == province ||
              (other->IsMoving() && other->GetFinalDestination() == province))
            d *= 3;
        }
        return d;
      };
      // With the 500 added to every value, a core province must score under 200 to be taken. A
      // target province may lie further off by its own value: distance 120 with value 30 gives 590
      // and beats a core province at distance 100, which gives 600. The comparison is strict, so
      // on a tie the earlier one stays, core before targets.
      int best = 700;
      if (prefs != nullptr) {
        for (auto p = prefs->m_Core.Head(); !p.IsNone(); p = p.Next()) {
          const int value = score(p.Get()) + 500;
          if (value < best) {
            best = value;
            target = p.Get();
          }
        }
        for (auto p = prefs->m_Targets.Head(); !p.IsNone(); p = p.Next()) {
          const int value = score(p.Get()->province) - p.Get()->value + 500;
          if (value < best) {
            best = value;
            target = p.Get()->province;
          }
        }
      }
    }
    // Reached in peace, without preferences, or when no province scored low enough: the fleet goes
    // home. No order is given if it is already there.
    if (target == 0) target = GetClosestBase(fleet);
    if (target != 0 && target != fleet->GetLocation()) SendUnit(*fleet, target);
  }
}

// Picks the nearest enemy fleet at sea that this one can expect to beat, sends the fleet there and
// asks for air cover. Only countries not run by the computer are searched, and convoy raiders are
// left alone. Returns false without giving any order when nothing suits.
bool CAIAdmiral::HuntMajorFleet(CVXNavalUnit* fleet) {
  const bool carrier = HasCarrier(*fleet);
  const float own = Weight(*fleet);
  const CVXUnit* chosen = nullptr;
  // Also the limit of the search: an enemy at distance 60 or more is never chosen.
  int nearest = 60;
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    CVXCountry* other = CVXCountry::Get(id);
    if (other == nullptr || other->IsAI()) continue;
    const CVXDipRelation* relation =
        other->m_pDiplomacy ? other->m_pDiplomacy->GetRelation(GetCountryID()) : nullptr;
    if (relation == nullptr || !relation->m_bAtWar) continue;
    for (auto it = other->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
      const CVXUnit* enemy = it.Get();
      // AtSea also guarantees that the enemy has a province, which the area test below relies on.
      if (!enemy->isNavalUnit() || !AtSea(*enemy) ||
          enemy->GetMission().type == MISSION_CONVOY_RAIDING)
        continue;
      if (Ignores(enemy->GetProvince()->GetArea())) continue;
      // An entry in m_Targeted at the enemy's location halves this fleet's weight, and two entries
      // rule the enemy out. With own weight 600 against 1000, an untargeted enemy is accepted (600
      // > 560), but one that already has an entry is not (300 < 560).
      float value = own;
      int seen = 0;
      for (auto t = m_Targeted.Head(); !t.IsNone(); t = t.Next())
        if (t.Get() == enemy->GetLocation()) {
          value *= 0.5f;
          ++seen;
        }
      if (seen > 1) continue;
      float threat = Weight(*enemy);
      const bool enemyCarrier = HasCarrier(*enemy);
      // Carriers decide the odds when only one side has them. A fleet without one needs more than
      // 2.24 times the enemy's weight (0.56 / 0.25), while a fleet with one needs just over 0.14
      // of it.
      if (!carrier && enemyCarrier) value *= 0.25f;
      if (carrier && !enemyCarrier) threat *= 0.25f;
      if (!(value > 0.56f * threat)) continue;
      const int distance = Distance(fleet->GetLocation(), enemy->GetLocation());
      if (distance < nearest) {
        nearest = distance;
        chosen = enemy;
      }
    }
  }
  if (chosen == nullptr) return false;
  // The order must come before the air request, because GetAirSupport takes the place and time
  // from the fleet's movement. The added entry then makes the enemy less attractive to fleets
  // handled later in the same pass.
  SendUnit(*fleet, chosen->GetLocation());
  GetAirSupport(fleet);
  m_Targeted.AddTail(chosen->GetLocation());
  return true;
}

// Asks the air marshal for cover and naval strikes around the fleet's arrival, or around today if
// it is not moving.
void CAIAdmiral::GetAirSupport(CVXNavalUnit* fleet) {
  const CDate& now = CVXGame::GetCurrentDate();
  const int target = fleet->IsMoving() ? fleet->GetFinalDestination() : fleet->GetLocation();
  const CDate when = fleet->IsMoving() ? fleet->GetFinalDestinationTime() : now;
  // The window opens two days before arrival, but not before today, and closes ten days after it.
  // Arrival in five days gives days 3 to 15 from now; arrival tomorrow gives today to day 11.
  CDate start = when;
  start.AddDays(-2);
  if (!(start >= now)) start = now;
  CDate end = when;
  end.AddDays(10);
  // A sea zone that touches land gets ten times the air superiority, while the naval strike
  // request stays as it is. Three ships ask for 1,500,000 in open sea and 15,000,000 near a coast,
  // with 2,700,000 for strikes in both cases.
  float factor = 1.0f;
  if (const CProvince* p = CProvince::GetProvince(target); p != nullptr && p->IsWater()) {
    for (int n = 0; n < p->GetNeighborCount(); ++n)
      if (const CProvince* next = p->GetNeighbor(n); next != nullptr && next->IsLand())
        factor = 10.0f;
  }
  CAIAirMarshal* marshal = CAIAirMarshal::Of(GetCountryID());
  if (marshal == nullptr) return;
  const float ships = static_cast<float>(fleet->GetSize());
  marshal->AddAirSuperiorityRequest(target, start, end, 1.0f, ships * 500000.0f * factor);
  marshal->AddNavalStrikeRequest(target, start, end, 1.0f, ships * 900000.0f);
}

// Chooses the enemy port with the most ships in it that the fleet can reach and overcome. True
// means that the fleet has a strike mission or is busy bombarding, so the caller should give it
// nothing else.
bool CAIAdmiral::PortStrike(CVXNavalUnit* fleet) {
  if (fleet->InCombat() && fleet->bombardment != nullptr) return true;
  CMission& mission = fleet->GetMission();
  if (mission.type == MISSION_NAVAL_PORT_STRIKE) {
    // A strike under way at sea is left unchanged. Only a fleet back from sea has its target
    // checked and may be given a new one.
    if (AtSea(*fleet)) return false;
    const CProvince* target = CProvince::GetProvince(mission.target);
    if (target == nullptr || ShipsInPort(*target) == 0) CMission::ClearMission(*fleet);
  }
  // Each ship adds its strength times its sea defence, divided by 100: strength 80 and defence 10
  // add 8.
  float power = 0.0f;
  for (auto it = fleet->Head(); !it.IsNone(); it = it.Next()) {
    const auto* ship = dynamic_cast<const CNavalDivision*>(it.Get());
    if (ship != nullptr) power += ship->strength * ship->GetSeaDefence() * 0.01f;
  }
  const CProvince* here = fleet->GetProvince();
  // 0 stands for no port found, and the count starts at 0 as well, so the first suitable port is
  // always taken.
  int chosen = 0, most = 0;
  for (int id = 0; id < kProvinceSlots && here != nullptr; ++id) {
    const CProvince* q = CProvince::GetProvince(id);
    if (q == nullptr || !q->HasPort()) continue;
    const int ships = ShipsInPort(*q);
    if (ships < 1 || q->GetController() == nullptr ||
        !m_Country.IsEnemy(q->GetController()->GetCountryID()))
      continue;
    // The fleet would act from the sea zone in front of the port, so it is that zone's area which
    // the ignore list is checked against.
    const CProvince* sea = CProvince::GetProvince(q->GetPortSeaZone());
    if (sea == nullptr || Ignores(sea->GetArea())) continue;
    if (!(q->GetNavalDistance(fleet->GetLocation()) < 20.0f)) continue;
    // Anti-air level times 20, plus 5 for each unit of size in the air units based there. Level 2
    // with one air unit of size 4 makes 60, and the fleet's power must be above that.
    float defence = 20.0f * q->GetBuilding(PROJECT_ANTI_AIR)->GetCurrentSize();
    for (auto it = q->GetUnitList().Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->isAirUnit()) defence += 5.0f * static_cast<float>(it.Get()->GetSize());
    if (!(power > defence)) continue;
    // Strictly more, so between ports with equally many ships the lowest province number wins.
    if (ships > most) {
      most = ships;
      chosen = id;
    }
  }
  if (chosen != 0) {
    CMission::AssignMission(*fleet, MISSION_NAVAL_PORT_STRIKE, chosen, 0.2f, true, true,
                            CVXGame::GetCurrentDate(), kOpenEnded, true);
    return true;
  }
  // Nothing worth striking is left, so the old mission is dropped and the fleet is free for other
  // work on the next pass.
  if (fleet->GetMission().type == MISSION_NAVAL_PORT_STRIKE) CMission::ClearMission(*fleet);
  return false;
}

// Sends the fleet to the nearest coastal land battle in a province held by an enemy or a friend.
// Battles in provinces of uninvolved countries don't count.
bool CAIAdmiral::SupportShoreBombardment(CVXNavalUnit* fleet) {
  if (fleet->InCombat() && fleet->bombardment != nullptr) return true;
  const CMission& mission = fleet->GetMission();
  if (mission.type == MISSION_SHORE_BOMBARDMENT) {
    const CProvince* target = CProvince::GetProvince(mission.target);
    // While the target still has combat the mission stands and nothing is reassigned. False here
    // means only that no new order was given.
    if (target != nullptr && target->HasCombat()) return false;
  }
  int chosen = 0;
  float nearest = 10000.0f;
  // Only the provinces with a battle, in the map's order: few have one, and the map is asked
  // for each fleet.
  for (int id = CProvince::NextSlotWithCombat(0); id >= 0 && id < kProvinceSlots;
       id = CProvince::NextSlotWithCombat(id + 1)) {
    const CProvince* q = CProvince::GetProvince(id);
    if (q == nullptr || q->GetCombats() == nullptr || q->GetCombats()->IsEmpty()) continue;
    if (!q->IsLand() || !q->IsCoastal()) continue;
    const CVXCountry* controller = q->GetController();
    if (controller == nullptr || controller->GetCountryID() == kRebels) continue;
    const CProvince* sea = CProvince::GetProvince(q->GetPortSeaZone());
    if (sea == nullptr || Ignores(sea->GetArea())) continue;
    const int holder = controller->GetCountryID();
    if (!m_Country.IsEnemy(holder) && !m_Country.IsFriend(holder)) continue;
    const float distance = q->GetNavalDistance(fleet->GetLocation());
    if (distance < nearest) {
      nearest = distance;
      chosen = id;
    }
  }
  if (chosen != 0) {
    CMission::AssignMission(*fleet, MISSION_SHORE_BOMBARDMENT, chosen, 0.2f, true, true,
                            CVXGame::GetCurrentDate(), kOpenEnded, true);
    return true;
  }
  if (fleet->GetMission().type == MISSION_SHORE_BOMBARDMENT) CMission::ClearMission(*fleet);
  return false;
}

// No rule for accepting an attack next door is settled: it is never accepted.
bool CAIAdmiral::AttemptAttack(CVXNavalUnit*, CVXUnitList&) { return false; }

// Tries each neighbouring sea zone outside the ignored areas. UpdateAttack gives a fleet nothing
// more on that pass once this returns true, so true must mean that it already has its order.
bool CAIAdmiral::AttackAdjacent(CVXNavalUnit* fleet) {
  const CProvince* here = fleet->GetProvince();
  if (here == nullptr) return false;
  for (int n = 0; n < here->GetNeighborCount(); ++n) {
    const CProvince* next = here->GetNeighbor(n);
    if (next == nullptr || !next->IsWater() || Ignores(next->GetArea())) continue;
    CVXUnitList zone;
    UnitsOf(*next, zone);
    if (AttemptAttack(fleet, zone)) return true;
    // The fleet's power is set against the size of the enemy units in the zone, not their power.
    // Only when it is greater does the search go one step further out.
    if (fleet->GetPower() > static_cast<float>(zone.GetEnemyUnitSize(m_Country)) &&
        ProbeAdjacent(fleet))
      return true;
  }
  return false;
}

// Looks at the sea zones two steps away, through neighbouring water. Ignored areas are barred both
// as the way there and as the goal.
bool CAIAdmiral::ProbeAdjacent(CVXNavalUnit* fleet) {
  const CProvince* here = fleet->GetProvince();
  if (here == nullptr) return false;
  for (int n = 0; n < here->GetNeighborCount(); ++n) {
    const CProvince* next = here->GetNeighbor(n);
    if (next == nullptr || !next->IsWater() || Ignores(next->GetArea())) continue;
    for (int m = 0; m < next->GetNeighborCount(); ++m) {
      const CProvince* far = next->GetNeighbor(m);
      if (far == nullptr || !far->IsWater() || Ignores(far->GetArea())) continue;
      CVXUnitList zone;
      UnitsOf(*far, zone);
      if (AttemptAttack(fleet, zone)) return true;
    }
  }
  return false;
}

// Answers an enemy fleet that has come next to a province this country controls, using idle fleets
// from the neighbouring provinces. Other movements are ignored.
void CAIAdmiral::NotifyFleetMoved(CVXNavalUnit& enemy) {
  if (!m_Active) return;
  const CVXCountry* owner = enemy.GetCountry();
  CProvince* at = enemy.GetProvince();
  if (owner == nullptr || at == nullptr || !m_Country.IsEnemy(owner->GetCountryID()) ||
      !at->IsAdjacentToControlled(m_Country))
    return;
  // Troops aboard may mean a landing, so the attack and base fleets are called as well as the
  // neighbours. What they send is not counted in sent below.
  if (enemy.HasTroopsOn()) ScrambleAttackFleet(enemy.GetLocation());
  // One more than the enemy's size: three enemy ships call for four. Whole fleets are sent, so the
  // last one may overshoot.
  const int need = enemy.GetSize() + 1;
  int sent = 0;
  for (int n = 0; n < at->GetNeighborCount() && sent < need; ++n) {
    const CProvince* next = at->GetNeighbor(n);
    if (next == nullptr) continue;
    CVXUnitList units;
    UnitsOf(*next, units);
    for (auto it = units.Head(); !it.IsNone() && sent < need; it = it.Next()) {
      CVXUnit* fleet = it.Get();
      if (!fleet->isNavalUnit() || fleet->GetCountry() != &m_Country || !Idle(*fleet) ||
          fleet->isRetreating)
        continue;
      SendUnit(*fleet, enemy.GetLocation());
      sent += fleet->GetSize();
    }
  }
}

// Gathers ships against the enemies in the province until they are outnumbered by one: first whole
// attack fleets, then warships taken out of nearby base fleets if that was not enough.
void CAIAdmiral::ScrambleAttackFleet(int province) {
  const CProvince* target = CProvince::GetProvince(province);
  if (target == nullptr) return;
  CVXUnitList there;
  UnitsOf(*target, there);
  int need = 1 + there.GetEnemyUnitSize(m_Country);
  const int threat = there.GetEnemyPower(m_Country);
  CVXUnitList fleets;
  for (auto it = m_AttackFleets.Head(); !it.IsNone(); it = it.Next()) fleets.AddTail(it.Get());
  for (auto it = fleets.Head(); !it.IsNone() && need >= 1; it = it.Next()) {
    auto* fleet = static_cast<CVXNavalUnit*>(it.Get());
    if (fleet->InCombat()) continue;
    // A fleet already sailing against a stronger enemy force than the one here keeps its course;
    // one heading for an equal or weaker force may be diverted.
    if (fleet->IsMoving()) {
      const CProvince* heading = CProvince::GetProvince(fleet->GetFinalDestination());
      CVXUnitList ahead;
      if (heading != nullptr) UnitsOf(*heading, ahead);
      if (heading != nullptr && ahead.GetEnemyPower(m_Country) > threat) continue;
    }
    if (fleet->GetAverageOrganisation() >= 20.0f && Distance(fleet->GetLocation(), province) < 20 &&
        fleet->GetLocation() != province) {
      SendFleet(*fleet, province);
      need -= fleet->GetSize();
    }
  }
  fleets.RemoveAll();
  for (auto it = m_BaseFleets.Head(); !it.IsNone(); it = it.Next()) fleets.AddTail(it.Get());
  for (auto it = fleets.Head(); !it.IsNone() && need >= 1; it = it.Next()) {
    auto* base = static_cast<CVXNavalUnit*>(it.Get());
    // Base fleets have stricter limits than attack fleets: organisation of at least 30 instead of
    // 20, and a distance of at most 9 instead of under 20.
    if (base->IsEmpty() || base->GetAverageOrganisation() < 30.0f ||
        Distance(base->GetLocation(), province) > 9 || base->GetLocation() == province)
      continue;
    CVXNavalUnit* sortie = CreateFleetIn(base->GetLocation());
    if (sortie == nullptr || sortie == base) continue;
    // The ships are listed first and moved afterwards, since moving one while walking the base
    // fleet would change the list being walked. Types not named here, such as transports, stay at
    // the base.
    CList<CDivision*> ships;
    for (auto d = base->Head(); !d.IsNone(); d = d.Next()) {
      const VLTDivisionType type = d.Get()->type;
      if (type == DIV_BATTLESHIP || type == DIV_LIGHT_CRUISER || type == DIV_HEAVY_CRUISER ||
          type == DIV_BATTLECRUISER || type == DIV_DESTROYER || type == DIV_CARRIER)
        ships.AddTail(d.Get());
    }
    for (auto d = ships.Head(); !d.IsNone(); d = d.Next()) MoveShip(d.Get(), sortie);
    SendFleet(*sortie, province);
    need -= sortie->GetSize();
  }
}

// Sends idle fleets at sea back to land when they are worn, out of range or carrying transports or
// troops. Without a port there is nowhere to send them.
void CAIAdmiral::MaintainFleets() {
  if (m_Country.m_PortCount < 1) return;
  CVXUnitList fleets;
  for (auto it = m_Fleets.Head(); !it.IsNone(); it = it.Next()) fleets.AddTail(it.Get());
  for (auto it = fleets.Head(); !it.IsNone(); it = it.Next()) {
    auto* fleet = static_cast<CVXNavalUnit*>(it.Get());
    if (!Idle(*fleet) || !AtSea(*fleet)) continue;
    // The last test means an average strength below 80 per ship: five ships with 390 in total fall
    // short of 400 and go in. Worn fleets take the closest port, while sound ones with transports
    // or troops go to a base.
    if (HasWeakShips(fleet) || fleet->IsOutOfRange() ||
        static_cast<float>(fleet->GetSize()) * 80.0f > fleet->GetTotalStrength()) {
      if (CProvince* port = GetClosestPort(fleet->GetLocation()))
        SendFleet(*fleet, port->GetNumber());
    } else if (HasTransports(fleet) || fleet->HasTroopsOn()) {
      SendFleet(*fleet, GetClosestBase(fleet));
    }
  }
}

void CAIAdmiral::CheckRetreats() {
  // Battles are remembered by id, so one with several of our fleets is judged once. Each id is
  // looked up again below, because a retreat from one battle might change the others.
  CList<DynamicID> battles;
  for (auto it = m_Country.GetUnits().Head(); !it.IsNone(); it = it.Next()) {
    const CVXUnit* unit = it.Get();
    if (!unit->isNavalUnit() || unit->IsEmpty() || unit->combats.IsEmpty()) continue;
    const CVXCombat* battle = unit->combats.Head().Get();
    if (battle->GetKind() == COMBAT_NAVAL && !battles.Contains(battle->GetID()))
      battles.AddTail(battle->GetID());
  }
  for (auto it = battles.Head(); !it.IsNone(); it = it.Next()) {
    auto* battle = dynamic_cast<CVXCombat*>(CVXDynamicObject::GetObjectFromID(it.Get()));
    // Once either side is withdrawing the matter is settled, and no second retreat is ordered.
    if (battle == nullptr || battle->IsEnded() || battle->GetAttacker()->IsRetreating() ||
        battle->GetDefender()->IsRetreating())
      continue;
    CheckRetreat(battle);
  }
}

// Compares the sea attack of both sides and withdraws our side if the fight looks lost. Returns
// true only if a retreat was ordered.
bool CAIAdmiral::CheckRetreat(CVXCombat* battle) {
  if (battle == nullptr) return false;
  // If the country is not among the attackers it is taken to be the defender, so the battle must
  // be one it takes part in.
  const bool attacking = battle->SideHas(true, nullptr, &m_Country);
  CVXCombatant* own = battle->GetSide(attacking);
  CVXCombatant* enemy = battle->GetSide(!attacking);
  // Turned round for the defender, so a higher value is better for us on either side: 0.3 counts
  // as 0.3 when attacking and as -0.3 when defending.
  const float progress = attacking ? battle->GetProgress() : -battle->GetProgress();
  float range = 0.0f, a = 0.0f, d = 0.0f;
  battle->GetNavalState(range, a, d);
  struct SSide {
    float total = 0.0f, inRange = 0.0f;
    bool carrier = false;
  };
  // Adds up sea attack twice: for all ships, and for those able to fire at the battle's present
  // range. A missing side or unit list measures as zero.
  auto measure = [&](CVXCombatant* side) {
    SSide values;
    CVXUnitList* units = side ? side->GetUnits() : nullptr;
    if (units == nullptr) return values;
    for (auto it = units->Head(); !it.IsNone(); it = it.Next()) {
      if (!it.Get()->isNavalUnit()) continue;
      for (auto s = it.Get()->Head(); !s.IsNone(); s = s.Next()) {
        const auto* ship = dynamic_cast<const CNavalDivision*>(s.Get());
        if (ship == nullptr) continue;
        values.total += ship->GetSeaAttack();
        if (ship->CanShootAtDistance(range)) values.inRange += ship->GetSeaAttack();
        if (ship->type == DIV_CARRIER) values.carrier = true;
      }
    }
    return values;
  };
  const SSide mine = measure(own), theirs = measure(enemy);
  // An enemy without any sea attack is no reason to leave, even if our own side has none either.
  // This must come before the test for a total below 1.
  if (!(theirs.total > 0.0f)) return false;
  // Any one reason is enough. At progress 0.2, 12 in range against 10 means retreat, since 12 <
  // 13; at progress 0.4 or more that rule no longer applies. A total of 7 against 10 means retreat
  // at any progress, since 7 < 7.5. Facing a carrier without having one, it is enough to be behind
  // in range.
  const bool retreat = mine.total < 1.0f ||
                       (progress < 0.4f && mine.inRange < 1.3f * theirs.inRange) ||
                       mine.total < 0.75f * theirs.total ||
                       (theirs.carrier && !mine.carrier && mine.inRange < theirs.inRange);
  if (!retreat || own == nullptr) return false;
  own->Retreat(nullptr, 0);
  return true;
}
