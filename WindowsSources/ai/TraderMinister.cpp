// The trade minister: the needs and surpluses, the agreements it cancels, the partner it chooses
// and the agreement it offers, and the surpluses it offers its allies.
#include "ai/TraderMinister.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "ai/AI.h"
#include "ai/Preferences.h"
#include "core/Debug.h"
#include "core/Random.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "country/CountryEnemies.h"
#include "country/IncomeHistory.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/TradeDeal.h"
#include "politics/Treaty.h"
#include "session/Game.h"
#include "session/event.h"

namespace {

constexpr int kRawMaterials = 4;  // oil, energy, metal, rare materials
// Below this efficiency an agreement with a partner scores nothing.
constexpr float kLeastEfficiency = 0.45f;

// What the country uses of a resource each day.
float Use(const CVXCountry& c, int r) {
  if (r == RESOURCE_OIL) return c.GetTotalOilNeeded();
  if (r == RESOURCE_SUPPLIES) return c.GetTotalSuppliesNeeded();
  return c.GetDailyNeed(r);
}

// What the country receives of a resource through deals and agreements. A scan asks it of many
// partners: the counters are read in place, as the checked reads would give them.
float Imported(const CVXCountry& c, int r) {
  if (r < 0 || r >= RESOURCE_COUNT) return 0.0f;  // no resource: nothing comes in
  const CIncomeHistory& history = c.m_IncomeHistory[r];
  const float average = history.IsEmpty() ? c.GetDailyIncome(r) : history.Mean();
  const float* accounts = c.m_DailyAccounts;
  return average - (accounts[ACC_PRODUCED * RESOURCE_COUNT + r] +
                    accounts[ACC_CONVOY_IN * RESOURCE_COUNT + r]);
}

// The value of the own record of a country, from the diplomacy's compact copy: the records
// themselves are a cache line each.
float Relation(const CVXCountry& c, int other) {
  return c.m_pDiplomacy != nullptr ? c.m_pDiplomacy->RecordValue(other) : 0.0f;
}

bool AreAllied(const CVXCountry& c, int other) {
  return c.m_pDiplomacy != nullptr && c.m_pDiplomacy->AreWeAllied(other);
}

int Master(const CVXCountry& c) { return c.m_pDiplomacy != nullptr ? c.m_pDiplomacy->m_Master : 0; }

float OfferCost(const CVXCountry& c, int other) {
  return c.m_pDiplomacy != nullptr
             ? static_cast<float>(c.m_pDiplomacy->GetCost(DIPLO_OFFER_TA, 0, other))
             : 0.0f;
}

// Of the candidate's shortfall D and this country's surplus S: all of the part it lacks, and
// 60 % of the rest.
float SellAmount(float shortfall, float surplus) {
  return std::min(shortfall, surplus) + 0.6f * std::max(0.0f, surplus - shortfall);
}

// Sets the bit of every country of the list, as its Contains would find them.
void MarkCountries(const CVXCountryList& list, std::bitset<COUNTRY_COUNT>& marks) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() >= 0 && it.Get() < COUNTRY_COUNT) marks.set(static_cast<size_t>(it.Get()));
}

int DayNumber(const CDate& d) { return d.year * 360 + d.month * 30 + d.day; }

// The countries the computer does not run: the players', and the rebels' and aliens' too. Two
// countries' controls are read at once, most often both the computer's.
std::bitset<COUNTRY_COUNT> NotComputerRun() {
  static_assert(CONTROL_COMPUTER == 0 && COUNTRY_COUNT % 2 == 0);
  std::bitset<COUNTRY_COUNT> marks;
  for (int id = 0; id < COUNTRY_COUNT; id += 2) {
    uint64_t pair;
    std::memcpy(&pair, &gCountryControl[id], sizeof pair);
    if (pair == 0) continue;
    for (int k = id; k < id + 2; ++k)
      if (gCountryControl[k] != CONTROL_COMPUTER) marks[static_cast<size_t>(k)] = true;
  }
  return marks;
}

