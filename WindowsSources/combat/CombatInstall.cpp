// The battles' entry points for the saved games.
#include "combat/CombatInstall.h"

void InstallCombatLinks() { InstallCombatSaveLinks(); }
