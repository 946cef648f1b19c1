// The radio group: exclusive selection by clicks, the selected button staying pressed, drawing
// at bare offsets into the destination, and the lighted buttons' shades.
#include <gtest/gtest.h>

#include <string>

#include "graphics/MenuBtn.h"
#include "graphics/NewRadioButton.h"
#include "graphics/Palette.h"
#include "graphics/SpriteList.h"
#include "tests/graphics/WidgetFixture.h"

using namespace inputtest;

namespace {

constexpr const char* kPicture = "gfx\\interface\\btn_pil_up.bmp";  // 16 x 16 frames

class NewRadioButtonTest : public WidgetTest {
 protected:
  // Three buttons with ids 1, 2 and 3 at offsets 0, 20 and 40, origin (100, 50).
  void Fill(CNewRadioButton& group, bool lighted = false) {
    for (int i = 0; i < 3; ++i) group.AddEntry(kPicture, i + 1, lighted)->SetGroupOffset(20 * i, 0);
    group.MoveToAll(100, 50);
  }
  // "d" for a pressed button, "u" for a released one, in list order.
  static std::string States(CNewRadioButton& group) {
    std::string s;
    for (auto it = group.GetList()->Head(); !it.IsNone(); it = it.Next())
      s += static_cast<CVXBtn*>(*it)->isDown() ? 'd' : 'u';
    return s;
  }
  static int Click(CNewRadioButton& group, int id) {
    const int x = 100 + 20 * (id - 1) + 5;
    const int result = group.Update(Mouse(_CVXEVT_MOUSELBDOWN_, x, 55).get());
    group.Update(Mouse(_CVXEVT_MOUSELBUP_, x, 55).get());
    group.Update(Tick().get());  // the mouse button is up again
    return result;
  }
};

TEST_F(NewRadioButtonTest, ClicksSelectExclusively) {
  const struct {
    std::vector<int> clicks;
    int selected;
    const char* states;
  } cases[] = {
      {{}, 1, "duu"},           {{2}, 2, "udu"}, {{2, 3}, 3, "uud"},
      {{2, 2}, 2, "udu"},  // clicking the selected button leaves it pressed
      {{3, 1, 1, 1}, 1, "duu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.states);
    CNewRadioButton group;
    Fill(group);
    group.SelectFirst();
    for (int id : c.clicks) EXPECT_EQ(Click(group, id), 3);
    EXPECT_EQ(group.GetSelected(), c.selected);
    EXPECT_EQ(States(group), c.states);
  }
}

TEST_F(NewRadioButtonTest, SelectionCalls) {
  CNewRadioButton empty;
  empty.SelectFirst();
  EXPECT_EQ(empty.GetSize(), 0);
  CNewRadioButton group;
  Fill(group);
  EXPECT_EQ(group.GetSize(), 3);
  group.SetSelected(3);
  EXPECT_EQ(States(group), "uud");
  group.SelectFirst();
  EXPECT_EQ(group.GetSelected(), 1);
  EXPECT_EQ(States(group), "duu");
  static_cast<CVXBtn*>(*group.GetList()->Tail())->Down();
  group.SetUpOthers();
  EXPECT_EQ(States(group), "duu");
  // A click beside every button changes nothing.
  EXPECT_EQ(group.Update(Mouse(_CVXEVT_MOUSELBDOWN_, 10, 10).get()), 0);
  EXPECT_EQ(States(group), "duu");
}

TEST_F(NewRadioButtonTest, DrawnAtOffsetsHitAtOrigin) {
  CImage panel(80, 20, 16);
  CNewRadioButton group;
  group.SetDestinationImage(&panel);
  Fill(group);
  group.SelectFirst();
  EXPECT_EQ(group.Draw(DRAW_NORMAL), 0);
  const uint16_t empty = CVideo::TransparentColour();
  EXPECT_NE(panel.GetPixel16(21, 1), empty);
  EXPECT_EQ(panel.GetPixel16(17, 1), empty);
  EXPECT_EQ(back->GetPixel16(121, 51), empty);
  // Back at origin plus offset for the clicks.
  auto* second = static_cast<CVXBtn*>(*group.GetList()->Head().Next());
  EXPECT_EQ(second->GetX(), 120);
  EXPECT_EQ(second->GetY(), 50);
  EXPECT_EQ(Click(group, 2), 3);
  EXPECT_EQ(group.GetSelected(), 2);
}

TEST_F(NewRadioButtonTest, LightedButtonsShadeInsteadOfFrames) {
  CNewRadioButton group;
  Fill(group, true);
  group.SetSelected(2);
  std::string lights;
  for (auto it = group.GetList()->Head(); !it.IsNone(); it = it.Next()) {
    auto* b = static_cast<CVXBtn*>(*it);
    EXPECT_EQ(b->GetTotalFrames(), 1);
    EXPECT_EQ(b->GetFrame(), 0);
    lights += std::to_string(b->GetLight());
  }
  EXPECT_EQ(lights, "020");
  auto* first = static_cast<CVXBtn*>(*group.GetList()->Head());
  first->Disable();
  EXPECT_EQ(first->GetLight(), CPalette::kHalf);
  EXPECT_EQ(first->GetWidth(), 64);  // the whole strip is its one frame
}

}  // namespace
