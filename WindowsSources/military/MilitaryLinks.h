#pragma once
// What the divisions use of parts of the game not built yet: the units that hold them, the
// battles, the computer players' preferences, the saved-game blocks and a few country services.
// Each owner fills its entries when it starts; an empty entry is reported once as missing
// (ReportNotBuilt) and the division goes on with the short answer its rules give, never a made-up
// value.
#include <cstdint>

class CVXUnit;
class CVXEvent;
class CVXParser;
class CVXCountry;
class CVXPreferences;
class CVXDomesticPolicy;
class CProvince;
class CDivision;
class CLScript;
class CVXLeader;
class CAIAgent;
class CDevelopment;
class CUnitSprite;
class CDate;
class CVXCombat;
class CAIAirPlan;

// What a division asks of the unit that holds it, in one answer.
struct SDivisionUnitFacts {
  int32_t province = 0;       // the unit's province, 0 when it stands nowhere
  int32_t carrierBase = 0;    // an army standing nowhere: base province of the fleet (else the
                              // air unit) that carries it, 0 when neither
  int32_t baseProvince = 0;   // a fleet's naval base province, an air unit's base province
  int32_t originalOwner = 0;  // CVXUnit::GetOriginalOwner
  bool moving = false;        // its path is not empty
  bool reallyMoving = false;  // CVXUnit::isReallyMoving
  bool retreating = false;
  bool aboardFleet = false;        // an army carried by a fleet
  bool atBase = false;             // an air unit at its base (CVXAirUnit::IsAtBase)
  bool hasHQSupply = false;        // CVXUnit::HasHQSupply
  bool hasSupply = false;          // CVXUnit::HasSupply
  bool inBattle = false;           // in any battle
  bool prioritized = false;        // the country's reinforcement priority
  bool logisticsWizard = false;    // its commander (or the placeholder) has the trait
  float supplyEff = 0.0f;          // CVXUnit::GetCurrentSupplyEff
  float supplyDistanceMod = 0.0f;  // CVXLandUnit::CalcSupplyDistanceMod
  float airBaseUsage = 0.0f;       // what the air units at the air unit's base use of it
};

struct CMilitaryLinks {
  // --- Units ------------------------------------------------------------------------------
  bool (*UnitFacts)(const CVXUnit* unit, SDivisionUnitFacts* facts) = nullptr;
  int (*UnitDivisionCount)(const CVXUnit* unit) = nullptr;
  CDivision* (*UnitDivision)(const CVXUnit* unit, int index) = nullptr;
  // What the unit's movement, supply and kinds answer of it (reallyMoving, aboardFleet,
  // carrierBase, atBase, hasHQSupply, hasSupply, supplyEff, supplyDistanceMod, airBaseUsage); the
  // unit object fills the rest of the facts itself.
  void (*UnitSupplyFacts)(const CVXUnit* unit, SDivisionUnitFacts* facts) = nullptr;
  // CVXAirUnit/CVXNavalUnit::WithinRange of a target for a mission type.
  bool (*WithinRange)(CVXUnit* unit, int target, int missionType) = nullptr;
  bool (*UnitHaveAccess)(CVXUnit* unit, CProvince& province) = nullptr;
  // The land units a fleet or transport plane carries (with the flag: paratroopers only).
  int (*CarriedLandUnits)(CVXUnit* unit, bool paratroopers) = nullptr;
  bool (*CarriesGarrison)(CVXUnit* unit) = nullptr;
  bool (*HasSupplyProblems)(CVXUnit* unit) = nullptr;
  bool (*CanParadrop)(CVXUnit* unit) = nullptr;
  bool (*HasCarriersWithCag)(CVXUnit* unit) = nullptr;
  CDate (*FinalDestinationTime)(CVXUnit* unit) = nullptr;
  // CVXLandUnit::CreateArrows: the movement arrow along the unit's path (the movement).
  void (*CreateArrows)(CVXUnit* unit, bool redraw) = nullptr;
  // A longer path: the arrow takes the path's provinces from the index on (a selected unit's).
  void (*AddArrows)(CVXUnit* unit, int firstIndex, bool show) = nullptr;
  // A step taken: the arrow drops its first point.
  void (*HideCurrentArrow)(CVXUnit* unit) = nullptr;
  // Whether the local player's selection holds the unit (the human player).
  bool (*InLocalSelection)(const CVXUnit* unit) = nullptr;
  // The blocks of units and leaders in saved games.
  CLScript* (*UnitBlock)(const CVXUnit* unit) = nullptr;
  int (*ReadLeaderBlock)(CVXLeader* leader, CVXParser& parser) = nullptr;
  CLScript* (*LeaderBlock)(const CVXLeader* leader) = nullptr;

