// The shared steps of the naval, air and bombardment modifier computations.
#include "combat/KindModifiers.h"

#include <algorithm>

#include "country/Country.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "session/Difficulty.h"
#include "session/Global.h"

SModifierRun::SModifierRun(CVXCombat& battle, CDivision& division)
    : m_Battle(battle), m_Division(division) {
  // A new phase's list replaces the last one's.
  while (!division.m_BattleModifiers.IsEmpty()) {
    // The division owns these records, so each one is unlinked before it is deleted.
    sBattleModInfo* record = division.m_BattleModifiers.Head().Get();
    division.m_BattleModifiers.Remove(division.m_BattleModifiers.Head());
    delete record;
  }
}

void SModifierRun::Record(BattleModifier modifier, float value) {
  m_Division.AddModifier(modifier, value);
}

void SModifierRun::Finish() {
  m_Division.m_AttackModifier = std::max(0.01f, M * W);
  m_Division.m_DefenceModifier = std::max(0.01f, M);
}

float CombatValue(int n) { return gGlobal.GetCombatVar(n); }

// The table is flat, with one block of rows per division type. A missing country or an index out
// of range reads as 0, meaning no modifier.
int UnitValue(const CVXCountry* country, int type, int row) {
  if (country == nullptr || type < 0 || type >= DIVISION_TYPE_COUNT || row < 0 ||
      row >= UNIT_MODIFIER_COUNT)
    return 0;
  return country->m_UnitModifiers[type * UNIT_MODIFIER_COUNT + row];
}

// Table values are whole percents: -25 becomes -0.25.
float UnitPercent(const CVXCountry* country, int type, int row) {
  return static_cast<float>(UnitValue(country, type, row)) * 0.01f;
}

bool WithinCommand(const CVXUnit& unit) {
  return unit.GetSize() <= unit.GetCommander()->GetCommandMax();
}

// Values outside the range from frozen to muddy count as clear, which relies on the order of the
// enum.
int ProvinceWeather(const CProvince& province) {
  const int weather = province.GetWeather();
  return weather >= WEATHER_FROZEN && weather <= WEATHER_MUDDY ? weather : WEATHER_CLEAR;
}

void ApplyWeather(SModifierRun& run, const CVXCountry* country, int type, int weather,
                  bool attacker) {
  if (weather == WEATHER_CLEAR) return;
  const float w = UnitPercent(country, type, CVXCountry::FindWeatherModifier(weather, attacker));
  // Sets M instead of scaling it, so this step has to come before those that scale M. A w of -0.3
  // gives 0.7.
  run.M = 1.0f + w;
  switch (weather) {
    case WEATHER_RAINING: run.Note(BM_RAIN, w); break;
    case WEATHER_SNOWING: run.Note(BM_SNOW, w); break;
    case WEATHER_STORM: run.Note(BM_STORM_MODIFIER, w); break;
    case WEATHER_BLIZZARD: run.Note(BM_BLIZZARD, w); break;
    // Other weather has still changed M, but leaves no note.
    default: break;
  }
}

float CombatDifficulty(const CVXCountry* country) {
  return country ? CDifficulty::GetDiffMod(country->GetCountryID(), DIFF_COMBAT) : 0.0f;
}

float DissentModifier(const CVXCountry* country) {
  return country ? CombatValue(20) * country->m_Dissent : 0.0f;
}

void ApplyDissentAndDifficulty(SModifierRun& run, const CVXCountry* country) {
  const float dissent = DissentModifier(country);
  if (dissent != 0.0f) {
    run.Scale(dissent);
    run.Note(BM_DISSENT, dissent);
  }
  const float difficulty = CombatDifficulty(country);
  run.Scale(difficulty);
  if (difficulty != 0.0f) run.Record(BM_DIFFICULTY, difficulty);
}

int Personality(const CVXCountry* country, int position) {
  return country ? country->GetMinisterPersonality(position) : -1;
}

// The first two are free. With count 5 and a combat value of -0.1, s is -0.3; a floor of -0.2 caps
// the recorded penalty at -0.2 and multiplies M by keep, while a floor of -0.5 lets -0.3 scale the
// run.
void ApplyStacking(SModifierRun& run, int count, int combatValue, float floor, float keep) {
  if (count <= 2) return;
  float s = static_cast<float>(count - 2) * CombatValue(combatValue);
  if (s < floor) {
    s = floor;
    run.M *= keep;
  } else if (s != 0.0f) {
    run.Scale(s);
  }
  if (s != 0.0f) run.Record(BM_STACKING_PENALTY, s);
}
