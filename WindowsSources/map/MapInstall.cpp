// The map's entries in the game's spine. A map table that cannot be read ends the start-up with
// the game's own message naming the file: a game never goes on with empty tables.
#include "map/MapInstall.h"

#include "core/Debug.h"
#include "map/CountryView.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "map/Terrain.h"
#include "session/SessionLinks.h"

namespace {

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

void ShutDownProvinces() { CGameMapProvince::ShutDownProvinces(); }

void CleanupProvince(int id) {
  if (CProvince* province = CProvince::GetProvince(id)) province->Cleanup();
}

// Slots that are not on the map (no area) have no terrain for the set-up's checks.
int ProvinceTerrain(int id) {
  const CProvince* province = CProvince::GetProvince(id);
  return province != nullptr && province->GetArea() != 0 ? province->GetTerrain() : -1;
}

int ProvinceOwner(int id) {
  const CProvince* province = CProvince::GetProvince(id);
  return province != nullptr && province->GetOwner() != nullptr
             ? MapCountry::Id(province->GetOwner())
             : -1;
}

int ProvinceController(int id) {
  const CProvince* province = CProvince::GetProvince(id);
  return province != nullptr && province->GetController() != nullptr
             ? MapCountry::Id(province->GetController())
             : -1;
}

void AfterLoadProvince(int id) {
  if (CProvince* province = CProvince::GetProvince(id)) {
    province->UpdateSupplierProvince();
    province->CalcRevoltRisk();
  }
}

template <class T>
void Fill(T*& entry, T* body) {
  if (entry == nullptr) entry = body;
}

}  // namespace

void InstallMapLinks() {
  // An entry already filled (a test's stand-in) stays.
  CSessionLinks& links = gSessionLinks;
  Fill(links.InitTerrain, &InitTerrain);
  Fill(links.InitProvinces, &InitProvinces);
  Fill(links.ShutDownProvinces, &ShutDownProvinces);
  Fill(links.CleanupProvince, &CleanupProvince);
  Fill(links.ProvinceTerrain, &ProvinceTerrain);
  Fill(links.ProvinceOwner, &ProvinceOwner);
  Fill(links.ProvinceController, &ProvinceController);
  Fill(links.AfterLoadProvince, &AfterLoadProvince);
  Fill(links.InitOwnerAreas, &CVXOwnerArea::InitAllOwnerAreas);
  Fill(links.CleanupOwnerAreas, &CVXOwnerArea::CleanupAllOwnerAreas);
}
