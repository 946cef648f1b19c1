// The minimap "gfx\interface\minimap.bmp" (the world at one pixel per 144, land in its owner's
// colour of the political map, the sea in the sea's), "minimap_day.bmp" (a band twice as wide: day,
// dusk, night, dawn), and the provinces' map symbols under "gfx\map" (and the national circle) with
// their palettes: each frame a small filled shape in the symbol's colour with a black outline,
// frames told apart by a notch per frame number; and the bursts "gfx\map\flak.bmp" and
// "gfx\map\nuke_blast.bmp" with their palettes.
#include "tools/datagen/MapViewPictures.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "country/CountryDB.h"
#include "tools/datagen/BmpWriter.h"
#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/MapPictures.h"
#include "tools/datagen/World.h"

namespace datagen {

namespace {

// The minimap fits between its corner (8, 664), the zoom buttons at x 230 and the map-mode
// buttons at y 744.
constexpr int kScale = 144;
constexpr int kWidth = World::kWidth / kScale;    // 208
constexpr int kHeight = World::kHeight / kScale;  // 80

// Land in its owner's colour of the political map (without owner in that of land without one),
// the sea in the sea's.
std::vector<Rgb8> MiniMapPixels(const World& world) {
  std::vector<Rgb8> pixels(size_t(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const WorldProvince& p =
          world.Province(world.IdAt(x * kScale + kScale / 2, y * kScale + kScale / 2));
      int set = kSeaColourSet;
      if (!p.water && p.real) {
        const WorldCountry* owner = world.Country(p.owner);
        set = owner ? CCountryDB::GetColor(owner->colour.c_str()) : kNoOwnerColourSet;
      }
      pixels[size_t(y) * kWidth + x] = ScaleShownColour(set);
    }
  return pixels;
}

// Day on the left and right quarters (pure green, the key colour: the map shows through), night
// in the middle half, darkest at the centre.
std::vector<Rgb8> DayNightPixels() {
  const int width = kWidth * 2;
  std::vector<Rgb8> pixels(size_t(width) * kHeight);
  for (int x = 0; x < width; ++x) {
    const int d = x < width / 2 ? x : width - x;  // 0 at the edges, width / 2 in the middle
    const Rgb8 colour = d < width / 4 ? Rgb8{0, 255, 0}
                                      : Rgb8{uint8_t(60 - (d - width / 4) / 3),
                                             uint8_t(60 - (d - width / 4) / 3), 90};
    for (int y = 0; y < kHeight; ++y) pixels[size_t(y) * width + x] = colour;
  }
  return pixels;
}

// Palette of the symbols: 0 transparent green, 1 black (outline), 2 white (notches), then one
// colour per symbol.
struct Symbol {
  const char* name;
  int frames;
  Rgb8 colour;
};

constexpr int kSymbolSize = 12;
constexpr Symbol kSymbols[] = {
    {"gfx\\map\\city.bmp", 1, {230, 200, 40}},
    {"gfx\\map\\harbour.bmp", 4, {40, 120, 220}},
    {"gfx\\map\\airfield.bmp", 2, {150, 150, 160}},
    {"gfx\\map\\coastal_fortification.bmp", 1, {120, 90, 60}},
    {"gfx\\map\\fortification.bmp", 1, {90, 70, 50}},
    {"gfx\\map\\victory_point.bmp", 1, {250, 240, 120}},
    {"gfx\\map\\antiair.bmp", 1, {200, 60, 60}},
    {"gfx\\map\\industry.bmp", 1, {110, 110, 110}},
    {"gfx\\map\\nuke.bmp", 1, {120, 230, 60}},
    {"gfx\\map\\radar.bmp", 1, {60, 200, 200}},
    {"gfx\\map\\rocket.bmp", 1, {220, 120, 220}},
    {"gfx\\map\\beach.bmp", 48, {230, 210, 150}},
    {"gfx\\map\\storm.bmp", 19, {80, 80, 120}},
    {"gfx\\map\\blizzard.bmp", 19, {220, 230, 255}},
    {"gfx\\map\\rain.bmp", 19, {70, 110, 200}},
    {"gfx\\map\\snow.bmp", 19, {245, 245, 250}},
    {"gfx\\interface\\map_supply.bmp", 1, {200, 160, 60}},
    {"gfx\\interface\\profsmall.bmp", 3, {240, 240, 200}},
    {"gfx\\interface\\hq.bmp", 1, {230, 60, 60}},
    {"gfx\\interface\\dot_red.bmp", 1, {230, 30, 30}},
    {"gfx\\interface\\dot_pink.bmp", 1, {250, 150, 190}},
    {"gfx\\interface\\map_circle.bmp", 1, {240, 110, 30}},
};

Palette256 SymbolPalette() {
  Palette256 p{};
  p[0] = Rgb8{0, 255, 0};
  p[1] = Rgb8{0, 0, 0};
  p[2] = Rgb8{255, 255, 255};
  size_t i = 3;
  for (const Symbol& symbol : kSymbols) p[i++] = symbol.colour;
  return p;
}

// Frames side by side; each a diamond of the symbol's colour with a black edge and, along its
// top, one white notch per frame number (up to ten).
std::vector<uint8_t> PaintSymbol(int frames, uint8_t fill) {
  const int w = kSymbolSize * frames, h = kSymbolSize;
  std::vector<uint8_t> pixels(size_t(w) * h, 0);
  const int c = kSymbolSize / 2;
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < kSymbolSize; ++x) {
        const int d = std::abs(x - c) + std::abs(y - c);
        uint8_t& at = pixels[size_t(y) * w + f * kSymbolSize + x];
        if (d < c - 1)
          at = fill;
        else if (d == c - 1)
          at = 1;
        if (y == c && x >= 2 && x - 2 < std::min(f, 8)) at = 2;
      }
  return pixels;
}

// Unit counters: a strip of four frames per picture under "gfx\\map\\units\\bmp", and the
// sprite files naming them in "GFX/Map/Units" (written in the lower case of the rest of the
// folder: the game finds names whatever their case), with their type, action and facing as codes.
// The file without codes is the picture of every counter that has none of its own.
constexpr int kCounterWidth = 40, kCounterHeight = 28, kCounterFrames = 4;
constexpr struct {
  const char* file;  // the sprite file's name
  const char* strip;
  Rgb8 colour;
} kCounters[] = {
    {"x.spr", "counter_none.bmp", {150, 150, 150}},
    {"t-infantry a-stand d-e.spr", "counter_infantry.bmp", {120, 140, 90}},
    {"t-panzer a-stand d-e.spr", "counter_panzer.bmp", {90, 100, 110}},
    {"t-fighter a-stand d-e.spr", "counter_fighter.bmp", {150, 180, 220}},
    {"t-destroyer a-stand d-e.spr", "counter_destroyer.bmp", {60, 80, 130}},
};

std::string CounterScript(const char* strip) {
  return std::string("sprite = {\r\n\tbitmap = \"") + strip +
         "\"\r\n\tframes = 4\r\n\torigin = { x = 20 y = 14 }\r\n\tspeed = 25\r\n}\r\n";
}

bool WriteCounters(const std::filesystem::path& root, std::string& error) {
  Palette256 palette{};
  palette[0] = Rgb8{0, 255, 0};
  palette[1] = Rgb8{0, 0, 0};
  palette[2] = Rgb8{255, 255, 255};
  for (size_t i = 0; i < std::size(kCounters); ++i) palette[3 + i] = kCounters[i].colour;
  for (size_t i = 0; i < std::size(kCounters); ++i) {
    const int w = kCounterWidth * kCounterFrames, h = kCounterHeight;
    std::vector<uint8_t> pixels(size_t(w) * h, 0);
    for (int f = 0; f < kCounterFrames; ++f)
      for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < kCounterWidth - 2; ++x) {
          const bool edge = y == 2 || y == h - 3 || x == 2 || x == kCounterWidth - 3;
          const bool mark = y == h / 2 && x >= 6 && x < 6 + 4 * (f + 1);  // the frame's number
          pixels[size_t(y) * w + f * kCounterWidth + x] = edge ? 1 : (mark ? 2 : uint8_t(3 + i));
        }
    if (!WriteDataFile(root, std::string("gfx\\map\\units\\bmp\\") + kCounters[i].strip,
                       EncodeBmp8(w, h, pixels, palette, true), error))
      return false;
    if (!WriteDataFile(root, std::string("gfx\\map\\units\\") + kCounters[i].file,
                       CounterScript(kCounters[i].strip), error))
      return false;
  }
  // A counter shows its country's picture, else the neutral one (MIN) of its kind: the four
  // kinds the pictures fall back to, standing, walking and firing in every facing.
  const struct {
    const char* type;
    const char* strip;
  } kNeutral[] = {{"infantry", "counter_infantry.bmp"},
                  {"panzer", "counter_panzer.bmp"},
                  {"fighter", "counter_fighter.bmp"},
                  {"destroyer", "counter_destroyer.bmp"}};
  const char* const kFacings[] = {"n", "ne", "e", "se", "s", "sw", "w", "nw"};
  for (const auto& kind : kNeutral) {
    const std::string stem = std::string("gfx\\map\\units\\c-min t-") + kind.type;
    std::vector<std::string> names = {stem + " a-stand.spr", stem + " a-fire.spr"};
    for (const char* facing : kFacings) {
      names.push_back(stem + " a-walk d-" + facing + ".spr");
      names.push_back(stem + " a-fire d-" + facing + ".spr");
    }
    for (const std::string& name : names)
      if (!WriteDataFile(root, name, CounterScript(kind.strip), error)) return false;
  }
  return true;
}

// A burst: frames of a puff that flashes and then spreads into smoke; flak is small and quick, a
// nuclear blast large and long. Their palette: 0 transparent green, 1 black, smoke greys up to
// 127, fire from red to pale yellow above.
struct Burst {
  int size, frames, flash;
};
constexpr Burst kFlak{32, 20, 5};
constexpr Burst kNukeBlast{64, 116, 30};

Palette256 BurstPalette() {
  Palette256 p{};
  p[0] = Rgb8{0, 255, 0};
  p[1] = Rgb8{0, 0, 0};
  for (int i = 2; i < 128; ++i) {
    const auto grey = uint8_t(60 + (i - 2) * 150 / 125);
    p[size_t(i)] = Rgb8{grey, grey, uint8_t(grey + (255 - grey) / 8)};
  }
  for (int i = 128; i < 256; ++i) {
    const int t = i - 128;  // 0 .. 127
    p[size_t(i)] = Rgb8{uint8_t(std::min(255, 180 + t)), uint8_t(40 + t * 200 / 127),
                        uint8_t(t > 90 ? (t - 90) * 4 : 0)};
  }
  return p;
}

// The puff grows from an eighth of the frame to nearly its half; while it flashes its core is
// hottest, afterwards its smoke lightens outwards and thins to a sparse pattern in the last
// frames.
std::vector<uint8_t> PaintBurst(const Burst& b) {
  const int w = b.size * b.frames, h = b.size, c = b.size / 2;
  const int first = b.size / 8, last = b.size / 2 - 1;
  std::vector<uint8_t> pixels(size_t(w) * h, 0);
  for (int f = 0; f < b.frames; ++f) {
    const int radius = first + f * (last - first) / (b.frames - 1);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < b.size; ++x) {
        const int d2 = (x - c) * (x - c) + (y - c) * (y - c);
        if (d2 > radius * radius) continue;
        const int depth = 127 - 127 * d2 / (radius * radius);  // 127 at the centre, 0 at the rim
        uint8_t colour;
        if (f < b.flash) {
          colour = uint8_t(128 + depth * (b.flash - f) / b.flash);
        } else {
          const int thinning = f - (b.frames - 6);  // the last six frames fade out
          if (thinning > 0 && (x + y * 3 + f) % 7 < thinning) continue;
          colour = uint8_t(2 + (127 - depth) * 125 / 127);
        }
        pixels[size_t(y) * w + f * b.size + x] = colour;
      }
  }
  return pixels;
}

}  // namespace

