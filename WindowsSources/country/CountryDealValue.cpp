// How willing a country is to accept the deal this country proposes: what it gains and what it
// gives of resources, provinces and technologies, weighed by its needs, its ties with the
// proposer and its trade preferences. It only reads the state.
#include <algorithm>
#include <cmath>

#include "ai/Preferences.h"
#include "country/Country.h"
#include "map/Province.h"
#include "politics/Diplomacy.h"
#include "politics/Technology.h"
#include "session/Cheats.h"
#include "session/Global.h"

namespace {

// Scores from 0 to 100 how well a deal suits the evaluator; the object the method is called on is
// the proposer. Positive resource amounts and the IN lists count as the evaluator's gain, negative
// amounts and the OUT lists as its cost. One loop over resources and one over slots fill the two
// sums, then the ties between the countries scale the cost alone, and the ratio of gain to cost
// gives the score.
constexpr float kHugeCost = 10000000.0f;
constexpr int kSlots = 5;
// The deal's id lists.
enum { PROVINCES_IN = 0, PROVINCES_OUT, TECHS_IN, TECHS_OUT };

bool IsComputerControlled(const CVXCountry& c) {
  const int id = c.GetCountryID();
  // The range test must come before the array access; an id outside it counts as not
  // computer-controlled.
  return id >= 0 && id < COUNTRY_COUNT && gCountryControl[id] == CONTROL_COMPUTER;
}

int MasterOf(const CVXCountry& c) { return c.m_pDiplomacy ? c.m_pDiplomacy->m_Master : 0; }

// Both -1 and 0 mark an empty slot.
bool Filled(int32_t slot) { return slot != -1 && slot != 0; }

// The evaluator's trade and tech-sharing preferences; a country without preferences lists
// nothing.
int FavoredTradeValue(const CVXCountry& e, CVXCountryID proposer) {
  return e.m_pPreferences ? e.m_pPreferences->m_Trade.GetFavoredVal(proposer) : 0;
}
bool TechEmbargo(const CVXCountry& e, CVXCountryID proposer) {
  return e.m_pPreferences && e.m_pPreferences->m_TechSharing.IsEmbargoed(proposer);
}
bool NeverGiven(const CVXCountry& e, int technology) {
  return e.m_pPreferences && e.m_pPreferences->m_TechSharing.IsNeverGiven(technology);
}
int TechPriority(const CVXCountry& e, int technology) {
  return e.m_pPreferences ? e.m_pPreferences->m_TechSharing.GetPriorityVal(technology) : 0;
}

// What one unit of the resource is worth to the country.
float Value(const CVXCountry& c, int resource) { return c.GetResourceValueMod(resource); }

// The daily balance of a resource: income less what the country needs.
float Balance(const CVXCountry& c, int resource) {
  const float income = c.GetDailyIncome(resource);
  switch (resource) {
    case RESOURCE_OIL: return income - c.GetTotalOilNeeded();
    case RESOURCE_SUPPLIES: return income - c.GetTotalSuppliesNeeded();
    default: return income - c.GetDailyNeed(resource);
  }
}

// A province's worth: its industry and its raw production, each raw resource weighed twice by
// its value.
float ProvinceWorth(const CVXCountry& e, const CProvince& p) {
  const float ic = p.GetMaximumIC();
  // Industry counts for at least 5000, the value the formula reaches at 10: 20 gives 10000, while
  // 3 still gives 5000.
  float w = ic > 10.0f ? 500.0f * ic : 5000.0f;
  const struct {
    int output;
    int resource;
  } raw[] = {
      {0, RESOURCE_OIL}, {2, RESOURCE_ENERGY}, {3, RESOURCE_METAL}, {1, RESOURCE_RARE_MATERIALS}};
  for (const auto& r : raw) {
    const float value = Value(e, r.resource);
    w += 500.0f * p.GetOutput(r.output) * value * value;
  }
  return w;
}

}  // namespace

