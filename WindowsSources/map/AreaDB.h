#pragma once
// The fixed geography: 593 areas, 148 regions, 9 climates and 7 continents, each with its tag,
// its text key and its provinces; areas and regions also with their neighbours and a colour.
#include <cstdint>

#include "core/List.h"
#include "map/MapTypes.h"

class CProvince;
class CVXCountry;

class CVXAreaDB {
 public:
  // The index whose tag equals the text without regard to case; 0 when none does.
  static VXClimate WhichClimate(const char* text);
  static VXContinent WhichContinent(const char* text);
  static VXRegion WhichRegion(const char* text);
  static VXArea WhichArea(const char* text);

  // Shown names from the text database; an index outside its table gives the name of index 0.
  static const char* GetClimateName(int climate);
  static const char* GetAreaName(int area);
  static const char* GetRegionName(int region);
  static const char* GetContinentName(int continent);
  static const char* GetAreaTag(int area);
  static const char* GetRegionTag(int region);
  static const char* GetContinentTag(int continent);
  static const char* GetAreaKey(int area);
  static const char* GetRegionKey(int region);

  // Empties the province lists of areas, regions, continents and climates and every neighbour list.
  static void Reset();
  static void CalculateNeighbors();
  static void GenerateColors();
  static bool IsNeighbor(int a, int b);
  static bool ContainProvinceFor(int area, CVXCountry& country);

  static CList<CProvince*> _Areas[AREA_COUNT];
  static CList<CProvince*> _Region[REGION_COUNT];
  static CList<CProvince*> _Continent[CONTINENT_COUNT];
  static CList<CProvince*> _Climate[CLIMATE_COUNT];
  static CList<int> _NeighborAreas[AREA_COUNT];
  static CList<int> _NeighborRegions[REGION_COUNT];
  static uint32_t _AreaColorTable[AREA_COUNT];
  static uint32_t _RegionColorTable[REGION_COUNT];

  static const char* const szArea[AREA_COUNT];
  static const char* const szTransArea[AREA_COUNT];
  static const char* const szRegion[REGION_COUNT];
  static const char* const szTransRegion[REGION_COUNT];
  static const char* const szClimate[CLIMATE_COUNT];
  static const char* const szTransClimate[CLIMATE_COUNT];
  static const char* const szContinent[CONTINENT_COUNT];
  static const char* const szTransContinent[CONTINENT_COUNT];
};
