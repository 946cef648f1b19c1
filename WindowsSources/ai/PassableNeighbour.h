#pragma once
// The neighbour a unit can walk to: the computer players' land war looks only across crossings
// that are not impassable.
#include "map/Province.h"

// The neighbour of entry n; null when the crossing is impassable or the entry has no province.
inline CProvince* PassableNeighbour(const CProvince& province, int n) {
  if (province.GetNeighborRecord(n).crossing == CROSSING_IMPASSABLE) return nullptr;
  return province.GetNeighbor(n);
}
