// The pictures units show on the map besides their counters (the counter strip and its size
// mark, the direction arrows, the defence mark, the exile and retreat flags, the selection frame
// and the aboard icons), the landscape pictures and the table "map\SpriteDB.csv" that places a
// landscape picture in some land provinces.
#include "tools/datagen/UnitMapPictures.h"

#include <cstdlib>
#include <vector>

#include "tools/datagen/BmpWriter.h"
#include "tools/datagen/World.h"

namespace datagen {

namespace {

// 0 transparent green, 1 black edge, 2 white marks, 3.. the pictures' own colours.
Palette256 PicturePalette() {
  Palette256 p{};
  p[0] = Rgb8{0, 255, 0};
  p[1] = Rgb8{0, 0, 0};
  p[2] = Rgb8{255, 255, 255};
  const Rgb8 colours[] = {{150, 140, 110}, {200, 60, 50},  {230, 200, 60},  {60, 150, 220},
                          {120, 170, 90},  {130, 110, 90}, {210, 190, 140}, {90, 120, 80},
                          {110, 150, 70},  {40, 110, 50}};
  for (size_t i = 0; i < std::size(colours); ++i) p[3 + i] = colours[i];
  return p;
}

struct Picture {
  const char* name;
  int width, height, frames;
  uint8_t fill;
};

// Frames side by side, each a filled box with a black edge and, on its middle row, one white
// mark per frame number (so frames can be told apart).
std::vector<uint8_t> Paint(const Picture& p) {
  const int w = p.width * p.frames;
  std::vector<uint8_t> pixels(size_t(w) * p.height, 0);
  for (int f = 0; f < p.frames; ++f)
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const bool edge = y == 0 || y == p.height - 1 || x == 0 || x == p.width - 1;
        const bool mark = y == p.height / 2 && x >= 1 && x - 1 < f && x < p.width - 1;
        pixels[size_t(y) * w + f * p.width + x] = edge ? 1 : (mark ? 2 : p.fill);
      }
  return pixels;
}

constexpr Picture kPictures[] = {
    {"gfx\\map\\vlt_counter_strip.bmp", 20, 14, 30, 3},
    {"gfx\\map\\vlt_counter_size.bmp", 20, 4, 4, 5},
    {"gfx\\map\\direction_counter.bmp", 10, 10, 8, 5},
    {"gfx\\map\\direction_counter_battle.bmp", 10, 10, 8, 4},
    {"gfx\\map\\defense.bmp", 8, 10, 1, 6},
    {"gfx\\map\\flags\\flag_exiled.bmp", 24, 16, 25, 8},
    {"gfx\\map\\flags\\flag_retreat.bmp", 24, 16, 25, 4},
    {"gfx\\interface\\team_select.bmp", 48, 11, 1, 0},  // a frame: what it marks shows through
    {"gfx\\interface\\soldiers_on_boat.bmp", 10, 8, 1, 7},
    {"gfx\\interface\\plane_on_boat.bmp", 10, 8, 1, 6},
    // The landscapes' first variants, by terrain 0 to 6.
    {"gfx\\map\\landscape\\Plains0.bmp", 16, 12, 1, 9},
    {"gfx\\map\\landscape\\trees0.bmp", 16, 12, 1, 12},
    {"gfx\\map\\landscape\\Mountain0.bmp", 16, 12, 1, 8},
    {"gfx\\map\\landscape\\Desert0.bmp", 16, 12, 1, 9},
    {"gfx\\map\\landscape\\Marsh0.bmp", 16, 12, 1, 10},
    {"gfx\\map\\landscape\\hills0.bmp", 16, 12, 1, 11},
    {"gfx\\map\\landscape\\djungle0.bmp", 16, 12, 1, 12},
};

// Every seventh land province with a terrain that has a picture gets one picture, 12 pixels
// right of its building point. Rows end in CR LF; the last row too.
std::string SpriteTable(const World& world) {
  std::string table = "name;x;y;province;comment\r\n";
  int n = 0;
  for (int id : world.LandProvinces()) {
    const WorldProvince& p = world.Province(id);
    if (p.terrain < 0 || p.terrain > 6 || n++ % 7 != 0) continue;
    table += "landscape;" + std::to_string(p.building.x + 12) + ";" + std::to_string(p.building.y) +
             ";" + std::to_string(id) + ";-\r\n";
  }
  return table;
}

}  // namespace

std::vector<TextKey> UnitMapKeys() {
  const std::vector<std::pair<const char*, const char*>> words = {
      {"INVINCIBLE", "Invincible"},
      {"VERYSTRONG", "Very strong"},
      {"STRONG", "Strong"},
      {"DISCIPLINED", "Disciplined"},
      {"WEAK", "Weak"},
      {"BREAKING", "Breaking"},
      {"PANIC", "Panic"},
      {"T_DIVISION", "division"},
      {"T_DIVISIONS", "divisions"},
      {"T_AIR_DIVISION", "air division"},
      {"T_AIR_DIVISIONS", "air divisions"},
      {"T_ARMY_CORPS", "army corps"},
      {"T_AIR_WING", "air wing"},
      {"T_AIR_WINGS", "air wings"},
      {"T_CAPITAL_SHIP", "capital ship"},
      {"T_CAPITAL_SHIPS", "capital ships"},
      {"T_SQUADRON", "squadron"},
      {"T_SQUADRONS", "squadrons"},
      {"NAME_INFANTRY", "infantry"},
      {"NAME_CAVALRY", "cavalry"},
      {"NAME_ARMOR", "armour"},
      {"NAME_FIGHTER", "fighter"},
      {"T_BOMBER", "bomber"},
      {"CORE_SCREENS", "%d capital ships, %d screens"},
      {"DIGIN_MSG", "(dug in %d)"},
  };
  std::vector<TextKey> keys;
  for (const auto& [key, english] : words) keys.push_back({key, "config\\text.csv", english});
  return keys;
}

bool WriteUnitMapPictures(const std::filesystem::path& root, std::string& error) {
  const Palette256 palette = PicturePalette();
  for (const Picture& picture : kPictures)
    if (!WriteDataFile(root, picture.name,
                       EncodeBmp8(picture.width * picture.frames, picture.height, Paint(picture),
                                  palette, true),
                       error))
      return false;
  return WriteDataFile(root, "map\\SpriteDB.csv", SpriteTable(GeneratedWorld()), error);
}

}  // namespace datagen
