#pragma once
// What the map reads of the session: the game's date and whether this machine is the host.
class CDate;

// The current game date of the clock; null while there is no clock.
const CDate* MapGameDate();
// True alone and on the host of a session.
bool MapIsHost();
