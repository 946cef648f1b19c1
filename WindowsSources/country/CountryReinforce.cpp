// The daily reinforcement and upgrade of a country's divisions out of the IC the player set
// aside for them, the order in which they are served, and the IC that is then left for new
// production.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "map/ControlStamp.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/DivisionKind.h"
#include "military/DivisionTemplate.h"
#include "military/LandUnit.h"
#include "military/Unit.h"
#include "politics/Development.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "script/NewText.h"
#include "session/Global.h"
#include "session/Rules.h"
#include "session/WorldLinks.h"

namespace {

float Eco(int index) { return gGlobal.GetEconomyVar(index); }

constexpr int MSG_UFIN = 7;
constexpr int LIGHT_ARMOUR = 4;
constexpr int ARMOUR = 5;

// A template's figure, 0 for none.
struct Figures {
  float cost, time, manpower;
};
Figures Of(const CDivisionTemplate* t) {
  if (t == nullptr) return {};
  return {t->cost, static_cast<float>(t->buildtime), t->manpower};
}

// The supply factor of a division: its army's supply distance, 1 elsewhere. Only an army is a
// land unit; the distance alone is asked of it, not the rest of its divisions' facts.
float SupplyFactor(const CDivision* division) {
  const CVXUnit* unit = division->GetUnit();
  if (unit == nullptr || !unit->isLandUnit()) return 1.0f;
  return static_cast<const CVXLandUnit*>(unit)->CalcSupplyDistanceMod();
}

// The price of an upgrade step and the days it takes: a model far behind the latest (gap above
// 1) catches up in a square of the gap less time.
struct Price {
  float cost, time;
};
Price UpgradePrice(const CDivisionTemplate* model, const Figures& upgrade, float factor,
                   float share, int gap) {
  const Figures t = Of(model);
  const float costFactor = model ? model->upgrade_cost_factor : 0.0f;
  const float timeFactor = model ? model->upgrade_time_factor : 0.0f;
  const float cost =
      std::max(1.0f, (t.cost + upgrade.cost) * factor * share * costFactor * Eco(25));
  float time = (t.time + upgrade.time) * factor * timeFactor;
  if (gap > 1) time /= static_cast<float>(gap * gap);
  return {cost, std::max(1.0f, time * Eco(26))};
}

// Whether provinces are front provinces, each asked once while no province changed hands and
// no war or pact began or ended: a front is the province's controller at war, without a pact,
// with the controller of a land neighbour. The offers change neither, and many divisions of
// many countries stand in one province.
class FrontProvinces {
 public:
  // A new pass: the answers are forgotten when a controller, a war or a pact changed since the
  // last one.
  void NextPass() {
    const uint64_t control = ControlStamp::gStamp, enmity = CEnemyFlag::Changes();
    if (m_Pass != 0 && control == m_Control && enmity == m_Enmity) return;
    m_Control = control;
    m_Enmity = enmity;
    if (++m_Pass > kLastPass) {
      std::fill(std::begin(m_Known), std::end(m_Known), 0u);
      m_Pass = 1;
    }
  }
  bool Of(const CProvince& province, int where) {
    uint32_t& known = m_Known[where];
    if (known >> 1 == m_Pass) return (known & 1u) != 0;
    const bool front = province.IsFrontProvince(false);
    known = m_Pass << 1 | (front ? 1u : 0u);
    return front;
  }

