#pragma once
// The countries' entry points for the subsystems below and beside them: the static-id look-up of
// countries, the script reader's tag table and what the map and the forces ask of a country.

// Fills the entries; called once when the program starts, before any game exists.
void InstallCountryLinks();
