// The strategic head's seaborne invasions: the defence a target's area puts up, the worth of an
// island, the choice of a target on an enemy coast reachable from home, of the force and of the
// embarkation port, and the hand-over of the armies to the transport minister.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/Front.h"
#include "ai/PassableNeighbour.h"
#include "ai/Preferences.h"
#include "ai/TransportMinister.h"
#include "core/Random.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/UnitList.h"
#include "session/Rules.h"

namespace {

float Level(const CBuilding* building) { return building != nullptr ? building->GetSize() : 0.0f; }

// The transport ships of the fleets a minister holds.
int Capacity(CAIAgent* minister) {
  // A missing minister or fleet list gives 0, which the invasion planning relies on as its test
  // for a usable minister.
  int capacity = 0;
  CVXUnitList* fleets = minister != nullptr ? minister->GetFleetList() : nullptr;
  if (fleets != nullptr)
    for (auto it = fleets->Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr && it.Get()->isNavalUnit())
        capacity += static_cast<CVXNavalUnit*>(it.Get())->GetTPC();
  return capacity;
}

}  // namespace

// Measured in full-strength divisions: strength 80 counts 0.8. A garrison division of that
// strength gives 0.4 in the target province and nothing elsewhere, militia gives 0.4 in both.
// Locked divisions and a null unit add nothing.
float CAIKing::CalcInvasionDefenseVal(CVXLandUnit* unit, bool isTarget) {
  if (unit == nullptr) return 0.0f;
  float value = 0.0f;
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) {
    const CDivision* division = it.Get();
    if (division->locked) continue;
    float share = division->strength * 0.01f;
    if (division->type == DIV_GARRISON) share *= isTarget ? 0.5f : 0.0f;
    if (division->type == DIV_MILITIA) share *= 0.5f;
    value += share;
  }
  return value;
}

// Two sums are kept: core for the target and the provinces next to it, total for the whole area
// and its hostile surroundings. Friendly pressure from neighbouring areas may lower total but
// never core, so the landing itself is always matched.
int CAIKing::CalcInvasionAreaDivNeed(CProvince& target) {
  CVXOwnerArea* area = target.GetOwnerArea();
  float total = 0.0f, core = 0.0f, reduction = 0.0f;
  auto defence = [&](CProvince& province, bool isTarget, bool enemiesOnly) {
    float sum = 0.0f;
    for (auto it = province.GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* unit = it.Get();
      if (unit == nullptr || !unit->isLandUnit()) continue;
      if (enemiesOnly &&
          (unit->GetCountry() == nullptr || !m_Country.IsEnemy(unit->GetCountry()->GetCountryID())))
        continue;
      sum += CalcInvasionDefenseVal(static_cast<CVXLandUnit*>(unit), isTarget);
    }
    return sum;
  };
  if (area != nullptr) {
    for (auto it = area->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
      CProvince* p = it.Get();
      if (p == nullptr) continue;
      const float s = defence(*p, p == &target, true);
      // Defenders in the target count double, those one move away once, and the rest of the area a
      // third, as they need time to arrive.
      if (p == &target) {
        total += 2.0f * s;
        core += 2.0f * s;
      } else if (target.IsMoveAdjacent(p->GetNumber())) {
        total += s;
        core += s;
      } else {
        total += s / 3.0f;
      }
    }
    CVXCountry* controller = target.GetController();
    for (auto it = area->GetNeighbors().Head(); !it.IsNone(); it = it.Next()) {
      CVXOwnerArea* next = it.Get() != nullptr ? it.Get()->area : nullptr;
      if (next == nullptr || next->GetKind() != CVXOwnerArea::LAND) continue;
      CVXCountry* owner = next->GetOwner();
      // True for a foreign owner who is not at war with the target's controller. Such an area can
      // only add to the defence, and does so only if its owner is at war with this country. Areas
      // of this country, of nobody or of the controller's enemies ease the task instead.
      const bool sideline =
          owner != nullptr && owner != &m_Country &&
          !(controller != nullptr && owner->AmIAtWarWith(controller->GetCountryID()));
      if (sideline) {
        if (!owner->AmIAtWarWith(GetCountryID())) continue;
        float sum = 0.0f;
        for (auto p = next->GetProvinces().Head(); !p.IsNone(); p = p.Next())
          if (p.Get() != nullptr) sum += defence(*p.Get(), false, false);
        // Neighbouring areas of a further enemy count a sixth, and all land units in them are
        // summed, not just those near the border.
        total += sum / 6.0f;
        continue;
      }
      for (auto p = next->GetProvinces().Head(); !p.IsNone(); p = p.Next()) {
        CProvince* q = p.Get();
        if (q == nullptr) continue;
        // Only provinces that border the target's area tie defenders down. Each division standing
        // there takes half a division off the need.
        bool touches = false;
        for (int n = 0; n < q->GetUsableNeighborCount() && !touches; ++n) {
          CProvince* inside = PassableNeighbour(*q, n);
          touches = inside != nullptr && inside->GetOwnerArea() == area;
        }
        if (!touches) continue;
        for (auto u = q->GetUnitList().Head(); !u.IsNone(); u = u.Next())
          if (u.Get() != nullptr && u.Get()->isLandUnit())
            reduction += 0.5f * static_cast<float>(u.Get()->GetTotalSize());
      }
    }
  }
  // With 2 in the target, 1.5 next to it and 6 elsewhere, core is 5.5 and total 7.5. Eight
  // divisions across the border take 4 off total; the rounded values are 6 and 4, so 6 are needed.
  int result =
      std::max(static_cast<int>(lroundf(core)), static_cast<int>(lroundf(total - reduction)));
  // More than a token defence calls for at least 3 divisions, whatever the neighbours take off. An
  // undefended target, or one without an owner area, still needs 1.
  if (total > 3.0f && result < 3) result = 3;
  return std::max(result, 1);
}

