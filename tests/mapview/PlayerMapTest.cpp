// The human player on the map: the resource icons its provinces draw with the player's strip,
// clicks that walk a stack and pick what an air base holds, and the tool tips of units, air bases,
// construction sites and the selected unit's range.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "infowindows/UnitOrder.h"
#include "infowindows/UnitWindow.h"
#include "map/AreaDB.h"
#include "map/Terrain.h"
#include "mapview/ConstructionFigure.h"
#include "mapview/SpriteWorld.h"
#include "mapview/UnitFigure.h"
#include "military/AirUnit.h"
#include "military/Division.h"
#include "military/UnitList.h"
#include "politics/Building.h"
#include "politics/Construction.h"
#include "politics/Development.h"
#include "session/Settings.h"
#include "tests/mapview/PlayerFixture.h"

namespace {

class PlayerMapTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    CGameMap::TotalMapRefresh(0);
  }
  void TearDown() override {
    player->GetSelection()->DeSelectAll();
    for (auto& air : airUnits_) {
      if (CProvince* p = air->GetProvince()) p->GetUnitList().Remove(air.get());
      player->GetUnits().Remove(air.get());
    }
    airUnits_.clear();
    // The units' counters go with the units, through the map's entries of this test.
    PlayerTest::TearDown();
  }
  // A building of the kind in the province in place of the one there (none for null).
  static void Build(CProvince& p, VLTProvinceProject kind, CBuilding* building) {
    CBuilding* old = p.GetBuilding(kind);
    p.SetBuilding(kind, building);
    if (!old->IsEmpty()) delete old;
  }
  uint16_t Pixel(CPoint screen) { return CVideo::pBackBuffer->GetPixel16(screen.x, screen.y); }
  // The screen point of the province's air base picture, with the map focused there.
  static CPoint OnAirBase(int id) {
    const CMapPoint at = P(id).GetBuildingPoint();
    CGameMapBase::SetFocus(at.x, at.y);
    return CGameMapBase::WorldToScreen(CPoint{at.x, at.y});
  }

  // An air unit of the player based in the province and standing there.
  CVXAirUnit& Air(int province) {
    auto unit = std::make_unique<CVXAirUnit>(player);
    unit->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    unit->baseProvince = province;
    unit->SetLocation(province);
    player->GetUnits().AddTail(unit.get());
    P(province).GetUnitList().AddTail(unit.get());
    airUnits_.push_back(std::move(unit));
    return *airUnits_.back();
  }

 private:
  std::vector<std::unique_ptr<CVXAirUnit>> airUnits_;
};

// Each resource a province yields shows the player's strip at its own point and frame: the frame
// is told by the light mark of as many pixels as its number, starting 2 pixels in from the
// frame's left edge (the strip's frames are 24 pixels, centred on the point).
TEST_F(PlayerMapTest, TheProvinceShowsItsResourcesWithThePlayersStrip) {
  const uint16_t box = CVideo::TrueToHigh(170, 150, 110);
  const uint16_t mark = CVideo::TrueToHigh(250, 250, 250);
  const uint16_t blank = 0x1234;
  CProvince& p = P(home);
  p.SetBeach(false);
  p.SetViewable(true);
  struct Case {
    const char* name;
    int output;  // CProvince::OUT_*, or -1 for an industry building
    CMapPoint point;
    int dy, frame;
  } cases[] = {
      {"oil", CProvince::OUT_OIL, p.GetCapitalPoint(), 0, 0},
      {"metal", CProvince::OUT_METAL, p.GetUnitPoint(), 0, 1},
      {"energy", CProvince::OUT_ENERGY, p.GetResourcePoint(), 16, 5},
      {"rare materials", CProvince::OUT_RARE, p.GetResourcePoint(), 0, 2},
      {"industry", -1, p.GetBuildingPoint(), 0, 6},
  };
  CGameMapBase::MapMode.flags = 0x800;
  for (const Case& c : cases) {
    for (int r = 0; r < 4; ++r) p.SetOutput(r, r == c.output ? 2.0f : 0.0f, 2.0f);
    Build(p, PROJECT_INDUSTRY,
          c.output < 0 ? new CBuilding(PROJECT_INDUSTRY, home, 5.0f) : nullptr);
    CGameMapBase::SetFocus(c.point.x, c.point.y);
    const CPoint at = CGameMapBase::WorldToScreen(CPoint{c.point.x, c.point.y + c.dy});
    CVideo::pBackBuffer->Fill16Bit(blank);
    p.DrawStatic(DRAW_NORMAL);
    EXPECT_EQ(Pixel(at), box) << c.name;
    // The mark ends where the frame number says.
    if (c.frame > 0) {
      EXPECT_EQ(Pixel(CPoint{at.x - 10 + c.frame - 1, at.y}), mark) << c.name;
    }
    EXPECT_EQ(Pixel(CPoint{at.x - 10 + c.frame, at.y}), box) << c.name;
    // Without the mode's resource flag nothing is drawn there.
    CGameMapBase::MapMode.flags = 0;
    CVideo::pBackBuffer->Fill16Bit(blank);
    p.DrawStatic(DRAW_NORMAL);
    EXPECT_EQ(Pixel(at), blank) << c.name;
    CGameMapBase::MapMode.flags = 0x800;
  }
  Build(p, PROJECT_INDUSTRY, nullptr);
}

