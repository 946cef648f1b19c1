// The shield sprite of a country's diplomacy, through the map view's entry points.
#include <string>

#include "DiplomacyFixture.h"
#include "politics/DiplomacySprites.h"
#include "session/WorldLinks.h"

namespace {

// The hooks in SetUp hand these records out as CSprite pointers and write what they are told into
// them, so a test can read the settings back through Fake. The casts hold only while sprite calls
// go through the hooks.
struct FakeSprite {
  std::string bitmap;
  int frames = 0;
  // Starts at -1 so that a frame of 0 in a test proves the frame was set.
  int frame = -1;
  bool isStatic = false;
  const CPalette* palette = nullptr;
  bool deleted = false;
};

FakeSprite gSprites[4];
int gMade = 0;
int gDeleted = 0;

FakeSprite* Fake(CSprite* sprite) { return reinterpret_cast<FakeSprite*>(sprite); }

class DiplomacySpritesTest : public DiplomacyFixture {
 protected:
  void SetUp() override {
    DiplomacyFixture::SetUp();
    for (FakeSprite& s : gSprites) s = FakeSprite{};
    gMade = gDeleted = 0;
    // The remainder keeps the index inside gSprites: a fifth sprite would get record 0 again,
    // while gMade counts on.
    gWorldLinks.NewWorldSprite = [] { return reinterpret_cast<CSprite*>(&gSprites[gMade++ % 4]); };
    gWorldLinks.DeleteWorldSprite = [](CSprite*) { ++gDeleted; };
    gWorldLinks.SetSpriteFrame = [](CSprite* s, int frame) { Fake(s)->frame = frame; };
    gWorldLinks.MakeSpriteStatic = [](CSprite* s) { Fake(s)->isStatic = true; };
    gWorldLinks.SetupSprite = [](CSprite* s, const char* bitmap, int frames, CPalette* palette) {
      Fake(s)->bitmap = bitmap ? bitmap : "";
      Fake(s)->frames = frames;
      Fake(s)->palette = palette;
    };
    // The address of gMade is just a distinct non-null pointer to compare with; it must not be
    // read as a palette.
    gWorldLinks.FindPalette = [](const char* name) {
      return std::string(name) == "shield palette.bmp" ? reinterpret_cast<CPalette*>(&gMade)
                                                       : nullptr;
    };
  }
};

TEST_F(DiplomacySpritesTest, TheShieldIsLoadedStaticInFourFramesUnderItsPalette) {
  {
    // The inner block ends the object's life before gDeleted is checked.
    CVXDiplomacySprites sprites;
    EXPECT_EQ(gMade, 2);
    sprites.Init(3);
    const FakeSprite& shield = *Fake(sprites.m_pShield);
    EXPECT_EQ(shield.bitmap, CVXCountry::GetShieldName(3));
    EXPECT_EQ(shield.frames, 4);
    EXPECT_EQ(shield.frame, 0);
    EXPECT_TRUE(shield.isStatic);
    EXPECT_EQ(shield.palette, reinterpret_cast<CPalette*>(&gMade));
    EXPECT_TRUE(Fake(sprites.m_pSecond)->bitmap.empty());  // the second is not loaded here
  }
  EXPECT_EQ(gDeleted, 2);
}

TEST_F(DiplomacySpritesTest, ACountryMakesAndReleasesItsSprites) {
  CVXCountry& c = MakeCountry(3);
  ASSERT_NE(c.m_pDiplomacySprites, nullptr);
  Queue().Delete(&c);
  EXPECT_EQ(gDeleted, 2);
}

}  // namespace
