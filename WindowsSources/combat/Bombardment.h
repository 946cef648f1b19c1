#pragma once
// Attacks from the air, or by a fleet's carrier aircraft, on the units and installations of one
// province, and the strategic bombardments and nuclear strikes on its economy. The province's
// anti-aircraft guns answer every phase; the damage to installations and resources reaches the
// province as events, phase by phase, and once more as a summary at the end.
#include "combat/CombatKinds.h"
#include "map/MapTypes.h"

struct CVXBombardData;

// The bombing side: air units, or for the carrier strikes the fleets that carry them.
class CVXBombardingPlanes : public CVXCombatant {
 public:
  CVXBombardingPlanes() : CVXCombatant(true) {}
  void CalculateModifiers(CVXCombatant& enemy) override { CVXCombatant::CalculateModifiers(enemy); }
  void CalculateModifiers(CVXUnit* unit, CVXCombatant& targets) override;
  CVXUnitList* GetUnits() override { return &m_AirUnits; }
  CVXUnitList* GetAirUnits() override { return &m_AirUnits; }
  bool HasNukes() override;
  void Nuke() override;

  // The air-battle penalty of a bombing unit: 0 in no battle, else from the air battles it
  // takes part in.
  static float AirBattlePenalty(const CVXUnit& unit);

 private:
  CVXUnitList m_AirUnits;
};

// The side under attack: whatever units stand in the province.
class CVXGroundTargets : public CVXCombatant {
 public:
  CVXGroundTargets() : CVXCombatant(false) {}
  void CalculateModifiers(CVXCombatant& enemy) override { CVXCombatant::CalculateModifiers(enemy); }
  void CalculateModifiers(CVXUnit* unit, CVXCombatant& planes) override;
  CVXUnitList* GetUnits() override { return &m_Units; }

 private:
  CVXUnitList m_Units;
};

// The damage of a bombardment by province-project kind and to the four resources.
struct SBombardDamage {
  float buildings[PROJECT_COUNT] = {};
  float oil = 0.0f;
  float rare = 0.0f;
  float energy = 0.0f;
  float metal = 0.0f;

  void Add(const SBombardDamage& other);
  // The event's block: the country, the damages and the summary flag.
  void Write(CVXBombardData& data, int country, bool summary) const;
};

// Kinds 4, 5 and 7: at most five phases.
class CVXBombardment : public CVXSoundCombat {
 public:
  CVXBombardment(CProvince& province, const DynamicID& id, int kind);
  const char* GetTypeName() const override { return "Bombardment"; }
  void EndCombat() override;
  void ExecuteCombatPhase() override;
  virtual bool HasBuildingDamage();

  // One phase's damage to installations and resources, posted to the province and added to the
  // battle's totals.
  void DamageBuildings();
  const SBombardDamage& GetTotals() const { return m_Totals; }

 protected:
  // The province's guns fire at the attacking wings (the carriers in the carrier strikes) the
  // given number of times; the attacking side then takes its losses.
  void FireAAGuns(int volleys, bool carriers);

  SBombardDamage m_Totals;
};

// Kinds 6 and 8: at most three phases against the province itself; the sides do not fire at
// each other, and bombers carrying a nuclear weapon on the mission nuke strike with it.
class CVXStrategicBombardment : public CVXBombardment {
 public:
  CVXStrategicBombardment(int kind, CProvince& province, const DynamicID& id);
  const char* GetTypeName() const override { return "StratBombardment"; }
  void ExecuteCombatPhase() override;
  bool HasBuildingDamage() override { return true; }

  // Where the phase runs: the strike's blast and message, and one weapon used up.
  void StrikeFalls();
};
