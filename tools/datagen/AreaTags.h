#pragma once
// The fixed geography tables the province table names: areas, regions, climates and continents,
// each with its tag (as data files spell it) and the text key of its shown name.

namespace datagen {

constexpr int kAreaCount = 593;    // 0 "-", 1-440 land, 441 "Lake", 442-592 sea
constexpr int kRegionCount = 148;  // 0 "-", 1-93 land, 94 "Lake", 95-147 sea
constexpr int kClimateCount = 9;
constexpr int kContinentCount = 7;
constexpr int kLakeArea = 441;
constexpr int kFirstSeaArea = 442;
constexpr int kLakeRegion = 94;

// Tags and keys by index; an index out of range gives "-" (tag) or "" (key).
const char* AreaTag(int area);
const char* AreaKey(int area);
const char* RegionTag(int region);
const char* RegionKey(int region);
const char* ClimateTag(int climate);
const char* ClimateKey(int climate);
const char* ContinentTag(int continent);
const char* ContinentKey(int continent);

// The index whose tag equals the text, without case; 0 when none does.
int FindArea(const char* tag);
int FindRegion(const char* tag);
int FindClimate(const char* tag);
int FindContinent(const char* tag);

}  // namespace datagen
