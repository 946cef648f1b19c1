#pragma once
// One battle in a province between an attacking and a defending side. The host's combat server
// decides that it begins and which units join; every machine builds, fills, starts and ends its
// own copy from the server's global events, and only the host runs its hourly phases.
#include <cstdint>

#include "core/Date.h"
#include "core/Identity.h"
#include "core/List.h"
#include "core/VXObj.h"
#include "military/Division.h"

class CProvince;
class CVXUnit;
class CVXUnitList;
class CVXCountry;
class CVXLeader;
class CVXCombatant;
class CCombatEvent;
class CVXEvent;
class CLScript;
struct CVXNavalCombatStatEventData;

// The modifiers a phase's modifier computation records, 0-49.
enum : BattleModifier {
  BM_AMPH_PENALTY,
  BM_BASE_PROXIMITY,
  BM_BLIZZARD,
  BM_CARRIER_DOCTRINE,
  BM_DISSENT,
  BM_DIVISION_PENALTY,
  BM_DUGIN_MODIFIER,
  BM_ENCIRCLEMENT_PENALTY,
  BM_ENVELOPMENT_PENALTY,
  BM_FOREST,
  BM_FORT_MODIFIER,
  BM_FROZEN,
  BM_HQ_NEARBY,
  BM_JUNGLE,
  BM_LEADER_BONUS,
  BM_MARSH,
  BM_MOUNTAIN,
  BM_HILLS,
  BM_MUDDY,
  BM_NIGHT_MODIFIER,
  BM_PARATROOP_PENALTY,
  BM_RAIN,
  BM_RIVER_PENALTY,
  BM_SNOW,
  BM_STORM_MODIFIER,
  BM_URBAN,
  BM_SHORE_BOMBARD,
  BM_NIGHT_FLYER,
  BM_OFFENSIVE_DOCTRINE,
  BM_DEFENSIVE_DOCTRINE,
  BM_SUPERIOR_TACTITIAN,
  BM_STACKING_PENALTY,
  BM_DIFFICULTY,
  BM_LACK_OF_SUPPLIES,
  BM_DESERT,
  BM_WEATHER_EQ,
  BM_MINISTER_MODS,
  BM_PANZER_LEADER,
  BM_COMMANDO,
  BM_SEAWOLF,
  BM_MULTIPLE,
  BM_SURPRISE,
  BM_RADAR_STATION,
  BM_COMBINED_ARMS,
  BM_BETTER_COMBINED_ARMS,
  BM_EXPERIENCE,
  BM_INTERCEPT,
  BM_MISSION_EFFICIENCY,
  BM_ESE,
  BM_AIRCOMBAT,
  BM_COUNT
};

// The kinds of battle.
enum : int32_t {
  COMBAT_LAND = 1,
  COMBAT_NAVAL = 2,
  COMBAT_AIR = 3,
  COMBAT_TACTICAL_BOMBER = 4,
  COMBAT_NAVAL_BOMBER = 5,
  COMBAT_STRATEGIC_BOMBER = 6,
  COMBAT_NAVAL_PORT_STRIKE = 7,
  COMBAT_NAVAL_AIRBASE_STRIKE = 8
};

// The result kinds told to the computer players.
enum VXBattleResultType : int32_t { BATTLE_WON = 0, BATTLE_LOST = 1, BATTLE_NO_DECISION = 2 };

class CVXCombat : public CVXObj, public CVXDynamicObject {
 public:
  CVXCombat(CProvince& province, const DynamicID& id, CVXCombatant* attacker,
            CVXCombatant* defender);
  ~CVXCombat() override;
  CVXCombat(const CVXCombat&) = delete;
  CVXCombat& operator=(const CVXCombat&) = delete;

  int Update(CVXEvent* event) override;
  int ParseFields(CVXParser& parser) override { return CVXObj::ParseFields(parser); }
  const char* GetName() const override { return CVXObj::GetName(); }
  virtual const char* GetTypeName() const { return "Combat"; }
  virtual void CalcMajorBattle(CVXCombatant* winner, CVXCombatant* loser);
  virtual bool NoDefenderInProv();
  virtual bool IsValid();
  virtual int CalcRetreatPhases(CVXCombatant&, CVXCombatant&) { return 0; }
  virtual int GetMinimumPhases() const { return 0; }
  virtual void AddUnit(CVXUnit* unit, bool attacker);
  virtual void UnitRemoved(CVXUnit* unit, bool attacker);
  virtual void UnitDeleted(CVXUnit* unit, bool attacker);
  virtual void HandleRetreat(CVXUnit* unit, int province, bool attacker);
  virtual void RemoveOldLeader(CVXLeader* leader);
  virtual void HandleCombatEnded();
  virtual void SoundOn() {}
  virtual void SoundOff() {}
  virtual bool TryToJoin(CVXUnit* unit);
  virtual void AddAttacker(CVXUnit* unit);
  virtual void AddDefender(CVXUnit* unit);
  virtual void CombatStarted();
  virtual void EndCombat();
  virtual void ScheduleNextPhase();
  virtual void SendBattleResultEvents();
  virtual void SetProvinceController(CVXCombatant&, CVXCombatant&) {}
  virtual void CalculateModifiers();
  virtual void SetNavalData(const CVXNavalCombatStatEventData*) {}
  // A naval battle's distance and its sides' positions, as the saved block keeps them; other
  // kinds have none.
  virtual bool GetNavalState(float& /*distance*/, float& /*attacker*/, float& /*defender*/) const {
    return false;
  }
  virtual void SetNavalState(float /*distance*/, float /*attacker*/, float /*defender*/) {}
  virtual void SetPhase() {}
  virtual void Init();
  virtual void ExecuteCombatPhase();
  virtual void LeaderCheck() {}
  virtual bool TerminationCheck();

