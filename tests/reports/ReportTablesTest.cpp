// The report's table pages against a small world set up by hand: the victory points, the
// resources, the unit values, the leaders, the divisions, the comparisons and the sunk ships.
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "infowindows/ConvoyWindow.h"
#include "infowindows/ProductionWindow.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "politics/Convoy.h"
#include "reports/EconomyTables.h"
#include "reports/LeaderTables.h"
#include "reports/StatsTables.h"
#include "reports/SunkTable.h"
#include "reports/UnitTables.h"
#include "reports/ValueTables.h"
#include "session/Global.h"
#include "tests/reports/ReportsFixture.h"

namespace {

// Each test sets up units, leaders or accounts first and calls Show afterwards, as a page gathers
// its rows there. Cells are then read by column number, with column 0 naming the row.
class ReportTablesTest : public ReportsTest {
 protected:
  // The cast is not checked at run time, so the number must be that of a page that is a table.
  CVXTable& Page(int page) { return *static_cast<CVXTable*>(report->GetPage(page)); }
  // The row whose first cell ends with the text (a country's name after its colour).
  static CVXTableEntry* RowEndingWith(const CVXTable& table, const std::string& end) {
    for (CVXTableEntry* row : table.GetRows()) {
      const std::string text = row->Get(0)->GetText();
      // The length is compared first, because the unsigned subtraction would wrap for a text
      // shorter than the end looked for. The first row that fits is returned.
      if (text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0)
        return row;
    }
    // Callers test for null before they read the row's cells.
    return nullptr;
  }
  void ClearVictoryPoints() {
    // Numbers without a province are skipped. Clearing the rest leaves only the points a test sets
    // itself, so its totals can be worked by hand.
    for (int id = 1; id <= 2607; ++id)
      if (CProvince* province = CProvince::GetProvince(id)) province->SetVictoryPoints(0);
  }
};

TEST_F(ReportTablesTest, VictoryPointsAreHeldPointsPlusTheCountrysOwnTruncated) {
  ClearVictoryPoints();
  P(home).SetVictoryPoints(3);
  P(abroad).SetVictoryPoints(4);
  // Fractions are cut towards zero: 2.9 counts as 2 and -2.9 as -2, not -3. The totals are then 3
  // + 2 = 5 and 4 - 2 = 2.
  player->m_VictoryPoints = 2.9f;
  foreign->m_VictoryPoints = -2.9f;
  CVXTable& page = Page(EYR_COUNTRY_VP);
  page.Show();
  CVXTableEntry* own = RowEndingWith(page, player->GetName());
  CVXTableEntry* other = RowEndingWith(page, foreign->GetName());
  ASSERT_NE(own, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(std::string(own->Get(0)->GetText()).substr(0, 4), "%024");  // the player's colour
  EXPECT_EQ(Texts(own)[1], "%0003");
  EXPECT_EQ(Texts(own)[2], "%0002");
  EXPECT_EQ(Texts(own)[3], "%0005");
  EXPECT_EQ(Texts(other)[1], "%0004");
  EXPECT_EQ(Texts(other)[2], "%000-2");
  EXPECT_EQ(Texts(other)[3], "%0002");
  // Every other country in the world adds its own, all zero here but its points.
  float held = 0, off = 0;
  for (CVXTableEntry* row : page.GetRows()) {
    held += row->Get(1)->GetValue();
    off += row->Get(2)->GetValue();
  }
  // The totals row is checked against the sum over all rows, so the test does not depend on how
  // many countries the page lists.
  EXPECT_FLOAT_EQ(page.GetBottomLine()->Get(1)->GetValue(), held);
  EXPECT_FLOAT_EQ(page.GetBottomLine()->Get(2)->GetValue(), off);
  page.Hide();
}

TEST_F(ReportTablesTest, VictoryPointProvincesNeedPointsAndAControllerAndGoToTheirFaction) {
  ClearVictoryPoints();
  P(home).SetVictoryPoints(3);
  P(abroad).SetVictoryPoints(4);
  P(target).SetVictoryPoints(6);
  // This province has the most points but no controller, so it gets no row, and the total below is
  // 3 + 4 = 7 and not 13.
  P(target).InitController(nullptr);
  CVXTable& page = Page(EYR_VP_PROVINCES);
  page.Show();
  ASSERT_EQ(page.GetRows().size(), 2u);
  CVXTableEntry* mine = RowOf(page, std::string("%000") + P(home).GetName());
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->GetProvince(), home);
  // No faction: the points count as neutral.
  EXPECT_EQ(Texts(mine)[1], "%0003");
  EXPECT_EQ(Texts(mine)[3], "%0000");
  EXPECT_EQ(Texts(mine)[6], "%0003");
  EXPECT_EQ(Texts(page.GetBottomLine())[1], "%0007.0");
  EXPECT_EQ(Texts(page.GetBottomLine())[6], "%0007.0");
  page.Hide();
}

TEST_F(ReportTablesTest, TheResourcePageListsTheDailyAccountsInVLTResourceOrder) {
  // Each account gets a different amount, so a value in the wrong row or column shows up. What is
  // spent or sent out appears with a minus sign, what is produced without one.
  player->m_ResearchCost = 12.5f;
  player->m_EnergyUse = 4.0f;
  player->m_UnitConsumption[UACC_OWN_FUEL] = 1.5f;
  player->Account(ACC_PRODUCED, RESOURCE_METAL) = 8.0f;
  player->Account(ACC_TRADE_OUT, RESOURCE_OIL) = 2.0f;
  CVXTable& page = Page(EYR_RESOURCES);
  page.Show();
  ASSERT_EQ(page.GetRows().size(), 10u);
  // Rows are found by the text of their key in the loaded strings, so the test does not depend on
  // the wording.
  const auto row = [&](const char* key) {
    return Texts(RowOf(page, std::string("%000") + TextStrings.GetString(key)));
  };
  EXPECT_EQ(row("EYR_RES_US"),
            (std::vector<std::string>{std::string("%000") + TextStrings.GetString("EYR_RES_US"),
                                      "%0000.0", "%000-4.0", "%0000.0", "%0000.0", "%000-12.5",
                                      "%0000.0"}));
  EXPECT_EQ(row("EYR_RES_HP")[3], "%0008.0");
  EXPECT_EQ(row("EYR_RES_TA")[1], "%000-2.0");
  EXPECT_EQ(row("EYR_RES_UST")[1], "%000-1.5");
  // The fuel used by units is charged to the oil column alone; the column that holds the research
  // cost stays at zero in this row.
  EXPECT_EQ(row("EYR_RES_UST")[5], "%0000.0");
  page.Hide();
}

TEST_F(ReportTablesTest, ValuePagesShowEachArmsTypesAndTheirModifierKinds) {
  // The modifiers lie in one flat array, a run of UNIT_MODIFIER_COUNT for each division type. The
  // + 1 is the second kind in the infantry's run, which the land page shows in its second row.
  player->m_UnitModifiers[DIV_INFANTRY * UNIT_MODIFIER_COUNT + 1] = -20;
  // The ninth row tells the pages apart: the naval page leaves out some kinds that the others
  // list, so a different name has moved up to that place.
  const struct {
    int page;
    int columns;
    size_t rows;
    const char* row8;
  } cases[] = {
      {EYR_LAND_VALUES, 13, 45, "%000mountain_attack"},
      {EYR_NAVY_VALUES, 9, 21, "%000snow_defense"},
      {EYR_AIR_VALUES, 11, 36, "%000mountain_attack"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    CVXTable& page = Page(c.page);
    page.Show();
    EXPECT_EQ(page.GetColumnCount(), c.columns);
    ASSERT_EQ(page.GetRows().size(), c.rows);
    EXPECT_STREQ(page.GetRows()[0]->Get(0)->GetText(), "%000blizzard_attack");
    EXPECT_STREQ(page.GetRows()[8]->Get(0)->GetText(), c.row8);
    EXPECT_EQ(page.GetBottomLine(), nullptr);
    page.Hide();
  }
  CVXTable& land = Page(EYR_LAND_VALUES);
  land.Show();
  EXPECT_STREQ(land.GetRows()[1]->Get(1)->GetText(), "%000-20.0\\%");
  // The neighbouring kind was not set and stays at zero, so the -20 did not spill into another
  // row.
  EXPECT_STREQ(land.GetRows()[0]->Get(1)->GetText(), "%0000.0\\%");
  land.Hide();
  CVXTable& air = Page(EYR_AIR_VALUES);
  air.Show();
  // RowOf gives null for a text that no row has. The air page leaves out rivers and desert
  // movement but keeps forts.
  EXPECT_EQ(RowOf(air, "%000river_attack"), nullptr);
  EXPECT_EQ(RowOf(air, "%000desert_move"), nullptr);
  EXPECT_NE(RowOf(air, "%000fort_attack"), nullptr);
  air.Hide();
}

// A convoy's row opens the production window with the convoy window on that convoy; the row of a
// convoy gone meanwhile opens nothing.
TEST_F(ReportTablesTest, AConvoyRowOpensTheConvoyWindowOnItsConvoy) {
  auto* convoy = new CConvoy(player);
  // The convoy needs an id of its own, as the player's current convoy is compared by id below.
  convoy->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
  convoy->m_Start = home;
  convoy->m_End = target;
  convoy->m_Transports = 3;
  player->m_Convoys.AddTail(convoy);
  CVXTable& page = Page(EYR_CONVOYS);
  page.Show();
  ASSERT_EQ(page.GetRows().size(), 1u);
  CVXTableEntry* row = page.GetRows()[0];
  // A double click is passed straight to the page, with the row that a click would have hit.
  page.OnDoubleClick(row);
  EXPECT_EQ(player->GetState(), PS_PRODUCTION);
  auto* production = dynamic_cast<CProductionWindow*>(player->GetWindow(PS_PRODUCTION));
  ASSERT_NE(production, nullptr);
  ASSERT_NE(production->GetConvoyWindow(), nullptr);
  EXPECT_NE(production->GetConvoyWindow()->GetInfoWindow(), nullptr);
  EXPECT_EQ(player->GetConvoy(), convoy->GetID());
  // The state is put back, so that the second double click would be seen if it opened a window.
  player->SwitchState(PS_NONE);
  // The page stays shown while the convoy is removed and deleted, so its row outlives the convoy.
  // The row must find that its convoy is gone and must not follow a pointer to it.
  player->m_Convoys.Remove(convoy);
  delete convoy;
  page.OnDoubleClick(row);
  EXPECT_EQ(player->GetState(), PS_NONE);
  page.Hide();
}

TEST_F(ReportTablesTest, LeaderPagesListCommandersAndActiveFreeLeadersOfTheirKind) {
  CVXUnit& army = Unit<PLAYER_TEST_LAND>(player, home, 1);
  army.SetName("First Army");
  CVXLeader& baker = Leader(player, "Baker", 1, 3);
  Command(baker, army);
  // Baker can now be found only through the army he commands, so his row shows that the page looks
  // at units as well as at the free leaders.
  player->m_Leaders.Remove(&baker);  // a commander leaves the free leaders
  CVXLeader& able = Leader(player, "Able", 1, 2);
  // The traits are bits in a mask. The first and the last one are set, so a loop that misses
  // either end would lose a name from the text.
  able.traits = (1u << 0) | (1u << (TRAIT_COUNT - 1));
  CVXLeader& cole = Leader(player, "Cole", 1, 1);
  // Cole is a land leader like Able and differs by being dormant, which alone keeps him off the
  // page.
  cole.dormant = true;
  Leader(player, "Dane", 1, 1, LEADER_ADMIRAL);
  CVXTable& page = Page(EYR_ARMY_LEADERS);
  page.Show();
  // The rows come sorted by name, although Baker was made first.
  EXPECT_EQ(Column(page, 0), (std::vector<std::string>{"%000Able", "%000Baker"}));
  EXPECT_EQ(Texts(RowOf(page, "%000Baker"))[4], "%000First Army");
  EXPECT_EQ(Texts(RowOf(page, "%000Able"))[4], "%000");
  EXPECT_EQ(Texts(RowOf(page, "%000Able"))[5],
            std::string("%000") + CVXLeader::GetTraitName(static_cast<VLTLeaderTrait>(0)) + ", " +
                CVXLeader::GetTraitName(static_cast<VLTLeaderTrait>(TRAIT_COUNT - 1)));
  // A free leader opens nothing; a commander opens the leader window.
  page.OnDoubleClick(RowOf(page, "%000Able"));
  // Able is clicked before Baker, while the leader window has not yet been opened.
  EXPECT_NE(player->GetState(), PS_LEADER);
  page.OnDoubleClick(RowOf(page, "%000Baker"));
  EXPECT_EQ(player->GetState(), PS_LEADER);
  page.Hide();
  CVXTable& admirals = Page(EYR_NAVY_LEADERS);
  admirals.Show();
  // Dane shows up here and not among the army leaders: his kind decides the page.
  EXPECT_EQ(Column(admirals, 0), (std::vector<std::string>{"%000Dane"}));
  admirals.Hide();
}

TEST_F(ReportTablesTest, DivisionPagesListUnitsThenRedeployingPoolDivisions) {
  CVXUnit& army = Unit<PLAYER_TEST_LAND>(player, home, 0);
  army.SetName("First Army");
  CDivision& locked = AddDivision(army, DIV_INFANTRY);
  locked.SetName("A Division");
  // A locked division gets [L] after the name of its unit.
  locked.locked = true;
  CDivision& moving = PoolDivision(player, DIV_MOTORIZED);
  moving.SetName("B Division");
  // The target is what makes a pool division appear. The one below has none and is left out, hence
  // two rows and not three.
  moving.redep_target = target;
  CDivision& waiting = PoolDivision(player, DIV_ARMOR);
  waiting.SetName("C Division");
  CVXTable& page = Page(EYR_ARMIES);
  page.Show();
  ASSERT_EQ(page.GetRows().size(), 2u);
  EXPECT_EQ(Texts(RowOf(page, "%000A Division"))[3], "%000First Army [L]");
  EXPECT_EQ(Texts(RowOf(page, "%000A Division"))[4], std::string("%000") + P(home).GetName());
  EXPECT_EQ(Texts(RowOf(page, "%000B Division"))[3],
            std::string("%000") + TextStrings.GetString("EYR_REDPLOYING_TO"));
  // The place shown is the province the division is going to, as it is in no unit that could give
  // one.
  EXPECT_EQ(Texts(RowOf(page, "%000B Division"))[4], std::string("%000") + P(target).GetName());
  page.Hide();
  CVXTable& stats = Page(EYR_ARMY_STATS);
  stats.Show();
  // The statistics page picks the same divisions and differs in its columns.
  EXPECT_EQ(stats.GetRows().size(), 2u);
  EXPECT_EQ(stats.GetColumnCount(), 16);
  stats.Hide();
  // A redeploying division whose date lies ahead opens nothing; a unit's opens its window.
  moving.date = CDate{0, 1, 0, 1950};
  page.Show();
  // This row is tried first, since the division window opened by the other would change the state.
  page.OnDoubleClick(RowOf(page, "%000B Division"));
  EXPECT_NE(player->GetState(), PS_DEPLOYMENT);
  page.OnDoubleClick(RowOf(page, "%000A Division"));
  EXPECT_EQ(player->GetState(), PS_DIVISION);
  page.Hide();
}

TEST_F(ReportTablesTest, ComparisonPagesCountEveryCountrysDivisionsByType) {
  // The last argument is the number of infantry divisions the unit starts with.
  CVXUnit& army = Unit<PLAYER_TEST_LAND>(player, home, 2);
  AddDivision(army, DIV_ARMOR);
  PoolDivision(player, DIV_INFANTRY);
  // A dormant pool division must not be counted: the armour stays at 1, where it would otherwise
  // be 2.
  PoolDivision(player, DIV_ARMOR).dormant = true;
  CVXUnit& fleet = Unit<PLAYER_TEST_NAVAL>(player, home, 0);
  AddDivision(fleet, DIV_DESTROYER);
  CVXTable& page = Page(EYR_COMPARE_ARMIES);
  page.Show();
  CVXTableEntry* own = RowEndingWith(page, player->GetName());
  CVXTableEntry* other = RowEndingWith(page, foreign->GetName());
  ASSERT_NE(own, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(page.GetColumnCount(), 14);
  EXPECT_EQ(Texts(own)[1], "%0003");  // infantry: two in the army, one waiting in the pool
  EXPECT_EQ(Texts(own)[6], "%0001");  // armour: the dormant one is not counted
  // The last column is the total of the land types, 3 + 1 = 4. The destroyer is missing from it
  // and is counted on the naval page instead.
  EXPECT_EQ(Texts(own)[13], "%0004");
  // A country without divisions still gets its row, filled with zeros.
  for (int i = 1; i < 14; ++i) EXPECT_EQ(Texts(other)[i], "%0000") << i;
  page.Hide();
  CVXTable& navies = Page(EYR_COMPARE_NAVIES);
  navies.Show();
  EXPECT_EQ(Texts(RowEndingWith(navies, player->GetName()))[6], "%0001");
  EXPECT_EQ(Texts(RowEndingWith(navies, player->GetName()))[9], "%0001");
  navies.Hide();
}

TEST_F(ReportTablesTest, TheSunkShipsPageNamesTheSinkerOrItsCountryInSinkingOrder) {
  CVXTable& page = Page(EYR_SUNK);
  page.Show();
  EXPECT_TRUE(page.GetRows().empty());
  page.Hide();
  CVXUnit& fleet = Unit<PLAYER_TEST_NAVAL>(player, home, 0);
  CDivision& sinker = AddDivision(fleet, DIV_DESTROYER);
  sinker.SetName("Hunter");
  // The fleet has changed hands: the foreign country built it.
  fleet.SetOriginalOwner(foreign->GetCountryID());
  CVXUnit& enemy = Unit<PLAYER_TEST_NAVAL>(foreign, abroad, 0);
  CDivision& first = AddDivision(enemy, DIV_TRANSPORT);
  first.SetName("Zulu");
  first.country = foreign->GetCountryID();
  // The field holds the id of whatever sank the ship. Here it is a division, so the page can show
  // its name.
  first.sunk = sinker.GetID();
  CDivision& second = AddDivision(enemy, DIV_TRANSPORT);
  second.SetName("Alpha");
  second.country = foreign->GetCountryID();
  // Here the id is that of a country and not of a division. The page then shows a general text in
  // place of a ship's name and leaves the next cell blank.
  second.sunk = CVXID(ID_COUNTRY, static_cast<uint32_t>(player->GetCountryID()));
  CDivision& third = AddDivision(enemy, DIV_TRANSPORT);
  third.SetName("Mike");
  third.country = foreign->GetCountryID();
  // The third ship goes into the list without a sinker, and its sinker and owner cells stay blank.
  // Zulu is added before Alpha, so a sort by name would change the order.
  for (CDivision* ship : {&first, &second, &third}) gGlobal.m_SunkShips.AddTail(ship);
  page.Show();
  const auto rows = page.GetRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(Texts(rows[0])[1], "%000Zulu");  // the order of sinking, not sorted
  EXPECT_EQ(Texts(rows[0])[3], "%000Hunter");
  const std::string owner = Texts(rows[0])[5];
  // Only the end is compared, because the cell begins with a colour code before the country's
  // name.
  EXPECT_EQ(owner.substr(owner.size() - std::strlen(foreign->GetName())), foreign->GetName());
  EXPECT_EQ(Texts(rows[1])[3], std::string("%000") + TextStrings.GetString("EYRBOMBERSFROM"));
  EXPECT_EQ(Texts(rows[1])[4], "%000");
  EXPECT_EQ(Texts(rows[2])[3], "%000");
  EXPECT_EQ(Texts(rows[2])[5], "%000");
  page.Hide();
  // The list is global and points at ships of this test's fleet, so it is emptied before the next
  // test can find them there.
  gGlobal.m_SunkShips.RemoveAll();
}

}  // namespace
