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

  // The level cap of a kind: industry 100 IC points, infrastructure 1.0 (100 %), others 10.
  static float GetMaxSize(VLTProvinceProject kind) {
    if (kind == PROJECT_INDUSTRY) return 100.0f;
    if (kind == PROJECT_INFRASTRUCTURE) return 1.0f;
    return 10.0f;
  }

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
