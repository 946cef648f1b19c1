#pragma once
// The historical event window's paper sheets of every height, its paper clip, an event picture
// and its texts.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/TextTables.h"

namespace datagen {

bool WriteEventWindowPictures(const std::filesystem::path& root, std::string& error);
std::vector<TextKey> EventWindowKeys();

}  // namespace datagen
