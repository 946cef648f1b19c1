// The foreign minister's scores of alliances, access, influence, coups, guarantees, demands and
// trade, the lists it keeps of occupiers and of the access it needs, its answer to trade offers
// and the liberation of nations and release of puppets.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/AI.h"
#include "ai/ForeignMinister.h"
#include "ai/Preferences.h"
#include "core/Random.h"
#include "map/AreaPath.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/UnitList.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/Minister.h"
#include "politics/Technology.h"
#include "politics/War.h"
#include "session/Cheats.h"
#include "session/CountryCreationInfo.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/event.h"

namespace {

// Turns the state of two countries into a score for a diplomatic action: hard conditions come
// first and mostly return -1, then relations, government distance, preferences and a random draw
// are added up. The demand score reads the occupier list that CalcNationalOccupiers builds, so
// that list has to be current before the score is asked. Two scores also write shared state:
// weighing an alliance can replace the war candidate, and negotiations fill the prepared deal when
// they beat the best proposal. Trade answers, liberation and the release of puppets use the same
// facts but are settled by a draw on the spot.
constexpr int kRebels = 185;

// 0 means no master, so a country without diplomacy counts as independent.
int Master(const CVXCountry& c) { return c.m_pDiplomacy != nullptr ? c.m_pDiplomacy->m_Master : 0; }
// The value of the own record of a country, from the diplomacy's compact copy: the records
// themselves are a cache line each.
float Rel(const CVXCountry& c, int t) {
  return c.m_pDiplomacy != nullptr ? c.m_pDiplomacy->RecordValue(t) : 0.0f;
}
bool Allied(const CVXCountry& c, int t) {
  return c.m_pDiplomacy != nullptr && c.m_pDiplomacy->AreWeAllied(t);
}
// The distance between the type numbers, so their order matters: types 3 and 6 are 3 apart, in
// either direction.
float DGov(const CVXCountry& a, const CVXCountry& b) {
  return static_cast<float>(std::abs(a.GetGovernmentType() - b.GetGovernmentType()));
}
float Mil(const CVXCountry& c) { return c.m_LandScore + c.m_NavalScore + c.m_AirScore; }
// Numbers months in one unbroken row, so that differences hold across a year's end: December and
// the January after it differ by 1.
int MonthNumber(const CDate& d) { return d.year * 12 + d.month; }
int LandSize(CVXCountry& c) { return TotalLandSize(c.m_Units, false); }
// A sorted copy lets the caller test many provinces by binary search instead of walking the list
// for each one.
std::vector<int> SortedProvinces(const CList<int>& list) {
  std::vector<int> sorted;
  sorted.reserve(static_cast<size_t>(list.GetSize()));
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) sorted.push_back(it.Get());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

}  // namespace

// ---- The lists it keeps ----

void CAIForeignMinister::CalcNationalOccupiers() {
  // Built anew on each call, so a country that no longer owns one of our national provinces drops
  // out.
  m_NationalOccupiers.RemoveAll();
  for (auto it = m_Country.m_NationalProvinces.Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* p = CProvince::GetProvince(it.Get());
    const CVXCountry* owner = p != nullptr ? p->GetOwner() : nullptr;
    if (owner == nullptr || owner == &m_Country) continue;
    // One owner may hold several national provinces but is listed once.
    if (!m_NationalOccupiers.Contains(owner->GetCountryID()))
      m_NationalOccupiers.AddTail(owner->GetCountryID());
  }
}

