// What the map view asks of the units directly: where a country's units stand, which ones look
// around, which one shows the player a province and whose port lies under a point.
#include "mapview/UnitQueries.h"

#include "country/Country.h"
#include "map/Province.h"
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

}  // namespace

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
        (kind == 1 &&
         (unit->isLandUnit() || (unit->isNavalUnit() && unit->GetCarriedLandUnits(false) > 0))) ||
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
