// Tests of the map-building tool's code: shades, colour scales and the maps it builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/DataFolderFixture.h"
#include "map/GameMapCreate.h"
#include "map/ScanLineIds.h"

namespace {

class GameMapCreateTest : public DataFolderTest {
 protected:
  // Map, Spans and CuePoint are static, so what one test paints or collects would still be there
  // for the next: a leftover set bit, for example, makes a fill stop early.
  void TearDown() override {
    CGameMapCreate::Map.clear();
    CGameMapCreate::Spans.clear();
    CGameMapCreate::CuePoint.clear();
    DataFolderTest::TearDown();
  }
  // Each set takes six lines: two that carry no values, then four entries. BuildShades wants 26
  // complete sets, so a smaller count makes a short file.
  static std::string Scales(int sets, const char* entry) {
    std::string text;
    for (int s = 0; s < sets; ++s) {
      text += "set;\r\n;\r\n";
      for (int e = 0; e < 4; ++e) text += std::string(entry) + "\r\n";
    }
    return text;
  }
  CGameMapCreate create;
};

}  // namespace

TEST_F(GameMapCreateTest, BuildShadesAdjustsEveryComponent) {
  WriteFile("map/colorscales.csv", Scales(26, "255;0;128;40"));
  ColorSet sets[26];
  ASSERT_EQ(create.BuildShades("palette.act", sets), 1);
  for (const ColorSet& set : sets)
    for (const ColorEntry& e : set.entries) {
      // The factor grows with the component: 255 / 256 * 0.6 + 0.5 = 1.09765625, then times 0.9.
      // Blue works alike: 128 gives 0.8, so about 92.16. Its tight tolerance needs the float
      // rounding of both factors written out.
      EXPECT_NEAR(e.red, 255 * 1.09765625 * 0.9, 1e-5);
      EXPECT_EQ(e.green, 0.0);
      EXPECT_NEAR(e.blue, 128 * float(128 * 0.00390625 * 0.6 + 0.5) * 0.8999999761581421, 1e-9);
      EXPECT_EQ(e.level, 40);
    }
}

TEST_F(GameMapCreateTest, BuildShadesReportsAMissingOrShortFile) {
  ColorSet sets[26];
  // A marker value: 25 sets can be read before the shortage shows, yet none of them may reach the
  // caller's array.
  sets[0].entries[0].red = 7;
  EXPECT_EQ(create.BuildShades("palette.act", sets), 0);
  WriteFile("map/colorscales.csv", Scales(25, "1;2;3;4"));
  EXPECT_EQ(create.BuildShades("palette.act", sets), 0);
  EXPECT_EQ(sets[0].entries[0].red, 7) << "the sets stay as they were";
}

TEST_F(GameMapCreateTest, SpansSortMergeAndWrite) {
  using Span = CGameMapCreate::Span;
  auto S = [](int x, int y, int id) {
    Span s;
    s.x = uint16_t(x), s.y = uint16_t(y), s.id = uint16_t(id);
    // The line sits above bit 15 and x stays below 32,768, so ordering by key orders by line
    // first, then by x.
    s.key = uint32_t(x) + (uint32_t(y) << 15);
    return s;
  };
  // An end marker and a start at one place: the province wins; a continuation merges.
  std::vector<Span> spans = {S(10, 3, 0), S(0, 3, 7), S(10, 3, 8),
                             S(40, 3, 0), S(0, 5, 9), S(30, 5, 9)};
  // Both have the same key, so the id decides: 8 sorts before the end marker 0.
  EXPECT_LT(CGameMapCreate::compare(&spans[2], &spans[0]), 0);
  EXPECT_GT(CGameMapCreate::compare(&spans[0], &spans[2]), 0);
  EXPECT_EQ(CGameMapCreate::compare(&spans[0], &spans[0]), 0);
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(CGameMapCreate::WriteIdTable(spans, bytes, error)) << error;
  CScanLineIds ids;
  ASSERT_TRUE(ids.Parse(bytes.data(), bytes.size(), "map\\id.tbl")) << ids.Error();
  // LineStarts holds indexes into the runs: line y owns those from entry y up to entry y + 1.
  const uint32_t line3 = ids.LineStarts()[3];
  const auto& runs = ids.Runs();
  EXPECT_EQ(ids.LineStarts()[4] - line3, 4u);  // 7 at 0, 8 at 10, 0 at 40, terminator
  EXPECT_EQ(runs[line3 + 1].x, 10);
  EXPECT_EQ(runs[line3 + 1].id, 8);
  EXPECT_EQ(runs[line3 + 2].x, 40);
  EXPECT_EQ(ids.LineStarts()[6] - ids.LineStarts()[5], 2u) << "9 from 0, then the terminator";
  // A line nothing reached: (0, 0) and the terminator (29,952, 0).
  EXPECT_EQ(ids.LineStarts()[1] - ids.LineStarts()[0], 2u);
  EXPECT_EQ(runs[ids.LineStarts()[0] + 1].x, 29952);
  EXPECT_EQ(bytes.size(), 4 + 4 * 11520 + 4 * size_t(runs.size()));
}

