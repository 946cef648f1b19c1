// The area database: tag lookup, shown names, the province lists, neighbours and colours.
#include "map/AreaDB.h"

#include <string>
#include <unordered_map>

#include "WindowsCompat/stubs.h"
#include "map/Province.h"
#include "script/NewText.h"

// Keeps the geography in static tables indexed by area, region, continent and climate number, with
// 0 as the answer for an unknown tag or an index out of range. CalculateNeighbors derives the
// neighbour lists from the provinces, and GenerateColors reads those lists, so it has to run after
// it. CalculateNeighbors adds to what the lists already hold, so a fresh calculation needs Reset
// first.
CList<CProvince*> CVXAreaDB::_Areas[AREA_COUNT];
CList<CProvince*> CVXAreaDB::_Region[REGION_COUNT];
CList<CProvince*> CVXAreaDB::_Continent[CONTINENT_COUNT];
CList<CProvince*> CVXAreaDB::_Climate[CLIMATE_COUNT];
CList<int> CVXAreaDB::_NeighborAreas[AREA_COUNT];
CList<int> CVXAreaDB::_NeighborRegions[REGION_COUNT];
uint32_t CVXAreaDB::_AreaColorTable[AREA_COUNT] = {};
uint32_t CVXAreaDB::_RegionColorTable[REGION_COUNT] = {};

// The position of a tag is its VXClimate value, because WhichClimate casts the index found here;
// szTransClimate must keep the same order for the shown names to match.
const char* const CVXAreaDB::szClimate[CLIMATE_COUNT] = {"-",           "Arctic",   "Subarctic",
                                                         "Temperate",   "Muddy",    "Mediterranean",
                                                         "Subtropical", "Tropical", "Arid"};
const char* const CVXAreaDB::szTransClimate[CLIMATE_COUNT] = {
    "CLIMATE_-",           "CLIMATE_ARCTIC",   "CLIMATE_SUBARCTIC",
    "CLIMATE_TEMPERATE",   "CLIMATE_MUDDY",    "CLIMATE_MEDITERRANEAN",
    "CLIMATE_SUBTROPICAL", "CLIMATE_TROPICAL", "CLIMATE_ARID"};
const char* const CVXAreaDB::szContinent[CONTINENT_COUNT] = {
    "-", "North America", "South America", "Europe", "Asia", "Oceania", "Africa"};
const char* const CVXAreaDB::szTransContinent[CONTINENT_COUNT] = {
    "CON_-", "CON_NAmerica", "CON_SAmerica", "CON_Europe", "CON_Asia", "CON_Oceania", "CON_Africa"};

namespace {

// Tries the tags in order without regard to case. A result of 0 can mean the first tag, no match
// or a null text, and the caller cannot tell these apart.
int Which(const char* const* tags, int count, const char* text) {
  if (text == nullptr) return 0;
  for (int i = 0; i < count; ++i)
    if (Windows::stricmp(tags[i], text) == 0) return i;
  return 0;
}

// The long tag lists looked up by their tags lowered as stricmp lowers them (A to Z only), each
// with the first index that carries it: the same answer as trying the tags in order.
class TagIndex {
 public:
  TagIndex(const char* const* tags, int count) {
    // Runs from the last tag to the first so that the lowest index is written last and wins: if
    // tags 3 and 7 were equal, the map would end up holding 3.
    for (int i = count - 1; i >= 0; --i) _first[Lowered(tags[i])] = i;
  }
  int Find(const char* text) const {
    if (text == nullptr) return 0;
    const auto it = _first.find(Lowered(text));
    return it != _first.end() ? it->second : 0;
  }

 private:
  static std::string Lowered(const char* text) {
    std::string lowered(text);
    // Both the stored tags and the searched text pass through here, so they compare equal whatever
    // their case; bytes other than A to Z stay as they are.
    for (char& c : lowered)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return lowered;
  }
  std::unordered_map<std::string, int> _first;
};

int Index(int value, int count) { return value >= 0 && value < count ? value : 0; }

void AddOnce(CList<int>& list, int value) {
  if (!list.Contains(value)) list.AddTail(value);
}

// Greedy colouring: each entry from 1 up takes the lowest colour, starting at 3, that none of its
// listed neighbours already has. Entry 0 keeps colour 0.
void Colour(CList<int>* neighbours, uint32_t* table, int count) {
  // Clearing first matters: an entry not yet coloured holds 0, which can never equal a candidate
  // of 3 or more, and colours of an earlier run cannot influence this one.
  for (int i = 0; i < count; ++i) table[i] = 0;
  for (int i = 1; i < count; ++i) {
    uint32_t colour = 3;
    for (bool taken = true; taken;) {
      taken = false;
      for (auto it = neighbours[i].Head(); !it.IsNone(); it = it.Next()) {
        const int other = *it;
        if (other >= 0 && other < count && table[other] == colour) {
          taken = true;
          ++colour;
          // After a raise the scan starts again, because a neighbour already passed may have the
          // new colour. With neighbours coloured 4 and 3, candidate 3 passes the first and meets
          // the second, 4 then meets the first, and the result is 5.
          break;
        }
      }
    }
    table[i] = colour;
  }
}

}  // namespace

