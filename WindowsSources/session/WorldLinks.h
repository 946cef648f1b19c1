#pragma once
// Puts the world state's and the scenario header's entry points where the script reader finds
// them. Called by start-up and by every new game; idempotent.
void InstallWorldLinks();
