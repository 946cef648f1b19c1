#pragma once
// The entry point of the map definition block for the script reader.

// Fills the entries; called once when the program starts, before any game exists.
void InstallPathLinks();
