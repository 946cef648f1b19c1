// Divisions coming home from an expeditionary force: each pooled division with a return order
// finds the province it goes to and the unit it joins there, made anew when none stands there.
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/Identity.h"
#include "country/Country.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/event.h"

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
  // The returns run on the host within the clock's hour: what they make is posted, so the host
  // meets it after that hour as every other machine does, and each division's journey ends in
  // the event that adds it to its unit.
  struct Made {
    int province;
    bool air;
    std::string name;
    DynamicID id;
  };
  std::vector<Made> made;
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
    const char* name = division->GetRedepUnitName() ? division->GetRedepUnitName() : "";
    DynamicID unit = NOID;
    if (CVXUnit* standing = UnitToJoin(*this, *division, target)) unit = standing->GetID();
    for (const Made& m : made)
      if (unit == NOID && m.province == target && m.air == division->IsAir() &&
          strcasecmp(m.name.c_str(), name) == 0)
        unit = m.id;
    if (unit == NOID) {
      unit = CVXDynamicObject::GetUniqueDynamicID();
      if (division->IsAir())
        CreateAir(unit, target, NOID, name, true);
      else
        CreateArmy(unit, target, NOID, name, true);
      made.push_back({target, division->IsAir(), name, unit});
    }
    auto* join = new CVXAddDivisionEvent(_CVXEVT_ADD_DIVISION_, GetID());
    join->GetBlock()->unit = unit;
    join->GetBlock()->division = division->GetID();
    join->GetBlock()->value = 0;
    join->GetBlock()->minusOne = -1;
    PostGlobalEvent(join);
  }
}
