// The side-bar windows of provinces, seas, leaders, divisions, the force lists, the force pool and
// deployment on the player's generated world: what they show of a small world worked by hand,
// their lists' order and sorting, and the country commands their controls send.
#include "country/Country.h"
#include "infowindows/DeploySlot.h"
#include "infowindows/DeploymentWindow.h"
#include "infowindows/DivisionWindow.h"
#include "infowindows/ForceListWindows.h"
#include "infowindows/ForcePoolWindow.h"
#include "infowindows/LeaderWindow.h"
#include "infowindows/ProvinceListWindow.h"
#include "infowindows/ProvinceWindow.h"
#include "infowindows/SeaWindow.h"
#include "infowindows/SummaryWindow.h"
#include "map/Province.h"
#include "military/DivisionTemplate.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "reports/EndOfYearReport.h"
#include "session/Rules.h"
#include "tests/infowindows/InfoWindowsFixture.h"

namespace {

// The fixture keeps a record of what its helpers change in the generated world, so that TearDown
// can undo it: neighbour records, buildings, production lines and the production rule. A test sets
// up the world first, then enters a player state, which fills that state's window. It then drives
// the window with draws, mouse events and clicks. Results are read from the window's lists and
// buttons, from the player's state, or from the commands collected by Sent(). Whatever a test
// changes without a helper it has to put back itself.
class SideBarTest : public InfoWindowsTest {
 protected:
  void SetUp() override {
    InfoWindowsTest::SetUp();
    // The rule is a static of CVXRules and outlives the test, and single tests switch it on or
    // off.
    savedProduction_ = CVXRules::_ProductionOn;
  }
  // Undoes the helpers' work before the base class clears up, because the lines are still to be
  // taken out of the player's list here. The line objects themselves live on until owned_ is
  // destroyed with the fixture.
  void TearDown() override {
    CVXRules::_ProductionOn = savedProduction_;
    // The usable count is restored from its own map, since it may be smaller than the number of
    // records; passing the size would turn every old record into a usable one.
    for (auto& [id, records] : savedNeighbours_)
      P(id).SetNeighbors(records.data(), static_cast<int>(records.size()), usable_[id]);
    for (int id : builtIn_)
      for (int kind = PROJECT_AIR_BASE; kind < PROJECT_COUNT; ++kind)
        if (CBuilding* building = P(id).GetBuilding(kind); building && !building->IsEmpty()) {
          // The slot is emptied before the building is deleted, so the province never points at
          // freed memory. It also makes a repeated id harmless: a test that builds a naval base
          // and a radar in home lists home twice, and the second pass finds nothing left to
          // delete.
          P(id).SetBuilding(static_cast<VLTProvinceProject>(kind), nullptr);
          delete building;
        }
    // This only unlinks the lines. Deleting them here as well would free them twice, because
    // owned_ holds the same pointers.
    for (CDevelopment* line : lines_) player->m_Developments.Remove(line);
    lines_.clear();
    InfoWindowsTest::TearDown();
  }
  // Gives the province these neighbour records, all usable; the old ones come back at the end.
  void SetNeighbours(int id, const std::vector<Adjacent>& records) {
    // Only the first call for a province saves its records. A second call in the same test would
    // otherwise save the test's own records as the old ones, and the real neighbours would be
    // lost.
    if (!savedNeighbours_.count(id)) {
      std::vector<Adjacent> old;
      for (int i = 0; i < P(id).GetNeighborCount(); ++i) old.push_back(P(id).GetNeighborRecord(i));
      savedNeighbours_[id] = old;
      usable_[id] = P(id).GetUsableNeighborCount();
    }
    P(id).SetNeighbors(records.data(), static_cast<int>(records.size()),
                       static_cast<int>(records.size()));
  }
  // Takes the full size before the current one: 10 and 4 make a base that stands at 4 of 10. The
  // province holds the building by a plain pointer, and TearDown deletes it through builtIn_.
  void Build(int id, VLTProvinceProject kind, float size, float current) {
    CBuilding* building = CBuilding::Make(kind, id);
    building->SetSize(size);
    building->SetCurrentSize(current);
    P(id).SetBuilding(kind, building);
    builtIn_.push_back(id);
  }
  // Makes a line of the given class and adds it to the end of the player's list. Mind the order of
  // the arguments: state, done, size, so (1, 0, 2) is a line of two with one unit waiting and none
  // done. The line gets a dynamic id because rows and commands refer to it by id and not by
  // pointer.
  template <class Line>
  Line& AddLine(int state, int done, int size) {
    auto* line = new Line;
    line->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    line->m_pOwner = player;
    line->m_State = state;
    line->m_Done = done;
    line->m_Size = size;
    player->m_Developments.AddTail(line);
    lines_.push_back(line);
    // The fixture owns the line from here on; the player's list and lines_ only refer to it.
    owned_.emplace_back(line);
    return *line;
  }
  // Returns up to count provinces in the generated world's order, without leaveOut and those off
  // the map. The result can be shorter than asked for, so a test that relies on the number should
  // check it.
  static std::vector<int> LandProvinces(int count, int leaveOut) {
    std::vector<int> ids;
    for (int id : datagen::GeneratedWorld().LandProvinces())
      if (id != leaveOut && !P(id).IsOffMap() && static_cast<int>(ids.size()) < count)
        ids.push_back(id);
    return ids;
  }
  // Gives the same zone on each call, which lets a test leave it out when it gathers other zones.
  // The world must have at least one.
  static int SeaZone() { return datagen::GeneratedWorld().SeaZones().front(); }
  void Select(int id) {
    // The selection is set to 0 first, so that Select starts from the same value whatever an
    // earlier step or test had selected.
    CGameMap::nSelected = 0;
    gpMap->Select(id);
  }
  // The cast is unchecked, so the class named must be the one the player keeps for that state. The
  // pointer stays usable across state changes: several tests fetch a window once and then leave
  // and re-enter its state.
  template <class Window>
  Window* W(int state) {
    return static_cast<Window*>(player->GetWindow(state));
  }

