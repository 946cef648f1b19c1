#pragma once
// The kinds of battle and their sides: land, naval, air, bombardment and strategic bombardment.
// Each side keeps its unit list; the kinds' own modifier computations and phases come with their
// own parts of the game.
#include "combat/Combat.h"
#include "combat/Combatant.h"
#include "military/UnitList.h"

class CPattern;

// A side that keeps its units in one list; the kind's modifier computation is not built yet.
class CVXListCombatant : public CVXCombatant {
 public:
  CVXListCombatant(bool attacker, const char* kind) : CVXCombatant(attacker), m_pKind(kind) {}
  void CalculateModifiers(CVXCombatant& enemy) override { CVXCombatant::CalculateModifiers(enemy); }
  void CalculateModifiers(CVXUnit* unit, CVXCombatant& enemy) override;
  CVXUnitList* GetUnits() override { return &m_Units; }

 protected:
  CVXUnitList m_Units;
  const char* m_pKind;
};

class CVXNavalCombatant : public CVXListCombatant {
 public:
  explicit CVXNavalCombatant(bool attacker) : CVXListCombatant(attacker, "CVXNavalCombatant") {}
  CVXUnitList* GetFleets() override { return &m_Units; }
};

class CVXAirCombatant : public CVXListCombatant {
 public:
  explicit CVXAirCombatant(bool attacker) : CVXListCombatant(attacker, "CVXAirCombatant") {}
  CVXUnitList* GetAirUnits() override { return &m_Units; }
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

class CVXNavalCombat : public CVXSoundCombat {
 public:
  CVXNavalCombat(CProvince& province, const DynamicID& id);
  const char* GetTypeName() const override { return "Navalcombat"; }
};

class CVXAirCombat : public CVXSoundCombat {
 public:
  CVXAirCombat(CProvince& province, const DynamicID& id);
  const char* GetTypeName() const override { return "Aircombat"; }
};

// Kinds 4, 5 and 7 (the bombarding side is air units, or a fleet's carriers for 7).
class CVXBombardment : public CVXSoundCombat {
 public:
  CVXBombardment(CProvince& province, const DynamicID& id, int kind);
  const char* GetTypeName() const override { return "Bombardment"; }
  void ExecuteCombatPhase() override;
};

// Kinds 6 and 8: against the province itself.
class CVXStrategicBombardment : public CVXCombat {
 public:
  CVXStrategicBombardment(CProvince& province, const DynamicID& id, int kind);
  const char* GetTypeName() const override { return "StratBombardment"; }
  void ExecuteCombatPhase() override;
};
