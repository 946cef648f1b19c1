// The country's resources: its stock operations, the daily economy, the income, expense and need
// figures, daily manpower, dissent drift, resource events and the balance texts.
#include "country/CountryEconomy.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <set>
#include <string>
#include <string_view>

#include "country/Country.h"
#include "country/NationalProvinces.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/DivisionKind.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "session/Difficulty.h"
#include "session/Game.h"
#include "session/Rules.h"

namespace {

constexpr float kManpowerCap = 9999.0f;

float Eco(int index) { return gGlobal.GetEconomyVar(index); }

// The off-map record's amount of a resource.
float OffMap(const CTradeDeal& deal, int resource) {
  switch (resource) {
    case RESOURCE_OIL: return deal.m_Amounts[CTradeDeal::OIL];
    case RESOURCE_ENERGY: return deal.m_Amounts[CTradeDeal::ENERGY];
    case RESOURCE_METAL: return deal.m_Amounts[CTradeDeal::METAL];
    case RESOURCE_RARE_MATERIALS: return deal.m_Amounts[CTradeDeal::RARE_MATERIALS];
    case RESOURCE_MONEY: return deal.m_Amounts[CTradeDeal::MONEY];
    case RESOURCE_SUPPLIES: return deal.m_Amounts[CTradeDeal::SUPPLIES];
    default: return 0.0f;
  }
}

void AddFloor0(float& stock, float amount) { stock = std::max(0.0f, stock + amount); }

// Takes what ic points of industry use, as far as the stocks reach; the share serviced is taken
// of all three alike, so no stock goes below 0 and nothing is booked that was not there.
float TickUpTo(CVXCountry& c, float ic) {
  if (!(ic > 0.0f)) return 0.0f;
  float share = 1.0f;
  share = std::min(share, c.m_Energy / (2.0f * ic));
  share = std::min(share, c.m_Metal / ic);
  share = std::min(share, c.m_RareMaterials / (0.5f * ic));
  share = std::max(0.0f, share);
  const float used = ic * share;
  c.m_Energy = std::max(0.0f, c.m_Energy - 2.0f * used);
  c.m_Metal = std::max(0.0f, c.m_Metal - used);
  c.m_RareMaterials = std::max(0.0f, c.m_RareMaterials - 0.5f * used);
  c.m_EnergyUse += 2.0f * used;
  c.m_MetalUse += used;
  c.m_RareMaterialsUse += 0.5f * used;
  return used;
}

std::string& TextBuffer() {
  static std::string text;
  return text;
}

}  // namespace

int RoundHalfAwayFromZero(float value) {
  if (!std::isfinite(value)) return 0;
  const double r = std::round(static_cast<double>(value));
  if (r > 2147483647.0) return 2147483647;
  if (r < -2147483647.0) return -2147483647;
  return static_cast<int>(r);
}

// ---- Stocks ----

float& CVXCountry::Account(int account, int resource) {
  static float sink;
  if (account < 0 || account >= DAILY_ACCOUNT_COUNT || resource < 0 || resource >= RESOURCE_COUNT) {
    sink = 0.0f;
    return sink;
  }
  return m_DailyAccounts[account * RESOURCE_COUNT + resource];
}

float CVXCountry::Account(int account, int resource) const {
  if (account < 0 || account >= DAILY_ACCOUNT_COUNT || resource < 0 || resource >= RESOURCE_COUNT)
    return 0.0f;
  return m_DailyAccounts[account * RESOURCE_COUNT + resource];
}

void CVXCountry::AddResource(int resource, float amount) {
  switch (resource) {
    case RESOURCE_OIL: AddOil(amount); break;
    case RESOURCE_ENERGY: AddEnergy(amount); break;
    case RESOURCE_METAL: AddMetal(amount); break;
    case RESOURCE_RARE_MATERIALS: AddRareMaterials(amount); break;
    case RESOURCE_MONEY: AddMoney(amount); break;
    case RESOURCE_SUPPLIES: AddSupplies(amount); break;
    default: break;
  }
}

float CVXCountry::GetTradeEfficiency(int toward) const {
  return toward >= 0 && toward < COUNTRY_COUNT ? m_TradeEfficiency[toward] : 1.0f;
}

void CVXCountry::TickResources(float ic) { TickUpTo(*this, ic); }

bool CVXCountry::HasResourcesFor(float ic) const {
  if (!(ic > 0.0f)) return true;
  return m_Energy >= 2.0f * ic && m_Metal >= ic && m_RareMaterials >= 0.5f * ic;
}

