// The message settings screen: its lines in the setup order, choosing a mode for the selected
// type, DEFAULT for every type, CANCEL back to the backups, OK into the options record.
#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/Btn.h"
#include "graphics/GenericButton.h"
#include "graphics/NewRadioButton.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteList.h"
#include "messages/MessageSetup.h"
#include "tests/messages/MessagesFixture.h"

namespace {

class SetupTest : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    page = std::make_unique<CSprite>("gfx\\settings\\bg_settings_listbox.bmp");
    page->MoveTo(20, 10);
    gMessageHandler.InitSetup(page.get());
  }
  void TearDown() override {
    gMessageHandler.RemoveSetup();
    page.reset();
    MessagesTest::TearDown();
  }
  // Selects the line of a type as a click on it leaves the list, then lets the screen see it.
  CMessageHandEntry* Select(int type) {
    CNewListBox* list = gMessageHandler.GetSetupList();
    for (auto it = list->Head(); !it.IsNone(); it = it.Next())
      if (auto* line = dynamic_cast<CMessageHandEntry*>(*it); line && line->GetType() == type) {
        list->SetSelection(line);
        line->SetSelectedLine(true);
        gMessageHandler.Update(inputtest::Tick().get());
        return line;
      }
    return nullptr;
  }
  int Key(int key) { return gMessageHandler.Update(inputtest::Key(key).get()); }
  CVXBtn* Radio(int mode) {
    int i = 0;
    CSpriteList* list = gMessageHandler.GetSetupRadio()->GetList();
    for (auto it = list->Head(); !it.IsNone(); it = it.Next())
      if (++i == mode) return static_cast<CVXBtn*>(*it);
    return nullptr;
  }
  int ChooseMode(int mode) {
    CVXBtn* button = Radio(mode);
    const int x = button->GetX() + 2, y = button->GetY() + 2;
    // The radio button is chosen as the mouse button goes down.
    const int result = gMessageHandler.Update(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, x, y).get());
    gMessageHandler.Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, x, y).get());
    return result;
  }

  std::unique_ptr<CSprite> page;
};

// The four radio buttons are drawn beside their labels, 30 pixels into the page, at the rows the
// labels stand on; they take clicks where they are drawn.
TEST_F(SetupTest, TheRadioButtonsStandBesideTheirLabels) {
  Select(1);
  CImage* back = CVideo::pBackBuffer;
  const uint16_t blank = 0x1234;
  back->Fill16Bit(blank);
  gMessageHandler.Draw(DRAW_NORMAL);
  const int rows[4] = {337, 354, 371, 388};
  for (int mode = 1; mode <= 4; ++mode) {
    const int x = 20 + 30, y = 10 + rows[mode - 1];
    EXPECT_EQ(Radio(mode)->GetX(), x) << mode;
    EXPECT_EQ(Radio(mode)->GetY(), y) << mode;
    int drawn = 0, astray = 0;
    for (int dy = 0; dy < 16; ++dy)
      for (int dx = 0; dx < 16; ++dx) {
        drawn += back->GetPixel16(x + dx, y + dy) != blank;
        astray += back->GetPixel16(dx, y + dy) != blank;
      }
    EXPECT_GT(drawn, 0) << "mode " << mode << " is not drawn at its place";
    EXPECT_EQ(astray, 0) << "mode " << mode << " is drawn at the window's left edge";
  }
}

