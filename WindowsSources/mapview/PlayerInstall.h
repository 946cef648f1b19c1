#pragma once
// The human player's entries for the lower tiers: filled once at start-up by the program.
void InstallPlayerLinks();
