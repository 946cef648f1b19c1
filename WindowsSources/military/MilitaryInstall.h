#pragma once
// The divisions' and units' entry points for the world state: the model reader, the leaders, the
// unit names and the unit and leader servers.

// Fills the entries; called once when the program starts, before any game exists.
void InstallMilitaryLinks();
// The units' own entries (movement, supply, kinds, the unit and leader servers); called by the
// one above.
void InstallUnitLinks();
