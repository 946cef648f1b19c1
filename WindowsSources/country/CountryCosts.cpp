// What a country's production costs: IC per day, manpower and days of divisions, brigades,
// province buildings and convoys, with the serial discount, and the value it puts on resources.
#include <algorithm>

#include "ai/Preferences.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "map/MapTypes.h"
#include "military/DivisionTemplate.h"
#include "politics/Building.h"
#include "politics/Development.h"

namespace {

// Base figures come from TableCost or ModelCost, which fill an SItemCost, and the country's
// methods turn them into prices. For divisions and brigades both cost and time are scaled by
// minister and policy factors; for buildings and convoys the cost is returned as it stands and
// only the time is scaled. Times then pass through SeriesDays, which sums a run of items into
// whole days, never less than one. A kind or model that is not found costs nothing instead of
// raising an error. None of this changes the country.
float Eco(int index) { return gGlobal.GetEconomyVar(index); }

constexpr int kBuildingTable = 0;
constexpr int kConvoyTable = 1;
constexpr int kDivisionModel = 0;
constexpr int kBrigadeModel = 1;

// The kind is checked against the length of the chosen table before any array is read, so on
// failure out is untouched. Supply is not set here even on success.
bool TableCost(int table, int kind, SItemCost& out) {
  const int count = table == kBuildingTable ? PROVINCE_PROJECT_COUNT : CONVOY_DEV_TYPE_COUNT;
  if (kind < 0 || kind >= count) return false;
  if (table == kBuildingTable) {
    out.cost = CBuilding::_BuildCosts[kind];
    out.manpower = CBuilding::_ManpowerCosts[kind];
    out.time = CBuilding::_BuildTimes[kind];
  } else {
    out.cost = CConvoyDevelopment::_BuildCosts[kind];
    out.manpower = CConvoyDevelopment::_ManpowerCosts[kind];
    out.time = CConvoyDevelopment::_BuildTimes[kind];
  }
  return true;
}

// Returns false with out untouched when the type is out of range or the country has no such model;
// a missing upgrade record counts as zeros. A template cost of 10 with an upgrade of -1 gives 9,
// before any minister or policy factor.
bool ModelCost(const CVXCountry& c, int kind, int type, int model, SItemCost& out) {
  const int count = kind == kDivisionModel ? DIVISION_TYPE_COUNT : BRIGADE_TYPE_COUNT;
  if (type < 0 || type >= count) return false;
  // The model's costs with the country's upgrade record added field by field.
  const bool division = kind == kDivisionModel;
  const CDivisionTemplate* templ =
      division ? c.FindTemplate(type, model) : c.FindExtra(type, model);
  if (templ == nullptr) return false;
  const CDivisionTemplate* upgrade =
      division ? c.FindUpgradeTemplate(type) : c.FindUpgradeExtra(type);
  out.cost = templ->cost + (upgrade ? upgrade->cost : 0.0f);
  out.manpower = templ->manpower + (upgrade ? upgrade->manpower : 0.0f);
  out.time = templ->buildtime + (upgrade ? upgrade->buildtime : 0);
  out.supply = templ->supplyconsumption + (upgrade ? upgrade->supplyconsumption : 0.0f);
  return true;
}

}  // namespace

// The first item takes the full t and each later one takes t times 1 - i * step, but not less than
// floor * t; only the sum is rounded. With t 100, count 4, step 0.05 and floor 0.9 that is 100 +
// 95 + 90 + 90 = 375 days, against 400 without the discount. A count of zero or less is timed as
// one item.
int SerialProductionDays(float t, int count, float floor, float step, bool discount) {
  if (count <= 1) return RoundHalfAwayFromZero(std::max(1.0f, t));
  float total;
  if (!discount) {
    total = static_cast<float>(count) * t;
  } else {
    total = t;
    for (int i = 1; i < count; ++i)
      total += std::max(floor, 1.0f - static_cast<float>(i) * step) * t;
  }
  return RoundHalfAwayFromZero(std::max(1.0f, total));
}

