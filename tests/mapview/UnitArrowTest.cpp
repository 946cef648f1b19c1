// The movement arrow the units ask the map view for: a selected moving unit's arrow runs from
// its picture through its path's provinces; a fleet heads for the ports of land provinces and an
// army aboard a fleet starts beside the fleet.
#include <vector>

#include "map/Province.h"
#include "mapview/Arrow2.h"
#include "mapview/UnitFigure.h"
#include "military/LandUnit.h"
#include "military/MilitaryInstall.h"
#include "military/Mission.h"
#include "military/NavalUnit.h"
#include "session/Global.h"
#include "session/WorldLinks.h"
#include "session/timer.h"
#include "tests/military/UnitsFixture.h"

namespace {

class UnitArrowTest : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    InstallMilitaryLinks();
    InstallUnitFigureLinks();
    P(kHome).SetPoints(CMapPoint{100, 50}, CMapPoint{100, 50});
    P(kBorder).SetPoints(CMapPoint{300, 60}, CMapPoint{300, 60});
    P(kBorder).SetCounterPoints(CMapPoint{310, 70}, CMapPoint{320, 90});
    P(kEnemy).SetPoints(CMapPoint{500, 80}, CMapPoint{500, 80});
  }
  void TearDown() override {
    UnitsFixture::TearDown();
    gWorldLinks.MakeUnitSprite = nullptr;
    gWorldLinks.DeleteUnitSprite = nullptr;
  }

  static std::vector<CPoint> Points(CVXUnit& unit) {
    std::vector<CPoint> points;
    CUnitFigure* figure = CUnitFigure::Of(&unit);
    if (figure == nullptr || !figure->HasMovement()) return points;
    const CVXArrow2& arrow = figure->Movement(&unit);
    for (int i = 0; i < arrow.GetNumPoints(); ++i)
      points.push_back(CPoint{arrow.Point(i).x, arrow.Point(i).y});
    return points;
  }
};

TEST_F(UnitArrowTest, ASelectedMovingUnitsArrowRunsThroughItsPath) {
  ASSERT_NE(gWorldLinks.CreateArrows, nullptr);
  auto& army = Unit<CVXLandUnit>(own_, kHome);
  ASSERT_NE(CUnitFigure::Of(&army), nullptr);
  CUnitFigure::Of(&army)->MoveTo(110, 40);
  army.path.AddTail(kBorder);
  army.path.AddTail(kEnemy);
  gWorldLinks.CreateArrows(&army, false);
  EXPECT_TRUE(Points(army).empty()) << "an unselected unit shows no arrow";
  army.isSelected = true;
  gWorldLinks.CreateArrows(&army, false);
  EXPECT_EQ(Points(army), (std::vector<CPoint>{{110, 40}, {300, 60}, {500, 80}}));
  // Made again, the arrow starts afresh.
  army.path.Remove(kEnemy);
  gWorldLinks.CreateArrows(&army, false);
  EXPECT_EQ(Points(army), (std::vector<CPoint>{{110, 40}, {300, 60}}));
}

TEST_F(UnitArrowTest, AFleetHeadsForThePortAndItsArmyStartsBesideIt) {
  auto& fleet = Unit<CVXNavalUnit>(own_, kSea);
  CUnitFigure::Of(&fleet)->MoveTo(200, 200);
  fleet.path.AddTail(kBorder);
  fleet.isSelected = true;
  gWorldLinks.CreateArrows(&fleet, false);
  EXPECT_EQ(Points(fleet), (std::vector<CPoint>{{200, 200}, {320, 90}}));

  auto& army = Unit<CVXLandUnit>(own_, 0);
  army.carryingFleet = &fleet;
  army.path.AddTail(kBorder);
  army.isSelected = true;
  gWorldLinks.CreateArrows(&army, false);
  EXPECT_EQ(CUnitFigure::Of(&army)->GetPosition().x, 216);
  EXPECT_EQ(CUnitFigure::Of(&army)->GetPosition().y, 194);
  EXPECT_EQ(Points(army), (std::vector<CPoint>{{216, 194}, {300, 60}}));
  army.carryingFleet = nullptr;
}

