#pragma once
// The map's entry points for the game's spine: the terrain table at start-up, the provinces and
// owner areas of each game and their clean-up, and what the game set-up asks of a province.

// Fills the entries; called once when the program starts, before any game exists.
void InstallMapLinks();