// Adds the countries whose land lies on the best path between areas that need a link. The list is
// only added to, never emptied here, so what the caller left in it stays.
void CAIForeignMinister::CheckAccessNeeded(CVXCountryList* list) {
  if (list == nullptr) return;
  CVXAI& c = m_Country;
  // Both searches below pass over an area with a port, so only portless areas ask for a way over
  // land.
  auto portOf = [](CVXOwnerArea& area) {
    const CProvince* p = CProvince::GetProvince(area.GetPortProvince());
    return p != nullptr && p->HasPort();
  };
  // Walks the best path between two areas and notes each foreign holder on it. Without a path
  // nothing is added.
  auto chain = [&](CVXOwnerArea& from, CVXOwnerArea& to) {
    CMilAccessAreaCostCallback cost(&c);
    CList<CVXOwnerArea*> path;
    if (!CVXOwnerArea::FindBestPath(from, to, cost, path)) return;
    for (auto it = path.Head(); !it.IsNone(); it = it.Next()) {
      const CVXCountry* holder = it.Get() != nullptr ? it.Get()->GetOwner() : nullptr;
      if (holder == nullptr || holder == &c) continue;
      const int id = holder->GetCountryID();
      // A holder is skipped when it is listed already, gives us access or is our ally, since
      // passage through it needs no asking.
      if (list->Contains(id) || c.m_pDiplomacy == nullptr || c.m_pDiplomacy->HasAccessWith(id) ||
          c.m_pDiplomacy->AreWeAllied(id))
        continue;
      list->AddTail(id);
    }
  };
  // In war, the first search links each enemy's home area with each of our portless land areas.
  if (c.AmIAtWar())
    for (int e = 0; e < COUNTRY_COUNT; ++e) {
      CVXCountry* enemy = CVXCountry::Get(e);
      if (enemy == nullptr || !c.AmIAtWarWith(e)) continue;
      CVXOwnerArea* home = enemy->GetHomeArea();
      if (home == nullptr) continue;
      for (auto it = c.GetLandAreas().Head(); !it.IsNone(); it = it.Next()) {
        CVXLandArea* area = it.Get();
        if (area == nullptr || area == home || portOf(*area)) continue;
        chain(*home, *area);
      }
    }
  // The second search runs in peace too and links our home area with our other portless areas.
  // With a single land area there is nothing to link.
  if (c.GetLandAreas().GetSize() >= 2)
    if (CVXOwnerArea* home = c.GetHomeArea())
      for (auto it = c.GetLandAreas().Head(); !it.IsNone(); it = it.Next()) {
        CVXLandArea* area = it.Get();
        if (area == nullptr || area == home || portOf(*area)) continue;
        chain(*home, *area);
      }
}

// ---- Scores ----

