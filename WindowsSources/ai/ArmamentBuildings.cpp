// The armament minister's building half: a share of the production budget spent on province
// buildings by their families and preferences, and a reserve of convoy transports and escorts.
#include <algorithm>
#include <cmath>

#include "ai/AI.h"
#include "ai/ArmamentMinister.h"
#include "ai/Preferences.h"
#include "core/Random.h"
#include "country/Country.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "politics/Building.h"
#include "politics/Convoy.h"
#include "politics/Development.h"
#include "session/Game.h"

namespace {

// Any mode other than the three named ones forbids building.
bool ModeAllows(VLTConstructionMode mode, bool war) {
  switch (mode) {
    case CM_YES: return true;
    case CM_ATWAR: return war;
    case CM_NOT_ATWAR: return !war;
    default: return false;
  }
}

float Level(const CProvince& p, int kind) {
  const CBuilding* building = p.GetBuilding(kind);
  return building != nullptr ? building->GetSize() : 0.0f;
}

float MaxSize(int kind) { return CBuilding::GetMaxSize(static_cast<VLTProvinceProject>(kind)); }

// A province and its score, kept best first; an equal score goes behind.
struct SScored {
  CProvince* province;
  float score;
};
// The search stops at the first strictly lower score: a new 5 put into 7, 5, 3 lands just before
// the 3.
void InsertScored(std::vector<SScored>& list, CProvince* province, float score) {
  auto at =
      std::find_if(list.begin(), list.end(), [&](const SScored& s) { return s.score < score; });
  list.insert(at, SScored{province, score});
}

}  // namespace

// A line counts with its whole size until it is fully finished, whereas inProgress below counts
// only what remains: size 4 with 3 done is 4 here and 1 there.
int CAIArmamentMinister::GetSizeBeingBuiltInProv(VLTProvinceProject kind, int province) const {
  int size = 0;
  for (auto it = m_Country.m_Developments.Head(); !it.IsNone(); it = it.Next()) {
    const CDevelopment* line = it.Get();
    if (line == nullptr || !line->IsProvinceDev() || line->IsFullyFinished()) continue;
    const auto* project = static_cast<const CProvinceDevelopment*>(line);
    if (project->m_Type == kind && project->m_Location == province) size += project->m_Size;
  }
  return size;
}