  // --- Battles ----------------------------------------------------------------------------
  // Takes the unit out of both sides of every battle held in the province.
  void (*RemoveFromBattles)(CProvince& province, CVXUnit* unit) = nullptr;
  // CVXCombatServer::NewUnitArrived: the battles a unit's arrival in a province starts or joins.
  void (*NewUnitArrived)(CVXUnit* unit, int province) = nullptr;
  // CVXCombatServer::RemoveUnitFromOneCombatInProv (attacker: the unit's side in a bombardment).
  void (*RemoveUnitFromCombat)(CVXCombat* combat, CVXUnit* unit, bool attacker) = nullptr;
  // CVXCombat::UnitRemoved: the unit left the battle's province.
  void (*CombatUnitRemoved)(CVXCombat* combat, CVXUnit* unit, bool attacker) = nullptr;
  // The province a battle is held in; -1 when unknown.
  int (*CombatProvince)(const CVXCombat* combat) = nullptr;
  // Whether the attacking (else the defending) side of the battle lists the unit, or a unit of
  // the country when the unit is null.
  bool (*CombatSideHas)(const CVXCombat* combat, bool attacker, const CVXUnit* unit,
                        const CVXCountry* country) = nullptr;
  // The side's total size times its average organisation (the experience a battle gives).
  float (*CombatSideWeight)(const CVXCombat* combat, bool attacker) = nullptr;
  // The battle has run at least CVXCombat::GetMinimumPhases phases.
  bool (*CombatMayLeave)(const CVXCombat* combat) = nullptr;
  // CVXCombatant::Retreat of the side towards the province.
  void (*CombatRetreat)(CVXCombat* combat, bool attacker, CVXUnit* unit, int province) = nullptr;
  // CVXUnit::TryAttackingConvoys, BreakOffAttackFromOrder and AutoMerge.
  void (*TryAttackingConvoys)(CVXUnit* unit) = nullptr;
  void (*BreakOffAttackFromOrder)(CVXUnit* unit) = nullptr;
  void (*AutoMerge)(CVXUnit* unit) = nullptr;
  // CVXUnit::CombatShowFor: the unit is shown in a battle to the country.
  bool (*CombatShowFor)(const CVXUnit* unit, const CVXCountry* country) = nullptr;
  // CDivision::CalcStrengthFactor of a division in battle.
  float (*StrengthFactor)(CDivision* division, bool a, bool b, int c, bool d) = nullptr;
  // --- Mission execution ------------------------------------------------------------------
  // CMission::HourlyPoll and CMission::UpdateMission of the unit.
  void (*MissionHourlyPoll)(CVXUnit* unit) = nullptr;
  void (*UpdateMission)(CVXUnit* unit) = nullptr;

  // CAIAirPlan's deletion with the air unit that owns it.
  void (*DeleteAirPlan)(CAIAirPlan* plan) = nullptr;

  // --- Combat -----------------------------------------------------------------------------
  // What a unit's pictures ask of a battle: its kind (4 to 6 shore bombardments), the province
  // of the first unit on its attacking side (0 when that side is empty), and whether a country
  // takes part on the attacking side.
  int (*BattleKind)(const CVXCombat* battle) = nullptr;
  int (*BattleAttackerProvince)(const CVXCombat* battle) = nullptr;
  bool (*AttacksIn)(const CVXCombat* battle, const CVXCountry* country) = nullptr;

  // --- Computer players -------------------------------------------------------------------
  // The air marshal's icxdayscostfactor, manpowercostfactor and destructionriskthreashold.
  bool (*AirMarshalValues)(const CVXPreferences* preferences, float* icxDays, float* manpower,
                           float* risk) = nullptr;

