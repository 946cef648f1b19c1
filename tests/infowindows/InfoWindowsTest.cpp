// The information windows on the player's generated world: the window protocol (states, paging
// buttons), the clean-up of empty units, what the unit window and its rows show of a small world
// worked by hand, and the orders its controls send as the country's commands.
#include "tests/infowindows/InfoWindowsFixture.h"

namespace {

// A window with an edit box that may be open, counting its paging.
class PagingWindow : public CInformationWindow {
 public:
  using CInformationWindow::CInformationWindow;
  bool IsPrevNext() override { return true; }
  void OnNext() override { ++next; }
  void OnPrev() override { ++prev; }
  bool HasOpenEditBox() override { return editing; }
  int next = 0, prev = 0;
  bool editing = false;
};

}  // namespace

TEST_F(InfoWindowsTest, ThePlayerHoldsTheBuiltWindowsByState) {
  EXPECT_NE(dynamic_cast<CUnitWindow*>(player->GetWindow(PS_UNIT)), nullptr);
  EXPECT_NE(dynamic_cast<CCombatListWindow*>(player->GetWindow(PS_COMBAT_LIST)), nullptr);
  // The unit window leaves for the plain side bar without a selection.
  player->SwitchState(PS_UNIT);
  EXPECT_EQ(player->GetState(), PS_NONE);
  CVXUnit& army = Unit<PLAYER_TEST_LAND>(player, home, 2);
  player->SelectUnit(&army);
  player->SwitchState(PS_UNIT);
  EXPECT_EQ(player->GetState(), PS_UNIT);
  EXPECT_EQ(UnitWindow()->GetUnit(), &army);
}

TEST_F(InfoWindowsTest, PagingButtonsAskTheWindowUnlessAnEditBoxIsOpen) {
  PagingWindow window(player);
  window.MoveTo(0, 0);
  window.DrawPrevNext(DRAW_NORMAL, 640);
  // Forward at (240, 640), back at (4, 640).
  EXPECT_EQ(window.GetForwardButton()->GetX(), 240);
  EXPECT_EQ(window.GetBackButton()->GetX(), 4);
  auto click = [&](CVXBtn* button) {
    const int x = button->GetX() + 2, y = button->GetY() + 2;
    window.UpdatePrevNext(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, x, y).get());
    return window.UpdatePrevNext(inputtest::Mouse(_CVXEVT_MOUSELBUP_, x, y).get());
  };
  click(window.GetForwardButton());
  click(window.GetBackButton());
  EXPECT_EQ(window.next, 1);
  EXPECT_EQ(window.prev, 1);
  window.editing = true;
  EXPECT_EQ(click(window.GetForwardButton()), 0);
  EXPECT_EQ(window.next, 1);
}

TEST_F(InfoWindowsTest, EmptyUnitsMergeIntoTheLargestOfTheirKindOrAreDisbanded) {
  CVXUnit& empty = Unit<PLAYER_TEST_LAND>(player, home, 0);
  Unit<PLAYER_TEST_LAND>(player, home, 2);
  CVXUnit& largest = Unit<PLAYER_TEST_LAND>(player, home, 3);
  Unit<PLAYER_TEST_LAND>(player, home, 3);  // as many: the first found stays the one
  Unit<PLAYER_TEST_AIR>(player, home, 5);   // another kind never takes the army
  std::vector<std::vector<uint8_t>> blocks;
  Sent();
  CInformationWindow::KillEmptyUnitsAt(player, home);
  ASSERT_EQ(Sent(&blocks), (std::vector<unsigned>{_CVXEVT_REQUEST_MERGE_}));
  EXPECT_EQ(IdAt(blocks[0], 16), largest.GetID());
  EXPECT_EQ(IdAt(blocks[0], 24), empty.GetID());

  // Alone with an air unit, an empty army is disbanded; one flagged away from its province is
  // left alone.
  CVXUnit& lone = Unit<PLAYER_TEST_LAND>(player, target, 0);
  Unit<PLAYER_TEST_AIR>(player, target, 2);
  CVXUnit& away = Unit<PLAYER_TEST_LAND>(player, target, 0);
  away.isBeingDeleted = true;
  CInformationWindow::KillEmptyUnitsAt(player, target);
  ASSERT_EQ(Sent(&blocks), (std::vector<unsigned>{_CVXEVT_REQUEST_DISBAND_UNIT_}));
  EXPECT_EQ(IdAt(blocks[0], 16), lone.GetID());
  away.isBeingDeleted = false;
}