float CVXCountry::GetICFromResources() const {
  const float energy = (m_Energy - Account(ACC_GIVEN_AWAY, RESOURCE_ENERGY)) / 2.0f;
  const float metal = m_Metal - Account(ACC_GIVEN_AWAY, RESOURCE_METAL);
  const float rare = 2.0f * (m_RareMaterials - Account(ACC_GIVEN_AWAY, RESOURCE_RARE_MATERIALS));
  return std::max(0.0f, std::min(energy, std::min(metal, rare)));
}

float CVXCountry::GetPolicyFactor(int factor) const {
  const float neutral = factor == POLICY_GEARING_BONUS ? 0.0f : 1.0f;
  if (m_pDomesticPolicy == nullptr) return neutral;
  switch (factor) {
    case POLICY_PROD_TIME_AND_COST: return m_pDomesticPolicy->GetProdTimeAndCostMod();
    case POLICY_GEARING_BONUS: return m_pDomesticPolicy->GetGearingBonusMod();
    case POLICY_CG_TO_MONEY: return m_pDomesticPolicy->GetCGToMoneyMod();
    case POLICY_TOTAL_IC: return m_pDomesticPolicy->GetTotalICMod();
    case POLICY_MANPOWER_GROWTH: return m_pDomesticPolicy->GetManpowerGrowthMod();
    case POLICY_MANPOWER_EXPERIENCE: return m_pDomesticPolicy->GetManpowerExpMod();
    case POLICY_DISSENT_SPEED: return m_pDomesticPolicy->GetDissentSpeedMod();
    default: return 1.0f;
  }
}

SDivisionDraw DivisionDraw(const CDivision& division) {
  SDivisionDraw draw;
  draw.supply = division.GetCurrentSupplyConsumption();
  draw.fuel = division.GetCurrentFuelConsumption();
  draw.kind = division.IsAir() ? 1 : division.IsNaval() ? 2 : 0;
  draw.offensive = division.HasOffensive();
  draw.deployed = division.GetUnit() != nullptr;
  return draw;
}

namespace {
// Of the facts of a division's unit, those its supplies and fuel read: where it stands, whether
// it moves, whether an army is aboard a fleet, and its commander's logistics. The rest (its
// owner, its battles, its retreat) lie elsewhere in the unit and in its country: not read.
// Where it stands, its path and its commander are read by every draw.
void ReadPlace(const CVXUnit& unit, SDivisionUnitFacts& facts) {
  facts.province = unit.GetLocation();
  facts.moving = unit.IsMoving();
  facts.logisticsWizard = unit.HasLogisticsCommander();
}

// Whether an army is aboard a fleet lies on a line of its own.
void ReadAboard(const CVXUnit& unit, SDivisionUnitFacts& facts) {
  if (unit.isLandUnit())
    facts.aboardFleet = static_cast<const CVXLandUnit&>(unit).carryingFleet != nullptr;
}

SDivisionUnitFacts DrawFacts(const CVXUnit& unit) {
  SDivisionUnitFacts facts;
  ReadPlace(unit, facts);
  ReadAboard(unit, facts);
  return facts;
}

// Only the fuel of a division standing still, neither a ship nor an air wing, asks whether its
// army is aboard a fleet, and not even that when it uses no fuel: its fuel before its unit's
// state is asked, as CurrentFuelConsumption starts with it, is then +0, which the rest only
// scales or answers with 0, +0 too. A division that uses fuel has it asked.
bool AsksAboard(const CDivision& division, EDivisionKind kind, const SDivisionUnitFacts& facts) {
  if (kind == EDivisionKind::Naval || kind == EDivisionKind::Air || facts.moving) return false;
  if (division.fuelconsumption != 0.0f) return true;
  float f = division.max_strength / 100.0f * division.fuelconsumption;
  if (division.max_strength != 0.0f) f *= division.strength / division.max_strength;
  return f != 0.0f || std::signbit(f);
}

// The draw of one division of a walk, inline in the day's income walk, which asks it of every
// division of the own and allied forces; today is the game's date, read once for the walk.
// aboardKnown: facts tells whether its unit's army is aboard a fleet. The income walk leaves it
// to the first division of the unit that asks it: most armies use no fuel.
[[gnu::always_inline]] inline SDivisionDraw WalkDraw(const CDivision& division, const CDate& today,
                                                     const CVXUnit*& factsOf,
                                                     SDivisionUnitFacts& facts, bool& aboardKnown,
                                                     SRegainCountryAnswers& answers) {
  const CVXUnit* unit = division.GetUnit();
  if (unit != nullptr && unit != factsOf) {
    facts = SDivisionUnitFacts{};
    ReadPlace(*unit, facts);
    factsOf = unit;
    aboardKnown = false;
  }
  const SDivisionUnitFacts* known = unit != nullptr ? &facts : nullptr;
  // The class asked once for the supplies, the fuel and the draw's kind: a division is of one
  // class only.
  const EDivisionKind kind = KindOf(division);
  SDivisionDraw draw;
  draw.supply = CurrentSupplyConsumption(division, kind, known, answers);
  if (known != nullptr && !aboardKnown && AsksAboard(division, kind, facts)) {
    ReadAboard(*unit, facts);
    aboardKnown = true;
  }
  draw.fuel = CurrentFuelConsumption(division, kind, known);
  draw.kind = kind == EDivisionKind::Air ? 1 : kind == EDivisionKind::Naval ? 2 : 0;
  draw.offensive = division.offensive > today;  // HasOffensive
  draw.deployed = unit != nullptr;
  return draw;
}
}  // namespace