float CAIForeignMinister::EvaluateAlliance(CVXCountryID target) {
  CVXAI& c = m_Country;
  const int self = c.GetCountryID();
  CVXCountry* t = CVXCountry::Get(target);
  if (t == nullptr || target == self || target == kRebels) return -1.0f;
  if (Allied(c, target) || c.AmIAtWarWith(target)) return -1.0f;
  // A puppet can seek an alliance with its master and with nobody else.
  if (Master(c) != 0 && Master(c) != target) return -1.0f;
  const int worst = c.GetWorstEnemy();
  if (target == worst) return -1.0f;
  const CVXPreferences* mine = c.m_pPreferences;
  const CVXPreferences* theirs = t->m_pPreferences;
  const float ownNeutrality = mine != nullptr ? mine->m_Neutrality : 0.0f;
  const float theirNeutrality = theirs != nullptr ? theirs->m_Neutrality : 0.0f;
  // Neutrality of 150 or more on either side rules the alliance out, whatever else speaks for it.
  if (ownNeutrality >= 150.0f || theirNeutrality >= 150.0f) return -1.0f;
  const int befriend = mine != nullptr ? mine->GetBefriendVal(target) : 0;
  // With own neutrality from 100 up to 150, only a target we wish to befriend is weighed further.
  // The others get 0 before a random number is drawn.
  if (befriend < 1 && ownNeutrality >= 100.0f) return 0.0f;
  // The draw takes 1 to 50 points away and half the relation is added: a draw of -30 with a
  // relation of 100 gives 20.
  float s = static_cast<float>(vxagentrand() % 50 - 50) + 0.5f * Rel(c, target);
  if (worst != 0) {
    // A partner bordering our worst enemy is worth 50 more. The id 0 stands for no worst enemy.
    const CVXCountry* w = CVXCountry::Get(worst);
    if (w != nullptr && t->m_Neighbours[worst]) s += 50.0f;
  }
  s += -10.0f * DGov(c, *t) + static_cast<float>(befriend);
  if (mine != nullptr) s -= 2.0f * static_cast<float>(mine->GetEradicateVal(target));
  if (Master(c) == target) s += 75.0f;
  if (Master(*t) == self) s += 75.0f;
  // The wars the partner would bring.
  float warTerm = 0.0f;
  // Looks at each war the target takes part in, from the side of those it fights. Wars without the
  // target, or lacking one of the two sides, are passed over.
  for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next()) {
    auto* war = dynamic_cast<CVXWar*>(it.Get());
    if (war == nullptr || war->m_pAttackers == nullptr || war->m_pDefenders == nullptr) continue;
    const CVXAlliance* opposing = nullptr;
    if (war->IsDefender(target))
      opposing = war->m_pAttackers;
    else if (war->IsAttacker(target))
      opposing = war->m_pDefenders;
    if (opposing == nullptr) continue;
    float sum = 0.0f;
    int count = 0;
    for (auto m = opposing->Participants().Head(); !m.IsNone(); m = m.Next()) {
      const int e = m.Get();
      // The target fights one of our allies, which ends the whole evaluation and not just this
      // war.
      if (Allied(c, e)) return -1.0f;
      // Fewer than 60 months since the war date kept for this enemy also ends it: 59 months is too
      // soon, 60 is enough.
      if (MonthNumber(CVXGame::GetCurrentDate()) - MonthNumber(c.m_WarDates[e]) < 60) return -1.0f;
      if (c.AmIAtWarWith(e)) {
        warTerm += 200.0f;
        continue;
      }
      float w = 0.0f;
      if (WarValue(e, w)) {
        // A side effect: a good target met on the way becomes the minister's war candidate. It
        // must exceed 50 and also beat the present value by more than 40, so small differences
        // don't switch targets. With a present value of 30 it takes more than 70, with 5 more than
        // 50.
        if (w > 50.0f && w > m_WarValue + 40.0f) {
          m_WarCandidate = e;
          m_WarValue = w;
        }
        sum += w;
        ++count;
      }
    }
    if (count > 0) warTerm = 0.25f * sum / static_cast<float>(count);
  }
  // Where the wars carry weight, a country without land forces is turned down.
  if (warTerm != 0.0f && LandSize(c) < 1) return -1.0f;
  // Both neutralities count in full: 40 on our side and 60 on theirs take away 100.
  s = s + warTerm - ownNeutrality - theirNeutrality;
  // The ministers' leanings apply to computer-run targets and to scores already above 0, so a
  // bonus can't rescue a rejected partner, while the deduction can still push a small score below
  // 0.
  if (gCountryControl[target] == CONTROL_COMPUTER && s > 0.0f) {
    auto has = [&](int position, const char* personality) {
      return c.GetMinisterPersonality(position) == CMinister::FindPersonality(personality);
    };
    if (has(0, "power-hungry demagogue") && !t->IsDemocratic()) s += 50.0f;
    if (has(0, "barking buffoon") && t->IsDemocratic()) s += 30.0f;
    if (has(1, "flamboyant tough guy") && DGov(c, *t) < 3.0f) s += 50.0f;
    if (has(1, "smiling oilman")) s -= 20.0f;
  }
  // Each step of policy 6 below 5 costs 20, so a setting of 2 costs 60. From 5 upwards nothing is
  // taken and nothing gained.
  s -= std::max(0.0f, static_cast<float>(5 - c.GetPolicy(6)) * 20.0f);
  if (c.IsDemocratic()) s -= 5.0f * t->m_Belligerence;
  // When neither side has an alliance yet, the score shrinks to a fifth, 100 becoming 20; it stays
  // whole once one of them is in an alliance.
  return c.m_pAlliance == nullptr && t->m_pAlliance == nullptr ? 0.2f * s : s;
}

float CAIForeignMinister::EvaluateLeaveAlliance(CVXCountryID target) {
  CVXAI& c = m_Country;
  CVXCountry* t = CVXCountry::Get(target);
  // Leaving is weighed only toward a member of our own alliance, and only in peace.
  if (t == nullptr || c.m_pAlliance == nullptr || t->m_pAlliance != c.m_pAlliance || c.AmIAtWar())
    return -1.0f;
  if (Master(*t) == c.GetCountryID()) return -1.0f;
  // The target is the puppet of a country outside the alliance. The huge score puts leaving ahead
  // of any ordinary sum below.
  if (Master(*t) != 0 && !t->m_pAlliance->IsParticipant(Master(*t))) return 1.0e10f;
  // Example: a distance of 4, a relation of 40 and a draw of 5 give 40 - 10 + 5 - 20 = 15.
  return 10.0f * DGov(c, *t) - 0.25f * Rel(c, target) + static_cast<float>(vxagentrand() % 10) -
         20.0f;
}

