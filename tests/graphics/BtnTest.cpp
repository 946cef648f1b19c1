// Buttons driven by synthetic input: click, hold with auto-repeat, hot keys, hover, disabled
// buttons and labels.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/Btn.h"
#include "graphics/Interface.h"
#include "graphics/imagebase.h"
#include "tests/graphics/FontFixture.h"
#include "tests/graphics/InputEvents.h"
#include "tests/graphics/RecordingSound.h"

using namespace inputtest;

namespace {

// Four frames lie side by side in the 40-pixel image, so the button itself is 10 x 10 and covers
// 10 to 19 on both axes. The tests' points at 12 and 15 hit it, and those at x 60 and 70 miss.
class CountingButton : public CVXBtn {
 public:
  CountingButton() : CVXBtn(40, 10, 16) {
    GetImage()->Fill16Bit(0x1111);
    MoveTo(10, 10);
  }
  void OnUp() override { ++ups; }
  void OnDown() override { ++downs; }
  int ups = 0, downs = 0;
};

class BtnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CVideo::_RGBFormat = 0;
    FakeInput::Install();
    FakeClock::Start();
  }
  void TearDown() override {
    FakeClock::Stop();
    FakeInput::Remove();
  }
};

// Update answers 3 when the button uses up the event and 0 when it leaves it for others. Releasing
// the mouse makes it clicked but still down: ups stays 0 until the next tick.
TEST_F(BtnTest, PushButtonClickCycle) {
  RecordingSound sound;
  CountingButton b;
  EXPECT_EQ(b.Update(Mouse(_CVXEVT_MOUSELBDOWN_, 12, 12).get()), 3);
  EXPECT_TRUE(b.IsPressed());
  EXPECT_TRUE(b.isDown());
  EXPECT_EQ(b.GetFrame(), CVXBtn::FRAME_DOWN);
  EXPECT_EQ(sound.plays.size(), 1u);
  EXPECT_EQ(b.Update(Mouse(_CVXEVT_MOUSELBUP_, 12, 12).get()), 3);
  EXPECT_TRUE(b.IsClicked());
  EXPECT_FALSE(b.IsPressed());
  EXPECT_EQ(b.downs, 1);
  EXPECT_EQ(b.ups, 0);
  // The next frame tick with the mouse button released brings it up.
  CInput::_ClippedPos.x = 0;
  // The tick ends the click, so IsClicked can be read only between the release and this tick.
  EXPECT_EQ(b.Update(Tick().get()), 0);
  EXPECT_TRUE(b.isUp());
  EXPECT_EQ(b.ups, 1);
  EXPECT_FALSE(b.IsClicked());
  // A release outside does nothing.
  EXPECT_EQ(b.Update(Mouse(_CVXEVT_MOUSELBUP_, 60, 12).get()), 0);
  EXPECT_EQ(b.Update(nullptr), 0);
}

// The gaps between repeats are 9, 5, 3, 3 and 3 ticks, so they shrink to 3 and stay there. The
// next repeat would fall on tick 26, past the loop.
TEST_F(BtnTest, HoldingRepeatsAtShrinkingIntervals) {
  CountingButton b;
  FakeInput::Hold(true);
  FakeInput::MoveTo(12, 12);
  const int start = gpTimer->GetAnimTicks();
  b.Update(Mouse(_CVXEVT_MOUSELBDOWN_, 12, 12).get());
  std::vector<int> repeats;
  for (int t = 1; t <= 24; ++t) {
    // One tick at a time, because IsPressed holds only on the tick of a repeat and a longer step
    // could pass over one.
    FakeClock::Advance(1);
    b.Update(Tick().get());
    if (b.IsPressed()) repeats.push_back(gpTimer->GetAnimTicks() - start);
  }
  EXPECT_EQ(repeats, (std::vector<int>{9, 14, 17, 20, 23}));
  EXPECT_TRUE(b.isDown());
}

TEST_F(BtnTest, HotKeyToggles) {
  CountingButton b;
  b.SetHotKey('+');
  // A hot key of '+' also answers to '='. Each key event flips the button by itself, with no tick
  // needed between the two.
  EXPECT_EQ(b.Update(Key('=').get()), 3);
  EXPECT_TRUE(b.isDown());
  EXPECT_TRUE(b.IsClicked());
  EXPECT_EQ(b.downs, 1);
  EXPECT_EQ(b.Update(Key('+').get()), 3);
  EXPECT_TRUE(b.isUp());
  EXPECT_EQ(b.ups, 1);
  EXPECT_EQ(b.Update(Key('x').get()), 0);
}

