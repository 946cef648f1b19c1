// Map markers: a fading counter's levels and end, a province counter's dimming and the modes
// that hide it, a play-once animation's end, the flak burst above the guns and the landscape
// pictures' terrains.
#include <gtest/gtest.h>

#include "country/Country.h"
#include "graphics/DisplayList.h"
#include "graphics/Palette.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "map/Province.h"
#include "mapview/MapEffects.h"
#include "mapview/ShowDots.h"
#include "military/NavalUnit.h"
#include "script/lexer.h"
#include "session/EventClasses.h"
#include "session/WorldLinks.h"
#include "tests/graphics/RecordingSound.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/tools/GeneratedDataFolder.h"

namespace {

// The map's provinces and a back buffer for the effects, on a base with or without the generated
// data folder.
template <class Base>
class EffectsFixture : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    CLexer::InitTokens();
    CVideo::pBackBuffer = &back;
    CGameMapProvince::AllocateProvinces();
  }
  void TearDown() override {
    CGameMapProvince::FreeProvinces();
    CUnitSprite::ShutDown();
    CVideo::pBackBuffer = nullptr;
    Base::TearDown();
  }
  MapViewState state;
  CImage back{1024, 768, 16};
};

class MapEffectsTest : public EffectsFixture<::testing::Test> {};

TEST_F(MapEffectsTest, AFadingCounterFadesOverItsTicksAndEnds) {
  CFadingProvinceSprite fading(UnitSpriteDescriptor{}, 12, CPoint{100, 100});
  CVXAnimTickEvent tick(60);
  // 32 - int(60 x 32.0 / 180) = 22, then 11, then the time is up.
  EXPECT_EQ(fading.Update(&tick), 0);
  EXPECT_EQ(fading.GetSprite()->GetAlpha(), 22);
  EXPECT_EQ(fading.Update(&tick), 0);
  EXPECT_EQ(fading.GetSprite()->GetAlpha(), 11);
  EXPECT_EQ(fading.Update(&tick), 1);
  EXPECT_EQ(fading.GetElapsed(), 180);
}

TEST_F(MapEffectsTest, ACounterAtAHiddenProvinceIsDimmed) {
  CProvince& p = *CProvince::GetProvince(12);
  CProvinceSprite marker(12);
  p.SetViewable(false);
  marker.Draw(DRAW_NORMAL);
  EXPECT_EQ(marker.GetSprite()->GetLight(), CPalette::kHalf);
  p.SetViewable(true);
  marker.Draw(DRAW_NORMAL);
  EXPECT_EQ(marker.GetSprite()->GetLight(), CPalette::kNormal);
}

TEST_F(MapEffectsTest, LandscapePicturesOnlyForTheSevenLandscapes) {
  CTerrainSprite sprite;
  sprite.SetType(1, 2);
  EXPECT_EQ(sprite.GetVariant(), 2);
  sprite.SetType(7, 0);  // urban: nothing changes
  EXPECT_EQ(sprite.GetVariant(), 2);
  sprite.SetType(6, 1);
  EXPECT_EQ(sprite.GetVariant(), 1);
}

}  // namespace

