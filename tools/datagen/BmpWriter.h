#pragma once
// BMP files as the game reads them: 8-bit pictures with a 256-entry colour table, stored RLE8
// when that is smaller, and 24-bit pictures. Rows are given top row first.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datagen/DataFileWriter.h"

namespace datagen {

struct Rgb8 {
  uint8_t r, g, b;
};
using Palette256 = std::array<Rgb8, 256>;

// The whole file's bytes; rle: try RLE8 and keep it when smaller.
std::string EncodeBmp8(int width, int height, const std::vector<uint8_t>& pixels,
                       const Palette256& palette, bool rle);
std::string EncodeBmp24(int width, int height, const std::vector<Rgb8>& pixels);

}  // namespace datagen
