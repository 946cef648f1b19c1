// Skin pictures: each a flat colour with a one-pixel outline (the loading pictures with the word
// that says what they are for), 8-bit in a palette of its own, stored RLE8 when smaller; the sizes
// are the layout's (a 68-pixel top bar over the 1,024-pixel screen, a 256-pixel side bar below it).
#include "tools/datagen/SkinPictures.h"

#include <cstdio>

#include "tools/datagen/BmpWriter.h"
#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/Glyphs.h"
#include "tools/datagen/TextTables.h"
#include "tools/datagen/VideoPictures.h"

namespace datagen {
namespace {

// 0 pure green, 1 black, then a ramp of slate blues from dark to light.
Palette256 SkinPalette() { return Ramp(Rgb8{20, 28, 40}, Rgb8{200, 218, 250}); }

std::vector<uint8_t> Paint(const SkinPicture& picture, uint8_t fill, GlyphSource& glyphs) {
  const int w = picture.width, h = picture.height;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h, fill);
  const uint8_t outline = 12, ink = 250;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
        pixels[static_cast<size_t>(y) * w + x] = outline;
  int pen = 8;
  const int baseline = 20;
  for (const char* c = picture.label; *c; ++c) {
    const Glyph g = glyphs.Render(static_cast<uint8_t>(*c));
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        const int px = pen + g.left + x, py = baseline - g.top + y;
        if (g.ink[static_cast<size_t>(y) * g.width + x] && px > 0 && px < w - 1 && py > 0 &&
            py < h - 1)
          pixels[static_cast<size_t>(py) * w + px] = ink;
      }
    pen += g.advance;
  }
  return pixels;
}

}  // namespace

const std::vector<SkinPicture>& SkinPictureManifest() {
  static const std::vector<SkinPicture> manifest = {
      // The game prints its figures and buttons over these: no text of their own.
      {"gfx\\skins\\default\\topbar.bmp", 1024, 68, ""},
      {"gfx\\skins\\default\\sidebar_A.bmp", 256, 700, ""},
      {"gfx\\skins\\default\\fullscreen.bmp", 1024, 700, ""},
      {"gfx\\interface\\topbar_plate.bmp", 400, 40, ""},
      // The loading pictures of start-up and game loads, one per screen width.
      {"gfx\\load_800.bmp", 800, 600, "Loading"},
      {"gfx\\load_1024.bmp", 1024, 768, "Loading"},
      {"gfx\\load_1280.bmp", 1280, 1024, "Loading"},
  };
  return manifest;
}

bool WriteSkinPictures(const std::filesystem::path& root, std::string& error) {
  GlyphSource glyphs("DejaVuSans-Bold.ttf", 12);
  if (!glyphs.IsOpen()) {
    error = glyphs.Error();
    return false;
  }
  const Palette256 palette = SkinPalette();
  uint8_t fill = 60;
  for (const SkinPicture& picture : SkinPictureManifest()) {
    if (!WriteDataFile(
            root, picture.name,
            EncodeBmp8(picture.width, picture.height,
                       ToGamePalette(Paint(picture, fill, glyphs), palette), GamePalette(), true),
            error))
      return false;
    fill = static_cast<uint8_t>(fill + 30);
  }
  // Palettes kept in the colour table of a 1 x 1 picture; "counter.bmp" colours the unit counters
  // of every country without a "counter_TAG.bmp" of its own, "flag palette.bmp" the flags.
  for (const char* name :
       {"gfx\\palette\\blob.bmp", "gfx\\palette\\cred_backgroundpic_palette.bmp",
        "gfx\\palette\\counter.bmp", "gfx\\palette\\flag palette.bmp",
        // The seven landscapes' pictures of the map.
        "gfx\\palette\\landscape_palette.bmp", "gfx\\palette\\trees_palette.bmp",
        "gfx\\palette\\mountain_palette.bmp", "gfx\\palette\\desert_palette.bmp",
        "gfx\\palette\\marsh_palette.bmp", "gfx\\palette\\hills_palette.bmp",
        "gfx\\palette\\djungle_palette.bmp",
        // The other pictures' palettes the game looks up by name (the flak's is written with its
        // picture).
        "gfx\\palette\\select_new.bmp", "gfx\\palette\\resources_small_pallete.bmp",
        "gfx\\palette\\resource_palette.bmp", "gfx\\palette\\arrow.bmp",
        "gfx\\palette\\armypalette 3.bmp", "gfx\\palette\\tile.bmp",
        "gfx\\palette\\auxiliary_palette.bmp", "gfx\\palette\\oil_no_oil_palette.bmp",
        "gfx\\palette\\leader_minister_palette.bmp", "gfx\\palette\\ministers_palette.bmp",
        "gfx\\palette\\hand.bmp", "gfx\\palette\\points.bmp", "gfx\\palette\\bg_production.bmp",
        "gfx\\palette\\bg_diplomacy.bmp", "gfx\\palette\\bg_technology.bmp"})
    if (!WriteDataFile(root, name, EncodeBmp8(1, 1, {2}, palette, false), error)) return false;
  return true;
}

std::vector<TextKey> InterfaceKeys() {
  std::vector<TextKey> keys = {
      {"WAITING_FOR_PLAYERS", "config\\text.csv", "Waiting for other players"}};
  static const char* const kSpeeds[8] = {"slowest",   "very slow",       "slow",   "normal", "fast",
                                         "very fast", "fastest but one", "fastest"};
  for (int i = 0; i < 8; ++i) {
    char key[24];
    std::snprintf(key, sizeof key, "GAMESPEED%d", i);
    keys.push_back({key, "config\\text.csv", std::string("Game speed: ") + kSpeeds[i]});
  }
  return keys;
}

}  // namespace datagen