 private:
  bool savedProduction_ = true;
  std::map<int, std::vector<Adjacent>> savedNeighbours_;
  // Has the same keys as savedNeighbours_; SetNeighbours fills both together.
  std::map<int, int> usable_;
  std::vector<int> builtIn_;
  // The lines to unlink from the player, while owned_ below decides how long they live.
  std::vector<CDevelopment*> lines_;
  std::vector<std::unique_ptr<CDevelopment>> owned_;
};

// The rows of a list, each named by a function of the row.
template <class Name>
std::vector<std::string> Rows(CNewListBox* list, Name name) {
  // Turning rows into strings lets a test compare a whole list at once, and a failure then prints
  // the full order instead of one differing pointer.
  std::vector<std::string> rows;
  for (auto it = list->Head(); !it.IsNone(); it = it.Next()) rows.push_back(name(it.Get()));
  return rows;
}

// Returns a std::string so that expected texts can be joined with + and are compared by content.
std::string Text(const char* key) { return TextStrings.GetString(key); }

}  // namespace

TEST_F(SideBarTest, TheProvinceWindowShowsItsFiguresWorkedByHand) {
  CVXRules::_ProductionOn = false;  // the project buttons lie over the first row of icons
  CProvince& p = P(home);
  p.SetVictoryPoints(0);
  p.SetMaximumIC(5.0f);
  p.SetCurrentIC(3.7f);
  p.SetViewable(true);
  // The pools start empty so that the depot is hidden in the first part and appears only through
  // the stocks set later.
  for (int pool = 0; pool < 5; ++pool) p.SetPool(pool, 0.0f);
  Build(home, PROJECT_NAVAL_BASE, 10.0f, 4.0f);
  Build(home, PROJECT_RADAR, 2.0f, 2.0f);
  Select(home);
  player->SwitchState(PS_PROVINCE);
  ASSERT_EQ(player->GetState(), PS_PROVINCE);
  auto* window = W<CHProvinceWindow>(PS_PROVINCE);
  // Positions and rollovers are read after a draw, here and after each later change. A negative x
  // is what the checks below take as a hidden sprite.
  window->Draw(DRAW_NORMAL);
  // No points: no emblem; no stock: no depot.
  EXPECT_LT(window->GetPointsSprite()->GetX(), 0);
  EXPECT_LT(window->GetStockpileIcon()->GetX(), 0);
  // Industry 3.7 of 5; no anti-air guns.
  EXPECT_EQ(std::string(window->GetInstantRollover(8 + 4, 208 + 4)),
            Text("HPROV_IRO_IC") + "  3.70/5.00");
  // The points probed lie 4 pixels inside the icons at (8, 208) and (56, 208). Industry is written
  // with two decimals and anti-air with one.
  EXPECT_EQ(std::string(window->GetInstantRollover(56 + 4, 208 + 4)),
            Text("HPROV_IRO_AAR") + "  0.0/0.0");
  // Markers from x 224 leftwards by kind: the naval base, then the radar station.
  EXPECT_EQ(window->GetBuildingMarker(PROJECT_NAVAL_BASE)->GetX(), 224);
  // Each marker takes 24 pixels: the naval base at 224, the radar at 224 - 24 = 200. The air base
  // is missing and leaves no gap in the row.
  EXPECT_EQ(window->GetBuildingMarker(PROJECT_RADAR)->GetX(), 200);
  EXPECT_LT(window->GetBuildingMarker(PROJECT_AIR_BASE)->GetX(), 0);

  // Three points show the emblem in the frame of the player's country (no great power: 9); the
  // stocks of supplies and oil show the depot with its lines in the rule's order.
  p.SetVictoryPoints(3);
  // Oil is set before supplies, yet the rollover must name supplies first, so its order does not
  // come from the order of these calls.
  p.SetPool(CProvince::POOL_OIL, 3.0f);
  p.SetPool(CProvince::POOL_SUPPLIES, 12.5f);
  window->Draw(DRAW_NORMAL);
  EXPECT_EQ(window->GetPointsSprite()->GetX(), 136);
  EXPECT_EQ(window->GetPointsSprite()->GetFrame(), 9);
  ASSERT_EQ(window->GetStockpileIcon()->GetX(), 16);
  EXPECT_EQ(std::string(window->GetInstantRollover(16 + 4, 168 + 4)),
            Text("PROV_DEPOT") + Text("RESOURCE_SUPPLY") + ": 12.50\n" + Text("RESOURCE_OIL") +
                ": 3.00\n");

  // Under the fog of war: no depot and no radar, the naval base still.
  p.SetViewable(false);
  window->Draw(DRAW_NORMAL);
  EXPECT_LT(window->GetStockpileIcon()->GetX(), 0);
  EXPECT_EQ(window->GetBuildingMarker(PROJECT_NAVAL_BASE)->GetX(), 224);
  EXPECT_LT(window->GetBuildingMarker(PROJECT_RADAR)->GetX(), 0);
  // The class's TearDown restores neither the viewable flag nor the pools, so the test puts them
  // back.
  p.SetViewable(true);
  for (int pool = 0; pool < 5; ++pool) p.SetPool(pool, 0.0f);
}

