// Bar and slider pictures: a flat fill with a one-pixel black outline and an optional label,
// 8-bit (index 0 the transparent green, 1 black, then the fills, then the label ink), stored
// RLE8 when smaller.
#include "tools/datagen/BarPictures.h"

#include "tools/datagen/BmpWriter.h"
#include "tools/datagen/Glyphs.h"
#include "tools/datagen/VideoPictures.h"

namespace datagen {
namespace {

// Draws each bar picture of the manifest in memory as colour indices and writes it as a BMP file.
// The palette and the painter share one rule: the picture at position i of the manifest has its
// fill colour at index kFirstFill + i, so both walk the list in the same order. The finished
// indices then pass through ToGamePalette and are encoded with the game palette.
constexpr uint8_t kOutline = 1;
constexpr uint8_t kInk = 2;
constexpr uint8_t kFirstFill = 3;

std::vector<BarPicture> Manifest() {
  return {
      {"gfx\\interface\\battle_progress A.bmp", 120, 14, 40, 90, 200, "A"},
      {"gfx\\interface\\battle_progress B.bmp", 120, 14, 200, 50, 40, "B"},
      {"gfx\\interface\\battle_progress marker.bmp", 6, 14, 250, 230, 120, nullptr},
      {"gfx\\interface\\mincap.bmp", 6, 16, 230, 200, 60, nullptr},
      {"gfx\\interface\\maxcap.bmp", 6, 16, 230, 120, 60, nullptr},
  };
}

Palette256 BarPalette(const std::vector<BarPicture>& pictures) {
  Palette256 p{};
  p[0] = Rgb8{0, 255, 0};
  p[kOutline] = Rgb8{0, 0, 0};
  p[kInk] = Rgb8{255, 255, 255};
  // The five pictures take entries 3 to 7 in manifest order; the array's 256 entries leave room
  // for at most 253 fills.
  size_t i = kFirstFill;
  for (const BarPicture& picture : pictures)
    p[i++] = Rgb8{static_cast<uint8_t>(picture.red), static_cast<uint8_t>(picture.green),
                  static_cast<uint8_t>(picture.blue)};
  return p;
}

std::vector<uint8_t> Paint(const BarPicture& picture, uint8_t fill, GlyphSource& glyphs) {
  const int w = picture.width, h = picture.height;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h, fill);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
        pixels[static_cast<size_t>(y) * w + x] = kOutline;
  if (picture.label == nullptr) return pixels;
  std::vector<Glyph> label;
  int labelWidth = 0;
  for (const char* c = picture.label; *c; ++c) {
    label.push_back(glyphs.Render(static_cast<uint8_t>(*c)));
    labelWidth += label.back().advance;
  }
  // Centring uses the summed advances, and the baseline sits a little below the middle: a height
  // of 14 gives 7 + 4 = 11.
  int pen = (w - labelWidth) / 2;
  const int baseline = h / 2 + 4;
  for (const Glyph& g : label) {
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        const int px = pen + g.left + x, py = baseline - g.top + y;
        // Ink that falls on or beyond the outline is dropped, so a glyph too large for the bar can
        // neither break the border nor write outside the pixels.
        if (g.ink[static_cast<size_t>(y) * g.width + x] && px > 0 && px < w - 1 && py > 0 &&
            py < h - 1)
          pixels[static_cast<size_t>(py) * w + px] = kInk;
      }
    pen += g.advance;
  }
  return pixels;
}

}  // namespace

const std::vector<BarPicture>& BarPictureManifest() {
  static const std::vector<BarPicture> manifest = Manifest();
  return manifest;
}

bool WriteBarPictures(const std::filesystem::path& root, std::string& error) {
  GlyphSource glyphs("DejaVuSans-Bold.ttf", 9);
  if (!glyphs.IsOpen()) {
    error = glyphs.Error();
    return false;
  }
  const std::vector<BarPicture>& pictures = BarPictureManifest();
  const Palette256 palette = BarPalette(pictures);
  uint8_t fill = kFirstFill;
  for (const BarPicture& picture : pictures) {
    if (!WriteDataFile(
            root, picture.name,
            EncodeBmp8(picture.width, picture.height,
                       ToGamePalette(Paint(picture, fill, glyphs), palette), GamePalette(), true),
            error))
      return false;
    // Must advance once per picture, in step with BarPalette; otherwise a picture would be drawn
    // in its neighbour's colour.
    ++fill;
  }
  return true;
}

}  // namespace datagen
