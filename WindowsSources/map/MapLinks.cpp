// The map's date and host.
#include "map/MapLinks.h"

#include "session/EventHooks.h"
#include "session/timer.h"

const CDate* MapGameDate() { return gpTimer != nullptr ? &gpTimer->GetDate() : nullptr; }

bool MapIsHost() { return CEventNetwork::IsHost(); }