// Clicking again on the single selected unit's stack selects the next unit of the stack: the
// selected unit goes to the head of its province's list and the last selectable one is taken.
TEST_F(PlayerMapTest, RepeatedClicksWalkThroughTheStack) {
  CVXUnit& a = Army(player, home);
  CVXUnit& b = Army(player, home);
  CVXUnit& c = Army(player, home);
  const CPoint at = PickAt(a, home);
  const std::vector<CVXUnit*> expected = {&c, &b, &a, &c};
  for (size_t i = 0; i < expected.size(); ++i) {
    sound.plays.clear();
    EXPECT_EQ(LeftClick(at), 3) << i;
    ASSERT_EQ(player->GetSelection()->GetSize(), 1) << i;
    EXPECT_EQ(player->GetSelection()->Head().Get(), expected[i]) << i;
    ASSERT_FALSE(sound.plays.empty());
    EXPECT_EQ(sound.plays.back().id, 29) << "a land unit selected";
  }
  EXPECT_EQ(player->GetState(), PS_UNIT);
  // With Shift the hit unit joins the selection, and a second Shift click takes it out again.
  CInput::_isShift = 1;
  Unpick(a);
  PickAt(b, home);
  LeftClick(at);
  EXPECT_EQ(player->GetSelection()->GetSize(), 2);
  EXPECT_EQ(player->GetState(), PS_MULTI_UNIT);
  LeftClick(at);
  EXPECT_EQ(player->GetSelection()->GetSize(), 1);
  EXPECT_EQ(player->GetState(), PS_UNIT);
  CInput::_isShift = 0;
  Unpick(b);
  // A foreign unit the player never owned sends the click to the province under it.
  CVXUnit& theirs = Army(foreign, abroad);
  LeftClick(PickAt(theirs, abroad));
  EXPECT_EQ(player->GetState(), PS_PROVINCE);
  EXPECT_EQ(CGameMap::nSelected, abroad);
  // In the diplomatic mode the province's owner becomes the country seen.
  EXPECT_EQ(player->GetViewedCountry(), player);
  LeftClick(Show(home));
  EXPECT_EQ(player->GetViewedCountry(), player) << "not in the diplomatic mode";
  gpMap->SetColorCoding(kPlayer, COLORCODE_DIPLOMATIC);
  LeftClick(Show(abroad));
  EXPECT_EQ(player->GetViewedCountry(), foreign);
  gpMap->SetColorCoding(kPlayer, COLORCODE_TERRAIN);
}

// A selected army is marked where its counter stands, not at its province's centre.
TEST_F(PlayerMapTest, TheSelectionMarkStandsAtTheUnitsCounter) {
  InstallUnitFigureLinks();  // the units get their counters
  gpSettings->Record().unitCounters = 0;
  CVXUnit& army = Army(player, home);
  const CMapPoint centre = P(home).GetCenter();
  const CPoint counter{centre.x + 400, centre.y + 200};
  CUnitFigure::Of(&army)->MoveTo(counter.x, counter.y);
  CGameMapBase::SetFocus(centre.x + 200, centre.y + 100);
  player->SelectUnit(&army);
  CImage* back = CVideo::pBackBuffer;
  const uint16_t blank = 0x1234;
  back->Fill16Bit(blank);
  player->Draw(DRAW_LAYER3);
  auto marked = [&](CPoint world) {
    const CPoint at = CGameMapBase::WorldToScreen(world);
    int n = 0;
    for (int y = at.y - 20; y <= at.y + 20; ++y)
      for (int x = at.x - 20; x <= at.x + 20; ++x)
        n += x >= 0 && y >= 0 && x < back->GetWidth() && y < back->GetHeight() &&
             back->GetPixel16(x, y) != blank;
    return n;
  };
  EXPECT_GT(marked(counter), 0) << "no mark at the counter";
  EXPECT_EQ(marked(CPoint{centre.x, centre.y}), 0) << "a mark at the province's centre";
  player->GetSelection()->DeSelectAll();
}

