#pragma once
// What the map view asks of the human player's country object and of the units, which are built
// later. Each owner fills its entries when it starts; an empty entry is reported once through
// ReportMissing and the map goes on as if no player or no unit existed.
#include <cstdint>

#include "core/Point.h"
#include "core/VXID.h"

class CVXUnit;
class CProvince;

class CMapViewLinks {
 public:
  // The local player's country id; -1 while no player exists.
  int (*PlayerCountry)() = nullptr;
  // CVXPlayer::IsMapShown: false while the player's window hides the map.
  bool (*IsMapShown)() = nullptr;
  // The tutorial's scroll lock, and its counter of scroll steps.
  bool (*ScrollLocked)() = nullptr;
  void (*CountScroll)() = nullptr;
  // The provinces on the routes of a country's convoys, one entry per route passing (a province
  // crossed by two routes comes twice); how many were written.
  int (*ConvoyRouteProvinces)(int country, int* provinces, int capacity) = nullptr;
  // Whether the player's pending construction, or else pending division, may be placed there.
  bool (*LegalDeployment)(int province) = nullptr;
  // CVXCountry::IsProvinceSupplyForUs for the player's country.
  bool (*SupplyForPlayer)(int province) = nullptr;

  // A stand-in for the units' picking (the hit code at a screen point, 0 when no unit answers),
  // given by tests of the player; empty, the picking asks the units themselves.
  int (*PickUnit)(int player, CPoint screen) = nullptr;
  // Picking of what province sprites show: the port counter of a province containing the
  // point (with units in it, when asked); the air base sprite of a province containing the
  // point; the construction site of a province containing the point (null when none).
  bool (*PortWithin)(int province, CPoint screen, bool withUnits) = nullptr;
  bool (*AirBaseWithin)(int province, CPoint screen) = nullptr;
  void* (*ConstructionAt)(int province, CPoint screen) = nullptr;
  // The construction sites of a province (CVXConstructionList, the economy's): drawn on the map
  // in a draw pass; the instant rollover of the site under a screen point, null when none.
  void (*DrawConstructions)(const CProvince& province, int drawType) = nullptr;
  const char* (*ConstructionRollover)(int province, CPoint screen) = nullptr;
  // The ids of the air units registered at the province's air base (CAirBase, the economy's),
  // in their order: written up to capacity, the count returned.
  int (*AirBaseUnits)(int province, CVXID* ids, int capacity) = nullptr;
  // The fog of war's view of units and construction sites: whether a unit in the province
  // shows it to the player (first owned by the player, or of an owner that handed military
  // control to the player); whether one of the province's construction sites is the player's;
  // where a country's units stand (province 0 for none), each with whether it looks around
  // (false for pure submarine fleets and rockets), how many were written.
  bool (*ProvinceHasViewingUnit)(int province, int player) = nullptr;
  bool (*HasConstructionOf)(int province, int player) = nullptr;
  int (*UnitPositions)(int country, int* provinces, uint8_t* looksAround, int capacity) = nullptr;
  // What a unit's status bar shows of its unit (CVXUnit, by pointer): whether it has a
  // commander, is a fleet, how many land units it carries, whether it is a headquarters.
  bool (*UnitHasCommander)(const CVXUnit* unit) = nullptr;
  bool (*UnitIsFleet)(const CVXUnit* unit) = nullptr;
  int (*UnitLandUnitsAboard)(const CVXUnit* unit) = nullptr;
  bool (*UnitIsHQ)(const CVXUnit* unit) = nullptr;
  // Where a country's units of a kind stand, for the minimap's dots: 1 armies and fleets that
  // carry troops, 2 fleets, 3 air units; how many provinces were written.
  int (*UnitLocations)(int country, int kind, int* provinces, int capacity) = nullptr;
  // The player's side of a click on the map: switches its information window (CVXPlayer::
  // SwitchState); the drag box released at a point, the unit, port, air base and unload clicks
  // (codes 1 to 4, 9, 10 and 13) with Shift held or not; each returns the event's result.
  void (*SwitchState)(int state) = nullptr;
  int (*ReleaseDragBox)(bool shift, CPoint release) = nullptr;
  int (*UnitClick)(int code, bool shift, CPoint screen) = nullptr;
  // Whether the interface covers the point: the in-game options menu, the message history,
  // the player's extra sprite and the unit window's order plate.
  bool (*InterfaceCovers)(CPoint screen, int playerState) = nullptr;
};

extern CMapViewLinks gMapViewLinks;
