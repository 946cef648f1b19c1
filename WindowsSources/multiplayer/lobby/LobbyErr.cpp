// The lobby library's error report.
#include "multiplayer/lobby/LobbyErr.h"

void _Err(const char*, const char*, const char*, int) {}
