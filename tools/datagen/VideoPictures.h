#pragma once
// The pictures of the video layer and the window frames: the palettes "palette.act",
// "dialogue.act", "statusbar.act" and "arrows.act", the three window tile sets and the two
// mouse cursors.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/BmpWriter.h"

namespace datagen {

struct TilePicture {
  const char* name;
  int size;
  int role;  // 0 bottom, 1 bottom-left, 2 bottom-right, 3 centre, 4 left, 5 right, 6 top, 7
             // top-left, 8 top-right
};

// Every window tile written, in order.
const std::vector<TilePicture>& WindowTileManifest();

// The colours of "palette.act": 0 the transparent green, 1 black, a 6 x 7 x 6 cube, then greys.
Palette256 GamePalette();
// A picture painted in its own colours, re-indexed to the nearest colours of "palette.act", the
// palette every picture without one of its own is drawn through (0 stays transparent, 1 the
// shadow).
std::vector<uint8_t> ToGamePalette(const std::vector<uint8_t>& pixels, const Palette256& own);
// A picture palette: index 0 the transparent green, 1 black, then 254 steps from one colour to
// the other.
Palette256 Ramp(Rgb8 from, Rgb8 to);

bool WriteVideoPictures(const std::filesystem::path& root, std::string& error);

}  // namespace datagen
