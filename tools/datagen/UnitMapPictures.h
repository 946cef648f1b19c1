#pragma once
// The units' map pictures besides their counters, the landscape pictures and the table that
// places landscape pictures on the map.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/TextTables.h"

namespace datagen {

bool WriteUnitMapPictures(const std::filesystem::path& root, std::string& error);
// The words of the units' map labels and descriptions: morale, detected forces, ships.
std::vector<TextKey> UnitMapKeys();

}  // namespace datagen
