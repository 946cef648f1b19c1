// The map view's coordinates: the focus across the seam and within the map limits, the top-left
// corner on block boundaries, and the transforms between screen, world and map surface.
#include <gtest/gtest.h>

#include <utility>

#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "map/Province.h"
#include "mapview/GameMapBase.h"
#include "tests/mapview/MapViewFixture.h"

namespace {

using M = CGameMapBase;

class GameMapBaseTest : public ::testing::Test {
 protected:
  void SetUp() override { CVideo::pBackBuffer = &back; }
  void TearDown() override { CVideo::pBackBuffer = nullptr; }
  MapViewState state;
  CImage back{1024, 768, 16};
};

TEST_F(GameMapBaseTest, ZoomLevelFromASaveStaysInItsRange) {
  for (const auto& [given, kept] : {std::pair{-1, 0}, {0, 0}, {2, 2}, {3, 3}, {27, 3}}) {
    CGameMapBase::SetZoomLevel(given);
    EXPECT_EQ(CGameMapBase::nZoomLevel, kept) << given;
  }
  CGameMapBase::SetZoomLevel(0);
}

TEST_F(GameMapBaseTest, MapWindowIsRoundedDownToSixteen) {
  M::SetMapWindow(CRect(230, 7, 1023, 767));
  EXPECT_EQ(M::MapWindow, CRect(224, 0, 1008, 752));
  EXPECT_EQ(M::BoolWindow, M::MapWindow);
}

TEST_F(GameMapBaseTest, FocusWrapsOnceAcrossTheSeam) {
  M::SetFocus(-1, 5000);
  EXPECT_EQ(M::nFocusX, 29951);
  M::SetFocus(29952, 5000);
  EXPECT_EQ(M::nFocusX, 0);
  // A focus just east of the seam puts the corner west of it (400 pixels: half the window).
  M::SetFocus(100, 5000);
  EXPECT_EQ(M::nWorldX, 29632);  // 100 - 400 + 29,952, down to a block
  EXPECT_EQ(M::nWorldY, 4608);   // 5,000 - 384, down to a block
  CPoint screen;
  // Points just east of the seam land right of the corner, not a world's width to the left.
  EXPECT_TRUE(M::WorldToScreen(CPoint{50, 5000}, screen));
  EXPECT_EQ(screen, (CPoint{224 + 370, 392}));
  EXPECT_TRUE(M::WorldToScreen(CPoint{-10, 5000}, screen));
  EXPECT_EQ(screen.x, 224 + 310);
  // And back: the screen point of world x 80 is found across the seam.
  EXPECT_EQ(M::ScreenToWorld(CPoint{224 + 400, 0}), (CPoint{80, 4608}));
}

TEST_F(GameMapBaseTest, PointsMoreThanHalfAWorldWestOfTheCornerWrapEast) {
  M::SetFocus(15408, 5000);
  ASSERT_EQ(M::nWorldX, 15008);
  const struct {
    int worldX;
    int screenX;
  } cases[] = {
      {31, 224 + 14975},  // d = -14,977: across the seam
      {32, 224 - 14976},  // d = -14,976: stays west
      {15008, 224},       // the corner itself
      {29951, 224 + 14943},
  };
  for (const auto& c : cases) {
    CPoint screen;
    M::WorldToScreen(CPoint{c.worldX, 5000}, screen);
    EXPECT_EQ(screen.x, c.screenX) << c.worldX;
    // The raising form never gives a negative coordinate.
    EXPECT_EQ(M::WorldToScreen(CPoint{c.worldX, 5000}).x, c.screenX < 0 ? 0 : c.screenX);
  }
}

TEST_F(GameMapBaseTest, TopLeftCornerIsOnABlockOfTheLevel) {
  M::SetMapWindow(CRect(0, 0, 800, 608));
  for (int zoom = 0; zoom <= 3; ++zoom) {
    M::SetZoomLevel(zoom);
    const int block = 32 << zoom;
    for (int x : {0, 1, 555, 12345, 29951, -700, 40000})
      for (int y : {0, 77, 5000, 11519}) {
        M::SetFocus(x, y);
        EXPECT_EQ(M::nWorldX % block, 0) << zoom << " " << x;
        EXPECT_TRUE(M::nWorldX >= 0 && M::nWorldX < 29952) << zoom << " " << x;
        EXPECT_EQ(M::nWorldY & (block - 1), 0) << zoom << " " << y;
        // Negative corners round towards minus infinity.
        EXPECT_LE(M::nWorldY, y - (304 << zoom)) << zoom << " " << y;
        EXPECT_GT(M::nWorldY, y - (304 << zoom) - block) << zoom << " " << y;
      }
  }
}

TEST_F(GameMapBaseTest, FocusYIsClampedToTheScrollRectangle) {
  M::SetFocus(1000, -50);
  EXPECT_EQ(M::nFocusY, 0);
  EXPECT_EQ(M::nWorldY, -384);  // the rows above the world are drawn off-world
  M::SetFocus(1000, 20000);
  EXPECT_EQ(M::nFocusY, 11519);
  M::ScrollRect = CRect(0, 2000, 29951, 3000);
  M::SetFocus(1000, 100);
  EXPECT_EQ(M::nFocusY, 2000);
  M::SetFocus(-30, 9999);
  EXPECT_EQ(M::nFocusX, 29922);  // x is only wrapped: the scroll rectangle's x is not used
  EXPECT_EQ(M::nFocusY, 3000);
}

TEST_F(GameMapBaseTest, LimitedMapKeepsTheFocusInItsStrip) {
  struct Case {
    int x, y, focusX, focusY;
  };
  // A strip across the seam, from x 28,000 east to x 3,000.
  CMapDefine::_Define.top = CPoint{28000, 100};
  CMapDefine::_Define.bottom = CPoint{3000, 9000};
  for (const Case& c :
       {Case{5000, 50, 3000, 100}, Case{27500, 9500, 28000, 9000}, Case{10000, 500, 3000, 500},
        Case{3500, 500, 3000, 500}, Case{1000, 500, 1000, 500}, Case{-100, 500, 29852, 500},
        Case{29000, 500, 29000, 500}}) {
    M::SetFocus(c.x, c.y);
    EXPECT_EQ(M::nFocusX, c.focusX) << c.x;
    EXPECT_EQ(M::nFocusY, c.focusY) << c.y;
  }
  // A strip that does not cross: plain clamping, no wrap first.
  CMapDefine::_Define.top = CPoint{1000, 0};
  CMapDefine::_Define.bottom = CPoint{5000, 3000};
  for (const Case& c : {Case{500, 0, 1000, 0}, Case{6000, 0, 5000, 0}, Case{-5, 0, 1000, 0},
                        Case{29951, 0, 5000, 0}}) {
    M::SetFocus(c.x, c.y);
    EXPECT_EQ(M::nFocusX, c.focusX) << c.x;
  }
}

TEST_F(GameMapBaseTest, ScreenToWorldClampsOneFormAndReportsTheOther) {
  M::SetFocus(400 + 224, 384);  // the corner (224, 0), a block boundary
  ASSERT_EQ(M::GetTopLeft(), (CPoint{224, 0}));
  EXPECT_EQ(M::ScreenToWorld(CPoint{224 + 10, 2000}), (CPoint{234, 2000}));
  M::SetFocus(624, 11519);  // the corner's y runs past the world's bottom
  const int top = M::nWorldY;
  EXPECT_EQ(M::ScreenToWorld(CPoint{224, 767}).y, 11520);
  CPoint world;
  EXPECT_FALSE(M::ScreenToWorld(CPoint{224, 767}, world));
  EXPECT_EQ(world.y, top + 767);
  EXPECT_TRUE(M::ScreenToWorld(CPoint{224, 0}, world));
  // Screen x 0 lies 224 pixels west of the window, whose edge is world x 224.
  M::SetFocus(400 + 224, 5000);
  EXPECT_EQ(M::ScreenToWorld(CPoint{0, 0}).x, 0);
  EXPECT_TRUE(M::ScreenToWorld(CPoint{0, 0}, world));
  EXPECT_EQ(world.x, 0);
}

TEST_F(GameMapBaseTest, ZoomShiftsAndTheMapSurfaceHasNoWindowOffset) {
  M::SetZoomLevel(2);
  M::SetFocus(4000, 4000);
  const CPoint corner = M::GetTopLeft();
  CPoint surface, screen;
  EXPECT_TRUE(M::WorldToMapSurface(CPoint{corner.x + 400, corner.y + 40}, surface));
  EXPECT_EQ(surface, (CPoint{100, 10}));
  EXPECT_TRUE(M::WorldToScreen(CPoint{corner.x + 400, corner.y + 40}, screen));
  EXPECT_EQ(screen, (CPoint{324, 10}));
  // Arithmetic shifts: three world pixels west of the corner is one screen pixel west.
  EXPECT_FALSE(M::WorldToMapSurface(CPoint{corner.x - 3, corner.y}, surface));
  EXPECT_EQ(surface.x, -1);
  EXPECT_FALSE(M::WorldToMapSurface(CPoint{corner.x + (800 << 2), corner.y}, surface));
  // Off the back buffer the point is still written; the plain form raises it to 0.
  EXPECT_FALSE(M::WorldToScreen(CPoint{corner.x, corner.y - 400}, screen));
  EXPECT_EQ(screen.y, -100);
  EXPECT_EQ(M::WorldToScreen(CPoint{corner.x, corner.y - 400}).y, 0);
  EXPECT_EQ(M::ScreenToWorld(CPoint{224 + 1, 1}), (CPoint{corner.x + 4, corner.y + 4}));
}

TEST_F(GameMapBaseTest, CentreOfAProvinceBox) {
  CGameMapProvince::AllocateProvinces();
  CProvince::GetProvince(5)->SetBoundingBox(10, 20, 31, 45);
  CProvince::GetProvince(1)->SetBoundingBox(-31, 0, 0, 3);
  EXPECT_EQ(M::GetCenterPoint(5), (CPoint{20, 32}));
  // Halves round towards zero; -1 stands for province 1.
  EXPECT_EQ(M::GetCenterPoint(-1), (CPoint{-16, 1}));
  EXPECT_EQ(M::GetCenterPoint(2612), (CPoint{0, 0}));
  EXPECT_EQ(M::GetCenterPoint(-7), (CPoint{0, 0}));
  CGameMapProvince::FreeProvinces();
  EXPECT_EQ(M::GetCenterPoint(5), (CPoint{0, 0}));
}

}  // namespace
