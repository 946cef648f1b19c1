// Divisions coming home from an expeditionary force: each pooled division with a return order
// finds the province it goes to and the unit it joins there, made anew when none stands there.
#include <strings.h>

#include <cstring>

#include "core/Identity.h"
#include "country/Country.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "session/Global.h"

namespace {

constexpr int kNoTarget = -1;

bool IsLandProvince(const CProvince& p) {
  return p.GetTerrain() != TERRAIN_OCEAN && p.GetTerrain() != TERRAIN_RIVER;
}

// The province the division goes to, kNoTarget when it has none and is to be deleted.
int ReturnTarget(const CVXCountry& country, const CDivision& division, bool due) {
  const int back = division.redep_target;
  CProvince* r = CProvince::GetProvince(back);
  if (r != nullptr && (country.IsControlling(back) || country.HaveAccess(*r, false))) return back;
  if (due && r != nullptr) {
    int last = 0;
    for (int i = 0; i < r->GetNeighborCount(); ++i) {
      const int id = r->GetNeighborRecord(i).neighbor;
      CProvince* n = CProvince::GetProvince(id);
      if (n != nullptr && IsLandProvince(*n) && !n->IsOffMap() && country.HaveAccess(*n, false))
        last = id;
    }
    if (last > 0) return last;
  }
  const int fallback = division.location;
  if (fallback > 0) {
    CProvince* f = CProvince::GetProvince(fallback);
    if (f != nullptr && country.HaveAccess(*f, false)) return fallback;
    int nearest = back;
    float best = 0.0f;
    bool found = false;
    for (int id = 0; id < PROVINCE_SLOTS; ++id) {
      CProvince* p = CProvince::GetProvince(id);
      if (p == nullptr || !country.HaveAccess(*p, false)) continue;
      const float distance = CVXCountry::GetDistance(fallback, id);
      if (!found || distance < best) {
        found = true;
        best = distance;
        nearest = id;
      }
    }
    return nearest;
  }
  if (country.IsControlling(country.GetActingCapital())) return country.GetActingCapital();
  return kNoTarget;
}

// The last of the country's units in the province that carries the division's unit name and
// takes its kind.
CVXUnit* UnitToJoin(const CVXCountry& country, const CDivision& division, int province) {
  CProvince* p = CProvince::GetProvince(province);
  if (p == nullptr) return nullptr;
  const char* name = division.GetRedepUnitName();
  CVXUnit* found = nullptr;
  for (auto it = p->GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (unit == nullptr || unit->GetCountry() != &country) continue;
    if (strcasecmp(unit->GetName() ? unit->GetName() : "", name ? name : "") != 0) continue;
    if (division.IsLand() && !unit->isLandUnit()) continue;
    if (division.IsAir() && !unit->isAirUnit()) continue;
    found = unit;
  }
  return found;
}

}  // namespace

void CVXCountry::ReturnDivisions(const CDate& today) {
  for (auto it = m_ForcePool.Head(); !it.IsNone();) {
    CDivision* division = it.Get();
    it = it.Next();
    if (division == nullptr || division->redep_target <= 0) continue;
    const bool due = !(division->date > today);
    CProvince* r = CProvince::GetProvince(division->redep_target);
    if (!due && r != nullptr && HaveAccess(*r, false)) continue;
    const int target = ReturnTarget(*this, *division, due);
    if (target == kNoTarget) {
      m_ForcePool.Remove(division);
      delete division;
      continue;
    }
    CVXUnit* unit = UnitToJoin(*this, *division, target);
    if (unit == nullptr) {
      const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
      if (division->IsAir())
        CreateAir(id, target, NOID, division->GetRedepUnitName());
      else
        CreateArmy(id, target, NOID, division->GetRedepUnitName());
      unit = GetUnit(id);
      if (unit == nullptr) continue;
    }
    division->redep_target = 0;
    division->redep_unit_leader = NOID;
    division->SetRedepUnitName("");
    // The unit keeps the country the division was lent from as its original owner.
    if (division->country != GetCountryID()) unit->SetOriginalOwner(division->country);
    AddDivision(unit, division);
  }
}
