// A division's hourly organisation regain, which draws its supplies and fuel, and its sample
// for the computer players' air mission estimates.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "ai/Preferences.h"
#include "country/Country.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/DivisionKind.h"
#include "military/Unit.h"
#include "politics/Building.h"
#include "politics/Diplomacy.h"
#include "session/Difficulty.h"
#include "session/Game.h"

namespace {

// Works out the organisation a division gains or loses in an hour, and its figures for air mission
// estimates. The shorter GetOrgRegain forms supply the unit's facts and an empty set of answers;
// the last one draws oil and supplies, sets m_bNoFuel and m_bNoSupply by the outcome, then scales
// the total. A sample starts from DivisionLossValue, passes through the terms of one kind, and
// either fills gSample for GetSample or is averaged straight into a running sum by AddDivision.
// Both ways of summing have to give the same numbers.
CProvince* ProvinceAt(int id) {
  return id >= 0 && id < PROVINCE_SLOTS ? CProvince::GetProvince(id) : nullptr;
}

// A missing country or province counts as a failed draw, so the caller sees a shortage; the tests
// also have to come before the two are dereferenced.
bool DrawSupplies(CVXCountry* country, float amount, CProvince* where, bool draw,
                  SSupplyDrawMemos& memos) {
  return country != nullptr && where != nullptr &&
         DrawSuppliesRemembered(*country, amount, *where, draw, memos);
}

bool DrawOil(CVXCountry* country, float amount, float demand, CProvince* where, bool draw,
             SSupplyDrawMemos& memos) {
  return country != nullptr && where != nullptr &&
         DrawOilRemembered(*country, amount, demand, *where, draw, memos);
}

// The penalty is added to base before the final scaling: a storm's -0.2 is 0.02 of organisation an
// hour when the modifiers are neutral.
float WeatherPenalty(const CProvince* where) {
  if (where == nullptr) return 0.0f;
  switch (where->GetWeather()) {
    case WEATHER_SNOWING:
    case WEATHER_STORM: return -0.2f;
    case WEATHER_BLIZZARD: return -0.4f;
    case WEATHER_MUDDY: return -0.3f;
    default: return 0.0f;
  }
}

// The shared record the samples are returned in; the next call overwrites it.
CAirAiSample gSample;

}  // namespace

// Without a unit there are no facts to go by: nothing is drawn and the shortage flags stay as they
// were.
float CDivision::GetOrgRegain(bool draw) {
  if (m_pUnit == nullptr) return 0.0f;
  return GetOrgRegain(draw, m_pUnit->GetDivisionFacts());
}

// These answers live for one call only; a caller with many divisions passes its own set to the
// next form, so they are kept between divisions.
float CDivision::GetOrgRegain(bool draw, const SDivisionUnitFacts& facts) {
  SRegainCountryAnswers answers;
  return GetOrgRegain(draw, facts, answers);
}

