// The slider with the generated control pictures: layout, arrow steps with and without
// acceleration, arrows at the limits, dragging the knob, the knob's lock and an empty range.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/Input.h"
#include "graphics/Slider.h"
#include "tests/graphics/WidgetFixture.h"
#include "tools/datagen/BarPictures.h"

using namespace inputtest;

namespace {

// Bar 400 x 24 at (100, 100); arrows 16 x 16 at (76, 104) and (508, 104); knob 16 x 24; caps
// 6 x 16.
class SliderTest : public WidgetTest {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so no test runs on a slider without its
  // pictures. They are written under the current directory, where the relative gfx paths in Make
  // look for them.
  void SetUp() override {
    WidgetTest::SetUp();
    std::string error;
    ASSERT_TRUE(datagen::WriteBarPictures(".", error)) << error;
  }
  // The modifier flags are static and outlive the test. Left set, they would multiply the arrow
  // steps of an accelerated slider in a later test.
  void TearDown() override {
    CInput::_isShift = 0;
    CInput::_isControl = 0;
    WidgetTest::TearDown();
  }
  // Every expected coordinate in these tests rests on the position (100, 100) given here. A point
  // on the bar at fraction f of the range has x = 100 + 400 * f.
  static std::unique_ptr<CSlider> Make(float minimum, float maximum, float value, float step) {
    auto slider = std::make_unique<CSlider>(
        minimum, maximum, value, step, "gfx\\interface\\btn_pil_down.bmp",
        "gfx\\interface\\btn_pil_up.bmp", "gfx\\interface\\btn_slider.bmp",
        "gfx\\interface\\btn_saveload.bmp");
    slider->MoveTo(100, 100);
    return slider;
  }
};

// Knob and caps are centred on their fraction of the bar. Value 25 of 0 to 100 gives 100 + 100 - 8
// = 192 for the 16 wide knob; a lower limit of 0.25 gives 200 - 3 = 197 for the 6 wide cap. In the
// second case the knob stays at 92, so setting a limit above the value does not pull the value up.
TEST_F(SliderTest, LayoutOfArrowsKnobAndCaps) {
  const struct {
    float minimum, maximum, value, lower, upper;
    int knobX, minCapX, maxCapX;
  } cases[] = {
      {0, 100, 25, 0, 1, 192, 97, 497},
      {0, 100, 0, 0.25f, 0.75f, 92, 197, 397},
      {-10, 10, 0, 0, 1, 292, 97, 497},
      {50, 50, 50, 0, 1, 92, 97, 497},  // an empty range puts the knob at the left end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    auto s = Make(c.minimum, c.maximum, c.value, 1);
    s->SetLimits(c.lower, c.upper);
    // Make placed the slider before the limits were known, so it is placed again before the caps
    // are read.
    s->MoveTo(100, 100);
    EXPECT_EQ(s->GetLeftArrow()->GetX(), 76);
    EXPECT_EQ(s->GetLeftArrow()->GetY(), 104);
    EXPECT_EQ(s->GetRightArrow()->GetX(), 508);
    EXPECT_EQ(s->GetKnob()->GetX(), c.knobX);
    EXPECT_EQ(s->GetKnob()->GetY(), 100);
    EXPECT_EQ(s->GetMinCap()->GetX(), c.minCapX);
    EXPECT_EQ(s->GetMaxCap()->GetX(), c.maxCapX);
    EXPECT_EQ(s->GetMaxCap()->GetY(), 104);
  }
}

// When accelerated, Shift multiplies the step by 10 and Control by 100: 500 - 10 = 490 and 500 +
// 100 = 600. The result is then held in range, so 950 + 100 ends at 1000 and 50 - 100 at 0.
TEST_F(SliderTest, ArrowClicksStepTheValue) {
  const struct {
    bool accelerated, shift, control;
    float start;
    int arrow;  // -1 left, +1 right
    float lower;
    float expected;
  } cases[] = {
      {false, false, false, 500, +1, 0, 501},
      {false, false, true, 500, +1, 0, 501},  // multipliers only when accelerated
      {true, true, false, 500, -1, 0, 490},
      {true, false, true, 500, +1, 0, 600},
      {true, true, true, 500, -1, 0, 400},    // Control wins
      {true, false, true, 950, +1, 0, 1000},  // kept within the maximum
      {true, false, true, 50, -1, 0, 0},
      {true, false, true, 300, -1, 0.2f, 200},  // and within the lower limit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " arrow " << c.arrow << " shift " << c.shift
                                    << " control " << c.control);
    auto s = Make(0, 1000, c.start, 1);
    s->SetAccelerated(c.accelerated);
    s->SetLimits(c.lower, 1);
    CInput::_isShift = c.shift;
    CInput::_isControl = c.control;
    // Both points lie inside the arrows, which span x 76 to 91 and 508 to 523, at y 104 to 119.
    const int x = c.arrow < 0 ? 80 : 512;
    EXPECT_EQ(s->Update(Mouse(_CVXEVT_MOUSELBDOWN_, x, 110).get()), 3);
    EXPECT_EQ(s->Update(Mouse(_CVXEVT_MOUSELBUP_, x, 110).get()), 3);
    // The value is read only after press, release and tick, so the test fixes one step for the
    // whole click and not the event that makes it.
    s->Update(Tick().get());
    EXPECT_FLOAT_EQ(s->GetValue(), c.expected);
  }
}

