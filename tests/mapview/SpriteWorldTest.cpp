// Map sprites: the random frame and centred origin, drawing and hit tests at the map's zoom,
// drawing into the map surface, and the sprite script block with its errors and blends.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Debug.h"
#include "graphics/Palette.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "map/Province.h"
#include "mapview/SpriteWorld.h"
#include "script/Parser.h"
#include "script/lexer.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/graphics/BmpFiles.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/script/ScriptTestSupport.h"

namespace {

// Reads the protected origin.
struct Probe : CSpriteWorld {
  using CSpriteWorld::CSpriteWorld;
  CPoint Origin() const { return CPoint{_OriginX, _OriginY}; }
};

// The colour the test BMPs give index i (blue i, green 255 - i, red i / 2).
uint16_t Colour(int i) { return CVideo::TrueToHigh(i / 2, 255 - i, i); }

// A strip of four 32-pixel frames, 4 rows: frame 2 has ink (7) in its columns 0 to 9 only,
// frame 3 is ink everywhere, frames 0 and 1 are clear.
std::string Strip() {
  std::string rows;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 128; ++x) {
      const int frame = x / 32, column = x % 32;
      rows += static_cast<char>((frame == 2 && column < 10) || frame == 3 ? 7 : 0);
    }
  return bmptest::Bmp(128, 4, 8, 0, rows);
}

class SpriteWorldTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CVideo::_RGBFormat = 0;
    CLexer::InitTokens();
    CSprite::ClearCache();
    CVideo::pBackBuffer = &back;
    CGameMapBase::SetMapWindow(CRect(0, 0, 640, 480));
    WriteFile("gfx/map/units/bmp/strip.bmp", Strip());
  }
  void TearDown() override {
    CVideo::pBackBuffer = nullptr;
    CSprite::ClearCache();
    DataFolderTest::TearDown();
  }
  // A sprite of the strip showing frame 2, placed with its top-left corner at the world point.
  static std::unique_ptr<Probe> FrameTwoAt(int x, int y) {
    auto sprite = std::make_unique<Probe>("gfx\\map\\units\\bmp\\strip.bmp");
    sprite->SetTotalFrames(4);
    sprite->SetFrame(2);
    sprite->SetOrgin(0, 0);
    sprite->MoveTo(x, y);
    return sprite;
  }
  MapViewState state;
  CImage back{640, 480, 16};
};

TEST_F(SpriteWorldTest, TotalFramesShowsARandomFrameAndCentresTheOrigin) {
  Probe sprite("gfx\\map\\units\\bmp\\strip.bmp");
  EXPECT_EQ(sprite.Origin(), (CPoint{64, 2}));  // one frame of 128 x 4
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    sprite.SetTotalFrames(4);
    ASSERT_GE(sprite.GetFrame(), 0);
    ASSERT_LT(sprite.GetFrame(), 4);
    seen.insert(sprite.GetFrame());
    EXPECT_EQ(sprite.Origin(), (CPoint{16, 2}));
  }
  EXPECT_GT(seen.size(), 1u);
  sprite.SetScale(1);
  sprite.SetTotalFrames(4);
  EXPECT_EQ(sprite.Origin(), (CPoint{8, 1}));
}

TEST_F(SpriteWorldTest, HitTestAtZoomOneReadsEverySecondColumnOfTheFrame) {
  CGameMapBase::SetZoomLevel(1);
  CGameMapBase::SetFocus(640, 480);  // the corner at world (0, 0)
  ASSERT_EQ(CGameMapBase::GetTopLeft(), (CPoint{0, 0}));
  auto sprite = FrameTwoAt(1000, 400);  // on screen at (500, 200), 16 x 2
  // Screen column sx + 4 reads picture column 64 + 8 (ink), sx + 5 column 74 (clear).
  EXPECT_TRUE(sprite->Within(504, 200));
  EXPECT_FALSE(sprite->Within(505, 200));
  EXPECT_FALSE(sprite->Within(499, 200));
  EXPECT_FALSE(sprite->Within(500, 202));
  // Column 16 would read frame 3's ink, but the box ends at the frame's width >> zoom.
  EXPECT_FALSE(sprite->Within(516, 200));
  sprite->SetWholeBox(true);
  EXPECT_TRUE(sprite->Within(515, 201));
  EXPECT_TRUE(sprite->Intersecting(516, 202, 600, 300));
  EXPECT_FALSE(sprite->Intersecting(517, 0, 600, 300));
  EXPECT_FALSE(sprite->Intersecting(0, 0, 499, 300));
  EXPECT_TRUE(sprite->Intersecting(0, 0, 500, 200));
  EXPECT_FALSE(sprite->Intersecting(0, 0, 500, 199));
}

