#pragma once
// The generated world: ten countries on a procedural raster of 8 x 8 pixel cells (or, full size,
// every country of the fixed table on 2,607 real provinces), the province data of every table
// slot, adjacency with crossing types, and the special crossings. Built once per process from a
// fixed seed, so every file drawn from it has the same bytes on every run.
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// Terrain indexes in the game's order.
enum WorldTerrain : int {
  kPlains = 0,
  kForest = 1,
  kMountain = 2,
  kDesert = 3,
  kMarsh = 4,
  kHills = 5,
  kJungle = 6,
  kUrban = 7,
  kOcean = 8,
  kRiver = 9,  // river or lake
  kNone = 10,
};
constexpr int kTerrainCount = 11;

// Crossing types of a neighbour record.
enum WorldCrossing : int {
  kCrossNormal = 0,
  kCrossRiver = 1,
  kCrossSea = 2,
  kCrossCanal = 3,
  kCrossImpassable = 4,
};

constexpr int kProvinceSlots = 2612;  // 0 empty, 1-2607 table rows, 2608-2611 border slots
constexpr int kProvinceRows = 2608;   // rows of "db\province.csv"
constexpr int kPaddingSlot = 2607;    // holds the adjacency padding behind a lake record
constexpr int kAdjacencyRecords = 14860;
constexpr int kLakeId = 2600;

struct WorldPoint {
  int x = 0, y = 0;  // world pixels
};

// Left, top, right, bottom in world pixels; right and bottom exclusive.
struct WorldBox {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// One neighbour record as "map\adjacent.tbl" holds it.
struct WorldNeighbour {
  int id = 0;
  int crossing = kCrossNormal;
  int guard = 0;  // province that controls the crossing, 0 none
};

// One row of "map\adj-defs.csv": a crossing the loader marks (or adds when the two provinces
// do not touch on the raster).
struct WorldSpecialCrossing {
  int from = 0, to = 0;
  int crossing = kCrossNormal;
  int guard = 0;
  bool added = false;  // not neighbours on the raster; the loader adds the pair
};

struct WorldProvince {
  int id = 0;
  bool real = false;  // has pixels (filler rows have none)
  int terrain = kOcean;
  bool water = true;     // terrain 8 or 9
  bool sea = false;      // a sea zone: terrain 8, area 442 or above
  bool lake = false;     // terrain 9, area 441, region 94
  bool coastal = false;  // land touching a sea zone
  int area = 0, region = 0, climate = 0, continent = 0;
  std::string areaTag = "-", regionTag = "-", climateTag = "-", continentTag = "-";
  std::string nameKey;     // empty for filler rows
  std::string name;        // English name
  int owner = 0;           // country id of the owner (land only)
  int infrastructure = 0;  // percent
  int beach = 0, port = 0, portSeaZone = 0;
  int ic = 0, manpower = 0, oil = 0, metal = 0, energy = 0, rareMaterials = 0;
  bool navalBase = false, airBase = false;
  int victoryPoints = 0;
  // Columns 21-35 of the province table, all inside the province for real provinces.
  WorldPoint building, unit, portPoint, beachPoint, capital, resource, unit2;
  int beachFrame = 0;
  WorldPoint cue;  // the map-building tool's cue point
  WorldBox box;    // zeros for filler
  int cells = 0;   // raster cells held
  // Neighbour records in file order: land and sea neighbours by id, the lake last.
  std::vector<WorldNeighbour> neighbours;
  int usableCount = 0;  // records before the first lake record
  // Neighbour ids of the usable records, in the same order.
  std::vector<int> UsableNeighbours() const;
  bool HasNeighbour(int other) const;
};

enum WorldFaction : int { kNeutral = 0, kAxis = 1, kAllies = 2, kComintern = 3 };

struct WorldCountry {
  int id = 0;
  std::string tag;
  std::string colour;  // a colour name of "db\country.csv"
  WorldFaction faction = kNeutral;
  std::string name;         // display name (text key = tag)
  std::string description;  // TAG_DESC and TAG_36_DESC
  int capital = 0;
  std::vector<int> provinces;  // owned land, ascending
};

// The small world (the default, and what the tests use) or the world of the game's real size.
enum class WorldSize { kSmall, kFull };

class World {
 public:
  static constexpr int kCellSize = 8, kCellsX = 3744, kCellsY = 1440;  // 29,952 x 11,520 px
  static constexpr int kWidth = kCellsX * kCellSize, kHeight = kCellsY * kCellSize;

  explicit World(WorldSize size = WorldSize::kSmall);  // builds the whole world from its seed
  WorldSize Size() const { return _size; }

  uint16_t CellId(int cx, int cy) const;        // province id of a cell, 0 = none (outside: 0)
  uint16_t IdAt(int x, int y) const;            // of a world pixel (x wraps, y clamped)
  const WorldProvince& Province(int id) const;  // id 0..2611; filler rows too (outside: slot 0)
  const std::vector<int>& RealProvinces() const { return _real; }  // ascending ids with pixels
  const std::vector<int>& LandProvinces() const { return _land; }
  const std::vector<int>& SeaZones() const { return _seaZones; }

  const std::vector<WorldCountry>& Countries() const { return _countries; }  // by ascending id
  const WorldCountry* Country(int id) const;  // null when not one of ours
  int Owner(int province) const { return Province(province).owner; }
  int Capital(int country) const;
  // The rebels' country, listed in "db\country.csv" but owning nothing.
  static constexpr int kRebels = 185;

  const std::vector<WorldSpecialCrossing>& SpecialCrossings() const { return _crossings; }

  // The records of "map\adjacent.tbl" in file order, padding included (exactly 14,860), and
  // the index of each slot's first record (2,609 entries, entry 2608 = record count).
  const std::vector<WorldNeighbour>& AdjacencyRecords() const { return _records; }
  const std::vector<uint32_t>& AdjacencyIndex() const { return _index; }

  // Empty when every rule of a consistent world holds; else the first fault.
  const std::string& Fault() const { return _fault; }

 private:
  friend class WorldBuilder;
  friend class FullWorldBuilder;
  friend void BuildFullWorld(World& world);
  WorldSize _size = WorldSize::kSmall;
  std::vector<uint16_t> _cells;  // kCellsX * kCellsY, row-major
  std::vector<WorldProvince> _provinces;
  std::vector<int> _real, _land, _seaZones;
  std::vector<WorldCountry> _countries;
  std::vector<WorldSpecialCrossing> _crossings;
  std::vector<WorldNeighbour> _records;
  std::vector<uint32_t> _index;
  std::string _fault;
};

// The full-size world's builder (FullWorld.cpp).
void BuildFullWorld(World& world);

// Which world the writers draw from: the small one unless the full one is selected, before the
// first file is written.
void SelectWorld(WorldSize size);
WorldSize SelectedWorld();
const World& GeneratedWorld();  // the selected world, built once per process, same bytes every run
const World& GeneratedWorld(WorldSize size);

}  // namespace datagen
