// The armament minister's tick: the sliders, the pool's ships and air wings deployed, the unit
// mix it builds toward and the division series it orders within its budget.
#include "ai/ArmamentMinister.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/Front.h"
#include "ai/Preferences.h"
#include "core/Debug.h"
#include "core/Random.h"
#include "country/Country.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/Division.h"
#include "military/DivisionKind.h"
#include "military/DivisionTemplate.h"
#include "military/NavalUnit.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "military/UnitServer.h"
#include "politics/Development.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/Rules.h"

namespace {

using Mix = SBuildMix;
static_assert(DIV_INFANTRY == 0 && DIV_MILITIA + 1 == DIV_ESCORT &&
              DIV_FLYING_ROCKET + 1 == DIV_BATTLESHIP && DIV_TRANSPORT + 1 == Mix::TYPE_COUNT);

bool IsLandType(int t) { return t >= DIV_INFANTRY && t <= DIV_MILITIA; }
bool IsAirType(int t) { return t >= DIV_ESCORT && t <= DIV_FLYING_ROCKET; }
bool IsNavalType(int t) { return t >= DIV_BATTLESHIP && t <= DIV_TRANSPORT; }

enum Domain { LAND, AIR, NAVAL };
Domain DomainOf(int t) { return IsAirType(t) ? AIR : IsNavalType(t) ? NAVAL : LAND; }

int DayNumber(const CDate& d) { return d.year * 360 + d.month * 30 + d.day; }

int Round(float x) { return CAIArmamentMinister::RoundCount(x); }

bool Activated(const CVXCountry& c, int type) {
  return type >= 0 && type < DIVISION_TYPE_COUNT && c.m_AllowedDivisions[type];
}

bool HasNavalBase(const CVXCountry& c) { return c.m_NavalBaseCount > 0; }
bool HasAirBase(const CVXCountry& c) { return c.m_AirBaseCount > 0; }

bool DomainAllowed(const CVXCountry& c, int type) {
  switch (DomainOf(type)) {
    case NAVAL: return HasNavalBase(c);
    case AIR: return HasAirBase(c);
    default: return true;
  }
}

// The days from today to 90 days before the game's end.
int DaysLeftBeforeEnd() {
  return DayNumber(gGlobal.m_EndDate) - 90 - DayNumber(CVXGame::GetCurrentDate());
}

template <class Visit>
void ForEachDivision(CVXCountry& c, Visit visit) {
  for (auto u = c.m_Units.Head(); !u.IsNone(); u = u.Next())
    if (CVXUnit* unit = u.Get())
      for (auto d = unit->Head(); !d.IsNone(); d = d.Next())
        if (d.Get() != nullptr) visit(*d.Get());
}

}  // namespace

CAIArmamentMinister::CAIArmamentMinister(CAIKing& king) : CAIPeon(king) {}

namespace {

SBuildMix MixOf(const CVXMilitaryPrefs& block) {
  SBuildMix mix;
  mix.relative = block.m_RelativeBuildScheme;
  mix.maxBatchPeace = block.m_MaxBatchPeace;
  mix.maxBatchWar = block.m_MaxBatchWar;
  mix.maxBatchHomeFront = block.m_MaxBatchHomeFront;
  static_assert(SBuildMix::TYPE_COUNT == DIVISION_TYPE_COUNT);
  static_assert(SBuildMix::KIND_COUNT == BRIGADE_TYPE_COUNT);
  std::copy(std::begin(block.m_DivisionWeights), std::end(block.m_DivisionWeights), mix.types);
  std::copy(std::begin(block.m_BrigadeWeights), std::end(block.m_BrigadeWeights), mix.kinds);
  return mix;
}

}  // namespace

SBuildMix CAIArmamentMinister::ReadMix(const CVXCountry& country) {
  if (country.m_pPreferences != nullptr) return MixOf(country.m_pPreferences->m_Military);
  // A country without preferences builds toward the block's defaults, made only for it: the
  // mix is read at every tick.
  const CVXMilitaryPrefs defaults;
  return MixOf(defaults);
}

float CAIArmamentMinister::Desperation() const { return m_Country.CalcDesperation(); }

int CAIArmamentMinister::RoundCount(float x) {
  // Below 2^23 the whole part toward zero and the rest are exact, and the library call costs
  // several times the sums: it is left the larger values, and those that are no number.
  constexpr float kExactWhole = 8388608.0f;
  if (!(std::fabs(x) < kExactWhole)) return static_cast<int>(std::lround(x));
  const long whole = static_cast<long>(x);
  const float rest = x - static_cast<float>(whole);
  return static_cast<int>(rest >= 0.5f ? whole + 1 : rest <= -0.5f ? whole - 1 : whole);
}

