// Picking on the generated map: the province hit codes at chosen screen points, what covers the
// map, the drag threshold, the windows that hide the map and the stack of saved colour modes.
#include <gtest/gtest.h>

#include <utility>

#include "country/Country.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "infowindows/InformationWindow.h"
#include "map/Province.h"
#include "mapview/ConstructionFigure.h"
#include "mapview/GameMap.h"
#include "mapview/MapPicking.h"
#include "mapview/MiniMap.h"
#include "mapview/ProvinceSymbols.h"
#include "politics/Building.h"
#include "politics/Construction.h"
#include "session/WorldLinks.h"
#include "tests/mapview/LocalPlayerFixture.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/tools/GeneratedDataFolder.h"
#include "tools/datagen/World.h"

namespace {

// The map view on the generated data folder over a 1,024 x 768 back buffer.
class MapOnGeneratedData : public InGeneratedDataFolder {
 protected:
  void SetUp() override {
    InGeneratedDataFolder::SetUp();
    CVideo::pBackBuffer = &back;
    BeforeInit();
    gpMap = new CGameMap;
    ASSERT_TRUE(gpMap->Init());
  }
  void TearDown() override {
    delete gpMap;
    gpMap = nullptr;
    CGameMapProvince::FreeProvinces();
    CVideo::pBackBuffer = nullptr;
    InGeneratedDataFolder::TearDown();
  }
  virtual void BeforeInit() {}
  MapViewState state;
  CImage back{1024, 768, 16};
};

class MapPickingTest : public MapOnGeneratedData {
 protected:
  // The provinces with their neighbours, made before the map view makes its own.
  void BeforeInit() override {
    CGameMapProvince::AllocateProvinces();
    ASSERT_TRUE(CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl"));
    ASSERT_EQ(CGameMapProvince::InitProvinces(), 1) << CGameMapProvince::LoadError();
  }
  // The screen point of a province's cue point, with the map focused on it.
  static CPoint Show(int id) {
    const datagen::WorldPoint cue = datagen::GeneratedWorld().Province(id).cue;
    CGameMapBase::SetFocus(cue.x, cue.y);
    return CGameMapBase::WorldToScreen(CPoint{cue.x, cue.y});
  }
  static int FirstProvince(bool water) {
    const datagen::World& world = datagen::GeneratedWorld();
    for (int id : world.RealProvinces())
      if (world.Province(id).water == water && world.Province(id).terrain != datagen::kRiver)
        return id;
    return 0;
  }
};

TEST_F(MapPickingTest, ProvinceCodesAtChosenPoints) {
  ResetNotBuiltReports();
  CMapPicking picking(3);
  CGameMapBase::MapMode.flags = 0;  // units hidden: the province under a unit is picked

  const int land = FirstProvince(false);
  ASSERT_GT(land, 0);
  CPoint at = Show(land);
  // No scenario is loaded: the land has no owner.
  EXPECT_EQ(picking.GetSelectionAt(at.x, at.y), HIT_LAND_WITHOUT_OWNER);
  EXPECT_EQ(picking.nHitProvince, land);

  const int sea = FirstProvince(true);
  ASSERT_GT(sea, 0);
  at = Show(sea);
  EXPECT_EQ(picking.GetWhichProvince(at), HIT_SEA);
  EXPECT_EQ(picking.nHitProvince, sea);

  // Above the world: no province.
  CGameMapBase::SetFocus(5000, 0);
  EXPECT_EQ(picking.GetWhichProvince(CPoint{600, 10}), HIT_NOTHING);
  EXPECT_EQ(picking.nHitProvince, 0);
}

TEST_F(MapPickingTest, WhatCoversTheMapAndTheDragThreshold) {
  CMapPicking picking(3);
  // The side bar, the top bar and the windows that cover the map.
  const std::pair<CPoint, int> covered[] = {
      {{255, 400}, 0}, {{600, 67}, 0}, {{600, 400}, 14}, {{600, 400}, 19}, {{600, 400}, 21}};
  for (const auto& [at, state] : covered)
    EXPECT_TRUE(picking.IsOverSideBar(at, state)) << at.x << "," << at.y << " " << state;
  EXPECT_TRUE(CMapPicking::IsMapShown(20));
  EXPECT_TRUE(CMapPicking::IsMapShown(0));
  EXPECT_FALSE(CMapPicking::IsMapShown(15));

  picking.DragPress = CPoint{400, 300};
  picking.bDragging = true;
  EXPECT_FALSE(picking.IsTrulyDragBoxing(CPoint{410, 306})) << "16 pixels is a click";
  EXPECT_TRUE(picking.IsTrulyDragBoxing(CPoint{390, 293})) << "17 pixels is a box";
  picking.bDragging = false;
  EXPECT_FALSE(picking.IsTrulyDragBoxing(CPoint{300, 200}));
  picking.bBoxConfirmed = true;
  EXPECT_TRUE(picking.IsTrulyDragBoxing(CPoint{400, 300}));
}

TEST_F(MapPickingTest, PoppingRestoresTheSavedColourMode) {
  CMapPicking picking(3);
  picking.PopCurrentMapMode();  // empty: nothing changes
  EXPECT_EQ(CGameMapBase::MapMode.mode, COLORCODE_TERRAIN);
  picking.PushCurrentMapMode();
  gpMap->SetColorCoding(0, COLORCODE_REGIONS);
  EXPECT_EQ(CGameMapBase::MapMode.mode, COLORCODE_REGIONS);
  picking.PopCurrentMapMode();
  EXPECT_EQ(CGameMapBase::MapMode.mode, COLORCODE_TERRAIN);
  EXPECT_EQ(CGameMapBase::MapMode.flags, 0x241FF);
  EXPECT_EQ(picking.MapModeDepth(), 0u);
}

TEST_F(MapPickingTest, TheMinimapMapsTheWorldAndLocatesClicks) {
  ASSERT_NE(CGameMap::MiniMap, nullptr);
  CMiniMap& mini = *CGameMap::MiniMap;
  // The generated picture: the world at one pixel per 144.
  EXPECT_EQ(mini.GetWidth(), 208);
  EXPECT_EQ(mini.GetHeight(), 80);
  EXPECT_EQ(mini.MinimapToWorld(8, 664), CPoint(0, 0));
  EXPECT_EQ(mini.WorldToMinimap(29951, 11519), CPoint(207 + 8, 79 + 664));
  const CPoint inside{8, 664}, outside{8 + 208, 700};
  EXPECT_TRUE(mini.Locate(&inside));
  EXPECT_EQ(CGameMapBase::nFocusX, 0);
  EXPECT_FALSE(mini.Locate(&outside));
  EXPECT_TRUE(mini.Within(8 + 208, 700)) << "the last column counts for button presses";
}

// The provinces' symbols drawn over the generated data folder's pictures.
class ProvinceSymbolsTest : public MapOnGeneratedData {
 protected:
  void SetUp() override {
    MapOnGeneratedData::SetUp();  // the map view makes the provinces with their pictures
    CGameMap::TotalMapRefresh(0);
    CGameMapBase::SetFocus(5000, 5000);
  }
  static CProvince& P(int id) { return *CProvince::GetProvince(id); }
  uint16_t At(CMapPoint point) {
    const CPoint screen = CGameMapBase::WorldToScreen(CPoint{point.x, point.y});
    return back.GetPixel16(screen.x, screen.y);
  }
};

TEST_F(ProvinceSymbolsTest, WeatherIsDrawnOnlyWhereItSnowsRainsOrStormsAndTheModeShowsIt) {
  const uint16_t blank = 0x1234;
  const uint16_t snow = CVideo::TrueToHigh(245, 245, 250);
  CProvince& p = P(100);
  p.SetPoints(CMapPoint{5000, 5000}, CMapPoint{5000, 5000});
  p.SetViewable(true);
  CGameMapBase::MapMode.flags = 0x80000;
  struct Case {
    int weather, flags;
    bool offMap, drawn;
  } cases[] = {{3, 0x80000, false, true},
               {1, 0x80000, false, false},  // frozen shows nothing
               {3, 0x1, false, false},      // the mode shows no weather
               {3, 0x80000, true, false}};  // off the map
  for (const Case& c : cases) {
    back.Fill16Bit(blank);
    p.SetWeather(c.weather);
    p.SetOffMap(c.offMap);
    CGameMapBase::MapMode.flags = c.flags;
    p.Draw(DRAW_NORMAL);
    EXPECT_EQ(At(p.GetBuildingPoint()), c.drawn ? snow : blank)
        << c.weather << " " << c.flags << " " << c.offMap;
  }
}

// The national circle rings the chosen country's national provinces at their resource point,
// in its own colours whether the province is seen or not.
TEST_F(ProvinceSymbolsTest, TheNationalCircleMarksTheChosenCountrysNationalProvinces) {
  const uint16_t blank = 0x1234;
  const uint16_t circle = CVideo::TrueToHigh(240, 110, 30);
  CVXCountry::InitCountryArray();
  auto* chosen = new CVXCountry;
  chosen->Create(StaticID(ID_COUNTRY, 7u));
  CVXCountry::_pCountry[7] = chosen;
  chosen->m_NationalProvinces.AddTail(100);
  CProvince& p = P(100);
  p.SetBeach(false);
  CGameMapBase::SetFocus(p.GetResourcePoint().x, p.GetResourcePoint().y);
  struct Case {
    int flags, country;
    bool viewable, drawn;
  } cases[] = {{0x1000, 7, true, true},
               {0x1000, 7, false, true},  // a hidden province is ringed all the same
               {0x0, 7, true, false},     // the mode shows no national provinces
               {0x1000, 8, true, false},  // no country 8
               {0x1000, -1, true, false}};
  for (const Case& c : cases) {
    back.Fill16Bit(blank);
    CGameMapBase::MapMode.flags = c.flags;
    CGameMapBase::MapMode.country = c.country;
    p.SetViewable(c.viewable);
    p.DrawStatic(DRAW_NORMAL);
    EXPECT_EQ(At(p.GetResourcePoint()), c.drawn ? circle : blank)
        << c.flags << " " << c.country << " " << c.viewable;
  }
  // Not a national province of the chosen country.
  chosen->m_NationalProvinces.RemoveAll();
  back.Fill16Bit(blank);
  CGameMapBase::MapMode.flags = 0x1000;
  CGameMapBase::MapMode.country = 7;
  p.SetViewable(true);
  p.DrawStatic(DRAW_NORMAL);
  EXPECT_EQ(At(p.GetResourcePoint()), blank);
  CVXCountry::_pCountry[7] = nullptr;
  delete chosen;
}

// The construction sites are drawn with the province, for seen provinces outside the political
// mode only; the air base picture answers the air base picking where it is drawn.
TEST_F(ProvinceSymbolsTest, ConstructionSitesAndTheAirBasePicture) {
  const CWorldLinks savedLinks = gWorldLinks;
  InstallConstructionFigureLinks();  // the sites' counters
  CProvince& p = P(100);
  const uint16_t blank = 0x1234;
  const CMapPoint site{5200, 5200};
  ConstructionsOf(p).Add(static_cast<UnitAction>(0), CPoint{site.x, site.y}, 16, CDate{}, 100, 3, 0,
                         true);
  // Something of the site's counter drawn around its point.
  auto drawn = [&] {
    const CPoint at = CGameMapBase::WorldToScreen(CPoint{site.x, site.y});
    for (int y = at.y - 16; y <= at.y + 16; ++y)
      for (int x = at.x - 16; x <= at.x + 16; ++x)
        if (back.GetPixel16(x, y) != blank) return true;
    return false;
  };
  struct Case {
    int mode;
    bool viewable, drawn;
  } cases[] = {{COLORCODE_TERRAIN, true, true},
               {COLORCODE_POLITICAL, true, false},
               {COLORCODE_TERRAIN, false, false}};
  for (const Case& c : cases) {
    back.Fill16Bit(blank);
    CGameMapBase::MapMode.mode = c.mode;
    CGameMapBase::MapMode.flags = 16;  // the mode shows construction sites
    p.SetViewable(c.viewable);
    p.DrawStatic(DRAW_NORMAL);
    EXPECT_EQ(drawn(), c.drawn) << c.mode << " " << c.viewable;
  }
  CGameMapBase::MapMode.flags = 0;
  DeleteConstructions(p);
  gWorldLinks = savedLinks;

  const CMapPoint base = p.GetBuildingPoint();
  CGameMapBase::SetFocus(base.x, base.y);
  const CPoint on = CGameMapBase::WorldToScreen(CPoint{base.x, base.y});
  EXPECT_FALSE(AirBaseWithin(100, on)) << "no air base yet";
  CBuilding* none = p.GetBuilding(PROJECT_AIR_BASE);
  ASSERT_TRUE(none->IsEmpty());
  p.SetBuilding(PROJECT_AIR_BASE, new CBuilding(PROJECT_AIR_BASE, 100, 4.0f));
  EXPECT_TRUE(AirBaseWithin(100, on));
  // The picture is 12 pixels wide around the building point.
  EXPECT_FALSE(AirBaseWithin(100, CPoint{on.x + 40, on.y}));
}

}  // namespace

namespace {

// The windows the player was switched to, in order.
class StatesSeen : public CInformationWindow {
 public:
  StatesSeen(int state, CVXPlayer* player) : CInformationWindow(player), _State(state) {}
  void InitState() override { States().push_back(_State); }
  static std::vector<int>& States() {
    static std::vector<int> states;
    return states;
  }