float CDivision::GetOrgRegain(bool draw, const SDivisionUnitFacts& facts,
                              SRegainCountryAnswers& answers) {
  CVXCountry* owner = m_pCountry;
  // Rebels leave before the draws, so they use up nothing here and their flags do not change.
  if (owner != nullptr && owner->GetCountryID() == REBEL_COUNTRY) return 0.2f;
  CVXCountry* original = CVXCountry::Get(facts.originalOwner);
  if (original == nullptr) original = owner;
  // The kind, asked once for every question below.
  const EDivisionKind kind = KindOf(*this);
  int place = facts.province;
  // A land division with no province of its own is placed at its carrier's base, which then serves
  // for infrastructure, weather and both draws.
  if (place <= 0 && kind == EDivisionKind::Land) place = facts.carrierBase;
  // The provinces are looked up once: the draws move no province.
  CProvince* const where = ProvinceAt(place);
  const float demand = GetFuelConsumption();
  // Morale 30 is neutral: 50 gives +0.2 and 10 gives -0.2. The term is used twice, here as a
  // factor and near the end as an addition.
  const float moraleTerm = (morale - 30.0f) / 100.0f;
  float base = (1.0f + moraleTerm) * facts.supplyEff;
  bool moraleAfter = true;

  if (kind == EDivisionKind::Naval) {
    // Ships draw from the province of their base wherever they are; their own position decides
    // only the port bonus and the weather.
    CProvince* const supplying = ProvinceAt(facts.baseProvince);
    if (where != nullptr && where->HasPortFlag()) {
      base *= 0.5f;
      if (const CBuilding* navalBase = where->GetNavalBase())
        base += 0.2f * navalBase->GetCurrentSize();
      // In port the amount is 0 and the result is ignored, so a failed draw here leaves no fuel
      // shortage.
      DrawOil(owner, 0.0f, demand, supplying, draw, answers.draws);
      m_bNoFuel = false;
    } else {
      m_bNoFuel = !DrawOil(owner, CurrentFuelConsumption(*this, kind, &facts), demand, supplying,
                           draw, answers.draws);
      base = 0.0f;
    }
    if (DrawSupplies(owner, CurrentSupplyConsumption(*this, kind, &facts, answers), supplying, draw,
                     answers.draws)) {
      m_bNoSupply = false;
    } else {
      m_bNoSupply = true;
      base = -0.2f;
      moraleAfter = false;
    }
  } else if (kind == EDivisionKind::Land) {
    float term = 0.0f;
    if (place > 0 && where != nullptr && !where->IsWater()) {
      const float i = where->GetInfrastructure();
      const CVXCountry* controller = where->GetController();
      const int held = controller ? controller->GetCountryID() : 0;
      const int own = owner ? owner->GetCountryID() : 0;
      const bool friendly =
          held == own || held == facts.originalOwner || (owner && owner->IsMilitaryAllied(held)) ||
          (owner && owner->m_pDiplomacy && owner->m_pDiplomacy->HasAccessWith(held));
      // Friendly ground doubles infrastructure up to a cap of 1.2: at infrastructure 0.8 and base
      // 1.2 the term is 1.44, against 0.96 elsewhere. On water it stays 0.
      term = friendly ? std::min(2.0f * i, 1.2f) * base : i * base;
    }
    if (reinforcing > 0) term *= 0.5f;
    const float fuel = CurrentFuelConsumption(*this, kind, &facts);
    if (fuel > 0.0f) {
      // The oil is charged to the original owner, while the supplies further down are charged to
      // the present one.
      if (DrawOil(original, fuel, demand, where, draw, answers.draws)) {
        m_bNoFuel = false;
      } else {
        m_bNoFuel = true;
        term = 0.0f;
      }
    } else {
      m_bNoFuel = false;
    }
    base = term * facts.supplyDistanceMod;
    // A division whose maximum organisation is 0 counts as full: the ratio has no meaning.
    const float most = GetDefaultOrganisation(answers);
    const float ratio = most > 0.0f ? organisation / most : 1.0f;
    // Emptier divisions regain faster. With a maximum of 60, an organisation of 24 is a ratio of
    // 0.4 and doubles base, 45 is 0.75 and halves it, and 36 leaves it alone.
    if (ratio < 0.25f)
      base *= 3.0f;
    else if (ratio < 0.5f)
      base *= 2.0f;
    else if (ratio >= 0.75f)
      base *= 0.5f;
    if (facts.reallyMoving && !facts.retreating) {
      // Marching costs a computer country 0.2 of its regain, but replaces the whole regain of any
      // other country with a loss.
      const int control = owner ? gCountryControl[owner->GetCountryID()] : CONTROL_COMPUTER;
      if (control == CONTROL_COMPUTER)
        base -= 0.2f;
      else
        base = -0.2f;
    }
    // This has to follow the movement step, since a failed draw replaces whatever that step left.
    if (DrawSupplies(owner, CurrentSupplyConsumption(*this, kind, &facts, answers), where, draw,
                     answers.draws)) {
      m_bNoSupply = false;
    } else {
      m_bNoSupply = true;
      base = -0.5f;
      moraleAfter = false;
    }
  } else {
    if (reinforcing > 0) base *= 0.5f;
    CProvince* const supplying = ProvinceAt(facts.baseProvince);
    const CBuilding* airBase = where ? where->GetAirBase() : nullptr;
    if (facts.atBase && airBase != nullptr) {
      // The share of the base each wing gets: size 4 with usage 10 gives 0.4, and spare room gives
      // no more than 1. Usage below 1 counts as 1, which also avoids a division by zero.
      const float r =
          std::clamp(airBase->GetCurrentSize() / std::max(1.0f, facts.airBaseUsage), 0.01f, 1.0f);
      base *= r * where->GetInfrastructure();
    } else {
      base = 0.0f;
    }
    m_bNoFuel = !DrawOil(owner, CurrentFuelConsumption(*this, kind, &facts), demand, supplying,
                         draw, answers.draws);
    if (DrawSupplies(owner, CurrentSupplyConsumption(*this, kind, &facts, answers), supplying, draw,
                     answers.draws)) {
      m_bNoSupply = false;
    } else {
      m_bNoSupply = true;
      base = 0.0f;
    }
  }

  // A loss is not softened by good morale. A land base of 1.44, doubled to 2.88 by a low ratio,
  // becomes 3.08 at morale 50.
  if (moraleAfter && base >= 0.0f) base += moraleTerm;
  base += WeatherPenalty(where);
  // A unit out of supply loses at a fixed rate, whatever the draws and the weather gave above.
  if (!facts.hasSupply) {
    if (kind != EDivisionKind::Air && CurrentFuelConsumption(*this, kind, &facts) > 0.0f)
      m_bNoFuel = true;
    base = kind == EDivisionKind::Naval ? -0.1f : -0.5f;
  } else if (base > 0.0f && original != nullptr) {
    // The modifier is kept with the country it belongs to, so a run of divisions of one original
    // owner asks for it once.
    if (answers.moraleOf != original) {
      answers.morale = original->GetMinisterMoraleModifier();
      answers.moraleOf = original;
    }
    base *= answers.morale;
  }
  // The test stands this late on purpose of order: a division in battle regains nothing but has
  // already drawn its oil and supplies and set its flags.
  if (facts.inBattle) return 0.0f;
  const int difficultyOf = owner ? owner->GetCountryID() : 0;
  if (answers.difficultyOf != difficultyOf) {
    answers.difficulty = CDifficulty::GetDiffMod(difficultyOf, DIFF_ORGANISATION);
    answers.difficultyOf = difficultyOf;
  }
  const float d = answers.difficulty;
  // A positive modifier raises gains and shrinks losses: with d at 0.2, a base of 3.08 gives
  // 0.3696 and a base of -0.5 gives -0.04.
  return base >= 0.0f ? base * (1.0f + d) * 0.1f : base * (1.0f - d) * 0.1f;
}