float CAIForeignMinister::EvaluateInfluenceNation(CVXCountryID target) {
  CVXAI& c = m_Country;
  const int self = c.GetCountryID();
  CVXCountry* t = CVXCountry::Get(target);
  // The same government first: most countries are turned down by it.
  if (t == nullptr || c.GetGovernmentType() == t->GetGovernmentType()) return -1.0f;
  if (!CVXCountry::IsRealCountry(target) || target == self) return -1.0f;
  if (c.AmIAtWarWith(target) || Master(c) != 0) return -1.0f;
  if (Master(*t) != 0 && Master(*t) != self) return -1.0f;
  // Membership of another alliance rules the target out; membership of our own doesn't.
  if (t->m_pAlliance != nullptr && t->m_pAlliance != c.m_pAlliance) return -1.0f;
  float s = static_cast<float>(vxagentrand() % 30 - 10);
  if (CVXCountry::IsGreatPower(self)) s += static_cast<float>(vxagentrand() % 20);
  // Repeating the last influence on the same target costs 40, which lets other targets come up.
  if (m_LastAction == DIPLO_INFLUENCE && m_LastTarget == target) s -= 40.0f;
  const CVXPreferences* prefs = c.m_pPreferences;
  s += Rel(c, target) / 10.0f;
  if (prefs != nullptr)
    s += static_cast<float>(prefs->GetBefriendVal(target)) +
         0.25f * static_cast<float>(prefs->GetProtectVal(target)) -
         static_cast<float>(prefs->GetEradicateVal(target));
  if (c.m_Neighbours[target]) s += 20.0f;
  s += t->m_Dissent;
  if (t->AmIAtWar()) s -= 30.0f;
  // Unlike in the alliance score, distance raises this one, as there is more to change. Two steps
  // just make up for the fixed 20.
  return s + 10.0f * DGov(c, *t) - 20.0f -
         std::max(0.0f, static_cast<float>(5 - c.GetPolicy(6)) * 20.0f);
}

bool CAIForeignMinister::CoupPossible(CVXCountryID target) const {
  const CVXAI& c = m_Country;
  const int self = c.GetCountryID();
  const CVXCountry* t = CVXCountry::Get(target);
  // The same government first: most countries are turned down by it.
  if (t == nullptr || c.GetGovernmentType() == t->GetGovernmentType()) return false;
  if (!CVXCountry::IsRealCountry(target) || target == self) return false;
  if (c.AmIAtWarWith(target)) return false;
  // The target must be independent or our own puppet, while we must have no master and the target
  // no alliance.
  if (Master(*t) != 0 && Master(*t) != self) return false;
  if (Master(c) != 0 || t->m_pAlliance != nullptr) return false;
  return !(t->m_RegularID != 0 && CVXCountry::Get(t->m_RegularID) != nullptr);
}

float CAIForeignMinister::EvaluateCoup(CVXCountryID target) {
  CVXAI& c = m_Country;
  // Asked before the draw, so an impossible target uses up no random number. Moving the draw ahead
  // would shift the random sequence for whatever draws next.
  if (!CoupPossible(target)) return -1.0f;
  CVXCountry* t = CVXCountry::Get(target);
  float s = -50.0f - static_cast<float>(vxagentrand() % 30);
  if (t->AmIAtWar()) s -= 50.0f;
  const CVXPreferences* prefs = c.m_pPreferences;
  // Bad relations speak for a coup: a relation of -100 adds 25.
  s += -0.25f * Rel(c, target);
  if (prefs != nullptr)
    s += -0.5f * static_cast<float>(prefs->GetBefriendVal(target)) +
         0.25f * static_cast<float>(prefs->GetProtectVal(target)) -
         static_cast<float>(prefs->GetEradicateVal(target));
  if (!c.m_Neighbours[target]) s -= 20.0f;
  s += t->m_Dissent;
  // A tenth of the industry lead in whole numbers, held within 20 either way: 150 against 60 gives
  // 9, 300 against 50 would give 25 and counts as 20.
  s += static_cast<float>(std::clamp((c.GetTotalIC() - t->GetTotalIC()) / 10, -20, 20));
  return s + 6.0f * DGov(c, *t);
}

