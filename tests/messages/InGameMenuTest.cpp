// The in-game menu: modal while open, the clock of a game played alone stopped, the proposed save
// name, back, quit and hints closing it; the options box storing only on OK.
#include <gtest/gtest.h>

#include <algorithm>

#include "country/CountryDB.h"
#include "graphics/EditBox.h"
#include "graphics/FileDialog.h"
#include "graphics/GenericButton.h"
#include "graphics/NewListBox.h"
#include "graphics/NewRadioButton.h"
#include "graphics/QuestionBox.h"
#include "graphics/Slider.h"
#include "graphics/SpriteList.h"
#include "messages/InGameMenu.h"
#include "messages/MessageHandler.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"
#include "session/timer.h"
#include "tests/messages/MessagesFixture.h"
#include "tools/datagen/InGameMenuPictures.h"

namespace {

class InGameMenuTest : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    std::string error;
    ASSERT_TRUE(datagen::WriteInGameMenuPictures(".", error)) << error;
    ASSERT_TRUE(datagen::WriteControlPictureList(
        ".", {{"GFX\\interface\\frontend\\btn_frontend_big.bmp", 160, 32, 4, nullptr}}, error))
        << error;
    gpFontDB->Add("gfx\\fonts\\eurostilecond14.bmp", &font);
    gpFontDB->Add("gfx\\fonts\\eurostilecond20bold.bmp", &font);
    gpTimer->SetRunning(true);
    CVXGame::_inGame = 1;  // the fixture's game is loaded
  }
  void TearDown() override {
    CVXGame::_inGame = 0;
    delete menu;
    MessagesTest::TearDown();
  }
  int ClickButton(int n) {
    CVXBtn* button = menu->GetButton(n);
    const int x = button->GetX() + button->GetWidth() / 2, y = button->GetY() + 8;
    menu->HandleInput(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, x, y).get());
    return menu->HandleInput(inputtest::Mouse(_CVXEVT_MOUSELBUP_, x, y).get());
  }
  static int ClickOn(CDrawable& target, CVXBtn* button) {
    const int x = button->GetX() + button->GetWidth() / 2, y = button->GetY() + 4;
    target.Update(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, x, y).get());
    return target.Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, x, y).get());
  }
  COptMain* menu = nullptr;
};

TEST_F(InGameMenuTest, OpenItIsModalAndStopsTheClockThenBackCloses) {
  menu = new COptMain;
  EXPECT_EQ(gpOptions, menu);
  EXPECT_FALSE(gpTimer->IsRunning());
  ASSERT_NE(gWorldLinks.InGameMenuUpdate, nullptr);
  // The buttons stand centred on the panel at their rows.
  for (int i = 0; i < COptMain::BUTTONS; ++i) {
    CVXBtn* b = menu->GetButton(i);
    EXPECT_EQ(b->GetX() + b->GetWidth() / 2, COptMain::_nXPos + 352 / 2) << i;
  }
  EXPECT_EQ(menu->GetButton(COptMain::BACK)->GetY(), COptMain::_nYPos + 351);
  EXPECT_TRUE(menu->IsOver(CPoint{COptMain::_nXPos + 1, COptMain::_nYPos + 1}));
  EXPECT_FALSE(menu->IsOver(CPoint{COptMain::_nXPos, COptMain::_nYPos}));
  EXPECT_EQ(ClickButton(COptMain::BACK), 1);
  EXPECT_TRUE(menu->IsClosing());
  EXPECT_EQ(menu->Update(inputtest::Key(13).get()), 1);
  EXPECT_EQ(gpOptions, nullptr);
  // The menu's turn stays and takes nothing while no menu is open.
  EXPECT_EQ(gWorldLinks.InGameMenuUpdate(inputtest::Key(13).get()), 0);
  delete menu;
  menu = nullptr;
  EXPECT_TRUE(gpTimer->IsRunning());
}

TEST_F(InGameMenuTest, TheSaveNameTellsCountryAndDate) {
  CDate date{};
  date.year = 1938;
  date.month = 2;
  date.day = 3;
  const char* name = CCountryDB::IDToName(18);
  EXPECT_EQ(COptMain::ProposedSaveName(18, date),
            std::string(name ? name : "") + "_1938_" + TextStrings.GetString("MARCH") + "_4");
}

// Whatever keys typed into the save name, the file the game writes has no control byte and no
// path separator in its name: it lies in the saves folder.
TEST_F(InGameMenuTest, ASavesNameHoldsNoControlByteNorSeparator) {
  // The fixture's game: a game of its own would take the fixture's player with it when it ends.
  CVXGame& saved = game;
  menu = new COptMain;
  ClickButton(COptMain::SAVE);
  CFileDialog* dialog = menu->GetFileDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->GetNameField()->StoreString(
      "ab\x05"
      "c\nd/..\\e\xff"
      "\x7f");
  ClickOn(*menu, dialog->GetOKButton());
  EXPECT_EQ(std::string(saved.m_FileName), "scenarios\\save games\\abcd..e\xff.vxg");
  EXPECT_TRUE(saved.m_SavePending);
}