TEST_F(SpriteWorldTest, DrawsAtTheMapZoomOrAsAPlainSpriteForTypeSix) {
  CGameMapBase::SetZoomLevel(1);
  CGameMapBase::SetFocus(640, 480);
  auto sprite = FrameTwoAt(1000, 400);
  back.Fill16Bit(0);
  sprite->Draw(DRAW_NORMAL);
  // Ten ink columns at half size: five screen columns.
  EXPECT_EQ(back.GetPixel16(500, 200), Colour(7));
  EXPECT_EQ(back.GetPixel16(504, 201), Colour(7));
  EXPECT_EQ(back.GetPixel16(505, 200), 0);
  EXPECT_EQ(back.GetPixel16(500, 202), 0);

  // Type 6: the world position is the screen position, unscaled.
  back.Fill16Bit(0);
  sprite->DrawAt(100, 50);
  int x = 0, y = 0;
  sprite->GetPosition(&x, &y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  EXPECT_EQ(back.GetPixel16(100, 50), Colour(7));
  EXPECT_EQ(back.GetPixel16(109, 53), Colour(7));
  EXPECT_EQ(back.GetPixel16(110, 50), 0);
}

TEST_F(SpriteWorldTest, StaticSpritesDrawIntoTheMapSurface) {
  auto sprite = FrameTwoAt(4, 4);
  sprite->MakeStatic();
  back.Fill16Bit(0);
  // No map surface yet: nothing is drawn anywhere.
  sprite->Draw(DRAW_LAYER6);
  EXPECT_EQ(back.GetPixel16(4, 4), 0);
  CImage surface(32, 32, 16);
  surface.Fill16Bit(0);
  CGameMapBase::MapSurface = &surface;
  sprite->MakeStatic();
  EXPECT_TRUE(sprite->IsStatic());
  sprite->Draw(DRAW_LAYER6);
  EXPECT_EQ(surface.GetPixel16(4, 4), Colour(7));
  EXPECT_EQ(back.GetPixel16(4, 4), 0);
  // The map view made a new surface (a screen change): the sprite draws into that one.
  CImage rebuilt(48, 48, 16);
  rebuilt.Fill16Bit(0);
  CGameMapBase::MapSurface = &rebuilt;
  sprite->Draw(DRAW_LAYER6);
  EXPECT_EQ(rebuilt.GetPixel16(4, 4), Colour(7));
  CGameMapBase::MapSurface = &surface;
  sprite->MakeNonStatic();
  EXPECT_FALSE(sprite->IsStatic());
  EXPECT_EQ(sprite->GetDestinationImage(), nullptr);
  sprite->Draw(DRAW_LAYER6);
  EXPECT_EQ(back.GetPixel16(4, 4), Colour(7));
}

TEST_F(SpriteWorldTest, SetPositionTakesTheProvinceCentre) {
  CGameMapProvince::AllocateProvinces();
  CProvince::GetProvince(12)->SetBoundingBox(100, 200, 300, 260);
  Probe sprite("gfx\\map\\units\\bmp\\strip.bmp");
  sprite.SetPosition(12);
  int x = 0, y = 0;
  sprite.GetPosition(&x, &y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 230);
  sprite.MoveRel(5, -5);
  sprite.GetPosition(&x, &y);
  EXPECT_EQ(x, 205);
  EXPECT_EQ(y, 225);
  CGameMapProvince::FreeProvinces();
}

TEST_F(SpriteWorldTest, SpriteBlockSetsPictureFramesOriginPaletteAndRate) {
  std::string act(768, '\0');
  WriteFile("gfx/palette/units.act", act);
  CImage surface(32, 32, 16);
  CGameMapBase::MapSurface = &surface;
  MemoryParser p(
      "sprite = { bitmap = \"strip.bmp\" frames = 4 origin = { x = 3 y = 1 } speed = 40\n"
      " palette = \"units.act\" static = yes }\n"
      "after = 1");
  Probe sprite;
  EXPECT_EQ(sprite.ParseFields(*p), 0);
  EXPECT_STREQ(sprite.GetFileName(), "gfx\\map\\units\\bmp\\strip.bmp");
  EXPECT_EQ(sprite.GetTotalFrames(), 4);
  EXPECT_EQ(sprite.Origin(), (CPoint{3, 1}));
  EXPECT_EQ(sprite.GetFrequency(), 40);
  EXPECT_EQ(sprite.GetLocalPalette(), CPalette::FindPalette("units.act"));
  EXPECT_TRUE(sprite.IsStatic());
  EXPECT_TRUE(sprite.GetImage()->IsEncoded());
  // The block's closing brace is taken: the next statement follows.
  EXPECT_EQ(p->ParseSimpleStatement(), PARSE_STATEMENT);
  EXPECT_STREQ(p->GetKey().text, "after");

  // Without a rate, an origin or frames: 25, (0, 0) rather than the centre, and one frame; a
  // frame count below 1 counts as 1.
  MemoryParser q("sprite = { bitmap = \"strip.bmp\" frames = 0 }");
  Probe plain;
  plain.ParseFields(*q);
  EXPECT_EQ(plain.GetFrequency(), 25);
  EXPECT_EQ(plain.Origin(), (CPoint{0, 0}));
  EXPECT_EQ(plain.GetTotalFrames(), 1);
  EXPECT_FALSE(plain.IsStatic());
}

TEST_F(SpriteWorldTest, SpriteBlockErrorsStopTheRead) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"bitmap = \"strip.bmp\"", "Sprite keyword not found.."},
      {"", "Sprite keyword not found.."},
      {"sprite = { origin = 5 }", "No left curly"},
      {"sprite = { frames = 2 colour = 5 }", "SpriteWorld : Unexpected field"},
      {"sprite = { bitmap = \"..\\..\\secret.bmp\" }", "Sprite bitmap outside the data folder"},
  };
  for (const auto& c : cases) {
    MemoryParser p(c.text);
    Probe sprite;
    const std::string message = AssertionOf([&] { sprite.ParseFields(*p); });
    EXPECT_EQ(message.rfind(std::string("ERROR : (") + c.reason + ")", 0), 0u)
        << c.text << " -> " << message;
  }
}

TEST_F(SpriteWorldTest, TransparencyAndOpacityChooseTheBlend) {
  const struct {
    int transparency, opacity, type, resultOpacity;
  } cases[] = {
      {1, 0, kImageAlpha, -1},         {1, 20, kImageOpacity, 20},
      {1, 32, kImageSystemMemory, 0},  {2, 0, kImageMultiply, -1},
      {2, 5, kImageSystemMemory, -1},  {0, 0, kImageSystemMemory, -1},
      {1, -3, kImageSystemMemory, -1}, {3, 0, kImageSystemMemory, -1},
  };
  for (const auto& c : cases) {
    const std::string text = "sprite = { bitmap = \"strip.bmp\" frames = 4 transparency = " +
                             std::to_string(c.transparency) +
                             " opacity = " + std::to_string(c.opacity) + " }";
    MemoryParser p(text);
    Probe sprite;
    const int opacityBefore = 31;  // a loaded picture's
    sprite.ParseFields(*p);
    EXPECT_EQ(sprite.GetImage()->GetImageType(), c.type) << text;
    EXPECT_EQ(sprite.GetImage()->GetOpacity(),
              c.resultOpacity < 0 ? opacityBefore : c.resultOpacity)
        << text;
  }
}

}  // namespace