TEST_F(InfoWindowsTest, TheDivisionRowShowsMetersAndFiguresWorkedByHand) {
  // Frames are value x 0.26 truncated within 0..25.
  const struct {
    float value;
    int frame;
  } frames[] = {{100.0f, 25}, {3.9f, 1}, {-5.0f, 0}, {50.0f, 13}};
  for (const auto& f : frames) EXPECT_EQ(iw::MeterFrame(f.value), f.frame) << f.value;

  CVXUnit& army = Unit<PLAYER_TEST_LAND>(player, home, 0);
  CDivision& d = AddDivision(army, DIV_INFANTRY);
  d.strength = 80.0f;
  d.max_strength = 120.0f;
  CIWDivisionSlot row(&d, UnitWindow());
  row.MoveTo(16, 300);
  row.Draw(DRAW_NORMAL);
  // The strength gauge sits at (x + 56, y + 4): 80 with the suffix /120.
  EXPECT_EQ(std::string(row.GetInstantRollover(16 + 58, 300 + 10)),
            std::string(TextStrings.GetString("UIW_STRENGTH")) + " : 80/120");
  d.max_strength = 100.0f;
  d.strength = 100.0f;
  EXPECT_EQ(std::string(row.GetInstantRollover(16 + 58, 300 + 10)),
            std::string(TextStrings.GetString("UIW_STRENGTH")) + " : 100");
  // The value band: left of the land columns nothing, then hard attack.
  EXPECT_EQ(row.GetInstantRollover(16 + 80, 300 + 35), nullptr);
  EXPECT_STREQ(row.GetInstantRollover(16 + 100, 300 + 35), TextStrings.GetString("UIW_HARDATTACK"));
  EXPECT_STREQ(row.GetDelayedRollover(16 + 200, 300 + 35),
               TextStrings.GetString("UIW_AIRDEFENCE_DESC"));
  // A vanished division draws nothing and answers nothing.
  army.RemoveAll();
  d.CVXDynamicObject::Destroy();
  EXPECT_EQ(row.GetDivision(), nullptr);
  EXPECT_EQ(row.GetInstantRollover(16 + 58, 300 + 10), nullptr);
}

TEST_F(InfoWindowsTest, TheUnitWindowListsDivisionsByTypeAndItsSizeLine) {
  CVXUnit& army = Unit<PLAYER_TEST_LAND>(player, home, 0);
  AddDivision(army, DIV_INFANTRY);
  AddDivision(army, DIV_ARMOR);
  AddDivision(army, DIV_INFANTRY);
  AddDivision(army, DIV_HQ);
  player->SelectUnit(&army);
  player->SwitchState(PS_UNIT);
  // Descending type numbers, the unit's order kept within a type: HQ (10), armour (5), infantry.
  std::vector<int> types;
  for (auto it = UnitWindow()->GetDivisionList()->Head(); !it.IsNone(); it = it.Next())
    types.push_back(static_cast<CIWDivisionSlot*>(it.Get())->GetDivision()->type);
  EXPECT_EQ(types, (std::vector<int>{DIV_HQ, DIV_ARMOR, DIV_INFANTRY, DIV_INFANTRY}));
  // A division leaving the unit rebuilds the list at the next event.
  CDivision* moved = army.Tail().Get();
  army.Remove(army.Tail());
  moved->SetUnit(nullptr);
  UnitWindow()->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 900, 700).get());
  EXPECT_EQ(UnitWindow()->GetDivisionList()->GetSize(), 3);
}