VXClimate CVXAreaDB::WhichClimate(const char* text) {
  return static_cast<VXClimate>(Which(szClimate, CLIMATE_COUNT, text));
}
VXContinent CVXAreaDB::WhichContinent(const char* text) {
  return static_cast<VXContinent>(Which(szContinent, CONTINENT_COUNT, text));
}
VXRegion CVXAreaDB::WhichRegion(const char* text) {
  // The index is built at the first call and kept for all later ones.
  static const TagIndex regions(szRegion, REGION_COUNT);
  return static_cast<VXRegion>(regions.Find(text));
}
VXArea CVXAreaDB::WhichArea(const char* text) {
  static const TagIndex areas(szArea, AREA_COUNT);
  return static_cast<VXArea>(areas.Find(text));
}

const char* CVXAreaDB::GetClimateName(int climate) {
  return TextStrings.GetString(szTransClimate[Index(climate, CLIMATE_COUNT)]);
}
const char* CVXAreaDB::GetAreaName(int area) {
  return TextStrings.GetString(szTransArea[Index(area, AREA_COUNT)]);
}
const char* CVXAreaDB::GetRegionName(int region) {
  return TextStrings.GetString(szTransRegion[Index(region, REGION_COUNT)]);
}
const char* CVXAreaDB::GetContinentName(int continent) {
  return TextStrings.GetString(szTransContinent[Index(continent, CONTINENT_COUNT)]);
}
const char* CVXAreaDB::GetAreaTag(int area) { return szArea[Index(area, AREA_COUNT)]; }
const char* CVXAreaDB::GetRegionTag(int region) { return szRegion[Index(region, REGION_COUNT)]; }
const char* CVXAreaDB::GetContinentTag(int continent) {
  return szContinent[Index(continent, CONTINENT_COUNT)];
}
const char* CVXAreaDB::GetAreaKey(int area) { return szTransArea[Index(area, AREA_COUNT)]; }
const char* CVXAreaDB::GetRegionKey(int region) {
  return szTransRegion[Index(region, REGION_COUNT)];
}

// The colour tables are left alone here; they change when GenerateColors runs.
void CVXAreaDB::Reset() {
  for (auto& list : _Areas) list.RemoveAll();
  for (auto& list : _Region) list.RemoveAll();
  for (auto& list : _Continent) list.RemoveAll();
  for (auto& list : _Climate) list.RemoveAll();
  for (auto& list : _NeighborAreas) list.RemoveAll();
  for (auto& list : _NeighborRegions) list.RemoveAll();
}

void CVXAreaDB::CalculateNeighbors() {
  for (int id = 1; id < PROVINCE_ROWS; ++id) {
    const CProvince* province = CProvince::GetProvince(id);
    // The first id without a province ends the whole pass, whereas a missing neighbour further
    // down is merely skipped.
    if (province == nullptr) return;
    const int a = province->GetArea();
    const int r = province->GetRegion();
    for (int i = 0; i < province->GetUsableNeighborCount(); ++i) {
      const CProvince* neighbor = province->GetNeighbor(i);
      if (neighbor == nullptr) continue;
      // Only the province's own area gets an entry; the opposite direction is added when the
      // neighbouring province has its turn. The none and lake areas get no list of their own but
      // can appear in the lists of others, and regions follow the same rule.
      if (a != AREA_NONE && a != AREA_LAKE && neighbor->GetArea() != a)
        AddOnce(_NeighborAreas[a], neighbor->GetArea());
      if (r != REGION_NONE && r != REGION_LAKE && neighbor->GetRegion() != r)
        AddOnce(_NeighborRegions[r], neighbor->GetRegion());
    }
  }
}

void CVXAreaDB::GenerateColors() {
  Colour(_NeighborAreas, _AreaColorTable, AREA_COUNT);
  Colour(_NeighborRegions, _RegionColorTable, REGION_COUNT);
}

// Looks in the list of a alone, so the order of the arguments can matter: a land area may have the
// lake area as a neighbour, while asking from the lake area gives false.
bool CVXAreaDB::IsNeighbor(int a, int b) {
  if (a < 0 || a >= AREA_COUNT) return false;
  return _NeighborAreas[a].Contains(b);
}

bool CVXAreaDB::ContainProvinceFor(int area, CVXCountry& country) {
  if (area < 0 || area >= AREA_COUNT) return false;
  // One province controlled by the country is enough, and the search stops at it; an area without
  // provinces gives false.
  for (auto it = _Areas[area].Head(); !it.IsNone(); it = it.Next())
    if ((*it)->GetController() == &country) return true;
  return false;
}
