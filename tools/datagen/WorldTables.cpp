// Writes the province table and the map tables of the generated world, and its text keys.
#include "tools/datagen/WorldTables.h"

#include <cctype>
#include <set>

#include "tools/datagen/AreaTags.h"
#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/World.h"

namespace datagen {
namespace {

// Turns the selected generated world into the bytes of five map tables and into lists of text
// keys. WriteWorldTables fetches the world, stops if it reports a fault, builds the two binary
// tables and checks their sizes, and only then starts writing. The byte builders keep no state:
// each reads the world or the terrain rows below and returns a string. Binary tables are put
// together from 32-bit values, text tables from fields split by ';' with CR LF row ends. The key
// functions return lists and write no file.
constexpr const char* kRowEnd = "\r\n";

// Shifts the value out low byte first, so the file is little-endian whatever the machine's own
// order: 14860 (0x3A0C) becomes 0C 3A 00 00.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// The cast wraps modulo 2^32, so a negative number keeps its two's complement form: -1 gives four
// FF bytes.
void PutI32(std::string& out, int32_t v) { PutU32(out, static_cast<uint32_t>(v)); }

// The terrain table's names, the province table's texts and the text keys, by terrain index.
struct TerrainRow {
  const char* tableName;
  const char* cost;
  const char* provinceText;
  const char* key;
  const char* english;
};
// A row's position is its terrain index, so the order must match WorldTerrain. Costs are kept as
// text and reach the file exactly as spelled. Plains and none share the province text "clear", and
// index 9 is "river" in one table but "lake" in the other.
const TerrainRow kTerrains[kTerrainCount] = {
    {"plains", "1", "clear", "TERRAIN_PLAINS", "Plains"},
    {"forest", "1.5", "forest", "TERRAIN_FOREST", "Forest"},
    {"mountain", "3", "mountain", "TERRAIN_MOUNTAIN", "Mountain"},
    {"desert", "1.2", "desert", "TERRAIN_DESERT", "Desert"},
    {"marsh", "2", "marsh", "TERRAIN_MARSH", "Marsh"},
    {"hills", "2", "hills", "TERRAIN_HILLS", "Hills"},
    {"jungle", "2.5", "jungle", "TERRAIN_JUNGLE", "Jungle"},
    {"urban", "1", "urban", "TERRAIN_URBAN", "Urban"},
    {"ocean", "1", "ocean", "TERRAIN_OCEAN", "Ocean"},
    {"river", "1", "lake", "TERRAIN_RIVER", "River"},
    {"none", "1", "clear", "TERRAIN_NONE", "None"},
};

// The default covers kCrossNormal and any value outside the enum, so the type field is never
// empty.
const char* CrossingText(int crossing) {
  switch (crossing) {
    case kCrossRiver: return "river";
    case kCrossSea: return "sea";
    case kCrossCanal: return "canal";
    case kCrossImpassable: return "impassable";
    default: return "normal";
  }
}

// The shown text of a tag: underscores read as blanks.
std::string Shown(const char* tag) {
  std::string text = tag;
  for (char& c : text)
    if (c == '_') c = ' ';
  return text;
}

}  // namespace

const char* TerrainTableName(int terrain) {
  return terrain >= 0 && terrain < kTerrainCount ? kTerrains[terrain].tableName : "";
}
// An index out of range gives "clear", not the empty string of the two functions around it, so the
// terrain column of a province row always holds a word.
const char* TerrainText(int terrain) {
  return terrain >= 0 && terrain < kTerrainCount ? kTerrains[terrain].provinceText : "clear";
}
const char* TerrainKey(int terrain) {
  return terrain >= 0 && terrain < kTerrainCount ? kTerrains[terrain].key : "";
}

std::string ProvinceTableBytes(const World& world) {
  // 35 columns, each closed by ';' so that the loader's skip to the next row starts after this
  // one; columns 36-45 empty, then the map-building tool's cue points from column 46, ended by
  // x = -1.
  std::string out =
      "Id;Name;Area;Region;Continent;Climate;Terrain;Unused;Unused;Infrastructure;Unused;Beach;"
      "Port;"
      "Port sea zone;IC;Manpower;Oil;Metal;Energy;Rare materials;Building x;Building y;Unit x;Unit "
      "y;"
      "Port x;Port y;Beach x;Beach y;Beach frame;Capital x;Capital y;Resource x;Resource y;Unit2 x;"
      "Unit2 y;;;;;;;;;;;Cue x;Cue y;";
  out += kRowEnd;
  // Filler ids get a row too, so row position and id agree; the border slots 2608-2611 get none.
  for (int id = 0; id < kProvinceRows; ++id) {
    const WorldProvince& p = world.Province(id);
    std::string row = std::to_string(id) + ";" + p.nameKey + ";" + p.areaTag + ";" + p.regionTag +
                      ";" + p.continentTag + ";" + p.climateTag + ";";
    row += std::string(TerrainText(p.terrain)) + ";";
    // In header order; the zeros in columns 8, 9 and 11 are those headed Unused. Points are forced
    // to 0 for a province without pixels, while beachFrame and the economy values are written as
    // they stand.
    const int numbers[] = {0,
                           0,
                           p.infrastructure,
                           0,
                           p.beach,
                           p.port,
                           p.portSeaZone,
                           p.ic,
                           p.manpower,
                           p.oil,
                           p.metal,
                           p.energy,
                           p.rareMaterials,
                           p.real ? p.building.x : 0,
                           p.real ? p.building.y : 0,
                           p.real ? p.unit.x : 0,
                           p.real ? p.unit.y : 0,
                           p.real ? p.portPoint.x : 0,
                           p.real ? p.portPoint.y : 0,
                           p.real ? p.beachPoint.x : 0,
                           p.real ? p.beachPoint.y : 0,
                           p.beachFrame,
                           p.real ? p.capital.x : 0,
                           p.real ? p.capital.y : 0,
                           p.real ? p.resource.x : 0,
                           p.real ? p.resource.y : 0,
                           p.real ? p.unit2.x : 0,
                           p.real ? p.unit2.y : 0};
    // One number too many or too few would shift the columns after it, so the count is checked at
    // compile time: 35 columns less the 7 text ones leaves 28.
    static_assert(std::size(numbers) == 28, "columns 8-35");
    for (int n : numbers) row += std::to_string(n) + ";";
    row += ";;;;;;;;;;";  // columns 36-45
    // A real province has its cue in columns 46 and 47 and the -1 in column 48; a filler row has
    // the -1 in column 46 already, an empty list.
    if (p.real) row += std::to_string(p.cue.x) + ";" + std::to_string(p.cue.y) + ";";
    row += "-1;";
    out += row + kRowEnd;
  }
  return out;
}

std::string AdjacencyTableBytes(const World& world) {
  std::string out;
  // 2,609 index entries of 4 bytes and 14,860 records of 12 bytes: 10,436 + 178,320 = 188,756.
  out.reserve(188756);
  // Entries count records, not bytes: with the index in front, record n starts at byte 10,436 + 12
  // * n.
  for (uint32_t entry : world.AdjacencyIndex()) PutU32(out, entry);
  for (const WorldNeighbour& n : world.AdjacencyRecords()) {
    PutI32(out, n.id);
    PutI32(out, n.crossing);
    PutI32(out, n.guard);
  }
  return out;
}

std::string CrossingTableBytes(const World& world) {
  // Every row closes its fourth field with ';': the reader skips to the next row after it.
  std::string out = std::string("From;To;Type;Guard;") + kRowEnd;
  // An unguarded river crossing from 12 to 15 becomes "12;15;river;0;". The added flag is not
  // written.
  for (const WorldSpecialCrossing& c : world.SpecialCrossings())
    out += std::to_string(c.from) + ";" + std::to_string(c.to) + ";" + CrossingText(c.crossing) +
           ";" + std::to_string(c.guard) + ";" + kRowEnd;
  // The closing -1 row is there even without crossings; the table is then the header and this row.
  return out + "-1;" + kRowEnd;
}

std::string BoundBoxTableBytes(const World& world) {
  std::string out;
  out.reserve(kProvinceSlots * 16);
  // The file holds no ids, so position alone tells whose box it is: that of slot id starts at byte
  // id * 16. Skipping a filler slot would move all later boxes.
  for (int id = 0; id < kProvinceSlots; ++id) {
    const WorldProvince& p = world.Province(id);
    const WorldBox box = p.real ? p.box : WorldBox{};
    PutI32(out, box.left);
    PutI32(out, box.top);
    PutI32(out, box.right);
    PutI32(out, box.bottom);
  }
  return out;
}

std::string TerrainTableBytes() {
  // Exact fields: the reader takes three fields per terrain and never skips a row, so no row
  // may end with ';'.
  std::string out = std::string("id;name;cost") + kRowEnd;
  for (int t = 0; t < kTerrainCount; ++t)
    out += std::to_string(t) + ";" + kTerrains[t].tableName + ";" + kTerrains[t].cost + kRowEnd;
  return out;
}

bool WriteWorldTables(const std::filesystem::path& root, std::string& error) {
  const World& world = GeneratedWorld();
  if (!world.Fault().empty()) {
    error = "the generated world is not consistent: " + world.Fault();
    return false;
  }
  const std::string adjacency = AdjacencyTableBytes(world);
  const std::string boxes = BoundBoxTableBytes(world);
  // 2,612 boxes of 16 bytes make 41,792. The check stands before the first write, so a wrong size
  // leaves the folder untouched by this function.
  if (adjacency.size() != 188756u || boxes.size() != 41792u) {
    error = "map table of the wrong size";
    return false;
  }
  // The chain stops at the first failure: later tables are neither written nor, for the three text
  // ones, built. Tables written before it are not removed here.
  return WriteDataFile(root, "db\\province.csv", ProvinceTableBytes(world), error) &&
         WriteDataFile(root, "map\\adjacent.tbl", adjacency, error) &&
         WriteDataFile(root, "map\\adj-defs.csv", CrossingTableBytes(world), error) &&
         WriteDataFile(root, "map\\boundbox.tbl", boxes, error) &&
         WriteDataFile(root, "map\\terrain types.csv", TerrainTableBytes(), error);
}

std::vector<TextKey> GeographyKeys() {
  const std::string file = "config\\world_names.csv";
  std::vector<TextKey> keys;
  std::set<std::string> seen;
  // Keys are compared in lower case, so spellings that differ only in case count as one; the list
  // keeps the first spelling and its text.
  auto add = [&](const char* key, const std::string& text) {
    std::string lowered = key;
    // tolower is defined for unsigned char values and EOF, and a plain char may be negative, hence
    // the inner cast.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (seen.insert(lowered).second) keys.push_back({key, file, text});
  };
  for (int t = 0; t < kTerrainCount; ++t) add(kTerrains[t].key, kTerrains[t].english);
  for (int i = 0; i < kClimateCount; ++i) add(ClimateKey(i), Shown(ClimateTag(i)));
  for (int i = 0; i < kContinentCount; ++i) add(ContinentKey(i), Shown(ContinentTag(i)));
  for (int i = 0; i < kRegionCount; ++i) add(RegionKey(i), Shown(RegionTag(i)));
  // Two areas share one key ("AREA_GEORGIA"); it is given once, with the first one's text.
  for (int i = 0; i < kAreaCount; ++i) add(AreaKey(i), Shown(AreaTag(i)));
  return keys;
}

std::vector<TextKey> ProvinceNameKeys() {
  std::vector<TextKey> keys;
  const World& world = GeneratedWorld();
  for (int id : world.RealProvinces()) {
    const WorldProvince& p = world.Province(id);
    keys.push_back({p.nameKey, "config\\province_names.csv", p.name});
  }
  return keys;
}

}  // namespace datagen
