#pragma once
// The country shields of the formatted message boxes: "gfx\palette\shield palette.bmp" and one
// "gfx\map\shields\shield_TAG.bmp" per country of "db\country.csv", four frames side by side.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/BmpWriter.h"

namespace datagen {

// One frame's size; the boxes draw the shield 12 pixels in from both upper corners.
constexpr int kShieldWidth = 48, kShieldHeight = 56, kShieldFrames = 4;

struct ShieldCountry {
  std::string tag;
  Rgb8 colour;  // the game's colour of the table's colour name
};

// The countries of "db\country.csv" in table order, each with its colour.
std::vector<ShieldCountry> ShieldCountries();
// The country's colour sits at this index of the shield palette (its normal fill).
int ShieldFillIndex(int country);
Palette256 ShieldPalette();

bool WriteShields(const std::filesystem::path& root, std::string& error);

}  // namespace datagen