  // CAIAgent::RemoveRejection of a unit being destroyed; CAIRouter::Notify.
  void (*RemoveRejection)(CAIAgent* agent, CVXUnit* unit) = nullptr;
  void (*NotifyAI)(int notification, int country, int value) = nullptr;

  // --- Messages and the map view ------------------------------------------------------------
  // The unit's map pictures (the counter, its strip, flag, bar, direction arrows and movement
  // arrow). A unit without a counter (no map view) has none and asks nothing.
  // Moves the counter to a world point and the counter strip to another.
  void (*PlaceUnitPictures)(CVXUnit* unit, int x, int y, int stripX, int stripY) = nullptr;
  // The counter shows an action facing a direction (10 for none; below 0 keeps its facing); the
  // counter's type (UnitType).
  void (*ShowUnitAction)(CVXUnit* unit, int action, int direction) = nullptr;
  int (*CounterType)(const CVXUnit* unit) = nullptr;
  // Whether the counter pictures hold one for these properties (a UnitType, a nationality, an
  // action, a direction, a level); an action or a direction below 0 is the unit counter's own.
  bool (*HasCounterPicture)(const CVXUnit* unit, int country, int type, int action, int direction,
                            int level) = nullptr;
  // The counter takes these properties and the counter strip the frame; a value below 0 keeps
  // what the counter or the strip has.
  void (*ShowCounterPicture)(CVXUnit* unit, int country, int type, int action, int direction,
                             int level, int stripFrame) = nullptr;
  // The counter walks from one world point towards another; both direction arrows face from the
  // first strip point towards the second.
  void (*FaceUnit)(CVXUnit* unit, int fromX, int fromY, int toX, int toY, int stripFromX,
                   int stripFromY, int stripToX, int stripToY) = nullptr;
  // The flag sprite shows a flag picture (25 frames, the flag palette, its animation restarted).
  void (*ShowUnitFlag)(CVXUnit* unit, const char* bitmap) = nullptr;
  // The strength bar drawn again with a value (0 to 100) and a colour class (0 to 4).
  void (*RedrawUnitBar)(CVXUnit* unit, int value, int colour) = nullptr;
  // The movement arrow hidden and emptied.
  void (*ClearMovementArrow)(CVXUnit* unit) = nullptr;
  // AMISFIN (103) or NMISFIN (104) for the unit whose mission ended.
  void (*MissionFinished)(int messageType, CVXUnit* unit) = nullptr;
  // The port marker's picture: its level (2 empty, 1 a fleet in it), action and drawing.
  void (*SetSpriteLevel)(CUnitSprite* sprite, int level) = nullptr;
  void (*SetSpriteAction)(CUnitSprite* sprite, int action) = nullptr;
  void (*DrawPortSprite)(CUnitSprite* sprite, bool highlighted) = nullptr;
  // The flak burst played once over the province; a machine without a map shows nothing.
  void (*ShowFlak)(int province) = nullptr;
  // Whether the local player shows the unit, selected, in its multi-unit or army-list window;
  // that window built again for the state the player is in. Without a player nothing is asked.
  bool (*ShownInUnitWindows)(const CVXUnit* unit) = nullptr;
  void (*RebuildUnitWindows)() = nullptr;

  // --- Production -------------------------------------------------------------------------
  const char* (*DevelopmentName)(CDevelopment* line) = nullptr;

  // --- Saved games ------------------------------------------------------------------------
  int (*ReadDivisionBlock)(CDivision* division, CVXParser& parser) = nullptr;
  CLScript* (*DivisionBlock)(const CDivision* division) = nullptr;

  // --- Country services not built yet -----------------------------------------------------
  // CVXCountry::DrawSupplies and DrawOil: an hour's share of a daily amount for a province;
  // true when the source covered it.
  bool (*DrawSupplies)(CVXCountry* country, float amount, CProvince& province, bool draw) = nullptr;
  bool (*DrawOil)(CVXCountry* country, float amount, float demand, CProvince& province,
                  bool draw) = nullptr;
  float (*ReinforceCostBonus)(const CVXCountry* country) = nullptr;
  float (*ReinforceTimeBonus)(const CVXCountry* country) = nullptr;
  // CVXDomesticPolicy::GetOrgMod.
  float (*PolicyOrgMod)(const CVXDomesticPolicy* policy) = nullptr;
};

extern CMilitaryLinks gMilitaryLinks;