// The four raw materials side by side: each lane is summed apart, as its own float sum.
typedef float VRaw __attribute__((vector_size(16)));
typedef int32_t VRawMask __attribute__((vector_size(16)));

VRaw LoadRaw(const float* first) {
  VRaw v;
  std::memcpy(&v, first, sizeof v);
  return v;
}

// std::max(0.0f, x) in every lane: x where 0 < x, else +0.
VRaw AtLeastNothing(VRaw x) {
  const VRaw zero = {};
  return zero < x ? x : zero;
}

// A partner's daily balances of the raw materials before what deals bring it is taken off a
// surplus: GetDailyIncome less Use, summed term by term in their order, all four at once. A scan
// reads them of every candidate, and the calls with their checks cost several times the sums.
// Gives the raw materials of which the partner has a surplus, bit r for raw material r. Without
// oil only the other three lanes are worked out: oil's alone reads the units' fuel, in a line of
// its own, and its lane is left 0 and its bit clear.
template <bool kWithOil = true>
[[gnu::always_inline]] inline unsigned RawBalanceLanes(const CVXCountry& partner, VRaw& balances) {
  static_assert(RESOURCE_OIL == 0 && RESOURCE_ENERGY == 1 && RESOURCE_METAL == 2 &&
                RESOURCE_RARE_MATERIALS == 3);
  const float* accounts = partner.m_DailyAccounts;
  const auto row = [accounts](int a) { return LoadRaw(accounts + a * RESOURCE_COUNT); };
  const float* freeAmounts = partner.m_FreeProduction.m_Amounts;
  // The free production holds oil, energy, rare materials and metal side by side: one read, the
  // last two swapped.
  static_assert(CTradeDeal::ENERGY == CTradeDeal::OIL + 1 &&
                CTradeDeal::RARE_MATERIALS == CTradeDeal::OIL + 2 &&
                CTradeDeal::METAL == CTradeDeal::OIL + 3);
  const VRaw freeRow = LoadRaw(freeAmounts + CTradeDeal::OIL);
  const VRaw freeOf = __builtin_shufflevector(freeRow, freeRow, 0, 1, 3, 2);
  const VRaw converted = row(ACC_CONVERTED);
  VRaw income = row(ACC_PRODUCED) + row(ACC_CONVOY_IN) + row(ACC_FROM_PUPPETS) + row(ACC_TRADE_IN);
  income += AtLeastNothing(freeOf);
  income += AtLeastNothing(converted);
  VRaw use = row(ACC_TRADE_OUT) + row(ACC_TO_MASTER) + row(ACC_CONVOY_OUT);
  use += AtLeastNothing(-converted);
  use += AtLeastNothing(-freeOf);
  // The others' use adds what their IC needs, oil's the units' fuel.
  VRaw more = row(ACC_IC_NEED);
  float fuel = 0.0f;
  if constexpr (kWithOil) {
    const float* units = partner.m_UnitConsumption;
    fuel = units[UACC_OWN_FUEL] + units[UACC_ALLIED_FUEL];
    more[0] = fuel;
  }
  use += more;
  VRaw sums = income - use;
  // Oil's use takes the fuel off again and adds the territory's. The others' take off 0 and add
  // -0, which leave a sum as it is, zeros' signs included.
  if constexpr (kWithOil) {
    sums[0] = income[0] - ((use[0] - fuel) + partner.m_UnitConsumption[UACC_TERRITORY_FUEL]);
  } else {
    sums[0] = 0.0f;
  }
  balances = sums;
  const VRaw zero = {};
  const VRawMask spare = sums > zero;
#if defined(__SSE__)
  // The lanes' signs, all four in one read.
  return static_cast<unsigned>(__builtin_ia32_movmskps(reinterpret_cast<VRaw>(spare)));
#else
  unsigned surplus = 0;
  for (int r = 0; r < kRawMaterials; ++r) surplus |= (static_cast<unsigned>(spare[r]) & 1u) << r;
  return surplus;
#endif
}

