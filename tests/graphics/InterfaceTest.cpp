// The interface manager: the routing of input in its order (the modal menu, the speed keys on
// host and client, windows front-most first, the input list and the map view), the chat step,
// buttons and windows under a point, the skin with its fallback and the drawing passes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/NotBuilt.h"
#include "country/CountryDB.h"
#include "graphics/Btn.h"
#include "graphics/Input.h"
#include "graphics/Interface.h"
#include "mapview/Chat.h"
#include "mapview/Console.h"
#include "mapview/GameMap.h"
#include "messages/Hints.h"
#include "messages/HistoryLog.h"
#include "messages/InGameMenu.h"
#include "script/NewText.h"
#include "session/EventHooks.h"
#include "session/Game.h"
#include "session/Scheduler.h"
#include "session/Settings.h"
#include "session/WorldLinks.h"
#include "tests/graphics/BmpFiles.h"
#include "tests/graphics/WindowFixture.h"
#include "tests/mapview/LocalPlayerFixture.h"
#include "tests/multiplayer/OpenSession.h"
#include "tools/datagen/SkinPictures.h"

namespace {

using inputtest::FakeInput;

// A session member seen from the event system: a client unless told it hosts.
class FakeNetwork : public CEventNetwork {
 public:
  bool host = false;
  bool IsSessionActive() const override { return true; }
  bool IsSessionHost() const override { return host; }
  // The chat lines sent to the other machines: sender, receiver and text.
  std::vector<std::string> sent;
  int SendEvent(CVXNetEvent* net) override {
    CVXChatEvent chat(net);
    if (chat.GetType() != APPMSG_CHATSTRING) return 0;
    const CVXChatEventData* block = chat.GetBlock();
    sent.push_back(std::to_string(block->fromPlayer) + ">" + std::to_string(block->toPlayer) + " " +
                   block->text);
    return 0;
  }
  int Update(CVXEvent*) override { return 0; }
  void HandlePing(int) override {}
  bool SendData(unsigned long, void*) override { return true; }
  bool SendData(unsigned long, void*, unsigned long) override { return true; }
  void SendFailed(int, unsigned long) override {}
  bool IsHostPlayer(unsigned long) const override { return false; }
  int GetPlayerCountry(unsigned long) const override { return -1; }
};

// An input taker that answers a fixed result and counts what it was offered; last in the input
// list, it tells that an event went through the routing to its end.
struct Taker : CInputable {
  explicit Taker(int r) : result(r) {}
  int HandleInput(CVXInputEvent*) override {
    ++asked;
    return result;
  }
  int result;
  int asked = 0;
};

class InterfaceTest : public WindowTest {
 protected:
  static constexpr int kArrowUp = 1;  // the map view scrolls up

  void SetUp() override {
    WindowTest::SetUp();
    std::string error;
    ASSERT_TRUE(datagen::WriteSkinPictures(".", error)) << error;
    LocalPlayer::WriteData();  // for the tests that need the player
    _savedHooks = gWorldLinks;
    _savedSession = gWorldLinks;
    gWorldLinks = CWorldLinks{};
    ResetNotBuiltReports();
    CVXGame::_inGame = 1;
    gpSettings = new CSettings;
    // The history band hears the game's events and logs the game speed.
    gpLogHistory = new CMessageHistoryList;
    // The map view, last in the routing: the arrow keys scroll it.
    gpMap = new CGameMap;
    CGameMap::ScrollDirectionX = CGameMap::ScrollDirectionY = 0;
    ui = std::make_unique<CInterface>();
  }
  void TearDown() override {
    ui.reset();
    delete gpMap;
    gpMap = nullptr;
    CGameMap::ScrollDirectionX = CGameMap::ScrollDirectionY = 0;
    delete gpLogHistory;
    gpLogHistory = nullptr;
    gEventScheduler.Erase();
    delete gpSettings;
    gpSettings = nullptr;
    gpEventNetwork = nullptr;
    CVXGame::_inGame = 0;
    gWorldLinks = _savedHooks;
    gWorldLinks = _savedSession;
    ResetNotBuiltReports();
    WindowTest::TearDown();
  }