TEST_F(SliderTest, HeldArrowRepeats) {
  auto s = Make(0, 1000, 500, 1);
  // Ticks carry no mouse position. The held button and the clipped position must both be set, or
  // the arrow would not count as held under the mouse.
  FakeInput::Hold(true);
  CInput::_ClippedPos.x = 512;
  CInput::_ClippedPos.y = 110;
  s->Update(Mouse(_CVXEVT_MOUSELBDOWN_, 512, 110).get());
  for (int t = 0; t < 24; ++t) {
    FakeClock::Advance(1);
    s->Update(Tick().get());
  }
  EXPECT_FLOAT_EQ(s->GetValue(), 506);  // the press and five repeats
  FakeInput::Hold(false);
  // No button-up event is sent here. The tick alone has to notice that the button is no longer
  // held and raise the arrow.
  s->Update(Tick().get());
  EXPECT_TRUE(s->GetRightArrow()->isUp());
}

// Limits are fractions of the range: with 0 to 1000 and an upper limit of 0.8, the right arrow
// goes dead at 800, not at 1000.
TEST_F(SliderTest, ArrowsDisabledAtTheLimits) {
  const struct {
    float value, lower, upper;
    bool left, right;  // disabled
  } cases[] = {
      {1000, 0, 1, false, true},      {0, 0, 1, true, false},    {800, 0.2f, 0.8f, false, true},
      {200, 0.2f, 0.8f, true, false}, {500, 0, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    auto s = Make(0, 1000, c.value, 1);
    s->SetLimits(c.lower, c.upper);
    // The arrows' state is checked after a tick, which brings it in line with the value and
    // limits.
    s->Update(Tick().get());
    EXPECT_EQ(s->GetLeftArrow()->IsDisabled(), c.left);
    EXPECT_EQ(s->GetRightArrow()->IsDisabled(), c.right);
    // A click on a disabled arrow is taken and changes nothing.
    const int x = c.right ? 512 : 80;
    // The case with both arrows live is left out, since a click there would step the value.
    if (c.left || c.right) {
      EXPECT_EQ(s->Update(Mouse(_CVXEVT_MOUSELBDOWN_, x, 110).get()), 3);
      EXPECT_FLOAT_EQ(s->GetValue(), c.value);
    }
  }
}

// The value follows the mouse as (x - 100) / 400 of the range: 300 gives 50 and 200 gives 25.
// Position 50 would give -12.5 and is held at 10; 600 would give 125 and is held at 90.
TEST_F(SliderTest, KnobFollowsTheMouseWithinTheLimits) {
  auto s = Make(0, 100, 0, 1);
  s->SetLimits(0.1f, 0.9f);
  FakeInput::Hold(true);
  // The value is still 0, below the lower limit of 10, so the knob covers x 92 to 107 and this
  // press lands on it.
  EXPECT_EQ(s->Update(Mouse(_CVXEVT_MOUSELBDOWN_, 100, 110).get()), 3);
  ASSERT_TRUE(s->GetKnob()->isDown());
  const struct {
    int mouseX;
    bool tick;  // a frame tick reads the input state, a held event carries the position
    float value;
  } steps[] = {{300, true, 50}, {200, false, 25}, {50, true, 10}, {600, false, 90}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.mouseX);
    CInput::_ClippedPos.x = step.mouseX;
    CInput::_ClippedPos.y = 110;
    const int result = step.tick ? s->Update(Tick().get())
                                 : s->Update(Mouse(_CVXEVT_MOUSELBHELD_, step.mouseX, 110).get());
    EXPECT_EQ(result, 3);
    EXPECT_FLOAT_EQ(s->GetValue(), step.value);
    EXPECT_TRUE(s->IsDragging());
  }
  // A release anywhere lets the knob go.
  EXPECT_EQ(s->Update(Mouse(_CVXEVT_MOUSELBUP_, 5, 5).get()), 3);
  EXPECT_TRUE(s->GetKnob()->isUp());
  FakeInput::Hold(false);
  // A knob still being dragged would follow this position down to the lower limit, so the
  // unchanged 90 below proves that it was let go.
  CInput::_ClippedPos.x = 10;
  s->Update(Tick().get());
  EXPECT_FALSE(s->IsDragging());
  EXPECT_FLOAT_EQ(s->GetValue(), 90);
  EXPECT_EQ(s->GetKnob()->GetX(), 100 + 360 - 8);
}

