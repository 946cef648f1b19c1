#pragma once
// The map's part in the game's spine: the terrain table at start-up, the provinces of each game,
// and what the game's set-up asks of a province slot.
namespace MapSetUp {

// Reads the terrain table; a table that cannot be read ends the start-up naming its file.
void InitTerrain();
// Loads the provinces of a new game; without the map view the slots and their bounding boxes
// are made here first. A table that cannot be read ends the start-up naming its file.
void InitProvinces();
void CleanupProvince(int id);
// The terrain kind of a slot, -1 for a slot that is not on the map (no area) or out of range.
int Terrain(int id);
// The owner and controller of a slot, -1 for none.
int Owner(int id);
int Controller(int id);
// Whether the map definition switches the province off.
bool Excluded(int id);
// After a game is read: the province's supplier province and revolt risk.
void AfterLoad(int id);

}  // namespace MapSetUp
