#pragma once
// A battle between fleets in a sea province. The two sides keep one distance between them, each
// moving it towards the range its ships fight best at, and each side keeps a position that
// governs how well its ships pick their targets; only ships whose firing distance reaches the
// distance fire. The host works both out every phase and tells every machine.
#include "combat/CombatKinds.h"

class CNavalDivision;

class CVXNavalCombatant : public CVXCombatant {
 public:
  explicit CVXNavalCombatant(bool attacker) : CVXCombatant(attacker) {}
  void CalculateModifiers(CVXCombatant& enemy) override { CVXCombatant::CalculateModifiers(enemy); }
  void CalculateModifiers(CVXUnit* fleet, CVXCombatant& enemy) override;
  CVXUnitList* GetUnits() override { return &m_Fleets; }
  CVXUnitList* GetFleets() override { return &m_Fleets; }
  void FireAt(CVXCombatant& enemy) override;

  // The distance this side wants; the argument is not used.
  float GetDesiredRange(float unused = 0.0f);
  // The mean of the ships' countries' maximum (minimum) positioning for their types.
  float GetMaxPosition();
  float GetMinPosition();
  // The opening position, and the position after one phase.
  void DeterminePositioning();
  void ProgressPositioning();

  float GetPosition() const { return m_Position; }
  void SetPosition(float position) { m_Position = position; }

 private:
  float MeanPositioning(bool maximum);
  // The ship's firing at a target (its last target set first when it changes), and clearing it.
  void Shoot(CDivision* ship, CDivision* target);
  static void ClearLastTarget(CDivision* ship);
  // The k-th ship of this side other than the one given, or null.
  CDivision* OwnShip(const CDivision* self, int k);

  CVXUnitList m_Fleets;
  float m_Position = 0.5f;
};

class CVXNavalCombat : public CVXSoundCombat {
 public:
  CVXNavalCombat(CProvince& province, const DynamicID& id);
  const char* GetTypeName() const override { return "Navalcombat"; }
  int GetMinimumPhases() const override { return 4; }
  void CombatStarted() override;
  void SetNavalData(const CVXNavalCombatStatEventData* data) override;
  void ExecuteCombatPhase() override;

  // What a saved battle carries of the naval fight: distance and the two sides' positions.
  bool GetNavalState(float& distance, float& attacker, float& defender) const override {
    distance = m_Distance;
    attacker = static_cast<const CVXNavalCombatant&>(*m_pAttacker).GetPosition();
    defender = static_cast<const CVXNavalCombatant&>(*m_pDefender).GetPosition();
    return true;
  }
  void SetNavalState(float distance, float attacker, float defender) override {
    m_Distance = distance;
    Attacker().SetPosition(attacker);
    Defender().SetPosition(defender);
  }

  float GetDistance() const { return m_Distance; }
  void SetDistance(float distance) { m_Distance = distance; }
  CVXNavalCombatant& Attacker() { return static_cast<CVXNavalCombatant&>(*m_pAttacker); }
  CVXNavalCombatant& Defender() { return static_cast<CVXNavalCombatant&>(*m_pDefender); }

  // The statistics event of one phase: distance, attacker's and defender's positions.
  static void WriteStats(CVXNavalCombatStatEventData& data, float distance, float attacker,
                         float defender);

 private:
  // The distance's move of one phase towards the range of the side that sets the pace.
  void MoveDistance();
  // The computer players' admirals may take their fleets out.
  void CheckAIRetreat();

  float m_Distance = 1.0f;
};
