#pragma once
// The provinces' map pictures while the game runs: weather, buildings, ports, forts, capitals,
// victory points, beaches, the national circle, the resource icons and the supply marker, placed
// in world coordinates and drawn in the map's passes.
#include "core/Point.h"

// Makes every province built from now on take these pictures.
void InstallProvinceSymbols();
// Whether the province's air base picture, where it is drawn, lies under a screen point.
bool AirBaseWithin(int province, CPoint screen);
