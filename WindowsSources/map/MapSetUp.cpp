// The map's part in the game's spine. A map table that cannot be read ends the start-up with the
// game's own message naming the file: a game never goes on with empty tables.
#include "map/MapSetUp.h"

#include "core/Debug.h"
#include "map/CountryView.h"
#include "map/Province.h"
#include "map/Terrain.h"

namespace MapSetUp {

void InitTerrain() {
  if (!CTerrain::Init()) _AssertRelease(" Error reading file %s!\n", "map\\terrain types.csv");
  CTerrain::Initialized = 1;
}

void InitProvinces() {
  // Without the map view the provinces are made here, with their bounding boxes.
  if (CGameMapProvince::Province == nullptr) {
    CGameMapProvince::AllocateProvinces();
    if (!CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl"))
      _AssertRelease("%s", CGameMapProvince::LoadError());
  }
  if (!CGameMapProvince::InitProvinces()) _AssertRelease("%s", CGameMapProvince::LoadError());
}

void CleanupProvince(int id) {
  if (CProvince* province = CProvince::GetProvince(id)) province->Cleanup();
}

// Slots that are not on the map (no area) have no terrain for the set-up's checks.
int Terrain(int id) {
  const CProvince* province = CProvince::GetProvince(id);
  return province != nullptr && province->GetArea() != 0 ? province->GetTerrain() : -1;
}

int Owner(int id) {
  const CProvince* province = CProvince::GetProvince(id);
  return province != nullptr && province->GetOwner() != nullptr
             ? MapCountry::Id(province->GetOwner())
             : -1;
}

int Controller(int id) {
  const CProvince* province = CProvince::GetProvince(id);
  return province != nullptr && province->GetController() != nullptr
             ? MapCountry::Id(province->GetController())
             : -1;
}

bool Excluded(int id) {
  const CProvince* province = CProvince::GetProvince(id);
  return province != nullptr && province->IsOffMap();
}

void AfterLoad(int id) {
  if (CProvince* province = CProvince::GetProvince(id)) {
    province->UpdateSupplierProvince();
    province->CalcRevoltRisk();
  }
}

}  // namespace MapSetUp
