#pragma once
// The information windows' pictures under "gfx\interface": the side bar, the frames, plates,
// meters, symbols and buttons of the unit, division, order, province and combat rows and
// windows, the model pictures of the division types and the unknown face; and their texts.
#include <filesystem>
#include <string>
#include <vector>

namespace datagen {

struct TextKey;

struct InfoWindowPicture {
  std::string file;
  int frameWidth;
  int height;
  int frames;
};
const std::vector<InfoWindowPicture>& InfoWindowPictureManifest();

bool WriteInfoWindowPictures(const std::filesystem::path& root, std::string& error);
std::vector<TextKey> InfoWindowKeys();

}  // namespace datagen