TEST_F(BtnTest, OnlyTheFirstButtonShowsItsHover) {
  CountingButton first, second;
  // The interface manager gives the permission once per frame tick.
  CInterface ui;
  gpInterface = &ui;
  // One permission is given for two buttons on the same spot, so the order of the updates decides:
  // the first takes it, and the second knows it is hovered but keeps its normal frame.
  ui.SetHoverFlag();
  first.Update(Mouse(_CVXEVT_MOUSEMOVE_, 15, 15).get());
  second.Update(Mouse(_CVXEVT_MOUSEMOVE_, 15, 15).get());
  EXPECT_EQ(first.GetFrame(), CVXBtn::FRAME_OVER);
  EXPECT_EQ(second.GetFrame(), CVXBtn::FRAME_UP);
  EXPECT_TRUE(first.IsHovered());
  EXPECT_TRUE(second.IsHovered());
  // Without an interface manager every button may highlight.
  gpInterface = nullptr;
  second.Update(Mouse(_CVXEVT_MOUSEMOVE_, 15, 15).get());
  EXPECT_EQ(second.GetFrame(), CVXBtn::FRAME_OVER);
}

TEST_F(BtnTest, DisabledAndHiddenButtonsSwallowClicksOnly) {
  CountingButton b;
  b.Disable();
  // A disabled button still uses up presses and double clicks inside its frame, so they don't
  // reach what lies behind it.
  EXPECT_EQ(b.Update(Mouse(_CVXEVT_MOUSELBDOWN_, 12, 12).get()), 3);
  EXPECT_EQ(b.Update(Mouse(_CVXEVT_MOUSELBDOUBLECLICK_, 12, 12).get()), 3);
  EXPECT_EQ(b.Update(Mouse(_CVXEVT_MOUSELBDOWN_, 70, 12).get()), 0);
  EXPECT_EQ(b.Update(Key(0).get()), 0);
  EXPECT_TRUE(b.isUp());
  EXPECT_EQ(b.GetFrame(), CVXBtn::FRAME_DISABLED);
  EXPECT_EQ(b.downs, 0);
  b.Enable();
  EXPECT_EQ(b.GetFrame(), CVXBtn::FRAME_UP);
  CountingButton hidden;
  // A negative x makes the button hidden. Its frame then covers x -5 to 4, so the press at -2 is
  // inside and is used up without pushing it down.
  hidden.MoveTo(-5, 10);
  EXPECT_EQ(hidden.Update(Mouse(_CVXEVT_MOUSELBDOWN_, -2, 12).get()), 3);
  EXPECT_TRUE(hidden.isUp());
}

class BtnLabelTest : public FontTest {};

TEST_F(BtnLabelTest, LabelsOnEveryFrame) {
  CVXBtn b(64, 3, 16);  // frames of 16 x 3
  b.DrawButton("d", &font, 0x1234);
  CImage* image = b.GetImage();
  // The label is centred in each 16-pixel frame, so the same x is checked from 0, 16, 32 and 48:
  // the given colour first, white on the next two, grey on the last.
  const int x = (16 - W('d')) / 2;
  EXPECT_EQ(image->GetPixel16(x, 0), 0x1234);
  EXPECT_EQ(image->GetPixel16(16 + x, 0), 0xFFFF);
  EXPECT_EQ(image->GetPixel16(32 + x, 0), 0xFFFF);
  EXPECT_EQ(image->GetPixel16(48 + x, 0), CVideo::TrueToHigh(128, 128, 128));
  // Wider than the frame: printed from x 0 of each frame.
  CVXBtn narrow(8, 3, 16);
  // The frames are 2 pixels wide here, so pixel 2 begins the second frame and must show that
  // frame's white, not the first one's colour.
  narrow.DrawButton("cc", &font, 0x1234);
  EXPECT_EQ(narrow.GetImage()->GetPixel16(0, 0), 0x1234);
  EXPECT_EQ(narrow.GetImage()->GetPixel16(2, 0), 0xFFFF);
  // The label-sized button: four frames as wide as the text.
  CVXID id(17, 3);
  CVXBtn label("ab", &font, id, 'a');
  // GetWidth gives the width of one frame, not of the whole four-frame image.
  EXPECT_EQ(label.GetWidth(), W('a') + W('b'));
  EXPECT_EQ(label.GetHeight(), kHeight);
  EXPECT_EQ(label.GetID(), id);
}

}  // namespace
