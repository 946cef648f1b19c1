// The minimap "gfx\interface\minimap.bmp" (the world at one pixel per 128, land in its owner's
// tone, sea blue) and "minimap_day.bmp" (a band twice as wide: day, dusk, night, dawn).
#include "tools/datagen/MapViewPictures.h"

#include <vector>

#include "tools/datagen/BmpWriter.h"
#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/World.h"

namespace datagen {

namespace {

constexpr int kScale = 128;
constexpr int kWidth = World::kWidth / kScale;    // 234
constexpr int kHeight = World::kHeight / kScale;  // 90

// Land tones by owner, distinct enough to tell countries apart on the minimap.
constexpr Rgb8 kOwnerTones[] = {{170, 150, 110}, {200, 70, 70}, {70, 100, 200}, {120, 120, 120},
                                {230, 150, 50},  {80, 170, 80}, {70, 180, 180}, {160, 80, 160},
                                {210, 210, 90},  {130, 90, 50}, {230, 230, 230}};

std::vector<Rgb8> MiniMapPixels(const World& world) {
  std::vector<Rgb8> pixels(size_t(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const WorldProvince& p =
          world.Province(world.IdAt(x * kScale + kScale / 2, y * kScale + kScale / 2));
      Rgb8 colour{40, 80, 160};  // sea
      if (!p.water && p.real) colour = kOwnerTones[size_t(p.owner) % std::size(kOwnerTones)];
      pixels[size_t(y) * kWidth + x] = colour;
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

}  // namespace

bool WriteMapViewPictures(const std::filesystem::path& root, std::string& error) {
  const World& world = GeneratedWorld();
  const std::string minimap = EncodeBmp24(kWidth, kHeight, MiniMapPixels(world));
  const std::string band = EncodeBmp24(kWidth * 2, kHeight, DayNightPixels());
  return WriteDataFile(root, "gfx\\interface\\minimap.bmp", minimap, error) &&
         WriteDataFile(root, "gfx\\interface\\minimap_day.bmp", band, error);
}

}  // namespace datagen