namespace {

// The air marshal's weights in the owner's preferences.
bool AirMarshalWeights(const CVXPreferences* preferences, SLossWeights* weights) {
  if (preferences == nullptr) return false;
  const CVXAirMarshalPrefs& marshal = preferences->m_AirMarshal;
  *weights = {marshal.m_ICxDaysCostFactor, marshal.m_ManpowerCostFactor,
              marshal.m_DestructionRiskThreshold};
  return true;
}

// The value of losing the division, by the owner's air marshal preferences.
float SampleValue(CDivision& division) {
  CVXCountry* owner = division.GetCountry();
  // A division without an owner or preferences is worth 0, so its vulnerabilities are 0 too, while
  // its attack values still count.
  if (owner == nullptr) return 0.0f;
  SLossWeights weights;
  if (!AirMarshalWeights(owner->m_pPreferences, &weights)) return 0.0f;
  return DivisionLossValue(division, weights);
}

// Clears the whole record, so a pointer returned by an earlier GetSample now shows the new
// division. Use or copy a sample before asking for another.
CAirAiSample& FreshSample() {
  gSample = CAirAiSample{};
  gSample.date = CVXGame::GetCurrentDate();
  return gSample;
}

// Defence lowers the added part only: defence 0 doubles the value, defence 4 gives 1.2 times the
// value, and high defence approaches the value itself.
float Exposed(float value, float defence) { return value * (1.0f / (defence + 1.0f) + 1.0f); }

// Each kind's totals of one division, for its own sample and for a sum it is added into.
struct SLandTerms {
  float antiAir, hard, soft;
};
SLandTerms LandTerms(CLandDivision& land) {
  const float value = SampleValue(land);
  const float exposed = Exposed(value, land.airdefence);
  // Softness is a percentage that splits the exposed value: 12 at softness 75 is 9 soft and 3
  // hard.
  const float soft = exposed * land.softness / 100.0f;
  return {land.GetDamageDealingFactor() * land.airattack, exposed - soft, soft};
}

struct SAirTerms {
  float air, soft, hard, strategic, naval, airExposed, surfaceExposed, transport;
};
SAirTerms AirTerms(CAirDivision& air) {
  const float value = SampleValue(air);
  const float factor = air.GetDamageDealingFactor();
  return {factor * air.airattack,
          factor * air.softattack,
          factor * air.hardattack,
          factor * air.strategicattack,
          factor * air.navalattack,
          Exposed(value, air.airdefence),
          Exposed(value, air.surfacedefence),
          air.transportcapability};
}

struct SNavalTerms {
  float antiAir, exposed;
};
SNavalTerms NavalTerms(CNavalDivision& ship) {
  const float value = SampleValue(ship);
  return {ship.GetDamageDealingFactor() * ship.airattack, Exposed(value, ship.airdefence)};
}

}  // namespace

