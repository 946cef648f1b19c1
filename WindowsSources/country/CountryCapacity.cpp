// The country's industrial and transport capacity: total IC with its breakdown and the energy it
// turns into oil, the transport load, and the texts that explain both.
#include <algorithm>
#include <cmath>

#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "country/NationalProvinces.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "session/Difficulty.h"
#include "session/Rules.h"

namespace {

float Eco(int index) { return gGlobal.GetEconomyVar(index); }

bool IsComputer(const CVXCountry& c) {
  // The id is checked before it indexes gCountryControl.
  const int id = c.GetCountryID();
  return id >= 0 && id < COUNTRY_COUNT && gCountryControl[id] == CONTROL_COMPUTER;
}

// The transport weight of a division's consumption by its kind.
float TCWeight(const SDivisionDraw& draw) {
  if (draw.kind == 2) return Eco(12);
  if (draw.kind == 1) return Eco(11);
  return Eco(10);
}

}  // namespace

void CVXCountry::CalculateTotalIC() {
  // Both accounts are refilled further down, so they start from zero on each run.
  for (int r = 0; r < RESOURCE_COUNT; ++r) {
    Account(ACC_CONVERTED, r) = 0.0f;
    Account(ACC_IC_NEED, r) = 0.0f;
  }
  // The peacetime entry is not reset. It is written in peace alone, so at war it keeps its last
  // value, and GetICRolloverText skips it then.
  for (int e = 0; e < 7; ++e)
    if (e != IC_PEACETIME) m_ICBreakdown[e] = 0.0f;

  float b = CVXRules::_ProductionOn ? m_FreeProduction.m_Amounts[CTradeDeal::IC] : 0.0f;
  // Two sums run side by side: x is the base before revolt losses, b the same after them. Both
  // start from the off-map industry.
  float x = b;
  const int security = GetMinisterPersonality(MinisterOfSecurity);
  // Our national provinces read once for the walk, which changes none of them.
  const CNationalProvinces national(m_NationalProvinces);
  for (auto it = m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = CProvince::GetProvince(it.Get());
    if (p == nullptr) continue;
    float ic = CBuilding::CurrentSizeAt(*p->GetBuilding(PROJECT_INDUSTRY), it.Get());
    if (!national.IsNational(*p, *this)) {
      // Industry in a province that is not national counts at a reduced or altered factor, chosen
      // by whether we own it or merely control it. The security minister's bonus is added to the
      // factor, not multiplied: 0.20 with 0.05 is 0.25.
      float f = p->GetOwner() == this ? Eco(6) : Eco(7);
      if (security == 21) f += 0.05f;
      if (security == 23) f += 0.15f;
      if (security == 26) f += 0.10f;
      ic *= f;
    }
    x += ic;
    // Ten IC at a revolt risk of 20 loses 2, so x grows by 10 and b by 8.
    const float loss = ic * static_cast<float>(p->GetRevoltRisk()) / 100.0f;
    m_ICBreakdown[IC_DISSENT] -= loss;
    b += ic - loss;
  }
  // Kept as the base for the percentages in GetICRolloverText.
  m_ICReference = b;
  m_BaseIC = RoundHalfAwayFromZero(x);

  float t = b;
  if (!IsComputer(*this)) {
    // For a country not run by the computer this entry is assigned, replacing the revolt losses
    // gathered above; those are already taken out of b.
    m_ICBreakdown[IC_DISSENT] = -b * m_Dissent * 0.01f;
    t = b + m_ICBreakdown[IC_DISSENT];
  }
  // Every modifier from here on is taken from b, not from the running total, so they add up: with
  // b at 100, factors of 1.1 and 1.2 give 130, not 132.
  m_ICBreakdown[IC_MINISTERS] = GetMinisterModifier(PROD_TOTAL_IC) * b - b;
  t += m_ICBreakdown[IC_MINISTERS];
  m_ICBreakdown[IC_TECHNOLOGY] = (m_IndustrialModifier - 1.0f) * b;
  t += m_ICBreakdown[IC_TECHNOLOGY];
  m_ICBreakdown[IC_POLICY] = GetPolicyFactor(POLICY_TOTAL_IC) * b - b;
  t += m_ICBreakdown[IC_POLICY];
  // Unlike the factors around it, this one is used as a share of b directly, with no 1 subtracted.
  m_ICBreakdown[IC_DIFFICULTY] = CDifficulty::GetDiffMod(GetCountryID(), DIFF_INDUSTRY) * b;
  t += m_ICBreakdown[IC_DIFFICULTY];
  if (!AmIAtWar()) {
    m_ICBreakdown[IC_PEACETIME] = b * m_PeacetimeICMod - b;
    t += m_ICBreakdown[IC_PEACETIME];
  }
  // Heavy penalties can push the sum below zero, so it is floored before rounding.
  m_TotalIC = RoundHalfAwayFromZero(std::max(0.0f, t));

  // Surplus energy turned into oil.
  const float ic = static_cast<float>(m_TotalIC);
  const float ratio = m_EnergyToOil;
  // Two units of energy per IC are held back, so conversion draws on the stock above that.
  const float energyLeft = m_Energy - 2.0f * ic;
  const float cap = std::max(ic / 10.0f, 1.0f);
  const float n = (GetDailyIncome(RESOURCE_ENERGY) - GetDailyExpense(RESOURCE_ENERGY) + m_Energy) -
                  2.0f * m_Oil - 2.0f * (GetDailyIncome(RESOURCE_OIL) - GetTotalOilNeeded());
  // Aims at energy equal to twice the oil. Converting c takes c from the energy side and adds 2 *
  // ratio * c to the doubled oil side: with n at 100 and a ratio of 0.5, 50 closes the gap, as 50
  // + 50 is 100.
  const float wanted = n / (2.0f * ratio + 1.0f);
  // The ratio test also guards the division by it in the next line.
  if (wanted > 0.0f && ratio > 0.0f) {
    // The smallest of three limits wins: surplus, need and daily cap. At 100 IC the cap is 10; a
    // ratio of 0.5 doubles it to 20 energy, which yields 10 oil, while a ratio of 2 leaves it at
    // 10 energy for 20 oil.
    const float c = std::min(energyLeft, std::min(wanted, std::max(1.0f, 1.0f / ratio) * cap));
    if (c > 0.0f) {
      m_Oil = std::max(0.0f, m_Oil + c * ratio);
      m_Energy = std::max(0.0f, m_Energy - c);
      Account(ACC_CONVERTED, RESOURCE_ENERGY) -= c;
      Account(ACC_CONVERTED, RESOURCE_OIL) += c * ratio;
    }
  }

  Account(ACC_IC_NEED, RESOURCE_METAL) = ic;
  Account(ACC_IC_NEED, RESOURCE_ENERGY) = 2.0f * ic;
  Account(ACC_IC_NEED, RESOURCE_RARE_MATERIALS) = 0.5f * ic;

  const int g = static_cast<int>(GetICFromResources());
  // Resources can only lower the total. If 80 IC can be fed for 60, the entry becomes -20 and the
  // total 60. The needs above stay at the figure for 80.
  if (g < m_TotalIC) {
    m_ICBreakdown[IC_RESOURCES] = static_cast<float>(g - m_TotalIC);
    m_TotalIC = g;
  }
}