void CAIArmamentMinister::Start() {
  CAIAgent::Start();
  m_Mix = ReadMix(m_Country);
  Tick(1, 0);
}

void CAIArmamentMinister::NotifyTick(int) {
  if (!CVXRules::_ProductionOn) return;
  Tick(1 + vxagentrand() % 2, 0);
  m_Mix = ReadMix(m_Country);
  SetSliders();
  ActOnPlans();
}

// ---- Sliders ----

namespace {

// Of its unit's place a division's current supply use reads only the province and whether the
// commander is a logistics wizard. The unit's other facts (its original owner, movement and
// battles) cost most of the walk's reads, scattered over every unit of the country.
SDivisionUnitFacts SupplyPlaceFacts(const CVXUnit& unit) {
  SDivisionUnitFacts facts;
  facts.province = unit.GetLocation();
  facts.logisticsWizard = unit.HasLogisticsCommander();
  return facts;
}

}  // namespace

CAIArmamentMinister::SSupplyUse CAIArmamentMinister::SupplyUse(CVXCountry& country) {
  SSupplyUse use;
  // A unit's place and the country's doctrine are asked once for all its divisions.
  const CVXUnit* factsOf = nullptr;
  SDivisionUnitFacts facts;
  SRegainCountryAnswers answers;
  ForEachDivision(country, [&](CDivision& d) {
    use.full += d.GetSupplyConsumption();
    const CVXUnit* unit = d.GetUnit();
    if (unit != nullptr && unit != factsOf) {
      facts = SupplyPlaceFacts(*unit);
      factsOf = unit;
    }
    use.current +=
        CurrentSupplyConsumption(d, KindOf(d), unit != nullptr ? &facts : nullptr, answers);
  });
  return use;
}

SSliders CAIArmamentMinister::CalcSliders() {
  CVXAI& c = m_Country;
  const int icWhole = std::max(1, c.GetTotalIC());
  const float ic = static_cast<float>(icWhole);
  const bool war = c.AmIAtWar();
  float cg = c.GetConsumerGoodsNeeded();
  const float cgNeed = cg;

  // 2.-3. The daily supply use and the stock it aims at.
  const SSupplyUse use = SupplyUse(c);
  float daily = std::max(use.full, use.current);
  const float stock = c.m_Supplies;
  const float needed = c.GetTotalSuppliesNeeded();
  float target = 0.0f;
  if (needed > daily && 7.0f * daily > stock) {
    daily = needed;
    target = 7.0f * needed;
  } else {
    target = 7.0f * daily;
  }
  // 4. The share whose output is the daily use.
  const float perIC = gGlobal.GetEconomyVar(1) * (1.0f + 0.01f * c.m_SupplyModifier) *
                      c.GetMinisterModifier(PROD_SUPPLIES);
  float sup = perIC > 0.0f ? daily / perIC / ic : 0.0f;
  // 5. A low or short stock.
  if (stock < 10000.0f) sup += 0.1f;
  if (target > stock) sup *= 1.1f;
  if (daily > stock) sup *= 1.25f;
  // 6. The offensives the fronts plan.
  CVXUnitList offensive;
  if (war)
    for (auto it = m_pKing->GetFrontList()->Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr) it.Get()->CalcUnitsForOffensive(offensive);
  if (war && stock > 0.0f) {
    const float r = (c.CalcOffensiveSupplyCost(&offensive) / stock - 0.8f) / 12.0f;
    if (r > 0.15f)
      sup += 0.15f;
    else if (r > 0.0f)
      sup += r;
  }
  // 7. A full stock.
  const float full25 = static_cast<float>(25 * icWhole);
  if (stock > full25) sup = sup - 0.25f * sup * (stock / full25 - 1.0f);
  sup = std::max(sup, 0.0f);
  // 8. Dissent.
  const float dissent = c.m_Dissent;
  if (dissent > 1.0f) {
    if (war)
      cg += std::max(0.1f, dissent / 100.0f);
    else
      cg = 2.0f * cg;
  } else if (!war && c.m_Money < 300.0f) {
    cg += CVXCountry::IsGreatPower(c.GetCountryID()) ? 0.1f : 0.05f;
  }
  // 9. Consumer goods and supplies within the whole.
  if (cg + sup > 1.0f) {
    cg = std::min(cg, 1.0f);
    sup = std::min(sup, 1.0f);
    if (war && dissent < 35.0f)
      cg = 1.0f - sup;
    else
      sup = 1.0f - cg;
  }
  // 10.-12. Reinforcement, upgrades and production out of the rest.
  const float rest = 1.0f - (cg + sup);
  float upg = c.m_UpgradeICNeed / ic;
  float reinf = c.m_ReinforceICNeed / ic;
  float prod = 0.0f;
  auto topUp = [](float& share, float& left) {
    const float add = std::max(0.0f, std::min(left, 1.0f - share));
    share += add;
    left -= add;
  };
  if (c.GetManPower() < 5.0f) {
    reinf = 0.0f;
    upg = std::min(upg, rest);
    float lines = 0.0f;
    for (auto it = c.m_Developments.Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr && !it.Get()->m_bHalted) lines += it.Get()->m_Cost;
    prod = std::min(lines / ic, rest - upg);
    float left = rest - upg - prod;
    topUp(cg, left);
    topUp(sup, left);
  } else {
    const CVXPreferences* prefs = c.m_pPreferences;
    const float prefReinf = prefs != nullptr ? prefs->m_Reinforcement : 0.1f;
    const float prefUpg = prefs != nullptr ? prefs->m_Upgrading : 0.1f;
    reinf = std::max(0.0f, std::min({reinf, prefReinf, rest}));
    upg = std::max(0.0f, std::min({upg, prefUpg, rest - reinf}));
    float left = rest - reinf - upg;
    if (gGlobal.m_EndDate.year > 0 &&
        DayNumber(gGlobal.m_EndDate) - DayNumber(CVXGame::GetCurrentDate()) <= 99) {
      topUp(cg, left);
      topUp(sup, left);
    }
    prod = left;
  }
  // 13. The consumer goods the people need, as a share of the whole.
  const float total = cg + sup + prod + reinf + upg;
  if (total > 0.0f && cgNeed > cg / total) cg = total * cgNeed;
  SSliders s{cg, sup, prod, reinf, upg};
  // The shares are relative: the host takes no more than the whole, so a sum above it is
  // brought back to it.
  const float sum = s.consumer + s.supplies + s.production + s.reinforcement + s.upgrading;
  if (sum > 1.0f) {
    s.consumer /= sum;
    s.supplies /= sum;
    s.production /= sum;
    s.reinforcement /= sum;
    s.upgrading /= sum;
  }
  return s;
}

