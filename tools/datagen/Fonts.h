#pragma once
// The seven font strips under "gfx\fonts", rasterised from the DejaVu fonts.
#include <filesystem>
#include <string>

namespace datagen {

struct FontStrip {
  const char* name;  // the data name
  const char* face;  // the DejaVu file
  int height;        // cell height in pixels
};
// The seven strips, in the order the game loads them.
extern const FontStrip kFontStrips[7];

bool WriteFonts(const std::filesystem::path& root, std::string& error);

}  // namespace datagen
