#pragma once
// The report's entries that the saved-game code calls: setting up the player's report and
// reading and writing its block.
void InstallReportsLinks();
