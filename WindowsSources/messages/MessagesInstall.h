#pragma once
// The messages' part of start-up: fills the entries through which the session, the map, the
// countries, the battles and the event system reach the message handler, the history band and
// the start and end boxes.

// Everything, for the game program.
void InstallMessagesLinks();
// The message table's settings alone (the options record and the pause settings), for the
// headless runner, which has no screen for boxes or the band.
void InstallMessageSettingsLinks();