float CAIForeignMinister::EvaluateMilitaryAccess(CVXCountryID target) {
  CVXAI& c = m_Country;
  CVXCountry* t = CVXCountry::Get(target);
  if (t == nullptr || c.m_pDiplomacy == nullptr || c.m_pDiplomacy->HasAccessWith(target))
    return -1.0f;
  // Only countries on the access list are asked, and a puppet doesn't ask for itself.
  if (c.AmIAtWarWith(target) || !m_AccessList.Contains(target) || Allied(c, target) ||
      Master(c) != 0)
    return -1.0f;
  if (c.GetWorstEnemy() == target) return -1.0f;
  const CVXPreferences* prefs = c.m_pPreferences;
  float s = 0.25f * Rel(c, target) + static_cast<float>(vxagentrand() % 40) -
            (prefs != nullptr ? static_cast<float>(prefs->GetEradicateVal(target)) : 0.0f) -
            5.0f * DGov(c, *t);
  // The holder's strength against ours scales the score between 0.33 and 3 times. At twice our
  // strength a score of 20 becomes 40, at ten times 60. A negative score is stretched the same
  // way.
  const float q = Mil(*t) / Mil(c);
  return q > 3.0f ? 3.0f * s : std::max(0.33f, q) * s;
}

float CAIForeignMinister::EvaluateGuaranteeIndependence(CVXCountryID target) {
  CVXAI& c = m_Country;
  CVXCountry* t = CVXCountry::Get(target);
  if (t == nullptr || !CVXCountry::IsRealCountry(target) || c.m_pDiplomacy == nullptr) return -1.0f;
  if (c.AmIAtWarWith(target) || Allied(c, target) || c.m_pDiplomacy->AmIGuaranteeing(target))
    return -1.0f;
  // Only an independent great power guarantees, and only a country that has no master.
  if (!CVXCountry::IsGreatPower(c.GetCountryID()) || Master(c) != 0 || Master(*t) != 0)
    return -1.0f;
  // We must be at least 1.5 times as strong: 150 against 100 passes, 149 doesn't.
  if (Mil(c) / Mil(*t) < 1.5f) return -1.0f;
  const CVXPreferences* prefs = c.m_pPreferences;
  // Example with policy 6 at 5: protect 100, draw -20, relation 40, distance 2 and neutrality 20
  // give 100 - 20 + 10 - 30 - 20 = 40.
  return (prefs != nullptr ? static_cast<float>(prefs->GetProtectVal(target)) : 0.0f) +
         static_cast<float>(vxagentrand() % 50 - 50) + 0.25f * Rel(c, target) -
         15.0f * DGov(c, *t) - (prefs != nullptr ? prefs->m_Neutrality : 0.0f) -
         std::max(0.0f, static_cast<float>(5 - c.GetPolicy(6)) * 25.0f);
}

float CAIForeignMinister::EvaluateDemandTerritory(CVXCountryID target) {
  CVXAI& c = m_Country;
  CVXCountry* t = CVXCountry::Get(target);
  // The target must own a national province of ours and, by the next check, also be named in the
  // demand claims of our preferences.
  if (t == nullptr || c.AmIAtWarWith(target) || !m_NationalOccupiers.Contains(target)) return -1.0f;
  if (c.m_pPreferences == nullptr || !c.m_pPreferences->m_DemandClaims.Contains(target))
    return -1.0f;
  const float theirs = t->CalcAlliedMilitaryScore(true, nullptr);
  // The strength of our side against theirs, capped at 3. A target side without strength takes the
  // cap directly, which avoids dividing by 0.
  float q = theirs > 0.0f ? c.CalcAlliedMilitaryScore(false, nullptr) / theirs : 3.0f;
  q = std::min(q, 3.0f);
  // Twice their strength, a relation of -100 and a draw of 25 give 2 * (25 + 25 + 50) = 200.
  float s = q * (-0.25f * Rel(c, target) + static_cast<float>(vxagentrand() % 75) + 50.0f);
  // These deductions come after the scaling, so superior strength doesn't enlarge them. A target
  // in our own alliance loses 225 in total.
  if (t->m_pAlliance != nullptr) {
    s -= 25.0f;
    if (t->m_pAlliance == c.m_pAlliance) s -= 200.0f;
  }
  if (!c.m_Neighbours[target]) s -= 300.0f;
  return s + 10.0f * DGov(c, *t);
}

