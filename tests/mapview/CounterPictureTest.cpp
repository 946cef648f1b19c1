// The counter-picture entries the units call: whether the picture set holds a picture (the
// counter's own action and facing standing in for those not given) and the counter and its strip
// taking one; and the pictures a real army ends up with.
#include "mapview/SpriteWorld.h"
#include "mapview/UnitFigure.h"
#include "military/LandUnit.h"
#include "military/MilitaryInstall.h"
#include "military/NavalUnit.h"
#include "session/WorldLinks.h"
#include "tests/military/UnitsFixture.h"

namespace {

class CounterPictureTest : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    InstallMilitaryLinks();
    InstallUnitFigureLinks();
    // An empty picture set of the test's own.
    CUnitSprite::ShutDown();
    CUnitSprite::_pHashTable =
        new CHashTable<UnitSpriteDescriptor, CUnitSprite>(CUnitSprite::kBuckets);
  }
  void TearDown() override {
    UnitsFixture::TearDown();
    CUnitSprite::ShutDown();
    gWorldLinks.MakeUnitSprite = nullptr;
    gWorldLinks.DeleteUnitSprite = nullptr;
  }
  // A prototype of the picture set with these properties.
  static void Have(int country, int type, int action, int direction, int level) {
    auto* prototype = new CUnitSprite;
    prototype->SetAll(country, type, action, direction, level);
    CUnitSprite::_pHashTable->Add(prototype);
  }
};

TEST_F(CounterPictureTest, ThePictureSetAnswersWithTheCountersOwnActionAndFacing) {
  auto& army = Unit<CVXLandUnit>(own_, kHome);
  CUnitFigure* figure = CUnitFigure::Of(&army);
  ASSERT_NE(figure, nullptr);
  figure->SetAll(3, 0, 1, 5, 1);  // walking south-west
  Have(164, 0, 1, 5, 2);
  EXPECT_TRUE(gWorldLinks.HasCounterPicture(&army, 164, 0, -1, -1, 2));
  EXPECT_FALSE(gWorldLinks.HasCounterPicture(&army, 164, 0, -1, -1, 1));
  EXPECT_FALSE(gWorldLinks.HasCounterPicture(&army, 164, 0, 0, -1, 2)) << "standing";
  gWorldLinks.ShowCounterPicture(&army, 164, -1, -1, -1, 2, 7);
  EXPECT_EQ(figure->GetID(), (UnitSpriteDescriptor{0, 164, 1, 5, 2}));
  EXPECT_EQ(figure->Strip().GetFrame(), 7);
  gWorldLinks.ShowCounterPicture(&army, -1, 12, -1, -1, -1, -1);
  EXPECT_EQ(figure->GetID(), (UnitSpriteDescriptor{12, 164, 1, 5, 2}));
  EXPECT_EQ(figure->Strip().GetFrame(), 7) << "a strip frame below 0 keeps the strip's";
}

// A standing army of a country without pictures of its own shows the neutral picture of its
// kind; its strip shows its division type.
TEST_F(CounterPictureTest, AnArmyAndAFleetTakeTheNeutralPictures) {
  Have(164, 0, 0, 10, 1);
  Have(164, 24, 0, 10, 1);
  auto& army = Unit<CVXLandUnit>(own_, kHome);
  Add(army, DIV_CAVALRY);
  Add(army, DIV_CAVALRY);
  army.SetMovementSprite();  // standing still: stand, facing none, then the picture
  EXPECT_EQ(CUnitFigure::Of(&army)->GetID(), (UnitSpriteDescriptor{0, 164, 0, 10, 1}));
  EXPECT_EQ(CUnitFigure::Of(&army)->Strip().GetFrame(), int(DIV_CAVALRY));
  auto& fleet = Unit<CVXNavalUnit>(own_, kSea);
  Add<CNavalDivision>(fleet, DIV_BATTLESHIP);
  fleet.SetMovementSprite();
  EXPECT_EQ(CUnitFigure::Of(&fleet)->GetID(), (UnitSpriteDescriptor{24, 164, 0, 10, 1}));
  EXPECT_EQ(CUnitFigure::Of(&fleet)->Strip().GetFrame(), int(DIV_BATTLESHIP));
}

}  // namespace