[[gnu::always_inline]] inline unsigned RawBalances(const CVXCountry& partner,
                                                   float (&balance)[kRawMaterials]) {
  VRaw sums;
  const unsigned surplus = RawBalanceLanes(partner, sums);
  std::memcpy(balance, &sums, sizeof sums);
  return surplus;
}

// A partner's balance of a surplus leaves out what deals bring it, and keeps 90 % of the rest.
float LessImports(const CVXCountry& partner, int r, float balance) {
  if (balance > 0.0f) balance = (balance - std::min(Imported(partner, r), balance)) * 0.9f;
  return balance;
}

}  // namespace

float CAITraderMinister::Mod(int resource) const { return m_Country.GetResourceValueMod(resource); }

void CAITraderMinister::Start() {
  CAIAgent::Start();
  Tick(2 + vxagentrand() % 3, 0);
}

void CAITraderMinister::NotifyTick(int) {
  if (isSuperDebug) superdebug(" tick for 'trader' in %s.\n", m_Country.GetName());
  CalcResourceNeeds();
  CheckExistingDeals();
  if (m_NeedsTrade) MakeNewDeals();
  if (m_CanHelp) HelpAllies();
  Tick(2 + vxagentrand() % 4, 0);
}

void CAITraderMinister::Cleanup() {
  CAIAgent::Cleanup();
  ClearCoolDown();
}

void CAITraderMinister::ClearCoolDown() {
  for (auto it = m_CoolDown.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_CoolDown.RemoveAll();
}

void CAITraderMinister::AddDecliner(int country) {
  for (auto it = m_CoolDown.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->country == country) return;
  m_CoolDown.AddTail(new VLTCountryValue{country, 0});
}

void CAITraderMinister::CalcResourceNeeds() {
  const CVXCountry& c = m_Country;
  m_CanHelp = false;
  float buy = 0.0f, surplus = 0.0f;
  for (int r = 0; r < RESOURCE_COUNT; ++r) {
    const float income = c.GetAverageDailyIncome(r);
    float n = Use(c, r) - income;
    // A surplus leaves out what deals bring in.
    if (n < 0.0f) n += std::min(Imported(c, r), -n);
    if (n > 0.0f) {
      n *= 1.1f;
    } else {
      n *= 0.9f;
      if (n > -4.0f) n = 0.0f;
    }
    m_Need[r] = n;
    if (r < kRawMaterials) {
      if (n > 0.0f) {
        m_NeedsTrade = true;
        buy += Mod(r) * n;
      } else if (n < 0.0f) {
        surplus += Mod(r) * -n;
      }
    }
  }
  m_CanHelp = surplus > 4.0f * buy;
}

float CAITraderMinister::CostOfTreaty(const CVXTreaty& treaty, bool& gives) const {
  const int self = m_Country.GetCountryID();
  const bool second = treaty.m_Second == self;
  // An agreement that delivers nothing costs without bound.
  float cost = treaty.m_Efficiency > 0.0f ? 4.0f * (1.0f / treaty.m_Efficiency - 1.0f)
                                          : std::numeric_limits<float>::infinity();
  gives = false;
  for (int r = 0; r < RESOURCE_COUNT; ++r) {
    // Positive amounts flow from the second country to the first.
    const float out = second ? treaty.m_Amounts[r] : -treaty.m_Amounts[r];
    const float need = m_Need[r];
    if (out > 0.0f && need > 0.0f && r != RESOURCE_SUPPLIES)
      cost += std::min(out, need) * Mod(r);
    else if (out < 0.0f && need >= 0.0f)
      cost += out * Mod(r);
    else if (out < 0.0f && need < 0.0f)
      cost -= std::max(0.0f, need - out) * Mod(r);
    if (out > 0.0f) gives = true;
  }
  if (treaty.m_First == self) {
    cost *= 0.5f;
    const CVXCountry* partner = CVXCountry::Get(treaty.m_Second);
    if (partner != nullptr && m_Country.m_pAlliance != nullptr &&
        partner->m_pAlliance == m_Country.m_pAlliance)
      cost *= 0.5f;
  }
  return cost;
}

void CAITraderMinister::CheckExistingDeals() {
  CVXCountry& c = m_Country;
  const int self = c.GetCountryID();
  const float threshold =
      c.m_pPreferences != nullptr ? c.m_pPreferences->m_Trade.m_CancelDealThreshold : 4.0f;
  // A cancellation ends the treaty at once: gather first. The gathered list keeps its room from
  // one tick to the next; a tick within this one would find none and make its own.
  std::vector<CVXTreaty*> treaties = std::move(m_Gathered);
  treaties.clear();
  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
    // No class derives from the treaty: its exact type says what dynamic_cast would, without
    // the walk over its bases.
    CVXObj* object = it.Get();
    auto* treaty = object != nullptr && typeid(*object) == typeid(CVXTreaty)
                       ? static_cast<CVXTreaty*>(object)
                       : nullptr;
    if (treaty != nullptr && treaty->m_Kind == TREATY_TRADE &&
        (treaty->m_First == self || treaty->m_Second == self))
      treaties.push_back(treaty);
  }
  for (CVXTreaty* treaty : treaties) {
    const int partner = treaty->m_First == self ? treaty->m_Second : treaty->m_First;
    if (!c.AmIAtWarWith(partner) && !treaty->m_bCancel) continue;
    bool gives = false;
    const float cost = CostOfTreaty(*treaty, gives);
    if (cost > threshold && gives)
      c.PerformDiplomaticAction(DIPLO_CANCEL_TA, 3, partner, false, 0, treaty->GetID());
  }
  m_Gathered = std::move(treaties);
}

