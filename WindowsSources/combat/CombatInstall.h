#pragma once
// The battles' entry points for the saved games.

// Fills the entries; called once when the program starts, before any game exists.
void InstallCombatLinks();
// The saved game's battle blocks: reading, counting and writing them (called by
// InstallCombatLinks).
void InstallCombatSaveLinks();