// A released drag box selects the units whose counters it meets: land units first, so that an air
// unit in the same box stays out (a box does not mix kinds), and never a unit the player may not
// command. A box drawn backwards selects the same; with Shift it adds to the selection.
TEST_F(PlayerMapTest, TheDragBoxSelectsTheUnitsItMeets) {
  InstallUnitFigureLinks();  // the units get their counters
  gpSettings->Record().unitCounters = 1;
  CGameMapBase::SetFocus(6000, 5000);
  auto place = [](CVXUnit& unit, int x, int y) {
    CUnitFigure::Of(&unit)->Strip().MoveTo(x, y);
    return CGameMapBase::WorldToScreen(CPoint{x, y});
  };
  CVXUnit& army = Army(player, home);
  CVXUnit& far = Army(player, home);
  CVXAirUnit& wing = Air(home);
  CVXAirUnit& second = Air(home);
  CVXUnit& theirs = Army(foreign, abroad);
  const CPoint a = place(army, 6000, 5000);
  place(far, 6000 + 300, 5000);
  const CPoint w = place(wing, 6000 - 100, 5000 + 100);
  const CPoint w2 = place(second, 6000 - 140, 5000 + 100);
  place(theirs, 6000 - 50, 5000 + 50);
  auto drag = [](CPoint from, CPoint to) {
    Route(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, from.x, from.y));
    return Route(inputtest::Mouse(_CVXEVT_MOUSELBUP_, to.x, to.y));
  };
  auto selected = [&] {
    std::vector<CVXUnit*> units;
    for (auto it = player->GetSelection()->Head(); !it.IsNone(); it = it.Next())
      units.push_back(it.Get());
    return units;
  };

  sound.plays.clear();
  EXPECT_EQ(drag(CPoint{w.x - 10, a.y - 10}, CPoint{a.x + 10, w.y + 10}), 3);
  EXPECT_EQ(selected(), std::vector<CVXUnit*>{&army});
  ASSERT_FALSE(sound.plays.empty());
  EXPECT_EQ(sound.plays.back().id, 29);
  EXPECT_EQ(player->GetState(), PS_UNIT);

  // Backwards, around the first wing only: it replaces the army.
  drag(CPoint{w.x + 10, w.y + 10}, CPoint{w.x - 10, w.y - 10});
  EXPECT_EQ(selected(), std::vector<CVXUnit*>{&wing});
  EXPECT_EQ(sound.plays.back().id, 27);

  // With Shift, around both wings and the army: the second wing joins, the army stays out.
  CInput::_isShift = 1;
  drag(CPoint{w2.x - 10, a.y - 10}, CPoint{a.x + 10, w.y + 10});
  CInput::_isShift = 0;
  EXPECT_EQ(selected(), (std::vector<CVXUnit*>{&wing, &second}));
  EXPECT_EQ(player->GetState(), PS_MULTI_UNIT);
  gpSettings->Record().unitCounters = 0;
}

// A click on a friendly air base selects the first selectable air unit based there; without one
// the province is selected.
TEST_F(PlayerMapTest, AnAirBaseClickSelectsAnAirUnitBasedThere) {
  Build(P(home), PROJECT_AIR_BASE, new CBuilding(PROJECT_AIR_BASE, home, 2.0f));
  CGameMap::nSelected = 0;
  const CPoint at = OnAirBase(home);
  LeftClick(at);
  EXPECT_TRUE(player->GetSelection()->IsEmpty());
  EXPECT_EQ(player->GetState(), PS_PROVINCE) << "no air unit: the province";
  EXPECT_EQ(CGameMap::nSelected, home);

  Army(player, home);
  CVXAirUnit& air = Air(home);
  sound.plays.clear();
  LeftClick(at);
  ASSERT_EQ(player->GetSelection()->GetSize(), 1);
  EXPECT_EQ(player->GetSelection()->Head().Get(), &air);
  EXPECT_EQ(player->GetState(), PS_UNIT);
  ASSERT_FALSE(sound.plays.empty());
  EXPECT_EQ(sound.plays.back().id, 27);
}

