// The sprites' picture cache: sharing by name with a count, the last holder taking the picture
// out of its bucket, the dummy kept under a missing name, private copies and the shared palette.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/ImageNode.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/graphics/BmpFiles.h"

namespace {

using bmptest::Bmp;

// An 8-bit picture whose pixel (x, y) is index pixel(x, y); rows padded as BMP files pad them.
template <class Pixel>
std::string Picture8(int width, int height, Pixel pixel) {
  std::string rows;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) rows += static_cast<char>(pixel(x, y));
    while (rows.size() % 4) rows += '\0';
  }
  return Bmp(width, height, 8, 0, rows);
}

// The colour the test BMPs give index i (blue i, green 255 - i, red i / 2).
uint16_t Colour(int i) { return CVideo::TrueToHigh(i / 2, 255 - i, i); }

class SpriteCacheTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CVideo::_RGBFormat = 0;
    CSprite::ClearCache();
    Write("gfx\\dummy.bmp", Picture8(6, 4, [](int, int) { return 9; }));
    Write("gfx\\pic.bmp", Picture8(8, 2, [](int x, int) { return x == 0 ? 0 : 5; }));
  }
  void TearDown() override {
    CVideo::pBackBuffer = nullptr;
    CSprite::ClearCache();
    DataFolderTest::TearDown();
  }
  // A data name with backslashes, in the test's own folder.
  static void Write(std::string name, const std::string& bytes) {
    for (char& c : name)
      if (c == '\\') c = '/';
    WriteFile(name, bytes);
  }
  static CImageNode* BucketHead(const char* name) {
    const uint32_t bucket = CImageDescriptor(name).GetHashValue(CSprite::IMAGE_DB_BUCKETS);
    auto* node = CSprite::_ImageDB.buckets[bucket];
    return node ? node->pItem : nullptr;
  }
};

TEST_F(SpriteCacheTest, DescriptorHashSumsSignedBytesAndComparesWithoutCase) {
  EXPECT_EQ(CImageDescriptor("ab").GetHashValue(511), 195u);
  // A byte above 127 counts negative: 0xE9 is -23, and the sum wraps as an unsigned number.
  EXPECT_EQ(CImageDescriptor("\xE9").GetHashValue(511), static_cast<uint32_t>(-23) % 511u);
  EXPECT_EQ(CImageDescriptor("a\xE9").GetHashValue(511), 74u);
  EXPECT_TRUE(CImageDescriptor("GFX\\Dummy.BMP") == CImageDescriptor("gfx\\dummy.bmp"));
  EXPECT_FALSE(CImageDescriptor("gfx\\dummy.bmp") == CImageDescriptor("gfx\\dummy.bm"));
  // A name longer than the field is cut, never overrun.
  const std::string longName(400, 'x');
  EXPECT_EQ(std::string(CImageDescriptor(longName.c_str()).GetName()).size(), 255u);
}

TEST_F(SpriteCacheTest, SharedPictureLivesWhileHeldAndLeavesItsBucketWithTheLastHolder) {
  auto* a = new CSprite("gfx\\dummy.bmp");
  auto* b = new CSprite("gfx\\dummy.bmp");
  CImageNode* shared = a->GetImage();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(b->GetImage(), shared);
  EXPECT_EQ(shared->GetReferenceCount(), 2);
  EXPECT_EQ(BucketHead("gfx\\dummy.bmp"), shared);
  EXPECT_EQ(CSprite::_ImageDB.GetCount(), 1u);
  delete a;
  EXPECT_EQ(shared->GetReferenceCount(), 1);
  EXPECT_EQ(BucketHead("gfx\\dummy.bmp"), shared);
  delete b;
  EXPECT_EQ(BucketHead("gfx\\dummy.bmp"), nullptr);
  EXPECT_EQ(CSprite::_ImageDB.GetCount(), 0u);

  // The same name in other letters sums differently: it finds nothing and loads its own.
  CSprite lower("gfx\\pic.bmp"), upper("GFX\\PIC.BMP");
  EXPECT_NE(lower.GetImage(), upper.GetImage());
  EXPECT_EQ(lower.GetImage()->GetReferenceCount(), 1);
  // SetBitmap lets go of the old picture: the name's bucket empties.
  lower.SetBitmap("gfx\\dummy.bmp");
  EXPECT_EQ(BucketHead("gfx\\pic.bmp"), nullptr);
  EXPECT_EQ(lower.GetTotalFrames(), 1);
}