SDivisionDraw DivisionDraw(const CDivision& division, const CVXUnit*& factsOf,
                           SDivisionUnitFacts& facts, SRegainCountryAnswers& answers) {
  // The caller keeps facts for the next division: they are read whole.
  if (const CVXUnit* unit = division.GetUnit(); unit != nullptr && unit != factsOf) {
    facts = DrawFacts(*unit);
    factsOf = unit;
  }
  bool aboardKnown = true;
  return WalkDraw(division, CVXGame::GetCurrentDate(), factsOf, facts, aboardKnown, answers);
}

// ---- Daily figures ----

float CVXCountry::GetSupplyProduction(float share, bool consume) {
  const float ic = static_cast<float>(m_TotalIC) * share;
  // The stocks pay for what they can; the supplies come of the whole share of IC.
  if (consume) TickResources(ic);
  return ic * Eco(1) * (1.0f + 0.01f * m_SupplyModifier) * GetMinisterModifier(PROD_SUPPLIES);
}

float CVXCountry::GetMoneyIncome(float share) const {
  return Eco(3) * share * static_cast<float>(m_TotalIC) * GetMinisterModifier(RESOURCE_MONEY) *
         GetPolicyFactor(POLICY_CG_TO_MONEY);
}

float CVXCountry::GetDailyIncome(int resource) const {
  if (resource < 0 || resource >= RESOURCE_COUNT) return 0.0f;
  float income = Account(ACC_PRODUCED, resource) + Account(ACC_CONVOY_IN, resource) +
                 Account(ACC_FROM_PUPPETS, resource) + Account(ACC_TRADE_IN, resource);
  income += std::max(0.0f, OffMap(m_FreeProduction, resource));
  income += std::max(0.0f, Account(ACC_CONVERTED, resource));
  return income;
}

namespace {
float ExpenseBase(const CVXCountry& c, int r) {
  float e =
      c.Account(ACC_TRADE_OUT, r) + c.Account(ACC_TO_MASTER, r) + c.Account(ACC_CONVOY_OUT, r);
  e += std::max(0.0f, -c.Account(ACC_CONVERTED, r));
  e += std::max(0.0f, -OffMap(c.m_FreeProduction, r));
  switch (r) {
    case RESOURCE_OIL:
      e += c.m_UnitConsumption[UACC_OWN_FUEL] + c.m_UnitConsumption[UACC_ALLIED_FUEL];
      break;
    case RESOURCE_SUPPLIES:
      e += c.m_UnitConsumption[UACC_OWN_SUPPLIES] + c.m_UnitConsumption[UACC_ALLIED_SUPPLIES];
      break;
    case RESOURCE_MONEY: e += c.m_ResearchCost; break;
    default: break;
  }
  return e;
}
}  // namespace

float CVXCountry::GetDailyExpense(int resource) const {
  if (resource < 0 || resource >= RESOURCE_COUNT) return 0.0f;
  float e = ExpenseBase(*this, resource);
  if (resource == RESOURCE_ENERGY) e += m_EnergyUse;
  if (resource == RESOURCE_METAL) e += m_MetalUse;
  if (resource == RESOURCE_RARE_MATERIALS) e += m_RareMaterialsUse;
  return e;
}

float CVXCountry::GetDailyNeed(int resource) const {
  if (resource < 0 || resource >= RESOURCE_COUNT) return 0.0f;
  float e = ExpenseBase(*this, resource);
  if (resource == RESOURCE_ENERGY || resource == RESOURCE_METAL ||
      resource == RESOURCE_RARE_MATERIALS)
    e += Account(ACC_IC_NEED, resource);
  return e;
}

float CVXCountry::GetTotalSuppliesNeeded() const {
  return m_SupplyExpense -
         (m_UnitConsumption[UACC_OWN_SUPPLIES] + m_UnitConsumption[UACC_ALLIED_SUPPLIES]) +
         m_UnitConsumption[UACC_TERRITORY_SUPPLIES];
}

