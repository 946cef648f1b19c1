// The units' entry points for the subsystems that waited for them: the route search, the map,
// and the divisions and missions.
#include <algorithm>

#include "country/Country.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/LeaderServer.h"
#include "military/MilitaryInstall.h"
#include "military/NavalUnit.h"
#include "military/UnitServer.h"
#include "session/Global.h"

namespace {}  // namespace

void InstallUnitLinks() {}
