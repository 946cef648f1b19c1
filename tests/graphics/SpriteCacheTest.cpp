// The sprites' picture cache: sharing by name with a count, the last holder taking the picture
// out of its bucket, the dummy kept under a missing name, private copies, the shared palette, and
// the world's released pictures kept for the next asking.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "graphics/GraphicsInstall.h"
#include "graphics/ImageNode.h"
#include "graphics/Palette.h"
#include "graphics/Sprite.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "session/WorldLinks.h"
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

namespace {

// A 24-bit picture of one colour, as the model pictures are.
std::string Picture24(int width, int height, int red, int green, int blue) {
  std::string rows;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      rows += {static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red)};
    while (rows.size() % 4) rows += '\0';
  }
  return Bmp(width, height, 24, 0, rows, 0);
}

class KeptPictureTest : public SpriteCacheTest {
 protected:
  void SetUp() override {
    SpriteCacheTest::SetUp();
    Write("gfx\\model.bmp", Picture24(6, 4, 200, 40, 8));
  }
  static CSprite* NewKept(const char* name) {
    const CSprite::Keeping keeping;
    return new CSprite(name);
  }
  static void DeleteKept(CSprite* sprite) {
    const CSprite::Keeping keeping;
    delete sprite;
  }
};

// What happens between a picture's last release and the next sprite asking for its name.
TEST_F(KeptPictureTest, ARepeatedAskingTakesTheKeptPictureBackUnlessSomethingChanged) {
  CPalette* const saved = CVideo::pPalette;
  Write("gfx\\palette\\any.act", std::string(768, '\0'));
  ASSERT_NE(CPalette::FindPalette("any.act"), nullptr);
  struct Rgb {
    int red, green, blue;
  };
  const Rgb loaded{200, 40, 8};
  const struct {
    const char* what;
    bool loadKept, releaseKept;   // in a Keeping scope
    void (*whileHeld)(CSprite*);  // null: nothing
    void (*between)();            // after the release, before the asking
    const char* asked;            // the name asked for again
    bool kept, taken;             // kept at the release; the same picture given back
    const char* file;             // the picture given: its file, width and pixel (0, 0)
    int width;
    Rgb pixel;
  } cases[] = {
      {"kept and taken back", true, true, nullptr, nullptr, "gfx\\model.bmp", true, true,
       "gfx\\model.bmp", 6, loaded},
      {"drawn at a scale and light: both put back", true, true,
       [](CSprite* s) {
         CImage dest(8, 8, 16);
         s->SetDestinationImage(&dest);
         s->SetScale(1);
         s->SetLight(2);
         s->Draw(DRAW_NORMAL);
         s->SetDestinationImage(nullptr);
       },
       nullptr, "gfx\\model.bmp", true, true, "gfx\\model.bmp", 6, loaded},
      {"released outside a scope", true, false, nullptr, nullptr, "gfx\\model.bmp", false, false,
       "gfx\\model.bmp", 6, loaded},
      {"loaded outside a scope", false, true, nullptr, nullptr, "gfx\\model.bmp", false, false,
       "gfx\\model.bmp", 6, loaded},
      {"asked in other letters", true, true, nullptr, nullptr, "gfx\\MODEL.bmp", true, false,
       "gfx\\MODEL.bmp", 6, loaded},
      {"file written again",
       true,
       true,
       nullptr,
       [] { Write("gfx\\model.bmp", Picture24(10, 2, 0, 0, 248)); },
       "gfx\\model.bmp",
       true,
       false,
       "gfx\\model.bmp",
       10,
       {0, 0, 248}},
      {"file gone",
       true,
       true,
       nullptr,
       [] { std::filesystem::remove("gfx/model.bmp"); },
       "gfx\\model.bmp",
       true,
       false,
       "gfx\\dummy.bmp",
       6,
       {}},
      {"screen format changed", true, true, nullptr, [] { CVideo::_RGBFormat = 1; },
       "gfx\\model.bmp", true, false, "gfx\\model.bmp", 6, loaded},
      {"another current palette", true, true, nullptr,
       [] { CVideo::pPalette = CPalette::FindPalette("any.act"); }, "gfx\\model.bmp", true, false,
       "gfx\\model.bmp", 6, loaded},
      {"colour key set while held", true, true,
       [](CSprite* s) { s->GetImage()->SetColorKeyed(true); }, nullptr, "gfx\\model.bmp", false,
       false, "gfx\\model.bmp", 6, loaded},
      {"local palette set while held: put back", true, true,
       [](CSprite* s) { s->SetLocalPalette(CPalette::FindPalette("any.act")); }, nullptr,
       "gfx\\model.bmp", true, true, "gfx\\model.bmp", 6, loaded},
      {"drawn on while held", true, true,
       [](CSprite* s) { s->GetImage()->SetPixel16(5, 3, 0x1234); }, nullptr, "gfx\\model.bmp",
       false, false, "gfx\\model.bmp", 6, loaded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CVideo::_RGBFormat = 0;
    CVideo::pPalette = nullptr;
    CSprite::ClearCache();
    Write("gfx\\model.bmp", Picture24(6, 4, loaded.red, loaded.green, loaded.blue));
    CSprite* first = c.loadKept ? NewKept("gfx\\model.bmp") : new CSprite("gfx\\model.bmp");
    CImageNode* const picture = first->GetImage();
    if (c.whileHeld) c.whileHeld(first);
    if (c.releaseKept)
      DeleteKept(first);
    else
      delete first;
    EXPECT_EQ(CSprite::GetKeptCount(), c.kept ? 1u : 0u);
    EXPECT_EQ(BucketHead("gfx\\model.bmp"), nullptr) << "a kept picture is out of the table";
    EXPECT_EQ(CSprite::_ImageDB.GetCount(), 0u);
    if (c.between) c.between();
    CSprite* again = NewKept(c.asked);
    CImageNode* const image = again->GetImage();
    if (c.taken) {
      EXPECT_EQ(image, picture);
      EXPECT_EQ(CSprite::GetKeptCount(), 0u);
    }
    EXPECT_EQ(image->GetReferenceCount(), 1);
    EXPECT_EQ(CSprite::_ImageDB.Find(CImageDescriptor(c.asked)), image);
    EXPECT_STREQ(image->GetID().GetName(), c.asked);
    EXPECT_STREQ(again->GetFileName(), c.file);
    EXPECT_EQ(image->GetWidth(), c.width);
    if (image->GetBitsPerPixel() == 16) {
      EXPECT_EQ(image->GetPixel16(0, 0),
                CVideo::TrueToHigh(c.pixel.red, c.pixel.green, c.pixel.blue));
    }
    EXPECT_EQ(image->GetScale(), 0);
    EXPECT_EQ(image->GetPaletteMode(), 0);
    EXPECT_FALSE(image->IsColorKeyed());
    EXPECT_EQ(image->GetPalette(), CVideo::pPalette);
    EXPECT_EQ(image->GetPaletteTable(), image->GetOwnPaletteTable());
    DeleteKept(again);
  }
  CVideo::_RGBFormat = 0;
  CVideo::pPalette = saved;
}

// A kept 8-bit picture given a local palette draws through its own colours again, as a new one.
TEST_F(KeptPictureTest, AKeptPictureLosesTheLocalPaletteItWasGiven) {
  CPalette* const saved = CVideo::pPalette;
  CVideo::pPalette = nullptr;
  std::string act(768, '\0');
  act[5 * 3 + 0] = static_cast<char>(255);  // index 5: red
  Write("gfx\\palette\\red.act", act);
  CSprite* flag = NewKept("gfx\\pic.bmp");
  CImageNode* const picture = flag->GetImage();
  flag->SetLocalPalette(CPalette::FindPalette("red.act"));
  ASSERT_NE(flag->GetLocalPalette(), nullptr);
  DeleteKept(flag);
  ASSERT_EQ(CSprite::GetKeptCount(), 1u);
  CSprite* again = NewKept("gfx\\pic.bmp");
  EXPECT_EQ(again->GetImage(), picture);
  EXPECT_EQ(again->GetLocalPalette(), nullptr);
  EXPECT_EQ(picture->GetPaletteTable(), picture->GetOwnPaletteTable());
  CImage dest(8, 2, 16);
  dest.Fill16Bit(0);
  again->SetDestinationImage(&dest);
  again->Draw(DRAW_NORMAL);
  EXPECT_EQ(dest.GetPixel16(2, 0), Colour(5));
  DeleteKept(again);
  CVideo::pPalette = saved;
}

TEST_F(KeptPictureTest, AMissingPictureKeptAsTheDummyIsLoadedOnceItsFileCame) {
  DeleteKept(NewKept("gfx\\later.bmp"));
  ASSERT_EQ(CSprite::GetKeptCount(), 1u);
  Write("gfx\\later.bmp", Picture24(2, 2, 0, 248, 0));
  CSprite* again = NewKept("gfx\\later.bmp");
  EXPECT_STREQ(again->GetFileName(), "gfx\\later.bmp");
  EXPECT_EQ(again->GetWidth(), 2);
  DeleteKept(again);
  // Still missing, it is the kept dummy again; the dummy's own file written again is seen too.
  DeleteKept(NewKept("gfx\\never.bmp"));
  CImageNode* dummy = CSprite::_ImageDB.Find(CImageDescriptor("gfx\\never.bmp"));
  EXPECT_EQ(dummy, nullptr);
  CSprite* missing = NewKept("gfx\\never.bmp");
  EXPECT_STREQ(missing->GetFileName(), "gfx\\dummy.bmp");
  EXPECT_EQ(missing->GetWidth(), 6);
  EXPECT_EQ(CSprite::GetKeptCount(), 1u) << "later.bmp's picture";
  DeleteKept(missing);
  Write("gfx\\dummy.bmp", Picture8(3, 1, [](int, int) { return 9; }));
  missing = NewKept("gfx\\never.bmp");
  EXPECT_EQ(missing->GetWidth(), 3);
  DeleteKept(missing);
}

TEST_F(KeptPictureTest, KeptPicturesAreBoundedTheOldestFreedFirstAndClearCacheFreesThem) {
  // 64 KiB of 8-bit pixels each: the largest kept, 64 of them fill the bound.
  const std::string big = Picture8(256, 256, [](int x, int y) { return (x + y) % 200 + 2; });
  const int count = static_cast<int>(CSprite::kKeptBytes / CImageNode::kMostNotedBytes) + 6;
  for (int i = 0; i < count; ++i) Write("gfx\\big" + std::to_string(i) + ".bmp", big);
  for (int i = 0; i < count; ++i)
    DeleteKept(NewKept(("gfx\\big" + std::to_string(i) + ".bmp").c_str()));
  EXPECT_EQ(CSprite::GetKeptCount(), static_cast<size_t>(count - 6));
  EXPECT_EQ(CSprite::GetKeptBytes(), CSprite::kKeptBytes);
  // The first six went; the seventh is there to take.
  std::unique_ptr<CSprite> oldest(NewKept("gfx\\big0.bmp"));
  EXPECT_EQ(CSprite::GetKeptCount(), static_cast<size_t>(count - 6));
  std::unique_ptr<CSprite> seventh(NewKept("gfx\\big6.bmp"));
  EXPECT_EQ(CSprite::GetKeptCount(), static_cast<size_t>(count - 7));
  // A larger picture is never kept.
  Write("gfx\\huge.bmp", Picture8(512, 256, [](int, int) { return 3; }));
  DeleteKept(NewKept("gfx\\huge.bmp"));
  EXPECT_EQ(CSprite::GetKeptCount(), static_cast<size_t>(count - 7));
  CSprite::ClearCache();
  EXPECT_EQ(CSprite::GetKeptCount(), 0u);
  EXPECT_EQ(CSprite::GetKeptBytes(), 0);
}

// The world's links keep the pictures its countries let go for the next world's.
TEST_F(KeptPictureTest, TheWorldsLinksKeepWhatTheyRelease) {
  const CWorldLinks saved = gWorldLinks;
  CPalette* const palette = CVideo::pPalette;
  CVideo::pPalette = nullptr;
  gWorldLinks = CWorldLinks();
  InstallGraphicsLinks();
  CSprite* model = gWorldLinks.NewSpriteFromFile("gfx\\model.bmp");
  CImageNode* const picture = model->GetImage();
  CSprite* flag = gWorldLinks.NewSprite();
  CImageNode* const dummy = flag->GetImage();
  gWorldLinks.SetupSprite(flag, "gfx\\pic.bmp", 2, nullptr);
  EXPECT_EQ(CSprite::GetKeptCount(), 1u) << "the dummy the flag let go";
  gWorldLinks.DeleteSprite(model);
  gWorldLinks.DeleteSprite(flag);
  EXPECT_EQ(CSprite::GetKeptCount(), 3u);
  CSprite* next = gWorldLinks.NewSpriteFromFile("gfx\\model.bmp");
  EXPECT_EQ(next->GetImage(), picture);
  CSprite* nextFlag = gWorldLinks.NewSprite();
  EXPECT_EQ(nextFlag->GetImage(), dummy);
  gWorldLinks.DeleteSprite(next);
  gWorldLinks.DeleteSprite(nextFlag);
  gWorldLinks = saved;
  CVideo::pPalette = palette;
}

}  // namespace

