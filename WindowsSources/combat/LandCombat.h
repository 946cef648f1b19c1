#pragma once
// A side of a land battle: its armies, and the modifier computation that gives every division of
// them its list of named modifiers and its attack and defence multipliers for the phase.
#include <cstdint>

#include "combat/CombatKinds.h"

class CDivision;

class CVXLandCombatant : public CVXListCombatant {
 public:
  // One slot per province id 0-2607; slot 0 stands for an attack of unknown origin.
  static constexpr int ORIGIN_SLOTS = 2608;

  explicit CVXLandCombatant(bool attacker) : CVXListCombatant(attacker, "CVXLandCombatant") {}
  CVXUnitList* GetArmies() override { return &m_Units; }
  void CalculateModifiers(CVXCombatant& enemy) override;
  void CalculateModifiers(CVXUnit* unit, CVXCombatant& enemy) override;

  // The province the unit attacks from: the battle province for a defender; for an attacker its
  // location, or its previous province while it stands in the battle province (0 when unknown).
  int GetOrigin(const CVXUnit& unit) const;
  int GetDivisionsFrom(int origin) const {
    return InRange(origin) ? m_DivisionsByOrigin[origin] : 0;
  }
  int GetCapacityFrom(int origin) const { return InRange(origin) ? m_CapacityByOrigin[origin] : 0; }
  int GetDivisionTotal() const { return m_DivisionTotal; }

 private:
  static bool InRange(int origin) { return origin >= 0 && origin < ORIGIN_SLOTS; }
  void ResetSlot(int origin);
  void DivisionModifiers(CVXUnit& unit, CDivision& division, int origin, int envelopment,
                         int landing, float shoreBombardment);

  int32_t m_DivisionsByOrigin[ORIGIN_SLOTS] = {};
  int32_t m_CapacityByOrigin[ORIGIN_SLOTS] = {};
};
