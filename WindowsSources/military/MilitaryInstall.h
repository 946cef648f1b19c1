#pragma once
// The divisions' entry points for the subsystems that waited for them: the world state's model
// reader, the countries' upgrade records and model costs, and the map's division questions.

// Fills the entries; called once when the program starts, before any game exists.
void InstallMilitaryLinks();
// The units' own entries (movement, supply, kinds, the unit and leader servers); called by the
// one above.
void InstallUnitLinks();
// The unit kinds' entries of the saved-game blocks; called by the one above.
void InstallUnitSaveKinds();
