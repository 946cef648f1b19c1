#pragma once
// The map view's own pictures: the minimap and its day and night band, and the provinces' map
// symbols with their palettes, and the flak burst with its palette.
#include <filesystem>
#include <string>

namespace datagen {

bool WriteMapViewPictures(const std::filesystem::path& root, std::string& error);

}  // namespace datagen
