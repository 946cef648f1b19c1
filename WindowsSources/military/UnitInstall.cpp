// The units' entry points for the subsystems that waited for them: the route search, the map,
// and the divisions and missions.
#include <algorithm>

#include "country/CommandLinks.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/LeaderServer.h"
#include "military/MilitaryInstall.h"
#include "military/NavalUnit.h"
#include "military/UnitServer.h"
#include "session/Global.h"

namespace {

// The units readied when the game starts: their picture level, a morale above nothing, their
// bases, and each division's first draw of fuel and supplies where the unit is based.
void PrepareUnitsAtStart(CVXCountry* country) {
  for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    unit->SetTechSpriteLevel();
    if (unit->retreatMorale < 0.001f) unit->retreatMorale = 0.001f;
    if (auto* air = dynamic_cast<CVXAirUnit*>(unit)) air->AssignAirBase();
    if (auto* fleet = dynamic_cast<CVXNavalUnit*>(unit)) fleet->AssignNavalBase();
    CProvince* where =
        CProvince::GetProvince(unit->baseProvince != 0 ? unit->baseProvince : unit->GetLocation());
    if (where == nullptr) continue;
    for (auto d = unit->Head(); !d.IsNone(); d = d.Next()) {
      CDivision* division = d.Get();
      country->DrawOil(division->GetCurrentFuelConsumption(), division->GetFuelConsumption(),
                       *where, true);
      country->DrawSupplies(division->GetCurrentSupplyConsumption(), *where, true);
    }
  }
}

// A new unit's first placing: in the province's list, a fleet based there, an air unit given an
// air base.
void PlaceNewUnit(CVXUnit* unit, int province) {
  CProvince* p = CProvince::GetProvince(province);
  if (unit == nullptr || p == nullptr) return;
  unit->SetLocation(province);
  p->AddUnit(unit);
  if (auto* fleet = dynamic_cast<CVXNavalUnit*>(unit)) fleet->SetBase(province);
  if (auto* air = dynamic_cast<CVXAirUnit*>(unit)) air->AssignAirBase();
}

void CarriedUnits(CVXUnit* carrier, CList<CVXUnit*>* out) {
  auto copy = [out](const CVXUnitList& list) {
    for (auto it = list.Head(); !it.IsNone(); it = it.Next()) out->AddTail(it.Get());
  };
  if (auto* fleet = dynamic_cast<CVXNavalUnit*>(carrier)) {
    copy(fleet->carriedLand);
    copy(fleet->carriedAir);
  } else if (auto* air = dynamic_cast<CVXAirUnit*>(carrier)) {
    copy(air->paratroopers);
  }
}

// What a division draws each day: its current supplies and fuel, its kind and its offensive.
SDivisionDraw DrawOf(const CDivision* division) {
  SDivisionDraw draw;
  draw.supply = division->GetCurrentSupplyConsumption();
  draw.fuel = division->GetCurrentFuelConsumption();
  draw.kind = division->IsAir() ? 1 : division->IsNaval() ? 2 : 0;
  draw.offensive = division->HasOffensive();
  draw.deployed = division->GetUnit() != nullptr;
  return draw;
}

int UnitDraws(CVXUnit* unit, SDivisionDraw* out, int max) {
  if (unit == nullptr || out == nullptr) return 0;
  int n = 0;
  for (auto it = unit->Head(); !it.IsNone() && n < max; it = it.Next()) out[n++] = DrawOf(it.Get());
  return n;
}

bool PoolDivisionDraw(CDivision* division, SDivisionDraw* out) {
  if (division == nullptr || out == nullptr) return false;
  *out = DrawOf(division);
  return true;
}

// A day in a port with a naval base mends the damaged ships of a fleet below its full strength.
void RepairInPort(CVXCountry* country) {
  if (country == nullptr) return;
  for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* fleet = it.Get();
    if (!fleet->isNavalUnit()) continue;
    const CProvince* p = CProvince::GetProvince(fleet->GetLocation());
    if (p == nullptr || p->GetTerrain() == TERRAIN_OCEAN || p->GetTerrain() == TERRAIN_RIVER ||
        p->GetNavalBase() == nullptr)
      continue;
    if (static_cast<float>(fleet->GetSize()) * 100.0f <= fleet->GetTotalStrength()) continue;
    for (auto d = fleet->Head(); !d.IsNone(); d = d.Next()) {
      CDivision* ship = d.Get();
      if (ship->strength < ship->max_strength)
        ship->strength = std::min(ship->max_strength, ship->strength + 0.5f);
    }
  }
}

void InstallCommandLinks() {
  gCommandLinks.CanLoad = [](CVXUnit* fleet, CVXUnit* army) {
    auto* naval = dynamic_cast<CVXNavalUnit*>(fleet);
    return naval && naval->CanLoad(dynamic_cast<CVXLandUnit*>(army));
  };
  gCommandLinks.CanAddParatrooper = [](CVXUnit* air, CVXUnit* army) {
    auto* plane = dynamic_cast<CVXAirUnit*>(air);
    return plane && plane->CanAddParatrooper(dynamic_cast<CVXLandUnit*>(army));
  };
  gCommandLinks.Paratroopers = [](CVXUnit* air) -> CList<CVXUnit*>* {
    auto* plane = dynamic_cast<CVXAirUnit*>(air);
    return plane ? &plane->paratroopers : nullptr;
  };
  gCommandLinks.NewUnit = [](int kind, CVXCountry* country) -> CVXUnit* {
    if (kind == 1) return new CVXNavalUnit(country);
    if (kind == 2) return new CVXAirUnit(country);
    return new CVXLandUnit(country);
  };
  gCommandLinks.PlaceUnit = &PlaceNewUnit;
  gCommandLinks.CarriedUnits = &CarriedUnits;
  gCommandLinks.Transport = [](CVXUnit* army) -> CVXUnit* {
    auto* land = dynamic_cast<CVXLandUnit*>(army);
    return land ? land->carryingFleet : nullptr;
  };
  gCommandLinks.LeaveTransport = [](CVXUnit* army) {
    auto* land = dynamic_cast<CVXLandUnit*>(army);
    if (land && land->carryingFleet) land->carryingFleet->UnloadArmy(*land);
  };
  gCommandLinks.Disbanded = [](const CVXUnit* unit) { return unit->isDisbanded; };
  gCommandLinks.MarkDisbanded = [](CVXUnit* unit) { unit->isDisbanded = true; };
}

}  // namespace

void InstallUnitLinks() {
  InstallCommandLinks();
  gEconomyLinks.PrepareUnitsAtStart = &PrepareUnitsAtStart;
  gEconomyLinks.CalcMilitaryScores = &CalcMilitaryScores;
  gEconomyLinks.UnitDraws = &UnitDraws;
  gEconomyLinks.RepairInPort = &RepairInPort;
  gEconomyLinks.PoolDivisionDraw = &PoolDivisionDraw;
  gEconomyLinks.UpdateExiledUnits = [](CVXCountry* country) {
    CVXUnitList list;
    for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next()) list.AddTail(it.Get());
    list.UpdateExiled();
  };
  gEconomyLinks.IsLandUnit = [](const CVXUnit* u) { return u->isLandUnit(); };
  gEconomyLinks.UnitOriginalOwner = [](const CVXUnit* u) {
    return static_cast<int>(u->originalOwner);
  };
}
