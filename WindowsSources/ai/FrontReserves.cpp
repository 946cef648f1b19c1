// A front's reserve and its watch on the battles: reserve sites behind the line, the most worn
// armies pulled back and released once rested, headquarters spread one to a site; attacks broken
// off when hopeless, attacked provinces supported while they can be held, and defenders broken
// off or retreated when they cannot.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/AI.h"
#include "ai/Front.h"
#include "ai/ListSnapshot.h"
#include "ai/PassableNeighbour.h"
#include "ai/Preferences.h"
#include "combat/Combat.h"
#include "combat/Combatant.h"
#include "core/Debug.h"
#include "map/Province.h"
#include "military/LandUnit.h"
#include "session/Game.h"

namespace {

bool RoughTerrain(const CProvince& p) { return p.IsMountains() || p.IsJungle() || p.IsMarsh(); }

// Counts divisions, not armies, so that the result can be compared with the reserve quota.
int Divisions(const std::vector<CVXUnit*>& units) {
  int divisions = 0;
  for (CVXUnit* unit : units) divisions += unit->GetTotalSize();
  return divisions;
}

// The average of organisation over maximum organisation of the unit's divisions; 0 without any.
float RelativeOrganisation(const CVXUnit& unit) {
  float sum = 0.0f;
  int count = 0;
  for (auto it = unit.Head(); !it.IsNone(); it = it.Next()) {
    const float max = it.Get()->GetDefaultOrganisation();
    // A division whose maximum is 0 adds nothing but still counts in the divisor: one at 30 of 60
    // and one without a maximum average 0.25.
    sum += max > 0.0f ? it.Get()->organisation / max : 0.0f;
    ++count;
  }
  return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

// Whether the unit fights on the given side of one of its battles.
bool OnSide(CVXUnit& unit, bool attacker) {
  for (auto it = unit.combats.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->SideHas(attacker, &unit, nullptr)) return true;
  return false;
}

}  // namespace

// Runs in a fixed order: choose and thin the sites, bring the reserve list up to date, fill it,
// release the rested, then send the rest to the sites. Reserves keeps ids between calls; R holds
// the same armies as pointers for this call, so each later change must be made to both.
void CFront::AllocateReserves() {
  // 1. Sites: friendly provinces just behind the front.
  std::vector<int> sites;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = CProvince::GetProvince(it.Get()->nProvince);
    if (p == nullptr) continue;
    for (int n = 0; n < p->GetUsableNeighborCount(); ++n) {
      CProvince* next = PassableNeighbour(*p, n);
      if (next == nullptr || next->IsWater()) continue;
      CVXCountry* controller = next->GetController();
      // A site must be held by this country or an ally, must not be a bad attrition province for
      // it and must not itself lie on the front.
      if (controller == nullptr ||
          (controller != &m_Country && !m_Country.IsAllied(controller->GetCountryID())) ||
          next->IsBadAttritionProv(&m_Country) || IsFrontProvince(next->GetNumber()))
        continue;
      // One province can border several front provinces; listing it once keeps the site count and
      // the later erasing by position correct.
      if (std::find(sites.begin(), sites.end(), next->GetNumber()) == sites.end())
        sites.push_back(next->GetNumber());
    }
  }
  // Without a site there is nowhere to send anyone, so the list is emptied; the armies get no
  // orders here.
  if (sites.empty()) {
    Reserves.RemoveAll();
    return;
  }
  // Half the front's provinces, rounded down, but at least one: a front of 7 allows 3 sites, a
  // front of 1 allows 1.
  const size_t allowed = std::max(1, GetSize() / 2);
  const int capital = m_Country.GetCapital();
  // Reads sites as it stands at the moment of the call, so the answer for a province changes as
  // others are erased.
  auto neighbouringSites = [&](int site) {
    std::vector<int> found;
    CProvince* p = CProvince::GetProvince(site);
    for (int n = 0; p != nullptr && n < p->GetUsableNeighborCount(); ++n) {
      CProvince* next = PassableNeighbour(*p, n);
      if (next != nullptr &&
          std::find(sites.begin(), sites.end(), next->GetNumber()) != sites.end())
        found.push_back(next->GetNumber());
    }
    return found;
  };
  // 4. Dead ends.
  std::vector<int> protectedSites;
  for (size_t i = 0; i < sites.size() && sites.size() > allowed;) {
    const int site = sites[i];
    const std::vector<int> near = neighbouringSites(site);
    const bool guarded =
        std::find(protectedSites.begin(), protectedSites.end(), site) != protectedSites.end();
    // A site touching just one other site is dropped and that neighbour is protected, so a chain
    // is trimmed at its ends without being eaten up from one side. With A-B-C-D and 2 allowed, A
    // goes and protects B, B is skipped, C has two neighbours, and D goes, leaving B and C.
    if (near.size() == 1 && site != capital && !guarded) {
      protectedSites.push_back(near.front());
      sites.erase(sites.begin() + static_cast<long>(i));
      // The next site has slid into position i, so i must not advance.
      continue;
    }
    ++i;
  }
  // 5. Rough terrain.
  for (size_t i = 0; i < sites.size() && sites.size() > allowed;) {
    CProvince* p = CProvince::GetProvince(sites[i]);
    // Only the capital is spared here; protection from the dead-end step doesn't count. Sites go
    // in list order, and only until the allowed number is reached.
    if (p != nullptr && RoughTerrain(*p) && sites[i] != capital) {
      sites.erase(sites.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
  }
  // 6. The weakest sites go until few enough are left.
  while (sites.size() > allowed) {
    size_t weakest = 0;
    int lowest = 0;
    for (size_t i = 0; i < sites.size(); ++i) {
      CProvince* p = CProvince::GetProvince(sites[i]);
      int score = 0;
      for (int n = 0; p != nullptr && n < p->GetUsableNeighborCount(); ++n) {
        CProvince* next = PassableNeighbour(*p, n);
        if (next != nullptr && IsFrontProvince(next->GetNumber())) ++score;
      }
      // Each bordering front province adds one and each neighbouring site takes one off: 3 front
      // provinces and 2 sites give 1. The capital gets 5 more, which favours it but doesn't exempt
      // it. On a tie the earlier site goes.
      score -= static_cast<int>(neighbouringSites(sites[i]).size());
      if (sites[i] == capital) score += 5;
      if (i == 0 || score < lowest) {
        weakest = i;
        lowest = score;
      }
    }
    sites.erase(sites.begin() + static_cast<long>(weakest));
  }
  // 7. and 8. The quota and the reserve as it stands.
  const VLTFrontPrefs& prefs = Prefs();
  const int frontDivisions = ArmyList.GetTotalSize();
  // The reserve's share in divisions, rounded to the nearest: 12 divisions at 0.2 give 2.4, so 2.
  const int quota =
      static_cast<int>(lroundf(static_cast<float>(frontDivisions) * prefs.m_ReserveProp));
  std::vector<CVXUnit*> R;
  // Ids whose army no longer exists or has left this front are collected first and removed
  // afterwards, so that the list isn't changed while it is being walked.
  std::vector<DynamicID> stale;
  for (auto it = Reserves.Head(); !it.IsNone(); it = it.Next()) {
    auto* army = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(it.Get()));
    if (army != nullptr && ArmyList.Contains(army))
      R.push_back(army);
    else
      stale.push_back(it.Get());
  }
  for (const DynamicID& id : stale) Reserves.Remove(id);
  // 9. Filling with the most worn armies.
  if (frontDivisions > 5)
    while (Divisions(R) < quota - 1) {
      CVXUnit* candidate = nullptr;
      float worst = 0.0f;
      for (CVXUnit* army : Snapshot(ArmyList)) {
        CProvince* here = army->GetProvince();
        if (here == nullptr || here->HasCombat() || army->InCombat() || army->isRetreating ||
            army->IsMoving() || std::find(R.begin(), R.end(), army) != R.end())
          continue;
        // The last army on a front province is never taken, as that would open the line.
        if (GetNrOfArmies(army->GetLocation()) < 2 && IsFrontProvince(army->GetLocation()))
          continue;
        const float damage = army->GetAverageOrgDamage() + 1.0f;
        // With the 1 added above, the average organisation damage must exceed 19 for an army to
        // qualify; the highest wins.
        if (damage > 20.0f && (candidate == nullptr || damage > worst)) {
          candidate = army;
          worst = damage;
        }
      }
      if (candidate == nullptr) break;
      // An army that would overshoot the quota is split if it has more than one division and
      // belonged to this country from the start. Otherwise it joins whole, even past the quota.
      if (Divisions(R) + candidate->GetTotalSize() > quota && candidate->GetSize() > 1 &&
          candidate->GetOriginalOwner() == &m_Country &&
          candidate->GetMostDamagedDivision() != nullptr) {
        const DynamicID id = CreateNewArmy(candidate->GetLocation(), &m_Country);
        if (auto* split = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id))) {
          // Moves the most damaged divisions first. With a quota of 8, 5 already in reserve and a
          // candidate of 6, three are moved: after the third, 3 + 1 + 5 exceeds 8.
          do {
            CDivision* damaged = candidate->GetMostDamagedDivision();
            if (damaged == nullptr) break;
            const int before = split->GetSize();
            m_Country.AddDivision(split, damaged);
            // If the split did not grow, the same division would be picked again without end, so
            // the loop stops.
            if (split->GetSize() == before) break;
          } while (candidate->GetSize() > 2 && split->GetTotalSize() + 1 + Divisions(R) <= quota);
          LogAI("Split off unit: %s (id %d) (%d divs)", split->GetName(),
                static_cast<int>(split->GetID().number), split->GetTotalSize());
          // The split goes into the reserve in the candidate's place; the remainder keeps its
          // position.
          candidate = split;
        }
      }
      CMission::ClearMission(*candidate);
      Reserves.AddTail(candidate->GetID());
      R.push_back(candidate);
    }
  // 10. Rested armies go back to the line; headquarters stay.
  for (size_t i = 0; i < R.size();) {
    CVXUnit* army = R[i];
    const CDivision* worst = army->GetMostDamagedDivision();
    // Judged by the worst division, not the average: 57 of a maximum of 60 is just enough. An army
    // with no damaged division to report counts as rested.
    const bool rested =
        worst == nullptr || worst->organisation >= 0.95f * worst->GetDefaultOrganisation();
    if (!army->IsHQ() && rested) {
      CMission::ClearMission(*army);
      Reserves.Remove(army->GetID());
      R.erase(R.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
  }
  // 11. Headquarters at or bound for each site.
  auto isSite = [&](int province) {
    return std::find(sites.begin(), sites.end(), province) != sites.end();
  };
  // _AIFloat on the site's province serves as a scratch counter of headquarters. It is set afresh
  // for the sites alone, so countAt means something only for a site.
  for (int site : sites) {
    int count = 0;
    for (CVXUnit* army : R) {
      if (!army->IsHQ() || army->isRetreating) continue;
      if ((!army->IsMoving() && army->GetLocation() == site) ||
          (army->IsMoving() && army->GetFinalDestination() == site))
        ++count;
    }
    if (CProvince* p = CProvince::GetProvince(site)) p->_AIFloat = static_cast<float>(count);
  }
  auto countAt = [&](int province) {
    CProvince* p = CProvince::GetProvince(province);
    return p != nullptr ? p->_AIFloat : 0.0f;
  };
  // 12. Placing the reserve.
  for (CVXUnit* army : R) {
    if (army->InCombat() || army->isRetreating) continue;
    // A moving army is judged by where it is bound, so that one already on its way to a site isn't
    // sent elsewhere each time.
    const int L = army->IsMoving() ? army->GetFinalDestination() : army->GetLocation();
    int target = 0;
    float nearest = 1000000.0f;
    if (army->IsHQ()) {
      // A count of 1 is this headquarters itself, so it stays; at 2 or more it looks for the
      // nearest site that has none.
      if (isSite(L) && countAt(L) <= 1.0f) continue;
      for (int site : sites) {
        if (site == L || countAt(site) >= 1.0f) continue;
        const float d = CVXCountry::GetDistance(army->GetLocation(), site);
        if (d < nearest) {
          nearest = d;
          target = site;
        }
      }
      if (target != 0) {
        const float before = countAt(target);
        // Raising the count at once keeps a headquarters later in this loop from choosing the same
        // site.
        CProvince::GetProvince(target)->_AIFloat = before + 1.0f;
        if (isSite(L)) CProvince::GetProvince(L)->_AIFloat = before;
      }
    } else {
      // Other armies move only if they stand on or are bound for the front; those already behind
      // it stay put. They go to the nearest site whatever its occupancy, so several can share one.
      if (!IsFrontProvince(L)) continue;
      if (IsFrontProvince(army->GetLocation()) && GetNrOfArmies(army->GetLocation()) < 2) continue;
      for (int site : sites) {
        if (site == L) continue;
        const float d = CVXCountry::GetDistance(army->GetLocation(), site);
        if (d < nearest) {
          nearest = d;
          target = site;
        }
      }
    }
    CProvince* to = CProvince::GetProvince(target);
    if (to == nullptr) continue;
    CancelMovement(*army);
    MoveUnit(*army, *to, 0);
  }
}

// Works in two passes, first over the enemy provinces under attack, then over the front's own.
// Each record's Attackers list is filled for the odds and emptied again at the end of its turn, so
// nothing carries over to the next call.
void CFront::CheckForRetreats() {
  if (Controlled()) return;
  const VLTFrontPrefs& prefs = Prefs();
  // The attackers of the battles in a province, and the provinces they attack from.
  auto attackers = [](CProvince& province, CFrontProvince& record, std::vector<int>& directions,
                      bool breakWorn) {
    CList<CVXCombat*>* battles = province.GetCombats();
    if (battles == nullptr) return;
    std::vector<CVXCombat*> list;
    for (auto it = battles->Head(); !it.IsNone(); it = it.Next()) list.push_back(it.Get());
    for (CVXCombat* battle : list) {
      if (battle == nullptr) continue;
      CVXUnitList* side = battle->GetSideUnits(true);
      if (side == nullptr) continue;
      for (CVXUnit* u : Snapshot(*side)) {
        if (u->isRetreating || !u->isLandUnit() || !u->InCombat() || u->isBeingDeleted) continue;
        // Only the first pass asks for this. An attacker below a fifth of its organisation, such
        // as 11 of 60, breaks off and is left out of both the attackers and the directions.
        if (breakWorn && RelativeOrganisation(*u) < 0.2f) {
          u->BreakOffAttackFromOrder();
          continue;
        }
        record.Attackers.AddTail(u);
        // Each province of origin counts once, however many units came from it; 0 stands for none.
        if (u->previousProvince != 0 && std::find(directions.begin(), directions.end(),
                                                  u->previousProvince) == directions.end())
          directions.push_back(u->previousProvince);
      }
    }
  };
  // 1. The front's own attacks.
  for (auto it = EnemyProvinces.Head(); !it.IsNone(); it = it.Next()) {
    CFrontProvince& e = *it.Get();
    CProvince* P = CProvince::GetProvince(e.nProvince);
    if (P == nullptr) continue;
    if (P->HasCombat()) {
      std::vector<int> directions;
      attackers(*P, e, directions, true);
      // Every direction beyond the first takes a tenth off the defence: three directions give 0.8.
      const float f = 1.0f - (static_cast<float>(directions.size()) - 1.0f) / 10.0f;
      const float odds = CalcOdds(e.GetAttackingPower(true), e.GetDefendingPower(false) * f, *P);
      if (odds <= prefs.m_WithdrawOdds)
        for (CVXUnit* u : Snapshot(e.Attackers)) {
          // Units whose original owner is not a computer player are left to fight on, however bad
          // the odds.
          CVXCountry* original = u->GetOriginalOwner();
          if (original != nullptr && original->IsAI()) u->BreakOffAttackFromOrder();
        }
    }
    e.Attackers.RemoveAll();
  }
  // 2. The defence of the front's own provinces.
  const float desperation = m_Country.CalcDesperation();
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    CFrontProvince& r = *it.Get();
    CProvince* P = CProvince::GetProvince(r.nProvince);
    // The acting capital and provinces with a land fortress above level 3 are left out: they get
    // neither supporters nor orders to retreat.
    if (P == nullptr || r.nProvince == m_Country.GetActingCapital() ||
        P->GetLandFortressLevel() > 3.0f)
      continue;
    if (P->HasCombat()) {
      // Supporters from the friendly neighbours.
      std::vector<CVXUnit*> supporters;
      for (int n = 0; n < P->GetUsableNeighborCount(); ++n) {
        CProvince* N = PassableNeighbour(*P, n);
        if (N == nullptr || N->IsWater()) continue;
        CVXCountry* controller = N->GetController();
        if (controller == nullptr ||
            (controller != &m_Country && !m_Country.IsAllied(controller->GetCountryID())))
          continue;
        int a = 0;
        if (N->IsFrontProvince(false)) {
          CVXUnit* last = nullptr;
          for (auto u = N->GetUnitList().Head(); !u.IsNone(); u = u.Next())
            if (u.Get() != nullptr && u.Get()->isLandUnit() &&
                u.Get()->GetMission().type == MISSION_SUPPORT_DEFENSE)
              last = u.Get();
          if (last != nullptr) a = last->GetTotalSize();
        }
        const CFrontProvince* neighbour = GetFrontProvince(N->GetNumber());
        // The neighbour may lend this share of its defenders, rounded down: 10 divisions at 0.33
        // give 3. A neighbour outside this front gives 0, so the loop below ends at once.
        const int q = neighbour != nullptr
                          ? static_cast<int>(
                                std::trunc(static_cast<float>(neighbour->Defenders.GetTotalSize()) *
                                           prefs.m_SupportDefenseProp))
                          : 0;
        for (CVXUnit* u : Snapshot(N->GetUnitList())) {
          if (a >= q) break;
          // A unit too large for what is left of q is skipped, not the end of the search: with q
          // at 3, a unit of 4 is passed over and a later one of 2 still taken.
          if (!u->isLandUnit() || u->InCombat() || u->IsMoving() || u->isRetreating ||
              u->bombardment != nullptr || a + u->GetTotalSize() > q ||
              N->GetUnitList().GetSize() <= 1)
            continue;
          supporters.push_back(u);
          a += u->GetTotalSize();
        }
      }
      std::vector<int> directions;
      attackers(*P, r, directions, false);
      const float f = 1.0f - (static_cast<float>(directions.size()) - 1.0f) / 10.0f;
      // Recomputed from the record's lists at each call, so supporters added to Defenders show in
      // the next result; f stays as it was.
      auto odds = [&] {
        return CalcOdds(r.GetAttackingPower(false), r.GetDefendingPower(false) * f, *P);
      };
      float current = odds();
      for (CVXUnit* s : supporters) {
        // High odds favour the attacker. Supporters are sent one by one only while the odds are
        // below the base, 2.5 by default; from there on no more are committed.
        if (!(current < prefs.m_BaseAttackOdds)) break;
        r.Defenders.AddTail(s);
        CMission::AssignMission(*s, MISSION_SUPPORT_DEFENSE, r.nProvince, 1.0f, true, true,
                                CVXGame::GetCurrentDate(), CDate{}, true);
        current = odds();
      }
      // The odds at which the defence gives up, higher for valuable provinces and a desperate
      // country: 20 victory points and a desperation of 0.1 give 2 + 2 + 1 = 5. Attacks by the
      // defenders are then broken off from 2.5.
      const float T =
          static_cast<float>(P->GetVictoryPoints()) / 10.0f + 2.0f + 10.0f * desperation;
      const float organisation = r.Defenders.GetAverageOrganisation();
      const bool retreat = current >= T || organisation <= 5.0f;
      const bool breakOff = current >= T / 2.0f || organisation <= 15.0f;
      for (CVXUnit* u : Snapshot(r.Defenders)) {
        CVXCountry* original = u->GetOriginalOwner();
        if (!u->InCombat() || original == nullptr || !original->IsAI()) continue;
        // Own attacks are dropped before the retreat is considered, and already at the milder
        // threshold, so a defender can stop attacking and still hold its province.
        if (breakOff && OnSide(*u, true)) u->BreakOffAttackFromOrder();
        if (!retreat || !u->isLandUnit() || !OnSide(*u, false)) continue;
        // A unit with no province to retreat to stays and fights.
        if (static_cast<CVXLandUnit*>(u)->GetRetreatProvinceID(true) <= 0) continue;
        for (auto b = u->combats.Head(); !b.IsNone(); b = b.Next()) {
          CVXCombat* battle = b.Get();
          if (battle == nullptr || !battle->SideHas(false, u, nullptr)) continue;
          CMission::ClearMission(*u);
          if (CVXCombatant* side = battle->GetSide(false)) side->Retreat(u, 0);
          // One retreat is enough, and leaving here avoids stepping on through a battle list that
          // Retreat may have changed.
          break;
        }
      }
    }
    r.Attackers.RemoveAll();
  }
}