namespace {
// A higher gearing factor lowers the floor and so lets long runs get cheaper: with Eco(4) at 0.5,
// a factor of 1.0 gives a floor of 0.5 and a factor of 1.2 gives 0.3.
int SeriesDays(const CVXCountry& c, float t, int count, bool discount) {
  const float floor = 1.0f - c.GetPolicyFactor(POLICY_GEARING_BONUS) + Eco(4);
  return SerialProductionDays(t, count, floor, Eco(5), discount);
}

// The IC per day and the days of one item of a model, with its ministers' modifier.
void ItemPrice(const CVXCountry& c, int kind, int type, int model, float mod, float& cost,
               int& days) {
  SItemCost item;
  const bool found = ModelCost(c, kind, type, model, item);
  const float policy = c.GetPolicyFactor(POLICY_PROD_TIME_AND_COST);
  cost = found ? std::max(0.0f, item.cost * mod * policy) : 0.0f;
  const float t = static_cast<float>(found ? item.time : 0) * mod * policy;
  // With a count of 1 the serial discount has nothing to act on, so this is t rounded, and one day
  // when the model was not found.
  days = SeriesDays(c, t, 1, true);
}
}  // namespace

// The unnamed parameters have no effect on the cost. The type is cast for the minister lookup only
// after ModelCost has accepted its range.
float CVXCountry::CalcDivisionDevCost(int type, int, int model, int) const {
  SItemCost cost;
  if (!ModelCost(*this, kDivisionModel, type, model, cost)) return 0.0f;
  return std::max(0.0f, cost.cost * GetMinisterModifier(static_cast<VLTDivisionType>(type)) *
                            GetPolicyFactor(POLICY_PROD_TIME_AND_COST));
}

float CVXCountry::CalcBrigadeDevCost(int kind, int model) const {
  SItemCost cost;
  if (!ModelCost(*this, kBrigadeModel, kind, model, cost)) return 0.0f;
  return std::max(0.0f, cost.cost * GetMinisterModifier(static_cast<VLTDivisionExtra>(kind)) *
                            GetPolicyFactor(POLICY_PROD_TIME_AND_COST));
}

float CVXCountry::CalcDivisionDevSupply(int type, int model) const {
  SItemCost cost;
  return ModelCost(*this, kDivisionModel, type, model, cost) ? cost.supply : 0.0f;
}

float CVXCountry::CalcProvinceDevCost(int kind) const {
  SItemCost cost;
  return TableCost(kBuildingTable, kind, cost) ? cost.cost : 0.0f;
}

float CVXCountry::CalcConvoyDevCost(int kind) const {
  SItemCost cost;
  return TableCost(kConvoyTable, kind, cost) ? cost.cost : 0.0f;
}

// The floor of 0.1 applies to the division alone, even when its model is not found, and the
// brigade is added on top: 0.05 with a brigade of 0.5 comes to 0.6.
float CVXCountry::CalcDivisionDevManpower(int type, int extra, int model, int extraModel) const {
  SItemCost cost;
  const float own = ModelCost(*this, kDivisionModel, type, model, cost) ? cost.manpower : 0.0f;
  float m = std::max(0.1f, own);
  if (extra != EXTRA_NONE) m += CalcBrigadeDevManpower(extra, extraModel);
  return m;
}

float CVXCountry::CalcBrigadeDevManpower(int kind, int model) const {
  SItemCost cost;
  return ModelCost(*this, kBrigadeModel, kind, model, cost) ? cost.manpower : 0.0f;
}

float CVXCountry::CalcProvinceDevManpower(int kind) const {
  SItemCost cost;
  return TableCost(kBuildingTable, kind, cost) ? cost.manpower : 0.0f;
}

