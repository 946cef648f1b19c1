#pragma once
// What the map view asks of the units: where a country's units stand, which ones look around,
// which one shows the player a province, whose port lies under a point and whether paratroopers
// find a plane.
#include <cstdint>

#include "core/Point.h"

class CVXUnit;

// A unit in the province shows it to the player: the first one owned by the player or by an
// owner that handed military control to the player.
bool ProvinceHasViewingUnit(int province, int player);
// Where a country's units stand (province 0 for none), each with whether it looks around (false
// for pure submarine fleets and rockets), up to capacity; how many were written.
int UnitPositions(int country, int* provinces, uint8_t* looksAround, int capacity);
// Where a country's units of a kind stand, for the minimap's dots: 1 armies and fleets that carry
// troops, 2 fleets, 3 air units; how many provinces were written.
int UnitLocations(int country, int kind, int* provinces, int capacity);
// The port counter of the province contains the point (with fleets in it, when asked).
bool PortWithin(int province, CPoint screen, bool withUnits);
// The province's units hold an air unit that can take the paratroopers aboard.
bool HasEmptyTransportPlane(CVXUnit* paratroopers, int province);
