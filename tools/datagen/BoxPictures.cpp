// The boxes' pictures: the search panel, 600 x 64, a flat body with a one-pixel outline and a
// darker slot where the entry field lies (the game prints the prompt), 8-bit in the interface's
// greys-and-cube palette and stored RLE8 when smaller.
#include "tools/datagen/BoxPictures.h"

#include "tools/datagen/BmpWriter.h"
#include "tools/datagen/TextTables.h"
#include "tools/datagen/VideoPictures.h"

namespace datagen {
namespace {

constexpr int kPanelWidth = 600;
constexpr int kPanelHeight = 64;

// Index 0 pure green, 1 black, then a ramp of blue-greys from dark to light.
Palette256 PanelPalette() { return Ramp(Rgb8{16, 24, 40}, Rgb8{216, 232, 248}); }

std::vector<uint8_t> PaintPanel() {
  const uint8_t body = 70, outline = 240, slot = 20;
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
  return pixels;
}

}  // namespace

bool WriteBoxPictures(const std::filesystem::path& root, std::string& error) {
  return WriteDataFile(root, "gfx\\interface\\searchpanel.bmp",
                       EncodeBmp8(kPanelWidth, kPanelHeight,
                                  ToGamePalette(PaintPanel(), PanelPalette()), GamePalette(), true),
                       error);
}

std::vector<TextKey> BoxKeys() {
  return {
      {"PASSWORDBOX", "config\\text.csv", "Enter the password of the game"},
      {"INVAND", "config\\text.csv", " and "},
  };
}

}  // namespace datagen
