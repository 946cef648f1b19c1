#pragma once
// Fills, once at start-up, every entry point whose subsystem is built: the game program, the
// screens tool and the headless runner call these before anything runs, so what is built is
// reached in each.
void InstallGameLinks();
// The entries that run, without those that only draw (message boxes, the history band, pictures
// on the map): the headless runner's.
void InstallHeadlessGameLinks();
