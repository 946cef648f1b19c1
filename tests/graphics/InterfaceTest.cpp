// The interface manager: the routing of input in its order (the modal menu, the speed keys on
// host and client, windows front-most first, the input list and the map view), the chat step,
// buttons and windows under a point, the skin with its fallback and the drawing passes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "country/CountryDB.h"
#include "graphics/Btn.h"
#include "graphics/Input.h"
#include "graphics/Interface.h"
#include "graphics/InterfaceLinks.h"
#include "script/NewText.h"
#include "session/EventHooks.h"
#include "session/Game.h"
#include "session/Scheduler.h"
#include "session/SessionLinks.h"
#include "session/Settings.h"
#include "tests/graphics/WindowFixture.h"
#include "tools/datagen/SkinPictures.h"

namespace {

using inputtest::FakeInput;

// What the fake parts of the game saw.
struct Seen {
  static inline int map = 0, menu = 0, chat = 0, history = 0, restored = 0, chatDeleted = 0;
  static inline int mapResult = 0, chatResult = 0;
  static inline bool chatOpen = false, chatEntered = false, mapShown = true, player = true;
  static inline int country = -1;
  static inline int local = 0;
  static inline std::vector<std::string> logged;
  static void Reset() {
    map = menu = chat = history = restored = chatDeleted = 0;
    mapResult = 0;
    chatResult = 0;
    chatOpen = chatEntered = false;
    mapShown = player = true;
    country = -1;
    local = 0;
    logged.clear();
  }
};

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

// An input taker that answers a fixed result and counts what it was offered.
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
  void SetUp() override {
    WindowTest::SetUp();
    std::string error;
    ASSERT_TRUE(datagen::WriteSkinPictures(".", error)) << error;
    _savedHooks = gEventHooks;
    _savedSession = gSessionLinks;
    gEventHooks = CEventHooks{};
    gSessionLinks = CSessionLinks{};
    ResetNotBuiltReports();
    Seen::Reset();
    CInterfaceLinks& links = gInterfaceLinks;
    links = CInterfaceLinks{};
    links.ConsoleExists = [] { return false; };
    links.PlayerExists = [] { return Seen::player; };
    links.PlayerCountry = [] { return Seen::country; };
    links.IsMapShown = [] { return Seen::mapShown; };
    links.RightClickMenuOpen = [] { return false; };
    links.UpdateRCDM = [](CVXEvent*) { return 0; };
    links.PauseButtonUpdate = [](CVXEvent*) { return 0; };
    links.ChatBoxOpen = [] { return Seen::chatOpen; };
    links.ChatBoxUpdate = [](CVXEvent*) {
      ++Seen::chat;
      return Seen::chatResult;
    };
    links.ChatBoxEntered = [] { return Seen::chatEntered; };
    links.ChatBoxText = [] { return "hello"; };
    links.ChatBoxTarget = [] { return 0; };
    links.DeleteChatBox = [] { ++Seen::chatDeleted; };
    links.HistoryUpdate = [](CVXEvent*) {
      ++Seen::history;
      return 0;
    };
    links.HistoryRestoreShown = [] { ++Seen::restored; };
    links.HistoryLogText = [](const char* text) { Seen::logged.push_back(text); };
    links.MapViewHandleInput = [](CVXInputEvent*) {
      ++Seen::map;
      return Seen::mapResult;
    };
    gSessionLinks.LocalPlayerIndex = [] { return Seen::local; };
    gSessionLinks.SessionPlayerCount = [] { return 1; };
    CVXGame::_inGame = 1;
    gpSettings = new CSettings;
    ui = std::make_unique<CInterface>();
  }
  void TearDown() override {
    ui.reset();
    gEventScheduler.Erase();
    delete gpSettings;
    gpSettings = nullptr;
    gpEventNetwork = nullptr;
    CVXGame::_inGame = 0;
    gInterfaceLinks = CInterfaceLinks{};
    gEventHooks = _savedHooks;
    gSessionLinks = _savedSession;
    WindowTest::TearDown();
  }

  int Click(int x, int y) {
    FakeInput::x = x;
    FakeInput::y = y;
    FakeInput::held = true;
    return ui->HandleInput(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, x, y).get());
  }
  int Key(int key) { return ui->HandleInput(inputtest::Key(key).get()); }

  std::unique_ptr<CInterface> ui;
  CEventHooks _savedHooks;
  CSessionLinks _savedSession;
};

