#pragma once
// The map view's side of constructions: their picture, picking, the fog of war and cancelling.

// Fills the constructions' entries; with the map view's screen entries, when the program starts.
void InstallConstructionFigureLinks();
