#pragma once
// One army, fleet or air unit on the map: its divisions in order, owner, location, path, mission
// and commander, and the small questions every other part of the game asks of it. The kinds
// (armies, fleets, air units) supply what differs between them.
#include <cstdint>

#include "core/Date.h"
#include "core/Identity.h"
#include "core/List.h"
#include "core/VXObj.h"
#include "country/CountryTypes.h"
#include "map/WorldBase.h"
#include "military/Division.h"
#include "military/Leader.h"
#include "military/Mission.h"
#include "military/OriginalOwner.h"
#include "script/Script.h"

class CVXCombat;
class CVXEvent;
class CVXProvEvent;
class CVXUnitMoveEvent;
class CProvince;
class CVXNavalUnit;
class CAIAgent;

enum UnitStackType : int32_t {
  STACK_ORDINARY = 0,
  STACK_ATTACKER = 1,
  STACK_DEFENDER = 2,
  STACK_BOMBARDING = 4
};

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

class alignas(64) CVXUnit : public CVXObj,
                            public CVXWorldBase,
                            public CVXDynamicObject,
                            public CLScripter,
                            public CList<CDivision*> {
 public:
  static constexpr int NO_COUNTRY = 164;

  CVXUnit();
  ~CVXUnit() override;
  CVXUnit(const CVXUnit&) = delete;
  CVXUnit& operator=(const CVXUnit&) = delete;

  // The live units of this machine.
  static int unit_counter;

  // ---- What the kinds supply ----
  int Update(CVXEvent* event) override;
  int ParseFields(CVXParser& parser) override = 0;
  const char* GetName() const override { return CVXObj::GetName(); }
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
  virtual CVXUnit* GetArmy() { return nullptr; }
  virtual CVXUnit* GetFleet() { return nullptr; }
  virtual CVXUnit* GetAir() { return nullptr; }
  virtual float CalcCombinedArmsLevel(VLTDivisionType, CDivision*) { return 0.0f; }
  virtual VLTDivisionType CalcMostNeededDivision() { return DIV_NONE; }
  virtual VLTDivisionType CalcLeastNeededDivision() { return static_cast<VLTDivisionType>(0); }
  virtual bool isLandUnit() const { return false; }
  virtual bool isNavalUnit() const { return false; }
  virtual bool isAirUnit() const { return false; }
  virtual int GetTroopPoints() const { return 0; }
  virtual void SetCountry(CVXCountry* country);
  // The attrition value times the total size when the value is above 0.
  virtual float GetAttritionLosses() {
    const float value = GetAttritionValue();
    return value > 0.0f ? value * static_cast<float>(GetTotalSize()) : 0.0f;
  }
  virtual float GetMaintenanceCost() = 0;
  virtual float GetFit(CDivision*) { return 0.01f; }
  virtual bool TryDetect(CVXNavalUnit*) { return false; }
  virtual bool ShouldAttack(CVXNavalUnit*) { return true; }
  virtual bool IsPureSubmarine() const { return false; }
  virtual bool HasNuke() const { return false; }
  virtual void SetTechSpriteLevel() = 0;
  virtual void SetBase(int province) { baseProvince = province; }
  virtual bool MayAttack() { return true; }
  virtual float GetPower() = 0;
  virtual int GetUnitSize() const { return 0; }
  virtual int GetTotalSize() const { return GetUnitSize(); }
  virtual float GetInternalUnitSize() const = 0;
  virtual float GetInternalTotalSize() const = 0;
  virtual VLTDivisionType GetUnitType() const { return DIV_NONE; }
  virtual void PerformBombard() {}
  // The unit list of the province it stands in (each kind answers with the list it is in).
  virtual CList<CVXUnit*>* GetProvinceUnitList();
  virtual float GetMovementSpeed(CProvince& province);
  virtual float GetAttritionValue(CProvince&) { return 0.0f; }
  virtual float GetAttritionValue() { return 0.0f; }
  // 0: nowhere to go. Decided on the host only.
  virtual int GetRetreatProvinceID(bool) { return 0; }
  virtual bool CanRetreatTo(int) { return false; }

  // ---- Movement (UnitMovement.cpp) ----
  virtual void SetInProvince(int province);
  virtual void CancelAllMovement();
  int handleUnitMovePathEvent(bool replace, const uint16_t* provinces, int count);
  int handleUnitMovePathEvent(bool replace, CList<int>& provinces);
  int handleUnitMoveEvent(CVXUnitMoveEvent* event);
  void Retreat(int);
  bool CanMove();
  bool CanMoveTo(int province);
  bool CanMoveToForSure(int province);
  bool IsValidNextProv(int province);
  int GetNextProv() const;
  int GetFinalDestination() const;
  CDate GetFinalDestinationTime();
  bool isReallyMoving() const;

  // ---- Events and states (UnitEvents.cpp) ----
  using StateFunction = int (CVXUnit::*)(CVXEvent*);
  int GenericUpdateState(CVXEvent* event);
  int MoveUpdateState(CVXEvent* event);
  int CombatUpdateState(CVXEvent* event);
  int SetNextStateFunction(StateFunction state) {
    stateFunction = state;
    return 0;
  }
  int handleSetInProvince(CVXProvEvent* event);
  // Posts the global unit-delete request for this unit to its owner.
  void PostDelete();

  // ---- Supply, organisation and attrition (UnitSupply.cpp) ----
  bool HasSupply() const;
  bool HasHQSupply() const;
  float GetCurrentSupplyEff() const;
  // The same, with HasHQSupply already asked.
  float GetCurrentSupplyEff(bool hasHQSupply) const;
  char* GetCurrentSupplyEffInfo() const;
  bool HasSupplyProblems() const;
  void CheckSupply();
  void RegainOrganisation();
  // Between the two calls one country's units take their hour one after another: the country
  // terms of the regain found for one unit serve the next while no event was processed between.
  static void BeginHourPass();
  static void EndHourPass();
  void UpdateHomeProvince();
  int GetLastHomeProvince() const;
  // Whether the province's owner is the unit's owner or an ally of its original owner.
  bool IsHome(const CProvince* province) const;
  // The nearest home province, the original owner's acting capital when none is nearer.
  int FindHomeProvince() const;
  int CalcPathAttrition();
  bool HaveAccess(CProvince& province);
  bool IsFriendly(CProvince& province);
  float GetStrengthFactor(bool a, bool b, int c, bool d);

  // ---- Battles (UnitCombat.cpp) ----
  void CombatStarted(const DynamicID& battle, bool attacker);
  void CombatEnded(const DynamicID& battle);
  void BombardStarted(const DynamicID& bombardment, bool attacker);
  void BombardEnded(const DynamicID& bombardment);
  // May this unit fight the other in the battle (which may be null).
  bool IsValidOpponent(CVXUnit* other, CVXCombat* battle);
  bool IsEnemy(const CVXUnit* other) const;
  float GetMissionEfficiencyModInCombat(const CVXCombat* battle) const;
  void BreakOffAttackAutomatic();
  void BreakOffAttackFromOrder();
  bool AutoMerge();
  // Hands the unit's divisions to that many units of its kind in place. No kind hands them on
  // when it merges: the merged unit is only demobilised.
  virtual void DistributeTroops(int) {}
  void KillRockets();
  int TryAttackingConvoys();
  bool ShallFleetBombardFrom(int province) const;
  CDate GetAllowedToAttackDate() const;
  bool IsValidRocketTarget(CProvince& province) const;
  void ReinforcementsArrived(CVXUnit* unit);

  // ---- Appearance (UnitAppearance.cpp): the map pictures follow the unit's state ----
  // Places the counter and the counter strip for the stacking position; stores stackMode.
  void SetStack(UnitStackType mode);
  // Faces the counter and the direction arrows along the move or towards the battle.
  virtual void SetMovementSprite();
  // The counter's picture for a battle or bombardment the unit is in.
  void SetCombatSprite(CVXCombat* battle);
  // The counter's action (0 stand, 2 fire) and facing; a unit without a counter shows nothing.
  void ShowAction(int action, int direction);
  void ShowRegularFlag();
  void ShowRetreatFlag();
  // The strength and organisation bar drawn again from the divisions.
  virtual void RefreshStatusBar();
  // The text key of a morale value and the colour class 0 (best) to 4 of a share.
  static const char* GetMoraleText(float morale);
  static int GetMoraleColor(float share);
  // Whether a country's player may see the unit on the map, and in battle displays.
  bool ShowFor(const CVXCountry* country) const;
  bool CombatShowFor(const CVXCountry* country) const;
  // Selection by the local player.
  virtual void Selected();
  virtual void Deselected();

  // ---- What the kinds answer for the pictures ----
  // The counter's picture for the unit's state (type, action, level).
  virtual void SetCorrectSprite() {}
  // The fleet an army is aboard, the carrier an air unit sits on; null otherwise.
  virtual CVXUnit* GetCarrier() const { return nullptr; }
  // An air unit standing at its base.
  virtual bool IsAtBase() const { return false; }
  // The air units a fleet carries, and the first of the land units aboard it.
  virtual int GetCarriedAirUnits() const { return 0; }
  virtual CVXUnit* GetFirstCarriedLandUnit() const { return nullptr; }
  // An army's dig-in value.
  virtual float GetDigIn() const { return 0.0f; }
  // The land units a fleet carries, or the paratroopers of a transport plane; with the flag,
  // paratroopers only (a fleet then carries none). Whether those are garrison divisions.
  virtual int GetCarriedLandUnits(bool /*paratroopers*/) const { return 0; }
  virtual bool CarriesGarrison() const { return false; }
  // What a division asks of the unit that holds it; the kinds add their own answers.
  virtual SDivisionUnitFacts GetDivisionFacts() const;
  // The same without the supply estimates (headquarters, supply, efficiency, distance), each of
  // which walks the unit's neighbourhood: what a division's supply and fuel use ask.
  virtual SDivisionUnitFacts GetDivisionPlaceFacts() const;

  // ---- Commander ----
  CVXLeader* GetCommander() { return commander ? commander : &placeholderCommander; }
  const CVXLeader* GetCommander() const { return commander ? commander : &placeholderCommander; }
  CVXLeader* GetOwnCommander() const { return commander; }
  // Whether a commander of the unit's own holds the logistics trait (the placeholder never does).
  bool HasLogisticsCommander() const;
  void SetCommander(CVXLeader* leader);
  void AddLeader(const CVXID& id);
  CVXLeader* RemoveLeader(const CVXID& id);

  // ---- Small queries ----
  CVXCountry* GetCountry() const { return owner; }
  CVXCountry* GetOriginalOwner() const;
  void SetOriginalOwner(int country) { originalOwner = country; }
  int GetBase() const { return baseProvince; }
  void SetLastHomeProvince(int province) { lastHomeProvince = province; }
  void SetNotUnderDevelopment() { isUnderDevelopment = false; }
  void SetAgent(CAIAgent* value) { agent = value; }
  CProvince* GetProvince() const;
  CMission& GetMission() { return mission; }
  const CMission& GetMission() const { return mission; }
  bool IsMoving() const { return !path.IsEmpty(); }
  bool InCombat() const { return !combats.IsEmpty(); }
  bool InGodMode() const;
  bool CanAttackCountrysConvoys(int country) const;
  bool HasBombardmentMission() const { return mission.IsBombardmentMission(); }
  bool HasBombardmentMissionHere(int province) const;
  bool isAttackerBombard() const { return bombardment != nullptr && isAttackerInBombardment; }
  bool IsHQ() const { return GetDivision(DIV_HQ) != nullptr; }
  bool IsActiveHQ() const;
  bool IsGarrison() const { return GetDivision(DIV_GARRISON) != nullptr; }
  bool HasParatroopers() const { return GetDivision(DIV_PARATROOPER) != nullptr; }
  bool IsPureParatrooper() const;
  bool HasBombers() const;
  bool IsRocket() const;
  bool IsPureRocket() const;
  bool IsFast() const;
  bool IsGoodAtASW() const;
  bool IsLockedForMovement() const;
  bool HasFuelProblems() const;
  CDivision* GetDivision(VLTDivisionType type) const;
  int GetDivTypeCount(VLTDivisionType type) const;
  float GetTotalStrength() const;
  float GetAverageOrganisation() const;
  float GetAverageRelativeOrganisation() const;
  float GetAverageSpeed() const;
  float GetAverageStrengthDamage() const;
  float GetAverageOrgDamage() const;
  CDivision* GetMostDamagedDivision() const;
  int GetCategory() const;
  float GetFit(CVXUnit* other);
  CAirAiSample& GetSample();

  // ---- State (named as the saved block and the other parts of the game name it) ----
  // What the units' hour reads of every unit comes first, next to the bases' location and
  // division list: the hour is bound by memory, and these lines are fetched for every unit. With
  // the class on line bounds they are the object's first four lines, and the dates in the last
  // line, which the hour reads anyway for the kinds' own fields; the tick reads the first three
  // alone of an army or an air unit (of a fleet its mission's kind too).
  bool isBeingDeleted = false;
  bool isRetreating = false;
  bool isExiled = false;
  CList<CVXCombat*> combats;
  // A country id: two bytes leave room for the kept answer beside it on the line the walks of
  // a country's divisions read for the path and the commander.
  int16_t pendingOwnerId = 0;
  // HasLogisticsCommander's answer, kept while the commander stays: the hour and the day's
  // division walks ask it of every unit, and the commander lies apart. 0: not asked since the
  // commander last changed.
  mutable uint8_t commanderLogistics = 0;
  int32_t baseProvince = 0;
  CList<int> path;
  CVXCombat* bombardment = nullptr;
  CVXCountry* owner = nullptr;
  CVXLeader* commander = nullptr;
  CMission mission;
  int32_t lastHomeProvince = 0;
  COriginalOwner originalOwner{NO_COUNTRY};
  int32_t previousProvince = 0;
  // Its kill event is on the way: the object goes when that event is delivered.
  bool isBeingKilled = false;
  bool isPrioritized = false;
  bool hasJustDropped = false;
  // The rest is read by events, battles and the computer players, but for the dates at the end.
  StateFunction stateFunction = &CVXUnit::GenericUpdateState;
  CAirAiSample strengthSample;
  int32_t interruptedStepProvince = 0;
  int32_t interruptedStepHours = 0;
  UnitStackType stackMode = STACK_ORDINARY;
  float retreatMorale = 0.0f;
  // What the automated leader assignment recorded: the current commander's score plus 2, and
  // the unit's priority for a new commander.
  float commanderScore = 0.0f;
  float commanderPriority = 0.0f;
  bool isSelected = false;
  bool rocketsSpent = false;
  bool diedOfAttrition = false;
  bool isDisbanded = false;  // disbanded by a peace's clean-up
  bool isPatrolling = false;
  bool isAttackerInBombardment = false;
  // Read by a retreat on the march alone; it fills the room before the placeholder.
  CDate stepArrivalDate{};
  CVXLeader placeholderCommander;
  CAIAgent* agent = nullptr;
  CList<CAIAgent*> rejectingAgents;
  CVXEvent* scheduledServerUpdate = nullptr;
  int32_t ownerIdCopy = 0;
  CDate creationDate{};
  bool isUnderDevelopment = true;
  // Asked by the search for a fight and a march every hour: on the object's last line, where the
  // kinds keep what the hour asks of them (an army its carriers, a fleet its cargo, an air unit
  // its paratroopers). Three fit there with the kinds' fields.
  alignas(8) CDate lastCombatDate{};
  CDate lastAttackDate{};
  CDate stepStartDate{};

 protected:
  // The commander's kind for this unit: general, admiral or air commander.
  CVXLeaderType CommanderType() const;
};

// Unit kind tests that read a unit only through its virtual answers.
bool UnitIsLand(const CVXUnit* unit);
bool UnitIsNaval(const CVXUnit* unit);
bool UnitIsAir(const CVXUnit* unit);
