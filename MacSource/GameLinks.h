#pragma once
// The game's parts above the session register their entries before start-up runs; the game
// program and the screens tool call this once.
void InstallGameLinks();
