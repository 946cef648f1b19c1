// The boxes' pictures: the search panel, 600 x 64, a flat body with a one-pixel outline, a
// darker slot where the entry field lies and a short label at its right end, 8-bit in the
// interface's greys-and-cube palette and stored RLE8 when smaller.
#include "tools/datagen/BoxPictures.h"

#include "tools/datagen/BmpWriter.h"
#include "tools/datagen/Glyphs.h"
#include "tools/datagen/TextTables.h"
#include "tools/datagen/VideoPictures.h"

namespace datagen {
namespace {

constexpr int kPanelWidth = 600;
constexpr int kPanelHeight = 64;

// Index 0 pure green, 1 black, then a ramp of blue-greys from dark to light.
Palette256 PanelPalette() { return Ramp(Rgb8{16, 24, 40}, Rgb8{216, 232, 248}); }

std::vector<uint8_t> PaintPanel(GlyphSource& glyphs) {
  const uint8_t body = 70, outline = 240, slot = 20, ink = 200;
  std::vector<uint8_t> pixels(static_cast<size_t>(kPanelWidth) * kPanelHeight, body);
  auto at = [&](int x, int y) -> uint8_t& {
    return pixels[static_cast<size_t>(y) * kPanelWidth + x];
  };
  for (int y = 0; y < kPanelHeight; ++y)
    for (int x = 0; x < kPanelWidth; ++x)
      if (x == 0 || y == 0 || x == kPanelWidth - 1 || y == kPanelHeight - 1) at(x, y) = outline;
  // The entry field stands 50 pixels in from the left and 32 down, one line of 14 pixels high.
  for (int y = 30; y < 50; ++y)
    for (int x = 46; x < kPanelWidth - 4; ++x) at(x, y) = slot;
  int pen = kPanelWidth - 60;
  const int baseline = 20;
  for (const char* c = "panel"; *c; ++c) {
    const Glyph g = glyphs.Render(static_cast<uint8_t>(*c));
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        const int px = pen + g.left + x, py = baseline - g.top + y;
        if (g.ink[static_cast<size_t>(y) * g.width + x] && px > 0 && px < kPanelWidth - 1 &&
            py > 0 && py < 28)
          at(px, py) = ink;
      }
    pen += g.advance;
  }
  return pixels;
}

}  // namespace

bool WriteBoxPictures(const std::filesystem::path& root, std::string& error) {
  GlyphSource glyphs("DejaVuSansCondensed.ttf", 10);
  if (!glyphs.IsOpen()) {
    error = glyphs.Error();
    return false;
  }
  return WriteDataFile(
      root, "gfx\\interface\\searchpanel.bmp",
      EncodeBmp8(kPanelWidth, kPanelHeight, ToGamePalette(PaintPanel(glyphs), PanelPalette()),
                 GamePalette(), true),
      error);
}

std::vector<TextKey> BoxKeys() {
  return {
      {"PASSWORDBOX", "config\\text.csv", "Enter the password of the game"},
      {"INVAND", "config\\text.csv", " and "},
  };
}

}  // namespace datagen