int CVXCountry::CalculateTC() { return CalculateTC(nullptr); }

int CVXCountry::CalculateTC(const SOwnDivisionDraws* ownDraws) {
  // Built on m_TotalIC as CalculateTotalIC last left it. The part from industry is at least 10, so
  // a country without any still has some transport.
  m_TransportCapacity = RoundHalfAwayFromZero(
      m_TCMod * GetMinisterTCModifier() *
      (std::max(10.0f, static_cast<float>(m_TotalIC) * Eco(0)) + static_cast<float>(m_ExtraTC)));
  for (float& load : m_TCUse) load = 0.0f;

  const auto load = [this](const SDivisionDraw& draw) {
    float w = TCWeight(draw);
    if (draw.offensive) w *= Eco(14);
    m_TCUse[TC_SUPPLY] += w * (draw.fuel + draw.supply);
  };
  // Draws worked out beforehand are used only if complete; otherwise every division is worked out
  // here. The facts and answers are declared outside the loops so that they last for the whole
  // walk.
  if (ownDraws != nullptr && ownDraws->complete) {
    for (const SDivisionDraw& draw : ownDraws->draws) load(draw);
  } else {
    const CVXUnit* factsOf = nullptr;
    SDivisionUnitFacts facts;
    SRegainCountryAnswers answers;
    for (auto u = m_Units.Head(); !u.IsNone(); u = u.Next())
      for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next())
        load(DivisionDraw(*d.Get(), factsOf, facts, answers));
  }
  for (auto it = m_ForcePool.Head(); !it.IsNone(); it = it.Next()) {
    if (it.Get() == nullptr) continue;
    const SDivisionDraw draw = DivisionDraw(*it.Get());
    // Undeployed divisions add both their consumption and a fixed load each. Deployed ones are
    // passed over.
    if (draw.deployed) continue;
    m_TCUse[TC_SUPPLY] += TCWeight(draw) * (draw.fuel + draw.supply);
    m_TCUse[TC_UNDEPLOYED] += Eco(8);
  }
  for (auto it = m_ControlledProvinces.Head(); !it.IsNone(); it = it.Next()) {
    CProvince* p = CProvince::GetProvince(it.Get());
    if (p == nullptr) continue;
    if (p->GetOwner() != this) m_TCUse[TC_OCCUPIED] += Eco(9);
    // Charged for our own provinces too, in proportion to the risk: 25 adds a quarter of the full
    // load.
    m_TCUse[TC_PARTISANS] += Eco(13) * static_cast<float>(p->GetRevoltRisk()) / 100.0f;
  }
  for (auto it = m_Developments.Head(); !it.IsNone(); it = it.Next()) {
    // Only a province's line answers IsProvinceDev: asked instead of searching the line's type.
    const CDevelopment* any = it.Get();
    const auto* line = any != nullptr && any->IsProvinceDev()
                           ? static_cast<const CProvinceDevelopment*>(any)
                           : nullptr;
    // Lines not yet in state 1, and types outside the project range, add no load.
    if (line == nullptr || line->m_State < 1 || line->m_Type < 1 || line->m_Type >= PROJECT_COUNT)
      continue;
    if (line->m_Type == PROJECT_AIR_BASE || line->m_Type == PROJECT_NAVAL_BASE)
      m_TCUse[TC_BASES] += Eco(16);
    else
      m_TCUse[TC_DEVELOPMENTS] += Eco(15);
  }
  // Done once all provinces are summed. A modifier of 2 halves the load, and the floor prevents a
  // division by zero.
  m_TCUse[TC_OCCUPIED] /= std::max(0.01f, m_TCOccupiedMod);
  float used = 0.0f;
  for (float load : m_TCUse) used += load;
  m_TransportCapacityUsed = RoundHalfAwayFromZero(used);
  return m_TransportCapacityUsed;
}