float CVXCountry::GetTotalOilNeeded() const {
  return GetDailyExpense(RESOURCE_OIL) -
         (m_UnitConsumption[UACC_OWN_FUEL] + m_UnitConsumption[UACC_ALLIED_FUEL]) +
         m_UnitConsumption[UACC_TERRITORY_FUEL];
}

float CVXCountry::GetAverageDailyIncome(int resource) const {
  if (resource < 0 || resource >= RESOURCE_COUNT) return 0.0f;
  const CIncomeHistory& history = m_IncomeHistory[resource];
  if (history.IsEmpty()) return GetDailyIncome(resource);
  return history.Mean();
}

namespace {
// The day's manpower of the country, its national provinces read as a set already, summed over
// the provinces it controls as they are given, in the order of its list. What it reads of the
// country is read when it is made.
class CManpowerSum {
 public:
  CManpowerSum(const CVXCountry& c, const CNationalProvinces& national)
      : m_Country(const_cast<CVXCountry&>(c)), m_National(national) {
    const CProvince* capital = CProvince::GetProvince(c.m_Capital);
    m_Continent = capital ? capital->GetContinent() : -1;
    m_Home = c.GetHomeArea();
    m_AtWar = c.AmIAtWar();
    m_Security = c.GetMinisterPersonality(MinisterOfSecurity);
    m_Staff = c.GetMinisterPersonality(ChiefOfStaff);
    m_Policy = c.GetPolicyFactor(POLICY_MANPOWER_GROWTH);
    m_Difficulty = CDifficulty::GetDiffMod(c.GetCountryID(), DIFF_MANPOWER);
    m_Relative = c.m_RelativeManpower;
    m_OffMap = c.m_FreeProduction.m_Amounts[CTradeDeal::MANPOWER];
  }
  void Add(const CProvince& p) { Add(p, m_National.IsNational(p, m_Country)); }
  // The same where the caller knows already whether the province is national.
  void Add(const CProvince& p, bool national) {
    const CVXOwnerArea* acting = m_Home;
    if (m_AtWar && p.GetOwnerArea() != acting) return;
    // The home area first: most provinces lie in it, and their continent is then not read.
    const bool remote = p.GetOwnerArea() != m_Home && p.GetContinent() != m_Continent;
    const float f = remote ? Eco(19) : 1.0f;
    const float mp = static_cast<float>(p.GetManpower());
    if (national) {
      m_Sum += mp * Eco(17) * f;
    } else {
      m_Sum += mp * Eco(18) * f;
      if (m_Security == 21) m_Sum += mp * 0.05f * Eco(17) * f;
      if (m_Security == 25) m_Sum += mp * 0.1f * Eco(17) * f;
    }
  }
  float Total() const {
    float sum = m_Sum;
    if (m_Staff == 35) sum *= 1.25f;
    if (m_Security == 26) sum *= 0.9f;
    if (m_Security == 25) sum *= 1.1f;
    sum *= m_Policy;
    return (1.0f + m_Difficulty) * sum * m_Relative + m_OffMap;
  }

 private:
  CVXCountry& m_Country;
  const CNationalProvinces& m_National;
  int m_Continent = -1;
  const CVXOwnerArea* m_Home = nullptr;
  bool m_AtWar = false;
  int m_Security = 0, m_Staff = 0;
  float m_Policy = 1.0f, m_Difficulty = 0.0f, m_Relative = 1.0f, m_OffMap = 0.0f;
  float m_Sum = 0.0f;
};

float DailyManpower(const CVXCountry& c, const CNationalProvinces& national) {
  CManpowerSum sum(c, national);
  for (auto it = c.m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next())
    if (const CProvince* p = CProvince::GetProvince(it.Get())) sum.Add(*p);
  return sum.Total();
}
}  // namespace

float CVXCountry::CalcDailyManpower() const {
  return DailyManpower(*this, CNationalProvinces(m_NationalProvinces));
}

// Less at war, as the policy and the ministers ask, easier at a lower difficulty.
float CVXCountry::GetConsumerGoodsNeeded() const {
  float needed = AmIAtWar() ? 0.1f : 0.2f;
  if (m_pDomesticPolicy) needed *= m_pDomesticPolicy->GetCGDemandMod();
  needed *= 1.0f - CDifficulty::GetDiffMod(GetCountryID(), DIFF_DISSENT);
  const float divisor = Eco(2);
  if (divisor != 0.0f) needed /= divisor;
  needed *= GetMinisterModifier(PROD_CONSUMER_GOODS);
  return std::clamp(needed, 0.01f, 0.9f);
}

