#pragma once
// The distance between two unit points of the map, the way round the world that is shorter
// east to west: what CVXCountry::GetDistance measures between provinces.
#include <cmath>
#include <cstdlib>

#include "map/MapTypes.h"
#include "map/Province.h"

inline float PointDistance(const CMapPoint& a, const CMapPoint& b) {
  int dx = a.x - b.x;
  const int dy = a.y - b.y;
  if (std::abs(dx) > WORLD_WIDTH / 2) dx = WORLD_WIDTH - std::abs(dx);
  const float squared = static_cast<float>(dx) * static_cast<float>(dx) +
                        static_cast<float>(dy) * static_cast<float>(dy);
  return std::sqrt(squared) / 100.0f * 0.66f;
}
