// What a division costs to build and to reinforce, the supplies and fuel it uses, its supply
// efficiency and its maximum organisation.
#include <algorithm>

#include "country/Country.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/DivisionKind.h"
#include "military/DivisionTemplate.h"
#include "military/Unit.h"
#include "politics/DomesticPolicy.h"

namespace {

constexpr int kClimateMediterranean = 5;
constexpr int kClimateSubtropical = 6;
constexpr int kClimateTropical = 7;
// The chief of army's guns-and-butter doctrine.
constexpr int kGunsAndButter = 42;

// The place and state of the division's unit, without its supply estimates; false without a
// unit.
bool PlaceFacts(const CDivision& division, SDivisionUnitFacts& facts) {
  // On false the facts are left unfilled, so callers pass on a null pointer in their place.
  if (division.GetUnit() == nullptr) return false;
  facts = division.GetUnit()->GetDivisionPlaceFacts();
  return true;
}

CProvince* ProvinceOf(int id) {
  // Keeps IDs outside the province slots from reaching the lookup; 0 counts as no province.
  return id > 0 && id < PROVINCE_SLOTS ? CProvince::GetProvince(id) : nullptr;
}

float TerrainFactor(const CProvince& province) {
  switch (province.GetTerrain()) {
    case TERRAIN_JUNGLE:
    case TERRAIN_MARSH: return 1.25f;
    // Climate matters only in the desert; jungle and marsh cost the same in each climate.
    case TERRAIN_DESERT:
      switch (province.GetClimate()) {
        case kClimateMediterranean: return 1.25f;
        case kClimateSubtropical: return 1.5f;
        case kClimateTropical: return 2.0f;
        default: return 1.0f;
      }
    default: return 1.0f;
  }
}

}  // namespace

void CDivision::RecalcCost() {
  // The build and reinforcement figures are a cache that is refilled on demand. Whatever changes
  // type, model, brigade or the country's bonuses has to set the stale flag, or the getters keep
  // returning the old figures.
  if (!m_bCostStale) return;
  // Leaves the flag set, so the figures are worked out at the first request after a country is
  // assigned.
  if (m_pCountry == nullptr) return;
  m_ProductionCost = m_pCountry->CalcDivisionDevCost(type, extra, model, brigade_model);
  m_ProductionTime =
      static_cast<float>(m_pCountry->CalcDivisionDevTime(type, extra, model, brigade_model, 1));
  m_ProductionManpower = m_pCountry->CalcDivisionDevManpower(type, extra, model, brigade_model);
  // Cost and time for reinforcement are scaled from the production values, so those must be filled
  // in first. Manpower is taken over without a bonus.
  m_ReinforceCost = m_ProductionCost * m_pCountry->GetReinforceCostBonus();
  m_ReinforceTime = m_ProductionTime * m_pCountry->GetReinforceTimeBonus();
  m_ReinforceManpower = m_ProductionManpower;
  m_bCostStale = false;
}

float CDivision::GetProductionCost() {
  RecalcCost();
  return m_ProductionCost;
}
float CDivision::GetProductionTime() {
  RecalcCost();
  return m_ProductionTime;
}
float CDivision::GetProductionManpower() {
  RecalcCost();
  return m_ProductionManpower;
}
float CDivision::GetReinforceCost() {
  RecalcCost();
  return m_ReinforceCost;
}
float CDivision::GetReinforceTime() {
  RecalcCost();
  return m_ReinforceTime;
}
float CDivision::GetReinforceManpower() {
  RecalcCost();
  return m_ReinforceManpower;
}

float CDivision::GetRequiredToReinforceFull() const {
  if (m_pCountry == nullptr) return 0.0f;
  const CDivisionTemplate* templ = m_pCountry->FindTemplate(type, model);
  return templ ? templ->manpower : 0.0f;
}

float CDivision::GetRequiredToReinforce() const {
  // Strength is counted in points of a hundred: at 70 of 100 with a template manpower of 10, the
  // need is 30 * 0.01 * 10 = 3.
  return (max_strength - strength) * 0.01f * GetRequiredToReinforceFull();
}

float CDivision::GetRequiredSuppliesToReinforceFull() const {
  if (m_pCountry == nullptr) return 0.0f;
  // Build time times cost, divided by ten: 100 days at cost 5 give 50. Unlike the cached getters,
  // this asks the country afresh on each call.
  const float base =
      static_cast<float>(m_pCountry->CalcDivisionDevTime(type, extra, model, brigade_model, 1)) *
      m_pCountry->CalcDivisionDevCost(type, extra, model, brigade_model) * 0.1f;
  if (IsAir()) return base * 2.0f;
  if (IsLand())
    return base * (3.0f - 2.0f * static_cast<const CLandDivision*>(this)->softness / 100.0f);
  return base;
}

float CDivision::GetRequiredSuppliesToReinforce() const {
  return (max_strength - strength) * 0.01f * GetRequiredSuppliesToReinforceFull();
}

float CDivision::GetCurrentSupplyConsumption() const {
  SDivisionUnitFacts facts;
  return GetCurrentSupplyConsumption(PlaceFacts(*this, facts) ? &facts : nullptr);
}

float CDivision::GetCurrentSupplyConsumption(const SDivisionUnitFacts* facts) const {
  // Starts with empty answers, so the country is asked again on each call. Code that goes through
  // many divisions can use the overload below and pass the same answers along.
  SRegainCountryAnswers answers;
  return GetCurrentSupplyConsumption(facts, answers);
}

float CDivision::GetCurrentSupplyConsumption(const SDivisionUnitFacts* facts,
                                             SRegainCountryAnswers& answers) const {
  return CurrentSupplyConsumption(*this, KindOf(*this), facts, answers);
}