// Every control of the unit window reaches the country command it names.
TEST_F(InfoWindowsTest, UnitWindowControlsSendTheCountrysCommands) {
  CVXUnit& army = Unit<PLAYER_TEST_LAND>(player, home, 2);
  player->SelectUnit(&army);
  player->SwitchState(PS_UNIT);
  CUnitWindow* window = UnitWindow();
  window->Draw(DRAW_NORMAL);
  Sent();

  // The priority box: the prioritise command, processed here at once.
  Click(window, window->GetPriorityBox());
  EXPECT_TRUE(army.isPrioritized);

  // Leaving the window with a new name posts the rename; the same name in other case does not.
  window->GetNameBox()->ClearString();
  window->GetNameBox()->StoreString("First Army");
  std::vector<std::vector<uint8_t>> blocks;
  window->EndState();
  ASSERT_EQ(Sent(&blocks), (std::vector<unsigned>{_CVXEVT_RENAME_OBJECT_}));
  EXPECT_EQ(IdAt(blocks[0], 16), army.GetID());
  EXPECT_STREQ(reinterpret_cast<const char*>(blocks[0].data() + 24), "First Army");
  army.SetName("Second Army");
  window->InitState();
  window->GetNameBox()->ClearString();
  window->GetNameBox()->StoreString("SECOND ARMY");
  window->EndState();
  EXPECT_TRUE(Sent().empty());

  // The task plate opens the army's order panel; reserves are given at once on its province.
  window->InitState();
  window->Draw(DRAW_NORMAL);
  Click(window, window->GetTaskPlate());
  ASSERT_NE(window->GetOrderPanel(), nullptr);
  EXPECT_NE(dynamic_cast<CIWArmyUnitOrder*>(window->GetOrderPanel()), nullptr);

  // A borrowed unit's return button gives it back to its original owner.
  army.SetOriginalOwner(kForeign);
  window->InitState();
  window->Draw(DRAW_NORMAL);
  Click(window, window->GetReturnButton());
  EXPECT_EQ(Sent(), (std::vector<unsigned>{_CVXEVT_SET_UNIT_CONTROL_}));
  army.SetOriginalOwner(kPlayer);
}

// Reorganising a unit alone asks its country for an empty unit of its kind in its province,
// made at once on this machine, and reorganises the two.
TEST_F(InfoWindowsTest, ReorganisingAUnitAloneMakesAnEmptyUnitBesideIt) {
  CVXUnit& army = Unit<PLAYER_TEST_LAND>(player, home, 2);
  player->SelectUnit(&army);
  player->SwitchState(PS_UNIT);
  CUnitWindow* window = UnitWindow();
  window->Draw(DRAW_NORMAL);
  Sent();
  const size_t before = player->GetUnits().GetSize();
  Click(window, window->GetReorgButton());
  EXPECT_EQ(player->GetUnits().GetSize(), before + 1);
  EXPECT_EQ(player->GetState(), PS_REORG);
  ASSERT_EQ(player->GetSelection()->GetSize(), 2);
  CVXUnit* made = *player->GetSelection()->Tail();
  EXPECT_EQ(*player->GetSelection()->Head(), &army);
  EXPECT_NE(made, &army);
  EXPECT_TRUE(made->isLandUnit());
  EXPECT_TRUE(made->IsEmpty());
  EXPECT_EQ(made->GetLocation(), home);
  EXPECT_EQ(made->GetCountry(), player);
}