  int Click(int x, int y) {
    FakeInput::MoveTo(x, y);
    FakeInput::Hold(true);
    return ui->HandleInput(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, x, y).get());
  }
  int Key(int key) { return ui->HandleInput(inputtest::Key(key).get()); }
  // Whether an arrow key reached the map view since the last look.
  static bool MapScrolled() {
    const bool scrolled = CGameMap::ScrollDirectionY != 0;
    CGameMap::ScrollDirectionY = 0;
    return scrolled;
  }
  static std::vector<std::string> History() {
    std::vector<std::string> texts;
    for (auto it = gpLogHistory->Head(); !it.IsNone(); it = it.Next())
      if (!it.IsRemoved()) texts.push_back((*it)->m_Text);
    return texts;
  }

  std::unique_ptr<CInterface> ui;
  CWorldLinks _savedHooks;
  CWorldLinks _savedSession;
};

// The open in-game menu, counting what it is offered.
struct CountingMenu : COptMain {
  int Update(CVXEvent*) override {
    ++offered;
    return 0;
  }
  int offered = 0;
};

TEST_F(InterfaceTest, TheOptionsMenuTakesEveryEventAlone) {
  CreateConsole();  // asked first, a closed console takes nothing
  auto opened = std::make_unique<CountingMenu>();
  ASSERT_EQ(gpOptions, opened.get());
  int& menu = opened->offered;
  Taker end(0);
  ui->AddInputable(&end);
  CWindow* window = Plain(100, 100, 96, 96, 0x0A0A);
  ui->AddWindow(window);
  EXPECT_EQ(Click(120, 120), 0);
  EXPECT_EQ(Key('.'), 0);
  EXPECT_EQ(Key(kArrowUp), 0);
  EXPECT_EQ(menu, 3);
  EXPECT_FALSE(window->IsDragging());
  EXPECT_EQ(end.asked, 0);
  EXPECT_FALSE(MapScrolled());
  EXPECT_EQ(gpSettings->Record().gameSpeed, 0);
  EXPECT_FALSE(gpConsole->IsOpen());
  ui->RemoveInputable(&end);
  opened.reset();
  EXPECT_EQ(gpOptions, nullptr);
}

TEST_F(InterfaceTest, SpeedKeys) {
  struct Case {
    const char* name;
    int key;
    bool control, host;
    int before, after;
    bool through;  // the key went on through the routing
  };
  const Case cases[] = {
      {"'.' raises", '.', false, true, 3, 4, false},
      {"',' lowers", ',', false, true, 3, 2, false},
      {"Control '+' raises", '+', true, true, 3, 4, false},
      {"Control '-' lowers", '-', true, true, 3, 2, false},
      {"'+' alone is a key", '+', false, true, 3, 3, true},
      {"'.' at the fastest", '.', false, true, 7, 7, false},
      {"',' at the slowest", ',', false, true, 0, 0, false},
      {"a client swallows '.'", '.', false, false, 3, 3, false},
      {"a client swallows Control '-'", '-', true, false, 3, 3, false},
  };
  FakeNetwork network;
  // This machine holds the third slot of the session.
  const OpenSession session(2, {0, 0, 0});
  Taker end(0);
  ui->AddInputable(&end);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    end.asked = 0;
    CInput::_isControl = c.control ? 1 : 0;
    network.host = c.host;
    gpEventNetwork = &network;
    gpSettings->Record().gameSpeed = c.before;
    network.sent.clear();
    const size_t logged = History().size();
    const int result = Key(c.key);
    gEventScheduler.EmptyExternalList();
    EXPECT_EQ(gpSettings->Record().gameSpeed, c.after);
    EXPECT_EQ(end.asked, c.through ? 1 : 0);
    if (!c.through) {
      EXPECT_EQ(result, 3);
    }
    // The host tells the history the speed it now runs at.
    const std::vector<std::string> history = History();
    ASSERT_EQ(history.size(), logged + (!c.through && c.host ? 1u : 0u));
    if (history.size() > logged) {
      const std::string text =
          TextStrings.GetString(("GAMESPEED" + std::to_string(c.after)).c_str());
      EXPECT_EQ(history.back(), text);
      // ... and the other machines, as a chat line from the local player.
      EXPECT_EQ(network.sent, (std::vector<std::string>{"2>0 " + text}));
    } else {
      EXPECT_TRUE(network.sent.empty());
    }
  }
  ui->RemoveInputable(&end);
  CInput::_isControl = 0;
  gEventScheduler.Erase();
  gpEventNetwork = nullptr;
}

