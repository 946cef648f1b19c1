// A front's estimates: the odds of an attack, the strength of a group of divisions, the enemy it
// faces most, the enemy divisions facing it and whether it holds still against an enemy.
#include <map>
#include <set>

#include "ai/AI.h"
#include "ai/Front.h"
#include "ai/PassableNeighbour.h"
#include "ai/Preferences.h"
#include "core/Random.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "politics/Diplomacy.h"
#include "politics/War.h"
#include "session/Game.h"
#include "session/Rules.h"

// Turns the state of the map into the figures and yes-or-no answers a front's decisions rest on.
// The odds weigh the attack for terrain and weather before dividing it by the defence, while the
// strength of a group is a plain sum over its divisions. The enemy counts walk the front's own
// provinces and their passable neighbours; the division total is left in nEnemyDivs and the other
// results are returned. Both tests for holding still consult Handicapped, which compares a war's
// age with a preference, but IsPassiveAgainst also draws random numbers, so its answer can differ
// between calls.
float CFront::CalcOdds(float attack, float defence, CProvince& province) {
  if (attack == 0.0f) return 0.0f;
  // Attack is tested first, so zero against zero gives 0. An undefended province gets a huge fixed
  // figure instead of a division by zero.
  if (defence == 0.0f) return 1000000.0f;
  const VLTFrontPrefs& prefs = Prefs();
  CVXOwnerArea* area = province.GetOwnerArea();
  // Only an area of a single province has its defence scaled. A province without a controller
  // takes m_Occupied, as one outside its controller's home area does.
  if (area != nullptr && area->GetProvinces().GetSize() == 1) {
    CVXCountry* controller = province.GetController();
    const bool home = controller != nullptr && controller->GetHomeArea() == area;
    defence *= home ? prefs.m_Owned : prefs.m_Occupied;
  }
  switch (province.GetTerrain()) {
    case TERRAIN_FOREST: attack *= prefs.m_ForestAttack; break;
    case TERRAIN_MOUNTAIN: attack *= prefs.m_MountainAttack; break;
    case TERRAIN_MARSH: attack *= prefs.m_SwampAttack; break;
    case TERRAIN_HILLS: attack *= prefs.m_HillAttack; break;
    case TERRAIN_JUNGLE: attack *= prefs.m_JungleAttack; break;
    case TERRAIN_URBAN: attack *= prefs.m_UrbanAttack; break;
    default: break;
  }
  switch (province.GetWeather()) {
    case 1: attack *= prefs.m_FrozenAttack; break;
    case 3: attack *= prefs.m_SnowAttack; break;
    case 4: attack *= prefs.m_StormAttack; break;
    case 5: attack *= prefs.m_BlizzardAttack; break;
    case 6: attack *= prefs.m_MuddyAttack; break;
    default: break;
  }
  return attack / defence;
}

float CFront::CalcStrengthFactor(CList<CDivision*>* divisions, bool attacking, bool discount,
                                 int province, bool river) {
  float sum = 0.0f;
  if (divisions == nullptr) return sum;
  for (auto it = divisions->Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr)
      sum += it.Get()->CalcStrengthFactor(attacking, discount, province, river);
  return sum;
}

int CFront::CalcMainEnemy() {
  // Counts borders, not provinces: an enemy province touching two of ours counts twice. The order
  // vector keeps the sequence in which enemies were met, so with 3 borders each the one met first
  // wins, where walking the map would favour the lower id. The result is 0 when no enemy borders
  // the front.
  std::map<int, int> counts;
  std::vector<int> order;
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = CProvince::GetProvince(it.Get()->nProvince);
    if (p == nullptr) continue;
    for (int n = 0; n < p->GetUsableNeighborCount(); ++n) {
      CProvince* next = PassableNeighbour(*p, n);
      CVXCountry* controller = next != nullptr ? next->GetController() : nullptr;
      if (controller == nullptr || !m_Country.IsEnemy(controller->GetCountryID())) continue;
      const int id = controller->GetCountryID();
      if (counts[id]++ == 0) order.push_back(id);
    }
  }
  int best = 0, most = 0;
  for (int id : order)
    if (counts[id] > most) {
      best = id;
      most = counts[id];
    }
  return best;
}