TEST_F(InfoWindowsTest, TheBattleWindowShowsTenModifiersFromTheMiddleAndTheProgress) {
  auto* battle = new CVXLandCombat(P(home), CVXDynamicObject::GetUniqueDynamicID());
  // Twelve modifiers in force: 0 to 9, then 49 and 40 (shown after 0 to 39 and 49).
  for (int m : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 40, 49})
    battle->SetModifierFlag(static_cast<BattleModifier>(m));
  player->SetSelectedBattle(battle->GetID());
  player->SwitchState(PS_BATTLE);
  ASSERT_EQ(player->GetState(), PS_BATTLE);
  auto* window = static_cast<CBattleWindow*>(player->GetWindow(PS_BATTLE));
  EXPECT_EQ(window->GetCombat(), battle);
  window->AddModifiers(battle);
  std::vector<std::string> keys;
  std::vector<int> xs;
  for (auto it = window->GetModifierLines().Head(); !it.IsNone(); it = it.Next()) {
    keys.push_back(it.Get().key);
    xs.push_back(it.Get().icon->GetX());
    if (xs.size() <= 10) {
      EXPECT_EQ(it.Get().icon->GetY(), 280);
    }
  }
  EXPECT_EQ(keys.size(), 12u);
  EXPECT_EQ(keys[10], "CRB_AIRCOMBAT");
  EXPECT_EQ(keys[11], "CRB_MULTIP");
  EXPECT_EQ(xs, (std::vector<int>{128, 104, 152, 80, 176, 56, 200, 32, 224, 8, -100, -100}));
  // Progress: at one half the attacker's text with 50, below it the defender's share.
  char expected[256], shown[256];
  FormatText(expected, sizeof expected, TextStrings.GetString("BATTLE_APROGRESS"), 50.0);
  EXPECT_STREQ(ProgressRollover(shown, sizeof shown, 0.5f), expected);
  FormatText(expected, sizeof expected, TextStrings.GetString("BATTLE_DPROGRESS"), 75.0);
  EXPECT_STREQ(ProgressRollover(shown, sizeof shown, 0.25f), expected);
  // The battle that ends sends the window to the combat list at the next event.
  delete battle;
  window->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 900, 700).get());
  EXPECT_EQ(player->GetState(), PS_COMBAT_LIST);
}

TEST_F(InfoWindowsTest, TheKillsWindowListsTheShipsTheDivisionSankOldestFirst) {
  CVXUnit& fleet = Unit<PLAYER_TEST_NAVAL>(player, home, 0);
  CDivision& sinker = AddDivision(fleet, DIV_DESTROYER);
  CDivision& other = AddDivision(fleet, DIV_DESTROYER);
  CVXUnit& lost = Unit<PLAYER_TEST_NAVAL>(foreign, home, 0);
  CDivision& first = AddDivision(lost, DIV_BATTLESHIP);
  CDivision& byOther = AddDivision(lost, DIV_CARRIER);
  CDivision& second = AddDivision(lost, DIV_SUBMARINE);
  first.sunk = sinker.GetID();
  byOther.sunk = other.GetID();
  second.sunk = sinker.GetID();
  for (CDivision* ship : {&first, &byOther, &second}) gGlobal.m_SunkShips.AddTail(ship);
  player->SetDivision(&sinker);
  player->SwitchState(PS_KILLS);
  auto* window = static_cast<CKillsWindow*>(player->GetWindow(PS_KILLS));
  std::vector<CDivision*> listed;
  for (auto it = window->GetList()->Head(); !it.IsNone(); it = it.Next())
    listed.push_back(static_cast<CIWDivisionSlot*>(it.Get())->GetDivision());
  EXPECT_EQ(listed, (std::vector<CDivision*>{&first, &second}));
  EXPECT_EQ(window->GetDivisionRow()->GetDivision(), &sinker);
  gGlobal.m_SunkShips.RemoveAll();
}

TEST_F(InfoWindowsTest, TheMultiUnitWindowGroupsTheSelectionByProvince) {
  CVXUnit& a = Unit<PLAYER_TEST_LAND>(player, home, 1);
  CVXUnit& b = Unit<PLAYER_TEST_LAND>(player, target, 2);
  CVXUnit& c = Unit<PLAYER_TEST_LAND>(player, home, 1);
  for (CVXUnit* unit : {&a, &b, &c}) player->SelectUnit(unit);
  player->SwitchState(PS_MULTI_UNIT);
  ASSERT_EQ(player->GetState(), PS_MULTI_UNIT);
  auto* window = static_cast<CMultiUnitWindow*>(player->GetWindow(PS_MULTI_UNIT));
  // The provinces in selection order, a spacer between them; units in the province's order.
  std::vector<std::string> rows;
  for (auto it = window->GetList()->Head(); !it.IsNone(); it = it.Next()) {
    if (auto* province = dynamic_cast<CIWProvSlot*>(it.Get()))
      rows.push_back("province " + std::to_string(province->GetProvinceID()));
    else if (auto* unit = dynamic_cast<CIWUnitInfoSlot*>(it.Get()))
      rows.push_back(unit->GetUnit() == &a ? "a" : unit->GetUnit() == &b ? "b" : "c");
    else
      rows.push_back("spacer");
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"province " + std::to_string(home), "a", "c", "spacer",
                                            "province " + std::to_string(target), "b"}));
  // Spread over two provinces: neither merge nor reorganise.
  window->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 900, 700).get());
  EXPECT_TRUE(window->GetMergeButton()->IsDisabled());
  EXPECT_TRUE(window->GetReorgButton()->IsDisabled());
  // One unit left selected: the window gives way to the unit window.
  player->DeselectUnit(&b);
  player->DeselectUnit(&c);
  player->SwitchState(PS_MULTI_UNIT);
  window->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 900, 700).get());
  EXPECT_EQ(player->GetState(), PS_UNIT);
}

