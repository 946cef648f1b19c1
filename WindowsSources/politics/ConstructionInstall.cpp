// The constructions' and buildings' entry points: what provinces, saved games and the host's
// basic server ask of the constructions on the map, and the air bases' hourly usage.
#include "map/MapLinks.h"
#include "map/Province.h"
#include "politics/Building.h"
#include "politics/Construction.h"
#include "politics/PoliticsInstall.h"
#include "savefiles/SaveLinks.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "session/SessionLinks.h"

namespace {

void ReadConstruction(CProvince& province, CVXParser& parser) {
  auto* construction = new CVXConstruction;
  try {
    construction->ParseFields(parser);
  } catch (...) {
    delete construction;
    throw;
  }
  ConstructionsOf(province).AddTail(construction);
}

void ConstructionScripts(const CProvince& province, CLSList* block) {
  const CVXConstructionList* list = province.GetConstructions();
  if (list == nullptr) return;
  for (auto it = list->Head(); !it.IsNone(); it = it.Next())
    block->Append(new CLSymbol(KW_CONSTRUCTION, it.Get()->GetScript()));
}

bool HasConstruction(const CProvince& province) {
  const CVXConstructionList* list = province.GetConstructions();
  return list != nullptr && list->GetSize() > 0;
}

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
  gSaveLinks.ReadConstruction = &ReadConstruction;
  gSaveLinks.ConstructionScripts = &ConstructionScripts;
  gSaveLinks.HasConstruction = &HasConstruction;
  gSessionLinks.ConstructionCountry = &ConstructionCountry;
}
