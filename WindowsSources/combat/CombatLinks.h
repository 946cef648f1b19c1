#pragma once
// What the battles and the units' part in them use of other parts of the game: the unit kinds'
// retreat and movement answers and the units' appearance (filled by the battles' own start-up),
// the sounds and messages, mission execution and the computer players. Each owner fills its
// entries when it starts; an empty entry is reported once as missing (ReportNotBuilt) and the
// battle goes on with the short answer its rules give.
class CVXUnit;
class CVXCombat;
class CAIAgent;
class CPattern;
class CVXID;
class CVXCountry;

struct CCombatLinks {
  // --- Units: their kinds and movement ------------------------------------------------------
  // CVXUnit::CanRetreatTo and GetRetreatProvinceID (0 for none).
  bool (*CanRetreatTo)(CVXUnit* unit, int province) = nullptr;
  int (*GetRetreatProvinceID)(CVXUnit* unit, bool again) = nullptr;
  // CVXUnit::Retreat: marks the unit as retreating towards the province.
  void (*MarkRetreating)(CVXUnit* unit, int province) = nullptr;
  void (*CancelAllMovement)(CVXUnit* unit) = nullptr;
  // The transport fleet that carries the army, or null.
  CVXUnit* (*TransportFleet)(CVXUnit* army) = nullptr;
  // The air units and the armies a fleet carries, in order, one at a time (null past the last).
  CVXUnit* (*CarriedAirUnit)(CVXUnit* fleet, int index) = nullptr;
  CVXUnit* (*CarriedArmy)(CVXUnit* fleet, int index) = nullptr;
  // CVXUnit::SetInProvince: the unit placed again in a province's lists.
  void (*SetInProvince)(CVXUnit* unit, int province) = nullptr;
  // DistributeTroops: hands the unit's divisions to that many units of its kind in place.
  void (*DistributeTroops)(CVXUnit* unit, int count) = nullptr;
  // The army's dig_in (a land unit's value; 0 for other units).
  float (*DigIn)(const CVXUnit* army) = nullptr;
  // CMission::UpdateMission of an air unit (mission execution).
  void (*UpdateMission)(CVXUnit* unit) = nullptr;

  // --- Units: their appearance ----------------------------------------------------------------
  void (*SetCombatSprite)(CVXUnit* unit, CVXCombat* battle) = nullptr;
  void (*SetMovementSprite)(CVXUnit* unit) = nullptr;
  void (*SetCorrectSprite)(CVXUnit* unit) = nullptr;
  // The unit's action (0 stand, 2 fire) facing a direction.
  void (*ShowAction)(CVXUnit* unit, int action, int direction) = nullptr;
  void (*RefreshStatusBar)(CVXUnit* unit) = nullptr;

  // --- Sound ----------------------------------------------------------------------------------
  // A silent sound pattern of the battle kind's script at the map position (null for a kind
  // without one); started again, stopped, and deleted.
  CPattern* (*NewSoundPattern)(int kind, int x, int y) = nullptr;
  void (*SoundPatternOn)(CPattern* pattern) = nullptr;
  void (*SoundPatternOff)(CPattern* pattern) = nullptr;
  void (*DeleteSoundPattern)(CPattern* pattern) = nullptr;

  // --- Messages -------------------------------------------------------------------------------
  // A message about a battle: its texts, the battle's id and the player state that clicking it
  // opens (3, the battle window).
  void (*ShowBattleMessage)(int type, int country, const char* a, const char* b, const char* c,
                            const CVXID& battle, int state) = nullptr;

  // --- Computer players -----------------------------------------------------------------------
  // CAIRouter::NotifyBattleResult: 0 won, 1 lost, 2 no decision.
  void (*NotifyBattleResult)(int country, CVXCombat* battle, int result, bool first) = nullptr;
  // CAIAgent::CheckForRetreat: the agent wants the unit out of its battle.
  bool (*CheckForRetreat)(CAIAgent* agent, CVXUnit* unit) = nullptr;
  // CVXAI::IsControlled: the computer-run country is under another country's military control.
  bool (*IsControlledAI)(const CVXCountry* country) = nullptr;
  // CAIAdmiral::CheckRetreat of the country's side of a naval battle: true when it retreats.
  bool (*AdmiralCheckRetreat)(CVXCountry* country, CVXCombat* battle, bool attacker) = nullptr;

  // --- The map ------------------------------------------------------------------------------
  // A nuclear blast played once over the province, with its sound.
  void (*ShowNukeBlast)(int province) = nullptr;
};

extern CCombatLinks gCombatLinks;