// A message names a unit, a division or a production line: the player shows it, the map
// centred on where it stands.
TEST_F(PlayerMapTest, MessagesShowTheUnitDivisionOrLineTheyName) {
  CVXUnit& army = Army(player, home);
  Army(player, home);
  player->GetSelection()->SelectUnit(&Army(player, target));
  player->ShowUnit(&army, PS_UNIT);
  ASSERT_EQ(player->GetSelection()->GetSize(), 1);
  EXPECT_EQ(player->GetSelection()->Head().Get(), &army);
  EXPECT_EQ(player->GetState(), PS_UNIT);
  const CPoint centre = CGameMapBase::GetCenterPoint(home);
  EXPECT_EQ(CPoint(CGameMapBase::nFocusX, CGameMapBase::nFocusY), centre);

  // A division in no unit: its window, unless that window is the state asked for.
  auto* division = new CLandDivision;
  division->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
  player->SwitchState(PS_NONE);
  player->ShowDivision(division, PS_DIVISION);
  EXPECT_EQ(player->GetDivision(), division);
  EXPECT_EQ(player->GetState(), PS_NONE);
  player->ShowDivision(division, PS_FORCE_POOL);
  EXPECT_EQ(player->GetState(), PS_FORCE_POOL);
  player->SetDivision(nullptr);
  delete division;

  // A production line only while under way or when it is one item.
  CDivisionDevelopment line;
  line.CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
  line.m_Size = 3;
  player->SwitchState(PS_NONE);
  player->ShowProductionLine(&line, PS_PRODUCTION);
  EXPECT_EQ(player->GetDevelopment(), nullptr);
  EXPECT_EQ(player->GetState(), PS_NONE);
  line.m_Size = 1;
  player->ShowProductionLine(&line, PS_PRODUCTION);
  EXPECT_EQ(player->GetDevelopment(), &line);
  EXPECT_EQ(player->GetState(), PS_PRODUCTION);
  player->SetDevelopment(nullptr);
  player->SwitchState(PS_NONE);
}

// A province's tool tip reads as text of the generated tables: the modes that show the weather
// name it, no text key is missing, over land and over the sea.
TEST_F(PlayerMapTest, ProvinceToolTipsNameTheWeather) {
  int sea = 0;
  for (int id : datagen::GeneratedWorld().SeaZones())
    if (sea == 0) sea = id;
  ASSERT_GT(sea, 0);
  // The terrain names point into this test's texts: they go with them.
  struct TerrainNames {
    TerrainNames() {
      std::copy(std::begin(CTerrain::TerrainName), std::end(CTerrain::TerrainName), saved);
    }
    ~TerrainNames() { std::copy(std::begin(saved), std::end(saved), CTerrain::TerrainName); }
    const char* saved[TERRAIN_COUNT];
  } names_;
  ASSERT_TRUE(CTerrain::Init());
  const char* names[] = {"Clear", "Frozen", "Raining", "Snowing", "Storm", "Blizzard", "Muddy"};
  for (int weather = 0; weather <= 6; ++weather) {
    for (int id : {home, sea}) {
      P(id).SetWeather(weather);
      for (int mode : {COLORCODE_POLITICAL, COLORCODE_TERRAIN, COLORCODE_WEATHER}) {
        gpMap->SetColorCoding(kPlayer, static_cast<ColorCodings>(mode));
        CInput::_ClippedPos = Show(id);
        player->SetHelpText();
        // The fixture's countries have no names of the generated tables: only the sea's and
        // the weather's texts are read.
        const std::string text = player->GetInstantRollover();
        if (mode != COLORCODE_POLITICAL || id == sea) {
          EXPECT_EQ(text.find("UNKNOWN STRING"), std::string::npos)
              << "mode " << mode << ", province " << id << ": " << text;
        }
        if (mode != COLORCODE_POLITICAL) {
          EXPECT_NE(text.find(names[weather]), std::string::npos) << mode << ": " << text;
        }
      }
    }
  }
  gpMap->SetColorCoding(kPlayer, COLORCODE_POLITICAL);
}