// The target search skips islands worth less than 50. One victory point is enough to pass; a level
// 3 naval base with a level 1 air base gives 40 and fails unless output adds the rest.
float CAIKing::CalcIslandValue(CProvince& province) {
  return 100.0f * static_cast<float>(province.GetVictoryPoints()) +
         10.0f * Level(province.GetNavalBase()) + 10.0f * Level(province.GetAirBase()) +
         20.0f * province.GetMaximumIC() + 10.0f * province.GetOutput(CProvince::OUT_OIL) +
         10.0f * province.GetOutput(CProvince::OUT_RARE) +
         2.0f * province.GetOutput(CProvince::OUT_METAL) +
         province.GetOutput(CProvince::OUT_ENERGY);
}

// One reachable pair of zones is enough, so the search stops at the first. A null or empty list on
// either side gives false.
bool CAIKing::HasNavalAccess(CList<CProvince*>* from, CList<CProvince*>* to) {
  if (from == nullptr || to == nullptr) return false;
  for (auto t = to->Head(); !t.IsNone(); t = t.Next())
    for (auto f = from->Head(); !f.IsNone(); f = f.Next())
      if (t.Get() != nullptr && f.Get() != nullptr &&
          t.Get()->HasNavalAccessFrom(&m_Country, f.Get()->GetNumber()))
        return true;
  return false;
}

CVXNavalUnit* CAIKing::RequestAttackFleet(int) {
  // The admiral keeps the attack fleets; without one there is none to give.
  return nullptr;
}

namespace {

int LandSize(CProvince& province) { return TotalLandSize(province.GetUnitList(), false); }

}  // namespace