void CAIArmamentMinister::SetSliders() {
  const SSliders s = CalcSliders();
  m_Country.ChangeProduction(s.consumer, s.supplies, s.production, s.reinforcement, s.upgrading);
}

// ---- The unit mix ----

VLTDivisionType CAIArmamentMinister::GetTransmuteType(VLTDivisionType type) {
  switch (type) {
    case DIV_INFANTRY:
    case DIV_HQ: return DIV_GARRISON;
    case DIV_CAVALRY:
    case DIV_MECHANIZED: return DIV_MOTORIZED;
    case DIV_MOTORIZED:
    case DIV_PARATROOPER:
    case DIV_MARINE:
    case DIV_BERGSJAEGER:
    case DIV_INTERCEPTOR:
    case DIV_TRANSPORT_PLANE:
    case DIV_TRANSPORT: return DIV_INFANTRY;
    case DIV_LIGHT_ARMOR: return DIV_MECHANIZED;
    case DIV_ARMOR: return DIV_LIGHT_ARMOR;
    case DIV_ESCORT:
    case DIV_TACTICAL_BOMBER: return DIV_MULTI_ROLE;
    case DIV_MULTI_ROLE: return DIV_INTERCEPTOR;
    case DIV_STRATEGIC_BOMBER:
    case DIV_NAVAL_BOMBER:
    case DIV_CAS: return DIV_TACTICAL_BOMBER;
    case DIV_FLYING_BOMB: return DIV_STRATEGIC_BOMBER;
    case DIV_FLYING_ROCKET: return DIV_FLYING_BOMB;
    case DIV_BATTLESHIP: return DIV_BATTLECRUISER;
    case DIV_LIGHT_CRUISER: return DIV_DESTROYER;
    case DIV_HEAVY_CRUISER: return DIV_LIGHT_CRUISER;
    case DIV_BATTLECRUISER: return DIV_HEAVY_CRUISER;
    case DIV_DESTROYER: return DIV_SUBMARINE;
    case DIV_CARRIER:
    case DIV_SUBMARINE: return DIV_TRANSPORT;
    default: return DIV_MILITIA;
  }
}

