#pragma once
// Puts the world state's and the scenario header's entry points where the script reader finds
// them. Called by start-up and by every new game; idempotent.
void InstallWorldLinks();

// Every entry point that the world's folders fill, for the tiers below the world and for the
// tables read at start-up: the game program's and the screens tool's installers call it, and the
// headless build's runner calls only it.
void InstallWorld();
