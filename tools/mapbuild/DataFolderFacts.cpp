// Province facts of the map-building tool, from the data folder's tables.
#include "tools/mapbuild/DataFolderFacts.h"

#include <strings.h>

#include <cstdint>

#include "core/File.h"
#include "script/ExcelParse.h"

// Call it once per object: neighbours are appended, so a second call would list them twice. After
// a failure the terrain may already be filled while the neighbour lists are not.
bool CDataFolderFacts::Load(std::string& error) {
  std::vector<std::string> names;
  {
    CExcelParse table("map\\terrain types.csv");
    if (!table.IsOpen()) {
      error = "\"map\\terrain types.csv\" is missing";
      return false;
    }
    table.skip_rows(1);
    for (int t = 0; t < 11; ++t) {
      char field[64];
      table.skip_entries(1);
      table.parse_string(field, sizeof field);
      // A name's position in this list is the terrain number stored for a province.
      names.emplace_back(field);
      double cost;
      table.parse_double(&cost);
    }
  }
  {
    CExcelParse table("db\\province.csv");
    if (!table.IsOpen()) {
      error = "\"db\\province.csv\" is missing";
      return false;
    }
    const int rows = table.CountRows();
    table.Reset();
    table.skip_rows(1);
    for (int r = 1; r < rows; ++r) {
      int id = -1;
      char terrain[256] = {};
      if (!table.parse_int(&id)) break;
      table.skip_entries(5);
      table.parse_string(terrain, sizeof terrain);
      table.skip_rows(1);
      // The row has already been passed, so continue goes on with the next one.
      if (id < 0 || id >= kSlots) continue;
      // Letter case is ignored. A name that matches nothing leaves the slot at kOcean, its
      // starting value.
      for (size_t t = 0; t < names.size(); ++t)
        if (!names[t].empty() && strcasecmp(names[t].c_str(), terrain) == 0) _terrain[id] = int(t);
    }
  }
  CFile file("map\\adjacent.tbl");
  // Entry p is the first record of province p, and the last entry, 2608, is the total number of
  // records.
  std::vector<uint32_t> index(2609);
  if (file.ErrorFlag() || !file.Read(index.data(), 4, 2609)) {
    error = "\"map\\adjacent.tbl\" is missing or short";
    return false;
  }
  const uint32_t count = index[2608];
  // Checked before the allocation, which the limit holds to 12 MB (a million records of 12 bytes).
  if (count > 1000000) {
    error = "\"map\\adjacent.tbl\" holds too many records";
    return false;
  }
  std::vector<int32_t> records(size_t(count) * 3);
  if (count && !file.Read(records.data(), 12, int(count))) {
    error = "\"map\\adjacent.tbl\" is short";
    return false;
  }
  for (int p = 1; p < 2608; ++p) {
    // A province's records end where the next one's begin. With index[5] = 10 and index[6] = 13,
    // province 5 owns records 10 to 12. The last province, 2607, runs to count.
    const uint32_t end = p + 1 < 2608 ? index[p + 1] : count;
    // Only the first of a record's three numbers is kept. A start beyond the end gives an empty
    // list, and i < count keeps the reads inside the table.
    for (uint32_t i = index[p]; i < end && i < count && index[p] <= end; ++i)
      _neighbours[p].push_back(records[3 * i]);
  }
  return true;
}

int CDataFolderFacts::Terrain(int id) const {
  return id >= 0 && id < kSlots ? _terrain[id] : VXTerrain::kOcean;
}

int CDataFolderFacts::NeighbourCount(int id) const {
  return id >= 0 && id < kSlots ? int(_neighbours[id].size()) : 0;
}

int CDataFolderFacts::Neighbour(int id, int index) const {
  // NeighbourCount is 0 for an id out of range, so this one test covers a bad id as well.
  if (index < 0 || index >= NeighbourCount(id)) return 0;
  return _neighbours[id][index];
}

// Counts the neighbours ahead of the first river, not all those that are not rivers: land, river,
// land gives 1. The result therefore depends on the order in the table.
int CDataFolderFacts::UsableNeighbourCount(int id) const {
  int usable = 0;
  const int count = NeighbourCount(id);
  while (usable < count && Terrain(Neighbour(id, usable)) != VXTerrain::kRiver) ++usable;
  return usable;
}