void CAIArmamentMinister::EvaluateNeeds() {
  std::fill(std::begin(m_Wanted), std::end(m_Wanted), 0);
  if (!m_Mix.relative) {
    std::copy(std::begin(m_Ordered), std::end(m_Ordered), std::begin(m_Have));
    m_DivisionTotal = 0;
    for (int n : m_Have) m_DivisionTotal += n;
    return;
  }
  std::fill(std::begin(m_Ordered), std::end(m_Ordered), 0);
  std::fill(std::begin(m_Have), std::end(m_Have), 0);
  m_DivisionTotal = 0;
  auto count = [&](int type, int n) {
    if (type < 0 || type >= Mix::TYPE_COUNT) return;
    m_Have[type] += n;
    m_DivisionTotal += n;
  };
  ForEachDivision(m_Country, [&](CDivision& d) { count(d.type, 1); });
  for (auto it = m_Country.m_ForcePool.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr) count(it.Get()->type, 1);
  for (auto it = m_Country.m_Developments.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->IsDivisionDev())
      count(static_cast<CDivisionDevelopment*>(it.Get())->m_Type,
            it.Get()->m_Size - it.Get()->m_Done);
}

VLTDivisionType CAIArmamentMinister::MostNeeded() {
  const CVXCountry& c = m_Country;
  const bool naval = HasNavalBase(c), air = HasAirBase(c);
  // 1.-2. The domains' targets, corrected by the bases.
  // Each domain's types are one run of ids, summed in their order.
  float l = 0.0f, a = 0.0f;
  for (int t = DIV_INFANTRY; t <= DIV_MILITIA; ++t) l += m_Mix.types[t];
  for (int t = DIV_ESCORT; t <= DIV_FLYING_ROCKET; ++t) a += m_Mix.types[t];
  float land = l / 100.0f, airT = a / 100.0f;
  float navalT = 1.0f - airT - land;
  constexpr float kNone = 0.000001f;
  if (naval && !air) {
    land += 0.75f * airT;
    navalT += 0.25f * airT;
    airT = kNone;
  } else if (air && !naval) {
    land += 0.75f * navalT;
    airT += 0.25f * navalT;
    navalT = kNone;
  } else if (!air && !naval) {
    land += airT + navalT;
    airT = navalT = kNone;
  }
  // 3. The domains' shares.
  int landCount = 0, airCount = 0;
  for (int t = DIV_INFANTRY; t <= DIV_MILITIA; ++t) landCount += m_Have[t];
  for (int t = DIV_ESCORT; t <= DIV_FLYING_ROCKET; ++t) airCount += m_Have[t];
  const int navalCount = m_DivisionTotal - landCount - airCount;
  const float total = static_cast<float>(std::max(1, m_DivisionTotal));
  auto share = [&](int n) { return std::max(kNone, static_cast<float>(n) / total); };
  // 4. The domain furthest below its target; ties to land, then air.
  const float landRatio = share(landCount) / land;
  const float airRatio = share(airCount) / airT;
  const float navalRatio = share(navalCount) / navalT;
  Domain domain = LAND;
  float best = landRatio;
  if (air && airT > 0.0001f && airRatio < best) {
    domain = AIR;
    best = airRatio;
  }
  if (naval && navalT > 0.0001f && navalRatio < best) domain = NAVAL;
  // 5. Desperation.
  const float d = Desperation();
  if (d > 0.1f) domain = LAND;
  const CVXPreferences* prefs = c.m_pPreferences;
  if (d > (prefs != nullptr ? prefs->m_Desperation : 0.3f)) {
    const float x = static_cast<float>(vxagentrand() % 100) / 100.0f;
    if (0.5f * d > x) return DIV_MILITIA;
    if (d > x) return Activated(c, DIV_INFANTRY) ? DIV_INFANTRY : DIV_MILITIA;
  }
  // 6. What the mix wants of each type, given to the first available substitute.
  if (m_Mix.relative) std::fill(std::begin(m_Wanted), std::end(m_Wanted), 0);
  for (int t = 0; t < Mix::TYPE_COUNT; ++t) {
    // A type the mix does not weigh adds nothing to its substitute: no need to find it.
    if (m_Mix.types[t] == 0.0f) continue;
    int u = t;
    bool found = false;
    // Each type at most once: the chain ends at militia, which stands for itself.
    for (int step = 0; step <= Mix::TYPE_COUNT && !found; ++step) {
      if (Activated(c, u) && DomainAllowed(c, u))
        found = true;
      else
        u = GetTransmuteType(static_cast<VLTDivisionType>(u));
    }
    if (!found) continue;
    m_Wanted[u] += m_Mix.relative
                       ? Round(m_Mix.types[t] / 100.0f * static_cast<float>(m_DivisionTotal))
                       : Round(m_Mix.types[t]);
  }
  // 7. The rest of the total to the chosen domain's first available type.
  const int start = domain == LAND ? DIV_INFANTRY : domain == AIR ? DIV_INTERCEPTOR : DIV_SUBMARINE;
  int filler = start;
  bool fillerFound = false;
  for (int step = 0; step <= Mix::TYPE_COUNT && !fillerFound; ++step) {
    if (Activated(c, filler))
      fillerFound = true;
    else
      filler = GetTransmuteType(static_cast<VLTDivisionType>(filler));
  }
  if (fillerFound) {
    int sum = 0;
    for (int n : m_Wanted) sum += n;
    if (sum < m_DivisionTotal) m_Wanted[filler] += m_DivisionTotal - sum;
  }
  // 8. The type of the domain with the greatest shortfall; a later type wins a tie.
  const int first = domain == LAND ? DIV_INFANTRY : domain == AIR ? DIV_ESCORT : DIV_BATTLESHIP;
  const int last = domain == LAND ? DIV_MILITIA : domain == AIR ? DIV_FLYING_ROCKET : DIV_TRANSPORT;
  VLTDivisionType choice = DIV_INFANTRY;
  float bestScore = 0.0f;
  for (int t = first; t <= last; ++t) {
    if (m_Mix.types[t] < 0.01f || m_Have[t] > m_Wanted[t] || !Activated(c, t)) continue;
    const float score = m_Mix.relative ? static_cast<float>(m_Wanted[t] - m_Have[t])
                                       : static_cast<float>(m_Wanted[t]) /
                                             static_cast<float>(std::max(1, m_Have[t]));
    if (score >= bestScore) {
      bestScore = score;
      choice = static_cast<VLTDivisionType>(t);
    }
  }
  return choice;
}

