#pragma once
// The units' map pictures besides their counters, the landscape pictures and the table that
// places landscape pictures on the map.
#include <filesystem>
#include <string>

namespace datagen {

bool WriteUnitMapPictures(const std::filesystem::path& root, std::string& error);

}  // namespace datagen