TEST_F(SideBarTest, TheProvinceWindowListsNineLandNeighboursAndThePlayersUnits) {
  // Ten land neighbours, with a sea zone and an off-map province among them.
  std::vector<int> land = LandProvinces(11, home);
  ASSERT_EQ(land.size(), 11u);
  P(land[3]).SetOffMap(true);
  std::vector<Adjacent> records;
  for (size_t i = 0; i < land.size(); ++i) {
    // The sea zone goes in second place and not last, where the limit of nine would hide it even
    // without a filter. The second field of a record is the kind that the row later reports: 1 for
    // the river, 0 for plain land, 2 for the sea.
    if (i == 1) records.push_back({SeaZone(), 2, 0});
    records.push_back({land[i], i == 0 ? 1 : 0, 0});
  }
  SetNeighbours(home, records);
  CVXUnit& first = Unit<PLAYER_TEST_LAND>(player, home, 1);
  // The foreign army stands between the player's two, so the check covers both the filter and the
  // order of those that remain.
  Unit<PLAYER_TEST_LAND>(foreign, home, 1);
  CVXUnit& second = Unit<PLAYER_TEST_LAND>(player, home, 2);
  Select(home);
  // Neighbours and units must be in place by now. The lists are read below without a draw or an
  // event, so entering the state is what fills them.
  player->SwitchState(PS_PROVINCE);
  auto* window = W<CHProvinceWindow>(PS_PROVINCE);
  std::vector<int> listed, kinds;
  for (auto it = window->GetAdjacencyList()->Head(); !it.IsNone(); it = it.Next()) {
    listed.push_back(static_cast<CIWAdjacencySlot*>(it.Get())->GetProvinceID());
    kinds.push_back(static_cast<CIWAdjacencySlot*>(it.Get())->GetKind());
  }
  // The sea zone and the off-map province do not count: the first nine others, the river first.
  const std::vector<int> expected = {land[0], land[1], land[2], land[4], land[5],
                                     land[6], land[7], land[8], land[9]};
  // Of the 12 records the sea zone and land[3] drop out, which leaves 10. The limit of nine then
  // cuts land[10].
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(kinds.front(), 1);
  // LandProvinces skips provinces that are off the map, so a flag left behind would change which
  // provinces later tests get.
  P(land[3]).SetOffMap(false);
  // The player's units in the province's order; the foreign army is left out.
  EXPECT_EQ(Rows(window->GetUnitList(),
                 [&](CNewListBoxEntry* e) {
                   CVXUnit* u = static_cast<CIWUnitInfoSlot*>(e)->GetUnit();
                   return std::string(u == &first ? "first" : u == &second ? "second" : "?");
                 }),
            (std::vector<std::string>{"first", "second"}));
  // A neighbour's row opens that province's window.
  window->Draw(DRAW_NORMAL);
  // The row has its place on the screen only from the draw above; the click lands 2 pixels inside
  // its corner.
  CNewListBoxEntry* row = window->GetAdjacencyList()->Head().Get();
  window->Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, row->GetX() + 2, row->GetY() + 2).get());
  EXPECT_EQ(CGameMap::nSelected, land[0]);
  EXPECT_EQ(player->GetState(), PS_PROVINCE);
}

TEST_F(SideBarTest, TheProvinceWindowPagesTheOwnedProvincesAndPassesOwnerlessOnes) {
  // Copied out of the player's list so that its first and last province can be compared by index.
  // The order is the player's own, which is also the order of paging.
  const std::vector<int> owned = [&] {
    std::vector<int> ids;
    for (auto it = player->GetOwnedProvinces().Head(); !it.IsNone(); it = it.Next())
      ids.push_back(it.Get());
    return ids;
  }();
  ASSERT_GE(owned.size(), 2u);
  Select(owned.back());
  player->SwitchState(PS_PROVINCE);
  auto* window = W<CHProvinceWindow>(PS_PROVINCE);
  ASSERT_TRUE(window->IsPrevNext());
  window->OnNext();  // from the last to the first
  EXPECT_EQ(CGameMap::nSelected, owned.front());
  window->OnPrev();  // and back
  EXPECT_EQ(CGameMap::nSelected, owned.back());
  // A foreign province has no paging; a sea zone goes to the sea window.
  Select(abroad);
  // Entering the state again while it is already shown makes the window take the newly selected
  // province.
  player->SwitchState(PS_PROVINCE);
  EXPECT_FALSE(window->IsPrevNext());
  window->Draw(DRAW_NORMAL);
  Select(SeaZone());
  // The test asks for the province state and ends in the sea state: the redirection depends on the
  // selected province, not on the state asked for.
  player->SwitchState(PS_PROVINCE);
  EXPECT_EQ(player->GetState(), PS_SEA);
}

TEST_F(SideBarTest, TheProvinceWindowsProjectButtonStartsTheProject) {
  CVXRules::_ProductionOn = true;
  CProvince& p = P(home);
  // The click needs all of this at once: production switched on, a province that supplies itself,
  // supplies in its pool, and the building kind allowed to the country.
  p.SetSupplier(home);
  p.SetPool(CProvince::POOL_SUPPLIES, 10.0f);
  player->m_AllowedBuildings[PROJECT_ANTI_AIR] = true;
  Select(home);
  player->SwitchState(PS_PROVINCE);
  auto* window = W<CHProvinceWindow>(PS_PROVINCE);
  window->Draw(DRAW_NORMAL);
  // A mouse move far from the window's controls serves as a neutral event. The window brings its
  // buttons' disabled state up to date on an event, so one is sent after each change and before
  // the buttons are checked.
  window->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 900, 700).get());
  ASSERT_FALSE(window->GetProjectButton(PROJECT_ANTI_AIR)->IsDisabled());
  // Discards the commands collected so far, so that the next Sent() holds only what the click
  // caused.
  Sent();
  Click(window, window->GetProjectButton(PROJECT_ANTI_AIR));
  std::vector<std::vector<uint8_t>> blocks;
  ASSERT_EQ(Sent(&blocks), (std::vector<unsigned>{_CVXEVT_START_DEVELOPMENT_}));
  EXPECT_EQ(blocks[0][32], PROJECT_ANTI_AIR);
  uint16_t province = 0;
  // The province is a 16-bit value at byte 34 of the block, after the kind at byte 32. It is
  // copied out because a cast pointer into a byte buffer could break the alignment and aliasing
  // rules.
  std::memcpy(&province, blocks[0].data() + 34, sizeof province);
  EXPECT_EQ(province, home);
  // In a foreign province every project button is disabled.
  Select(abroad);
  player->SwitchState(PS_PROVINCE);
  window->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 900, 700).get());
  for (int kind = 1; kind <= 5; ++kind) EXPECT_TRUE(window->GetProjectButton(kind)->IsDisabled());
  p.SetPool(CProvince::POOL_SUPPLIES, 0.0f);
}

