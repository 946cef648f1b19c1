#pragma once
// What the map asks of subsystems that sit beside or above it and are not part of it: units and
// their divisions, battles, the computer players' router, messages and the map view. Each owner
// fills its entries when it starts. An empty entry is reported once per call site kind (a log line)
// and the map then does nothing with that object: it never invents an answer for it.
#include <cstdint>

#include "core/NotBuilt.h"

class CVXUnit;
class CDivision;
class CVXLeader;
class CVXCountry;
class CVXCombat;
class CVXPort;
class CVXEvent;
class CProvince;
class CVXOwnerArea;
class CUnitSprite;
class CConvoy;
class CVXConstructionList;
class CVXID;
class CDate;

// The unit kinds the map tells apart.
enum EMapUnitKind : int { MAP_UNIT_AIR = 0, MAP_UNIT_NAVAL = 1, MAP_UNIT_LAND = 2 };

// Leader trait bits.
constexpr uint32_t LEADER_LOGISTICS_WIZARD = 1u << 0;
constexpr uint32_t LEADER_WINTER_SPECIALIST = 1u << 3;

constexpr int MISSION_ANTI_PARTISAN = 7;

struct CMapLinks {
  // --- Units (military) -------------------------------------------------------------------
  CVXCountry* (*UnitOwner)(const CVXUnit*) = nullptr;
  CVXCountry* (*UnitOriginalOwner)(const CVXUnit*) = nullptr;
  int (*UnitKind)(const CVXUnit*) = nullptr;      // EMapUnitKind
  bool (*UnitDeleted)(const CVXUnit*) = nullptr;  // marked for deletion by its country
  bool (*UnitWithdrawing)(const CVXUnit*) = nullptr;
  int (*UnitSize)(const CVXUnit*) = nullptr;  // number of divisions
  int (*UnitMission)(const CVXUnit*) = nullptr;
  // The assigned commander, null when the unit has none of its own.
  CVXLeader* (*UnitCommander)(const CVXUnit*) = nullptr;
  int (*LeaderRank)(const CVXLeader*) = nullptr;  // 0 is the highest
  uint32_t (*LeaderTraits)(const CVXLeader*) = nullptr;
  bool (*UnitCarriedByAir)(const CVXUnit*) = nullptr;
  bool (*UnitHaveAccess)(CVXUnit*, CProvince&) = nullptr;
  // The land units a fleet carries that belong to the country id.
  int (*LoadedArmies)(const CVXUnit* fleet, int country) = nullptr;
  // CVXUnitList::GetEnemyPower of a province's units.
  int (*EnemyPower)(CProvince&, CVXCountry&) = nullptr;
  // A unit's own handler (animation ticks).
  int (*UnitUpdate)(CVXUnit*, CVXEvent*) = nullptr;
  // Divisions of a unit.
  int (*DivisionCount)(const CVXUnit*) = nullptr;
  CDivision* (*UnitDivision)(const CVXUnit*, int index) = nullptr;
  CVXUnit* (*DivisionUnit)(const CDivision*) = nullptr;
  bool (*DivisionIsLand)(const CDivision*) = nullptr;
  float (*DivisionStrength)(const CDivision*) = nullptr;
  float (*DivisionSuppression)(const CDivision*) = nullptr;
  float (*DivisionFuelUse)(const CDivision*) = nullptr;
  // Anti-aircraft fire: the division's arm (EMapUnitKind), organisation, its defence against
  // fire from the ground (air: surface defence, naval: air defence), the damage it has taken
  // and not yet applied, and the shots it has absorbed.
  int (*DivisionArm)(const CDivision*) = nullptr;
  float (*DivisionOrganisation)(const CDivision*) = nullptr;
  float (*DivisionGroundDefence)(const CDivision*) = nullptr;
  float (*PendingDamage)(const CDivision*, bool organisation) = nullptr;
  void (*AddPendingDamage)(CDivision*, float strength, float organisation) = nullptr;
  int (*AbsorbedShots)(const CDivision*) = nullptr;
  void (*AbsorbShot)(CDivision*) = nullptr;
  // The local player's country id, or -1; and whether the local player may select the unit.
  int (*LocalCountry)() = nullptr;
  bool (*CanSelectUnit)(CVXUnit*) = nullptr;
  // A fleet entering or leaving a province's port.
  void (*PortEnter)(CVXPort*, CVXUnit*) = nullptr;
  void (*PortLeave)(CVXPort*, CVXUnit*) = nullptr;
  CVXPort* (*MakePort)() = nullptr;
  // Gives a port its sea zone and moves its picture to the port point.
  void (*PlacePort)(CVXPort*, int seaZone, int x, int y) = nullptr;
  void (*DeletePort)(CVXPort*) = nullptr;
  void (*UpdateExiled)(CProvince&) = nullptr;
  // Destroys the units of the old owner standing in (or based in) the conquered province.
  void (*DestroyConqueredUnits)(CProvince&, CVXCountry& oldOwner) = nullptr;
  // Air units based in the province and idle: their deletion events after a change of control.
  void (*DeleteIdleAirUnits)(CProvince&) = nullptr;