float DivisionLossValue(CDivision& division, const SLossWeights& weights) {
  float value;
  // A division weaker than the risk threshold is priced as a complete loss, by production; at or
  // above it, by reinforcement. Weight 1, cost 10 and time 100 make 1000, or 1 after scaling.
  if (weights.risk > division.strength)
    value = weights.icxDays * division.GetProductionCost() * division.GetProductionTime() +
            weights.manpower * division.GetProductionManpower();
  else
    value = weights.icxDays * division.GetReinforceCost() * division.GetReinforceTime() +
            weights.manpower * division.GetReinforceManpower();
  return value * 0.001f;
}

CAirAiSample& CAirAiSample::operator+=(const CAirAiSample& other) {
  if (country == 164) country = other.country;
  for (int t : {AIR_KILL, SOFT_KILL, HARD_KILL, STRATEGIC_KILL, NAVAL_KILL, ANTI_AIR, TRANSPORT})
    totals[t] += other.totals[t];
  // Each pair of vulnerabilities is weighted by its own counts.
  auto average = [&](int count, std::initializer_list<int> values) {
    // Three divisions at vulnerability 4 joined by one at 8 have a share of 0.75 and average 5.
    // The share needs the old count, so the count is stored last.
    const float n = totals[count] + other.totals[count];
    // Neither side holds this kind; dividing would turn the vulnerabilities into NaN.
    if (n == 0.0f) return;
    const float share = totals[count] / n;
    for (int v : values) totals[v] = share * totals[v] + (1.0f - share) * other.totals[v];
    totals[count] = n;
  };
  average(AIR_COUNT, {AIR_VULNERABILITY, SURFACE_VULNERABILITY});
  average(LAND_COUNT, {HARD_VULNERABILITY, SOFT_VULNERABILITY});
  average(NAVAL_COUNT, {NAVAL_VULNERABILITY});
  return *this;
}

// The count of 1 gives this sample the weight of one division when it is added to a sum.
CAirAiSample* CLandDivision::GetSample() {
  const SLandTerms terms = LandTerms(*this);
  CAirAiSample& sample = FreshSample();
  sample.totals[CAirAiSample::ANTI_AIR] = terms.antiAir;
  sample.totals[CAirAiSample::SOFT_VULNERABILITY] = terms.soft;
  sample.totals[CAirAiSample::HARD_VULNERABILITY] = terms.hard;
  sample.totals[CAirAiSample::LAND_COUNT] = 1.0f;
  return &sample;
}

CAirAiSample* CAirDivision::GetSample() {
  const SAirTerms terms = AirTerms(*this);
  CAirAiSample& sample = FreshSample();
  sample.totals[CAirAiSample::AIR_KILL] = terms.air;
  sample.totals[CAirAiSample::SOFT_KILL] = terms.soft;
  sample.totals[CAirAiSample::HARD_KILL] = terms.hard;
  sample.totals[CAirAiSample::STRATEGIC_KILL] = terms.strategic;
  sample.totals[CAirAiSample::NAVAL_KILL] = terms.naval;
  sample.totals[CAirAiSample::AIR_VULNERABILITY] = terms.airExposed;
  sample.totals[CAirAiSample::SURFACE_VULNERABILITY] = terms.surfaceExposed;
  sample.totals[CAirAiSample::TRANSPORT] = terms.transport;
  sample.totals[CAirAiSample::AIR_COUNT] = 1.0f;
  return &sample;
}