// Gives one province more industry and makes the rest tie, so that one list checks both the key
// and the order of ties. With owned provinces a, b, c the industry sort must give b, a, c. The
// combat sort that follows must give a, b, c again, which shows that each sort starts from the
// player's order and not from the last result.
TEST_F(SideBarTest, TheProvinceListSortsByEachKeyKeepingThePlayersOrderOnTies) {
  std::vector<int> owned;
  for (auto it = player->GetOwnedProvinces().Head(); !it.IsNone(); it = it.Next())
    owned.push_back(it.Get());
  ASSERT_GE(owned.size(), 2u);
  const int a = owned[0], b = owned[1];
  for (int id : owned) P(id).SetCurrentIC(1.0f);
  P(b).SetCurrentIC(2.0f);
  // Land units count for the units sort, a fleet does not.
  Unit<PLAYER_TEST_NAVAL>(player, a, 5);
  Unit<PLAYER_TEST_LAND>(player, b, 1);
  player->SwitchState(PS_PROVINCE_LIST);
  auto* window = W<CProvinceListWindow>(PS_PROVINCE_LIST);
  auto order = [&] {
    std::vector<int> ids;
    for (auto it = window->GetList()->Head(); !it.IsNone(); it = it.Next())
      ids.push_back(static_cast<CIWProvSlot*>(it.Get())->GetProvinceID());
    return ids;
  };
  // Draws before each click, because the click needs the button's place on the screen, and returns
  // the order that the list shows afterwards.
  auto sortBy = [&](int mode) {
    window->Draw(DRAW_NORMAL);
    Click(window, window->GetSortButton(mode));
    EXPECT_EQ(window->GetSortMode(), mode);
    return order();
  };
  // Industry descending: b first, then the others in the player's order.
  std::vector<int> industry = sortBy(CProvinceListWindow::SORT_INDUSTRY);
  std::vector<int> expected = {b};
  for (int id : owned)
    if (id != b) expected.push_back(id);
  EXPECT_EQ(industry, expected);
  EXPECT_EQ(sortBy(CProvinceListWindow::SORT_UNITS), expected);
  // Without a battle anywhere the combat sort keeps the player's order.
  EXPECT_EQ(sortBy(CProvinceListWindow::SORT_COMBAT), owned);
  // Names ascending, without regard to case.
  std::vector<int> names = sortBy(CProvinceListWindow::SORT_NAME);
  // Only neighbouring pairs are compared, and equal names are allowed, so the check holds whatever
  // names the generated world has.
  for (size_t i = 1; i < names.size(); ++i)
    EXPECT_LE(strcasecmp(P(names[i - 1]).GetName(), P(names[i]).GetName()), 0);
  // The sort survives a new visit.
  player->SwitchState(PS_NONE);
  player->SwitchState(PS_PROVINCE_LIST);
  EXPECT_EQ(window->GetSortMode(), CProvinceListWindow::SORT_NAME);
}

TEST_F(SideBarTest, TheSeaWindowListsWaterNeighboursOnlyAndNamesTheStraitsGuards) {
  const int zone = SeaZone();
  std::vector<int> water;
  // Ten zones are taken, one more than the list shows, so that the limit of nine is tested too.
  for (int id : datagen::GeneratedWorld().SeaZones())
    if (id != zone && water.size() < 10) water.push_back(id);
  ASSERT_EQ(water.size(), 10u);
  // The land province is the first record. If it were not left out, it would head the list and
  // push out the ninth zone.
  std::vector<Adjacent> records = {{home, 2, 0}};
  for (int id : water) records.push_back({id, 0, 0});
  SetNeighbours(zone, records);
  CVXUnit& fleet = Unit<PLAYER_TEST_NAVAL>(player, zone, 1);
  Select(zone);
  player->SwitchState(PS_SEA);
  auto* window = W<CSeaWindow>(PS_SEA);
  std::vector<int> listed;
  for (auto it = window->GetAdjacencyList()->Head(); !it.IsNone(); it = it.Next())
    listed.push_back(static_cast<CIWAdjacencySlot*>(it.Get())->GetProvinceID());
  EXPECT_EQ(listed, std::vector<int>(water.begin(), water.begin() + 9));
  ASSERT_EQ(window->GetUnitList()->GetSize(), 1);
  EXPECT_EQ(static_cast<CIWUnitInfoSlot*>(window->GetUnitList()->Head().Get())->GetUnit(), &fleet);
  // No strait here: no indicator.
  window->Draw(DRAW_NORMAL);
  EXPECT_EQ(window->GetBlocker(), 0);
  EXPECT_LT(window->GetIndicator()->GetX(), 0);
  const std::pair<int, int> straits[] = {
      {290, 294}, {397, 409}, {2430, 348}, {2453, 900}, {2575, 889}};
  // This form of GetBlocker takes a zone and needs no window, so all five pairs are checked
  // without selecting a strait. The form without an argument, used above, answers for the zone
  // shown.
  for (const auto& [strait, guard] : straits) EXPECT_EQ(CSeaWindow::GetBlocker(strait), guard);
}

TEST_F(SideBarTest, TheArmyListGroupsArmiesByProvinceInTheProvincesOrder) {
  CVXUnit& a = Unit<PLAYER_TEST_LAND>(player, home, 1);
  CVXUnit& b = Unit<PLAYER_TEST_LAND>(player, target, 1);
  Unit<PLAYER_TEST_LAND>(foreign, home, 1);
  Unit<PLAYER_TEST_NAVAL>(player, home, 1);
  // Made after b but standing in home, so it must join a's group instead of following b. The
  // spacer separates two groups and does not follow the last one.
  CVXUnit& c = Unit<PLAYER_TEST_LAND>(player, home, 1);
  player->SwitchState(PS_ARMY_LIST);
  auto* window = W<CArmyListWindow>(PS_ARMY_LIST);
  // Tells the row types apart by dynamic_cast and the player's armies by address. The foreign army
  // would show up as "?" and the fleet likewise, so a missing filter fails the comparison.
  auto name = [&](CNewListBoxEntry* e) -> std::string {
    if (auto* p = dynamic_cast<CIWProvSlot*>(e))
      return "province " + std::to_string(p->GetProvinceID());
    if (auto* u = dynamic_cast<CIWUnitInfoSlot*>(e))
      return u->GetUnit() == &a ? "a" : u->GetUnit() == &b ? "b" : u->GetUnit() == &c ? "c" : "?";
    return "spacer";
  };
  EXPECT_EQ(Rows(window->GetList(), name),
            (std::vector<std::string>{"province " + std::to_string(home), "a", "c", "spacer",
                                      "province " + std::to_string(target), "b"}));
  // A destroyed army leaves the list at the next event.
  P(target).GetUnitList().Remove(&b);
  // The army is taken out of both lists before it is destroyed, so neither the province nor the
  // player still refers to it. With its only army gone, target loses its heading and the spacer as
  // well.
  player->GetUnits().Remove(&b);
  b.CVXDynamicObject::Destroy();
  window->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 900, 700).get());
  EXPECT_EQ(Rows(window->GetList(), name),
            (std::vector<std::string>{"province " + std::to_string(home), "a", "c"}));
}

