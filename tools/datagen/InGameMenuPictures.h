#pragma once
// The in-game menu's panel, its slider pictures, the timed-attack window's pictures and the
// texts of their buttons, rows and questions.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/TextTables.h"

namespace datagen {

bool WriteInGameMenuPictures(const std::filesystem::path& root, std::string& error);
std::vector<TextKey> InGameMenuKeys();

}  // namespace datagen
