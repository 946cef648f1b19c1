#pragma once
// Fills, once at start-up, every entry point whose subsystem is built: the game program, the
// screens tool and the headless runner all call it before anything runs, so what is built is
// reached in each.
void InstallGameLinks();
