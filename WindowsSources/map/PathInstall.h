#pragma once
// The entry points of the map definition block and the weather for the subsystems that call them.

// Fills the entries; called once when the program starts, before any game exists.
void InstallPathLinks();