TEST_F(InterfaceTest, TheOptionsMenuTakesEveryEventAlone) {
  gEventHooks.InGameMenuUpdate = [](CVXEvent*) {
    ++Seen::menu;
    return 0;
  };
  CWindow* window = Plain(100, 100, 96, 96, 0x0A0A);
  ui->AddWindow(window);
  EXPECT_EQ(Click(120, 120), 0);
  EXPECT_EQ(Key('.'), 0);
  EXPECT_EQ(Seen::menu, 2);
  EXPECT_FALSE(window->IsDragging());
  EXPECT_EQ(Seen::map, 0);
  EXPECT_EQ(gpSettings->Record().gameSpeed, 0);

  // A console that took the event keeps the menu out of it.
  gInterfaceLinks.ConsoleExists = [] { return true; };
  gGraphicsLinks.ConsoleUpdate = [](CVXEvent*) { return 3; };
  EXPECT_EQ(Key('x'), 3);
  EXPECT_EQ(Seen::menu, 2);
  EXPECT_EQ(Seen::map, 0);
}

TEST_F(InterfaceTest, SpeedKeys) {
  struct Case {
    const char* name;
    int key;
    bool control, chatOpen, host;
    int before, after;
    bool toMap;  // the key went on through the routing
  };
  const Case cases[] = {
      {"'.' raises", '.', false, false, true, 3, 4, false},
      {"',' lowers", ',', false, false, true, 3, 2, false},
      {"Control '+' raises", '+', true, false, true, 3, 4, false},
      {"Control '-' lowers", '-', true, false, true, 3, 2, false},
      {"'+' alone is a key", '+', false, false, true, 3, 3, true},
      {"'.' goes to an open chat box", '.', false, true, true, 3, 3, false},
      {"Control '+' with the chat box open", '+', true, true, true, 3, 4, false},
      {"'.' at the fastest", '.', false, false, true, 7, 7, false},
      {"',' at the slowest", ',', false, false, true, 0, 0, false},
      {"a client swallows '.'", '.', false, false, false, 3, 3, false},
      {"a client swallows Control '-'", '-', true, false, false, 3, 3, false},
  };
  FakeNetwork network;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seen::Reset();
    Seen::chatOpen = c.chatOpen;
    Seen::chatResult = 3;
    Seen::local = 2;
    CInput::_isControl = c.control ? 1 : 0;
    network.host = c.host;
    gpEventNetwork = &network;
    gpSettings->Record().gameSpeed = c.before;
    network.sent.clear();
    const int result = Key(c.key);
    gEventScheduler.EmptyExternalList();
    EXPECT_EQ(gpSettings->Record().gameSpeed, c.after);
    EXPECT_EQ(Seen::map, c.toMap ? 1 : 0);
    EXPECT_EQ(Seen::chat, c.chatOpen && c.key == '.' ? 1 : 0);
    if (!c.toMap) {
      EXPECT_EQ(result, 3);
    }
    // The host tells the history the speed it now runs at.
    const bool speedKey = !c.toMap && !(c.chatOpen && c.key == '.');
    ASSERT_EQ(Seen::logged.size(), speedKey && c.host ? 1u : 0u);
    if (!Seen::logged.empty()) {
      const std::string text =
          TextStrings.GetString(("GAMESPEED" + std::to_string(c.after)).c_str());
      EXPECT_EQ(Seen::logged[0], text);
      // ... and the other machines, as a chat line from the local player.
      EXPECT_EQ(network.sent, (std::vector<std::string>{"2>0 " + text}));
    } else {
      EXPECT_TRUE(network.sent.empty());
    }
  }
  CInput::_isControl = 0;
  gEventScheduler.Erase();
  gpEventNetwork = nullptr;
}

TEST_F(InterfaceTest, WindowsAreAskedFrontMostFirst) {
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
  EXPECT_EQ(Seen::map, 0);
  // A click on the back window brings it to the front.
  FakeInput::held = false;
  ui->HandleInput(inputtest::Mouse(_CVXEVT_MOUSELBUP_, 160, 160).get());
  EXPECT_EQ(Click(110, 110), 3);
  EXPECT_EQ(*ui->GetWindowList().Tail(), static_cast<CDrawable*>(back));
  // Taken out, a window is no longer asked, and not deleted.
  ui->RemoveWindow(under);
  EXPECT_FALSE(ui->FindWindowA(under));
  FakeInput::held = false;
  ui->HandleInput(inputtest::Mouse(_CVXEVT_MOUSELBUP_, 110, 110).get());
  EXPECT_EQ(Click(230, 145), Seen::mapResult);  // only the removed window lay there
  EXPECT_FALSE(under->IsDragging());
  EXPECT_EQ(Seen::map, 1);
  delete under;
}

