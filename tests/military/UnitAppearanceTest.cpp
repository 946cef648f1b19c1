// How a unit's pictures follow its state: stack places, facing, flags, the strength bar, morale
// words and colours, and who sees the unit. The pictures are stood in for by entries that record
// what the unit asked of them.
#include <string>

#include "core/NotBuilt.h"
#include "core/Point.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "session/Cheats.h"
#include "session/WorldLinks.h"
#include "tests/military/UnitsFixture.h"

namespace {

struct Asked {
  CPoint at, strip;
  int action = -2, direction = -2;
  CPoint from, to, stripFrom, stripTo;
  std::string flag;
  int barValue = -1, barColour = -1;
  int calls = 0;
  int placed = 0;
};
Asked gAsked;
// Stands for a counter: never looked into by the unit.
char gCounter;

class UnitAppearanceTest : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    gAsked = Asked{};
    gWorldLinks.MakeUnitSprite = [] { return reinterpret_cast<CUnitSprite*>(&gCounter); };
    gWorldLinks.DeleteUnitSprite = [](CUnitSprite*) {};
    gWorldLinks.PlaceUnitPictures = [](CVXUnit*, int x, int y, int sx, int sy) {
      gAsked.at = CPoint{x, y};
      gAsked.strip = CPoint{sx, sy};
      ++gAsked.calls;
      ++gAsked.placed;
    };
    gWorldLinks.ShowUnitAction = [](CVXUnit*, int action, int direction) {
      gAsked.action = action;
      gAsked.direction = direction;
      ++gAsked.calls;
    };
    gWorldLinks.FaceUnit = [](CVXUnit*, int fx, int fy, int tx, int ty, int sfx, int sfy, int stx,
                              int sty) {
      gAsked.from = CPoint{fx, fy};
      gAsked.to = CPoint{tx, ty};
      gAsked.stripFrom = CPoint{sfx, sfy};
      gAsked.stripTo = CPoint{stx, sty};
      ++gAsked.calls;
    };
    gWorldLinks.ShowUnitFlag = [](CVXUnit*, const char* bitmap) {
      gAsked.flag = bitmap;
      ++gAsked.calls;
    };
    gWorldLinks.RedrawUnitBar = [](CVXUnit*, int value, int colour) {
      gAsked.barValue = value;
      gAsked.barColour = colour;
      ++gAsked.calls;
    };
    gWorldLinks.ClearMovementArrow = [](CVXUnit*) { ++gAsked.calls; };
    P(kHome).SetPoints(CMapPoint{100, 200}, CMapPoint{});
    P(kHome).SetCounterPoints(CMapPoint{110, 220}, CMapPoint{300, 400});
    P(kSea).SetPoints(CMapPoint{1000, 500}, CMapPoint{});
    P(kSea).SetCounterPoints(CMapPoint{1010, 520}, CMapPoint{});
  }
  void TearDown() override {
    CVXCheats::_isNoFOW = false;
    UnitsFixture::TearDown();
  }

  // The counter and the strip were last placed at these points.
  static void ExpectPlaced(CPoint at, CPoint strip) {
    EXPECT_EQ(gAsked.at.x, at.x);
    EXPECT_EQ(gAsked.at.y, at.y);
    EXPECT_EQ(gAsked.strip.x, strip.x);
    EXPECT_EQ(gAsked.strip.y, strip.y);
  }
};

