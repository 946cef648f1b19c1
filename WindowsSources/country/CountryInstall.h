#pragma once
// The countries' entry points for the subsystems below and beside them: the static-id look-up of
// countries, the script reader's tag table and the game object's country services.

// Fills the entries; called once when the program starts, before any game exists.
void InstallCountryLinks();

// The revolt file's creation records and the countries that may arise from each province.
void InstallCountryCreationLinks();
