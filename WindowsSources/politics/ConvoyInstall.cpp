// The convoys' entry points: the daily run of a country's convoys, and what the countries' commands
// ask of a convoy.
#include "country/Country.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "politics/Convoy.h"
#include "politics/PoliticsInstall.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

}

}  // namespace

void InstallConvoyLinks() {
}
