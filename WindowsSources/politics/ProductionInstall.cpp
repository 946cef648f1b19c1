// The production lines' entry points for the countries and the economy.
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "country/CountryLinks.h"
#include "politics/Development.h"
#include "politics/PoliticsInstall.h"

namespace {

constexpr int kConvoyTable = 1;

bool ProjectCost(int table, int kind, SItemCost* out) {
  if (out == nullptr) return false;
  if (table != kConvoyTable) {
    ReportNotBuilt("CBuilding cost table");
    return false;
  }
  if (kind < CONVOY_DEV_TRANSPORTS || kind > CONVOY_DEV_ESCORTS) return false;
  out->cost = CConvoyDevelopment::_BuildCosts[kind];
  out->manpower = CConvoyDevelopment::_ManpowerCosts[kind];
  out->time = CConvoyDevelopment::_BuildTimes[kind];
  return true;
}

}  // namespace

void InstallProductionLinks() {
  gCountryLinks.DeleteDevelopment = [](CDevelopment* development) { delete development; };
  gEconomyLinks.ProjectCost = &ProjectCost;
}