TEST_F(InterfaceTest, WindowsAreAskedFrontMostFirst) {
  Taker end(0);
  ui->AddInputable(&end);
  CWindow* back = Plain(100, 100, 96, 96, 0x0A0A);
  CWindow* front = Plain(150, 150, 96, 96, 0x0B0B);
  CWindow* under = Plain(140, 140, 96, 96, 0x0C0C);
  ui->AddWindow(back);
  ui->AddWindow(front);
  ui->AddWindowAtEnd(under);  // behind both
  EXPECT_TRUE(ui->FindWindowA(under));
  EXPECT_EQ(Click(160, 160), 3);
  EXPECT_TRUE(front->IsDragging());
  EXPECT_FALSE(back->IsDragging());
  EXPECT_FALSE(under->IsDragging());
  EXPECT_EQ(end.asked, 0);
  // A click on the back window brings it to the front.
  FakeInput::Hold(false);
  ui->HandleInput(inputtest::Mouse(_CVXEVT_MOUSELBUP_, 160, 160).get());
  EXPECT_EQ(Click(110, 110), 3);
  EXPECT_EQ(*ui->GetWindowList().Tail(), static_cast<CDrawable*>(back));
  // Taken out, a window is no longer asked, and not deleted.
  ui->RemoveWindow(under);
  EXPECT_FALSE(ui->FindWindowA(under));
  FakeInput::Hold(false);
  ui->HandleInput(inputtest::Mouse(_CVXEVT_MOUSELBUP_, 110, 110).get());
  EXPECT_EQ(Click(230, 145), 0);  // only the removed window lay there
  EXPECT_FALSE(under->IsDragging());
  EXPECT_EQ(end.asked, 1);
  ui->RemoveInputable(&end);
  delete under;
}