TEST_F(InterfaceTest, TheInputListAndTheMapView) {
  struct Case {
    const char* name;
    std::vector<int> results;
    int expected;
    bool toMap;
  };
  const Case cases[] = {
      {"an empty list", {}, 5, true},
      {"the last member answered 0", {1, 0}, 5, true},
      {"the last member answered 2", {0, 2}, 2, false},
      {"3 ends it at once", {3, 1}, 3, false},
      {"a later 3", {2, 3}, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seen::Reset();
    Seen::mapResult = 5;
    std::vector<std::unique_ptr<Taker>> takers;
    for (int r : c.results) {
      takers.push_back(std::make_unique<Taker>(r));
      ui->AddInputable(takers.back().get());
    }
    EXPECT_EQ(Key('q'), c.expected);
    EXPECT_EQ(Seen::map, c.toMap ? 1 : 0);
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
  Seen::Reset();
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
  gSessionLinks.FrontEndActive = [] { return true; };
  static int page = 0;
  page = 0;
  gEventHooks.FrontEndUpdate = [](CVXEvent*) {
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
  EXPECT_EQ(Seen::map, 0);
  ui->RemoveInputable(&first);
  ui->RemoveInputable(&second);
}

TEST_F(InterfaceTest, TheChatStep) {
  Seen::chatOpen = true;
  // Escape closed it: the history gets its state back, the box goes, the key is taken.
  Seen::chatResult = 1;
  EXPECT_EQ(Key(14), 3);
  EXPECT_EQ(Seen::restored, 1);
  EXPECT_EQ(Seen::chatDeleted, 1);
  // Typing goes on.
  Seen::chatResult = 3;
  EXPECT_EQ(Key('a'), 3);
  EXPECT_EQ(Seen::chatDeleted, 1);
  // Text entered: the local player gets its copy here, the addressed players theirs; then the
  // box goes.
  FakeNetwork network;
  gpEventNetwork = &network;
  gSessionLinks.SessionPlayerCount = [] { return 3; };
  Seen::local = 1;
  gInterfaceLinks.ChatRecipient = [](int slot) { return slot == 0; };
  Seen::chatEntered = true;
  EXPECT_EQ(Key(13), 3);
  EXPECT_EQ(Seen::restored, 2);
  EXPECT_EQ(Seen::chatDeleted, 2);
  EXPECT_EQ(gEventScheduler.GetSize(), 1);  // the local copy of the line
  gEventScheduler.EmptyExternalList();
  EXPECT_EQ(network.sent, (std::vector<std::string>{"1>0 hello"}));
  gEventScheduler.Erase();
  gpEventNetwork = nullptr;
  // A closed chat box takes nothing.
  Seen::chatOpen = false;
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
  Seen::player = true;
  Seen::country = german;
  ui->RefreshSide();
  EXPECT_EQ(ui->GetTopBar()->GetWidth(), 100);   // the player's own
  EXPECT_EQ(ui->GetSideBar()->GetWidth(), 256);  // no "sidebar_A.bmp" of its own
  EXPECT_EQ(ui->GetFullScreen()->GetWidth(), 1024);
  EXPECT_EQ(ui->GetTopBarPlate()->GetWidth(), 400);
  Seen::player = false;
  ui->RefreshSide();
  EXPECT_EQ(ui->GetTopBar()->GetWidth(), 1024);
}

TEST_F(InterfaceTest, DrawingPasses) {
  static int gotoDraws = 0;
  gotoDraws = 0;
  struct GotoBox : CDrawable {
    int Draw(CVXDrawType) override {
      ++gotoDraws;
      return 0;
    }
  };
  gInterfaceLinks.NewGotoBox = [] { return static_cast<CDrawable*>(new GotoBox); };
  ui->RefreshSide();
  // The furniture: the top bar over the map, the side bar while the map shows, else the
  // full-screen picture.
  ui->Draw(DRAW_NORMAL);
  EXPECT_NE(back->GetPixel16(300, 30), kMap);
  EXPECT_NE(back->GetPixel16(100, 300), kMap);
  EXPECT_EQ(back->GetPixel16(400, 300), kMap);
  const uint16_t side = back->GetPixel16(100, 300);
  back->Fill16Bit(kMap);
  Seen::mapShown = false;
  ui->Draw(DRAW_NORMAL);
  EXPECT_NE(back->GetPixel16(400, 300), kMap);
  EXPECT_NE(back->GetPixel16(100, 300), side);
  // Windows and the go-to box in pass 2; nothing outside a game.
  ui->AddWindow(Plain(100, 100, 48, 48, 0x0A0A));
  ui->Draw(DRAW_LAYER2);
  EXPECT_EQ(back->GetPixel16(110, 110), 0x0A0A);
  EXPECT_EQ(gotoDraws, 1);
  CVXGame::_inGame = 0;
  back->Fill16Bit(kMap);
  ui->Draw(DRAW_LAYER2);
  ui->Draw(DRAW_NORMAL);
  EXPECT_EQ(back->GetPixel16(110, 110), kMap);
  EXPECT_EQ(back->GetPixel16(300, 30), kMap);
  EXPECT_EQ(gotoDraws, 1);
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
  ASSERT_NE(gEventHooks.SetInterfaceTickFlag, nullptr);
  gEventHooks.SetInterfaceTickFlag();
  EXPECT_TRUE(ui->TakeHoverFlag());
  EXPECT_FALSE(ui->TakeHoverFlag());
  ASSERT_NE(gEventHooks.InterfaceHandleInput, nullptr);
  Seen::mapResult = 4;
  EXPECT_EQ(gEventHooks.InterfaceHandleInput(inputtest::Key('q').get()), 4);
  ui.reset();
  EXPECT_EQ(gEventHooks.InterfaceHandleInput, nullptr);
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

struct CountingBox : CDrawable {
  static inline int asked = 0;
  static inline int result = 3;
  int Update(CVXEvent*) override {
    ++asked;
    return result;
  }
};

TEST_F(InterfaceTest, TheGotoBoxIsAskedInAGameWhileTheChatBoxIsClosed) {
  CountingBox::asked = 0;
  gInterfaceLinks.NewGotoBox = [] { return static_cast<CDrawable*>(new CountingBox); };
  ui->RefreshSide();
  EXPECT_EQ(Key('?'), 3);
  EXPECT_EQ(CountingBox::asked, 1);
  EXPECT_EQ(Seen::map, 0);
  Seen::chatOpen = true;
  Seen::chatResult = 3;
  EXPECT_EQ(Key('?'), 3);  // the chat box's
  EXPECT_EQ(CountingBox::asked, 1);
  EXPECT_EQ(Seen::chat, 1);
  Seen::chatOpen = false;
  gSessionLinks.FrontEndActive = [] { return true; };
  Key('?');
  EXPECT_EQ(CountingBox::asked, 1);
}

TEST_F(InterfaceTest, EventsForEveryReceiverInAGame) {
  static std::vector<std::string> order;
  order.clear();
  static int rcdm = 0;
  rcdm = 0;
  gInterfaceLinks.UpdateRCDM = [](CVXEvent*) {
    order.push_back("menu");
    return rcdm;
  };
  gInterfaceLinks.PauseButtonUpdate = [](CVXEvent*) {
    order.push_back("pause");
    return 0;
  };
  gInterfaceLinks.HistoryUpdate = [](CVXEvent*) {
    order.push_back("history");
    return 0;
  };
  CVXGenericEvent tick(_CVXEVT_TIMER_HOUR_, ALLID);
  EXPECT_EQ(ui->Update(&tick), 0);
  EXPECT_EQ(order, (std::vector<std::string>{"menu", "pause", "history"}));
  // With the map hidden the history is not asked; a taker ends the walk.
  order.clear();
  Seen::mapShown = false;
  rcdm = 3;
  EXPECT_EQ(ui->Update(&tick), 3);
  EXPECT_EQ(order, (std::vector<std::string>{"menu"}));
  // Outside a game the front end hears it and the windows answer.
  static int page = 0;
  gEventHooks.FrontEndUpdate = [](CVXEvent*) { return ++page; };
  CVXGame::_inGame = 0;
  order.clear();
  CVXGenericEvent closeAll(_CVXEVT_CLOSEALLWINDOWS_, ALLID);
  ui->AddWindow(Plain(100, 100, 48, 48, 0x0A0A));
  EXPECT_EQ(ui->Update(&closeAll), 3);
  EXPECT_EQ(page, 1);
  EXPECT_TRUE(ui->GetWindowList().IsEmpty());
  EXPECT_TRUE(order.empty());
}

}  // namespace