 private:
  int _State;
};

TEST_F(MapPickingTest, ClicksSelectProvincesAndOpenTheirWindows) {
  // The player whose windows the clicks open (country 3 is the picking's player).
  LocalPlayer player(3);
  for (int state = 1; state < PS_COUNT; ++state)
    player->SetWindow(state, new StatesSeen(state, player.Get()));
  auto& gStates = StatesSeen::States();
  gStates.clear();
  CMapPicking picking(3);
  CGameMapBase::MapMode.flags = 0;
  CGameMap::nSelected = 0;

  EXPECT_EQ(picking.OnLeftRelease(CPoint{100, 400}, false, 0), 3) << "the side bar takes it";
  EXPECT_TRUE(gStates.empty());

  const int land = FirstProvince(false);
  CPoint at = Show(land);
  picking.OnLeftRelease(at, false, 0);
  EXPECT_EQ(CGameMap::nSelected, land);
  EXPECT_EQ(gStates, (std::vector<int>{4}));
  picking.OnLeftRelease(at, false, 0);  // the selected province without owner: nothing again
  EXPECT_EQ(gStates, (std::vector<int>{4}));

  const int sea = FirstProvince(true);
  at = Show(sea);
  picking.OnLeftRelease(at, false, 0);
  EXPECT_EQ(CGameMap::nSelected, sea);
  EXPECT_EQ(gStates, (std::vector<int>{4, 1})) << "the sea window";

  // A press dragged 17 pixels is a box: released without a province click.
  picking.DragPress = CPoint{at.x - 17, at.y};
  picking.bDragging = true;
  EXPECT_EQ(picking.OnLeftRelease(at, false, 0), 3);
  EXPECT_FALSE(picking.bDragging);
  EXPECT_EQ(gStates.size(), 2u);
  CGameMap::nSelected = 0;
}

}  // namespace