// ---- Ordering divisions ----

void CAIArmamentMinister::ChooseAttachment(VLTDivisionType type, VLTDivisionExtra& kind,
                                           int& model) {
  CVXCountry& c = m_Country;
  kind = EXTRA_NONE;
  model = -1;
  auto take = [&](int k) {
    kind = static_cast<VLTDivisionExtra>(k);
    model = c.GetLatestBrigadeModel(k);
  };
  constexpr int kPolice = 12;
  if (type == DIV_HQ) {
    take(EXTRA_ANTI_AIR);
  } else if (type == DIV_GARRISON) {
    if (!c.IsDemocratic() && vxagentrand() % 3 < 2)
      take(kPolice);
    else
      take(vxagentrand() % 2 == 0 ? EXTRA_ANTI_TANK : EXTRA_ANTI_AIR);
  } else if (type == DIV_CARRIER) {
    take(EXTRA_CAG);
  } else {
    float r = static_cast<float>(vxagentrand() % 100);
    for (int k = 0; k < Mix::KIND_COUNT; ++k) {
      const auto extra = static_cast<VLTDivisionExtra>(k);
      const bool sameService = IsLandType(type)    ? CDivision::IsLand(extra)
                               : IsNavalType(type) ? CDivision::IsNaval(extra)
                                                   : false;
      if (!sameService) continue;
      const float weight = m_Mix.kinds[k];
      if (CVXCountry::CanAttach(extra, type) && c.m_AllowedBrigades[k] && weight > r) {
        take(k);
        return;
      }
      r = std::trunc(r - weight);
    }
  }
}

int CAIArmamentMinister::SeriesTime(VLTDivisionType type, VLTDivisionExtra kind, int model,
                                    int brigadeModel, int n) const {
  return m_Country.CalcDivisionDevTime(type, kind, model, brigadeModel, n);
}