// Plans at most one invasion per call and returns without any change if a step finds nothing. The
// cheap checks come first; no army is touched until target, need and port are all settled, so an
// early return leaves no half-prepared force.
void CAIKing::PlanInvasions() {
  const CVXInvasionPrefs& prefs = m_Country.m_pPreferences->m_Invasion;
  if (m_Country.IsControlled() || !prefs.m_Invasion) return;
  CVXOwnerArea* home = m_Country.GetHomeArea();
  bool homeFront = false;
  for (auto it = m_Fronts.Head(); !it.IsNone(); it = it.Next())
    homeFront = homeFront || (it.Get() != nullptr && home != nullptr &&
                              static_cast<CVXOwnerArea*>(it.Get()->GetLandArea()) == home);
  // Fighting on the home area rules out invasions unless the preferences say to ignore it. If they
  // do, homeFront still counts against taking armies from home below.
  if (homeFront && !prefs.m_Ignore) return;
  // 2. What the transport fleets can carry.
  const int capacity = Capacity(m_pTransportMinister);
  // No capacity allows no invasion, 1 to 10 allows one at a time, more than 10 allows two. A
  // missing minister has capacity 0, so the next line returns before using the pointer.
  const int allowed = capacity < 1 ? 0 : capacity <= 10 ? 1 : 2;
  if (allowed == 0 || m_pTransportMinister->GetCurrentInvasions() >= allowed) return;
  // 3. Enemies and an ally in need.
  std::vector<int> enemies;
  // The range includes id 185, for which the target search accepts only provinces owned by this
  // country.
  for (int id = 1; id <= 185; ++id)
    if (CVXCountry::Get(id) != nullptr && m_Country.IsEnemy(id)) enemies.push_back(id);
  // An ally in need does not steer the choice towards its own area; it limits the search to
  // targets that need at most 3 divisions.
  CVXLandArea* allyInNeed = prefs.m_HelpAllies ? FindAllyInNeed() : nullptr;
  // 4. The invasion force: the best armies one after the other.
  std::vector<CVXUnit*> force;
  // Each round adds the best army not yet chosen until none is left, so force holds all eligible
  // armies in falling order of score. The last step depends on that order, as it takes armies from
  // the front.
  for (;;) {
    CVXUnit* best = nullptr;
    float bestScore = -100000.0f;
    for (auto it = m_Country.GetUnits().Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* unit = it.Get();
      if (unit == nullptr || !unit->isLandUnit() || unit->InCombat() ||
          unit->bombardment != nullptr || unit->isRetreating || unit->GetLocation() == 0 ||
          unit->IsGarrison() || unit->IsLockedForMovement() || unit->HasParatroopers() ||
          std::find(force.begin(), force.end(), unit) != force.end())
        continue;
      // Armies of a front or of a transport plan are already engaged and must not be pulled out;
      // the same goes for those standing in a front province.
      if (unit->agent != nullptr && (unit->agent->IsFront() || unit->agent->IsTransport()))
        continue;
      CProvince* here = unit->GetProvince();
      if (here == nullptr || here->IsFrontProvince(false)) continue;
      CVXOwnerArea* area = here->GetOwnerArea();
      const CVXLandArea* land = area != nullptr ? area->GetLandArea() : nullptr;
      // Each marine division adds 100 and each mountain division 50, while each militia division
      // costs 50: one of each gives 100. Armies from areas short of garrisons drop back in the
      // order by 10 for each point lacking.
      float score = -10.0f * static_cast<float>(land != nullptr ? land->_GarrisonLack : 0) -
                    CVXCountry::GetDistance(here->GetNumber(), 0) -
                    unit->GetAverageStrengthDamage() +
                    100.0f * static_cast<float>(unit->GetDivTypeCount(DIV_MARINE)) +
                    50.0f * static_cast<float>(unit->GetDivTypeCount(DIV_BERGSJAEGER)) -
                    50.0f * static_cast<float>(unit->GetDivTypeCount(DIV_MILITIA));
      if (unit->GetOriginalOwner() != &m_Country) score -= 100.0f;
      // Home armies are preferred by 150 as long as home is quiet, but pushed back by 100 when a
      // front runs there.
      if (area != nullptr && area == home) score += homeFront ? -100.0f : 150.0f;
      if (score > bestScore) {
        best = unit;
        bestScore = score;
      }
    }
    if (best == nullptr) break;
    force.push_back(best);
  }
  int forceSize = 0;
  for (CVXUnit* unit : force) forceSize += unit->GetTotalSize();
  // 5. Where the ships sail from.
  CList<CProvince*> origin;
  if (home != nullptr && home->GetLandArea() != nullptr) home->GetLandArea()->CalcSeaZones(&origin);
  // This port must have a naval base, or nothing is planned. It serves to measure distances to the
  // targets; the port of embarkation is chosen separately further down.
  CProvince* port = home != nullptr ? CProvince::GetProvince(home->GetPortProvince()) : nullptr;
  if (port == nullptr || port->GetNavalBase() == nullptr) return;
  // 6. The target.
  auto halved = [&](int need) {
    // With production off, a need beyond the available force is halved rather than given up: 8
    // needed with 5 at hand becomes 4. Needs of 3 or less stay, and so does a need the force can
    // already meet.
    if (!CVXRules::_ProductionOn && need > 3 && forceSize < need) need = std::max(need / 2, 1);
    return need;
  };
  CProvince* target = nullptr;
  float best = -100000.0f;
  for (int enemy : enemies) {
    for (auto a = CVXCountry::Get(enemy)->GetLandAreas().Head(); !a.IsNone(); a = a.Next()) {
      CVXLandArea* area = a.Get();
      if (area == nullptr || area->GetProvinces().IsEmpty() ||
          m_pTransportMinister->IsInvadingArea(area))
        continue;
      CList<CProvince*> seas;
      area->CalcSeaZones(&seas);
      // Areas without sea zones, or with none reachable from home waters, are dropped before their
      // provinces are costed one by one.
      if (seas.IsEmpty() || !HasNavalAccess(&origin, &seas)) continue;
      for (auto it = area->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
        CProvince* P = it.Get();
        if (P == nullptr || !P->IsCoastal() || !P->HasBeach() ||
            (P->IsIsland() && CalcIslandValue(*P) < 50.0f) ||
            m_pTransportMinister->IsInvading(P->GetNumber()) ||
            (enemy == 185 && P->GetOwner() != &m_Country))
          continue;
        const int need = halved(CalcInvasionAreaDivNeed(*P));
        const int value = prefs.GetTargetVal(P->GetNumber());
        // The force must cover the need and the ships about half of it. The division drops the
        // remainder, so a need of 7 passes with a capacity of 3. A negative target value in the
        // preferences bars the province altogether.
        if ((allyInNeed != nullptr && need > 3) || need > forceSize || need / 2 > capacity ||
            value < 0)
          continue;
        const float nd = port->GetNavalDistance(P->GetNumber());
        if (nd > prefs.m_MaxDistance) continue;
        // The random part runs from 0 to spread - 1. A setting that rounds to zero or below falls
        // back to 10, which also keeps the modulo from dividing by zero.
        int spread = 10 * static_cast<int>(lroundf(prefs.m_Random));
        if (spread <= 0) spread = 10;
        // The added 0.01 keeps a base setting of zero from causing a division by zero.
        float score = static_cast<float>(value) / (prefs.m_Base + 0.01f) +
                      static_cast<float>(vxagentrand() % spread) - 10.0f * prefs.m_Distance * nd;
        // Coastal forts weigh only if land units stand in the province to make use of them.
        if (LandSize(*P) > 0) score -= 100.0f * prefs.m_Coastal * P->GetCoastalFortressLevel();
        // A factor of 1.0 is neutral here and for pockets: 1.2 adds 200 and 0.8 takes 200 off. A
        // pocket is an area of a single province.
        if (P->IsIsland()) score += (prefs.m_Island - 1.0f) * 1000.0f;
        if (area->GetProvinces().GetSize() == 1) score += (prefs.m_Pocket - 1.0f) * 1000.0f;
        score -= 200.0f * prefs.m_Enemy * static_cast<float>(LandSize(*P));
        score += 100.0f * prefs.m_AirBase * Level(P->GetAirBase()) +
                 100.0f * prefs.m_NavalBase * Level(P->GetNavalBase());
        bool dropped = false;
        for (int n = 0; n < P->GetUsableNeighborCount() && !dropped; ++n) {
          CProvince* next = PassableNeighbour(*P, n);
          CVXCountry* held = next != nullptr && !next->IsWater() ? next->GetController() : nullptr;
          if (held == nullptr) continue;
          const bool friendly = held == &m_Country || m_Country.IsAllied(held->GetCountryID());
          // A target that borders land held by this country or an ally can be reached on foot, so
          // it is dropped whatever its score.
          if (friendly && !m_Country.AmIAtWarWith(held->GetCountryID())) {
            dropped = true;
          } else if (m_Country.AmIAtWarWith(held->GetCountryID())) {
            score += -20.0f * prefs.m_AdjacentEnemy * static_cast<float>(LandSize(*P)) +
                     20.0f * prefs.m_AirBase * Level(next->GetAirBase()) +
                     20.0f * prefs.m_NavalBase * Level(next->GetNavalBase());
          }
        }
        // Only a strictly higher score replaces the target, so among equals the first one met
        // stays.
        if (dropped || !(score > best)) continue;
        best = score;
        target = P;
      }
    }
  }
  if (target == nullptr) return;
  // 7. The divisions it needs.
  int need = halved(CalcInvasionAreaDivNeed(*target));
  CVXOwnerArea* targetArea = target->GetOwnerArea();
  // A larger area gets at least 3 divisions even when hardly defended, provided force and ships
  // allow it. The check on the force size also keeps the raised need within what can be supplied.
  if (need < 3 && targetArea != nullptr && targetArea->GetProvinces().GetSize() > 3 &&
      forceSize > 2 && capacity >= 3)
    need = 3;
  // 8. The embarkation port.
  CProvince* staging = nullptr;
  float stagingScore = -100000.0f;
  for (int id = 1; id <= 184; ++id) {
    CVXCountry* country = CVXCountry::Get(id);
    // Ports of allies are candidates as well as this country's own, provided their area has sea
    // access from home waters.
    if (country == nullptr || (country != &m_Country && !m_Country.IsAllied(id))) continue;
    for (auto a = country->GetLandAreas().Head(); !a.IsNone(); a = a.Next()) {
      CVXLandArea* area = a.Get();
      if (area == nullptr) continue;
      CList<CProvince*> seas;
      area->CalcSeaZones(&seas);
      if (!HasNavalAccess(&origin, &seas)) continue;
      for (auto it = area->GetProvinces().Head(); !it.IsNone(); it = it.Next()) {
        CProvince* Q = it.Get();
        if (Q == nullptr || !Q->IsCoastal() || Q->GetNavalBase() == nullptr ||
            m_pTransportMinister->IsStagingProv(Q->GetNumber()))
          continue;
        // Nearness to the target is weighed against armies already on the spot. At distance 30
        // with 6 divisions in the port the score is -30 + 12 = -18, which beats an empty port at
        // 20; the small bonuses for home and preferred ports then decide close cases.
        float score = -Q->GetNavalDistance(target->GetNumber());
        for (CVXUnit* army : force) {
          CProvince* at = army->GetProvince();
          if (at == Q)
            score += 2.0f * static_cast<float>(army->GetTotalSize());
          else if (at != nullptr && at->GetOwnerArea() == area)
            score += static_cast<float>(army->GetTotalSize());
        }
        if (static_cast<CVXOwnerArea*>(area) == home) score += 3.0f;
        if (prefs.IsStagingProvince(Q->GetNumber())) score += 7.0f;
        if (area->GetProvinces().GetSize() == 1) score -= 4.0f;
        if (score > stagingScore) {
          stagingScore = score;
          staging = Q;
        }
      }
    }
  }
  if (staging == nullptr) return;
  // 9. The armies go to the transport minister with their target and port.
  int taken = 0;
  for (CVXUnit* unit : force) {
    // Armies are handed over whole, so the total may pass the need: with 5 needed, two armies of 3
    // both go.
    if (taken >= need) break;
    auto& army = static_cast<CVXLandUnit&>(*unit);
    taken += army.GetTotalSize();
    // Target and port must be set before AssignArmy, so the minister gets the army with its orders
    // complete.
    army.attackTarget = target->GetNumber();
    army.stagingProvince = staging->GetNumber();
    CProvince* here = army.GetProvince();
    // The move to the port is ordered only for armies in the port's own area. Those elsewhere get
    // no move order here, just their target and port.
    if (army.GetLocation() != staging->GetNumber() && here != nullptr &&
        here->GetOwnerArea() == staging->GetOwnerArea())
      MoveUnit(army, *staging, 0);
    m_pTransportMinister->AssignArmy(army);
  }
}