float CVXCountry::CalcConvoyDevManpower(int kind) const {
  SItemCost cost;
  return TableCost(kConvoyTable, kind, cost) ? cost.manpower : 0.0f;
}

// A model that is not found counts as time 0, which still comes out as one day whatever the count.
int CVXCountry::CalcDivisionDevTime(int type, int, int model, int, int count) const {
  SItemCost cost;
  const int time = ModelCost(*this, kDivisionModel, type, model, cost) ? cost.time : 0;
  const float t = static_cast<float>(time) *
                  GetMinisterModifier(static_cast<VLTDivisionType>(type)) *
                  GetPolicyFactor(POLICY_PROD_TIME_AND_COST);
  return SeriesDays(*this, t, count, true);
}

int CVXCountry::CalcBrigadeDevTime(int kind, int model, int count) const {
  SItemCost cost;
  const int time = ModelCost(*this, kBrigadeModel, kind, model, cost) ? cost.time : 0;
  const float t = static_cast<float>(time) *
                  GetMinisterModifier(static_cast<VLTDivisionExtra>(kind)) *
                  GetPolicyFactor(POLICY_PROD_TIME_AND_COST);
  return SeriesDays(*this, t, count, true);
}

int CVXCountry::CalcProvinceDevTime(int kind, int count) const {
  SItemCost cost;
  const int time = TableCost(kBuildingTable, kind, cost) ? cost.time : 0;
  // The range test keeps a bad kind from indexing the modifier array; such a kind has time 0
  // anyway.
  const float mod = kind >= 0 && kind < PROVINCE_PROJECT_COUNT ? m_BuildingProdMods[kind] : 1.0f;
  float t = static_cast<float>(time) * mod * GetPolicyFactor(POLICY_PROD_TIME_AND_COST);
  // The cut is made before the serial sum, so it shortens every fort of a run alike: an item of
  // 100 days becomes 90.
  if (kind == PROJECT_LAND_FORT && GetMinisterPersonality(ChiefOfArmy) == 39) t *= 0.9f;
  // Industry gets no serial discount, so a run of it takes count times t.
  return SeriesDays(*this, t, count, kind != PROJECT_INDUSTRY);
}

int CVXCountry::CalcConvoyDevTime(int kind, int count) const {
  SItemCost cost;
  const int time = TableCost(kConvoyTable, kind, cost) ? cost.time : 0;
  const float mod = kind >= 0 && kind < CONVOY_DEV_TYPE_COUNT ? m_ConvoyProdMods[kind] : 1.0f;
  const float t = static_cast<float>(time) * mod * GetPolicyFactor(POLICY_PROD_TIME_AND_COST);
  return SeriesDays(*this, t, count, true);
}

void CVXCountry::CalcDivisionDevPrice(int type, int model, float& cost, int& days) const {
  ItemPrice(*this, kDivisionModel, type, model,
            GetMinisterModifier(static_cast<VLTDivisionType>(type)), cost, days);
}

void CVXCountry::CalcBrigadeDevPrice(int kind, int model, float& cost, int& days) const {
  ItemPrice(*this, kBrigadeModel, kind, model,
            GetMinisterModifier(static_cast<VLTDivisionExtra>(kind)), cost, days);
}

// A computer-run country answers with its own trade preference if that is zero or more; 0 is a
// real value, while a negative one means there is none. Other control, no preferences or an index
// outside the preference range falls through to the global value.
float CVXCountry::GetResourceValueMod(int resource) const {
  const int id = GetCountryID();
  if (id >= 0 && id < COUNTRY_COUNT && gCountryControl[id] == CONTROL_COMPUTER &&
      m_pPreferences != nullptr && resource >= 0 && resource < RESOURCE_VALUE_COUNT) {
    const float own = m_pPreferences->m_Trade.GetResourceValue(resource);
    if (own >= 0.0f) return own;
  }
  return gGlobal.GetResourceValueMod(resource);
}
