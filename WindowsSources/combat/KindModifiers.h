#pragma once
// What the naval, air and bombardment modifier computations share: one division's running
// multipliers with its list of recorded modifiers and the battle's flags, and the game values
// they read (combat values, the unit-modifier table, commanders, weather, difficulty).
#include "combat/Combat.h"
#include "country/CountryTypes.h"

class CVXCountry;
class CVXUnit;
class CDivision;
class CProvince;

// Rows of the unit-modifier table the kinds read.
enum : int {
  UM_NIGHT_ATTACK = 6,
  UM_DESERT_ATTACK = 7,
  UM_MOUNTAIN_ATTACK = 8,
  UM_HILL_ATTACK = 9,
  UM_FOREST_ATTACK = 10,
  UM_JUNGLE_ATTACK = 11,
  UM_SWAMP_ATTACK = 12,
  UM_URBAN_ATTACK = 13,
  UM_FORT_ATTACK = 16
};

// One division's modifiers in one phase: M the running multiplier, W the weather and night one.
struct SModifierRun {
  SModifierRun(CVXCombat& battle, CDivision& division);

  // Appends the pair to the division's list; Flag sets the battle's flag; Note does both.
  void Record(BattleModifier modifier, float value);
  void Flag(BattleModifier modifier) { m_Battle.SetModifierFlag(modifier); }
  void Note(BattleModifier modifier, float value) {
    Flag(modifier);
    Record(modifier, value);
  }
  // M ×= 1 + value.
  void Scale(float value) { M *= 1.0f + value; }
  // The attack multiplier max(0.01, M × W) and the defence multiplier max(0.01, M).
  void Finish();

  CVXCombat& m_Battle;
  CDivision& m_Division;
  float M = 1.0f;
  float W = 1.0f;
};

// Combat value n of the game's tables; 0 outside them.
float CombatValue(int n);
// The country's whole percentage for the division type in a row of its unit-modifier table; 0
// for no country, a type or a row outside the table. UnitPercent is that value times 0.01.
int UnitValue(const CVXCountry* country, int type, int row);
float UnitPercent(const CVXCountry* country, int type, int row);
// The unit's division count is at most its commander's capacity.
bool WithinCommand(const CVXUnit& unit);
// The weather of the province as a known kind (1-6); anything else counts as clear (0).
int ProvinceWeather(const CProvince& province);
// The weather step of the air and naval kinds: M = 1 + the side's weather percentage of the type;
// rain, snow, storm and blizzard recorded and flagged, frozen and mud unrecorded.
void ApplyWeather(SModifierRun& run, const CVXCountry* country, int type, int weather,
                  bool attacker);
// The country's combat difficulty (0 without country).
float CombatDifficulty(const CVXCountry* country);
// The country's dissent × combat value 20 (0 without country).
float DissentModifier(const CVXCountry* country);
// The country's dissent (noted unless 0) and its difficulty (recorded unless 0), as scales of M.
void ApplyDissentAndDifficulty(SModifierRun& run, const CVXCountry* country);
// The personality of a minister of the country, -1 without one.
int Personality(const CVXCountry* country, int position);
// The stacking penalty s = (count − 2) × combat value n, cut at the floor (which leaves
// 1 + floor of M); recorded unless 0. Nothing below three.
void ApplyStacking(SModifierRun& run, int count, int combatValue, float floor, float keep);
