#pragma once
// The information windows the player builds, one per player state.
class CInformationWindow;
class CVXPlayer;

// The window of a player state 0 to 21 for the player; states whose window is not built yet get
// the plain side bar (and say so once).
CInformationWindow* NewInformationWindow(int state, CVXPlayer* player);
