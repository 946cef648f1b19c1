#pragma once
// The player's own pictures under "gfx\interface": the top-bar figure icons, the selection
// markers, the status bar and its highlight, the loaded markers, the map's black stripe and
// minimap frame, the order feedback animations; and the texts the player shows.
#include <filesystem>
#include <string>
#include <vector>

namespace datagen {

struct TextKey;

struct PlayerPicture {
  const char* file;
  int frameWidth;
  int height;
  int frames;
};
const std::vector<PlayerPicture>& PlayerPictureManifest();

bool WritePlayerPictures(const std::filesystem::path& root, std::string& error);
std::vector<TextKey> PlayerKeys();

}  // namespace datagen