TEST_F(InterfaceTest, TheInputListAndTheMapView) {
  struct Case {
    const char* name;
    std::vector<int> results;
    int expected;
    bool toMap;
  };
  // The map view answers a key 0.
  const Case cases[] = {
      {"an empty list", {}, 0, true},
      {"the last member answered 0", {1, 0}, 0, true},
      {"the last member answered 2", {0, 2}, 2, false},
      {"3 ends it at once", {3, 1}, 3, false},
      {"a later 3", {2, 3}, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<Taker>> takers;
    for (int r : c.results) {
      takers.push_back(std::make_unique<Taker>(r));
      ui->AddInputable(takers.back().get());
    }
    EXPECT_EQ(Key(kArrowUp), c.expected);
    EXPECT_EQ(MapScrolled(), c.toMap);
    if (c.results.size() == 2 && c.results[0] == 3) {
      EXPECT_EQ(takers[1]->asked, 0);
    }
    for (auto& taker : takers) ui->RemoveInputable(taker.get());
    EXPECT_TRUE(ui->GetInputList().IsEmpty());
  }
}

// A taker that leaves the input list while it is asked (a menu closing itself) does not break
// the walk: the next taker is still asked.
TEST_F(InterfaceTest, ATakerMayLeaveTheInputListWhileItIsAsked) {
  struct Leaver : CInputable {
    explicit Leaver(CInterface* ui) : ui(ui) {}
    int HandleInput(CVXInputEvent*) override {
      ui->RemoveInputable(this);
      return 0;
    }
    CInterface* ui;
  };
  Leaver leaver(ui.get());
  Taker after(0);
  ui->AddInputable(&leaver);
  ui->AddInputable(&after);
  Key('q');
  EXPECT_EQ(after.asked, 1);
  EXPECT_EQ(ui->GetInputList().GetSize(), 1);
  ui->RemoveInputable(&after);
}

TEST_F(InterfaceTest, TheFrontEndAsksTheInputListThenWindowsThenThePage) {
  gWorldLinks.FrontEndActive = [] { return true; };
  static int page = 0;
  page = 0;
  gWorldLinks.FrontEndUpdate = [](CVXEvent*) {
    ++page;
    return 7;
  };
  Taker first(2), second(0);
  ui->AddInputable(&first);
  ui->AddInputable(&second);
  EXPECT_EQ(Key('q'), 7);  // 2 does not stop the list here
  EXPECT_EQ(first.asked, 1);
  EXPECT_EQ(second.asked, 1);
  EXPECT_EQ(page, 1);
  ui->AddWindow(Plain(100, 100, 96, 96, 0x0A0A));
  EXPECT_EQ(Click(120, 120), 3);
  EXPECT_EQ(page, 1);
  EXPECT_EQ(Key(kArrowUp), 7);
  EXPECT_FALSE(MapScrolled());
  ui->RemoveInputable(&first);
  ui->RemoveInputable(&second);
}

// Without an open chat line the chat step takes nothing.
TEST_F(InterfaceTest, TheChatStepTakesNothingWithoutAChat) {
  ASSERT_FALSE(ChatOpen());
  EXPECT_EQ(ui->UpdateChat(inputtest::Key('a').get()), 0);
}

TEST_F(InterfaceTest, ButtonsUnderAPoint) {
  auto make = [](int number, int x, int y) {
    auto* button = new CVXBtn(160, 20, 16);  // four frames of 40
    button->SetNumber(number);
    button->SetWholeBox(true);
    button->MoveTo(x, y);
    return button;
  };
  CVXBtn* first = make(7, 100, 100);
  CVXBtn* second = make(9, 120, 110);
  ui->AddButton(first);
  ui->AddButton(second);
  EXPECT_EQ(ui->GetButtonIDAt(125, 115), 7);  // both: the one added first
  EXPECT_EQ(ui->GetButtonIDAt(150, 125), 9);
  EXPECT_EQ(ui->GetButtonIDAt(10, 10), -1);
  ui->RemoveButton(first);
  EXPECT_EQ(ui->GetButtonIDAt(125, 115), 9);
  ui->DeleteButton(second);
  EXPECT_EQ(ui->GetButtonIDAt(125, 115), -1);
  delete first;
}

TEST_F(InterfaceTest, IsWindowAtAnswersForTheLastDrawnFrame) {
  CWindow* first = Plain(100, 100, 48, 48, 0x0A0A);
  ui->AddWindow(first);
  EXPECT_FALSE(ui->IsWindowAt(120, 120));  // added, not drawn yet
  ui->Draw(DRAW_LAYER2);
  EXPECT_TRUE(ui->IsWindowAt(120, 120));
  EXPECT_FALSE(ui->IsWindowAt(99, 120));
  EXPECT_FALSE(ui->IsWindowAt(639, 120));  // the column no window writes
  EXPECT_FALSE(ui->IsWindowAt(-1, 120));
  EXPECT_FALSE(ui->IsWindowAt(700, 120));
  ui->AddWindow(Plain(300, 300, 48, 48, 0x0B0B));
  ui->RemoveWindow(first);
  EXPECT_FALSE(ui->IsWindowAt(320, 320));
  EXPECT_TRUE(ui->IsWindowAt(120, 120));
  ui->Draw(DRAW_LAYER2);
  EXPECT_TRUE(ui->IsWindowAt(320, 320));
  EXPECT_FALSE(ui->IsWindowAt(120, 120));
  delete first;
}

TEST_F(InterfaceTest, TheSkinFallsBackToTheDefaultPerPicture) {
  int german = -1;
  for (int id = 0; id < 186 && german < 0; ++id)
    if (std::string(CCountryDB::IDToTag(id)) == "GER") german = id;
  ASSERT_GE(german, 0);
  WriteFile("gfx/skins/GER/topbar.bmp", bmptest::Bmp(100, 10, 8, 0, std::string(1000, '\x05')));
  auto player = std::make_unique<LocalPlayer>(german);
  ui->RefreshSide();
  EXPECT_EQ(ui->GetTopBar()->GetWidth(), 100);   // the player's own
  EXPECT_EQ(ui->GetSideBar()->GetWidth(), 256);  // no "sidebar_A.bmp" of its own
  EXPECT_EQ(ui->GetFullScreen()->GetWidth(), 1024);
  EXPECT_EQ(ui->GetTopBarPlate()->GetWidth(), 400);
  player.reset();
  ui->RefreshSide();
  EXPECT_EQ(ui->GetTopBar()->GetWidth(), 1024);
}

TEST_F(InterfaceTest, DrawingPasses) {
  // The go-to box's panel, in the middle of the screen once the box is open.
  WriteFile("gfx/interface/searchpanel.bmp",
            bmptest::Bmp(600, 64, 8, 0, std::string(600 * 64, '\x05')));
  ui->RefreshSide();
  const CPoint panel{640 / 2 - 300 + 10, 480 / 2 - 32 + 10};
  // The furniture: the top bar over the map, the side bar while the map shows, else the
  // full-screen picture.
  ui->Draw(DRAW_NORMAL);
  EXPECT_NE(back->GetPixel16(300, 30), kMap);
  EXPECT_NE(back->GetPixel16(100, 300), kMap);
  EXPECT_EQ(back->GetPixel16(400, 300), kMap);
  const uint16_t side = back->GetPixel16(100, 300);
  back->Fill16Bit(kMap);
  {
    // The player's production window covers the map.
    LocalPlayer player(18);
    player->SwitchState(PS_PRODUCTION);
    ui->Draw(DRAW_NORMAL);
    EXPECT_NE(back->GetPixel16(400, 300), kMap);
    EXPECT_NE(back->GetPixel16(100, 300), side);
  }
  // Windows and the open go-to box in pass 2; nothing outside a game.
  ui->AddWindow(Plain(100, 100, 48, 48, 0x0A0A));
  back->Fill16Bit(kMap);
  ui->Draw(DRAW_LAYER2);
  EXPECT_EQ(back->GetPixel16(110, 110), 0x0A0A);
  EXPECT_EQ(back->GetPixel16(panel.x, panel.y), kMap) << "the go-to box is closed";
  EXPECT_EQ(Key('?'), 3);
  ui->Draw(DRAW_LAYER2);
  EXPECT_NE(back->GetPixel16(panel.x, panel.y), kMap);
  CVXGame::_inGame = 0;
  back->Fill16Bit(kMap);
  ui->Draw(DRAW_LAYER2);
  ui->Draw(DRAW_NORMAL);
  EXPECT_EQ(back->GetPixel16(110, 110), kMap);
  EXPECT_EQ(back->GetPixel16(300, 30), kMap);
  EXPECT_EQ(back->GetPixel16(panel.x, panel.y), kMap);
}

TEST_F(InterfaceTest, HooksCursorsAndTheHoverFlag) {
  // Registered for passes 0, 4 and 2 at 1000, 2200 and 2500.
  std::vector<std::pair<int, int>> entries;
  for (auto it = gpDisplayList->Head(); !it.IsNone(); it = it.Next())
    if ((*it)->drawable == ui.get()) entries.push_back({(*it)->priority, (*it)->type});
  EXPECT_EQ(entries, (std::vector<std::pair<int, int>>{{1000, 0}, {2200, 4}, {2500, 2}}));
  EXPECT_EQ(ui->GetInactiveCursor(), 1);
  EXPECT_EQ(ui->GetActiveCursor(), 2);
  ui->SetCursor(CURSOR_INACTIVE);
  EXPECT_EQ(CVideo::CurrentCursor, 1);
  ui->SetCursor(CURSOR_ACTIVE);
  EXPECT_EQ(CVideo::CurrentCursor, 2);
  ASSERT_NE(gWorldLinks.SetInterfaceTickFlag, nullptr);
  gWorldLinks.SetInterfaceTickFlag();
  EXPECT_TRUE(ui->TakeHoverFlag());
  EXPECT_FALSE(ui->TakeHoverFlag());
  ASSERT_NE(gWorldLinks.InterfaceHandleInput, nullptr);
  Taker end(4);
  ui->AddInputable(&end);
  EXPECT_EQ(gWorldLinks.InterfaceHandleInput(inputtest::Key('q').get()), 4);
  ui->RemoveInputable(&end);
  ui.reset();
  EXPECT_EQ(gWorldLinks.InterfaceHandleInput(inputtest::Key('q').get()), 0) << "no manager";
  EXPECT_TRUE(gpDisplayList->IsEmpty());
  EXPECT_EQ(CVideo::Cursors, 0);
}

}  // namespace

