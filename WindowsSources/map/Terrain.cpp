// The terrain table and the terrain texts of the province table.
#include "map/Terrain.h"

#include "WindowsCompat/stubs.h"
#include "script/ExcelParse.h"
#include "script/NewText.h"

// Fills static tables of terrain names and movement costs, indexed by terrain code, and turns
// province table words into the same codes. The first CTerrain made has Init read the costs from
// the csv file and the names from the game texts; later objects share the result. FromText uses
// neither table, so it works before they are filled.
const char* CTerrain::TerrainName[TERRAIN_COUNT] = {};
double CTerrain::TerrainMoveCost[TERRAIN_COUNT] = {};
uint8_t CTerrain::Initialized = 0;
const char* const CTerrain::TerrainKeys[TERRAIN_COUNT] = {
    "TERRAIN_PLAINS", "TERRAIN_FOREST", "TERRAIN_MOUNTAIN", "TERRAIN_DESERT",
    "TERRAIN_MARSH",  "TERRAIN_HILLS",  "TERRAIN_JUNGLE",   "TERRAIN_URBAN",
    "TERRAIN_OCEAN",  "TERRAIN_RIVER",  "TERRAIN_NONE"};

CTerrain::CTerrain() {
  if (Initialized == 0) {
    Init();
    Initialized = 1;
  }
}

bool CTerrain::Init() {
  CExcelParse table("map\\terrain types.csv");
  if (!table.IsOpen()) return false;
  table.skip_rows(1);
  double costs[TERRAIN_COUNT] = {};
  // The order of the rows gives the code: the first row after the heading is code 0. Costs gather
  // in a local array, so a bad row returns before the shared tables are touched.
  for (int code = 0; code < TERRAIN_COUNT; ++code) {
    char name[CExcelParse::SCRATCH_SIZE];
    if (!table.skip_entries(1) || !table.parse_string(name, sizeof(name))) return false;
    if (!table.parse_double(&costs[code])) return false;
  }
  for (int code = 0; code < TERRAIN_COUNT; ++code) {
    // The name column was parsed just to get past it.
    TerrainName[code] = TextStrings.GetString(TerrainKeys[code]);
    TerrainMoveCost[code] = costs[code];
  }
  return true;
}

int CTerrain::FromText(const char* text) {
  static const struct {
    const char* text;
    int code;
  } kTexts[] = {
      {"clear", TERRAIN_PLAINS},  {"forest", TERRAIN_FOREST}, {"mountain", TERRAIN_MOUNTAIN},
      {"hills", TERRAIN_HILLS},   {"lake", TERRAIN_RIVER},    {"marsh", TERRAIN_MARSH},
      {"desert", TERRAIN_DESERT}, {"urban", TERRAIN_URBAN},   {"sea", TERRAIN_OCEAN},
      {"ocean", TERRAIN_OCEAN},   {"river", TERRAIN_RIVER},   {"jungle", TERRAIN_JUNGLE}};
  for (const auto& entry : kTexts)
    if (Windows::stricmp(text, entry.text) == 0) return entry.code;
  return TERRAIN_PLAINS;
}
