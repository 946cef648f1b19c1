#pragma once
// The production, convoy, politics, diplomacy and technology windows' pictures under
// "gfx\interface" and their texts.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/InfoWindowPictures.h"

namespace datagen {

struct TextKey;

const std::vector<InfoWindowPicture>& GovernmentPictureManifest();
bool WriteGovernmentPictures(const std::filesystem::path& root, std::string& error);
std::vector<TextKey> GovernmentKeys();

}  // namespace datagen