TEST_F(SpriteCacheTest, MissingFileIsTheDummyKeptUnderTheRequestedName) {
  CImage back(16, 8, 16);
  back.Fill16Bit(0);
  CVideo::pBackBuffer = &back;
  CSprite missing("gfx\\nothere.bmp");
  EXPECT_STREQ(missing.GetFileName(), "gfx\\dummy.bmp");
  EXPECT_STREQ(missing.GetImage()->GetID().GetName(), "gfx\\nothere.bmp");
  EXPECT_EQ(missing.GetWidth(), 6);
  missing.MoveTo(2, 2);
  missing.Draw(DRAW_NORMAL);
  EXPECT_EQ(back.GetPixel16(2, 2), Colour(9));
  EXPECT_EQ(back.GetPixel16(7, 5), Colour(9));
  EXPECT_EQ(back.GetPixel16(8, 2), 0);

  // Once cached, the name is not tried again while the dummy is held under it.
  Write("gfx\\nothere.bmp", Picture8(2, 2, [](int, int) { return 7; }));
  CSprite again("gfx\\nothere.bmp");
  EXPECT_EQ(again.GetImage(), missing.GetImage());
  EXPECT_EQ(again.GetWidth(), 6);
  // The default sprite is the dummy under its own name: another entry.
  CSprite plain;
  EXPECT_NE(plain.GetImage(), missing.GetImage());
  EXPECT_STREQ(plain.GetFileName(), "gfx\\dummy.bmp");
}

TEST_F(SpriteCacheTest, IndividualizedPictureIsPrivateAndDrawingOnItChangesOnlyThatSprite) {
  CSprite mine("gfx\\pic.bmp"), other("gfx\\pic.bmp");
  CImageNode* shared = other.GetImage();
  ASSERT_TRUE(mine.Individualize());
  EXPECT_NE(mine.GetImage(), shared);
  EXPECT_EQ(shared->GetReferenceCount(), 1);
  EXPECT_EQ(mine.GetImage()->GetReferenceCount(), 1);
  EXPECT_STREQ(mine.GetFileName(), "gfx\\pic.bmp");
  // The private copy is in screen colours, so labels can go on it; column 0 stays see-through.
  ASSERT_EQ(mine.GetImage()->GetBitsPerPixel(), 16);
  EXPECT_EQ(mine.GetImage()->GetPixel16(3, 1), Colour(5));
  EXPECT_TRUE(mine.GetImage()->IsPixelTransparent(0, 0));
  mine.GetImage()->SetPixel16(3, 1, 0x1234);
  EXPECT_EQ(*shared->Lock(3, 1), 5);
  shared->Unlock();
  // The table still gives newcomers the shared picture, never the private one.
  CSprite third("gfx\\pic.bmp");
  EXPECT_EQ(third.GetImage(), shared);
  EXPECT_EQ(shared->GetReferenceCount(), 2);

  // A blank picture has no file to load again: nothing changes.
  CSprite blank(4, 4, 16);
  CImageNode* before = blank.GetImage();
  EXPECT_FALSE(blank.Individualize());
  EXPECT_EQ(blank.GetImage(), before);
  blank.Deallocate();
  EXPECT_EQ(blank.GetImage(), nullptr);
  EXPECT_FALSE(blank.Individualize());
  EXPECT_STREQ(blank.GetFileName(), "");
}

TEST_F(SpriteCacheTest, CreateReplacesASharedPictureWithABlankOne) {
  CSprite a("gfx\\pic.bmp"), b("gfx\\pic.bmp");
  a.Create(10, 3, 16);
  EXPECT_EQ(a.GetImage()->GetWidth(), 10);
  EXPECT_TRUE(a.GetImage()->GetID().IsEmpty());
  EXPECT_EQ(b.GetImage()->GetReferenceCount(), 1);
  EXPECT_EQ(BucketHead("gfx\\pic.bmp"), b.GetImage());
}

TEST_F(SpriteCacheTest, LocalPaletteIsThePictureOfEverySpriteSharingIt) {
  std::string act(768, '\0');
  act[5 * 3 + 0] = static_cast<char>(255);  // index 5: red
  Write("gfx\\palette\\red.act", act);
  CPalette* red = CPalette::FindPalette("red.act");
  CSprite a("gfx\\pic.bmp"), b("gfx\\pic.bmp");
  a.SetLocalPalette(red);
  EXPECT_EQ(b.GetLocalPalette(), red);
  CImage dest(8, 2, 16);
  dest.Fill16Bit(0);
  b.SetDestinationImage(&dest);
  b.Draw(DRAW_NORMAL);
  EXPECT_EQ(dest.GetPixel16(2, 0), CVideo::TrueToHigh(255, 0, 0));
  a.SetLocalPalette(nullptr);
  EXPECT_EQ(b.GetLocalPalette(), nullptr);
  dest.Fill16Bit(0);
  b.Draw(DRAW_NORMAL);
  EXPECT_EQ(dest.GetPixel16(2, 0), Colour(5));
}