 private:
  static constexpr uint32_t kLastPass = 0x7fffffffu;
  uint32_t m_Pass = 0;
  // The counts of the changes of the controlled lists and of the wars and pacts the answers
  // were asked at.
  uint64_t m_Control = 0, m_Enmity = 0;
  // Of each province: the pass it was asked in, times 2, plus its answer.
  uint32_t m_Known[PROVINCE_SLOTS] = {};
};

// The score a division is served by, high first; fronts, when given, answer for the provinces.
float PriorityScore(const CDivision& d, FrontProvinces* fronts = nullptr) {
  float score = d.experience;
  if (const CVXUnit* unit = d.GetUnit()) {
    if (unit->isPrioritized) score += 1000.0f;
    const int where = unit->GetLocation();
    const CProvince* province =
        where >= 0 && where < PROVINCE_SLOTS ? CProvince::GetProvince(where) : nullptr;
    if (province != nullptr &&
        (fronts != nullptr ? fronts->Of(*province, where) : province->IsFrontProvince(false)))
      score += 50.0f;
  }
  if (AnswersKind(d, EDivisionKind::Land))
    score += 200.0f;
  else if (AnswersKind(d, EDivisionKind::Air))
    score += 100.0f;
  switch (d.type) {
    case DIV_ARMOR: score += 50.0f; break;
    case DIV_MECHANIZED: score += 30.0f; break;
    case DIV_GARRISON:
    case DIV_MILITIA: score -= 210.0f; break;
    default: break;
  }
  return score;
}

// The order ReinfPrioAdd builds, each division's score worked out once as it is added instead
// of again for every listed division it passes.
class PriorityOrder {
 public:
  void Add(CDivision* division, float score) {
    // Without a score that is not a number the order falls from high to low, and the place
    // after every score not below this one is found by halves.
    const auto at = m_Sorted
                        ? std::partition_point(m_Order.begin(), m_Order.end(),
                                               [&](const Entry& e) { return !(e.score < score); })
                        : std::find_if(m_Order.begin(), m_Order.end(),
                                       [&](const Entry& e) { return e.score < score; });
    m_Order.insert(at, Entry{score, division});
    if (std::isnan(score)) m_Sorted = false;
  }
  // Into a list that keeps its room from the last pass.
  void Into(std::vector<CDivision*>& list) const {
    list.clear();
    for (const Entry& e : m_Order) list.push_back(e.division);
  }
  // Empty again, its room kept for the next pass.
  void Clear() {
    m_Order.clear();
    m_Sorted = true;
  }

 private:
  struct Entry {
    float score;
    CDivision* division;
  };
  std::vector<Entry> m_Order;
  bool m_Sorted = true;
};

// The country's minister modifier of each division type, asked once a pass: its ministers stay
// the same while its divisions are served.
class MinisterModifiers {
 public:
  explicit MinisterModifiers(const CVXCountry& country) : m_Country(country) {}
  float Of(VLTDivisionType type) {
    const int t = type;
    if (t < 0 || t >= DIVISION_TYPE_COUNT) return m_Country.GetMinisterModifier(type);
    if (!m_Known[t]) {
      m_Value[t] = m_Country.GetMinisterModifier(type);
      m_Known[t] = true;
    }
    return m_Value[t];
  }

 private:
  const CVXCountry& m_Country;
  bool m_Known[DIVISION_TYPE_COUNT] = {};
  float m_Value[DIVISION_TYPE_COUNT] = {};
};

// What an upgrade pass asks the country's model lists, the model tables and its ministers for
// the divisions of one type, model and class, and for the brigades of one kind and model: the
// pass changes none of them, so each is asked once, the first time the pass meets it. A pass
// that meets more than the room holds asks again for the rest.
class UpgradeQuotes {
 public:
  // Without initial values: the room of a pass is filled only as far as it is used.
  struct Division {
    int type, model;
    bool naval;
    // A newer model of the type is the country's; or light armour of model 2 can become armour.
    bool next, toArmour;
    int newType, newModel;
    CDivisionTemplate* target;
    Figures upgrade;
    float factor;
    int gap;
    // The price at the last maximum strength asked.
    bool priced;
    float maxStrength;
    Price price;
  };
  struct Brigade {
    int kind, model;
    bool next;
    Price price;
  };

  UpgradeQuotes(const CVXCountry& country, MinisterModifiers& modifiers, float costMod,
                float prodMod)
      : m_Country(country), m_Modifiers(modifiers), m_CostMod(costMod), m_ProdMod(prodMod) {}

  Division& Of(const CDivision& d) {
    const int type = d.type;
    const bool naval = AnswersKind(d, EDivisionKind::Naval);
    for (int i = 0; i < m_DivisionCount; ++i) {
      Division& q = m_Divisions[i];
      if (q.type == type && q.model == d.model && q.naval == naval) return q;
    }
    Division& q = m_DivisionCount < kRoom ? m_Divisions[m_DivisionCount++] : m_Spare;
    q = Ask(d, naval);
    return q;
  }
  // The price of the quote's upgrade for the division, whose maximum strength is its share.
  Price PriceOf(Division& q, const CDivision& d) {
    if (!q.priced || !SameBits(q.maxStrength, d.max_strength)) {
      q.price = UpgradePrice(q.target, q.upgrade, q.factor, d.max_strength / 100.0f, q.gap);
      q.maxStrength = d.max_strength;
      q.priced = true;
    }
    return q.price;
  }
  // kind: a brigade kind within the table.
  const Brigade& Of(int kind, int model) {
    for (int i = 0; i < m_BrigadeCount; ++i) {
      const Brigade& q = m_Brigades[i];
      if (q.kind == kind && q.model == model) return q;
    }
    Brigade& q = m_BrigadeCount < kRoom ? m_Brigades[m_BrigadeCount++] : m_SpareBrigade;
    q = Ask(kind, model);
    return q;
  }