TEST_F(UnitAppearanceTest, MoraleWordsAndColoursAtTheirThresholds) {
  const struct {
    float morale;
    const char* word;
  } words[] = {{4.5f, "INVINCIBLE"}, {4.4f, "VERYSTRONG"},  {3.5f, "VERYSTRONG"},
               {2.5f, "STRONG"},     {1.5f, "DISCIPLINED"}, {0.75f, "WEAK"},
               {0.25f, "BREAKING"},  {0.2f, "PANIC"},       {0.0f, "PANIC"}};
  for (const auto& w : words) EXPECT_STREQ(CVXUnit::GetMoraleText(w.morale), w.word) << w.morale;
  const struct {
    float share;
    int colour;
  } colours[] = {{0.9f, 0},
                 {0.79f, 1},
                 {0.7f, 1},
                 {0.5f, 2},
                 {0.39f, 3},
                 {0.3f, 3},
                 {0.19f, 4},
                 {0.1f, 4},
                 {0.0f, 4},
                 // The float is compared as a double: 0.8f lies just above 0.8.
                 {0.8f, 0},
                 {0.4f, 2},
                 {0.2f, 3}};
  for (const auto& c : colours) EXPECT_EQ(CVXUnit::GetMoraleColor(c.share), c.colour) << c.share;
}

