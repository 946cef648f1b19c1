#pragma once
// One side of a battle: its units and countries, its leader, the counters the kinds' modifier
// computations need, and its retreat state. It fires at the other side, applies a phase's losses,
// kills destroyed divisions and units, and releases its units when the battle ends.
#include <cstdint>

#include "country/Country.h"

class CVXCombat;
class CVXUnit;
class CVXUnitList;
class CVXLeader;
class CDivision;

class CVXCombatant {
 public:
  explicit CVXCombatant(bool attacker) : m_bAttacker(attacker) {}
  virtual ~CVXCombatant() = default;
  CVXCombatant(const CVXCombatant&) = delete;
  CVXCombatant& operator=(const CVXCombatant&) = delete;

  virtual void CalculateModifiers(CVXCombatant& enemy);
  virtual void CalculateModifiers(CVXUnit* unit, CVXCombatant& enemy) = 0;
  virtual CVXUnitList* GetUnits() { return nullptr; }
  virtual CVXUnitList* GetArmies() { return nullptr; }
  virtual CVXUnitList* GetFleets() { return nullptr; }
  virtual CVXUnitList* GetAirUnits() { return nullptr; }
  virtual void FireAt(CVXCombatant& enemy);
  virtual void SetLeader(CVXLeader* leader);
  virtual float GetExtraAttritionValue() { return m_ExtraAttritionValue; }
  virtual bool UnitRemoved(CVXUnit* unit);
  virtual bool UnitDeleted(CVXUnit* unit);
  virtual void HandleLeaderKilled(CVXLeader* leader);
  virtual void RemoveOldLeader(CVXLeader* leader);
  virtual void KillAll();
  virtual void Init() {}
  virtual void HandleCombatEnded();
  virtual void BattleWon(CVXCombatant* loser);
  virtual void Retreat(CVXUnit* unit, int province);
  virtual void HandleRetreat(CVXUnit* unit, int province);
  virtual void HandlePursuit() {}
  virtual bool HasNukes() { return false; }
  virtual void Nuke() {}
  virtual void RetreatNow(CVXUnit* unit);
  virtual void BlitzNow() {}

  void AddUnit(CVXUnit* unit, bool attacker);
  void ChangeTag(int from, int to);
  void KillUnit(CVXUnit* unit);
  void TakeLosses();
  void LoseZeroOrg();
  void UpdateLeader(CVXLeader* leader);
  void UpdateLeader();
  void GenerateCombatEvent();
  CVXCountry* GetLeaderCountry() const;
  void CalcLeaderBonus();
  float GetCurrentOrganisation();
  float GetCurrentStrength();
  bool IsCarriersOnly() const;
  int UpdateTurnoverSize(CVXUnit* unit);
  bool IsPreviousProvince(CProvince& province);
  void KillDivision(CDivision* division, CDivision* killer);
  void LeaderCheck() {}

  void SetCombat(CVXCombat* combat) { m_pCombat = combat; }
  CVXCombat* GetCombat() const { return m_pCombat; }
  CVXCountryList& GetCountries() { return m_Countries; }
  const CVXCountryList& GetCountries() const { return m_Countries; }
  CVXLeader* GetLeader() const { return m_pLeader; }
  int GetLeaderCountryID() const { return m_LeaderCountry; }
  // The side is led by another country (an annexed leader's battles go to the annexer).
  void SetLeaderCountry(int country) { m_LeaderCountry = country; }
  bool IsAttacker() const { return m_bAttacker; }
  bool IsRetreating() const { return m_bRetreating; }
  bool IsEmptied() const { return m_bEmptied; }
  void SetEmptied() { m_bEmptied = true; }
  bool IsSurprised() const { return m_bSurprised; }
  void SetSurprised(bool value) { m_bSurprised = value; }
  int GetRetreatProvince() const { return m_RetreatProvince; }
  int GetTurnoverSize() const { return m_TurnoverSize; }
  int GetCommandCapacity() const { return m_CommandCapacity; }
  int GetDivisionCount() const { return m_DivisionTotal; }
  int GetAttackLeaderBonus() const { return m_AttackLeaderBonus; }
  int GetDefenceLeaderBonus() const { return m_DefenceLeaderBonus; }
  void SetLeaderBonuses(int attack, int defence) {
    m_AttackLeaderBonus = attack;
    m_DefenceLeaderBonus = defence;
  }
  // The other side of the battle.
  CVXCombatant* GetEnemy() const;
  bool Holds(CVXUnit* unit);

 protected:
  // The kind of the battle, 0 before it is set.
  int Kind() const;
  // The unit leaves the battle through its combat or bombardment operation.
  void LeaveBattle(CVXUnit* unit);

  int32_t m_DivisionTotal = 0;
  int32_t m_CommandCapacity = 0;
  int32_t m_AttackLeaderBonus = 0;
  int32_t m_DefenceLeaderBonus = 0;
  int32_t m_TurnoverSize = 0;
  float m_ExtraAttritionValue = 0.0f;
  CVXCountryList m_Countries;
  int32_t m_RetreatProvince = 0;
  bool m_bRetreating = false;
  bool m_bEmptied = false;
  CVXCombat* m_pCombat = nullptr;
  CVXLeader* m_pLeader = nullptr;
  int32_t m_LeaderCountry = 0;
  bool m_bAttacker;
  bool m_bSurprised = false;
};