bool WriteMapViewPictures(const std::filesystem::path& root, std::string& error) {
  const World& world = GeneratedWorld();
  const std::string minimap = EncodeBmp24(kWidth, kHeight, MiniMapPixels(world));
  const std::string band = EncodeBmp24(kWidth * 2, kHeight, DayNightPixels());
  if (!WriteDataFile(root, "gfx\\interface\\minimap.bmp", minimap, error) ||
      !WriteDataFile(root, "gfx\\interface\\minimap_day.bmp", band, error))
    return false;
  const Palette256 palette = SymbolPalette();
  const std::vector<uint8_t> swatch(16, 3);
  for (const char* name : {"buildings_palette.bmp", "beach_palette.bmp", "production_palette.bmp",
                           "map_circle_palette.bmp"})
    if (!WriteDataFile(root, std::string("gfx\\palette\\") + name,
                       EncodeBmp8(4, 4, swatch, palette, false), error))
      return false;
  // The movement arrows' colours: a ramp per kind from the ribbon's left edge to its right,
  // dark and light.
  const struct {
    const char* kind;
    Rgb8 colour;
  } arrows[] = {{"move", {60, 160, 60}},
                {"attack", {200, 50, 40}},
                {"retreat", {210, 170, 40}},
                {"support", {60, 110, 210}}};
  for (const auto& arrow : arrows)
    for (int light = 0; light < 2; ++light) {
      Palette256 ramp{};
      for (int i = 0; i < 256; ++i) {
        const int scale = (light ? 160 : 80) + i * 95 / 255;
        auto channel = [&](uint8_t c) { return uint8_t(std::min(255, c * scale / 160)); };
        ramp[size_t(i)] =
            Rgb8{channel(arrow.colour.r), channel(arrow.colour.g), channel(arrow.colour.b)};
      }
      const std::string name =
          std::string("gfx\\palette\\") + arrow.kind + (light ? "_light.bmp" : "_dark.bmp");
      if (!WriteDataFile(root, name, EncodeBmp8(4, 4, swatch, ramp, false), error)) return false;
    }
  uint8_t fill = 3;
  for (const Symbol& symbol : kSymbols)
    if (!WriteDataFile(root, symbol.name,
                       EncodeBmp8(kSymbolSize * symbol.frames, kSymbolSize,
                                  PaintSymbol(symbol.frames, fill++), palette, true),
                       error))
      return false;
  const Palette256 fire = BurstPalette();
  const struct {
    const char* picture;
    const char* palette;
    Burst burst;
  } bursts[] = {{"gfx\\map\\flak.bmp", "gfx\\palette\\flak_palette.bmp", kFlak},
                {"gfx\\map\\nuke_blast.bmp", "gfx\\palette\\nuke_blast_palette.bmp", kNukeBlast}};
  for (const auto& b : bursts)
    if (!WriteDataFile(root, b.picture,
                       EncodeBmp8(b.burst.size * b.burst.frames, b.burst.size, PaintBurst(b.burst),
                                  fire, true),
                       error) ||
        !WriteDataFile(root, b.palette, EncodeBmp8(1, 1, {2}, fire, false), error))
      return false;
  return WriteCounters(root, error);
}

}  // namespace datagen
