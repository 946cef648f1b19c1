#pragma once
// The provinces' map pictures while the game runs: weather, buildings, ports, forts, capitals,
// victory points, beaches, the national circle, the resource icons and the supply marker, placed
// in world coordinates and drawn in the map's passes.
// Makes every province built from now on take these pictures.
void InstallProvinceSymbols();
// The picking of the air base pictures.
void InstallProvinceSymbolLinks();