void CAIArmamentMinister::ConstructBuildingsAndConvoyShips() {
  CVXAI& c = m_Country;
  if (c.m_pPreferences == nullptr) return;
  const VLTConstructionPrefs& cp = c.m_pPreferences->m_Construction;
  const int icWhole = c.GetTotalIC();
  const float ic = static_cast<float>(icWhole);
  const bool war = c.AmIAtWar();
  const int year = CVXGame::GetCurrentDate().year;

  // 1.-2. The budget, and what the lines under way take and will add.
  const float budget = cp.m_MaxFactor * ic * (0.05f + c.m_ProductionShare);
  float used = 0.0f;
  int inProgress[PROJECT_COUNT] = {};
  int transports = 0, escorts = 0;
  for (auto it = c.m_Developments.Head(); !it.IsNone(); it = it.Next()) {
    const CDevelopment* line = it.Get();
    if (line == nullptr) continue;
    const int remaining = line->m_Size - line->m_Done;
    if (line->IsProvinceDev() && !line->IsFullyFinished()) {
      used += line->m_Cost;
      const int kind = static_cast<const CProvinceDevelopment*>(line)->m_Type;
      // The range test guards the array index; kind 0 is left out as well.
      if (kind > 0 && kind < PROJECT_COUNT) inProgress[kind] += remaining;
    } else if (line->IsConvoyDev()) {
      const int kind = static_cast<const CConvoyDevelopment*>(line)->m_Type;
      // Lines are turned into ships, batch size times batches left. Their cost is not added to
      // used, so convoys do not reduce the building budget.
      if (kind == CONVOY_DEV_TRANSPORTS)
        transports += CConvoyDevelopment::_BuildSizes[0] * remaining;
      else if (kind == CONVOY_DEV_ESCORTS)
        escorts += CConvoyDevelopment::_BuildSizes[1] * remaining;
    }
  }
  // 3. Nothing to spend (a budget that is not a number spends nothing either).
  if (!(budget - used > 0.0f)) return;

  // 4. How much one order takes.
  const int perBuild = std::clamp(icWhole / 50, 1, 10);
  // How many sizes fit into a year of 360 days: a build time of 100 gives 3, one of 400 gives 0
  // and is raised to 1. A time of 0 is taken as 1 to avoid dividing by zero.
  auto yearly = [](int kind) {
    return std::max(1, 360 / std::max<int>(1, CBuilding::_BuildTimes[kind]));
  };
  auto allowed = [&](VLTConstructionMode mode, int kind) {
    return ModeAllows(mode, war) && c.CanStartProvinceDevelopment(kind, 0);
  };
  std::vector<CNeededBuilding> wanted;
  // Only notes a wish. Nothing is ordered or paid before step 7, so the order in which the
  // families are examined gives none of them priority.
  auto want = [&](int kind, float amount, int province) {
    wanted.push_back(CNeededBuilding{kind, amount, province});
  };

  // 5.1-5.2 A nuclear reactor and a rocket test site.
  auto single = [&](int kind, VLTConstructionMode mode, int maximum, int capacity, int listed) {
    if (!allowed(mode, kind)) return;
    const float maxSize = MaxSize(kind);
    const float have = static_cast<float>(capacity + inProgress[kind]);
    const float room = std::min(static_cast<float>(maximum), maxSize) - have;
    // Any work of this kind under way blocks another order, wherever it is.
    if (room < 1.0f || inProgress[kind] > 0) return;
    int province = listed >= 1 ? listed : c.GetCapital();
    // Once the country has capacity, the first owned province with such a building replaces the
    // listed province or the capital, so the existing site is enlarged.
    if (capacity > 0)
      for (auto it = c.m_OwnedProvinces.Head(); !it.IsNone(); it = it.Next())
        if (CProvince* p = CProvince::GetProvince(it.Get());
            p != nullptr && Level(*p, kind) > 0.0f) {
          province = p->GetNumber();
          break;
        }
    const float amount = std::min(
        {static_cast<float>(perBuild), static_cast<float>(yearly(kind)), room, maxSize - have});
    want(kind, amount, province);
  };
  single(PROJECT_NUCLEAR_REACTOR, cp.m_NuclearMode, cp.m_MaxNuclear, c.GetNuclearCapacity(),
         cp.m_NuclearProv);
  single(PROJECT_ROCKET_TEST_SITE, cp.m_RocketMode, cp.m_MaxRocket, c.GetRocketCapacity(),
         cp.m_RocketProv);

  // 5.3 Industry, as far as the raw materials to spare carry it.
  {
    auto spare = [&](int r) { return c.GetDailyIncome(r) - c.GetDailyExpense(r); };
    // The scarcest material decides, at 2 energy, 1 metal and half a rare material per size. Spare
    // amounts of 20, 8 and 3 allow 10, 8 and 6, so n is 6; a deficit in any of them makes n
    // negative and nothing is built.
    int n = std::min({static_cast<int>(std::floor(spare(RESOURCE_ENERGY) * 0.5f)),
                      static_cast<int>(std::floor(spare(RESOURCE_METAL))),
                      static_cast<int>(std::floor(spare(RESOURCE_RARE_MATERIALS) * 2.0f))});
    // Before the forced year the materials are ignored and n is a tenth of the IC, at least 1. The
    // end year, low manpower or a refusal by the country still sets it to 0 afterwards.
    if (year < cp.m_ForceICUntil) n = std::max(1, icWhole / 10);
    const bool mayBuild = c.CanStartProvinceDevelopment(PROJECT_INDUSTRY, 0);
    if (year > cp.m_ICEndYear || c.GetManPower() < 20.0f || !mayBuild) n = 0;
    n -= inProgress[PROJECT_INDUSTRY];
    if (n >= 1 && (!war || cp.m_ICAtWar)) {
      std::vector<SScored> sites;
      for (auto it = c.m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next()) {
        CProvince* p = CProvince::GetProvince(it.Get());
        if (p == nullptr) continue;
        // With existing industry counting against a province, only listed or national ones can
        // score above 0: a national one with 12 IC gets 188. The 1300 taken off for work under way
        // outweighs both bonuses together, 1200, so such a province drops out.
        float score = -p->GetMaximumIC();
        if (cp.m_ICProvs.Contains(p->GetNumber())) score += 1000.0f;
        if (p->IsNational(c)) score += 200.0f;
        if (GetSizeBeingBuiltInProv(PROJECT_INDUSTRY, p->GetNumber()) > 0) score -= 1300.0f;
        if (score > 0.0f) InsertScored(sites, p, score);
      }
      const float cost = c.CalcProvinceDevCost(PROJECT_INDUSTRY);
      // The number of sizes the remaining budget covers, rounded to nearest: 14.6 left at a cost
      // of 5 gives 3. A cost of zero gives none instead of a division by zero.
      int count = cost > 0.0f ? static_cast<int>(std::lround((budget - used) / cost)) : 0;
      const int cap = std::min(yearly(PROJECT_INDUSTRY), perBuild);
      for (const SScored& site : sites) {
        if (n < 1 || count < 1) break;
        const int room =
            static_cast<int>(std::trunc(MaxSize(PROJECT_INDUSTRY) - site.province->GetMaximumIC()));
        const int amount = std::min({cap, room, n});
        if (amount >= 1)
          want(PROJECT_INDUSTRY, static_cast<float>(amount), site.province->GetNumber());
        // Both the material allowance and the affordable count shrink by what was asked for, and
        // the walk ends when either falls below 1.
        n -= amount;
        count -= amount;
      }
    }
  }

  // 5.4 Anti-air where the industry is.
  if (allowed(cp.m_AAMode, PROJECT_ANTI_AIR)) {
    std::vector<SScored> sites;
    for (auto it = c.m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next()) {
      CProvince* p = CProvince::GetProvince(it.Get());
      if (p == nullptr) continue;
      const float level = Level(*p, PROJECT_ANTI_AIR);
      if (level >= 10.0f) continue;
      float score = p->GetMaximumIC() - level;
      if (cp.m_ICProvs.Contains(p->GetNumber())) score += 1000.0f;
      if (p->IsNational(c)) score += 200.0f;
      // An unlisted national province passes only if its industry exceeds its anti-air level: 15
      // IC at level 3 scores 212, while 3 IC at level 3 scores exactly 200 and is left out.
      if (score > 200.0f) InsertScored(sites, p, score);
    }
    const int third = static_cast<int>(sites.size()) / 3;
    const float cap = static_cast<float>(std::min(yearly(PROJECT_ANTI_AIR), perBuild));
    int taken = 0;
    for (const SScored& site : sites) {
      // The best third of the sites is served, but at least one: 10 sites give 3, and 2 sites give
      // a third of 0 yet the first is still taken.
      if (taken >= 1 && taken >= third) break;
      want(PROJECT_ANTI_AIR,
           std::min(cap, MaxSize(PROJECT_ANTI_AIR) - Level(*site.province, PROJECT_ANTI_AIR)),
           site.province->GetNumber());
      ++taken;
    }
  }

  // 5.5 Forts, radar stations and bases, province by province.
  const bool landFort = allowed(cp.m_LandFortMode, PROJECT_LAND_FORT);
  const bool coastalFort = allowed(cp.m_CoastalFortMode, PROJECT_COASTAL_FORT);
  const bool radar = allowed(cp.m_RadarMode, PROJECT_RADAR);
  const bool airBase = allowed(cp.m_AirBaseMode, PROJECT_AIR_BASE);
  const bool navalBase = allowed(cp.m_NavalBaseMode, PROJECT_NAVAL_BASE);
  for (auto it = c.m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = CProvince::GetProvince(it.Get());
    if (p == nullptr || p->IsBadAttritionProv(&c)) continue;
    const int id = p->GetNumber();
    auto consider = [&](int kind, int maximum) {
      // Room is what the lower of the two limits leaves after the standing level and the work
      // under way. With a limit of 5, level 2.5 and 1 being built it is 1.5; anything below 1 is
      // not worth an order.
      const float room = std::min(static_cast<float>(maximum), MaxSize(kind)) -
                         (Level(*p, kind) + static_cast<float>(GetSizeBeingBuiltInProv(
                                                static_cast<VLTProvinceProject>(kind), id)));
      if (room >= 1.0f) want(kind, std::min(static_cast<float>(yearly(kind)), room), id);
    };
    if (landFort) {
      bool border = cp.m_FortProvs.Contains(id);
      // A province listed for forts skips this walk. Otherwise one neighbour controlled by a
      // listed country is enough; the controller counts, not the owner.
      for (int n = 0; n < p->GetNeighborCount() && !border; ++n) {
        const CProvince* next = p->GetNeighbor(n);
        const CVXCountry* holder = next != nullptr ? next->GetController() : nullptr;
        border = holder != nullptr && cp.m_FortBorders.Contains(holder->GetCountryID());
      }
      if (border) consider(PROJECT_LAND_FORT, cp.m_MaxLandLevel);
    }
    if (coastalFort && p->IsCoastal()) {
      // An empty list means every coastal province with a beach; a filled list replaces that rule
      // entirely.
      const bool listed =
          cp.m_CoastalFortProvs.IsEmpty() ? p->HasBeach() : cp.m_CoastalFortProvs.Contains(id);
      if (listed) consider(PROJECT_COASTAL_FORT, cp.m_MaxCoastalLevel);
    }
    if (radar && cp.m_RadarProvs.Contains(id)) consider(PROJECT_RADAR, cp.m_MaxRadar);
    if (airBase && cp.m_AirBaseProvs.Contains(id)) consider(PROJECT_AIR_BASE, cp.m_MaxAirBase);
    if (navalBase && cp.m_NavalBaseProvs.Contains(id))
      consider(PROJECT_NAVAL_BASE, cp.m_MaxNavalBase);
  }

  // 6. A reserve of convoy ships, for a country with coasts and more than one land area.
  // The home's provinces are walked only for a country of several land areas: the count asks
  // less than the walk, and neither changes anything.
  bool coastalHome = false;
  if (c.GetLandAreas().GetSize() > 1)
    if (CVXOwnerArea* home = c.GetHomeArea())
      for (auto it = home->GetProvinces().Head(); !it.IsNone() && !coastalHome; it = it.Next())
        coastalHome = it.Get() != nullptr && it.Get()->GetOwner() == &c && it.Get()->IsCoastal();
  if (coastalHome) {
    int needed = 0;
    for (auto it = c.m_Convoys.Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr) needed += it.Get()->GetNeededTransports();
    // Aims at a quarter of the convoys' need plus 5, less the transports held and in production. A
    // need of 40 with 6 held and 4 in production leaves 15 - 10 = 5.
    const float wantT = 0.25f * static_cast<float>(needed) + 5.0f -
                        (c.m_Transports + static_cast<float>(transports));
    // Escorts follow the transport shortfall, so with enough transports none are ordered.
    const float wantE = 0.25f * wantT;
    const int sizeT = std::max<int>(1, CConvoyDevelopment::_BuildSizes[0]);
    const int sizeE = std::max<int>(1, CConvoyDevelopment::_BuildSizes[1]);
    // Ships become batches, rounded to nearest: with a batch of 10, a shortfall of 5 gives one and
    // a shortfall of 4 gives none.
    const int nT = static_cast<int>(std::lround(wantT / static_cast<float>(sizeT)));
    const int nE = static_cast<int>(std::lround(wantE / static_cast<float>(sizeE)));
    auto order = [&](int kind, int n, int inProduction, int limit) {
      // The limit is compared with the ships already in production, not with the sum after this
      // order, so a single order may go past it.
      if (n <= 0 || !c.CanStartConvoyDevelopment(kind) || inProduction >= limit) return;
      c.StartConvoyDevelopment(CVXDynamicObject::GetUniqueDynamicID(), kind, n,
                               c.CalcConvoyDevTime(kind, n), c.CalcConvoyDevCost(kind),
                               c.CalcConvoyDevManpower(kind));
    };
    order(CONVOY_DEV_TRANSPORTS, nT, transports, 40);
    order(CONVOY_DEV_ESCORTS, nE, escorts, 20);
  }

  // 7. Buildings drawn at random until the budget is spent.
  while (budget > used && !wanted.empty()) {
    const size_t pick = static_cast<size_t>(vxagentrand()) % wanted.size();
    const CNeededBuilding record = wanted[pick];
    wanted.erase(wanted.begin() + static_cast<std::ptrdiff_t>(pick));
    CProvince* p = CProvince::GetProvince(record.province);
    if (p == nullptr) continue;
    // The maximum is tested again at the draw, counting the lines now in the development list,
    // since the room was worked out before any order of this loop.
    const float size = Level(*p, record.kind) + record.amount +
                       static_cast<float>(GetSizeBeingBuiltInProv(
                           static_cast<VLTProvinceProject>(record.kind), record.province));
    if (MaxSize(record.kind) < size) continue;
    // Cuts off the fraction: a wish for 1.5 becomes an order for 1.
    const int amount = static_cast<int>(record.amount);
    c.StartProvinceDevelopment(CVXDynamicObject::GetUniqueDynamicID(), record.kind, record.province,
                               amount, c.CalcProvinceDevTime(record.kind, amount),
                               c.CalcProvinceDevCost(record.kind),
                               c.CalcProvinceDevManpower(record.kind));
    // Adds the cost of one size whatever the amount, the same figure the order was given as its
    // cost.
    used += c.CalcProvinceDevCost(record.kind);
  }
}