float CAITraderMinister::PartnerBalance(const CVXCountry& partner, int r) {
  if (r >= 0 && r < kRawMaterials) {
    float raw[kRawMaterials];
    RawBalances(partner, raw);
    return LessImports(partner, r, raw[r]);
  }
  return LessImports(partner, r, partner.GetDailyIncome(r) - Use(partner, r));
}

CAITraderMinister::SPartnerWeight CAITraderMinister::WeightOf(const CVXCountry& candidate) const {
  const CVXCountry& c = m_Country;
  const int id = candidate.GetCountryID();
  SPartnerWeight weight;
  const float efficiency = c.m_TAEffectivity[id];
  const CVXPreferences* prefs = c.m_pPreferences;
  if (prefs != nullptr) {
    weight.preferred = true;
    weight.favored = 1.0f + 0.04f * static_cast<float>(prefs->m_Trade.GetFavoredVal(id));
    const int eradicate = prefs->GetEradicateVal(id);
    if (eradicate > 0) weight.eradicate = static_cast<float>(eradicate) / 5.0f;
  }
  float f = (Relation(c, id) + 200.0f) / 200.0f;
  if (f < 1.0f) f = 2.0f * f - 1.0f;
  f = std::max(0.0f, f);
  if (AreAllied(c, id)) f = 2.0f;
  const float distance = c.m_CapitalDistances[id];
  const float closeness = distance <= 100.0f ? (100.0f - distance) / 100.0f : 0.0f;
  weight.share = (closeness + f + efficiency) / 3.0f;
  return weight;
}

float CAITraderMinister::SPartnerWeight::Score(float value) const {
  if (preferred) {
    value *= favored;
    if (eradicate > 0.0f) value /= eradicate;
  }
  return share * value;
}

CAITraderMinister::SScanTerms CAITraderMinister::ScanTerms(const float* mod) const {
  SScanTerms terms;
  for (int r = 0; r < kRawMaterials; ++r) {
    terms.mod[r] = mod[r];
    if (m_Need[r] > 0.0f) terms.lacking |= 1u << r;
    if (m_Need[r] < 0.0f) terms.spare |= 1u << r;
  }
  terms.noneBelowNothing = std::all_of(mod, mod + kRawMaterials, [](float m) { return m >= 0.0f; });
  return terms;
}

