#pragma once
// The screens tool's tour of the multiplayer pages, from the main menu before the single-player
// tour: the connection page, the local network with another machine's session, the joiner's room
// joined by address, the host's room and the online lobby with a second player, each reached by
// clicks; it ends back on the main menu.
#include "tools/screens/GovernmentShots.h"

// One step of the tour per call; true once it is done (or failed).
bool DriveMultiplayer(const SScreensTool& tool);
// Ends what the tour started (the other machine, the lobby), also after a failure.
void EndMultiplayerTour();
// The pictures the tour writes.
constexpr int kMultiplayerPictures = 5;
