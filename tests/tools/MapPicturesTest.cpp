// The generated province-id maps, read back from the data folder the build wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GeneratedDataFolder.h"
#include "core/File.h"
#include "map/GameMapCodec.h"
#include "map/GameMapCreate.h"
#include "map/ProvinceFacts.h"
#include "map/ScanLineIds.h"
#include "tools/datagen/MapPictures.h"
#include "tools/datagen/World.h"

namespace {

// A file that can't be opened gives an empty vector, which the size checks of the callers then
// report.
std::vector<uint8_t> Read(const char* name) {
  std::ifstream in(GeneratedDataFolder() / "map" / name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Reads four bytes, lowest first: 01 02 00 00 gives 1 + 2 * 256 = 513. There is no bounds check,
// so the caller makes sure that at + 3 lies inside the vector. The top byte is widened to unsigned
// before its shift, since a value of 128 or more shifted by 24 doesn't fit a signed int.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// Level data is reached through the codec's class, not through the object, so it is shared between
// tests; TearDown releases it after every test, including those that never start decoding.
class MapPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    _previous = std::filesystem::current_path();
    SetDataPath();
    std::filesystem::current_path(GeneratedDataFolder());
  }
  void TearDown() override {
    codec.ShutDownDecode();
    std::filesystem::current_path(_previous);
  }
  CGameMapCodec codec;
  std::filesystem::path _previous;
};

}  // namespace

TEST_F(MapPictures, FileSizes) {
  EXPECT_EQ(Read("idgrid.tbl").size(), 184320u);
  for (int level = 0; level < 4; ++level) {
    const std::string name = "lightmap" + std::to_string(level + 1) + ".tbl";
    const std::vector<uint8_t> file = Read(name.c_str());
    const size_t entries = size_t(CGameMapCodec::EntryCount(level));
    // Guarantees that the length field read on the next line lies inside the file.
    ASSERT_GE(file.size(), 4 * entries + 4) << name;
    // The layout is a table of four-byte entries, a four-byte length and that many bytes of data.
    // With 10 entries the length stands at byte 40 and the data starts at 44.
    EXPECT_EQ(file.size(), 4 * entries + 4 + U32(file, 4 * entries)) << name;
  }
  const std::vector<uint8_t> ids = Read("id.tbl");
  ASSERT_GE(ids.size(), 4u);
  // A leading count, 11520 four-byte values (as many as the map has pixel rows), then four bytes
  // for each item counted. A count of 3 gives 4 + 46080 + 12 = 46096 bytes.
  EXPECT_EQ(ids.size(), 4 + 4 * 11520 + 4 * size_t(U32(ids, 0)));
}

// At sample pixels of every level the game's decoder (border flag clear) answers the raster's
// province. Every level's samples lie inside one raster cell, so every level is exact.
TEST_F(MapPictures, RoundTripAtSamplePixels) {
  ASSERT_TRUE(codec.InitDecode()) << codec.LoadError();
  const datagen::World& world = datagen::GeneratedWorld();
  for (int level = 0; level < 4; ++level) {
    const auto& offsets = CGameMapCodec::LevelOffsets(level);
    const size_t size = CGameMapCodec::LevelData(level).size();
    // Runs before any pixel of the level is decoded, so an offset beyond the level's data is
    // reported as such and not as a wrong province.
    for (uint32_t offset : offsets) ASSERT_LT(offset, size) << level;
    // The first column shifts from row to row, so the samples don't stay in the same columns: row
    // 1 starts at x = 7, row 30 at 210 % 13 = 2.
    for (int y = 1; y < 11520; y += 29)
      for (int x = (y * 7) % 13; x < 29952; x += 13)
        ASSERT_EQ(codec.GetId(x, y, level), world.IdAt(x, y)) << level << ": " << x << "," << y;
  }
}

// With the map view's border flag, border entries between provinces of different controllers
// turn into the border pseudo-provinces, and only on pixels at a land border.
TEST_F(MapPictures, BorderEntriesMarkBordersBetweenControllers) {
  ASSERT_TRUE(codec.InitDecode()) << codec.LoadError();
  const datagen::World& world = datagen::GeneratedWorld();
  const auto facts = datagen::WorldProvinceFacts(world);
  CGameMapCodec::SetProvinceFacts(facts.get());
  CGameMapCodec::SetMapModeSource([] { return 0x4000; });
  int borders = 0;
  // Starting at 7 in steps of 8 keeps x in the last column of an 8-pixel block, so x + 1 always
  // falls in the next block. Rows vary within their block, which is why the check below accepts a
  // difference downwards only where y & 7 is 7.
  for (int y = 1; y < 11520; y += 3)
    for (int x = 7; x < 29952; x += 8) {
      const int id = codec.GetId(x, y, 0);
      // Ids below 2608 are taken as provinces and must match the raster; the rest are border
      // pseudo-provinces.
      if (id < 2608) {
        ASSERT_EQ(id, world.IdAt(x, y));
        continue;
      }
      ++borders;
      ASSERT_EQ(id, 2609) << x << "," << y;  // viewable, style 0
      const int own = world.IdAt(x, y);
      const int right = world.IdAt(x + 1, y), below = world.IdAt(x, y + 1);
      EXPECT_TRUE(right != own || ((y & 7) == 7 && below != own)) << x << "," << y;
    }
  // The codec was given a bare pointer to an object that facts owns, so it is cleared before facts
  // goes out of scope.
  CGameMapCodec::SetProvinceFacts(nullptr);
  CGameMapCodec::SetMapModeSource(nullptr);
  EXPECT_GT(borders, 100);
}

TEST_F(MapPictures, ScanLineMapAndIdGridFollowTheRaster) {
  CScanLineIds ids;
  ASSERT_TRUE(ids.Load("map\\id.tbl")) << ids.Error();
  const datagen::World& world = datagen::GeneratedWorld();
  for (int y = 0; y < 11520; y += 17)
    for (int x = 0; x < 29952; x += 11) ASSERT_EQ(ids.GetId(x, y), world.IdAt(x, y));
  ASSERT_TRUE(codec.LoadIdGrid());
  // Cell 0: position 0 holds 0, then the cell's ids ascending.
  EXPECT_EQ(codec.GetIdGrid(0, 0, 0), 0);
  int previous = 0;
  // A 0 ends the cell's list, and 512 bounds the walk if none comes. As previous starts at 0, the
  // first id must be positive and a repeated id fails.
  for (int n = 1; n < 512 && codec.GetIdGrid(0, 0, n) != 0; ++n) {
    EXPECT_GT(codec.GetIdGrid(0, 0, n), previous);
    previous = codec.GetIdGrid(0, 0, n);
  }
  EXPECT_GT(previous, 0);
  EXPECT_EQ(codec.GetGridId(0, 0, previous) > 0, true);
}

TEST_F(MapPictures, ColourScalesRead) {
  ColorSet sets[26];
  CGameMapCreate create;
  ASSERT_EQ(create.BuildShades("palette.act", sets), 1);
  for (const ColorSet& set : sets) {
    EXPECT_EQ(set.entries[0].level, 0);
    EXPECT_EQ(set.entries[3].level, 63);
    // Each scale runs from light to dark: the entry at level 0 is at least as bright, by the sum
    // of its channels, as the one at level 63.
    EXPECT_GE(set.entries[0].red + set.entries[0].green + set.entries[0].blue,
              set.entries[3].red + set.entries[3].green + set.entries[3].blue);
  }
}
