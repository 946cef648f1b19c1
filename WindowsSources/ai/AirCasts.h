#pragma once
// The air computer player's casts from a division to an air wing and from a building to an air
// base, told by their own virtual kind checks instead of a dynamic_cast in the hourly loops.
#include "military/Division.h"
#include "politics/Building.h"

// Only an air wing answers IsAir().
inline CAirDivision* AsAirWing(CDivision* division) {
  return division != nullptr && division->IsAir() ? static_cast<CAirDivision*>(division) : nullptr;
}

// Only an air base answers IsAirBase().
inline CAirBase* AsAirBase(CBuilding* building) {
  return building != nullptr && building->IsAirBase() ? static_cast<CAirBase*>(building) : nullptr;
}
inline const CAirBase* AsAirBase(const CBuilding* building) {
  return building != nullptr && building->IsAirBase() ? static_cast<const CAirBase*>(building)
                                                      : nullptr;
}