TEST_F(SideBarTest, TheFleetListPutsTheBasesOfFleetsFirstThenTheEmptyBasesById) {
  std::vector<int> land = LandProvinces(3, 0);
  // The generated order need not follow the ids, so the two are sorted here. The fleet is then
  // based at the higher id, which has to come before the lower one although that goes against the
  // order by id.
  const int low = std::min(land[0], land[1]), high = std::max(land[0], land[1]);
  for (int id : {low, high}) {
    P(id).InitController(player);
    Build(id, PROJECT_NAVAL_BASE, 10.0f, 4.0f);
  }
  CVXUnit& fleet = Unit<PLAYER_TEST_NAVAL>(player, high, 1);
  fleet.SetBase(high);
  CVXUnit& air = Unit<PLAYER_TEST_AIR>(player, high, 1);
  air.SetBase(land[2]);  // a base without an air base: its row draws nothing
  player->SwitchState(PS_NAVY_LIST);
  auto* navy = W<CNavyListWindow>(PS_NAVY_LIST);
  auto name = [&](CNewListBoxEntry* e) -> std::string {
    if (auto* base = dynamic_cast<CIWBaseSlot*>(e))
      return "base " + std::to_string(base->GetProvinceID());
    if (dynamic_cast<CIWUnitInfoSlot*>(e)) return "unit";
    return "spacer";
  };
  std::vector<std::string> rows = Rows(navy->GetList(), name);
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ((std::vector<std::string>(rows.begin(), rows.begin() + 2)),
            (std::vector<std::string>{"base " + std::to_string(high), "unit"}));
  // Only the presence of the lower base is checked, as the player may hold other empty bases in
  // the generated world.
  EXPECT_NE(std::find(rows.begin(), rows.end(), "base " + std::to_string(low)), rows.end());
  // The base's current and full size: 4/10.
  navy->Draw(DRAW_NORMAL);
  player->SwitchState(PS_AIR_LIST);
  auto* airList = W<CAirListWindow>(PS_AIR_LIST);
  rows = Rows(airList->GetList(), name);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], "base " + std::to_string(land[2]));
  EXPECT_EQ(rows[1], "unit");
  // Control goes back to each province's owner, which TearDown does not do.
  for (int id : {low, high}) P(id).InitController(P(id).GetOwner());
}

TEST_F(SideBarTest, TheLeaderWindowSortsTheCandidatesAndSendsPromotionAndRemoval) {
  CVXUnit& army = Unit<PLAYER_TEST_LAND>(player, home, 2);
  // The numbers are rank and skill. By rank (1, 2, 3), by skill (5, 3, 1) and by name without
  // regard to case, the three generals come out in the same order, so the first three checks alone
  // cannot tell the sorts apart.
  CVXLeader& shown = Leader(player, "Bravo", 2, 3);
  Leader(player, "alpha", 1, 5);
  Leader(player, "Charlie", 3, 1);
  // With rank 0, skill 9 and this name he would head each of the three sorts if he were not left
  // out.
  Leader(player, "Admiral", 0, 9, LEADER_ADMIRAL);  // cannot command an army
  Command(shown, army);
  player->SelectUnit(&army);
  player->SwitchState(PS_LEADER);
  ASSERT_EQ(player->GetState(), PS_LEADER);
  auto* window = W<CLeaderWindow>(PS_LEADER);
  EXPECT_EQ(window->GetLeader(), &shown);
  EXPECT_TRUE(player->GetSelection()->IsEmpty());
  auto names = [&] {
    return Rows(window->GetList(), [](CNewListBoxEntry* e) {
      return std::string(static_cast<CIWLeaderSlot*>(e)->GetLeader()->GetName());
    });
  };
  // Rank ascending (0 the highest), the shown leader among them, the admiral left out.
  EXPECT_EQ(names(), (std::vector<std::string>{"alpha", "Bravo", "Charlie"}));
  window->Draw(DRAW_NORMAL);
  Click(window, window->GetSortButton(CLeaderWindow::SORT_SKILL));
  EXPECT_EQ(names(), (std::vector<std::string>{"alpha", "Bravo", "Charlie"}));
  window->Draw(DRAW_NORMAL);
  Click(window, window->GetSortButton(CLeaderWindow::SORT_NAME));
  EXPECT_EQ(names(), (std::vector<std::string>{"alpha", "Bravo", "Charlie"}));
  // Now the skills are 7, 5 and 1 for Bravo, alpha and Charlie, and the skill sort must differ
  // from the other two.
  shown.skill = 7;
  window->Draw(DRAW_NORMAL);
  Click(window, window->GetSortButton(CLeaderWindow::SORT_SKILL));
  EXPECT_EQ(names(), (std::vector<std::string>{"Bravo", "alpha", "Charlie"}));

  // Promotion is carried out on every machine at once: a rank up.
  window->Draw(DRAW_NORMAL);
  Click(window, window->GetPromoteButton());
  // From rank 2 to rank 1: a lower number is a higher rank. The leader is read directly because
  // the click has already changed him.
  EXPECT_EQ(shown.rank, 1);
  EXPECT_EQ(player->GetState(), PS_LEADER);
  // Rank 0 or no skill: promotion refused, with its reason.
  shown.rank = 0;
  window->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 900, 700).get());
  EXPECT_TRUE(window->GetPromoteButton()->IsDisabled());
  window->Draw(DRAW_NORMAL);
  CVXBtn* promote = window->GetPromoteButton();
  EXPECT_STREQ(window->GetInstantRollover(promote->GetX() + 2, promote->GetY() + 2),
               TextStrings.GetString("LEADER_PROMOTE_IRO2"));
  // Removal asks for no commander and goes back to the unit.
  Sent();
  Click(window, window->GetRemoveButton());
  std::vector<std::vector<uint8_t>> blocks;
  ASSERT_EQ(Sent(&blocks), (std::vector<unsigned>{_CVXEVT_REPLACE_LEADER_}));
  // The request names the unit, not the leader who is removed.
  EXPECT_EQ(IdAt(blocks[0], 16), army.GetID());
  EXPECT_EQ(player->GetState(), PS_UNIT);
}