EDivisionKind KindAsked(const CDivision& division) {
  if (division.IsNaval()) return EDivisionKind::Naval;
  if (division.IsLand()) return EDivisionKind::Land;
  return division.IsAir() ? EDivisionKind::Air : EDivisionKind::Other;
}

float CurrentSupplyConsumption(const CDivision& division, EDivisionKind kind,
                               const SDivisionUnitFacts* facts, SRegainCountryAnswers& answers) {
  const bool naval = kind == EDivisionKind::Naval;
  float s = division.max_strength / 100.0f * division.supplyconsumption;
  // The maximum cancels out, leaving consumption in proportion to current strength. Ships skip
  // this step and draw supplies for their full strength even when damaged. The zero test prevents
  // a division by zero.
  if (!naval && division.max_strength != 0.0f) s *= division.strength / division.max_strength;
  if (naval) {
    const CProvince* province = facts ? ProvinceOf(facts->province) : nullptr;
    // A ship whose province is unknown is treated like one without a port and gets the half rate.
    if (province == nullptr || !province->HasPortFlag()) s *= 0.5f;
  }
  // Without a unit the calculation ends here, so the minister's discount further down is left out
  // too.
  if (facts == nullptr) return s;
  if (kind == EDivisionKind::Land) {
    float factor = 1.0f;
    if (const CProvince* province = ProvinceOf(facts->province)) factor = TerrainFactor(*province);
    // Fuel users pay extra only where the terrain already raises the need: a tropical desert goes
    // from 2.0 to 2.5, while ordinary ground stays at 1.0.
    if (factor > 1.0f && division.GetFuelConsumption() > 0.0f) factor *= 1.25f;
    s *= factor;
  }
  if (facts->logisticsWizard) s *= 0.75f;
  if (CVXCountry* country = division.m_pCountry) {
    // The minister is looked up only when the country differs from the previous one, so divisions
    // handled country by country share one lookup. The answer and its country must be stored
    // together.
    if (answers.suppliesOf != country) {
      answers.gunsAndButter = country->GetMinisterPersonality(ChiefOfArmy) == kGunsAndButter;
      answers.suppliesOf = country;
    }
    if (answers.gunsAndButter) s *= 0.85f;
  }
  return s;
}

float CDivision::GetCurrentFuelConsumption() const {
  SDivisionUnitFacts facts;
  return GetCurrentFuelConsumption(PlaceFacts(*this, facts) ? &facts : nullptr);
}

float CDivision::GetCurrentFuelConsumption(const SDivisionUnitFacts* facts) const {
  return CurrentFuelConsumption(*this, KindOf(*this), facts);
}

float CurrentFuelConsumption(const CDivision& division, EDivisionKind kind,
                             const SDivisionUnitFacts* facts) {
  if (facts == nullptr) return 0.0f;
  const bool naval = kind == EDivisionKind::Naval;
  float f = division.max_strength / 100.0f * division.fuelconsumption;
  if (!naval && division.max_strength != 0.0f) f *= division.strength / division.max_strength;
  // Movement burns the full amount; the reductions below, including the logistics one, are for
  // units standing still.
  if (facts->moving) return f;
  if (naval) {
    const CProvince* province = ProvinceOf(facts->province);
    // Multiplied with the 0.25 below, a ship in port burns 0.0025 of its full rate. Idle aircraft
    // come to the same figure wherever they are.
    if (province && province->HasPortFlag()) f *= 0.01f;
  } else if (kind == EDivisionKind::Air) {
    f *= 0.01f;
  } else if (facts->aboardFleet) {
    return 0.0f;
  }
  f *= 0.25f;
  if (facts->logisticsWizard) f *= 0.75f;
  return f;
}

float CDivision::GetCurrentSupplyEff(bool withLocation) const {
  float e = m_pCountry ? m_pCountry->GetSupplyEff(0) : 0.0f;
  if (HasOffensive()) e += 0.5f;
  if (!withLocation || GetUnit() == nullptr) return e;
  const SDivisionUnitFacts facts = GetUnit()->GetDivisionFacts();
  // The average also halves the offensive bonus. With 1.0 from the country, 0.5 for the offensive
  // and infrastructure 0.5, the result is 1.0. The headquarters bonus comes afterwards and counts
  // in full.
  if (const CProvince* province = ProvinceOf(facts.province))
    if (!province->IsWater()) e = (e + province->GetInfrastructure()) * 0.5f;
  if (facts.hasHQSupply && IsLand() && m_pCountry) e += m_pCountry->m_HQSupplyEff;
  return e;
}

float CDivision::GetDefaultOrganisation() const {
  SRegainCountryAnswers answers;
  return GetDefaultOrganisation(answers);
}

float CDivision::GetDefaultOrganisation(SRegainCountryAnswers& answers) const {
  if (m_pCountry == nullptr) return defaultorganisation;
  // This cache has its own country key, apart from the one for supplies, so one answers object can
  // serve both calculations without either mistaking the other's entry for its own.
  if (answers.orgOf != m_pCountry) {
    // Reset first, since the object may still hold the previous country's policy and this country
    // may have none.
    answers.orgPolicy = 1.0f;
    if (m_pCountry->m_pDomesticPolicy != nullptr)
      answers.orgPolicy = m_pCountry->m_pDomesticPolicy->GetOrgMod();
    answers.orgMinister = m_pCountry->GetMinisterOrgModifier();
    answers.orgOf = m_pCountry;
  }
  return defaultorganisation * answers.orgPolicy * answers.orgMinister;
}
