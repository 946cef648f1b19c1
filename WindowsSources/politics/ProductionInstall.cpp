// The production lines' entry points for the countries and the economy.
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "country/CountryLinks.h"
#include "map/Province.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "politics/PoliticsInstall.h"
#include "politics/ProductionTick.h"
#include "session/Global.h"

namespace {

constexpr int kConvoyTable = 1;

bool ProjectCost(int table, int kind, SItemCost* out) {
  if (out == nullptr) return false;
  if (table != kConvoyTable) {
    if (kind < 0 || kind >= PROJECT_COUNT) return false;
    out->cost = CBuilding::_BuildCosts[kind];
    out->manpower = CBuilding::_ManpowerCosts[kind];
    out->time = CBuilding::_BuildTimes[kind];
    return true;
  }
  if (kind < CONVOY_DEV_TRANSPORTS || kind > CONVOY_DEV_ESCORTS) return false;
  out->cost = CConvoyDevelopment::_BuildCosts[kind];
  out->manpower = CConvoyDevelopment::_ManpowerCosts[kind];
  out->time = CConvoyDevelopment::_BuildTimes[kind];
  return true;
}

}  // namespace

void InstallProductionLinks() {
  gEconomyLinks.ProductionProgress = &ProductionProgress;
  gEconomyLinks.FinishProvinceProjects = &FinishProvinceProjects;
  gEconomyLinks.RepriceProduction = &RepriceProduction;
  gEconomyLinks.ClearResearchSlots = &ClearResearchSlots;
  InstallConvoyLinks();
  gCountryLinks.DeleteDevelopment = [](CDevelopment* development) { delete development; };
  gEconomyLinks.ProjectCost = &ProjectCost;
}
