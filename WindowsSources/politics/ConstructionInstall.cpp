// The constructions' and buildings' entry points: what provinces and the host's basic server ask
// of the constructions on the map, and the air bases' hourly usage.
#include "map/MapLinks.h"
#include "map/Province.h"
#include "politics/Building.h"
#include "politics/Construction.h"
#include "politics/PoliticsInstall.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "session/SessionLinks.h"

namespace {

int ConstructionCountry(const CVXID& id) {
  const auto* construction = dynamic_cast<CVXConstruction*>(CVXDynamicObject::GetObjectFromID(id));
  return construction ? construction->GetOwner() : -1;
}

void AirBaseUsage(CProvince& province) {
  if (auto* base = dynamic_cast<CAirBase*>(province.GetAirBase())) base->CalcUsage();
}

}  // namespace

void InstallConstructionLinks() {
  gMapLinks.DeleteConstructions = &DeleteConstructions;
  gMapLinks.ConstructionUpdate = &ConstructionUpdate;
  gMapLinks.AirBaseUsage = &AirBaseUsage;
  gSessionLinks.ConstructionCountry = &ConstructionCountry;
}
