// The constructions' entry point: what the host's basic server asks of the constructions on the
// map.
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

}  // namespace

void InstallConstructionLinks() { gSessionLinks.ConstructionCountry = &ConstructionCountry; }
