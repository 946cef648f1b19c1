// Tests of the province-id map codec: its four levels, palettes and lightmaps.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../core/DataFolderFixture.h"
#include "SyntheticMap.h"
#include "map/GameMapCodec.h"

namespace {

// A level file image whose every block offset points at the same block.
std::vector<uint8_t> LevelOfOneBlock(int level, const std::vector<uint8_t>& block) {
  const size_t entries = size_t(CGameMapCodec::EntryCount(level));
  std::vector<uint8_t> file(4 * entries + 4, 0);
  const uint32_t size = static_cast<uint32_t>(block.size());
  std::memcpy(&file[4 * entries], &size, 4);
  file.insert(file.end(), block.begin(), block.end());
  return file;
}

// Palette entries, the last with bit 15.
std::vector<uint8_t> Palette(const std::vector<int>& values) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < values.size(); ++i) {
    const int v = values[i] | (i + 1 == values.size() ? 0x8000 : 0);
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
  }
  return out;
}

// A block split all the way down to single pixels; leaf i takes palette index index(i).
std::vector<uint8_t> FullySplitBlock(const std::vector<int>& palette,
                                     const std::function<int(int)>& index) {
  std::vector<uint8_t> block = Palette(palette);
  const int splitBits = 1 + 4 + 16 + 64 + 256;
  std::vector<uint8_t> split((splitBits + 7) / 8, 0);
  for (int i = 0; i < splitBits; ++i) split[i / 8] |= uint8_t(1 << (i % 8));
  block.insert(block.end(), split.begin(), split.end());
  const int P = static_cast<int>(palette.size());
  const int width = P <= 1 ? 0 : P == 2 ? 1 : P <= 4 ? 2 : P <= 16 ? 4 : 8;
  std::vector<uint8_t> indices((1024 * width + 7) / 8, 0);
  for (int i = 0; i < 1024 && width; ++i)
    indices[(i * width) / 8] |= uint8_t(index(i) << ((i * width) % 8));
  block.insert(block.end(), indices.begin(), indices.end());
  block.insert(block.end(), 3 * 256, 0);
  return block;
}

// Pixels of a 32 x 32 block in the decoder's visit order.
void VisitOrder(int x, int y, int level, std::vector<std::pair<int, int>>& out) {
  if (level == 1) {
    out.insert(out.end(), {{x + 1, y + 1}, {x, y + 1}, {x + 1, y}, {x, y}});
    return;
  }
  const int h = 1 << (level - 1);
  VisitOrder(x + h, y + h, level - 1, out);
  VisitOrder(x, y + h, level - 1, out);
  VisitOrder(x + h, y, level - 1, out);
  VisitOrder(x, y, level - 1, out);
}

class CodecTest : public DataFolderTest {
 protected:
  void TearDown() override {
    CGameMapCodec::SetProvinceFacts(nullptr);
    CGameMapCodec::SetMapModeSource(nullptr);
    codec.ShutDownDecode();
    DataFolderTest::TearDown();
  }
  void Install(int level, const std::vector<uint8_t>& file) {
    std::string error;
    ASSERT_TRUE(CGameMapCodec::SetLevel(level, file, "test level", error)) << error;
  }
  CGameMapCodec codec;
};

}  // namespace

TEST_F(CodecTest, EntryCountsOfTheFourLevels) {
  EXPECT_EQ(CGameMapCodec::EntryCount(0), 336960);
  EXPECT_EQ(CGameMapCodec::EntryCount(1), 84240);
  EXPECT_EQ(CGameMapCodec::EntryCount(2), 21060);
  EXPECT_EQ(CGameMapCodec::EntryCount(3), 5265);
}

TEST_F(CodecTest, OneEntryPaletteAnswersItsProvinceEverywhere) {
  // Province 7, split byte 0, three light bytes: six bytes, no leaf index bytes.
  const std::vector<uint8_t> block = {0x07, 0x80, 0x00, 0x15, 0x00, 0x00};
  for (int level = 0; level < 4; ++level) Install(level, LevelOfOneBlock(level, block));
  for (int level = 0; level < 4; ++level)
    for (auto [x, y] : {std::pair{5, 5}, {29951, 11519}, {-1, 100}, {29952, 7000}, {15000, 1}})
      EXPECT_EQ(codec.GetId(x, y, level), 7) << level << " " << x << "," << y;
}