TEST_F(GameMapCreateTest, FloodFillFillsARegionAcrossTheSeam) {
  using C = CGameMapCreate;
  C::Map.assign(size_t(C::kRowBytes) * C::kHeight, 0);
  // A box of border pixels: lines 10 and 20 set, a wall at x = 100; the region wraps at x = 0.
  for (int x = 0; x < C::kWidth; ++x) {
    // The second argument is the byte offset of the row, not the line number.
    C::PutPixel(x, 10 * C::kRowBytes);
    C::PutPixel(x, 20 * C::kRowBytes);
  }
  for (int y = 11; y < 20; ++y) {
    C::PutPixel(100, y * C::kRowBytes);
    C::PutPixel(29000, y * C::kRowBytes);
  }
  C::Span seed;
  seed.x = 5, seed.y = 15, seed.id = 42;
  C::Span outside = seed;
  outside.x = 200;
  C::CuePoint.assign(1, seed);
  // The size is read again on each pass, so cue points appended during a fill are visited too;
  // indexing also survives the vector growing.
  for (size_t i = 0; i < C::CuePoint.size(); ++i) create.FloodFill(C::CuePoint[i]);
  EXPECT_EQ(create.FloodFill(seed), 0) << "already filled";
  C::Span off = seed;
  off.y = 11520;
  EXPECT_EQ(create.FloodFill(off), 0);
  EXPECT_TRUE(C::TransPixel(29951, 12 * C::kRowBytes)) << "continued across the seam";
  EXPECT_TRUE(C::TransPixel(29001, 19 * C::kRowBytes));
  EXPECT_FALSE(C::TransPixel(28999, 15 * C::kRowBytes));
  EXPECT_FALSE(C::TransPixel(outside.x, 15 * C::kRowBytes));
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(C::WriteIdTable(C::Spans, bytes, error)) << error;
  CScanLineIds ids;
  ASSERT_TRUE(ids.Parse(bytes.data(), bytes.size(), "map\\id.tbl")) << ids.Error();
  EXPECT_EQ(ids.GetId(0, 15), 42);
  EXPECT_EQ(ids.GetId(99, 19), 42);
  // A wall pixel has its bit set just as a filled one does, so only the spans tell them apart: it
  // belongs to none and reads 0.
  EXPECT_EQ(ids.GetId(100, 15), 0);
  EXPECT_EQ(ids.GetId(29001, 11), 42);
  EXPECT_EQ(ids.GetId(5, 10), 0);
}

TEST_F(GameMapCreateTest, ColourHelpers) {
  CGameMapCreate::PaletteEntry palette[256] = {};
  palette[3] = {10, 20, 30, 0};
  palette[9] = {10, 20, 30, 0};
  // Entries 3 and 9 are equally near; the lower index wins.
  EXPECT_EQ(CGameMapCreate::find_closest(11, 20, 30, palette), 3);
  EXPECT_EQ(CGameMapCreate::transform(0x00AABBCC), 0xBBAA);
  EXPECT_DOUBLE_EQ(CGameMapCreate::fpow(0.125), 0.5);
  // Zero lands on the constant of the linear branch, not on the cube root used for 0.125.
  EXPECT_DOUBLE_EQ(CGameMapCreate::fpow(0.0), 16.0 / 116.0);
  EXPECT_EQ(create.LoadSprites(), 0);
}
