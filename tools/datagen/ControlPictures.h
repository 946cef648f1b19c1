#pragma once
// The pictures and palettes the interface controls load: button strips, scroll bars, drop-down
// arrows, the generic button canvases and tiles, "gfx\dummy.bmp" and "gfx\empty.bmp".
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/BmpWriter.h"

namespace datagen {

struct ControlPicture {
  const char* name;  // the data name
  int frameWidth;
  int height;
  int frames;
  const char* label;  // printed on each frame; null for none
};

// The interface palette: 0 pure green, 1 black (the shadow), 2 to 217 a 6 x 6 x 6 cube, 218 to
// 255 greys; and the cube entry nearest a colour.
Palette256 InterfacePalette();
uint8_t Cube(int r, int g, int b);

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