namespace {

struct Named : CWindow {
  Named(int x, const char* text) : _text(text) {
    CPoint at{x, 100};
    Init(&at, CPoint{96, 96}, 16);
  }
  const char* GetWindowInstantRollover(CPoint&) override { return _text; }
  const char* GetWindowDelayedRollover(CPoint&) override { return _text; }
  const char* _text;
};

TEST_F(InterfaceTest, RolloversComeFromTheFrontMostWindowUnderThePoint) {
  ui->AddWindow(new Named(100, "back"));
  ui->AddWindow(new Named(150, "front"));
  CPoint both{160, 120}, backOnly{110, 120}, none{400, 400};
  EXPECT_STREQ(ui->GetWindowInstantRollover(both), "front");
  EXPECT_STREQ(ui->GetWindowDelayedRollover(backOnly), "back");
  EXPECT_EQ(ui->GetWindowInstantRollover(none), nullptr);
  // The base window has no text of its own.
  ui->AddWindow(Plain(300, 300, 48, 48, 0x0A0A));
  CPoint plain{310, 310};
  EXPECT_EQ(ui->GetWindowDelayedRollover(plain), nullptr);
}

}  // namespace

namespace {

TEST_F(InterfaceTest, TheGotoBoxIsAskedInAGame) {
  Taker end(0);
  ui->AddInputable(&end);
  auto* box = dynamic_cast<CVXGotoBox*>(ui->GetGotoBox());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Key('?'), 3);
  EXPECT_TRUE(box->IsOpen());
  EXPECT_EQ(end.asked, 0);
  EXPECT_EQ(Key(14), 3);  // Escape closes it
  EXPECT_FALSE(box->IsOpen());
  gWorldLinks.FrontEndActive = [] { return true; };
  Key('?');
  EXPECT_FALSE(box->IsOpen());
  ui->RemoveInputable(&end);
}