// Gathers what we could give the partner, scores the deal and prepares it only when it would win
// the round. With nothing to give, the answer is -1.
float CAIForeignMinister::NegotiationsWith(CVXCountryID target, CVXCountry& partner) {
  CVXAI& c = m_Country;
  const int self = c.GetCountryID();
  CVXCountry* t = &partner;
  const CVXPreferences* prefs = c.m_pPreferences;
  float base = -static_cast<float>(vxagentrand() % 50);
  if (prefs != nullptr && prefs->m_TechSharing.IsEmbargoed(target)) base -= 1.0f;
  bool related = false;
  if (Master(c) == target) {
    base += static_cast<float>(vxagentrand() % 100);
    related = true;
  }
  if (Master(*t) == self) {
    base += static_cast<float>(vxagentrand() % 30);
    related = true;
  }
  std::vector<int> provinces;
  // Without an alliance, or with a civil war between the two, only the tie of master and puppet
  // keeps the talks open, and then technologies alone are offered, because provinces are gathered
  // in the other branch.
  if (!Allied(c, target) || c.HasCivilWar(target)) {
    if (!related) return -1.0f;
  } else {
    base += static_cast<float>(vxagentrand() % 20);
    // An ally that is someone's puppet is offered no provinces.
    if (Master(*t) == 0) {
      // Both national lists sorted once, for every province we own.
      const std::vector<int> ours = SortedProvinces(c.m_NationalProvinces);
      const std::vector<int> theirs = SortedProvinces(t->m_NationalProvinces);
      for (auto it = c.m_OwnedProvinces.Head(); !it.IsNone(); it = it.Next()) {
        const int id = it.Get();
        // A province goes on offer when it is national to the partner and not to us. Each adds 50,
        // so three add 150.
        if (!std::binary_search(ours.begin(), ours.end(), id) &&
            std::binary_search(theirs.begin(), theirs.end(), id)) {
          provinces.push_back(id);
          base += 50.0f;
        }
      }
    }
  }
  // What the partner knows is researched for it and never offered: looked up in its sorted ids
  // rather than along its list for each of ours.
  const CTechStatusIndex known(*t);
  std::vector<int> technologies;
  for (auto it = c.m_KnownTechs.Head(); !it.IsNone(); it = it.Next()) {
    const CVXID id = it.Get();
    if (known.Known(id)) continue;
    if (prefs != nullptr && prefs->m_TechSharing.IsNeverGiven(static_cast<int>(id.number)))
      continue;
    if (t->m_Blueprints.Contains(id)) continue;
    const CTechnologyApp* technology = CTechnology::FindApp(id);
    if (technology == nullptr) continue;
    const int status = technology->GetStatus(*t);
    // Only what the partner could research now or is researching is offered.
    if (status == TECHSTATUS_AVAILABLE || status == TECHSTATUS_UNDER_RESEARCH)
      technologies.push_back(static_cast<int>(id.number));
  }
  if (provinces.empty() && technologies.empty()) return -1.0f;
  const float score =
      base + 0.5f * Rel(c, target) -
      10.0f * static_cast<float>(std::abs(c.GetGovernmentType() - t->GetGovernmentType())) +
      (prefs != nullptr ? static_cast<float>(prefs->m_TechSharing.GetFavoredVal(target)) : 0.0f);
  // There is one prepared deal for the whole round. Writing it for a proposal that then loses
  // would replace the deal belonging to the best one, so the score has to beat both 50 and the
  // present best first.
  if (!(score > 50.0f && score > m_Best.score)) return -1.0f;
  // Cleared entirely, since an id left from an earlier deal would become part of this one.
  m_PreparedDeal = CTradeDeal();
  m_PreparedDeal.m_bFlag = false;
  for (float& amount : m_PreparedDeal.m_Amounts) amount = 0.0f;
  for (auto& list : m_PreparedDeal.m_Ids)
    for (int32_t& id : list) id = 0;
  // Group 0 takes provinces and group 2 technologies, five of each at most. Unused places stay 0.
  for (size_t i = 0; i < provinces.size() && i < 5; ++i) m_PreparedDeal.m_Ids[0][i] = provinces[i];
  for (size_t i = 0; i < technologies.size() && i < 5; ++i)
    m_PreparedDeal.m_Ids[2][i] = technologies[i];
  return score;
}