TEST_F(SpriteCacheTest, ClearCacheForgetsNamesButHoldersKeepTheirPictures) {
  auto* held = new CSprite("gfx\\pic.bmp");
  CImageNode* old = held->GetImage();
  CSprite::ClearCache();
  CSprite fresh("gfx\\pic.bmp");
  EXPECT_NE(fresh.GetImage(), old);
  // Releasing the forgotten picture leaves the new entry of the name alone.
  delete held;
  EXPECT_EQ(BucketHead("gfx\\pic.bmp"), fresh.GetImage());
}

TEST_F(SpriteCacheTest, FramesOfAHundredPixelStripAreThirtyThreeWide) {
  Write("gfx\\strip.bmp", Picture8(100, 2, [](int x, int) { return x < 99 ? 2 + x / 33 : 200; }));
  CSprite strip("gfx\\strip.bmp");
  strip.SetTotalFrames(3);
  EXPECT_EQ(strip.GetWidth(), 33);
  CImage dest(40, 2, 16);  // two rows: the 8-bit blit steps two at a time
  strip.SetDestinationImage(&dest);
  // Source edges round down to even columns: frame 0 shows columns 0-31, frame 1 columns 32-65
  // (its first column is frame 0's last), frame 2 columns 66-97; column 99 never shows.
  const struct {
    int lastDrawn;
    uint16_t first, last;
  } frames[] = {{31, Colour(2), Colour(2)}, {33, Colour(2), Colour(3)}, {31, Colour(4), Colour(4)}};
  for (int frame = 0; frame < 3; ++frame) {
    dest.Fill16Bit(0);
    strip.SetFrame(frame);
    strip.Draw(DRAW_NORMAL);
    EXPECT_EQ(dest.GetPixel16(0, 0), frames[frame].first) << frame;
    EXPECT_EQ(dest.GetPixel16(frames[frame].lastDrawn, 0), frames[frame].last) << frame;
    EXPECT_EQ(dest.GetPixel16(frames[frame].lastDrawn + 1, 0), 0) << frame;
  }
}

// A picture drawing through its own colours takes the sprite's light like a palette would.
TEST_F(SpriteCacheTest, LightHalvesOrBrightensThePicturesOwnColours) {
  CSprite sprite("gfx\\pic.bmp");  // index 5: red 2, green 250, blue 5
  CImage dest(8, 2, 16);
  sprite.SetDestinationImage(&dest);
  const struct {
    int light;
    uint16_t want;
  } cases[] = {
      {0, Colour(5)}, {1, CVideo::TrueToHigh(1, 125, 2)}, {2, CVideo::TrueToHigh(3, 255, 7)}};
  for (const auto& c : cases) {
    dest.Fill16Bit(0);
    sprite.SetLight(c.light);
    sprite.Draw(DRAW_NORMAL);
    EXPECT_EQ(dest.GetPixel16(1, 0), c.want) << "light " << c.light;
    // The game's blit (a clip of its own) lights the same way.
    dest.Fill16Bit(0);
    sprite.SetClippingArea(0, 0, 8, 2);
    sprite.Draw(DRAW_NORMAL);
    EXPECT_EQ(dest.GetPixel16(1, 0), c.want) << "clipped, light " << c.light;
    sprite.SetClippingArea(nullptr);
  }
}

// Index 0 is transparent and index 1 a shadow in every copy, the widgets' unclipped one too.
TEST_F(SpriteCacheTest, UnclippedDrawKeepsIndexZeroClearAndIndexOneAShadow) {
  Write("gfx\\shade.bmp", Picture8(4, 2, [](int x, int) { return x < 2 ? x : 5; }));
  CSprite sprite("gfx\\shade.bmp");
  CImage dest(4, 2, 16);
  sprite.SetDestinationImage(&dest);
  for (bool clipped : {false, true}) {
    SCOPED_TRACE(clipped ? "clipped" : "unclipped");
    dest.Fill16Bit(0x7BEF);
    if (clipped) sprite.SetClippingArea(0, 0, 4, 2);
    sprite.Draw(DRAW_NORMAL);
    EXPECT_EQ(dest.GetPixel16(0, 0), 0x7BEF);
    EXPECT_EQ(dest.GetPixel16(1, 0), (0x7BEF >> 1) & 0x7BEF);
    EXPECT_EQ(dest.GetPixel16(2, 0), Colour(5));
  }
}

// The last holder may ask again for its own picture by the name the picture carries.
TEST_F(SpriteCacheTest, TakingThePictureByItsOwnNameAgain) {
  CSprite sprite("gfx\\pic.bmp");
  sprite.SetBitmap(sprite.GetFileName());
  EXPECT_STREQ(sprite.GetFileName(), "gfx\\pic.bmp");
  EXPECT_EQ(sprite.GetWidth(), 8);
}

}  // namespace