TEST_F(InfoWindowsTest, TheReorganisationRowsAskTheHostToMoveADivision) {
  CVXUnit& first = Unit<PLAYER_TEST_LAND>(player, home, 2);
  CVXUnit& second = Unit<PLAYER_TEST_LAND>(player, home, 1);
  player->SelectUnit(&first);
  player->SelectUnit(&second);
  player->SwitchState(PS_REORG);
  ASSERT_EQ(player->GetState(), PS_REORG);
  auto* window = static_cast<CReorgWindow*>(player->GetWindow(PS_REORG));
  ASSERT_EQ(window->GetUpperList()->GetSize(), 2);
  ASSERT_EQ(window->GetLowerList()->GetSize(), 1);
  window->Draw(DRAW_NORMAL);
  auto* row = static_cast<CIWReorgSlot*>(window->GetUpperList()->Head().Get());
  EXPECT_EQ(row->GetTarget(), &second);
  CDivision* moved = row->GetDivision();
  Sent();
  // The move is the country's add-division command, carried out on every machine at once; the
  // lists follow.
  Click(window, row->GetMoveButton());
  EXPECT_EQ(moved->GetUnit(), &second);
  EXPECT_EQ(window->GetUpperList()->GetSize(), 1);
  EXPECT_EQ(window->GetLowerList()->GetSize(), 2);
  // Leaving with a unit emptied merges it into the other.
  while (!first.IsEmpty()) first.Remove(first.Head());
  player->SwitchState(PS_NONE);
  EXPECT_EQ(Sent(), (std::vector<unsigned>{_CVXEVT_REQUEST_MERGE_}));
}

// An army's order panel lists the missions it may take; reserves go out at once on its own
// province, or, opened towards a province, through the detail page, whose dates never fall
// before the game's date.
TEST_F(InfoWindowsTest, TheArmysOrderPanelGivesMissionsAtOnceOrThroughTheDetail) {
  CVXUnit& army = Unit<PLAYER_TEST_LAND>(player, home, 1);
  for (int type = 0; type < MISSION_COUNT; ++type) player->m_EnabledTasks[type] = true;
  auto choose = [](CIWUnitOrder& panel, VLTMissionType type) {
    for (auto it = panel.GetList()->Head(); !it.IsNone(); it = it.Next())
      if (static_cast<COrderMissionSlot*>(it.Get())->GetMission() == type) {
        panel.GetList()->SetSelection(it.Get());
        return panel.Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 1000, 740).get());
      }
    ADD_FAILURE() << "no row of mission " << type;
    return -1;
  };
  CIWArmyUnitOrder panel(&army, ORDER_MISSION, 0);
  panel.Draw(DRAW_NORMAL);
  std::vector<int> listed, allowed;
  for (auto it = panel.GetList()->Head(); !it.IsNone(); it = it.Next())
    listed.push_back(static_cast<COrderMissionSlot*>(it.Get())->GetMission());
  for (int type = 0; type < MISSION_COUNT; ++type)
    if (type != MISSION_STRAT_REDEPLOY &&
        CMission::IsMissionForUnitType(army, static_cast<VLTMissionType>(type), 0))
      allowed.push_back(type);
  EXPECT_EQ(listed, allowed);
  EXPECT_EQ(choose(panel, MISSION_RESERVES), 1);
  EXPECT_EQ(army.GetMission().type, MISSION_RESERVES);
  EXPECT_EQ(army.GetMission().target, home);
  EXPECT_FLOAT_EQ(army.GetMission().percentage, 1.0f);
  EXPECT_TRUE(army.GetMission().day && army.GetMission().night);

  CIWArmyUnitOrder towards(&army, ORDER_MISSION, home);
  towards.Draw(DRAW_NORMAL);
  EXPECT_EQ(choose(towards, MISSION_RESERVES), 3);
  ASSERT_EQ(towards.GetPage(), ORDER_DETAIL);
  towards.Draw(DRAW_NORMAL);
  const CDate now = CVXGame::GetCurrentDate();
  CVXBtn* minus = towards.GetDetail().GetMinus(0, 1);
  const int x = minus->GetX() + 2, y = minus->GetY() + 2;
  towards.Update(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, x, y).get());
  towards.Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, x, y).get());
  EXPECT_EQ(towards.GetDetail()._Start.GetHours(), now.GetHours()) << "a day back snaps to now";
  // OK: an army's mission goes out with the detail's untouched share and time of day.
  CVXGenericButton* ok = towards.GetDetail().GetOK();
  const int ox = ok->GetX() + 4, oy = ok->GetY() + 4;
  towards.Update(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, ox, oy).get());
  EXPECT_EQ(towards.Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, ox, oy).get()), 1);
  EXPECT_FLOAT_EQ(army.GetMission().percentage, 0.5f);
  EXPECT_TRUE(army.GetMission().day);
  EXPECT_FALSE(army.GetMission().night);
}