 private:
  static constexpr int kRoom = 32;

  static bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

  Division Ask(const CDivision& d, bool naval) const {
    Division q{};
    q.type = d.type;
    q.model = d.model;
    q.naval = naval;
    const int type = d.type;
    q.next = !naval && type >= 0 && type < DIVISION_TYPE_COUNT &&
             m_Country.m_DivisionModels[type].Contains(static_cast<short>(d.model + 1));
    q.toArmour = type == LIGHT_ARMOUR && d.model == 2 &&
                 m_Country.m_DivisionModels[ARMOUR].Contains(static_cast<short>(2));
    if (!q.next && !q.toArmour) return q;
    q.newType = q.next ? type : ARMOUR;
    q.newModel = q.next ? d.model + 1 : 2;
    q.target = gGlobal.FindDivisionTemplate(q.newType, q.newModel);
    q.upgrade = ::Of(m_Country.FindUpgradeTemplate(q.newType));
    q.factor = m_Modifiers.Of(d.type) * m_CostMod * m_ProdMod;
    q.gap = m_Country.GetLatestDivisionModel(q.newType) - d.model;
    return q;
  }
  Brigade Ask(int kind, int model) const {
    Brigade q{};
    q.kind = kind;
    q.model = model;
    q.next = m_Country.m_BrigadeModels[kind].Contains(static_cast<short>(model + 1));
    if (!q.next) return q;
    q.price = UpgradePrice(
        gGlobal.FindBrigadeTemplate(kind, model), ::Of(m_Country.FindUpgradeExtra(kind)),
        m_Country.GetMinisterModifier(static_cast<VLTDivisionExtra>(kind)) * m_CostMod * m_ProdMod,
        1.0f, m_Country.GetLatestBrigadeModel(kind) - model);
    return q;
  }

  const CVXCountry& m_Country;
  MinisterModifiers& m_Modifiers;
  const float m_CostMod, m_ProdMod;  // the policy's upgrade cost, production time and cost
  Division m_Divisions[kRoom];
  Division m_Spare;
  int m_DivisionCount = 0;
  Brigade m_Brigades[kRoom];
  Brigade m_SpareBrigade;
  int m_BrigadeCount = 0;
};

// Offers the divisions of the expeditions, of the country's own units and of its pool that may
// be reinforced or upgraded to the two orders. Every division of every country is offered each
// day: the small questions asked of each are made inline.
[[gnu::flatten]] void OfferDivisions(const CVXCountry& c, const CList<CVXUnit*>& expeditions,
                                     FrontProvinces& fronts, PriorityOrder& reinforceOrder,
                                     PriorityOrder& upgradeOrder) {
  auto offer = [&](CDivision* division, bool pooled) {
    const bool reinforced = c.CanReinforce(division), upgraded = c.CanUpgrade(division);
    if (division == nullptr || !(reinforced || upgraded)) return;
    // A dormant pool division is not offered. Its flag is asked last: for a free brigade the two
    // questions above leave its line unread.
    if (pooled && division->dormant) return;
    const float score = PriorityScore(*division, &fronts);
    if (reinforced) reinforceOrder.Add(division, score);
    if (upgraded) upgradeOrder.Add(division, score);
  };
  for (auto u = expeditions.Head(); !u.IsNone(); u = u.Next())
    for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next()) offer(d.Get(), false);
  for (auto u = c.m_Units.Head(); !u.IsNone(); u = u.Next())
    if (u.Get()->GetOriginalOwner() == &c)
      for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next()) offer(d.Get(), false);
  for (auto d = c.m_ForcePool.Head(); !d.IsNone(); d = d.Next()) offer(d.Get(), true);
}

}  // namespace

void CVXCountry::ReinfPrioAdd(CDivision* division, CList<CDivision*>* list) const {
  if (division == nullptr || list == nullptr) return;
  const float score = PriorityScore(*division);
  for (auto it = list->Head(); !it.IsNone(); it = it.Next())
    if (PriorityScore(*it.Get()) < score) {
      list->InsertBefore(division, it);
      return;
    }
  list->AddTail(division);
}

