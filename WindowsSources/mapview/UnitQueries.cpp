// What the map view asks of the units directly: where a country's units stand, which ones look
// around, which one shows the player a province, whose port lies under a point, and what a
// unit's bar marks.
#include "country/Country.h"
#include "map/Province.h"
#include "mapview/MapViewInstall.h"
#include "mapview/MapViewLinks.h"
#include "mapview/PlayerLinks.h"
#include "mapview/UnitSprite.h"
#include "military/NavalUnit.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "military/UnitList.h"

namespace {

bool ControlledBy(const CVXCountry* owner, int player) {
  return owner != nullptr &&
         (int(owner->GetCountryID()) == player ||
          (player >= 0 && player < COUNTRY_COUNT && owner->m_MilitaryControl[player]));
}

int LandAboard(const CVXUnit* unit) { return unit->GetCarriedLandUnits(false); }

bool ProvinceHasViewingUnit(int province, int player) {
  const CProvince* p = CProvince::GetProvince(province);
  if (p == nullptr) return false;
  for (auto it = p->GetUnitList().Head(); !it.IsNone(); it = it.Next())
    if (ControlledBy(it.Get()->GetCountry(), player)) return true;
  return false;
}

int UnitPositions(int country, int* provinces, uint8_t* looksAround, int capacity) {
  CVXCountry* owner = CVXCountry::Get(country);
  if (owner == nullptr) return 0;
  int n = 0;
  for (auto it = owner->GetUnits().Head(); !it.IsNone() && n < capacity; it = it.Next()) {
    const CVXUnit* unit = it.Get();
    provinces[n] = unit->GetLocation();
    looksAround[n] = !(unit->IsPureSubmarine() || unit->IsPureRocket());
    ++n;
  }
  return n;
}

int UnitLocations(int country, int kind, int* provinces, int capacity) {
  CVXCountry* owner = CVXCountry::Get(country);
  if (owner == nullptr) return 0;
  int n = 0;
  for (auto it = owner->GetUnits().Head(); !it.IsNone() && n < capacity; it = it.Next()) {
    const CVXUnit* unit = it.Get();
    const bool counted =
        (kind == 1 && (unit->isLandUnit() || (unit->isNavalUnit() && LandAboard(unit) > 0))) ||
        (kind == 2 && unit->isNavalUnit()) || (kind == 3 && unit->isAirUnit());
    if (counted) provinces[n++] = unit->GetLocation();
  }
  return n;
}

// The port's counter under the point, with fleets in it when asked.
bool PortWithin(int province, CPoint screen, bool withUnits) {
  const CProvince* p = CProvince::GetProvince(province);
  CVXPort* port = p ? p->GetPort() : nullptr;
  if (port == nullptr || port->GetSprite() == nullptr) return false;
  if (withUnits && port->GetUnits().IsEmpty()) return false;
  return port->GetSprite()->Within(screen.x, screen.y);
}

// The province's units hold an air unit that can take the paratroopers aboard.
bool HasEmptyTransportPlane(CVXUnit* paratroopers, int province) {
  const CProvince* p = CProvince::GetProvince(province);
  if (paratroopers == nullptr || p == nullptr) return false;
  CVXUnitList units;
  for (auto it = p->GetUnitList().Head(); !it.IsNone(); it = it.Next()) units.AddTail(it.Get());
  return units.HasEmptyTransportPlane(*paratroopers);
}

int CarriedLand(CVXUnit* fleet, CVXUnit** units, int capacity) {
  auto* naval = dynamic_cast<CVXNavalUnit*>(fleet);
  if (naval == nullptr || units == nullptr) return 0;
  int n = 0;
  for (auto it = naval->carriedLand.Head(); !it.IsNone() && n < capacity; it = it.Next())
    units[n++] = it.Get();
  return n;
}

// What the player's orders ask of the units.
void InstallPlayerUnitQueries() {
  gPlayerLinks.CanMoveToForSure = [](CVXUnit* u, int province) {
    return u != nullptr && u->CanMoveToForSure(province);
  };
  gPlayerLinks.CanLoadArmies = [](CVXUnitList& fleets, CVXUnitList& armies) {
    return fleets.CanLoadArmies(armies);
  };
  gPlayerLinks.HasEmptyTransportPlane = &HasEmptyTransportPlane;
  gPlayerLinks.AllowedToAttackDate = [](CVXUnit* u) {
    return u != nullptr ? u->GetAllowedToAttackDate() : CDate{};
  };
  gPlayerLinks.CanUnload = [](CVXUnit* fleet) {
    auto* naval = dynamic_cast<CVXNavalUnit*>(fleet);
    return naval != nullptr && naval->CanUnload();
  };
  gPlayerLinks.CarriedUnits = &CarriedLand;
}

}  // namespace

void InstallUnitQueries() {
  InstallPlayerUnitQueries();
  gMapViewLinks.PortWithin = &PortWithin;
  gMapViewLinks.ProvinceHasViewingUnit = &ProvinceHasViewingUnit;
  gMapViewLinks.UnitPositions = &UnitPositions;
  gMapViewLinks.UnitLocations = &UnitLocations;
  gMapViewLinks.UnitHasCommander = [](const CVXUnit* u) { return u->GetOwnCommander() != nullptr; };
  gMapViewLinks.UnitIsFleet = [](const CVXUnit* u) { return u->isNavalUnit(); };
  gMapViewLinks.UnitLandUnitsAboard = &LandAboard;
  gMapViewLinks.UnitIsHQ = [](const CVXUnit* u) { return u->IsHQ(); };
}
