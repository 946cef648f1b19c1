#pragma once
// The map view's entries for the lower interface: filled once at start-up by the program.
void InstallMapViewLinks();
