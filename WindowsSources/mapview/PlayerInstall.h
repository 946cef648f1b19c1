#pragma once
// The human player's entries for the lower tiers and the neighbouring interface folders: filled
// once at start-up by the program.
void InstallPlayerLinks();