// The tool tips of what the map shows under the pointer.
TEST_F(PlayerMapTest, ToolTipsOfUnitsAirBasesConstructionsAndRanges) {
  // A unit of the player's: its province's name and the units as the player sees them.
  CVXUnit& army = Army(player, home);
  army.SetName("First Army");
  CInput::_ClippedPos = PickAt(army, home);
  player->SetHelpText();
  EXPECT_EQ(std::string(player->GetInstantRollover()),
            std::string("(") + P(home).GetName() + ")\nFirst Army       (0/0)");
  EXPECT_EQ(player->GetHelpShieldCountry(), kPlayer);
  Unpick(army);

  // A friendly air base: its levels, then its air units, "*" standing there and "-" away.
  CVXAirUnit& here = Air(home);
  here.SetName("Wing A");
  CVXAirUnit& away = Air(home);
  away.SetName("Wing B");
  away.SetLocation(target);
  // The base keeps its units' ids; one that no longer exists is left out.
  InstallConstructionFigureLinks();
  auto* base = new CAirBase(home, 6.0f);
  base->SetCurrentSize(4.0f);
  const CVXID based[] = {here.GetID(), NOID, away.GetID()};
  for (const CVXID& id : based) base->m_Units.AddTail(id);
  Build(P(home), PROJECT_AIR_BASE, base);
  CInput::_ClippedPos = OnAirBase(home);
  player->SetHelpText();
  const std::string owner = player->GetName();
  EXPECT_EQ(std::string(player->GetInstantRollover()),
            "Air base 4/6: * Wing A (" + owner + ")\n- Wing B (" + owner + ")\n");
  Build(P(home), PROJECT_AIR_BASE, nullptr);

  // The selected air unit's range towards a province of the player's, in the unit window: 300
  // across and 400 down is 500 pixels, 3.3 in map distance, 330 shown; a wing without divisions
  // reaches 1000, 100000 shown.
  P(home).SetPoints(CMapPoint{5000, 5000}, P(home).GetBuildingPoint());
  P(target).SetPoints(CMapPoint{5300, 5400}, P(target).GetBuildingPoint());
  player->GetSelection()->SelectUnit(&here);
  player->SwitchState(PS_UNIT);
  CInput::_ClippedPos = Show(target);
  player->SetHelpText();
  EXPECT_EQ(std::string(player->GetInstantRollover()),
            std::string(P(target).GetName()) + ": 330 km away, range 100000 km\n" +
                CVXAreaDB::GetAreaName(P(target).GetArea()) + " - " +
                CVXAreaDB::GetRegionName(P(target).GetRegion()));
  // Over the unit window's order panel the range is not shown.
  auto* window = static_cast<CUnitWindow*>(player->GetWindow(PS_UNIT));
  window->InitOrderTowards(target);
  window->Draw(DRAW_NORMAL);
  const CNewListBox* panel = window->GetOrderPanel()->GetList();
  CInput::_ClippedPos = CPoint{panel->GetX() + 4, panel->GetY() + 4};
  ASSERT_TRUE(window->IsOverOrderPlate(CInput::_ClippedPos.x, CInput::_ClippedPos.y));
  player->SetHelpText();
  EXPECT_EQ(std::string(player->GetInstantRollover()).find("km away"), std::string::npos);
  player->GetSelection()->DeSelectAll();
  player->SwitchState(PS_NONE);

  // Placing a province building: the deployment window colours the map in its own mode, which
  // has no text of its own, and the province's anti-aircraft level follows.
  CProvinceDevelopment building;
  building.CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
  player->SetDevelopment(&building);
  player->SwitchState(PS_DEPLOYMENT);
  CBuilding* aa = new CBuilding(PROJECT_ANTI_AIR, target, 5.0f);
  aa->SetCurrentSize(3.0f);
  Build(P(target), PROJECT_ANTI_AIR, aa);
  CInput::_ClippedPos = Show(target);
  player->SetHelpText();
  const std::string instant = player->GetInstantRollover();
  const std::string line = "\nAnti-aircraft - 3/5";
  EXPECT_EQ(CGameMapBase::MapMode.mode, COLORCODE_DEPLOYMENT);
  EXPECT_EQ(instant, line);
  player->SetDevelopment(nullptr);
  player->SwitchState(PS_NONE);

  // A construction site: the rollover of the site of the hit province, due three months on.
  CGameMapBase::MapMode.flags |= 16;
  const datagen::WorldPoint cue = datagen::GeneratedWorld().Province(target).cue;
  CDate due = CVXGame::GetCurrentDate();
  due.month += 3;
  ConstructionsOf(P(target)).Add(static_cast<UnitAction>(0), CPoint{cue.x, cue.y}, 16, due, target,
                                 kPlayer, 0, true);
  P(target).SetViewable(true);
  CInput::_ClippedPos = Show(target);
  player->SetHelpText();
  EXPECT_STREQ(player->GetInstantRollover(), " 3 month(s) to go");
  CGameMapBase::MapMode.flags &= ~16;
  DeleteConstructions(P(target));
}

}  // namespace
