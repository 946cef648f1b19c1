// The drop-down list driven by synthetic input: opening, choosing, closing from outside, the
// choices and their values.
#include <gtest/gtest.h>

#include "graphics/Btn.h"
#include "graphics/DropDown.h"
#include "graphics/Frames.h"
#include "tests/graphics/WidgetFixture.h"

using namespace inputtest;

namespace {

class DropDownTest : public WidgetTest {
 protected:
  void Click(CDropDown& box, int x, int y) {
    box.Update(Mouse(_CVXEVT_MOUSELBDOWN_, x, y).get());
    box.Update(Mouse(_CVXEVT_MOUSELBUP_, x, y).get());
    FakeInput::Hold(false);
    box.Update(Tick().get());
  }
};

TEST_F(DropDownTest, NewBoxShowsNoSelection) {
  CDropDown box(120, 100, DROPDOWN_NORMAL);
  EXPECT_EQ(box.GetInt(), -1);
  EXPECT_EQ(box.GetSelectedString(), nullptr);
  box.MoveTo(10, 10);
  box.Draw(DRAW_NORMAL);
  // The missing key's text in red at (14, 12).
  EXPECT_EQ(back->GetPixel16(14, 12), CVideo::TrueToHigh(255, 0, 0));
  // With the block font (3 high): the box is 7 high; the list 3 x 33 - 7 - 10 = 82 high.
  EXPECT_EQ(box.GetList()->GetListHeight(), 3 * (100 / 3) - 7 - 10);
}

TEST_F(DropDownTest, ChoicesAreUpperCaseAndUnique) {
  CDropDown box(120, 100, DROPDOWN_NORMAL);
  box.AddEntry("alpha", 1, true);
  box.AddEntry("ALPHA", 2, true);
  box.AddEntry("Beta", 3, true);
  box.AddDisabledEntry("beta");
  box.AddDisabledEntry("gamma");
  EXPECT_EQ(box.GetSize(), 3);
  EXPECT_STREQ(box.GetSelectedString(), "ALPHA");  // the first choice is selected
  EXPECT_EQ(box.GetInt(), 1);
  box.AddEntry("delta", 3, true);
  box.SetSelection(3);  // two choices share 3: the later one
  EXPECT_STREQ(box.GetSelectedString(), "DELTA");
  box.SetSelection(9);
  EXPECT_EQ(box.GetInt(), -1);
  box.SetSelection(3);
  box.RemoveEntry(3);
  EXPECT_EQ(box.GetInt(), -1);
  EXPECT_EQ(box.GetSize(), 2);  // "ALPHA" and the disabled "GAMMA"
  box.RemoveAndDeleteAll();
  EXPECT_EQ(box.GetSize(), 0);
}

TEST_F(DropDownTest, OpenChooseAndClose) {
  CDropDown box(120, 100, DROPDOWN_NORMAL);
  box.AddEntry("one", 1, true);
  box.AddEntry("two", 2, true);
  box.AddEntry("locked", 3, false);
  box.MoveTo(10, 10);
  box.Draw(DRAW_NORMAL);
  CVXBtn* arrow = box.GetClosedArrow();
  Click(box, arrow->GetX() + 5, arrow->GetY() + 5);
  ASSERT_FALSE(box.IsClosed());
  box.Draw(DRAW_NORMAL);  // lays the list out under the box
  // The list's lines are 3 high from y 33: "two" is the second line.
  Click(box, 20, 10 + 23 + 4);
  EXPECT_TRUE(box.IsClosed());
  EXPECT_EQ(box.GetInt(), 2);

  // A choice that may not be chosen leaves the box open and the choice as it was.
  box.Draw(DRAW_NORMAL);
  Click(box, arrow->GetX() + 5, arrow->GetY() + 5);
  ASSERT_FALSE(box.IsClosed());
  box.Draw(DRAW_NORMAL);
  Click(box, 20, 10 + 23 + 7);
  EXPECT_FALSE(box.IsClosed());
  EXPECT_EQ(box.GetInt(), 2);

  // Moving the mouse out of the open list folds it up without choosing.
  box.Update(Mouse(_CVXEVT_MOUSEMOVE_, 400, 400).get());
  EXPECT_TRUE(box.IsClosed());
  EXPECT_EQ(box.GetInt(), 2);
}

TEST_F(DropDownTest, RightPressOutsideKeepsItOpen) {
  CDropDown box(120, 100, DROPDOWN_DARK);
  box.AddEntry("one", 1, true);
  box.MoveTo(10, 10);
  box.Draw(DRAW_NORMAL);
  CVXBtn* arrow = box.GetClosedArrow();
  Click(box, arrow->GetX() + 5, arrow->GetY() + 5);
  ASSERT_FALSE(box.IsClosed());
  box.Update(Mouse(_CVXEVT_MOUSERBDOWN_, 400, 400).get());
  EXPECT_FALSE(box.IsClosed());
  box.Resize(20);
  EXPECT_EQ(box.GetListFrame()->GetHeight(), 3 + 8 + 7);
}

}  // namespace