TEST_F(SideBarTest, TheLeaderWindowsOptionsWriteTheirWordsOfTheOptionsRecord) {
  CVXUnit& army = Unit<PLAYER_TEST_LAND>(player, home, 1);
  Command(Leader(player, "Delta", 2, 2), army);
  // The two options start with opposite values, so a box that read the other's word would be
  // noticed at once.
  gpSettings->Record().autoLeaderPromotion = 1;
  gpSettings->Record().autoLeaderAssignment = 0;
  player->SelectUnit(&army);
  player->SwitchState(PS_LEADER);
  auto* window = W<CLeaderWindow>(PS_LEADER);
  EXPECT_TRUE(window->GetAutoPromotionBox()->isDown());
  EXPECT_FALSE(window->GetAutoAssignmentBox()->isDown());
  window->Draw(DRAW_NORMAL);
  Click(window, window->GetAutoAssignmentBox());
  window->Update(inputtest::Tick().get());
  EXPECT_EQ(gpSettings->Record().autoLeaderAssignment, 1);
  // The word that was not clicked must keep its value when the other is written.
  EXPECT_EQ(gpSettings->Record().autoLeaderPromotion, 1);
}

TEST_F(SideBarTest, TheDivisionWindowShowsTheDisbandManpowerAndGuardsItsBrigadeButtons) {
  CVXUnit& army = Unit<PLAYER_TEST_LAND>(player, home, 0);
  CDivision& d = AddDivision(army, DIV_INFANTRY);
  CDivision& other = AddDivision(army, DIV_INFANTRY);
  // A model of 12 manpower; no brigade model of the division's (empty) brigade kind.
  auto* model = new CLandDivisionTemplate;
  model->manpower = 12.0f;
  // The template list is global, so the test takes the model out again and deletes it at the end.
  gGlobal.m_DivisionTemplates[DIV_INFANTRY].AddHead(model);
  ASSERT_EQ(player->FindTemplate(DIV_INFANTRY, 0), model);
  d.model = 0;
  d.strength = 50.0f;
  player->SetDivision(&d);
  player->SwitchState(PS_DIVISION);
  ASSERT_EQ(player->GetState(), PS_DIVISION);
  auto* window = W<CDivisionWindow>(PS_DIVISION);
  window->Draw(DRAW_NORMAL);
  // Half strength gives back half the model's manpower; no brigade adds none.
  CVXBtn* disband = window->GetDisbandButton();
  char expected[256];
  // 12 manpower at 50 of 100 strength gives 6.0. The text itself is the format and takes one
  // floating-point value.
  std::snprintf(expected, sizeof expected, TextStrings.GetString("DISBAND_IRO"), 6.0);
  EXPECT_STREQ(window->GetInstantRollover(disband->GetX() + 2, disband->GetY() + 2), expected);
  // A free brigade in the pool that fits, but no supply: attach stays disabled.
  CDivision& brigade = PoolDivision(player, DIV_NONE, EXTRA_ARTILLERY);
  P(home).SetSupplier(0);
  ASSERT_FALSE(army.HasSupply());
  window->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 900, 700).get());
  EXPECT_TRUE(window->GetAttachButton()->IsDisabled());
  P(home).SetSupplier(home);
  P(home).SetPool(CProvince::POOL_SUPPLIES, 10.0f);
  ASSERT_TRUE(army.HasSupply());
  // Supply is there now, so the lock alone has to keep the button disabled.
  d.locked = true;
  window->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 900, 700).get());
  EXPECT_TRUE(window->GetAttachButton()->IsDisabled());
  d.locked = false;
  window->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 900, 700).get());
  // With supply present and the lock off, the button must follow the country's own rule, so the
  // check compares with CanAttach instead of a fixed answer.
  EXPECT_EQ(window->GetAttachButton()->IsDisabled(), !player->CanAttach(&d, &brigade));
  P(home).SetPool(CProvince::POOL_SUPPLIES, 0.0f);
  // Paging: the next division, and from the last back to the first.
  window->OnNext();
  EXPECT_EQ(window->GetDivision(), &other);
  window->OnNext();
  EXPECT_EQ(window->GetDivision(), &d);
  // A land division has no kills button; the division vanishing sends the player to state 0.
  window->Draw(DRAW_NORMAL);
  EXPECT_LT(window->GetKillsButton()->GetX(), 0);
  // The division is cut loose from its army before it is destroyed, so the army keeps no pointer
  // to it. The window learns of the loss only at the next event.
  army.Remove(army.Find(&d));
  d.SetUnit(nullptr);
  d.CVXDynamicObject::Destroy();
  window->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 900, 700).get());
  EXPECT_EQ(player->GetState(), PS_NONE);
  gGlobal.m_DivisionTemplates[DIV_INFANTRY].Remove(model);
  delete model;
}