// The lock is the knob's disabled state. The arrows take it over on the next tick, which is why a
// tick comes before each check of them.
TEST_F(SliderTest, RightClickLocksAndUnlocksTheKnob) {
  auto s = Make(0, 100, 50, 1);
  // Value 50 puts the knob at x 292 to 307, so this point is on it both before and after the lock.
  const int kx = 300, ky = 110;
  EXPECT_EQ(s->Update(Mouse(_CVXEVT_MOUSERBUP_, kx, ky).get()), 3);
  EXPECT_TRUE(s->GetKnob()->IsDisabled());
  EXPECT_EQ(s->GetKnob()->GetFrame(), CVXBtn::FRAME_DISABLED);
  s->Update(Tick().get());
  EXPECT_TRUE(s->GetLeftArrow()->IsDisabled());
  EXPECT_TRUE(s->GetRightArrow()->IsDisabled());
  // A locked knob cannot be dragged.
  FakeInput::Hold(true);
  s->Update(Mouse(_CVXEVT_MOUSELBDOWN_, kx, ky).get());
  CInput::_ClippedPos.x = 150;
  s->Update(Tick().get());
  EXPECT_FLOAT_EQ(s->GetValue(), 50);
  EXPECT_FALSE(s->IsDragging());
  FakeInput::Hold(false);
  // Right-clicking again unlocks it; so does a double click lock it once more.
  EXPECT_EQ(s->Update(Mouse(_CVXEVT_MOUSERBUP_, kx, ky).get()), 3);
  EXPECT_FALSE(s->GetKnob()->IsDisabled());
  s->Update(Tick().get());
  EXPECT_FALSE(s->GetLeftArrow()->IsDisabled());
  EXPECT_EQ(s->Update(Mouse(_CVXEVT_MOUSELBDOUBLECLICK_, kx, ky).get()), 3);
  EXPECT_TRUE(s->GetKnob()->IsDisabled());
  // Beside the knob a right click does nothing.
  EXPECT_EQ(s->Update(Mouse(_CVXEVT_MOUSERBUP_, 150, ky).get()), 0);
  EXPECT_TRUE(s->GetKnob()->IsDisabled());
}