float CVXCountry::GetDissentProgress(float cgShare) const {
  if (!CVXRules::_ProductionOn) return 0.0f;
  const float needed = GetConsumerGoodsNeeded();
  float v = Eco(2) * cgShare - needed;
  auto& self = const_cast<CVXCountry&>(*this);
  const float p = self.GetSupplyProduction(m_SupplyShare, false) +
                  Account(ACC_TRADE_IN, RESOURCE_SUPPLIES) +
                  Account(ACC_TRADE_OUT, RESOURCE_SUPPLIES);
  if (m_SupplyExpense > m_Supplies && m_SupplyExpense > p) {
    const float q = self.GetSupplyProduction(1.0f - needed, false);
    if (q > p) v += (1.0f - p / q) * -0.5f;
  }
  // A speed of 0 from a policy or minister would divide by zero below.
  const float speed =
      std::max(0.01f, GetPolicyFactor(POLICY_DISSENT_SPEED) * GetMinisterDissentModifier());
  if (v < 0.0f) return -v * speed;
  return -0.25f * v / speed;
}

float CVXCountry::GetDissentProgress() const { return GetDissentProgress(m_ConsumerShare); }

// ---- The daily economy ----

void CVXCountry::IncomeProcess() { IncomeProcess(nullptr); }

// Every country walks its provinces and forces here each day: the small questions it asks of
// each are made inline.
[[gnu::flatten]] void CVXCountry::IncomeProcess(SOwnDivisionDraws* ownDraws) {
  if (ownDraws != nullptr) {
    ownDraws->draws.clear();
    ownDraws->complete = true;
  }
  // The history keeps the last thirty days.
  for (int r = 0; r < RESOURCE_COUNT; ++r) m_IncomeHistory[r].AddTail(GetDailyIncome(r));
  for (int r = 0; r < RESOURCE_COUNT; ++r) Account(ACC_PRODUCED, r) = 0.0f;
  const float stocks[7] = {m_Oil,      m_Metal, m_Energy,  m_RareMaterials,
                           m_Supplies, m_Money, m_ManPower};
  std::copy(stocks, stocks + 7, m_PreviousDay);

  const float* off = m_FreeProduction.m_Amounts;
  AddFloor0(m_Supplies, off[CTradeDeal::SUPPLIES]);
  AddFloor0(m_Oil, off[CTradeDeal::OIL]);
  AddFloor0(m_RareMaterials, off[CTradeDeal::RARE_MATERIALS]);
  AddFloor0(m_Metal, off[CTradeDeal::METAL]);
  AddFloor0(m_Energy, off[CTradeDeal::ENERGY]);
  m_Money += off[CTradeDeal::MONEY];
  m_Transports += off[CTradeDeal::TRANSPORTS];
  m_Escorts += off[CTradeDeal::ESCORTS];

  const CProvince* capital = CProvince::GetProvince(GetActingCapital());
  const CVXOwnerArea* home = capital ? capital->GetOwnerArea() : nullptr;

  if (CVXRules::_ProductionOn) {
    const float s = GetSupplyProduction(m_SupplyShare, true);
    AddFloor0(m_Supplies, s);
    Account(ACC_PRODUCED, RESOURCE_SUPPLIES) += s;
    // The national provinces as a set, read once for the manpower and the output.
    const CNationalProvinces national(m_NationalProvinces);
    // The manpower is summed in the walk of the output: the walk moves resources only, none of
    // what the sum reads, and nothing in it reads the manpower.
    CManpowerSum manpower(*this, national);

    float produced[4] = {};  // oil, metal, energy, rare materials
    // Our terms of the output are the same for every province we control: asked once.
    CProvince::SControllerTerms terms = CProvince::ControllerTerms(*this);
    terms.national = &national;
    for (auto it = m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next()) {
      const int slot = it.Get();
      CProvince* p = CProvince::GetProvince(slot);
      if (p == nullptr) continue;
      // Asked of the set by the slot, for the sum and the output alike: the province's number
      // lies on another line than what the walk reads of it.
      const bool isNational = national.IsNationalSlot(slot);
      manpower.Add(*p, isNational);
      const CProvince::SProducedResources out = p->GetProducedResources(terms, isNational);
      const float oil = out.oil;
      const float metal = out.metal;
      const float energy = out.energy;
      const float rare = out.rare;
      produced[0] += oil;
      produced[1] += metal;
      produced[2] += energy;
      produced[3] += rare;
      if (home != nullptr && p->GetOwnerArea() == home) {
        AddFloor0(m_Oil, oil);
        AddFloor0(m_RareMaterials, rare);
        AddFloor0(m_Energy, energy);
        AddFloor0(m_Metal, metal);
        Account(ACC_PRODUCED, RESOURCE_OIL) += oil;
        Account(ACC_PRODUCED, RESOURCE_RARE_MATERIALS) += rare;
        Account(ACC_PRODUCED, RESOURCE_ENERGY) += energy;
        Account(ACC_PRODUCED, RESOURCE_METAL) += metal;
        AddFloor0(m_Supplies, p->GetPool(CProvince::POOL_SUPPLIES));
        AddFloor0(m_RareMaterials, p->GetPool(CProvince::POOL_RARE));
        AddFloor0(m_Metal, p->GetPool(CProvince::POOL_METAL));
        AddFloor0(m_Energy, p->GetPool(CProvince::POOL_ENERGY));
        AddFloor0(m_Oil, p->GetPool(CProvince::POOL_OIL));
        for (int pool = 0; pool < 5; ++pool) p->SetPool(pool, 0.0f);
        continue;
      }
      const int supplierId = p->GetControllersOwnSupplierProvince();
      CProvince* supplier = supplierId > 0 ? CProvince::GetProvince(supplierId) : nullptr;
      if (supplier == nullptr) continue;
      if (supplier == p) {
        p->AddToOilPool(oil, false);
        p->AddToRareMaterialsPool(rare, false);
        p->AddToEnergyPool(energy, false);
        p->AddToMetalPool(metal, false);
        continue;
      }
      supplier->AddToOilPool(oil + p->GetPool(CProvince::POOL_OIL), false);
      supplier->AddToRareMaterialsPool(rare + p->GetPool(CProvince::POOL_RARE), false);
      supplier->AddToEnergyPool(energy + p->GetPool(CProvince::POOL_ENERGY), false);
      supplier->AddToMetalPool(metal + p->GetPool(CProvince::POOL_METAL), false);
      supplier->AddToSuppliesPool(p->GetPool(CProvince::POOL_SUPPLIES));
      for (int pool = 0; pool < 5; ++pool) p->SetPool(pool, 0.0f);
    }
    m_ManPower = std::min(kManpowerCap, std::max(0.0f, m_ManPower + manpower.Total()));
    m_ProvinceOil = produced[0];
    m_ProvinceMetal = produced[1];
    m_ProvinceEnergy = produced[2];
    m_ProvinceRareMaterials = produced[3];

    // A puppet hands what it holds above 1,000 of each raw material to its master.
    CVXCountry* master = m_pDiplomacy ? Get(m_pDiplomacy->m_Master) : nullptr;
    CVXOwnerArea* ownHome = GetHomeArea();
    if (master != nullptr && master != this && ownHome != nullptr) {
      const CVXOwnerArea* masterHome = master->GetHomeArea();
      bool direct = false;
      CVXOwnerArea* last = nullptr;
      for (auto it = ownHome->GetNeighbors().Head(); !it.IsNone(); it = it.Next()) {
        CVXNeighborArea* n = it.Get();
        if (n == nullptr || n->area == nullptr || n->area->GetOwner() != master) continue;
        if (n->area == masterHome) {
          direct = true;
          break;
        }
        last = n->area;
      }
      CProvince* depot = nullptr;
      if (!direct && last != nullptr && !last->GetProvinces().IsEmpty()) {
        CProvince* first = last->GetProvinces().Head().Get();
        depot = first ? CProvince::GetProvince(first->GetSupplierProvinceFor(master)) : nullptr;
        if (depot == nullptr) depot = first;
      }
      if (direct || depot != nullptr) {
        const int order[4] = {RESOURCE_ENERGY, RESOURCE_OIL, RESOURCE_RARE_MATERIALS,
                              RESOURCE_METAL};
        for (int r : order) {
          float* stock = r == RESOURCE_ENERGY  ? &m_Energy
                         : r == RESOURCE_OIL   ? &m_Oil
                         : r == RESOURCE_METAL ? &m_Metal
                                               : &m_RareMaterials;
          if (*stock <= 1000.0f) continue;
          const float excess = *stock - 1000.0f;
          *stock = 1000.0f;
          Account(ACC_TO_MASTER, r) -= excess;
          if (direct) {
            master->AddResource(r, excess);
            master->Account(ACC_FROM_PUPPETS, r) += excess;
          } else if (r == RESOURCE_ENERGY) {
            depot->AddToEnergyPool(excess, true);
          } else if (r == RESOURCE_OIL) {
            depot->AddToOilPool(excess, true);
          } else if (r == RESOURCE_METAL) {
            depot->AddToMetalPool(excess, true);
          } else {
            depot->AddToRareMaterialsPool(excess, true);
          }
        }
      }
    }
  } else {
    for (auto it = m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next()) {
      CProvince* p = CProvince::GetProvince(it.Get());
      if (p == nullptr || (home != nullptr && p->GetOwnerArea() == home)) continue;
      const int supplierId = p->GetControllersOwnSupplierProvince();
      CProvince* supplier = supplierId > 0 ? CProvince::GetProvince(supplierId) : nullptr;
      if (supplier == nullptr || supplier == p) continue;
      supplier->AddToOilPool(p->GetPool(CProvince::POOL_OIL), false);
      supplier->AddToEnergyPool(p->GetPool(CProvince::POOL_ENERGY), false);
      supplier->AddToMetalPool(p->GetPool(CProvince::POOL_METAL), false);
      supplier->AddToRareMaterialsPool(p->GetPool(CProvince::POOL_RARE), false);
      supplier->AddToSuppliesPool(p->GetPool(CProvince::POOL_SUPPLIES));
      for (int pool = 0; pool < 5; ++pool) p->SetPool(pool, 0.0f);
    }
  }

  // Supply and fuel of the own and allied forces.
  for (float& account : m_UnitConsumption) account = 0.0f;
  // The own country, its allies by id, then its master: each country at most once, so the
  // group is kept on the stack.
  int group[COUNTRY_COUNT + 1];
  int members = 0;
  const int ownId = GetCountryID();
  group[members++] = ownId;
  if (m_pDiplomacy != nullptr) {
    // Only an id whose record is allied passes IsMilitaryAllied: those of the kept set are read.
    const std::bitset<COUNTRY_COUNT>& allied = m_pDiplomacy->AlliedRecords();
    for (size_t id = allied._Find_first(); id < allied.size(); id = allied._Find_next(id))
      if (static_cast<int>(id) != ownId && Get(static_cast<int>(id)) != nullptr)
        group[members++] = static_cast<int>(id);
  }
  if (m_pDiplomacy != nullptr && m_pDiplomacy->m_Master > 0 &&
      std::find(group, group + members, m_pDiplomacy->m_Master) == group + members &&
      Get(m_pDiplomacy->m_Master) != nullptr)
    group[members++] = m_pDiplomacy->m_Master;
  const int capitalId = GetActingCapital();
  const CVXUnit* factsOf = nullptr;
  SDivisionUnitFacts facts;
  bool aboardKnown = false;
  SRegainCountryAnswers answers;
  const CDate today = CVXGame::GetCurrentDate();
  for (int g = 0; g < members; ++g) {
    CVXCountry* member = Get(group[g]);
    if (member == nullptr) continue;
    const bool self = member == this;
    for (auto u = member->m_Units.Head(); !u.IsNone(); u = u.Next()) {
      // Units and divisions lie apart: each next one comes into the cache while this one books.
      u.PrefetchNext(sizeof(CVXUnit));
      CVXUnit* unit = u.Get();
      CProvince* where = CProvince::GetProvince(unit->GetLocation());
      if (where == nullptr) {
        if (self && ownDraws != nullptr) ownDraws->complete = false;
        continue;
      }
      const bool naval = unit->isNavalUnit();
      if (naval && !self) continue;
      const bool fromCapital = naval || where->GetSupplierProvinceFor(member) == capitalId;
      const bool onOurs = where->GetController() == this;
      // An ally's unit outside our land, supplied from elsewhere, books nothing here: its
      // divisions' draws are not asked (they change nothing).
      if (!self && !onOurs && !fromCapital) continue;
      for (auto d = unit->Head(); !d.IsNone(); d = d.Next()) {
        d.PrefetchNext(std::min<size_t>(sizeof(CDivision), 192));
        const SDivisionDraw draw = WalkDraw(*d.Get(), today, factsOf, facts, aboardKnown, answers);
        if (self && ownDraws != nullptr) ownDraws->draws.push_back(draw);
        const float s = draw.supply, f = draw.fuel;
        if (self || onOurs) {
          m_UnitConsumption[UACC_TERRITORY_SUPPLIES] += s;
          m_UnitConsumption[UACC_TERRITORY_FUEL] += f;
        }
        if (!fromCapital) continue;
        m_UnitConsumption[self ? UACC_OWN_SUPPLIES : UACC_ALLIED_SUPPLIES] += s;
        m_UnitConsumption[self ? UACC_OWN_FUEL : UACC_ALLIED_FUEL] += f;
      }
    }
  }
  const float drawn = m_SuppliesDrawn - m_UnitConsumption[UACC_ALLIED_SUPPLIES];
  float& own = m_UnitConsumption[UACC_OWN_SUPPLIES];
  if (drawn - own > 0.001f)
    own = drawn;
  else if (own - drawn > 0.001f)
    own = std::max(0.0f, drawn);
  m_SuppliesDrawn = 0.0f;
  for (auto it = m_ForcePool.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->GetUnit() == nullptr)
      own += it.Get()->GetCurrentSupplyConsumption();

  if (CVXRules::_ProductionOn) {
    const float money = m_ConsumerShare * Eco(3) *
                        (static_cast<float>(m_TotalIC) * GetMinisterModifier(RESOURCE_MONEY)) *
                        GetPolicyFactor(POLICY_CG_TO_MONEY);
    m_Money += money;
    Account(ACC_PRODUCED, RESOURCE_MONEY) += money;
  }
}