TEST_F(SideBarTest, TheDivisionWindowRenamesOnLeavingUnlessOnlyTheCaseChanged) {
  CVXUnit& army = Unit<PLAYER_TEST_LAND>(player, home, 1);
  CDivision* d = army.Head().Get();
  d->SetName("First Division");
  player->SetDivision(d);
  player->SwitchState(PS_DIVISION);
  auto* window = W<CDivisionWindow>(PS_DIVISION);
  Sent();
  window->GetNameBox()->ClearString();
  window->GetNameBox()->StoreString("FIRST DIVISION");
  // EndState and InitState are called directly, which plays leaving and entering while the
  // player's state stays the same. The comparison with the old name happens on leaving, so typing
  // alone sends nothing.
  window->EndState();
  EXPECT_TRUE(Sent().empty());
  window->InitState();
  window->GetNameBox()->ClearString();
  window->GetNameBox()->StoreString("Guards");
  window->EndState();
  std::vector<std::vector<uint8_t>> blocks;
  ASSERT_EQ(Sent(&blocks), (std::vector<unsigned>{_CVXEVT_RENAME_OBJECT_}));
  EXPECT_EQ(IdAt(blocks[0], 16), d->GetID());
  // The new name starts at byte 24, after the object's id at byte 16, and ends with a zero.
  EXPECT_STREQ(reinterpret_cast<const char*>(blocks[0].data() + 24), "Guards");
}

TEST_F(SideBarTest, TheForcePoolListsLinesThenArrivedDivisionsThenThoseUnderWay) {
  CDivision& early = PoolDivision(player, DIV_INFANTRY);
  CDivision& coming = PoolDivision(player, DIV_INFANTRY);
  CDivision& late = PoolDivision(player, DIV_INFANTRY);
  // A dormant division belongs to the pool but must not be listed; it would appear as "?" in the
  // names below.
  CDivision& sleeping = PoolDivision(player, DIV_INFANTRY);
  sleeping.dormant = true;
  CDate future = CVXGame::GetCurrentDate();
  future.AddDays(10);
  // Ten days ahead makes the division one under way. Within each group the newest comes first:
  // late before early, and the second line before the first.
  coming.date = future;
  auto& first = AddLine<CDivisionDevelopment>(1, 0, 2);
  AddLine<CDivisionDevelopment>(0, 0, 2);  // nothing waiting, not finished: not listed
  AddLine<CConvoyDevelopment>(1, 0, 1);    // convoys never
  auto& second = AddLine<CBrigadeDevelopment>(1, 0, 1);
  player->SwitchState(PS_FORCE_POOL);
  auto* window = W<CForcePoolWindow>(PS_FORCE_POOL);
  auto name = [&](CNewListBoxEntry* e) -> std::string {
    const DynamicID& id = static_cast<CIWDeploySlot*>(e)->GetObjectID();
    if (id == first.GetID()) return "first line";
    if (id == second.GetID()) return "second line";
    if (id == early.GetID()) return "early";
    if (id == late.GetID()) return "late";
    if (id == coming.GetID()) return "coming";
    return "?";
  };
  EXPECT_EQ(Rows(window->GetList(), name),
            (std::vector<std::string>{"second line", "first line", "late", "early", "coming"}));
  // The one under way cannot be clicked.
  window->Draw(DRAW_NORMAL);
  window->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 900, 700).get());
  auto* row = static_cast<CIWRedeploymentSlot*>(window->GetList()->Tail().Get());
  EXPECT_TRUE(row->GetPlate()->IsDisabled());
  // Once arrived it moves up; the chosen row stays chosen through the rebuild.
  window->GetList()->SetSelection(window->GetList()->Head().Next().Next().Get());
  // Arrived today, it takes its place by age between late and early instead of at the end.
  coming.date = CVXGame::GetCurrentDate();
  window->RefreshUnitList();
  EXPECT_EQ(Rows(window->GetList(), name),
            (std::vector<std::string>{"second line", "first line", "late", "coming", "early"}));
  EXPECT_EQ(name(window->GetList()->GetSelection()), "late");
}

TEST_F(SideBarTest, DeploymentFromThePoolReachesTheCountryWithTheChosenUnitOrProvince) {
  CVXUnit& army = Unit<PLAYER_TEST_LAND>(player, home, 1);
  Unit<PLAYER_TEST_NAVAL>(player, home, 1);  // a fleet takes no land division
  CDivision& pooled = PoolDivision(player, DIV_INFANTRY);
  pooled.location = home;
  player->SwitchState(PS_FORCE_POOL);
  auto* pool = W<CForcePoolWindow>(PS_FORCE_POOL);
  pool->Draw(DRAW_NORMAL);
  auto* row = static_cast<CIWRedeploymentSlot*>(pool->GetList()->Head().Get());
  Click(pool, row->GetPlate());
  ASSERT_EQ(player->GetState(), PS_DEPLOYMENT);
  EXPECT_EQ(player->GetDivision(), &pooled);
  auto* window = W<CDeploymentWindow>(PS_DEPLOYMENT);
  // One target only: the army. The fleet in the same province is left out because the pooled
  // division is a land one.
  ASSERT_EQ(window->GetTargets()->GetSize(), 1);
  auto* target = static_cast<CIWTargetSlot*>(window->GetTargets()->Head().Get());
  EXPECT_EQ(target->GetUnit(), &army);
  // OK waits for a chosen target; then the division joins the army.
  window->Draw(DRAW_NORMAL);
  window->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 900, 700).get());
  EXPECT_TRUE(window->GetOKButton()->IsDisabled());
  // The row is chosen by pressing and releasing the button on it, at the place the last draw gave
  // it.
  window->Update(
      inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, target->GetX() + 100, target->GetY() + 10).get());
  window->Update(
      inputtest::Mouse(_CVXEVT_MOUSELBUP_, target->GetX() + 100, target->GetY() + 10).get());
  ASSERT_EQ(window->GetTargets()->GetSelection(), target);
  EXPECT_TRUE(target->IsChosen());
  window->Draw(DRAW_NORMAL);
  Click(window, window->GetOKButton());
  EXPECT_EQ(pooled.GetUnit(), &army);
  EXPECT_EQ(player->GetState(), PS_FORCE_POOL);
  // Army and division are separated by hand, so that neither refers to the other when the fixture
  // clears up.
  army.Remove(army.Find(&pooled));
  pooled.SetUnit(nullptr);
}