// A window that takes every event it is offered.
struct Taking : CWindow {
  Taking() {
    CPoint at{100, 100};
    Init(&at, CPoint{48, 48}, 16);
  }
  int Update(CVXEvent*) override { return 3; }
};

TEST_F(InterfaceTest, EventsForEveryReceiverInAGame) {
  // The history band's own key reaches the band while the map shows: the band folds.
  const auto fold = inputtest::Key(60);
  ASSERT_TRUE(gpLogHistory->IsExpanded());
  EXPECT_EQ(ui->Update(fold.get()), 3);
  EXPECT_FALSE(gpLogHistory->IsExpanded());
  // A window that takes the event ends the walk before the band.
  auto* taking = new Taking;
  ui->AddWindow(taking);
  EXPECT_EQ(ui->Update(fold.get()), 3);
  EXPECT_FALSE(gpLogHistory->IsExpanded());
  ui->RemoveWindow(taking);
  delete taking;
  {
    // With the map hidden by the player's production window the band is not asked.
    LocalPlayer player(18);
    player->SwitchState(PS_PRODUCTION);
    EXPECT_EQ(ui->Update(fold.get()), 0);
    EXPECT_FALSE(gpLogHistory->IsExpanded());
  }
  EXPECT_EQ(ui->Update(fold.get()), 3);
  EXPECT_TRUE(gpLogHistory->IsExpanded());
  // Outside a game the front end hears it and the windows answer.
  static int page = 0;
  gWorldLinks.FrontEndUpdate = [](CVXEvent*) { return ++page; };
  CVXGame::_inGame = 0;
  CVXGenericEvent closeAll(_CVXEVT_CLOSEALLWINDOWS_, ALLID);
  ui->AddWindow(Plain(100, 100, 48, 48, 0x0A0A));
  EXPECT_EQ(ui->Update(&closeAll), 3);
  EXPECT_EQ(page, 1);
  EXPECT_TRUE(ui->GetWindowList().IsEmpty());
  EXPECT_TRUE(gpLogHistory->IsExpanded());
}

}  // namespace