float CAITraderMinister::TradeWorth(const CVXCountry& candidate, const float* mod) const {
  float raw[kRawMaterials];
  const unsigned surplus = RawBalances(candidate, raw);
  return TradeWorth(candidate, ScanTerms(mod), raw, surplus);
}

float CAITraderMinister::TradeWorth(const CVXCountry& candidate, const SScanTerms& terms,
                                    const float* raw, unsigned surplus) const {
  // Only a surplus sells: a partner without one of what the country lacks adds nothing to buy,
  // what deals bring it taken off or not. A resource the country neither lacks nor has to spare
  // leaves the partner's balance unused.
  // A balance of no surplus stays what it is, never above 0: only the lacking resources the
  // partner has to spare are read further.
  const unsigned sold = surplus & terms.lacking;
  float buy = 0.0f;
  if (sold != 0) {
    for (int r = 0; r < kRawMaterials; ++r) {
      if ((sold >> r & 1u) == 0) continue;
      const float balance = LessImports(candidate, r, raw[r]);
      if (balance > 0.0f) {
        const float a = std::min(balance, m_Need[r]);
        if (a > 0.1f) buy += a * terms.mod[r];
      }
    }
  }
  // With nothing to buy, what the partner would take adds nothing, unless a resource is worth
  // less than nothing: its surpluses are left out.
  if (buy == 0.0f && terms.noneBelowNothing) return 0.0f;
  float sell = 0.0f;
  for (int r = 0; r < kRawMaterials; ++r) {
    if ((terms.spare >> r & 1u) == 0) continue;
    // Only the partner's shortfall counts here, and what deals bring it never turns a surplus
    // into one: they are left out.
    const float balance = raw[r];
    const float a = SellAmount(balance < 0.0f ? -balance : 0.0f, -m_Need[r]);
    if (a > 0.1f) sell += a * terms.mod[r];
  }
  return buy + std::min(buy, sell);
}

float CAITraderMinister::ScorePartner(const CVXCountry& candidate) const {
  // Too poor an agreement scores nothing, whatever the partner has: its balances go unread.
  if (m_Country.m_TAEffectivity[candidate.GetCountryID()] < kLeastEfficiency) return 0.0f;
  float mod[kRawMaterials];
  for (int r = 0; r < kRawMaterials; ++r) mod[r] = Mod(r);
  return WeightOf(candidate).Score(TradeWorth(candidate, mod));
}

float CAITraderMinister::SpareSupplies() const {
  const CVXCountry& c = m_Country;
  const float ic = static_cast<float>(c.GetTotalIC());
  const float perIC = gGlobal.GetEconomyVar(1);
  const float supplyIC =
      perIC * (1.0f + 0.01f * c.m_SupplyModifier) * c.GetMinisterModifier(PROD_SUPPLIES);
  const float q = supplyIC > 0.0f ? c.GetTotalSuppliesNeeded() / supplyIC : 0.0f;
  return ic * ((0.5f - c.GetConsumerGoodsNeeded()) - q / std::max(1.0f, ic)) * perIC;
}

bool CAITraderMinister::NothingToPayWith(float spare) const {
  // Without a raw material to spare, the supplies alone pay, added to nothing.
  for (int r = 0; r < kRawMaterials; ++r)
    if (m_Need[r] < 0.0f) return false;
  const float pay = spare >= 0.0f ? 0.0f + 0.6f * spare * Mod(RESOURCE_SUPPLIES) : 0.0f;
  // Nothing or less, and a number: each lacking raw material then takes all that is left to
  // pay, which leaves nothing, and asks for nothing or less.
  if (!(pay <= 0.0f) || !std::isfinite(pay)) return false;
  // Unless it is worth nothing or less: then what it takes may ask for some.
  for (int r = 0; r < kRawMaterials; ++r)
    if (m_Need[r] > 0.0f && !(Mod(r) > 0.0f)) return false;
  return true;
}

bool CAITraderMinister::BuildDeal(const CVXCountry& partner, CTradeDeal& deal) const {
  return BuildDeal(partner, deal, SpareSupplies());
}