TEST_F(SideBarTest, AClickOnTheMapPlacesAPoolDivisionInANewArmyThere) {
  // A province of the player's whose cue point a click finds.
  int place = 0;
  CPoint at;
  // Show runs only while no place has been found, because the && stops at its first half. After a
  // hit both the view and the point in at therefore stay those of the chosen province, and the
  // click below can use them.
  for (int id : {home, target})
    if (place == 0 && gpMap->GetId(CGameMapBase::ScreenToWorld(at = Show(id))) == id) place = id;
  ASSERT_NE(place, 0);
  CDivision& pooled = PoolDivision(player, DIV_INFANTRY);
  pooled.location = place;
  // The window deploys either a division or a production line, so the other one is cleared to
  // leave no doubt which is meant.
  player->SetDevelopment(nullptr);
  player->SetDivision(&pooled);
  player->SwitchState(PS_DEPLOYMENT);
  auto* window = W<CDeploymentWindow>(PS_DEPLOYMENT);
  ASSERT_TRUE(player->IsLegalDeployment(&pooled, place, nullptr));
  EXPECT_EQ(window->Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, at.x, at.y).get()), 3);
  CVXUnit* placed = pooled.GetUnit();
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(placed->isLandUnit());
  EXPECT_EQ(placed->GetLocation(), place);
  EXPECT_EQ(player->GetState(), PS_FORCE_POOL);
  placed->Remove(placed->Find(&pooled));
  pooled.SetUnit(nullptr);
}

TEST_F(SideBarTest, AProductionLineIsDeployedWithTheChosenUnitsProvince) {
  CVXUnit& army = Unit<PLAYER_TEST_LAND>(player, target, 1);
  auto& line = AddLine<CDivisionDevelopment>(1, 0, 2);
  // The type has to be set before the window opens, as it makes the line an army's, and the
  // targets offered depend on that.
  line.m_Type = DIV_INFANTRY;
  ASSERT_TRUE(line.IsArmy());
  player->SetDivision(nullptr);
  player->SetDevelopment(&line);
  player->SwitchState(PS_DEPLOYMENT);
  auto* window = W<CDeploymentWindow>(PS_DEPLOYMENT);
  // The army is searched for instead of taken from the head, since the list may hold other
  // targets.
  CIWTargetSlot* chosen = nullptr;
  for (auto it = window->GetTargets()->Head(); !it.IsNone(); it = it.Next())
    if (static_cast<CIWTargetSlot*>(it.Get())->GetUnit() == &army)
      chosen = static_cast<CIWTargetSlot*>(it.Get());
  ASSERT_NE(chosen, nullptr);
  // The choice is made by calling the list directly; the test above covers choosing with the
  // mouse.
  window->GetTargets()->OnSelected(chosen);
  window->Draw(DRAW_NORMAL);
  Sent();
  Click(window, window->GetOKButton());
  std::vector<std::vector<uint8_t>> blocks;
  ASSERT_EQ(Sent(&blocks), (std::vector<unsigned>{_CVXEVT_DEPLOY_DEVELOPMENT_}));
  EXPECT_EQ(IdAt(blocks[0], 24), line.GetID());
  EXPECT_EQ(IdAt(blocks[0], 40), army.GetID());
  uint32_t province = 0;
  // Here the province is a 32-bit value at byte 48, unlike the 16-bit one in the request that
  // starts a project. It is the army's province, although the line itself names none.
  std::memcpy(&province, blocks[0].data() + 48, sizeof province);
  EXPECT_EQ(static_cast<int>(province), target);
  // A line whose last waiting unit went elsewhere sends the player back to the pool.
  line.m_State = 0;
  // With no unit waiting there is nothing to deploy, and the event after entering sends the player
  // back.
  player->SwitchState(PS_DEPLOYMENT);
  window->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 900, 700).get());
  EXPECT_EQ(player->GetState(), PS_FORCE_POOL);
}

TEST_F(SideBarTest, TheSummaryWindowPausesARunningGameOnceAndOnlyThen) {
  gpTimer->SetRunning(true);
  const int before = player->GetForcedPauseCount();
  player->SwitchState(PS_SUMMARY);
  auto* window = W<CSummaryWindow>(PS_SUMMARY);
  EXPECT_FALSE(window->IsNoPause());
  // The pause is a count and not a flag, so the test compares with the value found at the start.
  // IsNoPause remembers whether this visit raised it, and leaving lowers it only in that case.
  EXPECT_EQ(player->GetForcedPauseCount(), before + 1);
  player->SwitchState(PS_NONE);
  EXPECT_EQ(player->GetForcedPauseCount(), before);
  // Opened while the clock stands: it raises none and lowers none.
  gpTimer->SetRunning(false);
  player->SwitchState(PS_SUMMARY);
  EXPECT_TRUE(window->IsNoPause());
  EXPECT_EQ(player->GetForcedPauseCount(), before);
  // The window shows its report while it is open.
  EXPECT_TRUE(CVXEndOfYearReport::_isShown);
  player->SwitchState(PS_NONE);
  EXPECT_EQ(player->GetForcedPauseCount(), before);
  EXPECT_FALSE(CVXEndOfYearReport::_isShown);
}

// An annexation refreshes the window shown, save the production and technology windows.
TEST_F(SideBarTest, AnAnnexationRefreshesTheWindowShownButProductionAndTechnology) {
  // The refresh is reached through a function pointer, so the test makes sure that it is set
  // before calling it.
  ASSERT_NE(gWorldLinks.RefreshPlayerWindows, nullptr);
  player->SwitchState(PS_FORCE_POOL);
  auto* pool = W<CForcePoolWindow>(PS_FORCE_POOL);
  // The division is added after the window was entered, so the list stays empty until something
  // refreshes it.
  PoolDivision(player, DIV_INFANTRY);
  EXPECT_TRUE(pool->GetList()->IsEmpty());
  gWorldLinks.RefreshPlayerWindows();
  EXPECT_EQ(pool->GetList()->GetSize(), 1);
  for (CVXPlayerState kept : {PS_PRODUCTION, PS_TECHNOLOGY}) {
    // The previous state reveals a refresh. If the window were refreshed by entering its state
    // again, the previous state would become the kept state itself; as long as it is still the
    // army list, nothing was re-entered.
    player->SwitchState(PS_ARMY_LIST);
    player->SwitchState(kept);
    gWorldLinks.RefreshPlayerWindows();
    EXPECT_EQ(player->GetPreviousState(), PS_ARMY_LIST) << kept;
  }
}
