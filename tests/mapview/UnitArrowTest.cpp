// The movement arrow the units ask the map view for: a selected moving unit's arrow runs from
// its picture through its path's provinces; a fleet heads for the ports of land provinces and an
// army aboard a fleet starts beside the fleet.
#include <vector>

#include "map/Province.h"
#include "mapview/Arrow2.h"
#include "mapview/UnitFigure.h"
#include "military/LandUnit.h"
#include "military/MilitaryInstall.h"
#include "military/MilitaryLinks.h"
#include "military/NavalUnit.h"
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
    gMapLinks.MakeUnitSprite = nullptr;
    gMapLinks.DeleteUnitSprite = nullptr;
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
  ASSERT_NE(gMilitaryLinks.CreateArrows, nullptr);
  auto& army = Unit<CVXLandUnit>(own_, kHome);
  ASSERT_NE(CUnitFigure::Of(&army), nullptr);
  CUnitFigure::Of(&army)->MoveTo(110, 40);
  army.path.AddTail(kBorder);
  army.path.AddTail(kEnemy);
  gMilitaryLinks.CreateArrows(&army, false);
  EXPECT_TRUE(Points(army).empty()) << "an unselected unit shows no arrow";
  army.isSelected = true;
  gMilitaryLinks.CreateArrows(&army, false);
  EXPECT_EQ(Points(army), (std::vector<CPoint>{{110, 40}, {300, 60}, {500, 80}}));
  // Made again, the arrow starts afresh.
  army.path.Remove(kEnemy);
  gMilitaryLinks.CreateArrows(&army, false);
  EXPECT_EQ(Points(army), (std::vector<CPoint>{{110, 40}, {300, 60}}));
}

TEST_F(UnitArrowTest, AFleetHeadsForThePortAndItsArmyStartsBesideIt) {
  auto& fleet = Unit<CVXNavalUnit>(own_, kSea);
  CUnitFigure::Of(&fleet)->MoveTo(200, 200);
  fleet.path.AddTail(kBorder);
  fleet.isSelected = true;
  gMilitaryLinks.CreateArrows(&fleet, false);
  EXPECT_EQ(Points(fleet), (std::vector<CPoint>{{200, 200}, {320, 90}}));

  auto& army = Unit<CVXLandUnit>(own_, 0);
  army.carryingFleet = &fleet;
  army.path.AddTail(kBorder);
  army.isSelected = true;
  gMilitaryLinks.CreateArrows(&army, false);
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
  gMilitaryLinks.HideCurrentArrow(&army);
  EXPECT_EQ(Points(army), (std::vector<CPoint>{{300, 60}}));
  army.path.RemoveAll();
}

}  // namespace