TEST_F(CodecTest, LeafIndexWidthFollowsThePaletteSize) {
  std::vector<std::pair<int, int>> order;
  VisitOrder(0, 0, 5, order);
  for (int P : {1, 2, 3, 4, 5, 16, 17}) {
    std::vector<int> palette;
    for (int i = 0; i < P; ++i) palette.push_back(100 + i);
    auto index = [P](int leaf) { return (leaf * 7) % P; };
    Install(0, LevelOfOneBlock(0, FullySplitBlock(palette, index)));
    for (int leaf = 0; leaf < 1024; leaf += 37) {
      const auto [bx, by] = order[leaf];
      EXPECT_EQ(codec.GetId(64 + bx, 320 + by, 0), 100 + index(leaf)) << P << " leaf " << leaf;
    }
  }
}

TEST_F(CodecTest, GetIdAtTheEdgesOfThePlane) {
  // Column c of the plane is province 1 + c / 32 (mod 4) at level 0.
  std::vector<uint8_t> data;
  for (int k = 0; k < 4; ++k) {
    const std::vector<uint8_t> block = {uint8_t(1 + k), 0x80, 0x00, 0x00, 0x00, 0x00};
    data.insert(data.end(), block.begin(), block.end());
  }
  const size_t entries = size_t(CGameMapCodec::EntryCount(0));
  std::vector<uint8_t> file(4 * entries + 4, 0);
  for (size_t e = 0; e < entries; ++e) {
    const uint32_t offset = uint32_t(6 * ((e % 936) % 4));
    std::memcpy(&file[4 * e], &offset, 4);
  }
  const uint32_t size = static_cast<uint32_t>(data.size());
  std::memcpy(&file[4 * entries], &size, 4);
  file.insert(file.end(), data.begin(), data.end());
  Install(0, file);
  const int last = codec.GetId(29951, 50, 0);
  EXPECT_EQ(last, 1 + (935 % 4));
  EXPECT_EQ(codec.GetId(-1, 50, 0), last);
  EXPECT_EQ(codec.GetId(29952, 50, 0), codec.GetId(0, 50, 0));
  EXPECT_EQ(codec.GetId(0, 50, 0), 1);
  // Row 0 counts as off the plane until its block is decoded for another row.
  codec.bBlockCacheInvalid = true;
  EXPECT_EQ(codec.GetId(40, 0, 0), 0);
  EXPECT_EQ(codec.GetId(40, 5, 0), 2);
  EXPECT_EQ(codec.GetId(40, 0, 0), 2);
  EXPECT_EQ(codec.GetId(40, 11520, 0), 0);
  EXPECT_EQ(codec.GetId(40, -3, 0), 0);
}

TEST_F(CodecTest, BorderEntriesResolveByTheMapModeAndControllers) {
  synthetic::Facts facts;
  CGameMapCodec::SetProvinceFacts(&facts);
  static int flags = 0;
  CGameMapCodec::SetMapModeSource([] { return flags; });
  // Palette: 11 (controller 1), border of entry 0 to neighbour k, style s.
  auto border = [](int k, int style) { return 0x4000 | (4 << 8) | (k << 1) | style; };
  struct Case {
    int province, k, style, flags, expected;
    const char* what;
  };
  // 11's neighbours: 10 (same controller), 12 (other), 15 (other), ocean, lake (not usable).
  const Case cases[] = {
      {11, 1, 0, 0x4000, 2609, "other controller, viewable"},
      {11, 1, 1, 0x4000, 2608, "style 1"},
      {11, 0, 0, 0x4000, 11, "same controller"},
      {11, 1, 0, 0, 11, "flag clear"},
      {11, 9, 0, 0x4000, 11, "beyond the usable count: last usable, the ocean, no controller"},
      {13, 2, 0, 0x4000, 2611, "not viewable"},
      {60, 0, 0, 0x4000, 60, "no usable neighbour"},
  };
  for (const Case& c : cases) {
    flags = c.flags;
    facts.controller[synthetic::kOcean] = c.province == 11 && c.k == 9 ? 1 : 0;
    Install(0, LevelOfOneBlock(0, [&] {
              std::vector<uint8_t> b = Palette({c.province, border(c.k, c.style)});
              b.insert(b.end(), {0x00, 0x01, 0, 0, 0});  // one leaf, index 1
              return b;
            }()));
    codec.bBlockCacheInvalid = true;
    EXPECT_EQ(codec.GetId(100, 100, 0), c.expected) << c.what;
  }
}