int CVXCountry::CalcDiploDealSweetness(CVXCountry* evaluator, CTradeDeal deal) {
  if (evaluator == nullptr) return 0;
  CVXCountry& e = *evaluator;
  if (CVXCheats::_isAcceptDiplo && !IsComputerControlled(*this)) return 100;
  const int self = GetCountryID();
  const int them = e.GetCountryID();
  const bool computer = IsComputerControlled(e);
  const bool bothAI = computer && IsComputerControlled(*this);
  const bool agreement = deal.m_bFlag;
  // Scales only the worth of technologies received: a total IC of 60 with an oil income of 15
  // gives 75 / 150 = 0.5.
  const float f = std::min(
      1.0f, (static_cast<float>(e.GetTotalIC()) + e.GetDailyIncome(RESOURCE_OIL)) / 150.0f);

  float gain = 0.0f;
  float cost = 0.0f;
  const int order[] = {RESOURCE_OIL,   RESOURCE_ENERGY,  RESOURCE_METAL, RESOURCE_RARE_MATERIALS,
                       RESOURCE_MONEY, RESOURCE_SUPPLIES};
  const bool atWar = e.AmIAtWar();
  for (int r : order) {
    const float a = deal.GetResource(r);
    const float b = Balance(e, r);
    const float value = Value(e, r);
    const bool fuel = r == RESOURCE_OIL || r == RESOURCE_SUPPLIES;
    if (agreement) {
      if (a > 0.0f) {
        // The part that fills the whole units of a shortage counts in full, the rest at 0.6. With
        // b = -4.7 and a = 10, 4 units are covered and the gain is 7.6 times the value.
        const float covered =
            b < 0.0f ? std::min(a, static_cast<float>(static_cast<int>(-b))) : 0.0f;
        gain += (covered + (a - covered) * 0.6f) * value;
      } else if (a < 0.0f) {
        const float g = -a;
        // What the surplus covers costs its plain value, the rest four times that: giving 10 from
        // a surplus of 4 costs 4 + 24 = 28 times the value.
        const float spare = b > 0.0f ? std::min(g, b) : 0.0f;
        cost += (spare + (g - spare) * 4.0f) * value;
      }
    } else if (a > 0.0f) {
      const float amount = atWar && fuel ? a * 1.5f : a;
      gain += b < 0.0f ? amount * value : amount * value / 1.5f;
    } else if (a < 0.0f) {
      float g = -a;
      // Asking for more than half of the stock rejects the whole deal. The test precedes the
      // wartime factor, so it compares the real amount.
      if (g > e.GetResource(r) * 0.5f) return 0;
      if (atWar && fuel) g *= 3.0f;
      // Adds 1% for each full 10 units: 250 becomes 250 * 1.25 = 312.5.
      g *= 1.0f + 0.01f * static_cast<float>(static_cast<int>(std::lround(g)) / 10);
      cost += b > 0.0f ? g * value : 2.0f * g * value;
    }
  }

  bool givesSomething = false;
  const bool fleetReady = e.m_PortCount >= 1 && e.m_NavalBaseCount >= 1;
  // MasterOf gives 0 when there is no diplomacy object, so a proposer with id 0 must not match it.
  const bool puppetOfProposer = MasterOf(e) == self && self != 0;
  for (int slot = 0; slot < kSlots; ++slot) {
    const int32_t techIn = deal.m_Ids[TECHS_IN][slot];
    if (Filled(techIn)) {
      // A priority of 50 gives k = 1.5 and a worth of 3750 before f is applied.
      const float k = computer ? 1.0f + static_cast<float>(TechPriority(e, techIn)) / 100.0f : 1.0f;
      float worth = k * 2500.0f;
      if (!fleetReady) {
        const CTechnologyApp* app = CTechnology::FindApp(static_cast<uint32_t>(techIn));
        const int group = app ? app->m_Group : -1;
        if (group == 2 || group == 7) worth = 0.0f;
      }
      gain += worth * f;
    }
    const int32_t techOut = deal.m_Ids[TECHS_OUT][slot];
    if (Filled(techOut)) {
      if (!puppetOfProposer) {
        if (TechEmbargo(e, self)) cost += kHugeCost;
        if (NeverGiven(e, techOut)) cost += kHugeCost;
      }
      cost += 5000.0f;
      givesSomething = true;
    }
    const CProvince* in = Filled(deal.m_Ids[PROVINCES_IN][slot])
                              ? CProvince::GetProvince(deal.m_Ids[PROVINCES_IN][slot])
                              : nullptr;
    if (in != nullptr) {
      float w = ProvinceWorth(e, *in);
      if (e.m_NationalProvinces.Contains(in->GetNumber())) w *= 2.0f;
      // The doubling for a national province comes before these caps, so a neighbouring province
      // worth 8000 still ends at 10000. One neither adjacent nor coastal adds nothing.
      if (in->IsAdjacentToOwned(e))
        w = std::min(w, 10000.0f);
      else if (!in->IsCoastal())
        w = 0.0f;
      else if (in->IsIsland())
        w = std::min(w * 0.5f, 10000.0f);
      else
        w = std::min(w * 0.25f, 10000.0f);
      gain += w;
    }
    const CProvince* out = Filled(deal.m_Ids[PROVINCES_OUT][slot])
                               ? CProvince::GetProvince(deal.m_Ids[PROVINCES_OUT][slot])
                               : nullptr;
    if (out != nullptr) {
      // The factor 33 puts a loss far above a gain: a worth of 5000 costs 165000, or 495000 for a
      // national province in the home area.
      float w = ProvinceWorth(e, *out) * 33.0f;
      if (e.m_NationalProvinces.Contains(out->GetNumber())) w *= 3.0f;
      if (out->GetOwnerArea() != e.GetHomeArea()) w *= 0.75f;
      cost += w;
      givesSomething = true;
    }
  }

  const CVXDipRelation* relation = m_pDiplomacy ? m_pDiplomacy->GetRelation(them) : nullptr;
  float rf = (relation ? relation->GetValue() : 0.0f) / 100.0f;
  if (!bothAI) {
    if (IsCommunist() && !e.IsCommunist()) rf -= 1.0f;
    if (IsFascist() && !e.IsFascist()) rf -= 1.0f;
    if (IsDemocratic() && !e.IsDemocratic()) rf -= 1.0f;
  }
  cost /= 1.0f + 0.01f * static_cast<float>(FavoredTradeValue(e, self));
  if (!agreement) {
    if (e.IsAllied(self)) rf += 0.5f;
  } else {
    rf /= bothAI ? 5.0f : 2.5f;
  }
  // Applies to every kind of deal, and to a puppet of the proposer too, unlike the embargo test in
  // the slot loop.
  if (TechEmbargo(e, self)) cost *= 20.0f;
  // Subtracted after the division for agreements, so belligerence keeps its full weight there: 25
  // takes 0.5, and 100 or more takes 2.
  rf -= std::min(m_Belligerence / 50.0f, 2.0f);
  if (rf > 2.0f) rf = 2.0f;
  // Good ties remove at most a third of the cost, at rf = 2. At rf = -1 the cost grows to 5 times
  // if a technology or province is given, otherwise to 1.5 times.
  if (rf > 0.0f)
    cost -= rf * cost / 6.0f;
  else
    cost -= (givesSomething ? 4.0f : 0.5f) * rf * cost;

  // Tested before the cost, so a deal that brings the evaluator nothing scores 0 even if it costs
  // nothing. The cost test also keeps the division below from a zero divisor.
  if (gain <= 0.0f) return 0;
  if (cost <= 0.0f) return 100;
  // A ratio of 0.5 gives 0, 0.75 gives 50, and 1 or more gives 100 after the clamp.
  int s = static_cast<int>(std::lround(2.0f * (gain / cost - 0.5f) * 100.0f));
  if (agreement && bothAI) {
    if (puppetOfProposer) s = 100;
    if (MasterOf(*this) == them && them != 0) return 100;
  }
  return std::clamp(s, 0, 100);
}