CAirAiSample* CNavalDivision::GetSample() {
  const SNavalTerms terms = NavalTerms(*this);
  CAirAiSample& sample = FreshSample();
  sample.totals[CAirAiSample::ANTI_AIR] = terms.antiAir;
  sample.totals[CAirAiSample::NAVAL_VULNERABILITY] = terms.exposed;
  sample.totals[CAirAiSample::NAVAL_COUNT] = 1.0f;
  return &sample;
}

namespace {

// Averages one kind's vulnerabilities with those of a single division of the kind, as += does.
template <int N>
void AverageOne(float* totals, int count, const int (&slots)[N], const float (&values)[N]) {
  const float n = totals[count] + 1.0f;
  if (n == 0.0f) return;
  // The formula keeps the shape used in += so that rounding gives the same result.
  const float share = totals[count] / n;
  for (int i = 0; i < N; ++i)
    totals[slots[i]] = share * totals[slots[i]] + (1.0f - share) * values[i];
  totals[count] = n;
}

// The same with a sample holding none of the kind: a count divided by itself is a share of one,
// which keeps each value but turns -0.0 into +0.0.
template <int N>
void AverageNone(float* totals, int count, const int (&slots)[N]) {
  const float n = totals[count] + 0.0f;
  if (n == 0.0f) return;
  // An infinite or NaN count divided by itself is NaN, not one, so the full formula has to run.
  if (!std::isfinite(n)) {
    const float share = totals[count] / n;
    for (int slot : slots) totals[slot] = share * totals[slot] + (1.0f - share) * 0.0f;
  } else {
    for (int slot : slots) totals[slot] += 0.0f;
  }
  totals[count] = n;
}

}  // namespace

// A division's sample holds +0.0 in every total but its kind's: added to a sum, which is never
// -0.0, it changes nothing.
void CAirAiSample::AddDivision(CDivision& division) {
  // The order of slots here must match the order of the values passed to AverageOne below.
  constexpr int kAirSlots[] = {AIR_VULNERABILITY, SURFACE_VULNERABILITY};
  constexpr int kLandSlots[] = {HARD_VULNERABILITY, SOFT_VULNERABILITY};
  constexpr int kNavalSlots[] = {NAVAL_VULNERABILITY};
  if (division.IsLand()) {
    const SLandTerms terms = LandTerms(static_cast<CLandDivision&>(division));
    totals[ANTI_AIR] += terms.antiAir;
    AverageNone(totals, AIR_COUNT, kAirSlots);
    AverageOne(totals, LAND_COUNT, kLandSlots, {terms.hard, terms.soft});
    AverageNone(totals, NAVAL_COUNT, kNavalSlots);
  } else if (division.IsAir()) {
    const SAirTerms terms = AirTerms(static_cast<CAirDivision&>(division));
    totals[AIR_KILL] += terms.air;
    totals[SOFT_KILL] += terms.soft;
    totals[HARD_KILL] += terms.hard;
    totals[STRATEGIC_KILL] += terms.strategic;
    totals[NAVAL_KILL] += terms.naval;
    totals[TRANSPORT] += terms.transport;
    AverageOne(totals, AIR_COUNT, kAirSlots, {terms.airExposed, terms.surfaceExposed});
    AverageNone(totals, LAND_COUNT, kLandSlots);
    AverageNone(totals, NAVAL_COUNT, kNavalSlots);
  } else if (division.IsNaval()) {
    const SNavalTerms terms = NavalTerms(static_cast<CNavalDivision&>(division));
    totals[ANTI_AIR] += terms.antiAir;
    AverageNone(totals, AIR_COUNT, kAirSlots);
    AverageNone(totals, LAND_COUNT, kLandSlots);
    AverageOne(totals, NAVAL_COUNT, kNavalSlots, {terms.exposed});
  } else if (const CAirAiSample* sample = division.GetSample()) {
    *this += *sample;
  }
}