// ---- Answers and the country's own steps ----

bool CAIForeignMinister::ShouldWeAcceptTrade(CVXCountryID proposer, const CTradeDeal& deal) {
  CVXCountry* from = CVXCountry::Get(proposer);
  if (from == nullptr) return false;
  if (CVXCheats::_isAcceptDiplo && gCountryControl[proposer] != CONTROL_COMPUTER) return true;
  // A puppet trades with its master and refuses everyone else.
  if (Master(m_Country) != 0 && Master(m_Country) != proposer) return false;
  // The sweetness works as a percentage: 60 wins against draws of 0 to 59, 100 or more is always
  // accepted and 0 or less never.
  return from->CalcDiploDealSweetness(&m_Country, deal) > vxagentrand() % 100;
}

void CAIForeignMinister::CheckLiberation() {
  CVXAI& c = m_Country;
  // Returning here, or in the Axis check below, skips the release of puppets as well as the
  // liberation.
  if (!c.IsDemocratic() || c.AmIAtWar()) return;
  // Only while the Axis has nobody.
  for (auto it = gGlobal.m_Alliances.Head(); !it.IsNone(); it = it.Next()) {
    const auto* alliance = dynamic_cast<const CVXAlliance*>(it.Get());
    if (alliance != nullptr && alliance->IsAxis() && !alliance->Participants().IsEmpty()) return;
  }
  const CVXPreferences* prefs = c.m_pPreferences;
  CVXCountryList vassals;
  c.BuildPossibleVassalList(vassals);
  for (auto it = vassals.Head(); !it.IsNone(); it = it.Next()) {
    const int v = it.Get();
    if (prefs == nullptr || !prefs->m_Liberate.Contains(v)) continue;
    const CVXCountryCreationInfo& record = gGlobal.m_CountryCreation[v];
    // A nation whose capital is a national province of ours isn't freed, nor is one in civil war
    // with us.
    if (c.m_NationalProvinces.Contains(record.m_Capital) || c.HasCivilWar(v)) continue;
    const int government = record.m_IntrinsicGovType;
    // Only nations with an intrinsic government type from 3 to 6 are freed.
    if (government < 3 || government > 6) continue;
    const CProvince* capital = CProvince::GetProvince(record.m_Capital);
    const int draw = vxagentrand() % 100;
    // A chance of 15 in 100, or 1 in 100 when the capital is colonial.
    if (draw < (capital != nullptr && capital->IsColonial() ? 1 : 15)) {
      c.LiberateVassal(v, true, true, false);
      // At most one nation is freed per call.
      break;
    }
  }
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    CVXCountry* puppet = CVXCountry::Get(id);
    if (puppet == nullptr || Master(*puppet) != c.GetCountryID() || c.m_pDiplomacy == nullptr)
      continue;
    const CProvince* capital = puppet->GetCapitalProvince();
    // We must be able to pay for the release, and a puppet with a colonial capital is kept.
    if (c.m_Money < static_cast<float>(c.m_pDiplomacy->GetCost(DIPLO_RELEASE_PUPPET, 0, id)) ||
        (capital != nullptr && capital->IsColonial()))
      continue;
    // Example: relation 100, protect 40, befriend 20, policy 0 at 7 and policy 2 at 6 give 10 - 10
    // + 20 + 10 + 2 + 2 = 34.
    const float p = Rel(c, id) / 10.0f - 10.0f +
                    (prefs != nullptr ? 0.5f * static_cast<float>(prefs->GetProtectVal(id)) +
                                            0.5f * static_cast<float>(prefs->GetBefriendVal(id))
                                      : 0.0f) +
                    static_cast<float>(c.GetPolicy(0) - 5) +
                    2.0f * static_cast<float>(c.GetPolicy(2) - 5);
    // With p at 34 and policy 5 at 4 the limit is 35, a chance of 35 in 300 per call. A limit of 0
    // or less never releases.
    if (vxagentrand() % 300 <
        static_cast<int>(std::lround(p - static_cast<float>(c.GetPolicy(5) - 5))))
      PostGlobalEvent(
          CVXCountry::NewDiplomaticEvent(DIPLO_RELEASE_PUPPET, 2, c.GetCountryID(), id));
  }
}