void CAIArmamentMinister::ActOnPlans() {
  CVXAI& c = m_Country;
  DeployFinished();
  if (c.GetManPower() < 5.0f) return;
  ConstructBuildingsAndConvoyShips();
  EvaluateNeeds();
  VLTDivisionType type = MostNeeded();

  const float ic = static_cast<float>(c.GetTotalIC());
  const float budget = ic * c.m_ProductionShare;
  float used = 0.0f;
  for (auto it = c.m_Developments.Head(); !it.IsNone(); it = it.Next()) {
    CDevelopment* line = it.Get();
    if (line == nullptr || line->IsFullyFinished()) continue;
    if (type == DIV_MILITIA &&
        !(line->IsDivisionDev() && static_cast<CDivisionDevelopment*>(line)->m_Type == DIV_MILITIA))
      continue;
    used += line->m_Cost;
  }
  const CDate today = CVXGame::GetCurrentDate();
  while (budget > used) {
    // 1.-2. The brigade and the model.
    VLTDivisionExtra kind = EXTRA_NONE;
    int brigadeModel = -1;
    ChooseAttachment(type, kind, brigadeModel);
    const int model = c.GetLatestDivisionModel(type);
    const int extraModel = brigadeModel < 0 ? 0 : brigadeModel;
    // 3. The series' length.
    int n = c.GetTotalIC() > 39 ? 99 : (IsLandType(type) ? 99 : 1);
    if (type == DIV_GARRISON || type == DIV_MILITIA) n = 1;
    const int single = SeriesTime(type, kind, model, extraModel, 1);
    // 4. Not past the next model's coming.
    if (const CDivisionTemplate* next = gGlobal.FindDivisionTemplate(type, model + 1)) {
      CDate coming{};
      coming.year = static_cast<int16_t>(next->year);
      const int comingDay = DayNumber(coming) + 9 * 30;
      const int until = comingDay - DayNumber(today);
      if (until > 0)
        n = std::max(1, std::min(n, until / (single + 1) + 1));
      else
        n = 1;
    }
    // 5. The time limit.
    int limit = m_Mix.maxBatchPeace;
    if (c.AmIAtWar()) {
      bool threatened = false;
      if (CVXOwnerArea* home = c.GetHomeArea())
        for (auto it = home->GetNeighbors().Head(); !it.IsNone() && !threatened; it = it.Next()) {
          CVXOwnerArea* area = it.Get() != nullptr ? it.Get()->area : nullptr;
          CVXCountry* holder = area != nullptr ? area->GetOwner() : nullptr;
          threatened = holder != nullptr && c.IsEnemy(holder->GetCountryID());
        }
      limit = threatened && c.CalcDailyManpower() * 180.0f > c.GetManPower()
                  ? m_Mix.maxBatchHomeFront
                  : m_Mix.maxBatchWar;
    }
    const int daysLeft = DaysLeftBeforeEnd();
    limit = std::min(limit, daysLeft);
    // 6. A series that fits the limit.
    while (n > 1 && SeriesTime(type, kind, model, extraModel, n) > limit) --n;
    if (SeriesTime(type, kind, model, extraModel, n) > limit) {
      if (single < daysLeft)
        n = 1;
      else
        return;
    }
    // 7. The manpower it takes.
    const float perUnit = c.CalcDivisionDevManpower(type, kind, model, extraModel);
    while (n >= 1 && static_cast<float>(n) * perUnit > c.GetManPower()) --n;
    if (n < 1) return;
    // 8. Start it.
    LogAI("%s starts building %d %s with %s attachment.", c.GetName(), n, CDivision::GetName(type),
          CDivision::GetName(kind));
    const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
    const int days = std::max(1, SeriesTime(type, kind, model, extraModel, n));
    const float cost = c.CalcDivisionDevCost(type, kind, model, extraModel);
    const char* name = n == 1 ? CVXUnitServer::GetDivisionName(&c, type) : "";
    // The days until the line at the head of the list is done, before this one joins it.
    int headDays = -1;
    if (!c.m_Developments.IsEmpty() && c.m_Developments.Head().Get() != nullptr)
      headDays = DayNumber(c.m_Developments.Head().Get()->m_EndDate) - DayNumber(today);
    c.StartDivisionDevelopment(id, type, kind, c.GetActingCapital(), name, model, extraModel, n,
                               days, cost, perUnit);
    m_Ordered[type] += n;
    m_Have[type] += n;
    m_DivisionTotal += n;
    used += cost;
    // A series that costs nothing never fills the budget: it is the last one of this step.
    if (!(cost > 0.0f)) return;
    // 9. Land series first in the list; militia only when it is done before the line at the
    // head.
    if (type == DIV_MILITIA) {
      if (headDays >= 0 && days < headDays) c.PrioDevelopment(id, 999);
    } else if (IsLandType(type)) {
      c.PrioDevelopment(id, 999);
    }
    // 10. The next type.
    type = MostNeeded();
  }
}