bool CAITraderMinister::BuildDeal(const CVXCountry& partner, CTradeDeal& deal, float spare) const {
  // 4. What the country can pay with.
  float balance[kRawMaterials];
  RawBalances(partner, balance);
  float pay = 0.0f;
  for (int r = 0; r < kRawMaterials; ++r) {
    balance[r] = LessImports(partner, r, balance[r]);
    if (m_Need[r] < 0.0f) {
      const float a = SellAmount(balance[r] < 0.0f ? -balance[r] : 0.0f, -m_Need[r]);
      if (a > 0.1f) pay += a * Mod(r);
    }
  }
  if (spare >= 0.0f) pay += 0.6f * spare * Mod(RESOURCE_SUPPLIES);

  // 5.1 What it asks for.
  deal = CTradeDeal();
  deal.m_bFlag = true;
  float debt = 0.0f;
  bool asked = false;
  for (int r = 0; r < kRawMaterials; ++r) {
    if (!(m_Need[r] > 0.0f && balance[r] > 0.0f)) continue;
    const float a = std::min(balance[r], m_Need[r]);
    const float v = std::min(a * Mod(r), pay);
    if (v / Mod(r) > 0.1f) {
      deal.SetResource(r, -(v / Mod(r)));
      asked = true;
    }
    pay -= v;
    debt += v;
  }
  if (!asked) return false;
  // 5.2 Paid first with what the partner lacks.
  bool paid = false;
  for (int r = 0; r < kRawMaterials; ++r) {
    if (!(m_Need[r] < 0.0f && balance[r] < 0.0f)) continue;
    const float v = std::min(std::min(-m_Need[r], -balance[r]) * Mod(r), debt);
    if (v / Mod(r) > 0.1f) {
      deal.SetResource(r, v / Mod(r));
      debt -= v;
      paid = true;
    }
  }
  // 5.3 Then with any other surplus, at 60 % of its worth.
  for (int r = 0; r < kRawMaterials && debt > 0.0f; ++r) {
    if (!(m_Need[r] < 0.0f) || balance[r] + deal.GetResource(r) < 0.0f) continue;
    const float v = std::min(-m_Need[r] * Mod(r) * 0.6f, debt);
    if (v / (0.6f * Mod(r)) > 0.1f) {
      deal.SetResource(r, deal.GetResource(r) + v / (0.6f * Mod(r)));
      debt -= v;
      paid = true;
    }
  }
  // 5.4 Then with supplies, at 60 %.
  if (debt > 0.0f && spare > 0.0f) {
    const float v = std::min(spare * Mod(RESOURCE_SUPPLIES) * 0.6f, debt);
    if (v / (0.6f * Mod(RESOURCE_SUPPLIES)) > 0.1f) {
      deal.SetResource(RESOURCE_SUPPLIES, v / (0.6f * Mod(RESOURCE_SUPPLIES)));
      paid = true;
    }
  }
  return paid;
}

void CAITraderMinister::MakeNewDeals() {
  // The scan changes nothing the supplies to spare are worked from.
  const float spare = SpareSupplies();
  // With nothing to pay with, no agreement is built whoever the partner: the scan only counts
  // the waits of the decliners it meets.
  if (NothingToPayWith(spare)) {
    CountWaits();
    return;
  }
  const CVXCountry* partner = ChoosePartner();
  if (partner == nullptr) return;
  CTradeDeal deal;
  if (BuildDeal(*partner, deal, spare)) m_Country.OfferDeal(partner, deal, DIPLO_OFFER_TA);
}

const CVXCountry* CAITraderMinister::ChoosePartner() { return Scan(true); }

void CAITraderMinister::CountWaits() { Scan(false); }

