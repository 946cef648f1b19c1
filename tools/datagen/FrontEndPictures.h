#pragma once
// The front end's files: the page backgrounds, the page buttons and their shadows, the plates and
// boxes of the scenario and options panels, the credits backdrop and "db/credits.txt", the
// end-of-game pictures, the lag dots and faction legends, the check box and radio buttons, the
// country flags with their palette, the propaganda pictures of the playable countries, and the
// texts the pages name.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/TextTables.h"

namespace datagen {

// One picture of the front end: its name, the size of one frame and the number of frames.
struct FrontEndPicture {
  std::string name;
  int frameWidth;
  int height;
  int frames;
};

const std::vector<FrontEndPicture>& FrontEndPictureManifest();
// The credits as written: a title line, names, a blank-space line, "-END".
std::string CreditsText();

bool WriteFrontEndPictures(const std::filesystem::path& root, std::string& error);
std::vector<TextKey> FrontEndKeys();

}  // namespace datagen
