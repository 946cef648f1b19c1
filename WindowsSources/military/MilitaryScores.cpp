// A country's land, naval and air scores: the weight of every division it fields by kind, model
// and brigade, which the war plans and alliance sums read.
#include "military/MilitaryScores.h"

#include <iterator>

#include "country/Country.h"
#include "military/Division.h"
#include "military/Unit.h"

namespace {

float BaseValue(VLTDivisionType type) {
  switch (type) {
    case DIV_CAVALRY: return 0.8f;
    case DIV_MOTORIZED: return 1.3f;
    case DIV_MECHANIZED: return 1.7f;
    case DIV_LIGHT_ARMOR:
    case DIV_PARATROOPER:
    case DIV_MARINE:
    case DIV_BERGSJAEGER:
    case DIV_NAVAL_BOMBER:
    case DIV_CAS: return 1.5f;
    case DIV_ARMOR:
    case DIV_HEAVY_CRUISER: return 3.0f;
    case DIV_GARRISON:
    case DIV_FLYING_BOMB:
    case DIV_FLYING_ROCKET: return 0.5f;
    case DIV_MILITIA: return 0.2f;
    case DIV_STRATEGIC_BOMBER:
    case DIV_TACTICAL_BOMBER:
    case DIV_LIGHT_CRUISER: return 2.0f;
    case DIV_TRANSPORT_PLANE:
    case DIV_TRANSPORT: return 0.01f;
    case DIV_BATTLESHIP: return 5.0f;
    case DIV_BATTLECRUISER:
    case DIV_CARRIER: return 4.0f;
    default: return 1.0f;  // infantry, hq, escort, multi_role, interceptor, destroyer, submarine
  }
}

// Brigade kinds by number: 0 none, 1 artillery, 2 sp_artillery, 3 rocket_artillery,
// 4 sp_rct_artillery, 5 anti_tank, 6 tank_destroyer, 7 light_armor_brigade, 8 heavy_armor,
// 9 super_heavy_armor, 10 armored_car, 11 anti_air, 12 police, 13 engineer, 14 cag.
float BrigadeValue(VLTDivisionExtra kind) {
  constexpr float kValues[] = {0.0f,  0.5f, 1.0f, 0.75f, 1.2f, 0.5f, 0.5f, 0.5f,
                               0.75f, 1.0f, 0.5f, 0.3f,  0.3f, 0.3f, 2.0f};
  const int i = static_cast<int>(kind);
  return i >= 0 && i < static_cast<int>(std::size(kValues)) ? kValues[i] : 0.0f;
}

}  // namespace

float MilitaryScoreOf(const CDivision& division) {
  float value = BaseValue(division.type) + BrigadeValue(division.extra) +
                static_cast<float>(division.model) / 3.0f;
  if (division.extra != EXTRA_NONE) value += static_cast<float>(division.brigade_model) / 6.0f;
  return value;
}

void CalcMilitaryScores(CVXCountry* country) {
  if (country == nullptr) return;
  country->m_LandScore = country->m_NavalScore = country->m_AirScore = 0.1f;
  for (auto u = country->GetUnits().Head(); !u.IsNone(); u = u.Next()) {
    for (auto d = u.Get()->Head(); !d.IsNone(); d = d.Next()) {
      const CDivision* division = d.Get();
      const float value = MilitaryScoreOf(*division);
      if (division->IsLand())
        country->m_LandScore += value;
      else if (division->IsNaval())
        country->m_NavalScore += value;
      else
        country->m_AirScore += value;
    }
  }
}