namespace {

TEST_F(MapEffectsTest, MinimapDotsByMode) {
  // Country 3 with two fleets, at 40 and 41.
  CVXCountry::InitCountryArray();
  CVXCountry country;
  country.Create(StaticID(ID_COUNTRY, 3));
  CVXCountry::_pCountry[3] = &country;
  CVXNavalUnit first(&country), second(&country);
  for (auto [fleet, at] : {std::pair{&first, 40}, std::pair{&second, 41}}) {
    fleet->SetCountry(&country);
    country.GetUnits().AddTail(fleet);
    fleet->SetLocation(at);
  }
  CProvince& p = *CProvince::GetProvince(12);
  const Adjacent records[] = {{13, 0, 0}, {14, 0, 0}};
  p.SetNeighbors(records, 2, 2);
  CShowDots dots(3);
  dots.ShowNeighbors(12);  // not mode 5: nothing
  EXPECT_TRUE(dots.Entries().empty());
  dots.SetMode(SHOWDOTS_NEIGHBORS);
  dots.ShowNeighbors(12);
  EXPECT_EQ(dots.Entries(), (std::vector<uint32_t>{13, 14}));
  dots.SetMode(SHOWDOTS_NAVIES);
  EXPECT_EQ(dots.Entries(), (std::vector<uint32_t>{40, 41})) << "a new list of the fleets";
  dots.SetMode(SHOWDOTS_ADDED);
  dots.AddProvinceID(7, SHOWDOTS_PINK);
  dots.AddProvinceID(5000, SHOWDOTS_RED);  // no such province
  EXPECT_EQ(dots.Entries(), (std::vector<uint32_t>{7 | 1u << 16}));
  country.GetUnits().RemoveAll();
  CVXCountry::InitCountryArray();
}

TEST_F(MapEffectsTest, AStrikesBlastPlaysOnceAtTheProvinceWithItsSound) {
  CProvince::GetProvince(12)->SetBoundingBox(100, 200, 300, 260);
  CDisplayList list;
  gpDisplayList = &list;
  RecordingSound sound;
  const CWorldLinks saved = gWorldLinks;
  gWorldLinks.ShowNukeBlast = &ShowNukeBlast;

  gWorldLinks.ShowNukeBlast(12);

  ASSERT_EQ(list.GetSize(), 1);
  const CDrawEntry* entry = list.Head().Get();
  EXPECT_EQ(entry->priority, 501);
  EXPECT_EQ(entry->type, DRAW_NORMAL);
  auto* blast = dynamic_cast<CPlayOnceSprite*>(entry->drawable);
  ASSERT_NE(blast, nullptr);
  // The centre of the bounding box (100, 200)-(300, 260).
  int x = 0, y = 0;
  blast->GetPosition(&x, &y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 230);
  EXPECT_EQ(blast->GetTotalFrames(), 116);
  EXPECT_EQ(blast->GetFrameDelay(), 5);
  EXPECT_EQ(blast->GetFrame(), 0);
  ASSERT_EQ(sound.plays.size(), 1u);
  EXPECT_EQ(sound.plays[0].id, 14);

  // 115 frames of 5 ticks reach the last frame; the next tick takes it off the list.
  CVXAnimTickEvent toLast(575);
  list.Update(&toLast);
  EXPECT_EQ(blast->GetFrame(), 115);
  EXPECT_EQ(list.GetSize(), 1);
  CVXAnimTickEvent once(1);
  list.Update(&once);
  EXPECT_EQ(list.GetSize(), 0);

  gWorldLinks = saved;
  gpDisplayList = nullptr;
}

}  // namespace

namespace {

// The flak burst reads its picture from the generated data folder: 20 frames of 32 by 32.
class FlakTest : public EffectsFixture<InGeneratedDataFolder> {};

TEST_F(FlakTest, TheBurstPlaysOnceAboveTheGuns) {
  CDisplayList list;
  gpDisplayList = &list;

  ShowFlak(12);

  ASSERT_EQ(list.GetSize(), 1);
  const CDrawEntry* entry = list.Head().Get();
  EXPECT_EQ(entry->priority, 501);
  EXPECT_EQ(entry->type, DRAW_NORMAL);
  auto* flak = dynamic_cast<CPlayOnceSprite*>(entry->drawable);
  ASSERT_NE(flak, nullptr);
  EXPECT_STREQ(flak->GetFileName(), "gfx\\map\\flak.bmp");
  // The guns stand at the province's resource point, (0, 0) here; the burst's middle is half of
  // its 32 pixels above it.
  int x = 0, y = 0;
  flak->GetPosition(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, -16);
  EXPECT_EQ(flak->GetTotalFrames(), 20);
  EXPECT_EQ(flak->GetFrameDelay(), 5);
  EXPECT_EQ(flak->GetFrame(), 0);

  // 19 frames of 5 ticks reach the last frame; the next tick takes it off the list.
  CVXAnimTickEvent toLast(95);
  list.Update(&toLast);
  EXPECT_EQ(flak->GetFrame(), 19);
  EXPECT_EQ(list.GetSize(), 1);
  CVXAnimTickEvent once(1);
  list.Update(&once);
  EXPECT_EQ(list.GetSize(), 0);
  gpDisplayList = nullptr;
}

// The nuclear blast's picture is in the data folder too: 116 frames of 64 by 64.
TEST_F(FlakTest, TheNuclearBlastFindsItsPicture) {
  CDisplayList list;
  gpDisplayList = &list;
  ShowNukeBlast(12);
  ASSERT_EQ(list.GetSize(), 1);
  auto* blast = dynamic_cast<CPlayOnceSprite*>(list.Head().Get()->drawable);
  ASSERT_NE(blast, nullptr);
  ASSERT_NE(blast->GetImage(), nullptr) << "no picture";
  EXPECT_EQ(blast->GetTotalFrames(), 116);
  EXPECT_EQ(blast->GetWidth(), 64);
  EXPECT_EQ(blast->GetHeight(), 64);
  // Played to its end, it leaves the list.
  CVXAnimTickEvent toLast(575), once(1);
  list.Update(&toLast);
  list.Update(&once);
  EXPECT_EQ(list.GetSize(), 0);
  gpDisplayList = nullptr;
}

}  // namespace
