// Unit counters: the codes of the sprite files' names, facing, the prototypes read from the
// generated data folder and the hit box of a wide strip.
#include <gtest/gtest.h>

#include <string>

#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "mapview/SpriteWorld.h"
#include "mapview/UnitSprite.h"
#include "mapview/UnitStatusBar.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "military/NavalUnit.h"
#include "script/lexer.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/tools/GeneratedDataFolder.h"

namespace {

TEST(UnitSpriteCodes, NamesGiveTheFiveProperties) {
  struct Case {
    const char* name;
    int type, action, direction, level;
  } cases[] = {
      {"c-ger t-panzer a-walk d-e l-2.spr", 5, 1, 2, 2},
      {"t-infantry a-walk d-ne c-ger.spr", 0, 1, 1, 1},
      {"x.spr", 29, 4, 10, 1},
      {"t-transportplane d-nw a-die.spr", 19, 3, 7, 1},
      {"t-heavy_cruiser a-fire d-r l-3.spr", 21, 2, 9, 3},
      {"t-militia d-l.spr", 9, 4, 8, 1},
      {"t-.spr a-run d-up", 29, 4, 10, 1},  // empty and unknown codes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CUnitSprite::ParseType(c.name), c.type) << c.name;
    EXPECT_EQ(CUnitSprite::ParseAction(c.name), c.action) << c.name;
    EXPECT_EQ(CUnitSprite::ParseDirection(c.name), c.direction) << c.name;
    EXPECT_EQ(CUnitSprite::ParseLevel(c.name), c.level) << c.name;
  }
  char text[8];
  EXPECT_TRUE(CUnitSprite::ParseStringCode(text, sizeof text, "t-transportplane", 't'));
  EXPECT_STREQ(text, "transpo") << "cut to the buffer";
  UnitSpriteDescriptor d{5, 3, 1, 2, 2};
  EXPECT_EQ(d.GetHashValue(511), uint32_t(5 + 24 + 32 + 256 + 1024) % 511);
}

TEST(UnitSpriteFacing, SixteenthsOfATurn) {
  const CPoint origin{0, 0};
  struct Case {
    CPoint to;
    int direction;
  } cases[] = {{{10, 0}, 2},  {{0, -10}, 0}, {{-10, 10}, 5}, {{10, -10}, 1},
               {{-10, 0}, 6}, {{0, 10}, 4},  {{10, 10}, 3},  {{-10, -10}, 7}};
  for (const Case& c : cases)
    EXPECT_EQ(CUnitSprite::GetDirection(origin, c.to), c.direction) << c.to.x << "," << c.to.y;
}

class UnitSpriteTest : public InGeneratedDataFolder {
 protected:
  void SetUp() override {
    InGeneratedDataFolder::SetUp();
    CLexer::InitTokens();  // the game does this at start-up
    CVideo::pBackBuffer = &back;
  }
  void TearDown() override {
    CUnitSprite::ShutDown();
    CVideo::pBackBuffer = nullptr;
    InGeneratedDataFolder::TearDown();
  }
  MapViewState state;
  CImage back{1024, 768, 16};
};

TEST_F(UnitSpriteTest, CountersTakeTheMatchingPrototypesPicture) {
  CUnitSprite counter;
  ASSERT_NE(CUnitSprite::_pHashTable, nullptr);
  // Five pictures, and the neutral ones of four kinds: standing, firing facing nowhere, and
  // walking and firing in each of the eight facings.
  EXPECT_EQ(CUnitSprite::_pHashTable->GetCount(), 5u + 4u * (2u + 16u));
  // A new counter shows the file without codes.
  EXPECT_STREQ(counter.GetSprite()->GetFileName(), "gfx\\map\\units\\bmp\\counter_none.bmp");
  EXPECT_EQ(counter.GetSprite()->GetTotalFrames(), 4);
  counter.SetAll(0, 5, 0, 2, 1);  // panzer, standing, facing east
  EXPECT_STREQ(counter.GetSprite()->GetFileName(), "gfx\\map\\units\\bmp\\counter_panzer.bmp");
  counter.SetLevel(7);  // no such picture: the counter keeps its own
  EXPECT_EQ(counter.GetDesired(), nullptr);
  EXPECT_STREQ(counter.GetSprite()->GetFileName(), "gfx\\map\\units\\bmp\\counter_panzer.bmp");
  EXPECT_EQ(CUnitSprite::ReferenceCount, 78) << "the prototypes and the counter";
  // The neutral country's pictures, which every counter falls back to.
  counter.SetAll(164, 12, 1, 5, 1);  // a fighter flying south-west
  EXPECT_STREQ(counter.GetSprite()->GetFileName(), "gfx\\map\\units\\bmp\\counter_fighter.bmp");
  counter.SetAll(164, 24, 2, 10, 1);  // a destroyer firing
  EXPECT_STREQ(counter.GetSprite()->GetFileName(), "gfx\\map\\units\\bmp\\counter_destroyer.bmp");
  counter.SetAll(164, 0, 0, 10, 1);  // infantry standing
  EXPECT_STREQ(counter.GetSprite()->GetFileName(), "gfx\\map\\units\\bmp\\counter_infantry.bmp");
  counter.SetAll(164, 5, 1, 0, 1);  // armour walking north
  EXPECT_NE(counter.GetDesired(), nullptr);
}

TEST_F(UnitSpriteTest, AWideStripIsHitOnlyInItsBox) {
  CUnitSprite counter;
  counter.GetSprite()->SetBitmap("gfx\\interface\\minimap.bmp");  // 234 x 90, one frame
  counter.GetSprite()->SetTotalFrames(1);                         // hot spot (117, 45)
  CGameMapBase::SetFocus(5000, 5000);
  counter.MoveTo(5000, 5000);
  for (int zoom : {0, 1}) {
    CGameMapBase::SetZoomLevel(zoom);
    // The box: 50 x 50 world pixels from the hot spot's share, (25, 25) up and left.
    const CPoint corner = CGameMapBase::WorldToScreen(CPoint{4975, 4975});
    const int side = 50 >> zoom;
    EXPECT_TRUE(counter.Within(corner.x, corner.y)) << zoom;
    EXPECT_TRUE(counter.Within(corner.x + side - 1, corner.y + side - 1)) << zoom;
    EXPECT_FALSE(counter.Within(corner.x + side, corner.y)) << zoom;
    EXPECT_FALSE(counter.Within(corner.x - 1, corner.y)) << zoom;
    EXPECT_FALSE(
        counter.Intersecting(corner.x + side + 10, corner.y, corner.x + side + 40, corner.y + 10))
        << zoom;
  }
}

}  // namespace

