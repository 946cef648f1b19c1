// Font strips: one cell of `height` rows per character 33 to 255 (Windows-1252), stacked from
// the top; ink 1, one spacing column of 0 after each glyph, background 255; baseline at 80 % of
// the cell; the cell as wide as the widest advance plus one, and six blanks.
#include "tools/datagen/Fonts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/datagen/BmpWriter.h"
#include "tools/datagen/Glyphs.h"

namespace datagen {

const FontStrip kFontStrips[7] = {
    {"gfx\\fonts\\eurostilecond14.bmp", "DejaVuSansCondensed.ttf", 14},
    {"gfx\\fonts\\eurostilecond14bold.bmp", "DejaVuSansCondensed-Bold.ttf", 14},
    {"gfx\\fonts\\eurostilecond24bold.bmp", "DejaVuSansCondensed-Bold.ttf", 24},
    {"gfx\\fonts\\eurostilecond10.bmp", "DejaVuSansCondensed.ttf", 10},
    {"gfx\\fonts\\eurostilecond20bold.bmp", "DejaVuSansCondensed-Bold.ttf", 20},
    {"gfx\\fonts\\eurostilecond18bold.bmp", "DejaVuSansCondensed-Bold.ttf", 18},
    {"gfx\\fonts\\arial8.bmp", "DejaVuSans.ttf", 8},
};

namespace {

constexpr int kFirst = 33;
constexpr int kCount = 223;

bool WriteStrip(const std::filesystem::path& root, const FontStrip& strip, std::string& error) {
  const int h = strip.height;
  // Glyphs at 85 % of the cell, so capitals and descenders fit around the baseline.
  GlyphSource source(strip.face, static_cast<int>(std::lround(h * 0.85)));
  if (!source.IsOpen()) {
    error = source.Error();
    return false;
  }
  std::vector<Glyph> glyphs;
  int cellWidth = 1;
  for (int i = 0; i < kCount; ++i) {
    glyphs.push_back(source.Render(Cp1252ToUnicode(static_cast<uint8_t>(kFirst + i))));
    const Glyph& g = glyphs.back();
    const int reach = std::max(g.advance, std::max(0, g.left) + g.width);
    cellWidth = std::max(cellWidth, reach + 1);
  }
  // The game makes the blank a sixth of the cell wide: a quarter of the line height, at least
  // 3 pixels, parts the words.
  cellWidth = std::max(cellWidth, 6 * std::max(3, (h + 2) / 4));
  const int baseline = static_cast<int>(std::lround(h * 0.8));
  std::vector<uint8_t> pixels(static_cast<size_t>(cellWidth) * h * kCount, 255);
  for (int i = 0; i < kCount; ++i) {
    const Glyph& g = glyphs[i];
    if (g.advance == 0 && g.width == 0) continue;  // no glyph: an empty cell
    uint8_t* cell = pixels.data() + static_cast<size_t>(i) * h * cellWidth;
    const int left = std::max(0, g.left);
    for (int y = 0; y < g.height; ++y) {
      const int row = baseline - g.top + y;
      if (row < 0 || row >= h) continue;
      for (int x = 0; x < g.width; ++x)
        if (g.ink[static_cast<size_t>(y) * g.width + x] && left + x < cellWidth)
          cell[row * cellWidth + left + x] = 1;
    }
    const int spacing = std::min(cellWidth - 1, std::max(g.advance, left + g.width));
    for (int y = 0; y < h; ++y)
      if (cell[y * cellWidth + spacing] == 255) cell[y * cellWidth + spacing] = 0;
  }
  Palette256 palette;
  for (int i = 0; i < 256; ++i)
    palette[i] = Rgb8{static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
  palette[1] = Rgb8{0, 0, 0};
  return WriteDataFile(root, strip.name, EncodeBmp8(cellWidth, h * kCount, pixels, palette, false),
                       error);
}

}  // namespace

bool WriteFonts(const std::filesystem::path& root, std::string& error) {
  for (const FontStrip& strip : kFontStrips)
    if (!WriteStrip(root, strip, error)) return false;
  return true;
}

}  // namespace datagen
