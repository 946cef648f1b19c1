#pragma once
// A battle between air units over a province. Its modifiers weigh air bases close by, the
// controller's radar stations, interceptors against bombers and night flyers; flying bombs and
// rockets skip most of them. Firing, losses and the end after five phases are the base ones.
#include "combat/CombatKinds.h"

class CVXAirCombatant : public CVXCombatant {
 public:
  explicit CVXAirCombatant(bool attacker) : CVXCombatant(attacker) {}
  void CalculateModifiers(CVXCombatant& enemy) override { CVXCombatant::CalculateModifiers(enemy); }
  void CalculateModifiers(CVXUnit* unit, CVXCombatant& enemy) override;
  CVXUnitList* GetUnits() override { return &m_AirUnits; }
  CVXUnitList* GetAirUnits() override { return &m_AirUnits; }

 private:
  CVXUnitList m_AirUnits;
};

class CVXAirCombat : public CVXSoundCombat {
 public:
  CVXAirCombat(CProvince& province, const DynamicID& id);
  const char* GetTypeName() const override { return "Aircombat"; }
  int GetMinimumPhases() const override { return 2; }
};