// The combat list holds the player's selectable combats; its order buttons bring a kind first
// and keep the finding order inside each group, and a combat that ends leaves at the next event.
TEST_F(InfoWindowsTest, TheCombatListOrdersByNameOrBringsAKindFirst) {
  CVXLeader ours, theirs;
  auto make = [&](CVXCombat* combat) {
    combat->GetAttacker()->SetLeader(&ours);
    combat->GetAttacker()->GetCountries().AddTail(kPlayer);
    combat->GetDefender()->SetLeader(&theirs);
    combat->GetDefender()->GetCountries().AddTail(kForeign);
    combat->GetProvince().AddCombat(combat);
    return combat;
  };
  // One combat in each of three provinces, found in province order.
  std::vector<int> ids = {home, target, abroad};
  std::sort(ids.begin(), ids.end());
  CVXCombat* landA = make(new CVXLandCombat(P(ids[0]), CVXDynamicObject::GetUniqueDynamicID()));
  CVXCombat* air = make(new CVXAirCombat(P(ids[1]), CVXDynamicObject::GetUniqueDynamicID()));
  CVXCombat* landB = make(new CVXLandCombat(P(ids[2]), CVXDynamicObject::GetUniqueDynamicID()));
  player->SwitchState(PS_COMBAT_LIST);
  auto* window = static_cast<CCombatListWindow*>(player->GetWindow(PS_COMBAT_LIST));
  auto listed = [&] {
    std::vector<CVXCombat*> combats;
    for (auto it = window->GetList()->Head(); !it.IsNone(); it = it.Next())
      combats.push_back(static_cast<CIWCombatInfoSlot*>(it.Get())->GetCombat());
    return combats;
  };
  // By name: the province names in order, equal names in finding order.
  std::vector<CVXCombat*> byName = {landA, air, landB};
  std::stable_sort(byName.begin(), byName.end(), [](CVXCombat* a, CVXCombat* b) {
    return strcasecmp(a->GetProvince().GetName(), b->GetProvince().GetName()) < 0;
  });
  EXPECT_EQ(listed(), byName);
  window->Draw(DRAW_NORMAL);
  Click(window, window->GetOrderButton(2));  // air first
  EXPECT_EQ(window->GetOrder(), 2);
  EXPECT_EQ(listed(), (std::vector<CVXCombat*>{air, landA, landB}));
  Click(window, window->GetOrderButton(1));  // land first
  EXPECT_EQ(listed(), (std::vector<CVXCombat*>{landA, landB, air}));
  P(ids[1]).DeleteCombat(air);  // the province deletes the combat it ends
  window->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 1000, 740).get());
  EXPECT_EQ(listed(), (std::vector<CVXCombat*>{landA, landB}));
  for (CVXCombat* combat : {landA, landB}) combat->GetProvince().DeleteCombat(combat);
}