const CVXCountry* CAITraderMinister::Scan(bool weigh) {
  CVXCountry& c = m_Country;
  const int self = c.GetCountryID();
  const CVXPreferences* prefs = c.m_pPreferences;
  const int today = DayNumber(CVXGame::GetCurrentDate());
  // The candidates that score above nothing, in their order.
  struct SScored {
    float total;
    const CVXCountry* candidate;
    int id;
    bool priced;
  };
  SScored scored[COUNTRY_COUNT];
  int scoredCount = 0;
  float mod[kRawMaterials];
  for (int r = 0; r < kRawMaterials; ++r) mod[r] = Mod(r);
  // The needs and worths every candidate is weighed against, read once a scan.
  const SScanTerms terms = ScanTerms(mod);
  // The enemies, the embargoed and the waiting countries, read once a scan: it changes none of
  // them but the record of the candidate it is at.
  std::bitset<COUNTRY_COUNT> passedOver = EnemiesOf(c);
  if (prefs != nullptr) MarkCountries(prefs->m_Trade.m_Embargo, passedOver);
  // One byte a country, read in order: passed over (the country itself too, which is never a
  // candidate) or waiting. Every check before a candidate's own records reads only the scan's
  // tables and changes nothing, so their order is free.
  enum : uint8_t { kPassedOver = 1, kWaiting = 2 };
  uint8_t marks[COUNTRY_COUNT] = {};
  for (size_t id = passedOver._Find_first(); id < COUNTRY_COUNT; id = passedOver._Find_next(id))
    marks[id] = kPassedOver;
  if (self >= 0 && self < COUNTRY_COUNT) marks[self] = kPassedOver;
  for (auto it = m_CoolDown.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->country >= 0 && it.Get()->country < COUNTRY_COUNT)
      marks[it.Get()->country] |= kWaiting;
  // Nor does it change the country's master.
  const int ourMaster = Master(c);
  // Weighing nobody, the scan stops only where a price is read: at the waiting countries and
  // those the computer does not run. It passes over every other country at once.
  std::bitset<COUNTRY_COUNT> asked;
  if (!weigh) {
    asked = NotComputerRun();
    for (auto it = m_CoolDown.Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->country >= 0 && it.Get()->country < COUNTRY_COUNT)
        asked[static_cast<size_t>(it.Get()->country)] = true;
  }
  auto next = [&](size_t id) { return weigh ? id + 1 : asked._Find_next(id); };
  for (size_t at = weigh ? 0 : asked._Find_first(); at < COUNTRY_COUNT; at = next(at)) {
    const int id = static_cast<int>(at);
    const uint8_t mark = marks[id];
    if ((mark & kPassedOver) != 0) continue;
    // The price, the dearest check, is read first only where more than the choice hangs on it:
    // the wait of a country that declined lately goes on only while an offer is affordable, and
    // a player's country can end the search. Any other country's price is read only after the
    // scan, from the best scoring down.
    const bool player = gCountryControl[id] != CONTROL_COMPUTER;
    const bool priced = (mark & kWaiting) != 0 || player;
    // Too poor an agreement scores nothing and is never chosen: where nothing else hangs on the
    // candidate, the checks that read its own records are skipped. A scan that weighs nobody
    // treats every agreement as too poor.
    const bool efficient = weigh && !(c.m_TAEffectivity[id] < kLeastEfficiency);
    if (!priced && !efficient) continue;
    const CVXCountry* candidate = CVXCountry::Get(id);
    if (candidate == nullptr) continue;
    // Most candidates have none of what the country lacks to spare: with no worth below
    // nothing, their trade is worth nothing. Where nothing else hangs on the candidate, that
    // passes it over before the checks of war and masters, which pass over few; the scan
    // changes no candidate's balances.
    // The balances stay in their lanes until the candidate's trade is weighed: most are passed
    // over before.
    VRaw sums = {};
    // Where only the choice hangs on it and oil is not lacking, the three other lanes tell
    // whether the partner sells anything: oil's is worked out only for one that does.
    if (!priced && efficient && (terms.lacking & 1u) == 0 && terms.noneBelowNothing &&
        (RawBalanceLanes<false>(*candidate, sums) & terms.lacking) == 0)
      continue;
    const unsigned surplus = efficient ? RawBalanceLanes(*candidate, sums) : 0u;
    const bool sellsNothing = (surplus & terms.lacking) == 0 && terms.noneBelowNothing;
    if (!priced && sellsNothing) continue;
    if (c.AmIAtWarWith(id)) continue;
    const int theirMaster = Master(*candidate);
    if (theirMaster != 0 && theirMaster != self) continue;
    if (ourMaster != 0 && (ourMaster != id || (c.m_Neighbours[id]))) continue;
    if (priced) {
      if (OfferCost(c, id) > c.m_Money) continue;
      // A country that declined lately waits its turn.
      bool cooling = false;
      for (auto it = m_CoolDown.Head(); !it.IsNone(); it = it.Next()) {
        VLTCountryValue* record = it.Get();
        if (record->country != id) continue;
        if (record->value < 10) {
          ++record->value;
          cooling = true;
        } else {
          delete record;
          m_CoolDown.Remove(it);
        }
        break;
      }
      if (cooling) continue;
      // A player's diplomats are not pressed: fewer than 14 days after the last, nobody is
      // asked.
      if (player && today - DayNumber(c.m_DiplomaticSendDates[id]) < 14) return nullptr;
    }
    // What ScorePartner gives: too poor an agreement scores nothing, and a trade worth nothing
    // weighs to nothing (or to no number) whatever its weights, while the best so far is never
    // below 0. Either leaves the candidate unchosen.
    if (!efficient || sellsNothing) continue;
    float raw[kRawMaterials];
    std::memcpy(raw, &sums, sizeof raw);
    const float worth = TradeWorth(*candidate, terms, raw, surplus);
    if (worth == 0.0f) continue;
    const float total = WeightOf(*candidate).Score(worth);
    // The best so far is never below 0: a total of 0 or less, or no number, is never chosen.
    if (!(total > 0.0f)) continue;
    scored[scoredCount++] = {total, candidate, id, priced};
  }
  // The best scoring the country can pay for, the first of equals: the same as keeping the best
  // so far among those it can pay for, with the prices, which change nothing, read from the
  // best down until one is affordable instead of at every new best. A country waiting or a
  // player's was priced before it was weighed.
  while (scoredCount > 0) {
    int top = 0;
    for (int i = 1; i < scoredCount; ++i)
      if (scored[i].total > scored[top].total) top = i;
    const SScored& best = scored[top];
    if (best.priced || !(OfferCost(c, best.id) > c.m_Money)) return best.candidate;
    std::copy(scored + top + 1, scored + scoredCount, scored + top);
    --scoredCount;
  }
  return nullptr;
}

