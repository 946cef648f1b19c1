#pragma once
// The diplomatic objects' entries for the lower tiers.
// Fills the world state's entries for the diplomatic objects (factions, alliances, wars,
// treaties, relation flags, the cost table) and the countries' alliance questions. Called once
// when the program starts and by the headless runner; idempotent.
void InstallDiplomacyLinks();
