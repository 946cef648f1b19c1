#pragma once
// The battles' entry points for the parts of the game that waited for them: the provinces'
// battle lists, the hourly pass over battles, the game's set-up and the units' removal.

// Fills the entries; called once when the program starts, before any game exists.
void InstallCombatLinks();
// The saved game's battle blocks: reading, counting and writing them (called by
// InstallCombatLinks).
void InstallCombatSaveLinks();
