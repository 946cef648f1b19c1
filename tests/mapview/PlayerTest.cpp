// The human player: made by the country factory, its window states, orders given by synthetic
// input through the interface's routing, keys and unit groups, the right-click menu, the pause
// and the forced pause, the autosave, the end of the game and the top bar's numbers.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "graphics/ButtonDB.h"
#include "graphics/InterfaceButton.h"
#include "graphics/font.h"
#include "infowindows/InformationWindow.h"
#include "mapview/PauseHandler.h"
#include "mapview/PlayerInfo.h"
#include "mapview/UnitFigure.h"
#include "messages/RightClickMenu.h"
#include "messages/ScenarioBoxes.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/UnitList.h"
#include "politics/Alliance.h"
#include "savefiles/SaveBlocks.h"
#include "savefiles/SaveFile.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "script/lexer.h"
#include "session/Client.h"
#include "session/Rules.h"
#include "session/Scheduler.h"
#include "session/Settings.h"
#include "session/WorldLinks.h"
#include "session/event.h"
#include "tests/mapview/PlayerFixture.h"
#include "tests/multiplayer/OpenSession.h"
#include "tests/script/TreeReader.h"

namespace {

// A window that writes down when it starts and stops showing.
struct Shown {
  static inline std::vector<std::string> calls;
};
class RecordingWindow : public CInformationWindow {
 public:
  RecordingWindow(int state, CVXPlayer* player) : CInformationWindow(player), _State(state) {}
  void InitState() override { Shown::calls.push_back("init " + std::to_string(_State)); }
  void EndState() override { Shown::calls.push_back("end " + std::to_string(_State)); }

 private:
  int _State;
};

// Catches the network copies of the events this machine sends, as a host of a session.
class Outgoing : public CEventNetwork {
 public:
  bool IsSessionActive() const override { return true; }
  bool IsSessionHost() const override { return true; }
  int SendEvent(CVXNetEvent* net) override {
    types.push_back(int(net->GetType()));
    if (net->GetType() == _CVXEVT_SET_MISSION_)
      missions.push_back(std::make_unique<CVXMissionEvent>(net));
    return 0;
  }
  int Update(CVXEvent*) override { return 0; }
  void HandlePing(int) override {}
  bool SendData(unsigned long, void*) override { return true; }
  bool SendData(unsigned long, void*, unsigned long) override { return true; }
  void SendFailed(int, unsigned long) override {}
  bool IsHostPlayer(unsigned long) const override { return true; }
  int GetPlayerCountry(unsigned long) const override { return -1; }
  std::vector<std::unique_ptr<CVXMissionEvent>> missions;
  std::vector<int> types;  // of every event sent, in order
};

CRightClickAction* MenuEntry(CRightClickMenu* menu, RCDMType command) {
  for (auto it = menu->Head(); !it.IsNone(); it = it.Next())
    if (auto* action = dynamic_cast<CRightClickAction*>(*it))
      if (action->GetCommand() == command) return action;
  return nullptr;
}

}  // namespace

TEST_F(PlayerTest, TheFactoryMakesThePlayerAndItsEntriesAnswer) {
  EXPECT_EQ(player->GetState(), PS_NONE);
  EXPECT_EQ(gWorldLinks.PlayerCountry(), kPlayer);
  EXPECT_EQ(gpPlayer, player);
  EXPECT_TRUE(player->IsMapShown());
  // The autosave setting of a fresh options record is the first interval.
  EXPECT_EQ(player->GetMonthsToAutosave(), AutosaveInterval(gpSettings->Record().autosave));
  // Button 44 starts disabled; the pause button has the Pause key.
  EXPECT_TRUE(player->GetButtonDB()->GetButton(44)->IsDisabled());
  EXPECT_EQ(player->GetButtonDB()->GetButton(56)->GetHotKey(), 19);
}

// Windows that write down when they are started and ended, in the place of states 1 to 21.
class PlayerWindowsTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    for (int state = 1; state < PS_COUNT; ++state)
      player->SetWindow(state, new RecordingWindow(state, player));
  }
};

TEST_F(PlayerWindowsTest, SwitchingStatesEndsAndStartsWindowsAndKeepsOrDropsTheSelection) {
  Shown::calls.clear();
  CVXUnit& unit = Army(player, home);

  player->SwitchState(PS_UNIT);
  player->SelectUnit(&unit);
  player->SwitchState(PS_BATTLE);  // a window that shows units keeps the selection
  EXPECT_EQ(player->GetSelection()->GetSize(), 1);
  player->SwitchState(PS_UNIT);
  player->SwitchState(PS_PROVINCE_LIST);  // one that does not empties it
  EXPECT_TRUE(player->GetSelection()->IsEmpty());
  EXPECT_FALSE(unit.isSelected);
  player->RefreshIW();  // the current state again: ended, then started
  EXPECT_EQ(Shown::calls, (std::vector<std::string>{"init 5", "end 5", "init 3", "end 3", "init 5",
                                                    "end 5", "init 9", "end 9", "init 9"}));
  // Two restores in a row come back to the state one started from.
  player->SwitchState(PS_PROVINCE);
  player->RestoreState();
  EXPECT_EQ(player->GetState(), PS_PROVINCE_LIST);
  player->RestoreState();
  EXPECT_EQ(player->GetState(), PS_PROVINCE);
  // The map is hidden by production, technology, summary and politics only.
  for (int state = 0; state < PS_COUNT; ++state) {
    player->SwitchState(static_cast<CVXPlayerState>(state));
    EXPECT_EQ(player->IsMapShown(), state != 14 && state != 15 && state != 19 && state != 21)
        << state;
  }
}

// A change of window makes the player the map's active country and leaves the colour mode's
// country alone; map-mode buttons 33 and 34 keep the active country, the others take the player.
TEST_F(PlayerWindowsTest, SwitchingStatesKeepsTheColourModesCountry) {
  gpMap->SetColorCoding(kForeign, COLORCODE_DIPLOMATIC);
  CGameMap::_pActiveCountry = foreign;
  player->SwitchState(PS_PROVINCE);
  EXPECT_EQ(CGameMapBase::MapMode.country, kForeign);
  EXPECT_EQ(CGameMap::_pActiveCountry, player);
  CGameMap::_pActiveCountry = foreign;
  player->HandleButtonPressed(33);
  EXPECT_EQ(CGameMap::_pActiveCountry, foreign);
  player->HandleButtonPressed(40);
  EXPECT_EQ(CGameMap::_pActiveCountry, player);
  gpMap->SetColorCoding(kPlayer, COLORCODE_POLITICAL);
}

