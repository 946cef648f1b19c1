// The map view object: wrapped distances, zooming at its limits, the shade table's fixed rows,
// each colour mode's rule over a few provinces, selection and blocked provinces.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/NotBuilt.h"
#include "country/CountryDB.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/MapDecode.h"
#include "mapview/MapViewInstall.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/graphics/BmpFiles.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/tools/GeneratedDataFolder.h"
#include "tools/datagen/GameTables.h"

namespace {

TEST(GameMapDistance, ShortestWayAlongTheWrappingAxis) {
  struct Case {
    int a, b, expected;
  } cases[] = {
      {0, 0, 0},       {100, 300, 200},   {300, 100, -200},   {10, 29900, -62},
      {29900, 10, 62}, {0, 14976, 14976}, {0, 14977, -14975},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CGameMapBase::Distance(c.a, c.b), c.expected) << c.a << "," << c.b;
}

class GameMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CVideo::pBackBuffer = &back;
    CGameMapProvince::AllocateProvinces();
    map = new CGameMap;  // a window of 800 x 768 over the 1,024 x 768 back buffer
    CGameMap::nSelected = 0;
  }
  void TearDown() override {
    delete map;
    CGameMapProvince::FreeProvinces();
    CVideo::pBackBuffer = nullptr;
    CGameMap::nSelected = 0;
  }
  MapViewState state;
  CImage back{1024, 768, 16};
  CGameMap* map = nullptr;
};

TEST_F(GameMapTest, ZoomStopsAtItsLevelsAndWhenTheLimitedWidthWouldFit) {
  EXPECT_FALSE(map->ZoomIn());
  EXPECT_TRUE(map->ZoomOut());
  EXPECT_EQ(CGameMapBase::nZoomLevel, 1);
  EXPECT_TRUE(map->ZoomOut());
  EXPECT_TRUE(map->ZoomOut());
  EXPECT_FALSE(map->ZoomOut());
  EXPECT_EQ(CGameMapBase::nZoomLevel, 3);
  EXPECT_TRUE(map->ZoomIn());
  // 3,000 pixels wide: at level 2 that is 750 screen pixels, not wider than the 800 of the window.
  map->SetScrollWindow(1000, 1000, 4000, 3000);
  EXPECT_FALSE(map->ZoomOut());
  EXPECT_EQ(CGameMapBase::nZoomLevel, 2);
  EXPECT_EQ(CGameMapBase::nFocusX, 2500);
  map->SetScrollWindow(-1, 0, 0, 0);
  EXPECT_TRUE(CGameMapBase::RotationEnabled);
}

TEST_F(GameMapTest, TheShadeTableFadesToParchmentAndDarkGrey) {
  // Scales not loaded: every point is black at row 0.
  map->RecalcColors();
  const uint16_t* table = MapDecode::ShadeTable();
  EXPECT_EQ(table[0 * 64 + 5], CVideo::TrueToHigh(226, 220, 180));
  EXPECT_EQ(table[3 * 64 + 5], CVideo::TrueToHigh(247, 238, 210));
  EXPECT_EQ(table[3 * 64 + 37], CVideo::TrueToHigh(247, 238, 210));
  EXPECT_EQ(table[4 * 64 + 5], CVideo::TrueToHigh(255, 245, 220));
  // Row 31: 27 steps of -255/28, -245/28, -220/28 from the parchment colour.
  EXPECT_EQ(table[31 * 64 + 5], CVideo::TrueToHigh(9, 8, 7));
  EXPECT_EQ(table[96 * 64 + 5], CVideo::TrueToHigh(0, 0, 0));
  // Row 127: 31 steps of 50 x 0.03125 towards the grey, half of it when hidden.
  EXPECT_EQ(table[127 * 64 + 5], CVideo::TrueToHigh(48, 48, 48));
  EXPECT_EQ(table[127 * 64 + 37], CVideo::TrueToHigh(24, 24, 24));
  EXPECT_EQ(CGameMap::OffWorldColour(), CVideo::TrueToHigh(255, 245, 220));
}

