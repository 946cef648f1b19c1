#pragma once
// The messages' part of start-up: fills the entries through which the session, the map, the
// countries, the battles and the event system reach the message handler, the history band and
// the start and end boxes.

// Everything, for the game program.
void InstallMessagesLinks();
// What runs without a screen, for the headless runner: the message table's settings (the options
// record and the pause settings), the player's form of address and the in-game menu's turn.
void InstallMessageSettingsLinks();
