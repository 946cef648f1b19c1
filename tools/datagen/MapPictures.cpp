// The province-id maps drawn from the generated raster: the scan-line map through the
// map-building tool's writer, the lightmaps through the game's own compressor (one level per
// thread), the id grid and the colour scales. The full-resolution picture is never held: ids
// come as runs of cells, light and borders a row at a time.
#include "tools/datagen/MapPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "core/Random.h"
#include "map/GameMapCodec.h"
#include "map/GameMapCreate.h"
#include "map/ProvinceFacts.h"
#include "map/ScanLineIds.h"
#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/World.h"

namespace datagen {
namespace {

constexpr uint32_t kLightSeed = 0x4C494748;  // this family's own stream
constexpr int kSeaLight = 128;               // raw byte of the sea: light 31

bool WriteBytes(const std::filesystem::path& root, const std::string& name,
                const std::vector<uint8_t>& bytes, std::string& error) {
  return WriteDataFile(root, name, std::string(bytes.begin(), bytes.end()), error);
}

bool IsLand(const World& world, int id) { return id != 0 && !world.Province(id).water; }

// The world's provinces as the compressor's border rule and the decoder see them.
class WorldFacts : public CProvinceFacts {
 public:
  explicit WorldFacts(const World& world) : _world(world) {}
  int Terrain(int id) const override { return _world.Province(id).terrain; }
  int NeighbourCount(int id) const override {
    return static_cast<int>(_world.Province(id).neighbours.size());
  }
  int Neighbour(int id, int index) const override {
    const auto& list = _world.Province(id).neighbours;
    return index >= 0 && index < int(list.size()) ? list[index].id : 0;
  }
  int UsableNeighbourCount(int id) const override { return _world.Province(id).usableCount; }
  int Light(int) const override { return 15; }
  int Texture(int id) const override {
    const WorldProvince& p = _world.Province(id);
    return p.water ? 23 : p.owner % 23;
  }
  bool IsViewable(int) const override { return true; }
  bool IsOffMap(int id) const override { return !_world.Province(id).real; }
  bool SameController(int a, int b) const override {
    return _world.Province(a).owner == _world.Province(b).owner;
  }

 private:
  const World& _world;
};

// Light at the cell corners (raw bytes): the sea flat, plains with gentle noise, hills and
// mountains with steep random slopes. Pixels interpolate the corners of their cell.
class LightField {
 public:
  explicit LightField(const World& world)
      : _corners(size_t(World::kCellsX) * (World::kCellsY + 1)) {
    CRandom random(kLightSeed);
    for (int cy = 0; cy <= World::kCellsY; ++cy)
      for (int cx = 0; cx < World::kCellsX; ++cx) {
        const int draw = random.Next();  // one draw per corner, land or not
        int sum = 0, count = 0, amplitude = 0;
        for (int dy = -1; dy <= 0; ++dy)
          for (int dx = -1; dx <= 0; ++dx) {
            const int y = std::clamp(cy + dy, 0, World::kCellsY - 1);
            const int x = (cx + dx + World::kCellsX) % World::kCellsX;
            const int id = world.CellId(x, y);
            if (!IsLand(world, id)) continue;
            const int terrain = world.Province(id).terrain;
            sum += Base(terrain);
            amplitude = std::max(amplitude, Amplitude(terrain));
            ++count;
          }
        int value = kSeaLight;
        if (count) value = sum / count + (draw % (2 * amplitude + 1)) - amplitude;
        _corners[size_t(cy) * World::kCellsX + cx] =
            static_cast<uint8_t>(std::clamp(value, 0, 255));
      }
  }

  int Corner(int cx, int cy) const {
    if (cx >= World::kCellsX) cx -= World::kCellsX;
    return _corners[size_t(cy) * World::kCellsX + cx];
  }

 private:
  static int Base(int terrain) {
    static const int kBase[kTerrainCount] = {110, 125, 95, 80, 135, 100, 130, 105, 128, 128, 110};
    return kBase[terrain >= 0 && terrain < kTerrainCount ? terrain : 0];
  }
  static int Amplitude(int terrain) {
    switch (terrain) {
      case kMountain: return 60;
      case kHills: return 28;
      case kForest:
      case kJungle: return 10;
      default: return 5;
    }
  }
  std::vector<uint8_t> _corners;
};

const LightField& Field(const World& world) {
  static const LightField field(world);
  return field;
}

// A level's samples, for the compressor.
class LevelLight : public CGameMapCodec::LightSource {
 public:
  LevelLight(const World& world, int s) : _world(world), _s(s) {}
  void Row(int y, uint8_t* out) override { LightRow(_world, _s, y, out); }

