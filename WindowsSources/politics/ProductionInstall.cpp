// The production lines' servers and what the game object and the units ask of production lines.
#include "country/Country.h"
#include "map/Province.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "politics/PoliticsInstall.h"
#include "politics/ProductionTick.h"
#include "session/Global.h"

void InstallProductionLinks() {
  InstallConvoyLinks();
}
