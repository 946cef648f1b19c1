#pragma once
// The kinds of battle as far as they share it: a side that keeps its units in one list, the
// battles' sound, and the land battle (the naval, air and bombardment kinds have their own files).
#include "combat/Combat.h"
#include "combat/Combatant.h"
#include "military/UnitList.h"

class CPattern;

// A side that keeps its units in one list; each kind computes its own modifiers.
class CVXListCombatant : public CVXCombatant {
 public:
  CVXListCombatant(bool attacker, const char* kind) : CVXCombatant(attacker), m_pKind(kind) {}
  void CalculateModifiers(CVXCombatant& enemy) override { CVXCombatant::CalculateModifiers(enemy); }
  void CalculateModifiers(CVXUnit* unit, CVXCombatant& enemy) override = 0;
  CVXUnitList* GetUnits() override { return &m_Units; }

 protected:
  CVXUnitList m_Units;
  const char* m_pKind;
};

// A battle with its sound: a pattern of its kind's script at the province, silent until the
// battle window turns it on.
class CVXSoundCombat : public CVXCombat {
 public:
  CVXSoundCombat(CProvince& province, const DynamicID& id, CVXCombatant* attacker,
                 CVXCombatant* defender, int kind);
  ~CVXSoundCombat() override;
  void SoundOn() override;
  void SoundOff() override;

 private:
  CPattern* m_pSound = nullptr;
};

class CVXLandCombat : public CVXSoundCombat {
 public:
  CVXLandCombat(CProvince& province, const DynamicID& id);
  const char* GetTypeName() const override { return "Landcombat"; }
};