// The arrow follows the path events: a new move draws it (every point shown), a longer path adds
// to it, a replaced path starts it afresh, and each step drops the leg behind.
TEST_F(UnitArrowTest, TheArrowFollowsThePathAndTheSteps) {
  auto& army = Unit<CVXLandUnit>(own_, kHome);
  army.isSelected = true;
  CUnitFigure::Of(&army)->MoveTo(110, 40);
  CList<int> first;
  first.AddTail(kBorder);
  army.handleUnitMovePathEvent(false, first);
  // The counter now stands at its province's unit point, where the arrow starts.
  EXPECT_EQ(Points(army), (std::vector<CPoint>{{100, 50}, {300, 60}}));
  const CVXArrow2& arrow = CUnitFigure::Of(&army)->Movement(&army);
  for (int i = 0; i < arrow.GetNumPoints(); ++i) EXPECT_TRUE(arrow.Point(i).flag) << i;
  EXPECT_TRUE(arrow.IsShown());
  CList<int> more;
  more.AddTail(kEnemy);
  army.handleUnitMovePathEvent(false, more);
  EXPECT_EQ(Points(army), (std::vector<CPoint>{{100, 50}, {300, 60}, {500, 80}}));
  CList<int> instead;
  instead.AddTail(kBorder);
  army.handleUnitMovePathEvent(true, instead);
  EXPECT_EQ(Points(army), (std::vector<CPoint>{{100, 50}, {300, 60}}));
  gWorldLinks.HideCurrentArrow(&army);
  EXPECT_EQ(Points(army), (std::vector<CPoint>{{300, 60}}));
  army.path.RemoveAll();
}

// The arrow's kind follows its unit: a move, an attack where an enemy rules the path's end, a
// retreat, a support attack.
TEST_F(UnitArrowTest, TheKindFollowsTheUnit) {
  auto& army = Unit<CVXLandUnit>(own_, kHome);
  CVXArrow2 arrow(&army);
  army.path.AddTail(kBorder);
  EXPECT_EQ(arrow.Kind(), 0) << "its own province";
  army.path.AddTail(kEnemy);
  EXPECT_EQ(arrow.Kind(), 1) << "the enemy's";
  army.GetMission().type = MISSION_SUPPORT_ATTACK;
  EXPECT_EQ(arrow.Kind(), 3);
  army.isRetreating = true;
  EXPECT_EQ(arrow.Kind(), 2) << "a retreat whatever else";
}

// The travelled part of the current leg: at half the time between the step's start and arrival
// the progress is 6 of the leg's 12 segments; a start before the game's counts from its start.
TEST_F(UnitArrowTest, TheProgressIsTheTravelledPartOfTheStep) {
  auto& army = Unit<CVXLandUnit>(own_, kHome);
  CVXArrow2 arrow(&army);
  arrow.AddPoint(CPoint{0, 0}, true);
  arrow.AddPoint(CPoint{1000, 0}, true);
  arrow.Calc();
  const CDate start = gGlobal.m_StartDate;
  auto hours = [&](int n) {
    CDate date = start;
    date.AddHours(n);
    return date;
  };
  army.stepStartDate = hours(10);
  army.stepArrivalDate = hours(20);
  SetDate(hours(15));
  arrow.FastForward(0);
  EXPECT_EQ(arrow.Progress(), 6);
  SetDate(hours(19));
  arrow.FastForward(0);
  EXPECT_EQ(arrow.Progress(), 10);
  army.stepStartDate = hours(-10);
  SetDate(hours(5));
  arrow.FastForward(0);
  EXPECT_EQ(arrow.Progress(), 3) << "counted from the game's start: 5 of 20 hours";
}

}  // namespace