void CFront::CalcTotalEnemyDivs() {
  nEnemyDivs = 0;
  const int own = m_Country.GetCountryID();
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = CProvince::GetProvince(it.Get()->nProvince);
    if (p == nullptr) continue;
    for (auto u = p->GetUnitList().Head(); !u.IsNone(); u = u.Next()) {
      CVXUnit* unit = u.Get();
      if (unit == nullptr || !unit->isLandUnit() || unit->GetCountry() == nullptr) continue;
      const CVXDipRelation* relation =
          m_Country.m_pDiplomacy->GetRelation(unit->GetCountry()->GetCountryID());
      if (unit->GetCountry()->GetCountryID() != own && relation != nullptr && relation->m_bAtWar)
        nEnemyDivs += unit->GetTotalSize();
    }
    // Fresh for each front province, so it drops only repeated neighbours of that one province; an
    // enemy province touching two of ours adds its divisions for both.
    std::set<int> visited;
    for (int n = 0; n < p->GetUsableNeighborCount(); ++n) {
      CProvince* next = PassableNeighbour(*p, n);
      CVXCountry* controller = next != nullptr ? next->GetController() : nullptr;
      if (controller == nullptr || !m_Country.IsEnemy(controller->GetCountryID())) continue;
      if (!visited.insert(next->GetNumber()).second) continue;
      for (auto u = next->GetUnitList().Head(); !u.IsNone(); u = u.Next()) {
        CVXUnit* unit = u.Get();
        CVXCountry* original = unit != nullptr ? unit->GetOriginalOwner() : nullptr;
        if (unit != nullptr && unit->isLandUnit() && original != nullptr &&
            m_Country.IsEnemy(original->GetCountryID()))
          nEnemyDivs += unit->GetTotalSize();
      }
    }
  }
}

namespace {

// Days since the war between the two countries began, on the 30-day month; -1 without a war.
int WarDays(CVXCountry& country, int enemy) {
  const CVXWar* war = country.m_pDiplomacy->GetWarWith(enemy);
  if (war == nullptr) return -1;
  // From day 25 of month 2 to day 10 of month 3 is 100 - 85 = 15 days.
  auto days = [](const CDate& d) { return d.year * 360 + d.month * 30 + d.day; };
  return days(CVXGame::GetCurrentDate()) - days(war->m_StartDate);
}

// A handicap holds while its value exceeds the war's age: with 30 it applies on day 29 and ends on
// day 30. Without a war it never applies.
bool Handicapped(CVXCountry& country, const VLTFrontPrefs& prefs, int enemy) {
  const int days = WarDays(country, enemy);
  if (days < 0) return false;
  for (auto it = prefs.GetEnemyHandicap().Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->country == enemy && it.Get()->value > days) return true;
  return false;
}

}  // namespace

bool CFront::IsPassiveAgainst(int country) {
  if (m_Country.CanWeAnnexFromWar(country) && CVXRules::_DiplomacyOn) return true;
  CVXCountry* enemy = CVXCountry::Get(country);
  if (country < 0 || country >= COUNTRY_COUNT || gCountryControl[country] != CONTROL_COMPUTER)
    return false;
  if (auto* ai = dynamic_cast<CVXAI*>(enemy); ai != nullptr && ai->IsControlled()) return false;
  const VLTFrontPrefs& prefs = Prefs();
  for (auto it = prefs.GetPassivity().Head(); !it.IsNone(); it = it.Next()) {
    if (it.Get()->country != country) continue;
    const int v = it.Get()->value;
    // Either of two draws is enough, so with even draws a value of 50 holds the front still about
    // 75 times in 100. The break then ignores later entries for the same country.
    if (vxagentrand() % 100 < v) return true;
    if (vxagentrand() % 100 < v) return true;
    break;
  }
  return Handicapped(m_Country, prefs, country);
}

bool CFront::IsPhonyFront() {
  // The first enemy province alone speaks for the whole front. No random draw is made here, unlike
  // in IsPassiveAgainst.
  if (EnemyProvinces.IsEmpty() || bVsHuman) return false;
  CProvince* p = CProvince::GetProvince(EnemyProvinces.Head().Get()->nProvince);
  CVXCountry* controller = p != nullptr ? p->GetController() : nullptr;
  if (controller == nullptr) return false;
  const int id = controller->GetCountryID();
  return m_Country.CanWeAnnexFromWar(id) || Handicapped(m_Country, Prefs(), id);
}