// A selected unit is listed by the multi-unit and army-list windows: when it moves, the window
// shown is built again. The selection itself answers for any window.
TEST_F(PlayerWindowsTest, TheUnitWindowsListingAMovedUnitAreBuiltAgain) {
  ASSERT_NE(gWorldLinks.ShownInUnitWindows, nullptr);
  ASSERT_NE(gWorldLinks.RebuildUnitWindows, nullptr);
  CVXUnit& listed = Army(player, home);
  CVXUnit& other = Army(player, home);
  const struct {
    CVXPlayerState state;
    bool selected;
    bool shown;
  } cases[] = {{PS_MULTI_UNIT, true, true},
               {PS_ARMY_LIST, true, true},
               {PS_UNIT, true, false},
               {PS_MULTI_UNIT, false, false}};
  for (const auto& c : cases) {
    player->SwitchState(c.state);
    if (c.selected) player->SelectUnit(&listed);
    ASSERT_EQ(player->GetState(), c.state);
    EXPECT_EQ(gWorldLinks.ShownInUnitWindows(&listed), c.shown) << c.state;
    EXPECT_FALSE(gWorldLinks.ShownInUnitWindows(&other)) << c.state;
    // Whatever the window, the selection holds the unit.
    EXPECT_EQ(gWorldLinks.InLocalSelection(&listed), c.selected) << c.state;
    EXPECT_FALSE(gWorldLinks.InLocalSelection(&other)) << c.state;
    player->GetSelection()->DeSelectAll();
  }
  player->SwitchState(PS_ARMY_LIST);
  Shown::calls.clear();
  gWorldLinks.RebuildUnitWindows();
  EXPECT_EQ(Shown::calls, (std::vector<std::string>{"end 11", "init 11"}));
  EXPECT_EQ(player->GetState(), PS_ARMY_LIST);
}

// The player's units file lists the units of the player's country in unit-list order, by kind.
TEST_F(PlayerTest, ThePlayersUnitsFileSeesThePlayersUnits) {
  ASSERT_NE(gScriptLinks.PlayerUnitCount, nullptr);
  const int before = gScriptLinks.PlayerUnitCount();
  EXPECT_EQ(before, player->GetUnits().GetSize());
  const CVXUnit& mine = Army(player, home);
  Army(foreign, home);
  EXPECT_EQ(gScriptLinks.PlayerUnitCount(), before + 1) << "a foreign unit is not the player's";
  bool aboard = true;
  EXPECT_EQ(gScriptLinks.PlayerUnitKind(before, &aboard), 2);
  EXPECT_FALSE(aboard);
  EXPECT_EQ(gScriptLinks.PlayerUnitKind(before + 1, &aboard), -1) << "no such unit";
  // The unit's own saved block.
  CLScript* script = gScriptLinks.PlayerUnitScript(before);
  ASSERT_NE(script, nullptr);
  CLScript* own = UnitCommonScript(mine);
  EXPECT_EQ(WrittenBytes(script), WrittenBytes(own));
  delete own;
  delete script;
  EXPECT_EQ(gScriptLinks.PlayerUnitScript(before + 1), nullptr);
}

// The unit menu's "new unit" makes an empty unit of the unit's kind in its province and
// reorganises the two.
TEST_F(PlayerTest, TheUnitMenusNewUnitMakesAnEmptyUnitBesideIt) {
  CVXUnit& unit = Army(player, home);
  auto* division = new CLandDivision;
  division->SetUnit(&unit);
  unit.AddTail(division);
  EXPECT_EQ(RightClick(PickAt(unit, home)), 3);
  ASSERT_NE(player->GetRCDM(), nullptr);
  ASSERT_NE(MenuEntry(player->GetRCDM(), RCDM_CREATENEW), nullptr);
  const size_t before = player->GetUnits().GetSize();
  player->PerformRCMD(RCDM_CREATENEW, 0);
  EXPECT_EQ(player->GetUnits().GetSize(), before + 1);
  EXPECT_EQ(player->GetState(), PS_REORG);
  ASSERT_EQ(player->GetSelection()->GetSize(), 2);
  EXPECT_EQ(*player->GetSelection()->Head(), &unit);
  CVXUnit* made = *player->GetSelection()->Tail();
  EXPECT_NE(made, &unit);
  EXPECT_TRUE(made->isLandUnit());
  EXPECT_TRUE(made->IsEmpty());
  EXPECT_EQ(made->GetLocation(), home);
  EXPECT_EQ(made->GetCountry(), player);
}

TEST_F(PlayerTest, SelectAUnitThenRightClickAProvinceAndTheMoveOrderLeaves) {
  Outgoing network;
  gpEventNetwork = &network;
  CVXUnit& unit = Army(player, home);
  // A unit without divisions goes nowhere.
  auto* division = new CLandDivision;
  division->SetUnit(&unit);
  unit.AddTail(division);
  // A right click on the unit opens the unit menu.
  const CPoint onUnit = PickAt(unit, home);
  EXPECT_EQ(RightClick(onUnit), 3);
  CRightClickMenu* menu = player->GetRCDM();
  ASSERT_NE(menu, nullptr);
  CRightClickAction* select = MenuEntry(menu, RCDM_SELECTARMY);
  ASSERT_NE(select, nullptr);
  EXPECT_TRUE(select->IsEnabled());
  ASSERT_NE(MenuEntry(menu, RCDM_SELECTAIR), nullptr);
  EXPECT_FALSE(MenuEntry(menu, RCDM_SELECTAIR)->IsEnabled());
  // Choosing "select armies" selects the unit and opens the unit window.
  player->PerformRCMD(RCDM_SELECTARMY, 0);
  ASSERT_EQ(player->GetSelection()->GetSize(), 1);
  EXPECT_EQ(*player->GetSelection()->Head(), &unit);
  EXPECT_EQ(player->GetState(), PS_UNIT);
  // The mouse leaves the menu: it closes.
  const CPoint there = At(target);
  Unpick(unit);
  Route(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 1000, 700));
  EXPECT_EQ(player->GetRCDM(), nullptr);

  // A right click on another province of the player's: the attack order leaves.
  sound.plays.clear();
  const CPoint to = Show(target);
  (void)there;
  EXPECT_EQ(RightClick(to), 3);
  gEventScheduler.EmptyExternalList();  // the frame sends what was gathered
  ASSERT_EQ(network.missions.size(), 1u);
  const CVXMissionEventData* order = network.missions[0]->GetBlock();
  EXPECT_EQ(network.missions[0]->GetType(), _CVXEVT_SET_MISSION_);
  EXPECT_EQ(network.missions[0]->GetReceiver(), CVXID(unit.GetID()));
  EXPECT_EQ(order->mission, MISSION_ATTACK);
  EXPECT_EQ(order->province, target);
  EXPECT_EQ(order->id, CVXID(unit.GetID()));
  EXPECT_EQ(PlayerSeen::requests, std::vector<int>{target});
  ASSERT_FALSE(sound.plays.empty());
  EXPECT_EQ(sound.plays.back().id, 28);  // land units ordered
  gEventScheduler.EmptyExternalList();
  gpEventNetwork = nullptr;
}

