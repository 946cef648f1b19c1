#pragma once
// The map tables drawn from the generated world: "db\province.csv", "map\adjacent.tbl",
// "map\adj-defs.csv", "map\boundbox.tbl" and "map\terrain types.csv", and the text keys of the
// geography (areas, regions, climates, continents, terrains) and of the provinces.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/TextTables.h"

namespace datagen {

class World;

// The files' bytes, as written.
std::string ProvinceTableBytes(const World& world);
std::string AdjacencyTableBytes(const World& world);
std::string CrossingTableBytes(const World& world);
std::string BoundBoxTableBytes(const World& world);
std::string TerrainTableBytes();

// The terrain names of the terrain table and the texts of the province table, by index 0-10.
const char* TerrainTableName(int terrain);
const char* TerrainText(int terrain);
const char* TerrainKey(int terrain);

// Writes the five tables of the generated world; false with error filled when one fails.
bool WriteWorldTables(const std::filesystem::path& root, std::string& error);

// Area, region, climate, continent and terrain keys, each once.
std::vector<TextKey> GeographyKeys();
// "PROV<id>" of every real province, with its generated name.
std::vector<TextKey> ProvinceNameKeys();

}  // namespace datagen
