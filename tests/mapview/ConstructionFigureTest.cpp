// Constructions as the map view sees them: their counter picked at the mouse, the fog of war's
// question whose constructions stand in a province, and the player's cancel button.
#include <gtest/gtest.h>

#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "map/Province.h"
#include "mapview/ConstructionFigure.h"
#include "mapview/GameMapBase.h"
#include "mapview/UnitSprite.h"
#include "politics/Construction.h"
#include "script/lexer.h"
#include "session/WorldLinks.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/tools/GeneratedDataFolder.h"

namespace {

// Places one construction in a province and asks the map view about it in two ways: which
// construction's counter lies under a screen point, and whether a given country has a construction
// there. The fixture supplies fresh world links, a back buffer and allocated provinces. The
// positive answers are paired with near misses: another point, another owner and the next
// province.
constexpr int kSite = 9;
constexpr int kOwner = 3;

class ConstructionFigureTest : public InGeneratedDataFolder {
 protected:
  void SetUp() override {
    InGeneratedDataFolder::SetUp();
    CLexer::InitTokens();
    CVideo::pBackBuffer = &back;
    savedLinks_ = gWorldLinks;
    // Reset first, install second: the other order would wipe the links just installed.
    gWorldLinks = CWorldLinks{};
    InstallConstructionFigureLinks();
    CGameMapProvince::AllocateProvinces();
  }
  void TearDown() override {
    // Must come before FreeProvinces, while the province that holds the constructions can still be
    // looked up.
    DeleteConstructions(*CProvince::GetProvince(kSite));
    CGameMapProvince::FreeProvinces();
    gWorldLinks = savedLinks_;
    CUnitSprite::ShutDown();
    CVideo::pBackBuffer = nullptr;
    InGeneratedDataFolder::TearDown();
  }
  MapViewState state;
  CImage back{1024, 768, 16};

 private:
  CWorldLinks savedLinks_;
};

TEST_F(ConstructionFigureTest, ItsCounterIsPickedAndItsOwnerSeesTheProvince) {
  CDate due{};
  due.year = 1937;
  CVXConstruction* construction =
      ConstructionsOf(*CProvince::GetProvince(kSite))
          .Add(static_cast<UnitAction>(0), CPoint{5000, 5000}, 16, due, kSite, kOwner, 0, true);
  CGameMapBase::SetFocus(5000, 5000);
  CGameMapBase::SetZoomLevel(0);
  const CPoint on = CGameMapBase::WorldToScreen(CPoint{5000, 5000});
  // At zoom level 0 one world pixel is one screen pixel, so this point lies 300 pixels right of
  // and below the counter's position, clear of its picture.
  const CPoint off = CGameMapBase::WorldToScreen(CPoint{5300, 5300});
  EXPECT_EQ(ConstructionAt(kSite, on), construction);
  EXPECT_EQ(ConstructionAt(kSite, off), nullptr);
  EXPECT_EQ(ConstructionAt(kSite + 1, on), nullptr) << "another province has none";

  EXPECT_TRUE(HasConstructionOf(kSite, kOwner));
  EXPECT_FALSE(HasConstructionOf(kSite, kOwner + 1));
  EXPECT_FALSE(HasConstructionOf(kSite + 1, kOwner));
}

}  // namespace