float CVXCountry::GetReinforceManPowerBonus() const { return Eco(22); }
float CVXCountry::GetReinforceCostBonus() const { return Eco(23); }
float CVXCountry::GetReinforceTimeBonus() const {
  return m_ReinforcementFactor != 0.0f ? Eco(24) / m_ReinforcementFactor : Eco(24);
}

float CVXCountry::GetUsedIC() const {
  float used = 0.0f;
  for (auto it = m_Developments.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() && !it.Get()->IsFullyFinished()) used += it.Get()->m_Cost;
  return used;
}

int CVXCountry::GetAvailableIC() const {
  const float ic = static_cast<float>(m_TotalIC);
  const float reinforcement = std::max(0.0f, ic * m_ReinforcementShare - m_ReinforceICNeed);
  const float upgrade = std::max(0.0f, ic * m_UpgradeShare - m_UpgradeICNeed);
  return static_cast<int>(
      std::round(std::max(0.0f, ic * m_ProductionShare - GetUsedIC()) + reinforcement + upgrade));
}

void CVXCountry::SpendResources(float ic) {
  m_EnergyUse += 2.0f * ic;
  m_MetalUse += ic;
  m_RareMaterialsUse += ic / 2.0f;
  AddMetal(-ic);
  AddEnergy(-2.0f * ic);
  AddRareMaterials(-ic / 2.0f);
}

void CVXCountry::PerformReinforceAndUpgrade(bool apply) {
  // The orders and their lists keep their room from one day to the next: nothing a pass calls
  // starts another, and the lists are only read.
  static PriorityOrder reinforceOrder, upgradeOrder;
  static FrontProvinces fronts;
  reinforceOrder.Clear();
  upgradeOrder.Clear();
  fronts.NextPass();
  CList<CVXUnit*> expeditions;
  CalcOurExpForces(expeditions);
  OfferDivisions(*this, expeditions, fronts, reinforceOrder, upgradeOrder);

  static std::vector<CDivision*> reinforce, upgrade;
  reinforceOrder.Into(reinforce);
  upgradeOrder.Into(upgrade);
  const float transport =
      std::min(1.0f, static_cast<float>(m_TransportCapacity) /
                         std::max(static_cast<float>(m_TransportCapacityUsed), 0.001f));
  ReinforceDivisions(reinforce, transport, apply);
  UpgradeDivisions(upgrade, transport, apply);
}

void CVXCountry::ReinforceDivisions(const std::vector<CDivision*>& list, float transport,
                                    bool apply) {
  m_ReinforceICNeed = m_ReinforceManPowerNeed = m_ReinforceManPowerUsed = 0.0f;
  // Most countries have no division short of men: the budget and policy are not read for none.
  if (list.empty()) return;
  float budget = CVXRules::_ProductionOn ? static_cast<float>(m_TotalIC) * m_ReinforcementShare
                                         : m_FreeProduction.m_Amounts[CTradeDeal::IC];
  const float expMod = m_pDomesticPolicy ? m_pDomesticPolicy->GetManpowerExpMod() : 1.0f;
  MinisterModifiers modifiers(*this);
  for (CDivision* d : list) {
    const Figures t = Of(gGlobal.FindDivisionTemplate(d->type, d->model));
    const Figures u = Of(FindUpgradeTemplate(d->type));
    const float ministers = modifiers.Of(d->type);
    const float m = std::max(0.1f, t.manpower + u.manpower) * GetReinforceManPowerBonus();
    const float c = std::max(1.0f, (t.cost + u.cost) * ministers * GetReinforceCostBonus());
    const float time = std::max(1.0f, (t.time + u.time) * ministers * GetReinforceTimeBonus());
    const float s = (d->max_strength - d->strength) / d->max_strength;
    const float q = m / time;
    const float f = std::min(m_ManPower / q, 1.0f) * transport * SupplyFactor(d);
    const float w = d->max_strength / 100.0f * f;
    m_ReinforceManPowerNeed += m * s;
    const float p = s < 1.0f ? c * s : c;
    m_ReinforceICNeed += p * w;
    float x = std::max(0.0f, std::min(budget / p, w));
    float g = x * 100.0f / time;
    if (d->strength + g >= d->max_strength) {
      // Topped up: only the points missing are paid, and this division needs nothing more.
      g = d->max_strength - d->strength;
      m_ReinforceICNeed -= p * w;
      m_ReinforceManPowerNeed -= m * s;
      x = time * g / 100.0f;
    }
    const float used = p * x;
    const float men = q * x;
    if (apply) {
      SpendResources(used);
      d->strength = std::min(d->max_strength, d->strength + g);
      const float r = d->strength > 0.0f ? g / d->strength : 0.0f;
      d->experience = std::max(0.0f, (1.0f - r) * d->experience + r * (expMod - 1.0f) * 100.0f);
      AddManPower(-men);
    }
    budget -= used;
    m_ReinforceManPowerUsed += men;
  }
}

