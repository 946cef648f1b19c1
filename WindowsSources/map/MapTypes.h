#pragma once
// Sizes, index types and records shared by every part of the world map.
#include <cstddef>
#include <cstdint>

// Province slots: rows 0..2607 of the province table, then the four border pseudo-provinces.
constexpr int MAP_PROVINCE_SLOTS = 2612;
constexpr int PROVINCE_ROWS = 2608;
constexpr int FIRST_BORDER_PROVINCE = 2608;

// Country ids a province may name.
constexpr int MAP_COUNTRY_COUNT = 186;
constexpr int MAP_REBEL_COUNTRY = 185;

// True for a number that may index the province array.
constexpr bool IsProvinceSlot(long long id) { return id >= 0 && id < MAP_PROVINCE_SLOTS; }
constexpr bool IsProvinceRow(long long id) { return id >= 0 && id < PROVINCE_ROWS; }

// Indexes of the fixed world tables.
enum VXArea : int32_t { AREA_NONE = 0, AREA_LAKE = 441, AREA_FIRST_SEA = 442 };
enum VXRegion : int32_t {
  REGION_NONE = 0,
  REGION_LAKE = 94,
  REGION_BLACK_SEA = 95,
  REGION_BALTIC_SEA = 96
};
enum VXClimate : int32_t { CLIMATE_NONE = 0 };
enum VXContinent : int32_t { CONTINENT_NONE = 0, CONTINENT_AFRICA = 6 };
constexpr int AREA_COUNT = 593;
constexpr int REGION_COUNT = 148;
constexpr int CLIMATE_COUNT = 9;
constexpr int CONTINENT_COUNT = 7;

// Terrain codes.
enum VLTTerrain : int32_t {
  TERRAIN_PLAINS = 0,
  TERRAIN_FOREST = 1,
  TERRAIN_MOUNTAIN = 2,
  TERRAIN_DESERT = 3,
  TERRAIN_MARSH = 4,
  TERRAIN_HILLS = 5,
  TERRAIN_JUNGLE = 6,
  TERRAIN_URBAN = 7,
  TERRAIN_OCEAN = 8,
  TERRAIN_RIVER = 9,
  TERRAIN_NONE = 10,
};
constexpr int TERRAIN_COUNT = 11;

// Building kinds; a province holds one building of each.
enum VLTProvinceProject : int32_t {
  PROJECT_NONE = 0,
  PROJECT_INDUSTRY = 1,
  PROJECT_COASTAL_FORT = 2,
  PROJECT_LAND_FORT = 3,
  PROJECT_ANTI_AIR = 4,
  PROJECT_INFRASTRUCTURE = 5,
  PROJECT_AIR_BASE = 6,
  PROJECT_NAVAL_BASE = 7,
  PROJECT_RADAR = 8,
  PROJECT_NUCLEAR_REACTOR = 9,
  PROJECT_ROCKET_TEST_SITE = 10,
};
constexpr int PROJECT_COUNT = 11;

enum VLTWeather : int32_t {
  WEATHER_CLEAR = 0,
  WEATHER_FROZEN = 1,
  WEATHER_RAINING = 2,
  WEATHER_SNOWING = 3,
  WEATHER_STORM = 4,
  WEATHER_BLIZZARD = 5,
  WEATHER_MUDDY = 6,
};

// Crossing types of a neighbour record.
enum VLTCrossing : int32_t {
  CROSSING_NORMAL = 0,
  CROSSING_RIVER = 1,
  CROSSING_SEA = 2,
  CROSSING_CANAL = 3,
  CROSSING_IMPASSABLE = 4,
};

// One neighbour record of "map\adjacent.tbl": twelve bytes, little-endian.
struct Adjacent {
  int32_t neighbor;  // province number
  int32_t crossing;  // VLTCrossing
  int32_t guard;     // the province that controls the crossing, 0 for none
};
static_assert(sizeof(Adjacent) == 12);
static_assert(offsetof(Adjacent, crossing) == 4 && offsetof(Adjacent, guard) == 8);

// World coordinates in map pixels.
constexpr int WORLD_WIDTH = 29952;
constexpr int WORLD_HEIGHT = 11520;
constexpr int HEMISPHERE_Y = 7200;
constexpr int TIME_ZONE_WIDTH = 1248;

// The sea distance matrix.
constexpr int NAVAL_INDEXES = 1500;
