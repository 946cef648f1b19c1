#pragma once
// The map view's side of constructions: their picture, picking, drawing, tool tips, the air
// bases' units and the fog of war.
#include "core/Point.h"
#include "core/VXID.h"

class CProvince;

// Gives the constructions their map picture; with the map view's screen entries, when the
// program starts.
void InstallConstructionFigureLinks();

// The construction site of the province whose picture contains the point (a CVXConstruction),
// null when none.
void* ConstructionAt(int province, CPoint screen);
// One of the province's construction sites is the player's.
bool HasConstructionOf(int province, int player);
// The province's construction sites drawn on the map in a draw pass.
void DrawConstructions(const CProvince& province, int drawType);
// The instant rollover of the site under a screen point, null when none.
const char* ConstructionRollover(int province, CPoint screen);
// The ids of the air units registered at the province's air base, in their order: written up
// to capacity, the count returned.
int AirBaseUnits(int province, CVXID* ids, int capacity);
