#pragma once
// The map view's entries for the lower tiers: filled once at start-up by the program.
void InstallMapViewLinks();
// What needs a screen: the units' map pictures, the port markers and the diplomatic markers.
// Filled by the game program, not by the headless runner, whose units have no pictures.
void InstallMapViewScreenLinks();