// The same Lock call is made twice, so only the lockable flag can account for the different
// outcome.
TEST_F(SliderTest, LockOnlyWhenLockable) {
  auto s = Make(0, 100, 50, 1);
  s->SetLockable(false);
  s->Lock();
  EXPECT_FALSE(s->GetKnob()->IsDisabled());
  s->SetLockable(true);
  s->Lock();
  EXPECT_TRUE(s->GetKnob()->IsDisabled());
}

// With minimum equal to maximum there is no range to divide by. EXPECT_FLOAT_EQ also fails on NaN,
// so a division by zero reaching the value would show. Both arrows are disabled because 5 is the
// lower and the upper end at once.
TEST_F(SliderTest, EmptyRangeKeepsItsValue) {
  auto s = Make(5, 5, 5, 1);
  FakeInput::Hold(true);
  s->Update(Mouse(_CVXEVT_MOUSELBDOWN_, 100, 110).get());
  CInput::_ClippedPos.x = 400;
  s->Update(Tick().get());
  EXPECT_FLOAT_EQ(s->GetValue(), 5);
  EXPECT_TRUE(s->GetLeftArrow()->IsDisabled());
  EXPECT_TRUE(s->GetRightArrow()->IsDisabled());
  s->Limit();
  EXPECT_FLOAT_EQ(s->GetValue(), 5);
}

// Within covers the bar's columns, 100 to 499, and one bar height more above and below: y 76 to
// 147. WithinAny takes the bar itself and its parts, so (80, 110) on the left arrow counts there
// though it is outside Within, and (300, 90) is the reverse.
TEST_F(SliderTest, HitAreas) {
  auto s = Make(0, 100, 50, 1);
  const struct {
    int x, y;
    bool within, any;
  } cases[] = {
      {100, 76, true, false},   {99, 110, false, false}, {499, 147, true, false},
      {499, 148, false, false}, {80, 110, false, true},  {300, 110, true, true},
      {200, 110, true, true},   {300, 90, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(s->Within(c.x, c.y), c.within);
    EXPECT_EQ(s->WithinAny(c.x, c.y), c.any);
  }
}

TEST_F(SliderTest, DrawsCapsArrowsAndKnobIntoItsDestination) {
  CImage image(640, 200, 16);
  // The cap's (230, 200, 60) in the game palette's nearest colour.
  const uint16_t cap = CVideo::TrueToHigh(255, 212, 51);
  const uint16_t empty = CVideo::TransparentColour();
  // One flag switches both the limit and the arrows. A lower limit of 0.2 centres the cap on x
  // 180, covering 177 to 182; without it the cap sits at the bar's left end and x 180 stays empty.
  for (bool limited : {false, true}) {
    SCOPED_TRACE(limited);
    image.Clear();
    auto s = Make(0, 100, 50, 1);
    s->SetDestinationImage(&image);
    if (limited) s->SetLimits(0.2f, 1);
    s->MoveTo(100, 100);
    s->SetShowArrows(limited);
    EXPECT_EQ(s->Draw(DRAW_NORMAL), 0);
    EXPECT_EQ(image.GetPixel16(180, 110) == cap, limited);
    EXPECT_EQ(image.GetPixel16(84, 110) != empty, limited);
    EXPECT_NE(image.GetPixel16(300, 110), empty);  // the knob
    // Drawing must go to the image that was set, so the fixture's back buffer has to stay
    // untouched at a spot where the cap was drawn.
    EXPECT_EQ(back->GetPixel16(180, 110), empty);  // nothing in the back buffer
  }
}

}  // namespace
