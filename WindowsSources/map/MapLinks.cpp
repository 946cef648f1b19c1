// The map's entry points into other subsystems, and the map's date and host.
#include "map/MapLinks.h"

#include "session/EventHooks.h"
#include "session/timer.h"

CMapLinks gMapLinks;

const CDate* MapGameDate() { return gpTimer != nullptr ? &gpTimer->GetDate() : nullptr; }

bool MapIsHost() { return CEventNetwork::IsHost(); }