TEST_F(InGameMenuTest, OptionsStoreOnlyOnOK) {
  gpSettings->Record().unitCounters = 1;
  gpSettings->Record().musicVolume = 70;
  menu = new COptMain;
  ClickButton(COptMain::OPTIONS);
  CGameSettings* box = menu->GetSettings();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->RowValue(1), 1);
  EXPECT_EQ(box->RowValue(4), 70);
  auto music = [](CGameSettings* settings) {
    auto it = settings->GetRows()->Head();
    for (int i = 0; i < 4; ++i) it = it.Next();
    return static_cast<CSettingSliderEntry*>(it.Get())->GetSlider();
  };
  // A moved slider and CANCEL: nothing is stored.
  music(box)->SetValue(20.0f);
  ClickOn(*menu, box->GetCancel());
  EXPECT_EQ(menu->GetSettings(), nullptr);
  EXPECT_EQ(gpSettings->Record().musicVolume, 70);
  // The same and OK: the record takes the rows' values.
  ClickButton(COptMain::OPTIONS);
  box = menu->GetSettings();
  ASSERT_NE(box, nullptr);
  music(box)->SetValue(20.0f);
  ClickOn(*menu, box->GetOK());
  EXPECT_EQ(menu->GetSettings(), nullptr);
  EXPECT_EQ(gpSettings->Record().musicVolume, 20);
  EXPECT_EQ(gpSettings->Record().unitCounters, 1);
  EXPECT_FALSE(menu->IsClosing());
}

// On the menu's page the message settings' four choices stand above their buttons, and the page
// holds both.
TEST_F(InGameMenuTest, TheMessageSettingsFitTheMenusPage) {
  menu = new COptMain;
  ClickButton(COptMain::OPTIONS);
  ASSERT_NE(menu->GetSettings(), nullptr);
  ClickOn(*menu, menu->GetSettings()->GetMessages());
  ASSERT_TRUE(gMessageHandler.IsSetupOpen());
  int lowest = 0;
  CSpriteList* radio = gMessageHandler.GetSetupRadio()->GetList();
  for (auto it = radio->Head(); !it.IsNone(); it = it.Next()) {
    auto* button = static_cast<CVXBtn*>(*it);
    lowest = std::max(lowest, button->GetY() + button->GetHeight());
  }
  const int bottom = COptMain::_nYPos + 480;
  for (int n = 0; n < 3; ++n) {
    CVXGenericButton* button = gMessageHandler.GetSetupButton(n);
    EXPECT_GE(button->GetY(), lowest) << "button " << n << " covers the choices";
    EXPECT_LE(button->GetY() + button->GetHeight(), bottom) << n;
  }
}

TEST_F(InGameMenuTest, QuitAsksAndClosesAtOnce) {
  menu = new COptMain;
  EXPECT_EQ(ClickButton(COptMain::QUIT), 1);
  EXPECT_EQ(gpOptions, nullptr);
  EXPECT_TRUE(menu->IsClosing());
  // The question stands in the interface laid out with its texts and two buttons; Return
  // through the interface answers it as question 0 and closes it.
  auto* box = Front<CQuestionBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_GT(box->GetWidth(), 0);
  EXPECT_GT(box->GetHeight(), 0);
  ASSERT_NE(box->GetButton1(), nullptr);
  ASSERT_NE(box->GetButton2(), nullptr);
  EXPECT_STREQ(box->GetButton1()->GetName(), TextStrings.GetString("QUIT_BTN1"));
  EXPECT_STREQ(box->GetButton2()->GetName(), TextStrings.GetString("QUIT_BTN2"));
  for (const char* key : {"QUIT_HEADER", "QUIT_1", "QUIT_BTN1", "QUIT_BTN2"})
    EXPECT_EQ(std::string(TextStrings.GetString(key)).find("UNKNOWN"), std::string::npos) << key;
  while (CVXEvent* stale = gEventScheduler.Pop()) delete stale;
  EXPECT_NE(Send(inputtest::Key(13)), 0);
  EXPECT_EQ(Front<CQuestionBox>(), nullptr);
  CVXEvent* answer = gEventScheduler.Pop();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->GetType(), unsigned{_CVXEVT_QUESTIONBOX_OK_});
  EXPECT_EQ(static_cast<CVXQuestionEvent*>(answer)->GetBlock()->value, 0u);
  delete answer;
}

}  // namespace
