#pragma once
// The pictures and palettes the interface controls load: button strips, scroll bars, drop-down
// arrows, the generic button canvases and tiles, "gfx\dummy.bmp" and "gfx\empty.bmp".
#include <filesystem>
#include <string>
#include <vector>

namespace datagen {

struct ControlPicture {
  const char* name;  // the data name
  int frameWidth;
  int height;
  int frames;
  const char* label;  // printed on each frame; null for none
};

// Every picture written, in order.
const std::vector<ControlPicture>& ControlPictureManifest();

bool WriteControlPictures(const std::filesystem::path& root, std::string& error);
// Pictures of other families painted as the controls are: flat frames in the state colours with
// an outline and a label, in the interface's palette.
bool WriteControlPictureList(const std::filesystem::path& root,
                             const std::vector<ControlPicture>& pictures, std::string& error);

struct TextKey;
// The texts the controls and dialogs show.
std::vector<TextKey> ControlKeys();

}  // namespace datagen
