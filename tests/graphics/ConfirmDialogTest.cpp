// The confirm dialog: centred on the screen, Enter carries the action out, Escape drops it, and
// a long question makes the panel taller.
#include <gtest/gtest.h>

#include <string>

#include "graphics/ConfirmDialog.h"
#include "tests/graphics/WidgetFixture.h"

using namespace inputtest;

namespace {

class ConfirmDialogTest : public WidgetTest {
 protected:
  static inline int performed = -1;
  void SetUp() override {
    WidgetTest::SetUp();
    back = std::make_unique<CImage>(1024, 768, 16);
    CVideo::pBackBuffer = back.get();
    performed = -1;
    gGraphicsLinks.MakeWindowPanel = [](int w, int h, int) {
      auto* panel = new CImage(w, h, 16);
      panel->Fill16Bit(0x0841);
      return panel;
    };
    gGraphicsLinks.PerformConfirmedAction = [](CVXPlayer*, int action) { performed = action; };
  }
  void TearDown() override {
    CVXGenericButton::DeInitSprites();
    WidgetTest::TearDown();
  }
};

TEST_F(ConfirmDialogTest, EnterCarriesTheActionOut) {
  CConfirmDialog dialog("Disband?", 0, nullptr);
  EXPECT_EQ(dialog.GetX(), 352);
  EXPECT_EQ(dialog.Update(Key('x').get()), 0);
  EXPECT_EQ(performed, -1);
  EXPECT_EQ(dialog.Update(Key(13).get()), 1);
  EXPECT_EQ(performed, 0);
}

TEST_F(ConfirmDialogTest, EscapeDropsIt) {
  CConfirmDialog dialog("Load?", 1, nullptr);
  EXPECT_EQ(dialog.Update(Key(14).get()), 1);
  EXPECT_EQ(performed, -1);
}

TEST_F(ConfirmDialogTest, ClickOnCancelAndLayout) {
  CConfirmDialog dialog("Load?", 1, nullptr);
  CVXBtn* cancel = dialog.GetCancelButton();
  CVXBtn* ok = dialog.GetOKButton();
  EXPECT_LT(cancel->GetX(), ok->GetX());
  EXPECT_EQ(ok->GetY(), cancel->GetY());
  EXPECT_EQ(
      dialog.Update(Mouse(_CVXEVT_MOUSELBDOWN_, cancel->GetX() + 5, cancel->GetY() + 5).get()), 3);
  EXPECT_EQ(dialog.Update(Mouse(_CVXEVT_MOUSELBUP_, cancel->GetX() + 5, cancel->GetY() + 5).get()),
            1);
  EXPECT_EQ(performed, -1);
  dialog.Draw(DRAW_NORMAL);
  EXPECT_EQ(back->GetPixel16(dialog.GetX() + 1, dialog.GetY() + 1), 0x0841);
}

TEST_F(ConfirmDialogTest, LongTextMakesThePanelTaller) {
  CConfirmDialog shortOne("ab", 0, nullptr);
  std::string text;
  for (int i = 0; i < 200; ++i) text += "abcd ";
  CConfirmDialog longOne(text.c_str(), 0, nullptr);
  const int grown = longOne.GetPanel()->GetHeight() - shortOne.GetPanel()->GetHeight();
  EXPECT_GT(grown, 0);
  EXPECT_EQ(longOne.GetOKButton()->GetY() - longOne.GetY(),
            shortOne.GetOKButton()->GetY() - shortOne.GetY() + grown);
}

TEST_F(ConfirmDialogTest, WithoutWindowPanelsOnlyTheButtonsShow) {
  gGraphicsLinks.MakeWindowPanel = nullptr;
  CConfirmDialog dialog("ab", 0, nullptr);
  EXPECT_EQ(dialog.GetPanel(), nullptr);
  dialog.Draw(DRAW_NORMAL);
  EXPECT_EQ(dialog.Update(Key(13).get()), 1);
}

}  // namespace
