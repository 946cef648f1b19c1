#pragma once
// Graphics' part of start-up's links.

// Gives the lower folders' entry points that graphics serves their bodies (the countries'
// palettes and sprites; the session's input, video, fonts and loading pictures); the program
// calls it once at start-up.
void InstallGraphicsLinks();
