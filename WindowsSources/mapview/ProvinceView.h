#pragma once
// The provinces as the map decoder sees them while a game runs: light, colour set, viewable and
// blocked flags, controllers and neighbours, read from the game's own provinces.
void InstallProvinceView();
