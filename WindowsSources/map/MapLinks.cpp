// The map's entry points into other subsystems, and the report of a missing one.
#include "map/MapLinks.h"

#include <set>
#include <string>

#include "WindowsCompat/Logging.h"
#include "session/EventHooks.h"
#include "session/timer.h"

CMapLinks gMapLinks;

namespace {
constinit Kestrel::Logging gLog("map", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);
}

bool MapLinkMissing(const char* entry) {
  // Once per entry: whole-map loops would otherwise repeat the line thousands of times.
  static std::set<std::string> reported;
  if (reported.insert(entry).second)
    gLog.warn("%s is not available: its subsystem has not registered it", entry);
  return false;
}

const CDate* MapGameDate() { return gpTimer != nullptr ? &gpTimer->GetDate() : nullptr; }

bool MapIsHost() { return CEventNetwork::IsHost(); }