float CVXCountry::GetSupplyEff(int extra) const {
  // The extra load lets a caller ask about a load not yet carried. With capacity 80, 90 in use and
  // 10 extra, the result is 0.8. The floor covers a load of zero, and the result never exceeds 1.
  const float load = std::max(0.001f, static_cast<float>(m_TransportCapacityUsed + extra));
  return std::min(1.0f, static_cast<float>(m_TransportCapacity) / load);
}

const char* CVXCountry::GetICRolloverText() const {
  // Both rollover texts clear and fill the buffer this call returns, and the pointer handed back
  // leads into it, so use or copy the text before asking for another.
  std::string& text = CountryTextBuffer();
  text.clear();
  const float available = static_cast<float>(m_TotalIC);
  AppendLine(text, "IC_DRO", available, m_TotalIC, m_BaseIC);
  bool more = false;
  const float offMap = m_FreeProduction.m_Amounts[CTradeDeal::IC];
  if (CVXRules::_ProductionOn && offMap != 0.0f) {
    AppendLine(text, "RES_OFFMAP", offMap);
    more = true;
  }
  // A reference of 0 (no industry) shows every share as 0.
  const float reference = m_ICReference != 0.0f ? m_ICReference : 1.0f;
  struct Line {
    const char* key;
    int entry;
  };
  const Line lines[] = {{"ROL_IC_MINISTER", IC_MINISTERS}, {"ROL_IC_DISSENT", IC_DISSENT},
                        {"ROL_IC_POLICY", IC_POLICY},      {"ROL_IC_TECH", IC_TECHNOLOGY},
                        {"ROL_IC_DIFF", IC_DIFFICULTY},    {"ROL_IC_PEACETIME", IC_PEACETIME},
                        {"ROL_IC_RESOURCE", IC_RESOURCES}};
  for (const Line& line : lines) {
    const float value = m_ICBreakdown[line.entry];
    if (value == 0.0f) continue;
    if (line.entry == IC_PEACETIME && AmIAtWar()) continue;
    // Shown as an amount and as a percentage of the reference: -20 against 200 is -10.
    AppendLine(text, line.key, value, value * 100.0f / reference);
    more = true;
  }
  // The sum is added only if some line above it was shown.
  if (more) AppendLine(text, "ROL_IC_SUM", m_TotalIC);
  return text.c_str();
}

const char* CVXCountry::GetTCRolloverText() const {
  std::string& text = CountryTextBuffer();
  text.clear();
  AppendLine(text, "TC_DRO", Eco(0), m_TransportCapacityUsed, m_TransportCapacity);
  AppendLine(text, "ROL_TC_TECHMOD", (m_TCMod - 1.0f) * 100.0f);
  AppendLine(text, "ROL_TC_MINMOD", (GetMinisterTCModifier() - 1.0f) * 100.0f);
  // The order must match the indexes of m_TCUse, since the loop pairs key and load by position.
  const char* const keys[6] = {"ROL_TC_SUPPLY",    "ROL_TC_OCCUPIED", "ROL_TC_UNDEP",
                               "ROL_TC_PARTISANS", "ROL_TC_BASES",    "ROL_TC_DEVS"};
  for (int i = 0; i < 6; ++i)
    if (m_TCUse[i] > 0.0f) AppendLine(text, keys[i], m_TCUse[i]);
  AppendLine(text, "ROL_TC_EFF", 100.0f * GetSupplyEff(0));
  return text.c_str();
}
