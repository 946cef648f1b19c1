#pragma once
// Politics' entry points for the countries, the economy and the forces: ministers, research
// teams, technologies and the domestic policy.

// Fills the entries; called once when the program starts, after the countries' own.
void InstallPoliticsLinks();