  // --- Battles (combat) -------------------------------------------------------------------
  CVXCombat* (*MakeCombat)(CProvince&, int kind, const CVXID& id) = nullptr;
  void (*EndCombat)(CVXCombat*) = nullptr;  // HandleCombatEnded, then deletes it
  void (*DeleteCombat)(CVXCombat*) = nullptr;
  CVXCombat* (*FindCombat)(const CVXID& id) = nullptr;
  void (*SetCombatStart)(CVXCombat*, const CDate&) = nullptr;

  // --- Constructions, convoys and air bases (economy) --------------------------------------
  void (*DeleteConstructions)(CProvince&) = nullptr;
  int (*ConstructionUpdate)(CProvince&, CVXEvent*) = nullptr;
  void (*AirBaseUsage)(CProvince&) = nullptr;
  int (*ConvoyCountry)(const CConvoy*) = nullptr;
  int (*ConvoyStart)(const CConvoy*) = nullptr;
  int (*ConvoyEnd)(const CConvoy*) = nullptr;

  // --- Computer players -------------------------------------------------------------------
  void (*NotifyProvinceOwnerChanged)(CVXCountry* oldOwner, CProvince&) = nullptr;
  void (*NotifyAreaNeighborAdded)(CVXOwnerArea&, CVXOwnerArea&) = nullptr;
  void (*NotifyAreaNeighborRemoved)(CVXOwnerArea&, CVXOwnerArea&) = nullptr;
  // CAIKing::UpdateAlliedAreas of a computer-run country's strategic head.
  void (*UpdateAlliedAreas)(CVXCountry&) = nullptr;

  // --- Country values owned by other subsystems ---------------------------------------------
  // The domestic policy's modifiers: 0 resource production, 1 occupied dissent, 2 national
  // dissent, 3 partisan risk.
  float (*PolicyModifier)(const CVXCountry&, int which) = nullptr;
  // Production lines of the country that build a building in the province: cancelled (host).
  void (*CancelProvinceDevelopments)(CVXCountry&, int province) = nullptr;
  // CVXCountry::StartProvinceDevelopment of a building kind and size, tied to no province.
  void (*StartProvinceDevelopment)(CVXCountry&, int kind, int size) = nullptr;

  // --- Map view, messages, weather --------------------------------------------------------
  void (*InvalidateMap)() = nullptr;
  void (*ShowMessage)(int type, int country, const char* a, const char* b, const char* c,
                      const char* d, int province) = nullptr;
  void (*StartPattern)(int pattern, int province, int weather) = nullptr;
  void (*AddToPattern)(int pattern, int province, int weather) = nullptr;
  void (*KillPattern)(int pattern) = nullptr;
  CUnitSprite* (*MakeUnitSprite)() = nullptr;
  void (*DeleteUnitSprite)(CUnitSprite*) = nullptr;

  // --- Path search ------------------------------------------------------------------------
  // Land owner areas after a change of controller.
  void (*NotifyOwnerChanged)(CProvince&, CVXCountry* newController,
                             CVXCountry* oldController) = nullptr;
};

extern CMapLinks gMapLinks;

// Calls an entry point or logs its absence: MAP_LINK(UnitSize, 0, unit).
#define MAP_LINK(entry, fallback, ...) \
  (gMapLinks.entry ? gMapLinks.entry(__VA_ARGS__) : (ReportNotBuilt(#entry), fallback))
#define MAP_LINK_VOID(entry, ...)   \
  do {                              \
    if (gMapLinks.entry)            \
      gMapLinks.entry(__VA_ARGS__); \
    else                            \
      ReportNotBuilt(#entry);       \
  } while (0)

// The current game date of the clock; null while there is no clock.
const CDate* MapGameDate();
// True alone and on the host of a session.
bool MapIsHost();
