#pragma once
// The province-id maps of the generated world: "map\id.tbl", the four lightmaps,
// "map\idgrid.tbl" and the colour scales "map\colorscales.csv".
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/datagen/BmpWriter.h"

class CProvinceFacts;

namespace datagen {

class World;

// The world's provinces as the map codec sees them: terrain, neighbour lists, owners as
// controllers.
std::unique_ptr<CProvinceFacts> WorldProvinceFacts(const World& world);

// Raw light samples (0 bright .. 255 dark) of one row of a level at scale s (1, 2, 4 or 8): the
// mean over each sample's s x s world pixels of the world's light.
void LightRow(const World& world, int s, int y, uint8_t* out);

// The colour a colour set of the scales shows on plain land; the political map's sea and land
// without owner use these sets.
constexpr int kNoOwnerColourSet = 2;
constexpr int kSeaColourSet = 23;
Rgb8 ScaleShownColour(int set);

// The bytes of "map\id.tbl" for the world.
std::vector<uint8_t> IdTable(const World& world);

bool WriteMapPictures(const std::filesystem::path& root, std::string& error);

}  // namespace datagen
