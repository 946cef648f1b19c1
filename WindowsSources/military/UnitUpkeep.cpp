// What a country's clock asks of its units: their readying when the game starts and the daily
// repairs of fleets in port.
#include "military/UnitUpkeep.h"

#include <algorithm>

#include "country/Country.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/Division.h"
#include "military/NavalUnit.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "session/Game.h"

void PrepareUnitsAtStart(CVXCountry& country) {
  // A saved game's units drew this hour's share before the save: drawing again would take it
  // twice, so a loaded game only tests the draw.
  const bool take = !CVXGame::IsLoadedFromSave();
  for (auto it = country.GetUnits().Head(); !it.IsNone(); it = it.Next()) {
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
      country.DrawOil(division->GetCurrentFuelConsumption(), division->GetFuelConsumption(), *where,
                      take);
      country.DrawSupplies(division->GetCurrentSupplyConsumption(), *where, take);
    }
  }
}

void RepairInPort(CVXCountry& country) {
  for (auto it = country.GetUnits().Head(); !it.IsNone(); it = it.Next()) {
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