TEST_F(GameMapTest, TerrainModeSelectionAndBlockedProvinces) {
  ResetNotBuiltReports();
  CProvince* p = CGameMapProvince::Province;
  const int terrains[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const int sets[] = {2, 1, 10, 7, 17, 22, 11, 8, 23, 23, 0};
  for (int i = 0; i < 11; ++i) {
    p[10 + i].SetTerrain(terrains[i]);
    p[10 + i].SetViewable(true);
  }
  p[30].SetTerrain(0);
  p[30].SetViewable(true);
  p[30].SetOffMap(true);
  map->SetColorCoding(0, COLORCODE_TERRAIN);
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(p[10 + i].GetTexture(), sets[i]) << "terrain " << i;
    EXPECT_EQ(p[10 + i].GetLight(), 15);
  }
  EXPECT_EQ(CGameMapBase::MapMode.flags, 0x241FF);
  EXPECT_EQ(p[30].GetTexture(), 25 + 32) << "blocked: colour set 25, hidden";
  EXPECT_EQ(p[30].GetLight(), 0);
  EXPECT_FALSE(p[30].IsViewable());

  EXPECT_TRUE(map->Select(12));
  EXPECT_EQ(p[12].GetLight(), 0) << "15 - 16, clamped";
  EXPECT_FALSE(map->Select(12)) << "already selected";
  EXPECT_FALSE(map->Select(20)) << "no terrain";
  map->UnSelectProvince();
  EXPECT_EQ(p[12].GetLight(), 15);

  // Not a mode: colour sets stay, offsets go back to 15.
  p[12].SetLight(3);
  map->SetColorCoding(0, 8);
  EXPECT_EQ(p[12].GetTexture(), 10);
  EXPECT_EQ(p[12].GetLight(), 15);
  EXPECT_EQ(CGameMapBase::MapMode.flags, 0x241FF) << "left as it was";
}

TEST_F(GameMapTest, PoliticalOwnershipAndWeatherRules) {
  CProvince* p = CGameMapProvince::Province;
  p[40].SetTerrain(8);  // sea
  p[41].SetTerrain(0);  // land without owner
  p[42].SetTerrain(0);
  p[42].SetWeather(1);  // winter
  p[43].SetTerrain(0);
  p[43].SetWeather(2);  // raining, not in the muddy climate
  p[44].SetTerrain(0);
  p[44].SetWeather(6);
  for (int id = 40; id <= 44; ++id) p[id].SetViewable(true);
  map->SetColorCoding(0, COLORCODE_POLITICAL);
  EXPECT_EQ(p[40].GetTexture(), 23);
  EXPECT_EQ(p[41].GetTexture(), 2);
  map->SetColorCoding(0, COLORCODE_OWNERSHIP);
  EXPECT_EQ(p[40].GetTexture(), 23);
  EXPECT_EQ(p[41].GetTexture(), 0);
  map->SetColorCoding(0, COLORCODE_WEATHER);
  EXPECT_EQ(p[40].GetTexture(), 23);
  EXPECT_EQ(p[42].GetTexture(), 14);
  EXPECT_EQ(p[43].GetTexture(), 2);
  EXPECT_EQ(p[44].GetTexture(), 19);
  EXPECT_EQ(CGameMapBase::MapMode.flags, 0xA41FF);
}

// The political map of the generated data folder: on plain land (the shade rows that the light of
// plains, forests and hills reaches at the untouched offset 15) every playable country shows a
// light colour, told apart at a glance from every other country, from land without an owner and
// from the sea.
TEST_F(GameMapTest, GeneratedCountriesShowDistinctLightColoursOnThePoliticalMap) {
  const std::filesystem::path previous = std::filesystem::current_path();
  SetDataPath();
  std::filesystem::current_path(GeneratedDataFolder());
  const int format = CVideo::_RGBFormat;
  CVideo::_RGBFormat = 0;
  ASSERT_TRUE(MapDecode::LoadScales());
  map->RecalcColors();
  std::string error;
  ASSERT_TRUE(CCountryDB::Init(error)) << error;
  std::filesystem::current_path(previous);
  const uint16_t* table = MapDecode::ShadeTable();
  struct Rgb {
    int r, g, b;
  };
  auto colour = [&](int row, int set) {
    const uint16_t c = table[row * 64 + set];
    return Rgb{(c >> 11) << 3, ((c >> 5) & 63) << 2, (c & 31) << 3};
  };
  auto distance = [](Rgb a, Rgb b) {
    return std::sqrt(
        double((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)));
  };
  // Plain land: raw light about 80 to 135, light (raw + 2) / 4, row 47 + light - 15.
  for (int row = 52; row <= 66; row += 2) {
    std::vector<std::pair<std::string, int>> sets = {{"no owner", 2}, {"sea", 23}};
    for (const datagen::CountryTag& c : datagen::kPlayableCountries)
      sets.push_back({c.tag, CCountryDB::GetColorIndex(c.id)});
    for (size_t i = 0; i < sets.size(); ++i) {
      const Rgb a = colour(row, sets[i].second);
      if (sets[i].second != 23) {
        EXPECT_GE(0.3 * a.r + 0.59 * a.g + 0.11 * a.b, 110) << sets[i].first << " row " << row;
      }
      for (size_t j = i + 1; j < sets.size(); ++j)
        EXPECT_GE(distance(a, colour(row, sets[j].second)), 50)
            << sets[i].first << " and " << sets[j].first << " row " << row;
    }
  }
  CVideo::_RGBFormat = format;
}