// ---- Resource events ----

int CVXCountry::handleResource(CVXResourceEvent* event) {
  const auto* block = event->GetBlock();
  const float amount = std::isfinite(block->amount) ? block->amount : 0.0f;
  // A province id outside the map goes to the national stock, never past the province table.
  CProvince* province = block->province > 0 ? CProvince::GetProvince(block->province) : nullptr;
  switch (event->GetType()) {
    case _CVXEVT_SUPPLIES_:
      if (province != nullptr)
        province->AddToSuppliesPool(amount);
      else
        AddSupplies(amount);
      break;
    case _CVXEVT_OIL_:
      if (province != nullptr)
        province->AddToOilPool(amount, false);
      else
        AddOil(amount);
      break;
    case _CVXEVT_ENERGY_: AddEnergy(amount); break;
    case _CVXEVT_METAL_: AddMetal(amount); break;
    case _CVXEVT_RARE_MATERIALS_: AddRareMaterials(amount); break;
    case _CVXEVT_MONEY_: AddMoney(amount); break;
    default: break;
  }
  return 3;
}

// ---- Texts ----

const char* CVXCountry::GetResourceBalanceText(int resource) const {
  std::string& text = TextBuffer();
  text.clear();
  if (resource < 0 || resource >= RESOURCE_COUNT) return text.c_str();
  const int r = resource;
  AppendLine(text, "RES_DRO", GetDailyIncome(r) - GetDailyExpense(r));
  if (Account(ACC_PRODUCED, r) > 0.0f) AppendLine(text, "RES_DRO_PROD", Account(ACC_PRODUCED, r));
  if (Account(ACC_CONVOY_IN, r) > 0.0f)
    AppendLine(text, "RES_DRO_CONVOY_IN", Account(ACC_CONVOY_IN, r));
  if (Account(ACC_TRADE_IN, r) > 0.0f)
    AppendLine(text, "RES_DRO_TRADE_IN", Account(ACC_TRADE_IN, r));
  if (Account(ACC_FROM_PUPPETS, r) > 0.0f)
    AppendLine(text, "RES_DRO_PUPPET", Account(ACC_FROM_PUPPETS, r));
  if (Account(ACC_CONVERTED, r) != 0.0f)
    AppendLine(text, "RES_DRO_CONVERTED", Account(ACC_CONVERTED, r));
  if (Account(ACC_TRADE_OUT, r) > 0.0f)
    AppendLine(text, "RES_DRO_TRADE_OUT", -Account(ACC_TRADE_OUT, r));
  if (Account(ACC_CONVOY_OUT, r) > 0.0f)
    AppendLine(text, "RES_DRO_CONVOY_OUT", -Account(ACC_CONVOY_OUT, r));
  const bool oil = r == RESOURCE_OIL, supplies = r == RESOURCE_SUPPLIES;
  if (oil || supplies) {
    const float ownUse = m_UnitConsumption[oil ? UACC_OWN_FUEL : UACC_OWN_SUPPLIES];
    const float allied = m_UnitConsumption[oil ? UACC_ALLIED_FUEL : UACC_ALLIED_SUPPLIES];
    if (ownUse > 0.0f) AppendLine(text, "RES_DRO_USAGE", -ownUse);
    if (allied > 0.0f) AppendLine(text, "RES_DRO_ALLIED_USAGE", -allied);
  }
  if (r == RESOURCE_MONEY) {
    text += '\n';
    AppendLine(text, "RES_MONEY_ON_TECH", -m_ResearchCost);
  }
  const float offMap = OffMap(m_FreeProduction, r);
  if (offMap != 0.0f) {
    text += '\n';
    AppendLine(text, "RES_OFFMAP", offMap);
  }
  const float use = r == RESOURCE_ENERGY           ? m_EnergyUse
                    : r == RESOURCE_METAL          ? m_MetalUse
                    : r == RESOURCE_RARE_MATERIALS ? m_RareMaterialsUse
                                                   : 0.0f;
  if (use > 0.0f) AppendLine(text, "RES_DRO_USAGE", -use);
  return text.c_str();
}

const char* CVXCountry::GetDissentProgressText() const {
  std::string& text = TextBuffer();
  text.clear();
  AppendLine(text, "DAILY_DISSENT", GetDissentProgress());
  return text.c_str();
}

// The texts of the capacity part share the buffer.
std::string& CountryTextBuffer() { return TextBuffer(); }