TEST_F(UnitAppearanceTest, StackPlacesByKindAndMode) {
  auto& army = Unit<TestArmy>(own_, kHome);
  auto& fleet = Unit<TestFleet>(own_, kHome);
  auto& air = Unit<TestAir>(own_, kHome);
  const struct {
    CVXUnit* unit;
    int mode;
    CPoint at, strip;
  } cases[] = {
      {&army, 0, {100, 200}, {110, 220}},  {&fleet, 0, {300, 400}, {300, 400}},
      {&air, 0, {100, 200}, {110, 220}},   {&fleet, 1, {68, 216}, {78, 236}},
      {&fleet, 2, {132, 184}, {142, 204}}, {&air, 1, {76, 216}, {86, 236}},
      {&air, 2, {124, 184}, {134, 204}},   {&army, 1, {100, 200}, {110, 220}},
      {&army, 2, {100, 200}, {110, 220}},  {&army, 4, {84, 216}, {94, 236}},
      {&fleet, 4, {84, 184}, {94, 204}},   {&air, 4, {84, 184}, {94, 204}},
      {&army, 3, {0, 0}, {0, 0}},          {&fleet, -1, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    c.unit->SetStack(static_cast<UnitStackType>(c.mode));
    ExpectPlaced(c.at, c.strip);
    EXPECT_EQ(c.unit->stackMode, c.mode);
  }
  // A fleet at sea stands at the unit point.
  fleet.SetLocation(kSea);
  fleet.SetStack(STACK_ORDINARY);
  EXPECT_EQ(gAsked.at.x, 1000);
  EXPECT_EQ(gAsked.strip.y, 520);
}

// An army aboard a fleet and an air unit on a carrier stand nowhere themselves: their counters
// go to the points of the fleet's province.
TEST_F(UnitAppearanceTest, CarriedUnitsStandWhereTheirFleetIs) {
  auto& fleet = Unit<CVXNavalUnit>(own_, kSea);
  auto& army = Unit<CVXLandUnit>(own_, 0);
  auto& air = Unit<CVXAirUnit>(own_, 0);
  army.carryingFleet = &fleet;
  air.carrier = &fleet;
  for (CVXUnit* carried : {static_cast<CVXUnit*>(&army), static_cast<CVXUnit*>(&air)}) {
    gAsked.at = gAsked.strip = CPoint{-1, -1};
    carried->SetStack(STACK_ORDINARY);
    ExpectPlaced(CPoint{1000, 500}, CPoint{1010, 520});
  }
  // An army aboard faces from the fleet's province towards its path.
  army.path.AddTail(kHome);
  army.SetMovementSprite();
  EXPECT_EQ(gAsked.from.x, 1000);
  EXPECT_EQ(gAsked.to.x, 100);
  army.path.RemoveAll();
  army.carryingFleet = nullptr;
  air.carrier = nullptr;
}

// A unit entering a province stands its counter at the province's unit point, its strip at the
// counter point: standing, still on its way, or at its mission's target. A patrolling unit's
// counter waits for its way back.
TEST_F(UnitAppearanceTest, AnArrivalStandsTheCounterInTheNewProvince) {
  P(kBorder).SetPoints(CMapPoint{500, 600}, CMapPoint{});
  P(kBorder).SetCounterPoints(CMapPoint{510, 620}, CMapPoint{});
  enum How { kStanding, kMoving, kAtTarget, kPatrolling };
  const struct {
    How how;
    bool placed;
  } cases[] = {{kStanding, true}, {kMoving, true}, {kAtTarget, true}, {kPatrolling, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << c.how);
    auto& army = Unit<TestArmy>(own_, kHome);
    army.previousProvince = kHome;
    army.stackMode = STACK_ATTACKER;
    if (c.how == kMoving) army.path.AddTail(kEnemy);
    if (c.how == kAtTarget) army.mission.target = kBorder;
    if (c.how == kPatrolling) army.isPatrolling = true;
    gAsked = Asked{};
    army.SetInProvince(kBorder);
    EXPECT_EQ(army.GetLocation(), kBorder);
    EXPECT_TRUE(P(kBorder).GetUnitList().Contains(&army));
    EXPECT_FALSE(P(kHome).GetUnitList().Contains(&army));
    if (!c.placed) {
      EXPECT_EQ(gAsked.placed, 0);
      EXPECT_EQ(army.stackMode, STACK_ATTACKER);
      continue;
    }
    EXPECT_EQ(gAsked.placed, 1);
    ExpectPlaced(CPoint{500, 600}, CPoint{510, 620});
    EXPECT_EQ(army.stackMode, STACK_ORDINARY);
  }
}

// A cancelled move stands the counter in its province, facing no way.
TEST_F(UnitAppearanceTest, ACancelledMoveStandsTheCounterWhereTheUnitIs) {
  auto& army = Unit<TestArmy>(own_, kHome);
  army.path.AddTail(kBorder);
  army.stackMode = STACK_ATTACKER;
  army.CancelAllMovement();
  EXPECT_TRUE(army.path.IsEmpty());
  EXPECT_EQ(gAsked.action, 0);
  EXPECT_EQ(gAsked.direction, 10);
  ExpectPlaced(CPoint{100, 200}, CPoint{110, 220});
  EXPECT_EQ(army.stackMode, STACK_ORDINARY);
}

TEST_F(UnitAppearanceTest, AMoveFacesTheShortWayRoundTheWorld) {
  auto& army = Unit<TestArmy>(own_, kHome);
  army.SetMovementSprite();
  EXPECT_EQ(gAsked.action, 0);
  EXPECT_EQ(gAsked.direction, 10);
  // From the left edge to a province at the right edge: the target lies west of the origin.
  P(kHome).SetPoints(CMapPoint{10, 300}, CMapPoint{});
  P(kBorder).SetPoints(CMapPoint{29900, 300}, CMapPoint{});
  P(kBorder).SetCounterPoints(CMapPoint{29910, 300}, CMapPoint{});
  army.path.AddTail(kBorder);
  army.SetMovementSprite();
  EXPECT_EQ(gAsked.from.x, 10);
  EXPECT_EQ(gAsked.to.x, 29900 - 29952);
  EXPECT_EQ(gAsked.stripFrom.x, 110);
  EXPECT_EQ(gAsked.stripTo.x, 29910 - 29952);
  // And back: from the right edge to the left the target moves a world to the east.
  auto& other = Unit<TestArmy>(own_, kBorder);
  other.path.AddTail(kHome);
  other.SetMovementSprite();
  EXPECT_EQ(gAsked.to.x, 10 + 29952);
}

TEST_F(UnitAppearanceTest, FlagsFollowExileAndRetreat) {
  auto& army = Unit<TestArmy>(own_, kHome);
  army.ShowRetreatFlag();
  EXPECT_TRUE(army.isRetreating);
  EXPECT_EQ(gAsked.flag, "gfx\\map\\flags\\flag_retreat.bmp");
  army.ShowRegularFlag();
  EXPECT_FALSE(army.isRetreating);
  EXPECT_EQ(gAsked.flag, CVXCountry::GetFlagName(1));
  army.isExiled = true;
  army.ShowRegularFlag();
  EXPECT_EQ(gAsked.flag, "gfx\\map\\flags\\flag_exiled.bmp");
  // An exiled unit in a battle shows its country's flag.
  army.combats.AddTail(reinterpret_cast<CVXCombat*>(&gCounter));
  army.ShowRegularFlag();
  EXPECT_EQ(gAsked.flag, CVXCountry::GetFlagName(1));
  army.combats.RemoveAll();
}

TEST_F(UnitAppearanceTest, TheBarShowsMeanStrengthAtMostAHundredAndOrganisationAsColour) {
  auto& army = Unit<TestArmy>(own_, kHome);
  army.RefreshStatusBar();
  EXPECT_EQ(gAsked.barValue, 0);
  EXPECT_EQ(gAsked.barColour, 4);
  Add(army, DIV_INFANTRY, 130.0f, 30.0f);  // organisation 30 of 60
  Add(army, DIV_INFANTRY, 110.0f, 30.0f);
  army.RefreshStatusBar();
  EXPECT_EQ(gAsked.barValue, 100);
  EXPECT_EQ(gAsked.barColour, 2);
  army.Head().Get()->strength = 55.9f;  // mean 82.95
  army.Head().Get()->organisation = 60.0f;
  army.RefreshStatusBar();
  EXPECT_EQ(gAsked.barValue, 82);
  EXPECT_EQ(gAsked.barColour, 1);  // 0.75
}

TEST_F(UnitAppearanceTest, EnemyFleetsAtRestAreHidden) {
  auto& fleet = Unit<TestFleet>(foe_, kSea);
  auto& army = Unit<TestArmy>(foe_, kEnemy);
  auto& own = Unit<TestFleet>(own_, kSea);
  EXPECT_FALSE(fleet.ShowFor(own_));
  EXPECT_TRUE(army.ShowFor(own_));
  EXPECT_TRUE(own.ShowFor(own_));
  EXPECT_FALSE(fleet.CombatShowFor(own_));
  EXPECT_TRUE(own.CombatShowFor(own_));
  fleet.combats.AddTail(reinterpret_cast<CVXCombat*>(&gCounter));
  EXPECT_TRUE(fleet.ShowFor(own_));
  EXPECT_TRUE(fleet.CombatShowFor(own_));
  fleet.combats.RemoveAll();
  fleet.isRetreating = true;
  EXPECT_TRUE(fleet.ShowFor(own_));
  fleet.isRetreating = false;
  CVXCheats::_isNoFOW = true;
  EXPECT_TRUE(fleet.ShowFor(own_));
}

TEST_F(UnitAppearanceTest, AUnitWithoutPicturesKeepsItsStateAndAsksNothing) {
  gWorldLinks.MakeUnitSprite = nullptr;
  gWorldLinks.PlaceUnitPictures = nullptr;
  gWorldLinks.ShowUnitFlag = nullptr;
  gWorldLinks.RedrawUnitBar = nullptr;
  ResetNotBuiltReports();
  auto& army = Unit<TestArmy>(own_, kHome);
  const int calls = gAsked.calls;
  army.SetStack(STACK_ATTACKER);
  army.ShowRetreatFlag();
  army.RefreshStatusBar();
  army.SetMovementSprite();
  EXPECT_EQ(army.stackMode, STACK_ATTACKER);
  EXPECT_TRUE(army.isRetreating);
  EXPECT_EQ(gAsked.calls, calls);
  for (const char* entry :
       {"CUnitSprite::MoveTo (a unit's counter)", "CVXUnit::ShowRetreatFlag (a unit's flag)",
        "CVXStatusBar::ReDraw (a unit's bar)", "CUnitSprite::SetAction (a unit's counter)"})
    EXPECT_FALSE(NotBuiltReported(entry)) << entry;
}

}  // namespace
