// Sprites beyond the widgets' use: origin, offset and scale in drawing and hit tests, blends of
// encoded pictures by alpha, animation by ticks, and the owning sprite lists.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/Sprite.h"
#include "graphics/SpriteList.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "session/EventClasses.h"

namespace {

class SpriteAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CVideo::_RGBFormat = 0;
    CImageBase::InitAlpha();
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint16_t>(0x2000 + i);
  }
  uint16_t table[256];
};

// An 8-bit sprite of the given width and height, index 5 everywhere but a transparent column 0.
std::unique_ptr<CSprite> EightBit(int width, int height, const uint16_t* table) {
  auto sprite = std::make_unique<CSprite>(width, height, 8);
  CImage* image = sprite->GetImage();
  image->Fill8Bit(5);
  uint8_t* p = image->Lock();
  for (int y = 0; y < height; ++y) p[y * image->GetPitch()] = 0;
  image->Unlock();
  image->SetPaletteTable(table);
  return sprite;
}

TEST_F(SpriteAnimationTest, FastForwardFinishesAndStopsAtTheEnd) {
  for (bool stop : {false, true}) {
    auto sprite = EightBit(8, 2, table);
    sprite->SetTotalFrames(4);
    sprite->SetFrame(1);
    sprite->SetFrameDelay(3);
    sprite->SetFrameCounter(2);
    sprite->SetStopAtEnd(stop);
    sprite->FastForward(10);
    EXPECT_TRUE(sprite->IsFinished());
    EXPECT_EQ(sprite->GetFrame(), stop ? 0 : 1);
    EXPECT_EQ(sprite->IsAnimating(), !stop);
  }
}

TEST_F(SpriteAnimationTest, TicksAnimateAndAFinishedSpriteLeavesItsList) {
  CSpriteList list;
  auto* sprite = EightBit(8, 2, table).release();
  sprite->SetTotalFrames(2);
  sprite->SetFrameDelay(2);
  sprite->SetRemoveWhenFinished(true);
  list.AddTail(sprite);
  CVXAnimTickEvent tick(1);
  EXPECT_EQ(list.Update(&tick), 0);
  EXPECT_EQ(sprite->GetFrame(), 0);
  CVXAnimTickEvent two(2);
  EXPECT_EQ(sprite->Update(&two), 0);
  EXPECT_EQ(sprite->GetFrame(), 1);
  EXPECT_EQ(list.Update(&two), 3);  // wraps: finished, removed and deleted
  EXPECT_EQ(list.GetSize(), 0);
  // Not animating: ticks change nothing.
  auto still = EightBit(8, 2, table);
  still->SetTotalFrames(2);
  EXPECT_EQ(still->Update(&two), 0);
  EXPECT_EQ(still->GetFrame(), 0);
}

// Answers its Update with a fixed result.
class Member : public CDrawable {
 public:
  Member(int result, std::vector<int>* drawn, int id) : result(result), drawn(drawn), id(id) {}
  int Update(CVXEvent*) override { return result; }
  int Draw(CVXDrawType) override {
    drawn->push_back(id);
    return 0;
  }
  int result;
  std::vector<int>* drawn;
  int id;
};

TEST_F(SpriteAnimationTest, ListsDrawInOrderAndBringMembersToTheFront) {
  std::vector<int> drawn;
  CWindowList list;
  auto* back = new Member(2, &drawn, 1);
  auto* front = new Member(0, &drawn, 2);
  list.AddTail(back);
  list.AddTail(front);
  list.Draw(DRAW_NORMAL);
  list.DrawFrontToBack(DRAW_NORMAL);
  EXPECT_EQ(drawn, (std::vector<int>{1, 2, 2, 1}));
  // The front member does not take it; the back one asks to come to the front.
  EXPECT_EQ(list.Update(nullptr), 3);
  EXPECT_EQ(*list.Tail(), back);
  back->result = 0;
  EXPECT_EQ(list.Update(nullptr), 0);
  list.Delete(front);
  EXPECT_EQ(list.GetSize(), 1);
}

TEST_F(SpriteAnimationTest, OriginOffsetAndScaleInDrawingAndHitTests) {
  auto sprite = EightBit(64, 8, table);
  sprite->SetScale(2);
  EXPECT_EQ(sprite->GetWidth(), 16);
  EXPECT_EQ(sprite->GetHeight(), 2);
  sprite->SetScale(0);
  sprite->MoveTo(10, 10);
  sprite->SetOrgin(4, 2);
  sprite->SetOffset(1, 0);
  // Drawn at (7, 8): column 0 of the picture is transparent.
  EXPECT_FALSE(sprite->Within(7, 8));
  EXPECT_TRUE(sprite->Within(8, 8));
  EXPECT_TRUE(sprite->WithinBox(7, 8));
  EXPECT_FALSE(sprite->WithinBox(6, 8));
  CImage dest(80, 20, 16);
  dest.Fill16Bit(0);
  sprite->SetDestinationImage(&dest);
  sprite->SetClippingArea(0, 0, 40, 20);
  sprite->Draw(DRAW_NORMAL);
  // The even blit puts x 7 at 6; the clip ends the picture at column 40.
  EXPECT_EQ(dest.GetPixel16(7, 8), 0x2005);
  EXPECT_EQ(dest.GetPixel16(39, 8), 0x2005);
  EXPECT_EQ(dest.GetPixel16(40, 8), 0);
  sprite->SetHidden(true);
  dest.Fill16Bit(0);
  sprite->Draw(DRAW_NORMAL);
  EXPECT_EQ(dest.GetPixel16(8, 8), 0);
}

TEST_F(SpriteAnimationTest, EncodedPicturesBlendByAlpha) {
  auto sprite = EightBit(4, 2, table);
  table[5] = 0xFFFF;
  ASSERT_TRUE(sprite->RLEEncond());
  CImage dest(4, 2, 16);
  sprite->SetDestinationImage(&dest);
  dest.Fill16Bit(0);
  sprite->SetAlpha(16);
  sprite->Draw(DRAW_NORMAL);
  EXPECT_EQ(sprite->GetImage()->GetImageType(), kImageOpacity);
  EXPECT_EQ(dest.GetPixel16(1, 0), 0x7BCF);
  dest.Fill16Bit(0);
  sprite->SetAlpha(32);
  sprite->Draw(DRAW_NORMAL);
  EXPECT_EQ(dest.GetPixel16(1, 0), 0xFFFF);
  // Alpha and multiply pictures keep their blend whatever the alpha.
  for (int type : {kImageAlpha, kImageMultiply}) {
    sprite->GetImage()->SetImageType(type);
    for (int alpha : {10, 32}) {
      sprite->SetAlpha(alpha);
      sprite->Draw(DRAW_NORMAL);
      EXPECT_EQ(sprite->GetImage()->GetImageType(), type) << alpha;
    }
  }
}

}  // namespace
