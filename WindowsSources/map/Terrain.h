#pragma once
// The terrain table: shown names and movement costs of the eleven terrain codes.
#include <cstdint>

#include "map/MapTypes.h"

class CTerrain {
 public:
  // Reads the table once per program.
  CTerrain();
  ~CTerrain() = default;

  // Reads "map\terrain types.csv"; false (and every cost left as it was) when the table cannot
  // be opened or holds fewer than eleven rows.
  static bool Init();
  // The terrain code of a province table text, compared without regard to case; 0 for others.
  static int FromText(const char* text);

  static const char* TerrainName[TERRAIN_COUNT];
  static double TerrainMoveCost[TERRAIN_COUNT];
  static uint8_t Initialized;
  static const char* const TerrainKeys[TERRAIN_COUNT];
};