namespace {

// The names found last are a shortcut to the table's entries: each answer is the entry the table
// holds then, however pictures come and go under the names.
TEST_F(SpriteCacheTest, TheNamesFoundLastGoWithTheirPictures) {
  auto a = std::make_unique<CSprite>("gfx\\pic.bmp");
  auto b = std::make_unique<CSprite>("gfx\\pic.bmp");
  EXPECT_EQ(b->GetImage(), a->GetImage());
  a.reset();
  b.reset();
  // The picture went with its last holder: the name loads its file, as it is now.
  Write("gfx\\pic.bmp", Picture8(4, 2, [](int, int) { return 7; }));
  auto c = std::make_unique<CSprite>("gfx\\pic.bmp");
  EXPECT_EQ(c->GetImage()->GetWidth(), 4);
  EXPECT_EQ(c->GetImage()->GetReferenceCount(), 1);
  // Spellings share exactly when the table says so.
  CSprite d("gfx\\Pic.bmp"), e("gfx\\pIc.bmp"), f("GFX\\PIC.BMP");
  EXPECT_NE(d.GetImage(), c->GetImage());
  EXPECT_EQ(e.GetImage(), d.GetImage());
  EXPECT_NE(f.GetImage(), c->GetImage());
  EXPECT_NE(f.GetImage(), d.GetImage());
  // A cleared cache forgets the names, its shortcuts too.
  CSprite::ClearCache();
  auto g = std::make_unique<CSprite>("gfx\\pic.bmp");
  EXPECT_NE(g->GetImage(), c->GetImage());
  CSprite h("gfx\\pic.bmp");
  EXPECT_EQ(h.GetImage(), g->GetImage());
  // The forgotten picture's release leaves the new entry of the name alone.
  c.reset();
  CSprite i("gfx\\pic.bmp");
  EXPECT_EQ(i.GetImage(), g->GetImage());
  EXPECT_EQ(g->GetImage()->GetReferenceCount(), 3);
  // Many names, some of them sharing a shortcut: every answer is the table's own.
  std::vector<std::unique_ptr<CSprite>> first, second;
  for (int round = 0; round < 2; ++round)
    for (int n = 0; n < 5000; ++n)
      (round ? second : first)
          .push_back(std::make_unique<CSprite>(("gfx\\m\\" + std::to_string(n) + ".bmp").c_str()));
  for (int n = 0; n < 5000; ++n) {
    const std::string name = "gfx\\m\\" + std::to_string(n) + ".bmp";
    ASSERT_EQ(second[n]->GetImage(), first[n]->GetImage()) << name;
    ASSERT_EQ(second[n]->GetImage(), CSprite::_ImageDB.Find(CImageDescriptor(name.c_str())));
    ASSERT_EQ(second[n]->GetImage()->GetReferenceCount(), 2) << name;
  }
  // Released in turn and asked again, each name loads once more and shares again.
  for (int n = 0; n < 5000; n += 2) {
    first[n].reset();
    second[n].reset();
  }
  for (int n = 0; n < 5000; ++n) {
    const std::string name = "gfx\\m\\" + std::to_string(n) + ".bmp";
    CSprite again(name.c_str());
    ASSERT_EQ(again.GetImage(), CSprite::_ImageDB.Find(CImageDescriptor(name.c_str()))) << name;
    ASSERT_EQ(again.GetImage()->GetReferenceCount(), n % 2 ? 3 : 1) << name;
  }
}

}  // namespace