 private:
  const World& _world;
  int _s;
};

// Style-0 borders where the right or lower pixel is another land province; coasts unmarked.
class WorldBorders : public CGameMapCodec::BorderSource {
 public:
  explicit WorldBorders(const World& world) : _world(world) {}
  uint8_t Border(int x, int y) override {
    if ((x & 7) != 7 && (y & 7) != 7) return 0;
    const int cx = (x >> 3) % World::kCellsX, cy = y >> 3;
    const int id = _world.CellId(cx, cy);
    if (!IsLand(_world, id)) return 0;
    if ((x & 7) == 7) {
      const int right = _world.CellId((cx + 1) % World::kCellsX, cy);
      if (right != id && IsLand(_world, right)) return 1;
    }
    if ((y & 7) == 7 && cy + 1 < World::kCellsY) {
      const int below = _world.CellId(cx, cy + 1);
      if (below != id && IsLand(_world, below)) return 1;
    }
    return 0;
  }
  void Row(int x, int y, int step, int count, uint8_t* out) override {
    std::fill(out, out + count, uint8_t(0));
    // Only the last column and the last row of a cell can be borders; even pixels never are.
    if (((x | step | y) & 1) == 0) return;
    if ((y & 7) == 7) {
      for (int i = 0; i < count; ++i) out[i] = Border(x + i * step, y);
      return;
    }
    for (int i = 0; i < count; ++i)
      if (((x + i * step) & 7) == 7) out[i] = Border(x + i * step, y);
  }

