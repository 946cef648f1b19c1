// The sound's entries in the game's start-up and frame.
#pragma once

// Fills start-up's sound step (the sound service, the 34 effects, the master volume and the
// music handler), the frame's music update and shut-down's removal of both; the program calls it
// once before start-up.
void InstallSoundLinks();
