/*
 * Builds the contents of the map tables in memory and returns them as strings, leaving it to the
 * caller to store them. The callers describe just the provinces they care about, in maps keyed by
 * province number, and the builders fill the rest with defaults or zero bytes. The province and
 * terrain tables are semicolon-separated text; the neighbour and box tables are binary with a
 * fixed size.
 */
#pragma once
// The map tables a game's provinces are loaded from, written from small descriptions: the
// province table, the neighbour table, the bounding boxes and the terrain kinds.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "map/MapTypes.h"
#include "map/Province.h"

struct Row {
  std::string name, area = "-", region = "-", continent = "-", climate = "-", terrain = "clear";
  int infrastructure = 0, beach = 0, port = 0, seaZone = 0, ic = 0, manpower = 0;
  int oil = 0, metal = 0, energy = 0, rare = 0;
  int building[2] = {0, 0}, unit[2] = {0, 0}, portPoint[2] = {0, 0}, beachPoint[2] = {0, 0};
  int beachFrame = 0, capital[2] = {0, 0}, resource[2] = {0, 0}, second[2] = {0, 0};
};

// Writes rows 0 to count - 1; an entry keyed outside that range is left out. The values must
// follow the header's column order, and after its 35 columns each row ends with three empty fields
// and -1.
inline std::string ProvinceTable(const std::map<int, Row>& rows, int count = PROVINCE_ROWS) {
  std::string text =
      "id;name;area;region;continent;climate;terrain;a;b;infra;c;beach;port;zone;ic;mp;oil;"
      "metal;energy;rare;bx;by;ux;uy;px;py;sx;sy;frame;cx;cy;rx;ry;x2;y2;\r\n";
  for (int k = 0; k < count; ++k) {
    const auto it = rows.find(k);
    const Row r = it != rows.end() ? it->second : Row{};
    auto n = [](int v) { return std::to_string(v) + ";"; };
    text += n(k) + r.name + ";" + r.area + ";" + r.region + ";" + r.continent + ";" + r.climate +
            ";" + r.terrain + ";0;0;" + n(r.infrastructure) + "0;" + n(r.beach) + n(r.port) +
            n(r.seaZone) + n(r.ic) + n(r.manpower) + n(r.oil) + n(r.metal) + n(r.energy) +
            n(r.rare) + n(r.building[0]) + n(r.building[1]) + n(r.unit[0]) + n(r.unit[1]) +
            n(r.portPoint[0]) + n(r.portPoint[1]) + n(r.beachPoint[0]) + n(r.beachPoint[1]) +
            n(r.beachFrame) + n(r.capital[0]) + n(r.capital[1]) + n(r.resource[0]) +
            n(r.resource[1]) + n(r.second[0]) + n(r.second[1]) + ";;;-1;\r\n";
  }
  return text;
}

// The neighbour table of exactly 188,756 bytes: an index of 2,609 words, then the records and
// padding.
inline std::string NeighbourTable(const std::map<int, std::vector<Adjacent>>& neighbours) {
  std::vector<uint32_t> index(2609, 0);
  std::vector<Adjacent> records;
  for (int p = 1; p < PROVINCE_ROWS; ++p) {
    // Holds the position of the province's first record, counted in records, not bytes. If
    // province 1 has two neighbours and 2 has three, entries 1 to 3 are 0, 2 and 5; the entry at
    // PROVINCE_ROWS closes the last province.
    index[p] = static_cast<uint32_t>(records.size());
    const auto it = neighbours.find(p);
    if (it != neighbours.end()) records.insert(records.end(), it->second.begin(), it->second.end());
  }
  index[PROVINCE_ROWS] = static_cast<uint32_t>(records.size());
  std::string bytes(188756, '\0');
  std::memcpy(bytes.data(), index.data(), index.size() * 4);
  // An empty vector may give a null pointer, which memcpy does not accept even for zero bytes.
  if (!records.empty())
    std::memcpy(bytes.data() + 10436, records.data(), records.size() * sizeof(Adjacent));
  return bytes;
}

// Gives each of the 2612 slots 16 bytes, 41,792 in all. A box needs at least four values and its
// slot must lie in 0 to 2611.
inline std::string BoundingBoxes(const std::map<int, std::vector<int32_t>>& boxes) {
  std::string bytes(41792, '\0');
  for (const auto& [slot, box] : boxes) std::memcpy(bytes.data() + slot * 16, box.data(), 16);
  return bytes;
}

constexpr const char* kTerrain =
    "id;name;cost\r\n0;plains;1\r\n1;forest;1.5\r\n2;mountain;3\r\n3;desert;1.2\r\n4;marsh;2\r\n5;"
    "hills;2\r\n"
    "6;jungle;2.5\r\n7;urban;1\r\n8;ocean;1\r\n9;river;1\r\n10;none;1\r\n";