// An 8-bit picture converts through the video layer's palette current when it was made, not
// through its own colour table; a local palette replaces it.
TEST_F(SpriteCacheTest, PicturesTakeTheCurrentPaletteWhenMade) {
  std::string act(768, '\0');
  act[5 * 3] = static_cast<char>(255);  // index 5 red
  Write("gfx\\palette\\current.act", act);
  std::string other(768, '\0');
  other[5 * 3 + 2] = static_cast<char>(255);  // index 5 blue
  Write("gfx\\palette\\other.act", other);
  CPalette* saved = CVideo::pPalette;
  CVideo::pPalette = CPalette::FindPalette("current.act");
  ASSERT_NE(CVideo::pPalette, nullptr);
  CSprite sprite("gfx\\pic.bmp");
  CVideo::pPalette = saved;
  CImage dest(8, 2, 16);
  sprite.SetDestinationImage(&dest);
  sprite.Draw(DRAW_NORMAL);
  EXPECT_EQ(dest.GetPixel16(2, 0), CVideo::TrueToHigh(255, 0, 0));
  sprite.SetLocalPalette(CPalette::FindPalette("other.act"));
  sprite.Draw(DRAW_NORMAL);
  EXPECT_EQ(dest.GetPixel16(2, 0), CVideo::TrueToHigh(0, 0, 255));
  // Made without a video layer, a picture has only its own colours.
  CVideo::pPalette = nullptr;
  CSprite plain("gfx\\dummy.bmp");
  CVideo::pPalette = saved;
  EXPECT_EQ(plain.GetLocalPalette(), nullptr);
}

namespace {

// The sprites find the picture the table's own chain holds: names that fold alike share a
// picture exactly when their byte sums fall in one bucket, however many names fill the chains.
TEST_F(SpriteCacheTest, SpritesShareWhatTheTableChainFinds) {
  // Many names summing alike crowd a few chains, as a large world's model pictures do.
  std::vector<std::unique_ptr<CSprite>> crowd;
  for (int i = 0; i < 300; ++i)
    crowd.push_back(std::make_unique<CSprite>(
        ("gfx\\models\\m" + std::to_string(100 + i % 9) + "_" + std::to_string(i) + ".bmp")
            .c_str()));
  const struct {
    const char* name;
    const char* sharesWith;  // null: a picture of its own
  } cases[] = {
      {"gfx\\pic.bmp", nullptr},
      {"gfx\\pic.bmp", "gfx\\pic.bmp"},
      {"GFX\\PIC.BMP", nullptr},         // sums otherwise: another bucket
      {"gfx\\pIc.bmp", nullptr},         // the same sum as "gfx\Pic.bmp", first of the two
      {"gfx\\Pic.bmp", "gfx\\pIc.bmp"},  // folds alike in the same bucket
      {"gfx\\models\\m100_0.bmp", "gfx\\models\\m100_0.bmp"},
      {"GFX\\models\\m100_0.bmp", nullptr},
  };
  std::vector<std::unique_ptr<CSprite>> held;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CImageNode* before = CSprite::_ImageDB.Find(CImageDescriptor(c.name));
    held.push_back(std::make_unique<CSprite>(c.name));
    CImageNode* image = held.back()->GetImage();
    EXPECT_EQ(image, CSprite::_ImageDB.Find(CImageDescriptor(c.name)));
    if (c.sharesWith == nullptr) {
      EXPECT_EQ(before, nullptr);
      EXPECT_EQ(image->GetReferenceCount(), 1);
    } else {
      EXPECT_EQ(image, before);
      EXPECT_EQ(image, CSprite::_ImageDB.Find(CImageDescriptor(c.sharesWith)));
    }
  }
  crowd.clear();
  // With its last holder gone a name is loaded afresh; a private copy leaves the shared one be.
  CImageNode* shared = held[0]->GetImage();
  held[1]->Individualize();
  EXPECT_EQ(CSprite::_ImageDB.Find(CImageDescriptor("gfx\\pic.bmp")), shared);
  EXPECT_EQ(CSprite("gfx\\pic.bmp").GetImage(), shared);
  held[0].reset();
  EXPECT_EQ(CSprite::_ImageDB.Find(CImageDescriptor("gfx\\pic.bmp")), nullptr);
  CSprite again("gfx\\pic.bmp");
  EXPECT_EQ(again.GetImage(), CSprite::_ImageDB.Find(CImageDescriptor("gfx\\pic.bmp")));
  EXPECT_EQ(again.GetImage()->GetReferenceCount(), 1);
  CSprite::ClearCache();
  CSprite cleared("gfx\\pic.bmp");
  EXPECT_NE(cleared.GetImage(), again.GetImage()) << "a cleared cache forgets every name";
}

}  // namespace