TEST_F(CodecTest, DamagedFilesAreRefusedNamingTheFile) {
  const std::vector<uint8_t> good = {0x07, 0x80, 0x00, 0x00, 0x00, 0x00};
  struct Case {
    std::vector<uint8_t> file;
    const char* fault;
  };
  std::vector<uint8_t> unterminated(600, 0x01);  // 300 entries, none with bit 15
  std::vector<uint8_t> tooLong;
  for (int i = 0; i < 513; ++i) tooLong.insert(tooLong.end(), {0x01, 0x00});
  tooLong.insert(tooLong.end(), {0x01, 0x80, 0, 0, 0, 0});
  std::vector<uint8_t> offsetBeyond = LevelOfOneBlock(0, good);
  offsetBeyond[4 * 1000] = 6;  // block 1000 starts at the end of the data
  std::vector<uint8_t> shortData = LevelOfOneBlock(0, good);
  shortData.pop_back();
  const Case cases[] = {
      {std::vector<uint8_t>(100, 0), "shorter than its block offset table"},
      {shortData, "block data size"},
      {offsetBeyond, "block offset beyond"},
      {LevelOfOneBlock(0, {0x07, 0x00}), "palette runs past"},
      {LevelOfOneBlock(0, unterminated), "palette runs past"},
      {LevelOfOneBlock(0, tooLong), "palette too long"},
      // A border entry naming entry -1 (bits 8..13 below 4), and one naming a later entry.
      {LevelOfOneBlock(0, {0x07, 0x00, 0x00, 0xC2, 0, 0, 0}), "no earlier palette entry"},
      {LevelOfOneBlock(0, {0x00, 0xC5, 0x07, 0x80, 0, 0, 0, 0}), "no earlier palette entry"},
      // Three entries, 2-bit indexes: one leaf with index 3.
      {LevelOfOneBlock(0, {1, 0, 2, 0, 3, 0x80, 0x00, 0x03, 0, 0, 0}), "leaf index beyond"},
      {LevelOfOneBlock(0, {0x07, 0x80, 0xFF}), "split bits run past"},
      {LevelOfOneBlock(0, {0x07, 0x80, 0x00, 0x00}), "light values run past"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(CGameMapCodec::SetLevel(0, c.file, "map\\lightmap1.tbl", error)) << c.fault;
    EXPECT_NE(error.find("map\\lightmap1.tbl"), std::string::npos) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    EXPECT_FALSE(CGameMapCodec::IsLevelLoaded(0));
    EXPECT_EQ(codec.GetId(100, 100, 0), 0) << "an unloaded level answers 0";
  }
}

TEST_F(CodecTest, InitDecodeNamesAMissingOrBadLevel) {
  const std::vector<uint8_t> good = {0x07, 0x80, 0x00, 0x00, 0x00, 0x00};
  auto write = [&](int level, const std::vector<uint8_t>& bytes) {
    WriteFile("map/lightmap" + std::to_string(level + 1) + ".tbl",
              std::string(bytes.begin(), bytes.end()));
  };
  write(0, LevelOfOneBlock(0, good));
  write(1, LevelOfOneBlock(1, good));
  write(2, LevelOfOneBlock(2, good));
  EXPECT_FALSE(codec.InitDecode());
  EXPECT_NE(codec.LoadError().find("lightmap4.tbl"), std::string::npos) << codec.LoadError();
  EXPECT_FALSE(CGameMapCodec::IsLevelLoaded(0));
  std::vector<uint8_t> bad = LevelOfOneBlock(3, good);
  bad[0] = 200;
  write(3, bad);
  EXPECT_FALSE(codec.InitDecode());
  EXPECT_NE(codec.LoadError().find("lightmap4.tbl"), std::string::npos) << codec.LoadError();
  write(3, LevelOfOneBlock(3, good));
  EXPECT_TRUE(codec.InitDecode()) << codec.LoadError();
  EXPECT_EQ(codec.GetId(1234, 5678, 3), 7);
  // The stand-in files have the sizes the data folder expects.
  EXPECT_EQ(ReadFile("map/lightmap1.tbl").size(), 1347850u);
  EXPECT_EQ(ReadFile("map/lightmap4.tbl").size(), 21070u);
}

TEST_F(CodecTest, IdGridIsReadWholeOrRefused) {
  EXPECT_FALSE(codec.LoadIdGrid());
  EXPECT_NE(codec.LoadError().find("idgrid.tbl"), std::string::npos);
  std::vector<uint32_t> grid(46080, 0);
  grid[(3 * 6 + 2) * 512 + 1] = 42;  // cell of x 6,144.., y 4,096..
  WriteFile("map/idgrid.tbl", std::string(reinterpret_cast<const char*>(grid.data()), 184319));
  EXPECT_FALSE(codec.LoadIdGrid());
  WriteFile("map/idgrid.tbl", std::string(reinterpret_cast<const char*>(grid.data()), 184320));
  ASSERT_TRUE(codec.LoadIdGrid());
  EXPECT_EQ(codec.GetGridId(6144, 4096, 42), 1);
  EXPECT_EQ(codec.GetGridId(6144, 4096, 43), 0);
  EXPECT_EQ(codec.GetIdGrid(6144 - 29952, 4096, 1), 42);
  // An id outside the province slots refuses the whole grid: none of it is kept.
  for (const uint32_t bad : {2612u, 99999u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(bad);
    std::vector<uint32_t> broken = grid;
    broken[46079] = bad;
    WriteFile("map/idgrid.tbl", std::string(reinterpret_cast<const char*>(broken.data()), 184320));
    EXPECT_FALSE(codec.LoadIdGrid());
    EXPECT_EQ(codec.LoadError(), "\"map\\idgrid.tbl\": entry 46079 holds id " +
                                     std::to_string(bad) + ", outside 0..2611");
    EXPECT_EQ(codec.GetIdGrid(6144 - 29952, 4096, 1), 0);
  }
  grid[46079] = 2611;
  WriteFile("map/idgrid.tbl", std::string(reinterpret_cast<const char*>(grid.data()), 184320));
  EXPECT_TRUE(codec.LoadIdGrid());
}

TEST_F(CodecTest, DrawingAFlatBlockShadesEveryPixelAlike) {
  synthetic::Facts facts;
  CGameMapCodec::SetProvinceFacts(&facts);
  for (int i = 0; i < 128 * 64; ++i) CGameMapCodec::ColorShades32[i] = uint16_t(i);
  // Province 12 (light 12, texture 12), one leaf of light 20.
  Install(0, LevelOfOneBlock(0, {12, 0x80, 0x00, 20, 0, 0}));
  std::memset(CGameMapCodec::ShadowBuffer, 20, sizeof CGameMapCodec::ShadowBuffer);
  std::vector<uint16_t> surface(32 * 40, 0);
  CGameMapCodec::DecompressBlock(0, 0, 0);
  codec.pDrawTarget = surface.data();
  codec.nDrawPitch = 40 * 2;
  codec.BlockDrawClear(0, 0, 0, 0, 5);
  const uint16_t expected = uint16_t((20 - 12 + 47) * 64 + 12);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(surface[y * 40 + x], expected) << x << "," << y;
  EXPECT_EQ(surface[35], 0) << "nothing beyond the block";
  EXPECT_EQ(CGameMapCodec::Light[31 * 64 + 31], 12);
  // The edge protocol's corner: the last light value of the block just decoded.
  CGameMapCodec::DecompressBlock(0, 0, 0);
  codec.BottomRightDraw(0, 0, 0);
  EXPECT_EQ(CGameMapCodec::ShadowBuffer[32 * 64 + 32], 20);
  // A left edge of one leaf interpolates from its light towards the corner below it.
  CGameMapCodec::ShadowBuffer[32 * 64 + 32] = 52;
  CGameMapCodec::DecompressBlock(0, 0, 0);
  codec.LeftDraw(0, 0, 5);
  for (int row = 0; row < 32; ++row)
    EXPECT_EQ(CGameMapCodec::ShadowBuffer[row * 64 + 32], 20 + row);
  CGameMapCodec::DecompressBlock(0, 0, 0);
  codec.TopDraw(0, 0, 5);
  for (int col = 0; col < 32; ++col)
    EXPECT_EQ(CGameMapCodec::ShadowBuffer[32 * 64 + col], 20 + col);
  EXPECT_EQ(CGameMapCodec::RangeCheck[0], 4);
  EXPECT_EQ(CGameMapCodec::RangeCheck[200], 72);
  EXPECT_EQ(CGameMapCodec::RangeCheck[511], 127);
}

// The compressor and the decoder over the synthetic world: at sample pixels of every level the
// decoder answers the world's province, exactly at level 0, and every offset lies in the data.
TEST_F(CodecTest, RoundTripOfEveryLevel) {
  synthetic::Facts facts;
  CScanLineIds ids;
  const std::vector<uint8_t> table = synthetic::IdTable();
  ASSERT_TRUE(ids.Parse(table.data(), table.size(), "map\\id.tbl")) << ids.Error();
  synthetic::Borders borders;
  for (int level = 0; level < 4; ++level) {
    const int s = 1 << level;
    synthetic::Light light(s);
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(CGameMapCodec::CompressLevel(ids, facts, light, &borders, s, file, error)) << error;
    Install(level, file);
    const auto& offsets = CGameMapCodec::LevelOffsets(level);
    const size_t dataSize = CGameMapCodec::LevelData(level).size();
    for (uint32_t offset : offsets) ASSERT_LT(offset, dataSize);
  }
  for (int level = 0; level < 4; ++level) {
    const int s = 1 << level;
    int checked = 0;
    for (int y = 1; y < 11520; y += 37 * s)
      for (int x = 0; x < 29952; x += (x > 5200 && x < 29600 ? 523 : 7) * s) {
        const int cx = x & -s, cy = y & -s;
        bool uniform = true;
        for (int j = 0; j < s && uniform; ++j)
          for (int i = 0; i < s && uniform; ++i)
            uniform = synthetic::IdAt(cx + i, cy + j) == synthetic::IdAt(cx, cy);
        if (!uniform) continue;
        ASSERT_EQ(codec.GetId(x, y, level), synthetic::IdAt(cx, cy))
            << level << ": " << x << "," << y;
        ++checked;
      }
    EXPECT_GT(checked, 2000) << level;
  }
  // Border pixels too resolve to their own province with the border flag clear.
  for (int y = 1500; y < 1600; ++y)
    for (int x = 1980; x < 2020; ++x) ASSERT_EQ(codec.GetId(x, y, 0), synthetic::IdAt(x, y));
}

namespace {

// Flat light everywhere.
class FlatLight : public CGameMapCodec::LightSource {
 public:
  void Row(int, uint8_t* out) override { std::memset(out, 100, 29952 / 8); }
};

// Every pixel a border of style 1.
class AllBorders : public CGameMapCodec::BorderSource {
 public:
  uint8_t Border(int, int) override { return 2; }
};

}  // namespace

TEST_F(CodecTest, CompressorBlocksAtTheCoarsestLevel) {
  synthetic::Facts facts;
  // Ocean everywhere but the first two blocks of level 3: the first half 10, half 11, the
  // second all 11.
  std::vector<CGameMapCreate::Span> spans;
  for (int y = 0; y < 11520; ++y) {
    CGameMapCreate::Span a, b, c;
    a.y = b.y = c.y = uint16_t(y);
    a.id = y < 256 ? 10 : synthetic::kOcean;
    b.id = y < 256 ? 11 : synthetic::kOcean;
    c.id = synthetic::kOcean;
    b.x = 128, c.x = 512;
    spans.insert(spans.end(), {a, b, c});
  }
  std::vector<uint8_t> table, file;
  std::string error;
  ASSERT_TRUE(CGameMapCreate::WriteIdTable(spans, table, error)) << error;
  CScanLineIds ids;
  ASSERT_TRUE(ids.Parse(table.data(), table.size(), "map\\id.tbl"));
  FlatLight light;
  AllBorders borders;
  ASSERT_TRUE(CGameMapCodec::CompressLevel(ids, facts, light, &borders, 8, file, error)) << error;
  Install(3, file);
  const auto& offsets = CGameMapCodec::LevelOffsets(3);
  const auto& data = CGameMapCodec::LevelData(3);
  // The light value of raw 100: 63 - (102 >> 2) = 38.
  const std::vector<uint8_t> whole11 = {11, 0x80, 0x00, 38, 0, 0};
  const std::vector<uint8_t> ocean = {synthetic::kOcean, 0x80, 0x00, 38, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(data.begin() + offsets[1], data.begin() + offsets[1] + 6), whole11)
      << "one palette entry: the first block's entries were cleared";
  EXPECT_EQ(std::vector<uint8_t>(data.begin() + offsets[2], data.begin() + offsets[2] + 6), ocean);
  EXPECT_EQ(offsets[3] - offsets[2], 6u);
  EXPECT_EQ(data.size(), offsets.back() + 6);
  // The first block: two entries in order of first use (the bottom-right quarter first), no
  // border entries at this scale.
  EXPECT_EQ(data[0] | data[1] << 8, 11);
  EXPECT_EQ(data[2] | data[3] << 8, 10 | 0x8000);
  EXPECT_EQ(codec.GetId(100, 100, 3), 10);
  EXPECT_EQ(codec.GetId(200, 100, 3), 11);
  EXPECT_EQ(codec.GetId(300, 100, 3), 11);
  EXPECT_EQ(codec.GetId(600, 100, 3), synthetic::kOcean);
}

namespace {

// Flat light but the last sample column, darker.
class DarkLastColumn : public CGameMapCodec::LightSource {
 public:
  void Row(int, uint8_t* out) override {
    std::memset(out, 100, 29952 / 8);
    out[29952 / 8 - 1] = 20;
  }
};

}  // namespace

TEST_F(CodecTest, TheFirstBlockColumnTakesItsLeftEdgeFromTheLastColumn) {
  synthetic::Facts facts;
  std::vector<uint8_t> table, file;
  std::string error;
  ASSERT_TRUE(CGameMapCreate::WriteIdTable(
      [] {
        std::vector<CGameMapCreate::Span> all(11520);
        for (int y = 0; y < 11520; ++y) all[y].y = uint16_t(y), all[y].id = synthetic::kOcean;
        return all;
      }(),
      table, error));
  CScanLineIds ids;
  ASSERT_TRUE(ids.Parse(table.data(), table.size(), "map\\id.tbl"));
  DarkLastColumn light;
  ASSERT_TRUE(CGameMapCodec::CompressLevel(ids, facts, light, nullptr, 8, file, error)) << error;
  Install(3, file);
  // Samples 0 and 1 of every row are replaced by the last column's value: light 58, not 38.
  for (auto [x, expected] : {std::pair{0, 58}, {256, 38}, {29952 - 256, 38}}) {
    CGameMapCodec::DecompressBlock(x, 300, 3);
    codec.BottomRightDraw(0, 0, 0);
    EXPECT_EQ(CGameMapCodec::ShadowBuffer[32 * 64 + 32], expected) << x;
  }
}