// Every country's upgradable divisions are served here each day: the small questions asked of
// each are made inline.
[[gnu::flatten]] void CVXCountry::UpgradeDivisions(const std::vector<CDivision*>& list,
                                                   float transport, bool apply) {
  m_UpgradeICNeed = 0.0f;
  m_UpgradableDivisions = m_UpgradableBrigades = 0;
  if (list.empty()) return;
  float budget = static_cast<float>(m_TotalIC) * m_UpgradeShare;
  const float costMod = m_pDomesticPolicy ? m_pDomesticPolicy->GetUpgradeCostMod() : 1.0f;
  const float prodMod = m_pDomesticPolicy ? m_pDomesticPolicy->GetProdTimeAndCostMod() : 1.0f;
  const bool local = IsLocal();
  MinisterModifiers modifiers(*this);
  UpgradeQuotes quotes(*this, modifiers, costMod, prodMod);
  for (CDivision* d : list) {
    const float f = transport * SupplyFactor(d);
    UpgradeQuotes::Division& quote = quotes.Of(*d);
    if (quote.next || quote.toArmour) {
      ++m_UpgradableDivisions;
      const int newType = quote.newType;
      const int newModel = quote.newModel;
      CDivisionTemplate* model = quote.target;
      const Price price = quotes.PriceOf(quote, *d);
      const float c = price.cost;
      const float time = price.time;
      m_UpgradeICNeed += c * f;
      const float x = std::max(0.0f, std::min(budget / c, f));
      const float used = c * x;
      if (apply) {
        // Once the budget is spent the rest pay nothing: no stock or use moves by a zero.
        if (used != 0.0f) SpendResources(used);
        d->div_upgr_progress += x / time;
        if (d->div_upgr_progress >= 1.0f && model) {
          const float strength = d->strength;
          const float organisation = d->organisation;
          d->type = static_cast<VLTDivisionType>(newType);
          d->Init(model, d->extra, d->brigade_model, false);
          d->strength = std::min(d->max_strength, strength);
          d->organisation = organisation;
          d->div_upgr_progress = 0.0f;
          if (local)
            Finished(d->GetName(), GetModelName(static_cast<VLTDivisionType>(newType), newModel));
          m_UpgradeICNeed -= c * f;
        }
      }
      budget -= used;
    }
    const int kind = d->extra;
    if (kind == EXTRA_NONE || kind < 0 || kind >= BRIGADE_TYPE_COUNT) continue;
    const UpgradeQuotes::Brigade& brigade = quotes.Of(kind, d->brigade_model);
    if (!brigade.next) continue;
    ++m_UpgradableBrigades;
    const float c = brigade.price.cost;
    const float time = brigade.price.time;
    m_UpgradeICNeed += c * f;
    const float x = std::max(0.0f, std::min(budget / c, f));
    const float used = c * x;
    if (apply) {
      if (used != 0.0f) SpendResources(used);
      d->brig_upgr_progress += x / time;
      if (d->brig_upgr_progress >= 1.0f) {
        const int newModel = d->brigade_model + 1;
        d->RemoveExtra();
        d->AddExtra(static_cast<VLTDivisionExtra>(kind), newModel);
        d->brig_upgr_progress = 0.0f;
        if (local) {
          std::string what = TextStrings.GetString("UFIN_BRIG_STRING");
          what += ' ';
          what += d->GetName();
          Finished(what.c_str(), GetModelName(static_cast<VLTDivisionExtra>(kind), newModel));
        }
      }
    }
    budget -= used;
  }
}

void CVXCountry::Finished(const char* division, const char* model) {
  if (gWorldLinks.ShowMapMessage)
    gWorldLinks.ShowMapMessage(MSG_UFIN, GetCountryID(), division, model, nullptr, nullptr, 0);
  if (gWorldLinks.PlaySound != nullptr) gWorldLinks.PlaySound(33);
}
