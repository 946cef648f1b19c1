// The confirm dialog: centred on the screen, Enter carries the player's action out, Escape drops
// it, and a long question makes the panel taller.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "graphics/ConfirmDialog.h"
#include "military/LandUnit.h"
#include "military/UnitList.h"
#include "tests/graphics/WindowFixture.h"
#include "tests/mapview/LocalPlayerFixture.h"

using namespace inputtest;

namespace {

class ConfirmDialogTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    back = std::make_unique<CImage>(1024, 768, 16);
    CVideo::pBackBuffer = back.get();
    LocalPlayer::WriteData();
    player = std::make_unique<LocalPlayer>(kCountry);
    // The player's paratroopers, selected: loading them, with no plane to take them, leaves
    // the selection empty.
    (*player)->SelectUnit(&paratroopers);
  }
  void TearDown() override {
    (*player)->GetSelection()->DeSelectAll();
    player.reset();
    CVXGenericButton::DeInitSprites();
    WindowTest::TearDown();
  }
  bool Selected() const { return !(*player)->GetSelection()->IsEmpty(); }

  static constexpr int kCountry = 18;
  CVXLandUnit paratroopers;
  std::unique_ptr<LocalPlayer> player;
};

TEST_F(ConfirmDialogTest, EnterCarriesTheActionOut) {
  CConfirmDialog dialog("Load?", CONFIRM_LOAD_PARA, player->Get());
  EXPECT_EQ(dialog.GetX(), 352);
  EXPECT_EQ(dialog.Update(Key('x').get()), 0);
  EXPECT_TRUE(Selected());
  EXPECT_EQ(dialog.Update(Key(13).get()), 1);
  EXPECT_FALSE(Selected());
}

TEST_F(ConfirmDialogTest, EscapeDropsIt) {
  CConfirmDialog dialog("Load?", CONFIRM_LOAD_PARA, player->Get());
  EXPECT_EQ(dialog.Update(Key(14).get()), 1);
  EXPECT_TRUE(Selected());
}

TEST_F(ConfirmDialogTest, ClickOnCancelAndLayout) {
  CConfirmDialog dialog("Load?", CONFIRM_LOAD_PARA, player->Get());
  CVXBtn* cancel = dialog.GetCancelButton();
  CVXBtn* ok = dialog.GetOKButton();
  EXPECT_LT(cancel->GetX(), ok->GetX());
  EXPECT_EQ(ok->GetY(), cancel->GetY());
  EXPECT_EQ(
      dialog.Update(Mouse(_CVXEVT_MOUSELBDOWN_, cancel->GetX() + 5, cancel->GetY() + 5).get()), 3);
  EXPECT_EQ(dialog.Update(Mouse(_CVXEVT_MOUSELBUP_, cancel->GetX() + 5, cancel->GetY() + 5).get()),
            1);
  EXPECT_TRUE(Selected());
  // The window panel is drawn where the dialog stands.
  dialog.Draw(DRAW_NORMAL);
  ASSERT_NE(dialog.GetPanel(), nullptr);
  EXPECT_EQ(back->GetPixel16(dialog.GetX() + 1, dialog.GetY() + 1),
            dialog.GetPanel()->GetPixel16(1, 1));
}

TEST_F(ConfirmDialogTest, LongTextMakesThePanelTaller) {
  CConfirmDialog shortOne("ab", 0, nullptr);
  std::string text;
  for (int i = 0; i < 200; ++i) text += "abcd ";
  CConfirmDialog longOne(text.c_str(), 0, nullptr);
  const int grown = longOne.GetPanel()->GetHeight() - shortOne.GetPanel()->GetHeight();
  EXPECT_GT(grown, 0);
  // The buttons move down with the text; the panel follows it in whole tiles of 16.
  const int moved = (longOne.GetOKButton()->GetY() - longOne.GetY()) -
                    (shortOne.GetOKButton()->GetY() - shortOne.GetY());
  EXPECT_LT(std::abs(moved - grown), 16);
}

TEST_F(ConfirmDialogTest, WithoutAPlayerOKOnlyCloses) {
  CConfirmDialog dialog("ab", CONFIRM_LOAD_PARA, nullptr);
  EXPECT_EQ(dialog.Update(Key(13).get()), 1);
  EXPECT_TRUE(Selected());
}

}  // namespace