TEST_F(SetupTest, LinesFollowTheSetupOrder) {
  std::vector<int> types;
  int headings = 0;
  CNewListBox* list = gMessageHandler.GetSetupList();
  for (auto it = list->Head(); !it.IsNone(); it = it.Next()) {
    if (auto* line = dynamic_cast<CMessageHandEntry*>(*it))
      types.push_back(line->GetType());
    else
      ++headings;
  }
  EXPECT_EQ(headings, 4);
  ASSERT_EQ(types.size(), 2u + 7u + 35u + 56u + 47u);
  EXPECT_EQ((std::vector<int>(types.begin(), types.begin() + 9)),
            (std::vector<int>{1, 2, 8, 9, 3, 4, 5, 6, 7}));
  for (int missing : {0, 45, 46}) EXPECT_EQ(std::count(types.begin(), types.end(), missing), 0);
  EXPECT_EQ(list->GetX(), 20 + 48);
  EXPECT_EQ(list->GetY(), 10 + 60);
  // A line of mode 1 has no picture.
  for (auto it = list->Head(); !it.IsNone(); it = it.Next()) {
    if (auto* line = dynamic_cast<CMessageHandEntry*>(*it);
        line && line->GetType() == MT_THEYINFL) {
      EXPECT_EQ(line->GetPicture(), nullptr);
    }
  }
  // Buttons at a quarter, a half and three quarters of the page, 48 above its bottom.
  const int w = page->GetWidth();
  const int centres[3] = {20 + 3 * w / 4, 20 + w / 4, 20 + w / 2};
  for (int n = 0; n < 3; ++n) {
    CVXBtn* button = gMessageHandler.GetSetupButton(n);
    EXPECT_EQ(button->GetX() + button->GetWidth() / 2, centres[n]);
    EXPECT_EQ(button->GetY(), 10 + page->GetHeight() - 48);
  }
}

TEST_F(SetupTest, ChoosingAModeAndCancelling) {
  CMessageHandEntry* line = Select(MT_DECLWAR);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(gMessageHandler.GetSelectedType(), MT_DECLWAR);
  EXPECT_EQ(gMessageHandler.GetSetupRadio()->GetSelected(), MODE_PAUSE);
  EXPECT_EQ(ChooseMode(MODE_HIDDEN), 3);
  EXPECT_EQ(CMessageHandler::_MessType[MT_DECLWAR].GetMode(), MODE_HIDDEN);
  EXPECT_EQ(line->GetPicture(), nullptr);
  // Escape is CANCEL: the type is back in mode 4.
  EXPECT_EQ(Key(14), 1);
  EXPECT_EQ(CMessageHandler::_MessType[MT_DECLWAR].GetMode(), MODE_PAUSE);
}

TEST_F(SetupTest, TabTypesHaveNoFirstMode) {
  Select(MT_PEACEPROP);
  EXPECT_TRUE(Radio(1)->IsDisabled());
  Select(MT_CFIN);
  EXPECT_FALSE(Radio(1)->IsDisabled());
}

TEST_F(SetupTest, DefaultResetsEveryTypeAndOkStoresTheFlags) {
  CMessageHandler::_MessType[MT_NUKE].SetMode(MODE_LOG);
  Select(MT_CFIN);
  ChooseMode(MODE_LOG);
  EXPECT_EQ(Key('d'), 3);
  EXPECT_EQ(CMessageHandler::_MessType[MT_NUKE].GetMode(), MODE_PAUSE);
  EXPECT_EQ(CMessageHandler::_MessType[MT_CFIN].GetMode(), MODE_BOX);
  EXPECT_EQ(gMessageHandler.GetSetupRadio()->GetSelected(), MODE_BOX);
  ChooseMode(MODE_PAUSE);
  gpSettings->Record().pauseFlags[MT_CFIN] = 0;
  EXPECT_EQ(Key(13), 1);
  EXPECT_EQ(gpSettings->Record().pauseFlags[MT_CFIN], 1);
}

TEST_F(SetupTest, OkWithoutASelectionLeavesTheRecord) {
  CMessageHandler::_MessType[MT_NUKE].SetMode(MODE_LOG);
  gpSettings->Record().boxFlags[MT_NUKE] = 1;
  EXPECT_EQ(Key(13), 1);
  EXPECT_EQ(gpSettings->Record().boxFlags[MT_NUKE], 1);
  gMessageHandler.RemoveSetup();
  EXPECT_EQ(gMessageHandler.Update(inputtest::Key(13).get()), 0);
}

}  // namespace
