#pragma once
// A province building: its kind, where it stands, its full level and its current level.
#include <cstdint>

#include "map/MapTypes.h"

class CBuilding {
 public:
  CBuilding() = default;
  CBuilding(VLTProvinceProject kind, int location, float size)
      : _Kind(kind), _Location(location), _Size(size), _CurrentSize(size) {}
  virtual ~CBuilding() = default;
  CBuilding(const CBuilding&) = delete;
  CBuilding& operator=(const CBuilding&) = delete;

  // The level cap of a kind: infrastructure 1.0 (100 %), the buildings 10, industry (and any kind
  // that names no building) 100 IC points.
  static float GetMaxSize(VLTProvinceProject kind) {
    if (kind == PROJECT_INFRASTRUCTURE) return 1.0f;
    if (kind > PROJECT_INDUSTRY && kind < PROJECT_COUNT) return 10.0f;
    return 100.0f;
  }
  // Reads "db\building_costs.txt"; once at game creation.
  static void ReadCostsAndTimes();

  // Per kind: IC per day of a line, days of one item, manpower of a line, size one item adds.
  static inline float _BuildCosts[PROJECT_COUNT] = {};
  static inline int16_t _BuildTimes[PROJECT_COUNT] = {};
  static inline float _ManpowerCosts[PROJECT_COUNT] = {};
  static inline float _BuildSizes[PROJECT_COUNT] = {};

  VLTProvinceProject GetKind() const { return _Kind; }
  int GetLocation() const { return _Location; }
  float GetSize() const { return _Size; }
  float GetCurrentSize() const { return _CurrentSize; }
  void SetSize(float size) { _Size = size; }
  void SetCurrentSize(float size) { _CurrentSize = size; }
  bool IsEmpty() const { return this == &_Empty; }

  // The one shared empty building (kind 0, sizes 0) that stands in every free slot.
  static CBuilding _Empty;

 private:
  VLTProvinceProject _Kind = PROJECT_NONE;
  int32_t _Location = 0;
  float _Size = 0.0f;
  float _CurrentSize = 0.0f;
};

inline CBuilding CBuilding::_Empty;
