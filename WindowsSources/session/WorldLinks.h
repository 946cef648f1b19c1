#pragma once
// Puts the world state's and the options' entry points where the script reader, the event
// dispatcher and the clock find them. Called by start-up and by every new game; idempotent.
void InstallWorldLinks();