  static const char* GetModifierName(BattleModifier modifier);
  static void InitCombat() {}
  // Every machine, every game hour: the special combat events of the province's battles expire.
  static void UpdateCombatEvents(int province);
  static void CleanupCombat() {}
  static bool IsBombardmentKind(int kind) { return kind >= COMBAT_TACTICAL_BOMBER; }
  // The saved block of a running battle, and the battle rebuilt from one: null when the block is
  // refused or the host dropped the battle for want of units (read tells the two apart).
  CLScript* GetScript() const;
  static CVXCombat* ParseCombat(CVXParser& parser, bool* read = nullptr);

  void AssignCombatEvent(CCombatEvent* event);
  void UpdateCombatEvent();
  float GetProgress() const;
  bool MaySelect() const;
  bool ShowForPlayer() const;
  // What the units ask of their battle: the units of a side (null without any); whether the side
  // lists the unit or, for a null unit, a unit of the country; the side's total size times its
  // average organisation; the province of the first attacking unit (0 for none); whether the
  // battle has run its minimum of phases.
  CVXUnitList* GetSideUnits(bool attacker) const;
  bool SideHas(bool attacker, const CVXUnit* unit, const CVXCountry* country) const;
  float GetSideWeight(bool attacker) const;
  int GetAttackerProvince() const;
  bool HasRunMinimumPhases() const { return m_PhaseCount >= GetMinimumPhases(); }
  void ChangeTag(int from, int to);
  void HandleLeaderKilled(CVXLeader* leader);
  void UpdateWar();
  CVXCombatant* CheckSurprised();
  void TakeFortressLosses();

  CVXCombatant* GetAttacker() const { return m_pAttacker; }
  CVXCombatant* GetDefender() const { return m_pDefender; }
  CVXCombatant* GetSide(bool attacker) const { return attacker ? m_pAttacker : m_pDefender; }
  CProvince& GetProvince() const { return *m_pProvince; }
  int GetProvinceID() const { return m_ProvinceID; }
  int GetKind() const { return m_Kind; }
  CCombatEvent* GetCombatEvent() const { return m_pCombatEvent; }
  bool IsEnded() const { return m_bEnded; }
  bool IsStarted() const { return m_bStarted; }
  bool InPhase() const { return m_bInPhase; }
  int GetPhaseCount() const { return m_PhaseCount; }
  bool IsMajorBattle() const { return m_bMajorBattle; }
  void SetStartDate(const CDate& date) { m_StartDate = date; }
  const CDate& GetStartDate() const { return m_StartDate; }
  CList<DynamicID>& GetSunkShips() { return m_SunkShips; }
  void SetModifierFlag(BattleModifier modifier) {
    if (modifier >= 0 && modifier < BM_COUNT) m_ModifierFlags[modifier] = 1;
  }
  bool HasModifierFlag(BattleModifier modifier) const {
    return modifier >= 0 && modifier < BM_COUNT && m_ModifierFlags[modifier] != 0;
  }

 protected:
  CList<DynamicID> m_SunkShips;
  uint8_t m_ModifierFlags[BM_COUNT] = {};
  CCombatEvent* m_pCombatEvent = nullptr;
  bool m_bStarted = false;
  bool m_bEnded = false;
  int32_t m_PhaseCount = 0;
  bool m_bMajorBattle = false;
  int32_t m_LargestUnitSize = 0;
  bool m_bInPhase = false;
  int32_t m_Kind = 0;
  CProvince* m_pProvince;
  CVXCombatant* m_pAttacker;
  CVXCombatant* m_pDefender;
  int32_t m_ProvinceID;
  CDate m_StartDate{};
  bool m_bFirstPhase = true;

 private:
  void ShowStartMessages();
  // The battle's event of the type with its kind, id and the current date.
  void IssueCombatEvent(unsigned type, const CVXID& receiver, bool global);
};

// A province's battles; owning lists end and delete their battles when they go.
class CVXCombatList : public CList<CVXCombat*> {
 public:
  explicit CVXCombatList(bool owns = false) : m_bOwns(owns) {}
  ~CVXCombatList() override;

 private:
  bool m_bOwns;
};

// The battle of an id on this machine, or null.
CVXCombat* FindCombat(const CVXID& id);
// A unit going away leaves both sides of every battle in the province.
void RemoveFromBattles(CProvince& province, CVXUnit* unit);
// The battle of a kind built for a province (land, naval, air, bombardment or strategic
// bombardment); null for a kind outside 1-8.
CVXCombat* MakeCombat(CProvince& province, int kind, const DynamicID& id);