TEST_F(PlayerTest, UnitsThePlayerMayNotCommandGetNoOrder) {
  Outgoing network;
  gpEventNetwork = &network;
  CVXUnit& theirs = Army(foreign, home);
  // A unit of another country in the selection (as a saved selection or a group may hold it).
  player->GetSelection()->SelectUnit(&theirs);
  player->SwitchState(PS_UNIT);
  sound.plays.clear();
  EXPECT_EQ(RightClick(Show(target)), 3);
  gEventScheduler.EmptyExternalList();
  EXPECT_TRUE(network.missions.empty());
  EXPECT_TRUE(PlayerSeen::requests.empty());
  ASSERT_FALSE(sound.plays.empty());
  EXPECT_EQ(sound.plays.back().id, 21);  // refused
  player->GetSelection()->DeSelectAll();
  gEventScheduler.EmptyExternalList();
  gpEventNetwork = nullptr;
}

// With a unit selected the unit window takes right clicks over the map as orders; the top bar is
// not the map, so a right click on the pause button beside the date opens the pause button's
// menu, also when the selection holds a unit the player may not command.
TEST_F(PlayerTest, WithAUnitSelectedThePauseButtonOpensItsMenuAndTheMapTakesTheOrder) {
  const int speed = gpSettings->Record().gameSpeed;
  gpSettings->Record().gameSpeed = 3;
  const std::vector<RCDMType> pauseMenu = {
      RCDM_GAMESPEED, RCDM_GAMESPEED, RCDM_GAMESPEED, RCDM_GAMESPEED, RCDM_GAMESPEED,
      RCDM_GAMESPEED, RCDM_GAMESPEED, RCDM_GAMESPEED, RCDM_COUNTERS,  RCDM_SPRITES};
  const struct {
    const char* name;
    bool own;    // the player's army, selected by a left click; else a foreign one
    bool order;  // the right click on the map sends the order
  } cases[] = {{"the player's army", true, true}, {"a foreign army", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Outgoing network;
    gpEventNetwork = &network;
    CVXUnit& unit = Army(c.own ? player : foreign, home);
    auto* division = new CLandDivision;
    division->SetUnit(&unit);
    unit.AddTail(division);
    if (c.own) {
      EXPECT_EQ(LeftClick(PickAt(unit, home)), 3);
      Unpick(unit);
    } else {
      player->GetSelection()->SelectUnit(&unit);
      player->SwitchState(PS_UNIT);
    }
    ASSERT_EQ(player->GetSelection()->GetSize(), 1);
    ASSERT_EQ(player->GetState(), PS_UNIT);

    CVXInterfaceBaseBtn* pause = player->GetButtonDB()->GetButton(56);
    ASSERT_NE(pause, nullptr);
    const CPoint onPause{pause->GetX() + pause->GetWidth() / 2,
                         pause->GetY() + pause->GetHeight() / 2};
    ASSERT_LE(onPause.y, 67);
    EXPECT_EQ(RightClick(onPause), 3);
    CRightClickMenu* menu = player->GetRCDM();
    ASSERT_NE(menu, nullptr);
    std::vector<RCDMType> got;
    for (auto it = menu->Head(); !it.IsNone(); it = it.Next())
      if (auto* action = dynamic_cast<CRightClickAction*>(*it)) {
        got.push_back(action->GetCommand());
        // Every speed but the current one may be chosen.
        EXPECT_EQ(action->IsEnabled(), got.size() != 4) << got.size();
      }
    EXPECT_EQ(got, pauseMenu);
    EXPECT_EQ(player->GetSelection()->GetSize(), 1);
    EXPECT_EQ(player->GetState(), PS_UNIT);
    gEventScheduler.EmptyExternalList();
    EXPECT_TRUE(network.missions.empty());
    player->InitRCDM(nullptr, 0, NOID);

    // Over the map the click is the order (or its refusal), never a menu.
    EXPECT_EQ(RightClick(Show(target)), 3);
    EXPECT_EQ(player->GetRCDM(), nullptr);
    gEventScheduler.EmptyExternalList();
    EXPECT_EQ(network.missions.size(), c.order ? 1u : 0u);
    player->GetSelection()->DeSelectAll();
    player->SwitchState(PS_NONE);
    PlayerSeen::requests.clear();
    gEventScheduler.EmptyExternalList();
    gpEventNetwork = nullptr;
  }
  gpSettings->Record().gameSpeed = speed;
}

// The map and the ports ask the local player which units it may select: its own, those of a
// country it commands, and none that ride in an aircraft.
TEST_F(PlayerTest, TheMapAsksThePlayerWhichUnitsItMaySelect) {
  ASSERT_NE(gWorldLinks.CanSelectUnit, nullptr);
  CVXUnit& mine = Army(player, home);
  CVXUnit& theirs = Army(foreign, home);
  EXPECT_TRUE(gWorldLinks.CanSelectUnit(&mine));
  EXPECT_FALSE(gWorldLinks.CanSelectUnit(&theirs));
  EXPECT_FALSE(gWorldLinks.CanSelectUnit(nullptr));
  foreign->m_MilitaryControl[kPlayer] = true;
  EXPECT_TRUE(gWorldLinks.CanSelectUnit(&theirs)) << "the player commands the foreign army";
  foreign->m_MilitaryControl[kPlayer] = false;
  // The question changes nothing of the world: an army never moved keeps its home province
  // unset, as on a machine where nobody asked.
  CVXLandUnit army(player);
  army.SetLocation(home);
  EXPECT_TRUE(gWorldLinks.CanSelectUnit(&army));
  EXPECT_EQ(army.lastHomeProvince, 0);
}

TEST_F(PlayerTest, KeysAndUnitGroups) {
  CVXUnit& a = Army(player, home);
  CVXUnit& b = Army(player, target);
  CGameMapBase::MapMode.flags |= 1;  // units shown
  player->SelectUnit(&a);
  player->SelectUnit(&b);
  // Control 3 stores the selection as group 3.
  CInput::_isControl = 1;
  EXPECT_EQ(Key('3'), 3);
  CInput::_isControl = 0;
  EXPECT_EQ(player->Group(3).GetSize(), 2);
  EXPECT_EQ(sound.plays.back().id, 24);
  player->GetSelection()->DeSelectAll();
  // 3 recalls it: both selected, the multi-unit window, the recall sound.
  EXPECT_EQ(Key('3'), 3);
  EXPECT_EQ(player->GetSelection()->GetSize(), 2);
  EXPECT_EQ(player->GetState(), PS_MULTI_UNIT);
  EXPECT_EQ(player->GetLastGroup(), 3);
  EXPECT_EQ(sound.plays.back().id, 25);
  // An empty group leaves the selection empty and the empty side bar.
  EXPECT_EQ(Key('7'), 3);
  EXPECT_TRUE(player->GetSelection()->IsEmpty());
  EXPECT_EQ(player->GetState(), PS_NONE);
  // Keys by table: taken or not.
  const struct {
    int key;
    int result;
  } keys[] = {{5, 3}, {16, 3}, {267, 0}, {'x', 0}, {'/', 3}};
  for (const auto& k : keys)
    EXPECT_EQ(player->HandleKeyPress(inputtest::Key(k.key).get()), k.result) << k.key;
  // "/" posted a pause request for everybody, from slot 0.
  gEventScheduler.Erase();
  // Page Up after the last unit of the country's list comes back to the first.
  player->GetSelection()->DeSelectAll();
  player->SelectUnit(&b);
  EXPECT_EQ(player->HandleKeyPress(inputtest::Key(260).get()), 3);
  EXPECT_EQ(*player->GetSelection()->Head(), &a);
  EXPECT_EQ(player->HandleKeyPress(inputtest::Key(261).get()), 3);
  EXPECT_EQ(*player->GetSelection()->Head(), &b);
}

// Page Up and a group recalled twice centre the map where the units are seen: their counters
// (the mean of them, by integer division), not their provinces' centres.
TEST_F(PlayerTest, PageUpAndRecalledGroupsCentreOnTheCounters) {
  InstallUnitFigureLinks();
  CVXUnit& a = Army(player, home);
  CVXUnit& b = Army(player, target);
  CUnitFigure::Of(&a)->MoveTo(5001, 3000);
  CUnitFigure::Of(&b)->MoveTo(5200, 3101);
  CGameMapBase::MapMode.flags |= 1;  // units shown
  player->SelectUnit(&a);
  EXPECT_EQ(player->HandleKeyPress(inputtest::Key(260).get()), 3);
  ASSERT_EQ(*player->GetSelection()->Head(), &b);
  EXPECT_EQ(CGameMapBase::nFocusX, 5200);
  EXPECT_EQ(CGameMapBase::nFocusY, 3101);
  player->SelectUnit(&a);
  CInput::_isControl = 1;
  Key('4');
  CInput::_isControl = 0;
  Key('4');
  CGameMapBase::SetFocus(100, 100);
  Key('4');  // the second recall centres on the group
  EXPECT_EQ(CGameMapBase::nFocusX, (5001 + 5200) / 2);
  EXPECT_EQ(CGameMapBase::nFocusY, (3000 + 3101) / 2);
  player->GetSelection()->DeSelectAll();
}

// The pause's answers, step by step, alone and in a session.
TEST_F(PlayerTest, PauseSequences) {
  struct Step {
    int type;      // 173, 174, 175 or 0 for another event
    int slot;      // the requesting slot
    int result;    // the handler's answer
    bool paused;   // afterwards
    bool waiting;  // afterwards
    bool running;  // the clock afterwards
    bool unpausePosted;
  };
  struct Case {
    const char* name;
    bool session;
    int advanceBeforeLast;  // animation ticks the clock moves before the last step
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"alone: pause, then pause again lifts it",
       false,
       0,
       {{173, 0, 3, true, false, false, false}, {173, 0, 3, true, false, false, true}}},
      {"alone: unpause restarts the clock",
       false,
       0,
       {{173, 0, 3, true, false, false, false}, {174, 0, 3, false, true, true, false}}},
      {"alone: other events go on to the player",
       false,
       0,
       {{173, 0, 3, true, false, false, false}, {0, 0, 0, true, false, false, false}}},
      {"an unpause while running is taken and changes nothing",
       false,
       0,
       {{174, 0, 3, false, true, true, false}}},
      {"session: granted, the clock runs until the next event",
       true,
       0,
       {{173, 0, 3, true, true, true, false}, {0, 0, 0, true, false, false, false}}},
      {"session: another player's request during the countdown is swallowed",
       true,
       0,
       {{173, 0, 3, true, true, true, false},
        {0, 0, 0, true, false, false, false},
        {173, 1, 3, true, false, false, false}}},
      {"session: the pauser lifts it during the countdown",
       true,
       0,
       {{173, 0, 3, true, true, true, false},
        {0, 0, 0, true, false, false, false},
        {173, 0, 3, true, false, false, true}}},
      {"session: after the 30 seconds anyone lifts it",
       true,
       30 * 70,
       {{173, 0, 3, true, true, true, false},
        {0, 0, 0, true, false, false, false},
        {0, 0, 0, true, false, false, false},
        {173, 1, 3, true, false, false, true}}},
      {"a pause-add for this slot enables the button",
       false,
       0,
       {{175, 0, 3, false, true, true, false}}},
      {"a pause-add for another slot is not taken",
       false,
       0,
       {{175, 4, 0, false, true, true, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* handler = new CVXPauseHandler(player);
    std::unique_ptr<OpenSession> session;
    if (c.session)
      session = std::make_unique<OpenSession>(
          0, std::initializer_list<int>{kPlayer, kForeign, kForeign, kForeign, kForeign});
    gpTimer->SetRunning(true);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      if (i + 1 == c.steps.size() && c.advanceBeforeLast) {
        AdvanceTicks(c.advanceBeforeLast);
        // The countdown runs out at the next event.
        CVXGenericEvent other(_CVXEVT_TIMER_TICK_LOOP_, ALLID);
        handler->Update(&other);
      }
      gEventScheduler.Erase();
      std::unique_ptr<CVXEvent> event;
      if (s.type == 173 || s.type == 175) {
        auto* pause = new CVXPauseEvent(static_cast<CVXEvtType>(s.type), ALLID);
        pause->GetBlock()->player = static_cast<uint32_t>(s.slot);
        event.reset(pause);
      } else if (s.type == 174) {
        event = std::make_unique<CVXGenericEvent>(_CVXEVT_UNPAUSE_, ALLID);
      } else {
        event = std::make_unique<CVXGenericEvent>(_CVXEVT_TIMER_TICK_LOOP_, ALLID);
      }
      EXPECT_EQ(handler->Update(event.get()), s.result) << "step " << i;
      EXPECT_EQ(handler->IsPause(), s.paused) << "step " << i;
      EXPECT_EQ(handler->IsWaiting(), s.waiting) << "step " << i;
      EXPECT_EQ(gpTimer->IsRunning(), s.running) << "step " << i;
      const CVXEvent* posted = gEventScheduler.Peek();
      EXPECT_EQ(posted != nullptr && posted->GetType() == _CVXEVT_UNPAUSE_, s.unpausePosted)
          << "step " << i;
    }
    gEventScheduler.Erase();
    delete handler;
  }
}

TEST_F(PlayerTest, ThePauseStatusLineFollowsTheCountdown) {
  const OpenSession session(0, {kPlayer});
  CVXPauseHandler handler(player);
  CVXPauseEvent pause(_CVXEVT_PAUSE_, ALLID);
  EXPECT_EQ(handler.Update(&pause), 3);
  ASSERT_NE(handler.GetCountdown(), nullptr);
  CVXGenericEvent tick(_CVXEVT_TIMER_TICK_LOOP_, ALLID);
  gEventScheduler.Erase();
  handler.Update(&tick);  // the grant takes hold: 30 seconds, and this machine's pause-add
  EXPECT_STREQ(handler.GetStatusText(), "Paused") << "the generated text of the status";
  const CVXEvent* add = gEventScheduler.PeekHeap();
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->GetType(), _CVXEVT_PAUSEADD_);
  // Five years after the date of the event that ended the wait (none here: year 0).
  EXPECT_EQ(add->GetDate().year, 5);
  AdvanceTicks(10 * 70);
  handler.Update(&tick);
  char expected[256];
  std::snprintf(expected, sizeof expected,
                "Paused - the pause may be lifted by others in %d seconds", 20);
  EXPECT_STREQ(handler.GetStatusText(), expected);
  gEventScheduler.Erase();
}

TEST_F(PlayerTest, TheForcedPauseNests) {
  const struct {
    std::vector<bool> calls;  // raise (true) or lower (false)
    bool flag;
    int count;
  } cases[] = {
      {{true}, true, 1},
      {{true, true, false}, true, 1},
      {{true, true, false, false}, false, 0},
      {{true, false, false}, false, 0},
      {{false}, false, 0},
  };
  for (const auto& c : cases) {
    CVXPlayer& p = *player;
    while (p.GetForcedPauseCount() > 0) p.SetForcedPause(false);
    for (bool raise : c.calls) p.SetForcedPause(raise);
    EXPECT_EQ(p.IsForcedPause(), c.flag);
    EXPECT_EQ(p.GetForcedPauseCount(), c.count);
    EXPECT_EQ(gWorldLinks.PlayerForcedPause(), c.flag);
  }
  while (player->GetForcedPauseCount() > 0) player->SetForcedPause(false);
}

TEST_F(PlayerTest, AutosaveByTheSetting) {
  const struct {
    int setting;
    int months;
    int saves;  // autosaves made over the months
  } cases[] = {
      {0, 12, 0}, {1, 3, 3}, {2, 9, 3}, {3, 10, 2}, {4, 10, 1},
  };
  for (const auto& c : cases) {
    gpSettings->Record().autosave = c.setting;
    CVXGenericEvent tick(_CVXEVT_TIMER_TICK_LOOP_, ALLID);
    player->Update(&tick);  // the count follows the setting at once
    int saves = 0;
    for (int month = 0; month < c.months; ++month) {
      gpGame->m_SavePending = false;
      CVXTimerEvent event(_CVXEVT_TIMER_MONTH_, ALLID);
      player->Update(&event);
      player->Update(&tick);
      if (gpGame->m_SavePending) ++saves;
    }
    EXPECT_EQ(saves, c.saves) << "setting " << c.setting;
  }
  EXPECT_STREQ(gpGame->GetFileName(), "scenarios\\save games\\autosave.vxg");
  gpGame->m_SavePending = false;
}

TEST_F(PlayerTest, TheAutosaveKeepsThePreviousOneAside) {
  const std::string autosave = SavedGamePath("scenarios\\save games\\autosave.vxg");
  const std::string old = SavedGamePath("scenarios\\save games\\oldautosave.vxg");
  std::filesystem::create_directories(std::filesystem::path(autosave).parent_path());
  const std::string bytes("saved\0game", 10);
  std::ofstream(autosave, std::ios::binary) << bytes;
  gpSettings->Record().autosave = 1;
  CVXGenericEvent tick(_CVXEVT_TIMER_TICK_LOOP_, ALLID);
  player->Update(&tick);
  CVXTimerEvent month(_CVXEVT_TIMER_MONTH_, ALLID);
  player->Update(&month);
  EXPECT_TRUE(player->IsAutosaveLabel());
  std::ifstream in(old, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
  gpGame->m_SavePending = false;
}

// The month's autosave killed half way (the system stops the process once the new file grows past
// what it may write) leaves the previous autosave whole, and its copy aside as well.
TEST_F(PlayerTest, AKilledAutosaveLeavesThePreviousOneWhole) {
  const std::string autosave = SavedGamePath("scenarios\\save games\\autosave.vxg");
  const std::string old = SavedGamePath("scenarios\\save games\\oldautosave.vxg");
  std::filesystem::create_directories(std::filesystem::path(autosave).parent_path());
  const std::string previous = "name = \"The previous autosave\"\n";
  std::ofstream(autosave, std::ios::binary) << previous;
  gpSettings->Record().autosave = 1;
  CVXGenericEvent tick(_CVXEVT_TIMER_TICK_LOOP_, ALLID);
  player->Update(&tick);
  // Room for the copy of the previous autosave and the game's small files, not for the new save.
  constexpr rlim_t kMost = 512;
  char* bytes = nullptr;
  size_t size = 0;
  std::FILE* memory = open_memstream(&bytes, &size);
  ASSERT_NE(memory, nullptr);
  {
    CVXParser writer(new CLexer(memory, "memory"));
    writer.Write();
  }
  std::free(bytes);
  ASSERT_GT(size, kMost) << "the new save outgrows the limit";
  auto killed = [&] {
    const rlimit most{kMost, kMost};
    setrlimit(RLIMIT_FSIZE, &most);
    CVXTimerEvent month(_CVXEVT_TIMER_MONTH_, ALLID);
    player->Update(&month);  // the previous one copied aside, the save asked for
    gpGame->PollSaveLoad();  // the save, which outgrows the limit
    std::_Exit(0);
  };
  // Forked where it stands, so that the save is the one of this game and this folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(killed(), ::testing::KilledBySignal(SIGXFSZ), "");
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read(autosave), previous);
  EXPECT_EQ(read(old), previous);
}

// Who wins at the end date: the factions' victory points, from provinces and countries.
TEST_F(PlayerTest, CheckWinnerByVictoryPoints) {
  CVXAlliance axis, allies, comintern;
  for (CVXAlliance* faction : {&axis, &allies, &comintern}) faction->Init();
  gGlobal.m_pAxis = &axis;
  gGlobal.m_pAllies = &allies;
  gGlobal.m_pComintern = &comintern;
  CVXAlliance* factions[3] = {&axis, &allies, &comintern};
  const int members[3] = {7, 8, 9};
  for (int f = 0; f < 3; ++f) {
    gCountryControl[members[f]] = CONTROL_REMOTE;
    CVXCountry::ConstructCountry(members[f]);
    factions[f]->Participants().AddTail(members[f]);
  }
  const struct {
    int axis, allies, comintern;  // each faction's member's own victory points
    int kind, winner;
  } cases[] = {
      {10, 10, 10, VICTORY_AXIS, 7},    {5, 10, 10, VICTORY_COMINTERN, 9},
      {5, 10, 7, VICTORY_ALLIES, 8},    {11, 10, 10, VICTORY_AXIS, 7},
      {5, 7, 10, VICTORY_COMINTERN, 9}, {0, 1, 0, VICTORY_ALLIES, 8},
  };
  for (const auto& c : cases) {
    const int points[3] = {c.axis, c.allies, c.comintern};
    for (int f = 0; f < 3; ++f) CVXCountry::Get(members[f])->m_VictoryPoints = float(points[f]);
    int winner = -1;
    EXPECT_EQ(CVXPlayer::CountVictoryPoints(&winner), c.kind)
        << c.axis << " " << c.allies << " " << c.comintern;
    EXPECT_EQ(winner, c.winner);
  }
  // Country points add up as floats truncated at each step: 2.6 + 2.6 gives 4 (2, then 4).
  gCountryControl[10] = CONTROL_REMOTE;
  CVXCountry::ConstructCountry(10);
  factions[2]->Participants().AddTail(10);
  CVXCountry::Get(7)->m_VictoryPoints = 4.0f;
  CVXCountry::Get(8)->m_VictoryPoints = 0.0f;
  CVXCountry::Get(9)->m_VictoryPoints = 2.6f;
  CVXCountry::Get(10)->m_VictoryPoints = 2.6f;
  int winner = -1;
  EXPECT_EQ(CVXPlayer::CountVictoryPoints(&winner), VICTORY_AXIS);  // 4 against 4: the Axis
  // A province's points go to its controller's faction; a controller in none counts for nobody.
  P(abroad).InitController(CVXCountry::Get(9));
  P(home).SetVictoryPoints(1);
  P(abroad).SetVictoryPoints(1);
  EXPECT_EQ(CVXPlayer::CountVictoryPoints(&winner), VICTORY_COMINTERN);  // 5 against 4
  EXPECT_EQ(winner, 9);
  // The start, information and end boxes show the same totals.
  EXPECT_EQ(CScenarioBox::Score(0), 4);
  EXPECT_EQ(CScenarioBox::Score(1), 0);
  EXPECT_EQ(CScenarioBox::Score(2), 5);
  EXPECT_EQ(CScenarioBox::Score(3), 0) << "no fourth faction";

  // At the end date the host announces once; the client object keeps the kind.
  auto client = std::make_unique<CVXClient>();
  gpClient = client.get();
  gpTimer->SetDate(CVXGame::GetEndDate());
  player->CheckWinner(false, VICTORY_QUIT, NOID);
  EXPECT_TRUE(player->IsWinnerAnnounced());
  EXPECT_EQ(client->GetVictoryKind(), VICTORY_COMINTERN);
  player->CheckWinner(true, VICTORY_ELIMINATED, NOID);
  EXPECT_EQ(client->GetVictoryKind(), VICTORY_COMINTERN);
  // The player is in no faction: the loser page, with the end text.
  player->AreYouTheWinner();
  ASSERT_NE(gFrontEnd.GetPage(), nullptr);
  EXPECT_EQ(gFrontEnd.GetPage()->GetThis(), PAGE_LOSER);
  // A member of the winning faction sees the winner page.
  gFrontEnd.Deactivate();
  factions[2]->Participants().AddTail(kPlayer);
  player->AreYouTheWinner();
  EXPECT_EQ(gFrontEnd.GetPage()->GetThis(), PAGE_WINNER);
  gpClient = nullptr;
  gGlobal.m_pAxis = gGlobal.m_pAllies = gGlobal.m_pComintern = nullptr;
}

TEST_F(PlayerTest, NumbersOfTheTopBar) {
  const struct {
    int n;
    const char* text;
  } cases[] = {{99999, "99999"}, {123456, "123k"},     {100499, "100k"},
               {100500, "101k"}, {-150000, "-150000"}, {0, "0"}};
  for (const auto& c : cases) EXPECT_STREQ(CVXPlayer::TextifyNumber(c.n), c.text) << c.n;
  EXPECT_EQ(player->GetDetailedToolTip(10), nullptr);
  EXPECT_EQ(player->GetDetailedToolTip(-1), nullptr);
}

// The top bar's dissent ends in its percent sign; the industrial capacity shows what is free
// for production first, red while some of it is unused, green when none is.
TEST_F(PlayerTest, TheTopBarShowsDissentInPercentAndTheFreeIndustrialCapacity) {
  CFont* font = gpFontDB->GetFont("gfx\\fonts\\eurostilecond14.bmp");
  ASSERT_NE(font, nullptr);
  CImage* back = CVideo::pBackBuffer;
  ASSERT_NE(back, nullptr);
  const uint16_t red = CVideo::TrueToHigh(255, 100, 100), green = CVideo::TrueToHigh(100, 255, 100);
  // The colours the text puts between two x positions of the figures' line.
  auto inked = [&](int from, int to) {
    std::set<uint16_t> seen;
    for (int y = 8; y < 8 + font->GetHeight(); ++y)
      for (int x = from; x < to; ++x) seen.insert(back->GetPixel16(x, y));
    return seen;
  };
  const uint16_t blank = 0x1234;
  player->m_Dissent = 0.0f;
  player->m_TotalIC = 20;
  player->m_BaseIC = 20;
  player->m_ProductionShare = 1.0f;
  player->m_ReinforcementShare = player->m_UpgradeShare = 0.0f;
  // Without the production rule dissent does not move: its figure is green.
  const bool production = CVXRules::_ProductionOn;
  CVXRules::_ProductionOn = false;
  ASSERT_EQ(player->GetDissentProgress(), 0.0f);
  ASSERT_EQ(player->GetAvailableIC(), 20);
  back->Fill16Bit(blank);
  player->Draw(DRAW_LAYER2);
  CVXRules::_ProductionOn = production;
  const int dissent = 774 + font->Length("0.00");
  // The sign measured as printed: a backslash before it.
  EXPECT_TRUE(inked(dissent, dissent + font->Length("\\%")).count(green)) << "no percent sign";
  EXPECT_TRUE(inked(930, 930 + font->Length("20")).count(red));
  EXPECT_FALSE(inked(930, 930 + font->Length("20")).count(green));
  // Everything given to production is used: the free figure is 0, in green.
  player->m_ProductionShare = 0.0f;
  ASSERT_EQ(player->GetAvailableIC(), 0);
  back->Fill16Bit(blank);
  player->Draw(DRAW_LAYER2);
  EXPECT_TRUE(inked(930, 930 + font->Length("0")).count(green));
  EXPECT_FALSE(inked(930, 930 + font->Length("0")).count(red));
}

// Quitting: an OK to question 0 sets the quit flag and ends the game on this machine; the end
// signal makes the player the ending country, which the frame turns into the end pages.
TEST_F(PlayerTest, QuittingEndsTheGameForThisMachine) {
  gpMap->Select(home);
  player->SwitchState(PS_PROVINCE);
  CVXQuestionEvent cancel(_CVXEVT_QUESTIONBOX_CANCEL_, NOID);
  EXPECT_EQ(player->Update(&cancel), 3);
  EXPECT_FALSE(gpGame->m_Quitting);
  CVXQuestionEvent other(_CVXEVT_QUESTIONBOX_OK_, NOID);
  other.GetBlock()->value = 4;
  EXPECT_EQ(player->Update(&other), 3);
  EXPECT_FALSE(gpGame->m_Quitting);
  EXPECT_EQ(player->GetState(), PS_PROVINCE);

  gEventScheduler.Erase();
  CVXQuestionEvent quit(_CVXEVT_QUESTIONBOX_OK_, NOID);
  quit.GetBlock()->value = 0;
  EXPECT_EQ(player->Update(&quit), 3);
  EXPECT_TRUE(gpGame->m_Quitting);
  EXPECT_EQ(player->GetState(), PS_NONE);
  // The game's end reached the player, whose check posted the end signal with its country.
  const CVXEvent* signal = gEventScheduler.Peek();
  ASSERT_NE(signal, nullptr);
  EXPECT_EQ(signal->GetType(), _CVXEVT_GAME_WINNER_);
  EXPECT_EQ(static_cast<const CVXWinnerEvent*>(signal)->GetBlock()->country, uint32_t(kPlayer));
  CVXWinnerEvent winner(_CVXEVT_GAME_WINNER_, ALLID);
  EXPECT_EQ(player->Update(&winner), 3);
  EXPECT_EQ(gpGame->m_EndCountry, uint32_t(kPlayer));
  gEventScheduler.Erase();
  gpGame->m_Quitting = false;
}

// The tool tips of the top bar: the figure's name at once, its details after a rest.
TEST_F(PlayerTest, ToolTipsOfTheTopBar) {
  CInput::_ClippedPos = CPoint{420, 10};  // the oil icon
  player->SetHelpText();
  EXPECT_STREQ(player->GetInstantRollover(), "Oil");
  EXPECT_STREQ(player->GetDelayedRollover(), player->GetResourceBalanceText(0));
  CInput::_ClippedPos = CPoint{708, 10};  // the nuclear weapons
  player->SetHelpText();
  EXPECT_STREQ(player->GetInstantRollover(), "Nuclear weapons");
  EXPECT_STREQ(player->GetDelayedRollover(), "Nuclear weapons are not known yet.");
}

// Guidance overlays: their expiry by animation ticks, game ticks and date, the arrows' angles and
// places, and the blip's rings.
TEST_F(PlayerTest, GuidanceOverlays) {
  CVXGenericEvent tick(_CVXEVT_TIMER_TICK_LOOP_, ALLID);
  // A countdown of 0 seconds is over at its first update; 69 ticks left count as 0 seconds.
  CPlayerInfoTimer now(0, "text");
  EXPECT_EQ(now.Update(&tick), 1);
  CPlayerInfoTimer two(2, nullptr);
  AdvanceTicks(71);
  EXPECT_EQ(two.GetSecondsLeft(), 0);
  EXPECT_EQ(two.Update(&tick), 0);
  AdvanceTicks(69);
  EXPECT_EQ(two.Update(&tick), 1);

  // A duration with a day never expires by date; one of 0 at the next game hour.
  CDate forever{};
  forever.day = 1;
  CPlayerInfoMiniMap marked(home, forever);
  CPlayerInfoMiniMap brief(home, CDate{});
  EXPECT_EQ(marked.Update(&tick), 0);
  EXPECT_EQ(brief.Update(&tick), 0);
  CDate later = gpTimer->GetDate();
  later.AddHours(1);
  gpTimer->SetDate(later);
  EXPECT_EQ(marked.Update(&tick), 0);
  EXPECT_EQ(brief.Update(&tick), 1);

  // The angle rule: above 0, right 90, below 180, left 270.
  const struct {
    CPoint to;
    int angle;
  } angles[] = {{{100, 0}, 0}, {{200, 100}, 90}, {{100, 200}, 180}, {{0, 100}, 270}};
  for (const auto& a : angles)
    EXPECT_EQ(CPlayerInfoArrow::AngleTo(CPoint{100, 100}, a.to), a.angle)
        << a.to.x << "," << a.to.y;
  // A screen-point arrow near the corner sits below and right of its point.
  CPlayerInfoArrow arrow(CPoint{10, 10}, nullptr);
  EXPECT_EQ(arrow.GetArrowPoint().x, 42);
  EXPECT_EQ(arrow.GetArrowPoint().y, 42);
  EXPECT_EQ(arrow.Update(&tick), 0);
  EXPECT_EQ(arrow.GetAngle(), CPlayerInfoArrow::AngleTo(CPoint{42, 42}, CPoint{10, 10}));

  // The blip's rings start a tenth of the range apart.
  CPlayerInfoBlip blip(home, 0);
  const int rings[10] = {255, 229, 204, 178, 153, 127, 102, 76, 51, 25};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(blip.GetIntensity(i), rings[i]) << i;
}

TEST_F(PlayerTest, TheHelpWindowKeepsItsSizeInStepsOfEight) {
  player->SetHelpWindow(100, 50);  // 97 by 49
  CWindow* window = player->GetHelpWindow();
  ASSERT_NE(window, nullptr);
  const int width = window->GetWidth();
  player->SetHelpWindow(103, 55);  // the same size once truncated: the same window
  EXPECT_EQ(player->GetHelpWindow(), window);
  player->SetHelpWindow(120, 55);  // 121 by 49: a wider one
  EXPECT_GT(player->GetHelpWindow()->GetWidth(), width);
}

// Disbanding asks first; confirmed, the division goes, and with the last one the unit is sent
// home and the side bar empties.
TEST_F(PlayerTest, DisbandingTheLastDivisionSendsTheUnitHome) {
  Outgoing network;
  gpEventNetwork = &network;
  CVXUnit& unit = Army(player, home);
  auto* division = new CLandDivision;
  division->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
  division->extra = EXTRA_ARTILLERY;
  division->SetUnit(&unit);
  unit.AddTail(division);
  player->SetDivision(division);
  EXPECT_EQ(player->GetDivision(), division);
  player->ConfirmAction(CONFIRM_DISBAND);
  ASSERT_NE(player->GetConfirmDialog(), nullptr);
  player->PerformConfirmedAction(CONFIRM_DISBAND);
  // The brigade and then the division go at once, as global events; the unit's request to go
  // home waits in the queue for the host's servers.
  gEventScheduler.EmptyExternalList();
  std::vector<int> sent;
  for (int type : network.types)
    if (type == _CVXEVT_REMOVE_BRIGADE_ || type == _CVXEVT_KILL_DIVISION_) sent.push_back(type);
  EXPECT_EQ(sent, (std::vector<int>{_CVXEVT_REMOVE_BRIGADE_, _CVXEVT_KILL_DIVISION_}));
  EXPECT_EQ(
      gEventScheduler.RemoveEvents(_CVXEVT_REQUEST_DISBAND_UNIT_, ALLSERVER, &CScheduler::Always),
      1);
  EXPECT_EQ(player->GetState(), PS_NONE);
  gpEventNetwork = nullptr;
  player->SetDivision(nullptr);
  EXPECT_EQ(player->GetDivision(), nullptr);
}

// The right-click menu by what lies under the point, with the rules' switches.
TEST_F(PlayerTest, RightClickMenusByWhatIsUnderThePoint) {
  const bool production = CVXRules::_ProductionOn, diplomacy = CVXRules::_DiplomacyOn;
  int sea = 0;
  for (int id : datagen::GeneratedWorld().RealProvinces())
    if (datagen::GeneratedWorld().Province(id).water) {
      sea = id;
      break;
    }
  ASSERT_GT(sea, 0);
  const struct {
    const char* name;
    int province;
    bool production, diplomacy;
    std::vector<RCDMType> commands;  // the entries, dividers left out; none: no menu
  } cases[] = {
      {"own province",
       home,
       true,
       true,
       {RCDM_ENTERPROVINCE, RCDMType(15), RCDMType(16), RCDMType(17), RCDMType(18), RCDMType(19),
        RCDMType(20), RCDMType(21), RCDMType(22), RCDMType(23), RCDMType(24)}},
      {"own province without production", home, false, true, {RCDM_ENTERPROVINCE}},
      {"foreign province", abroad, true, true, {RCDM_VIEWPROVINCE, RCDM_DIPLO}},
      {"foreign province without diplomacy", abroad, true, false, {RCDM_VIEWPROVINCE}},
      {"sea", sea, true, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CVXRules::_ProductionOn = c.production;
    CVXRules::_DiplomacyOn = c.diplomacy;
    player->BuildRCDM(Show(c.province));
    std::vector<RCDMType> got;
    if (CRightClickMenu* menu = player->GetRCDM())
      for (auto it = menu->Head(); !it.IsNone(); it = it.Next())
        if (auto* action = dynamic_cast<CRightClickAction*>(*it))
          got.push_back(action->GetCommand());
    EXPECT_EQ(got, c.commands);
    player->InitRCDM(nullptr, 0, NOID);
  }
  // A menu already open stays when the map is right-clicked again.
  player->BuildRCDM(Show(home));
  CRightClickMenu* open = player->GetRCDM();
  ASSERT_NE(open, nullptr);
  player->BuildRCDM(Show(abroad));
  EXPECT_EQ(player->GetRCDM(), open);
  player->InitRCDM(nullptr, 0, NOID);
  // An open confirmation takes every event: a right click opens no menu.
  player->ConfirmAction(CONFIRM_LOAD_PARA);
  RightClick(Show(home));
  EXPECT_EQ(player->GetRCDM(), nullptr);
  CVXRules::_ProductionOn = production;
  CVXRules::_DiplomacyOn = diplomacy;
}

namespace {

int InfoBoxes() {
  int boxes = 0;
  for (auto it = gpInterface->GetWindowList().Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved() && dynamic_cast<CInfoBox*>(*it) != nullptr) ++boxes;
  return boxes;
}

}  // namespace

// F1 opens the game's information box for the player's country; while that box is open the key
// opens no second one, and once it is closed the key opens a new one.
TEST_F(PlayerTest, F1OpensTheInformationBoxOneAtATime) {
  ASSERT_EQ(InfoBoxes(), 0);
  EXPECT_EQ(Key(255), 3);
  ASSERT_EQ(InfoBoxes(), 1);
  CInfoBox* box = nullptr;
  for (auto it = gpInterface->GetWindowList().Head(); !it.IsNone() && box == nullptr;
       it = it.Next())
    box = dynamic_cast<CInfoBox*>(*it);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Key(255), 3);
  EXPECT_EQ(InfoBoxes(), 1);
  gpInterface->RemoveWindow(box);
  delete box;
  EXPECT_EQ(Key(255), 3);
  EXPECT_EQ(InfoBoxes(), 1);
}
