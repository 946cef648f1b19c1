// The landscape pictures of "map\SpriteDB.csv": counted per province, placed in file order,
// rows naming no province slot passed over, reading stopped at the first short row; and the
// generator's table read back whole.
#include <gtest/gtest.h>

#include <string>

#include "graphics/Sprite.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/MapEffects.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/mapview/MapViewFixture.h"
#include "tools/datagen/SkinPictures.h"
#include "tools/datagen/UnitMapPictures.h"

namespace {

// Feeds tables to CGameMap::InitSprites and checks which terrain pictures end up on which
// province. The fixture enters a data folder, sets a back buffer, allocates the province slots and
// has the generators write their files, all before a test calls Init. A test then writes its own
// table or takes the generated one, loads it and reads the icons back through the provinces.
// Tear-down releases the pictures before the provinces.
class TerrainSpritesTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CSprite::ClearCache();
    CVideo::pBackBuffer = &back;
    CGameMapProvince::AllocateProvinces();
    std::string error;
    ASSERT_TRUE(datagen::WriteSkinPictures(".", error)) << error;
    ASSERT_TRUE(datagen::WriteUnitMapPictures(".", error)) << error;
  }
  void TearDown() override {
    // The pictures hang on the provinces, so they are released while the slots still exist.
    CGameMap::ReleaseSprites();
    CGameMapProvince::FreeProvinces();
    CSprite::ClearCache();
    CVideo::pBackBuffer = nullptr;
    DataFolderTest::TearDown();
  }
  static CProvince& P(int id) { return *CProvince::GetProvince(id); }
  static void Init() { CGameMap::InitSprites(); }

  MapViewState state;
  CImage back{1024, 768, 16};
};

TEST_F(TerrainSpritesTest, RowsArePlacedInTheirProvincesInFileOrder) {
  P(5).SetTerrain(1);
  P(7).SetTerrain(2);
  WriteFile("map/SpriteDB.csv",
            "name;x;y;province;comment\r\n"
            "a;100;200;5;-\r\n"
            "b;300;400;7;-\r\n"
            "c;110;210;5;-\r\n"
            "far;1;1;2608;-\r\n"  // no such slot
            "neg;1;1;-3;-\r\n"    // no such slot
            "d;120;220;5;-\r\n"
            "short;9;9\r\n"  // stops the reading
            "e;1;1;7;-\r\n");
  Init();
  // Rows a, c and d name province 5, which makes three. The rows for 2608 and -3 are passed over
  // without stopping the reading; the short row does stop it, so row e never reaches province 7.
  ASSERT_EQ(P(5).GetTerrainIconCount(), 3);
  ASSERT_EQ(P(7).GetTerrainIconCount(), 1);
  EXPECT_EQ(P(6).GetTerrainIconCount(), 0);
  const int expected[][2] = {{100, 200}, {110, 210}, {120, 220}};
  for (int i = 0; i < 3; ++i) {
    int x = 0, y = 0;
    P(5).GetTerrainIcons()[i].GetPosition(&x, &y);
    EXPECT_EQ(x, expected[i][0]);
    EXPECT_EQ(y, expected[i][1]);
    EXPECT_EQ(P(5).GetTerrainIcons()[i].GetVariant(), 0);
  }
  int x = 0, y = 0;
  P(7).GetTerrainIcons()[0].GetPosition(&x, &y);
  EXPECT_EQ(x, 300);
  // Called again, the provinces get fresh pictures, not more.
  Init();
  EXPECT_EQ(P(5).GetTerrainIconCount(), 3);
  CGameMap::ReleaseSprites();
  EXPECT_EQ(P(5).GetTerrainIcons(), nullptr);
  EXPECT_EQ(P(5).GetTerrainIconCount(), 0);
}

TEST_F(TerrainSpritesTest, AHeaderAloneOrNoFileGivesNoPictures) {
  Init();
  EXPECT_EQ(P(1).GetTerrainIconCount(), 0);
  WriteFile("map/SpriteDB.csv", "name;x;y;province;comment\r\n");
  Init();
  EXPECT_EQ(P(1).GetTerrainIconCount(), 0);
}

TEST_F(TerrainSpritesTest, TheGeneratedTableIsReadWhole) {
  const std::string table = ReadFile("map/SpriteDB.csv");
  // Starting at -1 cancels the header's line end: a header and three rows hold four carriage
  // returns and give 3.
  int rows = -1;  // the header
  for (char c : table) rows += c == '\r';
  ASSERT_GT(rows, 0);
  Init();
  int placed = 0;
  // The slots run from 0 to 2607. A generated row outside them, or a short row, would leave the
  // sum below the row count.
  for (int id = 0; id < 2608; ++id) placed += P(id).GetTerrainIconCount();
  EXPECT_EQ(placed, rows);
}

}  // namespace
