// The country shields: a shield outline filled with the country's colour in four lights
// (normal, highlighted, pressed, greyed), the tag written across it, in one shared palette.
#include "tools/datagen/Shields.h"

#include <algorithm>

#include "country/Country.h"
#include "country/CountryDB.h"
#include "tools/datagen/CountryTable.h"
#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/GameTables.h"
#include "tools/datagen/Glyphs.h"
#include "tools/datagen/World.h"

namespace datagen {
namespace {

// Palette layout: 0 transparent green, 1 black, 2 white ink, 3 dark ink, 4-15 greys, then a
// block of 16 shades per country.
constexpr int kWhiteInk = 2, kDarkInk = 3, kFirstBlock = 16, kBlockSize = 16;
constexpr int kMaxCountries = (256 - kFirstBlock) / kBlockSize;
// Shade steps inside a block: 0-11 dark to light (7 the colour itself), 12-15 greyed.
constexpr int kBase = 7;

struct FrameLook {
  int fill, outline, labelShift;
};
// Normal, highlighted, pressed (darker, the label one pixel down and right), greyed.
constexpr FrameLook kLooks[kShieldFrames] = {{kBase, 2, 0}, {10, 5, 0}, {4, 0, 1}, {14, 12, 0}};

uint8_t U8(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// The game's colour of a colour name, read from the game's own table through one row of it.
Rgb8 GameColour(const std::string& tag, const std::string& name) {
  const int id = CCountryDB::TagToID(tag.c_str());
  const int saved = DBCountries[id].color;
  DBCountries[id].color = CCountryDB::GetColor(name.c_str());
  const uint32_t rgb = CVXCountry::GetCountryColor(id);
  DBCountries[id].color = saved;
  return Rgb8{U8(rgb & 255), U8(rgb >> 8 & 255), U8(rgb >> 16 & 255)};
}

bool Playable(const std::string& tag) {
  for (const CountryTag& c : kPlayableCountries)
    if (tag == c.tag) return true;
  return false;
}

Rgb8 Shade(Rgb8 c, int step) {
  if (step <= kBase) {
    // From 30 % of the colour up to the colour.
    const int num = 30 + 70 * step / kBase;
    return Rgb8{U8(c.r * num / 100), U8(c.g * num / 100), U8(c.b * num / 100)};
  }
  if (step < 12) {
    // Towards white, half way at step 11.
    const int t = step - kBase;
    return Rgb8{U8(c.r + (255 - c.r) * t / 8), U8(c.g + (255 - c.g) * t / 8),
                U8(c.b + (255 - c.b) * t / 8)};
  }
  // Greyed: the colour's lightness, softened towards a middle grey.
  const int light = (c.r * 30 + c.g * 59 + c.b * 11) / 100;
  const int grey = (light + 128) / 2 * (70 + 10 * (step - 12)) / 100;
  return Rgb8{U8(grey), U8(grey), U8(grey)};
}

// Half the shield's width on a row: straight sides over the upper half, then curving in to the
// point at the bottom.
bool Inside(int x, int y) {
  const int w = kShieldWidth, h = kShieldHeight;
  const int straight = h * 11 / 20;
  double half = w / 2.0;
  if (y >= straight) {
    const double t = double(y - straight + 1) / (h - straight);
    half *= 1.0 - t * t;
  }
  const double dx = x + 0.5 - w / 2.0;
  return y >= 0 && y < h && dx > -half && dx < half;
}

void PaintFrame(std::vector<uint8_t>& pixels, int frame, int block, uint8_t ink,
                const std::vector<Glyph>& label, int labelWidth) {
  const int pitch = kShieldWidth * kShieldFrames, left = frame * kShieldWidth;
  const FrameLook& look = kLooks[frame];
  for (int y = 0; y < kShieldHeight; ++y)
    for (int x = 0; x < kShieldWidth; ++x) {
      if (!Inside(x, y)) continue;
      const bool edge = x == 0 || y == 0 || x == kShieldWidth - 1 || !Inside(x - 1, y) ||
                        !Inside(x + 1, y) || !Inside(x, y - 1) || !Inside(x, y + 1);
      pixels[static_cast<size_t>(y) * pitch + left + x] =
          static_cast<uint8_t>(block + (edge ? look.outline : look.fill));
    }
  // The label only where it fits inside the outline.
  if (labelWidth > kShieldWidth - 8) return;
  int pen = (kShieldWidth - labelWidth) / 2 + look.labelShift;
  const int baseline = kShieldHeight * 2 / 5 + look.labelShift;
  for (const Glyph& g : label) {
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        const int px = pen + g.left + x, py = baseline - g.top + y;
        if (!g.ink[static_cast<size_t>(y) * g.width + x]) continue;
        if (px < 2 || px >= kShieldWidth - 2 || py < 2 || py >= kShieldHeight - 2) continue;
        if (!Inside(px - 2, py) || !Inside(px + 2, py) || !Inside(px, py + 2)) continue;
        pixels[static_cast<size_t>(py) * pitch + left + px] = ink;
      }
    pen += g.advance;
  }
}

}  // namespace

std::vector<ShieldCountry> ShieldCountries() {
  // Read back from the table's own bytes, so the shields follow whatever rows it has.
  const std::string table = CountryTableBytes();
  std::vector<ShieldCountry> countries;
  size_t at = table.find("\r\n");  // past the header row
  while (at != std::string::npos && at + 2 < table.size()) {
    const size_t start = at + 2, end = table.find("\r\n", start);
    const std::string row = table.substr(start, end == std::string::npos ? end : end - start);
    at = end;
    if (row == "END") break;
    const size_t a = row.find(';'), b = a == std::string::npos ? a : row.find(';', a + 1);
    if (b == std::string::npos) continue;
    const std::string tag = row.substr(0, a), colour = row.substr(a + 1, b - a - 1);
    // The palette has room for 15 countries: the full-size world's shields and flags are those
    // of the playable countries and the rebels (the others show the stand-in picture).
    if (GeneratedWorld().Size() == WorldSize::kFull && tag != "REB" && !Playable(tag)) continue;
    countries.push_back({tag, GameColour(tag, colour)});
  }
  return countries;
}

int ShieldFillIndex(int country) { return kFirstBlock + country * kBlockSize + kBase; }

Palette256 ShieldPalette() {
  Palette256 p{};
  p[0] = Rgb8{0, 255, 0};
  p[1] = Rgb8{0, 0, 0};
  p[kWhiteInk] = Rgb8{255, 255, 255};
  p[kDarkInk] = Rgb8{24, 24, 24};
  for (int i = 4; i < kFirstBlock; ++i) p[i] = Rgb8{U8(i * 16), U8(i * 16), U8(i * 16)};
  const std::vector<ShieldCountry> countries = ShieldCountries();
  const int used = std::min(static_cast<int>(countries.size()), kMaxCountries);
  for (int c = 0; c < used; ++c)
    for (int s = 0; s < kBlockSize; ++s)
      p[kFirstBlock + c * kBlockSize + s] = Shade(countries[c].colour, s);
  // Unused entries: a grey ramp, never the transparent green.
  for (int i = kFirstBlock + used * kBlockSize; i < 256; ++i)
    p[i] = Rgb8{U8(i - 64), U8(i - 64), U8(i - 64)};
  return p;
}

bool WriteShields(const std::filesystem::path& root, std::string& error) {
  const std::vector<ShieldCountry> countries = ShieldCountries();
  if (static_cast<int>(countries.size()) > kMaxCountries) {
    error = "shields: more countries than the shield palette has room for";
    return false;
  }
  GlyphSource glyphs("DejaVuSans-Bold.ttf", 11);
  if (!glyphs.IsOpen()) {
    error = glyphs.Error();
    return false;
  }
  const Palette256 palette = ShieldPalette();
  if (!WriteDataFile(root, "gfx\\palette\\shield palette.bmp",
                     EncodeBmp8(1, 1, {kWhiteInk}, palette, false), error))
    return false;
  for (size_t c = 0; c < countries.size(); ++c) {
    const ShieldCountry& country = countries[c];
    std::vector<Glyph> label;
    int labelWidth = 0;
    for (char ch : country.tag) {
      label.push_back(glyphs.Render(static_cast<uint8_t>(ch)));
      labelWidth += label.back().advance;
    }
    const Rgb8 k = country.colour;
    // Dark ink on light colours, white on dark ones.
    const uint8_t ink = (k.r * 30 + k.g * 59 + k.b * 11) / 100 > 140 ? kDarkInk : kWhiteInk;
    const int block = kFirstBlock + static_cast<int>(c) * kBlockSize;
    std::vector<uint8_t> pixels(static_cast<size_t>(kShieldWidth) * kShieldFrames * kShieldHeight,
                                0);
    for (int frame = 0; frame < kShieldFrames; ++frame)
      PaintFrame(pixels, frame, block, ink, label, labelWidth);
    const std::string name = "gfx\\map\\shields\\shield_" + country.tag + ".bmp";
    if (!WriteDataFile(
            root, name,
            EncodeBmp8(kShieldWidth * kShieldFrames, kShieldHeight, pixels, palette, true), error))
      return false;
  }
  return true;
}

}  // namespace datagen