void CAITraderMinister::HelpAllies() {
  CVXCountry& c = m_Country;
  const CVXAlliance* alliance = c.m_pAlliance;
  if (alliance == nullptr || alliance->Participants().GetSize() < 2) return;
  const int self = c.GetCountryID();
  const CVXPreferences* prefs = c.m_pPreferences;
  std::vector<int> members;
  for (auto it = alliance->Participants().Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != self) members.push_back(it.Get());
  for (int id : members) {
    const CVXCountry* member = CVXCountry::Get(id);
    if (member == nullptr) continue;
    if (prefs != nullptr && prefs->m_Trade.m_Embargo.Contains(id)) continue;
    if (OfferCost(c, id) > c.m_Money) continue;
    if (Master(*member) != 0 && Master(*member) != self) continue;
    if (Master(c) != 0 && Master(c) != id) continue;
    if (c.m_TAEffectivity[id] < 0.45f) continue;
    CTradeDeal deal;
    deal.m_bFlag = true;
    bool any = false;
    for (int r = 0; r < kRawMaterials; ++r) {
      const float balance =
          member->GetDailyIncome(r) -
          (r == RESOURCE_OIL ? member->GetTotalOilNeeded() : member->GetDailyNeed(r));
      if (balance < -0.1f && m_Need[r] < -0.1f) {
        deal.SetResource(r, std::min(-balance, -m_Need[r]));
        any = true;
      }
    }
    if (any) c.OfferDeal(member, deal, DIPLO_OFFER_TA);
  }
}
