// Movement arrows: the curve's segments and width, the short way across the seam, facings,
// growth and progress.
#include <gtest/gtest.h>

#include <memory>

#include "mapview/Arrow2.h"
#include "military/LandUnit.h"
#include "session/Global.h"
#include "session/timer.h"

namespace {

TEST(Arrow2, TwoPointsGiveTwelveSegmentsOfARibbonTwentyFourWide) {
  CVXArrow2 arrow(nullptr);
  arrow.AddPoint(CPoint{0, 0}, true);
  arrow.AddPoint(CPoint{1000, 0}, true);
  arrow.Calc();
  ASSERT_EQ(arrow.Curve().size(), 12u);
  // A straight leg: the curve is the line; the first sample at t = 0.1, the last at 1.0167.
  const CVXArrow2::Segment& first = arrow.Curve()[0];
  EXPECT_EQ(first.lx, 0);
  EXPECT_EQ(first.ly, 12);
  EXPECT_EQ(first.rx, 0);
  EXPECT_EQ(first.ry, -12);
  EXPECT_EQ(first.ex, 100);
  EXPECT_EQ(arrow.Curve()[11].ex, 1016);
  EXPECT_EQ(arrow.Point(0).frame, 2) << "east";
}

TEST(Arrow2, APathAcrossTheSeamGoesTheShortWay) {
  CVXArrow2 arrow(nullptr);
  arrow.AddPoint(CPoint{29900, 0}, true);
  arrow.AddPoint(CPoint{100, 0}, true);
  arrow.Calc();
  ASSERT_EQ(arrow.Curve().size(), 12u);
  EXPECT_EQ(arrow.Curve()[11].ex, 29900 + 154) << "152 pixels on, sampled to t = 1.0167";
}

TEST(Arrow2, FacingsByEighthsOfATurn) {
  struct Case {
    float dx, dy;
    int frame;
  } cases[] = {{0, -1, 0}, {1, -1, 1}, {1, 0, 2},  {1, 1, 3},
               {0, 1, 4},  {-1, 1, 5}, {-1, 0, 6}, {-1, -1, 7}};
  for (const Case& c : cases) {
    CVXArrowPoint point;
    point.CalcPointerFrame(c.dx, c.dy);
    EXPECT_EQ(point.frame, c.frame) << c.dx << "," << c.dy;
  }
}

// The unit's step from 10 to 20 game hours after the game's start, the clock at 15: half way.
TEST(Arrow2, GrowsByTicksAndShowsItsProgress) {
  const CDate savedStart = gGlobal.m_StartDate;
  gGlobal.m_StartDate = CDate{0, 1, 0, 1936};
  auto clock = std::make_unique<CVXTimer>(15);
  CVXTimer* const savedClock = gpTimer;
  gpTimer = clock.get();
  CVXLandUnit unit;
  unit.stepStartDate = gGlobal.m_StartDate;
  unit.stepStartDate.AddHours(10);
  unit.stepArrivalDate = gGlobal.m_StartDate;
  unit.stepArrivalDate.AddHours(20);
  CDate now = gGlobal.m_StartDate;
  now.AddHours(15);
  gpTimer->SetDate(now);
  CVXArrow2 arrow(&unit);
  EXPECT_EQ(arrow.Draw(DRAW_NORMAL), 0) << "nothing without points";
  arrow.AddPoint(CPoint{0, 0}, true);
  arrow.AddPoint(CPoint{1000, 0}, true);
  arrow.AddPoint(CPoint{2000, 500}, true);
  arrow.Calc();
  arrow.Show(true);
  EXPECT_EQ(arrow.ShownSegments(), 1);
  arrow.FastForward(5);
  EXPECT_EQ(arrow.ShownSegments(), 6);
  EXPECT_EQ(arrow.Progress(), 6) << "half way between start and arrival";
  EXPECT_EQ(arrow.Kind(), 0) << "a move without path";
  arrow.FastForward(100);
  EXPECT_EQ(arrow.ShownSegments(), 24);
  // A step that began before the game did is counted from the game's start: 15 of 20 hours.
  unit.stepStartDate = CDate{0, 1, 0, 1935};
  arrow.FastForward(0);
  EXPECT_EQ(arrow.Progress(), 9);
  arrow.RemoveFirstPoint();
  EXPECT_EQ(arrow.GetNumPoints(), 2);
  EXPECT_EQ(arrow.ShownSegments(), 12);
  arrow.Hide();
  arrow.Clear();
  EXPECT_TRUE(arrow.IsEmpty());
  arrow.AddPoint(CPoint{0, 0}, true);
  arrow.AddPoint(CPoint{500, 0}, true);
  arrow.Calc();
  arrow.Show(false);
  EXPECT_EQ(arrow.ShownSegments(), 12) << "shown whole at once";
  arrow.Hide();
  gpTimer = savedClock;
  gGlobal.m_StartDate = savedStart;
}

}  // namespace
