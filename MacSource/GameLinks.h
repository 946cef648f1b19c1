#pragma once
// Fills, once at start-up, every entry point whose subsystem is built: the game program and the
// headless runner both call it before anything runs, so what is built is reached in both.
void InstallGameLinks();