 private:
  const World& _world;
};

std::vector<uint8_t> IdGrid(const World& world) {
  std::vector<uint8_t> bytes(46080 * 4, 0);
  for (int gx = 0; gx < 15; ++gx)
    for (int gy = 0; gy < 6; ++gy) {
      std::vector<bool> seen(kProvinceSlots, false);
      const int cx1 = std::min(World::kCellsX, (gx + 1) * 256);
      const int cy1 = std::min(World::kCellsY, (gy + 1) * 256);
      for (int cy = gy * 256; cy < cy1; ++cy)
        for (int cx = gx * 256; cx < cx1; ++cx) seen[world.CellId(cx, cy)] = true;
      // Position 0 holds 0; the cell's ids follow in ascending order.
      int position = 1;
      const size_t cell = size_t(gx) * 6 + gy;
      for (int id = 1; id < kProvinceSlots && position < 512; ++id)
        if (seen[id]) {
          const size_t at = 4 * (cell * 512 + position++);
          bytes[at] = uint8_t(id & 0xFF);
          bytes[at + 1] = uint8_t(id >> 8);
        }
    }
  return bytes;
}

// The colour a scale value shows once the game has read it: the scale reader darkens the middle
// tones (c x (c / 256 x 0.6 + 0.5) x 0.9); the inverse gives the value to write for a wanted one.
double ScaleValueFor(double shown) {
  constexpr double a = 0.9 * 0.6 / 256, b = 0.45;
  return (-b + std::sqrt(b * b + 4 * a * shown)) / (2 * a);
}

// What each set shows on plain land (rows 52 to 72 of the shade table, where the light of plains,
// forests and hills puts them): sets 0-22 a light form of the colour name of the same index, so
// that every country of the political map reads at a glance; 23 the sea; 24 and 25 dark border
// tones. The same sets colour the terrain, weather and diplomatic modes.
const int kShown[26][3] = {{75, 75, 80},    {110, 185, 100}, {210, 198, 150}, {140, 200, 240},
                           {205, 205, 205}, {220, 175, 130}, {170, 160, 75},  {236, 204, 80},
                           {160, 158, 155}, {240, 232, 150}, {185, 185, 185}, {95, 165, 150},
                           {115, 130, 225}, {245, 140, 175}, {240, 240, 240}, {150, 105, 75},
                           {222, 90, 85},   {160, 215, 115}, {245, 185, 100}, {185, 140, 100},
                           {80, 95, 180},   {175, 80, 95},   {240, 145, 55},  {62, 98, 150},
                           {60, 55, 50},    {40, 40, 50}};

std::vector<uint8_t> ColorScales() {
  static const int kLevels[4] = {0, 20, 40, 63};
  // Lighter on the sunny slopes (towards white), the colour itself on plains, darker in the
  // shade of mountains.
  auto point = [](int shown, int e) {
    switch (e) {
      case 0: return shown + (255 - shown) * 0.35;
      case 1: return double(shown);
      case 2: return shown * 0.9;
      default: return shown * 0.55;
    }
  };
  std::string text;
  char row[96];
  for (int set = 0; set < 26; ++set) {
    std::snprintf(row, sizeof row, "colour set %d\r\nred;green;blue;level\r\n", set);
    text += row;
    for (int e = 0; e < 4; ++e) {
      int value[3];
      for (int c = 0; c < 3; ++c)
        value[c] = std::min(255, int(std::lround(ScaleValueFor(point(kShown[set][c], e)))));
      std::snprintf(row, sizeof row, "%d;%d;%d;%d\r\n", value[0], value[1], value[2], kLevels[e]);
      text += row;
    }
  }
  return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace

Rgb8 ScaleShownColour(int set) {
  const int* c = kShown[set >= 0 && set < 26 ? set : 0];
  return Rgb8{uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2])};
}

std::unique_ptr<CProvinceFacts> WorldProvinceFacts(const World& world) {
  return std::make_unique<WorldFacts>(world);
}

void LightRow(const World& world, int s, int y, uint8_t* out) {
  const LightField& field = Field(world);
  // Positions in sixteenths of a cell: each sample's centre, where a bilinear field takes its
  // mean over the sample.
  const int py = 2 * y * s + s;
  const int cy = std::min(py / 16, World::kCellsY - 1);
  const int fy = py / 16 >= World::kCellsY ? 15 : py % 16;
  const int perCell = World::kCellSize / s;
  for (int cx = 0; cx < World::kCellsX; ++cx) {
    const int a = field.Corner(cx, cy), b = field.Corner(cx + 1, cy);
    const int c = field.Corner(cx, cy + 1), d = field.Corner(cx + 1, cy + 1);
    uint8_t* cell = out + cx * perCell;
    if (a == b && b == c && c == d) {
      std::fill(cell, cell + perCell, static_cast<uint8_t>(a));
      continue;
    }
    for (int i = 0; i < perCell; ++i) {
      const int fx = 2 * i * s + s;  // within the cell, 1..15
      const int top = a * (16 - fx) + b * fx;
      const int bottom = c * (16 - fx) + d * fx;
      cell[i] = static_cast<uint8_t>((top * (16 - fy) + bottom * fy + 128) / 256);
    }
  }
}

std::vector<uint8_t> IdTable(const World& world) {
  std::vector<CGameMapCreate::Span> spans;
  for (int cy = 0; cy < World::kCellsY; ++cy) {
    // One cell row's runs, repeated on its eight lines.
    std::vector<CGameMapCreate::Span> row;
    int previous = -1;
    for (int cx = 0; cx < World::kCellsX; ++cx) {
      const int id = world.CellId(cx, cy);
      if (id == previous) continue;
      CGameMapCreate::Span span;
      span.x = static_cast<uint16_t>(cx * World::kCellSize);
      span.id = static_cast<uint16_t>(id);
      row.push_back(span);
      previous = id;
    }
    for (int line = 0; line < World::kCellSize; ++line)
      for (CGameMapCreate::Span span : row) {
        span.y = static_cast<uint16_t>(cy * World::kCellSize + line);
        spans.push_back(span);
      }
  }
  std::vector<uint8_t> bytes;
  std::string error;
  CGameMapCreate::WriteIdTable(std::move(spans), bytes, error);
  return bytes;
}

bool WriteMapPictures(const std::filesystem::path& root, std::string& error) {
  const World& world = GeneratedWorld();
  const std::vector<uint8_t> table = IdTable(world);
  if (!WriteBytes(root, "map\\id.tbl", table, error)) return false;
  if (!WriteBytes(root, "map\\idgrid.tbl", IdGrid(world), error)) return false;
  if (!WriteBytes(root, "map\\colorscales.csv", ColorScales(), error)) return false;

  Field(world);  // built once, before the threads share it
  const WorldFacts facts(world);
  std::vector<uint8_t> levels[CGameMapCodec::kLevels];
  std::string errors[CGameMapCodec::kLevels];
  bool ok[CGameMapCodec::kLevels] = {};
  std::vector<std::thread> threads;
  for (int level = 0; level < CGameMapCodec::kLevels; ++level)
    threads.emplace_back([&, level] {
      CScanLineIds ids;
      if (!ids.Parse(table.data(), table.size(), "map\\id.tbl")) {
        errors[level] = ids.Error();
        return;
      }
      LevelLight light(world, 1 << level);
      WorldBorders borders(world);
      ok[level] = CGameMapCodec::CompressLevel(ids, facts, light, &borders, 1 << level,
                                               levels[level], errors[level]);
    });
  for (std::thread& thread : threads) thread.join();
  for (int level = 0; level < CGameMapCodec::kLevels; ++level) {
    char name[32];
    std::snprintf(name, sizeof name, "lightmap%d.tbl", level + 1);
    if (!ok[level]) {
      error = std::string("map\\") + name + ": " + errors[level];
      return false;
    }
    // The game's own loader checks what was written.
    std::string check;
    if (!CGameMapCodec::SetLevel(level, levels[level], name, check)) {
      error = check;
      return false;
    }
    if (!WriteBytes(root, std::string("map\\") + name, levels[level], error)) return false;
  }
  CGameMapCodec::ShutDownDecode();
  return true;
}

}  // namespace datagen