TEST_F(GameMapTest, AFullRedrawDecodesEveryBlockAndOneBlockScrollOnlyTheNewColumn) {
  ASSERT_NE(CGameMapBase::MapSurface, nullptr);
  CGameMap::InvalidateMap();
  map->Draw(DRAW_NORMAL);
  EXPECT_EQ(CGameMap::DecodedBlocks, CGameMap::InvalidBlockWidth * CGameMap::InvalidBlockHeight);
  map->Draw(DRAW_LAYER3);
  map->Draw(DRAW_NORMAL);
  EXPECT_EQ(CGameMap::DecodedBlocks, 0) << "no movement, nothing decoded";
  map->Draw(DRAW_LAYER3);
  CGameMapBase::SetFocusRelative(32, 0);
  map->Draw(DRAW_NORMAL);
  EXPECT_EQ(CGameMap::DecodedBlocks, CGameMap::InvalidBlockHeight) << "the last column";
}

}  // namespace

namespace {

// The tile sheet laid over a drawn block: transparent tile pixels and reserved map colours stay,
// the rest takes the tile palette's colour, halved where the province is hidden.
class TileOverlayTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CVideo::_RGBFormat = 0;
    CSprite::ClearCache();
    CVideo::pBackBuffer = &back;
    // Two tiles side by side: tile 0 all transparent, tile 1 of index 5 but its top-left pixel.
    std::string sheet(64 * 32, '\0');
    for (int y = 0; y < 32; ++y)
      for (int x = 32; x < 64; ++x) sheet[size_t((31 - y) * 64 + x)] = (x == 32 && y == 0) ? 0 : 5;
    WriteFile("map/tiles.bmp", bmptest::Bmp(64, 32, 8, 0, sheet));
    WriteFile("gfx/palette/tile.bmp", bmptest::Bmp(4, 1, 8, 0, std::string(4, '\0')));
    // Block (0, 0) shows tile column 1; block (1, 0) a tile far outside the sheet.
    std::string index(936 * 360 * 4, '\0');
    index[0] = 1;
    index[size_t(360 * 4)] = 9;
    WriteFile("map/index.tbl", index);
  }
  void TearDown() override {
    delete CGameMap::Tiles;
    CGameMap::Tiles = nullptr;
    CGameMap::MapIndex.clear();
    CSprite::ClearCache();
    CVideo::pBackBuffer = nullptr;
    DataFolderTest::TearDown();
  }
  MapViewState state;
  CImage back{1024, 768, 16};
};

struct TileProbe : CGameMap {
  using CGameMap::LayTiles;
};

TEST_F(TileOverlayTest, TilesColourTheBlockButNotItsReservedPixels) {
  TileProbe map;
  ASSERT_TRUE(CGameMap::LoadTiles());
  std::vector<uint16_t> block(32 * 32, 0x1234);
  const uint16_t border = CVideo::TrueToHigh(200, 0, 0);
  block[2] = border;
  uint8_t* light = const_cast<uint8_t*>(MapDecode::BlockLight());
  std::fill(light, light + 4096, 15);
  light[3 * 64 + 3] = 15 + 32;  // a hidden province's pixel
  // The overlay alone, on the block at world (0, 0) at zoom 0.
  map.LayTiles(0, 0, block.data(), 64);
  const CPalette* palette = CPalette::FindPalette("tile.bmp");
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(block[0], 0x1234) << "a transparent tile pixel";
  EXPECT_EQ(block[2], border) << "a reserved colour";
  EXPECT_EQ(block[1], CVideo::TrueToHigh(2, 250, 5)) << "entry 5: blue 5, green 250, red 2";
  EXPECT_EQ(block[3 * 32 + 3], palette->Table16(CPalette::kHalf)[5]);
  // A tile outside the sheet leaves the block alone.
  std::vector<uint16_t> other(32 * 32, 0x1234);
  map.LayTiles(32, 0, other.data(), 64);
  EXPECT_EQ(other[100], 0x1234);
}

}  // namespace
