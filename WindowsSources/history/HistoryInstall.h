#pragma once
// The historical events' entry points for the script reader and writer below them: the event
// files a scenario or saved game names, and the lists of events that happened or sleep.

// Fills the entries; called once when the program starts, before any game exists.
void InstallHistoryLinks();