namespace {

// The status bar's markers, drawn for what its unit is: a fleet with two armies aboard.
class UnitStatusBarTest : public UnitSpriteTest {
 protected:
  void SetUp() override {
    UnitSpriteTest::SetUp();
    fleet.carriedLand.AddTail(&first);
    fleet.carriedLand.AddTail(&second);
  }
  void TearDown() override {
    fleet.SetCommander(nullptr);
    fleet.carriedLand.RemoveAll();
    UnitSpriteTest::TearDown();
  }
  CVXLeader admiral;
  CVXLandUnit first, second;
  CVXNavalUnit fleet;
};

TEST_F(UnitStatusBarTest, AFleetCarryingArmiesShowsTheUnloadMarkerOnlyWithACommander) {
  CGameMapBase::SetMapWindow(CRect(0, 0, 1024, 768));
  CGameMapBase::SetFocus(5000, 5000);
  CVXUnitStatusBar bar(&fleet);
  bar.MoveTo(5000, 5000);
  const CPoint marker = CGameMapBase::WorldToScreen(CPoint{5000 + 44 + 6, 5000});
  for (bool with : {true, false}) {
    fleet.SetCommander(with ? &admiral : nullptr);
    back.Fill16Bit(0x1234);
    bar.Draw(DRAW_NORMAL);
    EXPECT_EQ(back.GetPixel16(marker.x, marker.y) != 0x1234, with) << with;
    // The hit test asks only for the cargo.
    EXPECT_TRUE(bar.IsOverUnloadBlubb(marker)) << with;
  }
  EXPECT_TRUE(bar.IsUnitStatusBar());
}

}  // namespace
