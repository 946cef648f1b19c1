// Mission execution: what each kind of mission makes its unit do at its next update on the host
// (the order sent to the unit server, the mission and sub-task left), the sortie rule, the target
// rules, and what every machine does alike.
#include <functional>
#include <string>

#include "ai/AirAiPlotMap.h"
#include "core/Random.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/Mission.h"
#include "military/NavalUnit.h"
#include "tests/combat/CombatFixture.h"

namespace {

// Drives units through one mission update at a time and checks the orders that come out. A test
// places units, battles, convoys and weather in a handful of linked provinces, sets a mission
// locally, calls CMission::UpdateMission and reads the shared log of move orders. The large tables
// go through Run, which clears the world before each case, so a case depends only on what its own
// builder and the test's opening lines set up. Scores with a random part are given lopsided odds,
// so that the outcome is fixed.
constexpr int kSea2 = 6, kIsle = 7;
constexpr int kArea = 20;  // the area of the target provinces
constexpr int kSeaArea = 21;

// One unit, its mission and its world, and what its next update does.
struct Case {
  const char* name;
  // Called after the world has been cleared; it places everything the case needs and returns the
  // unit to be updated.
  std::function<CVXUnit&()> make;
  std::vector<int> orders;  // the provinces the unit is sent to, in order
  VLTMissionType after;     // the mission left
};

class MissionExecutionTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    // The country with tag 185 is the one whose troops the partisan hunters treat as rebels.
    rebels_ = &Make(185);
    P(kSea2).SetTerrain(TERRAIN_OCEAN);
    P(kIsle).InitController(foe_);
    P(kIsle).SetOwner(foe_);
    Link(kSea, kSea2);
    // All provinces share one spot on the map, so distance cannot tip a choice between targets.
    for (int p = 0; p <= kIsle; ++p) P(p).SetPoints(CMapPoint{100, 100}, CMapPoint{100, 100});
    gGlobal.m_pAirPlotMap = new CAirAiPlotMap;
    // A fixed seed keeps the random parts of target scores the same from run to run.
    vxsrand(5);
  }
  void TearDown() override {
    // The plot map is global and owned by this fixture, so the pointer is nulled for the tests
    // that follow.
    delete gGlobal.m_pAirPlotMap;
    gGlobal.m_pAirPlotMap = nullptr;
    for (int p = 0; p <= kIsle; ++p) {
      P(p).GetConvoyCountries().RemoveAll();
      P(p).GetUnitList().RemoveAll();
    }
    // The area and region lists hold raw province pointers and are static, so they are emptied
    // before the base fixture takes the world down.
    CVXAreaDB::Reset();
    CombatFixture::TearDown();
  }

  // Provinces put into one area, in list order.
  static void Area(int area, std::initializer_list<int> provinces) {
    // Both directions are set: the province learns its area and the area lists the province. The
    // list order matters to tests that expect the first eligible province.
    for (int p : provinces) {
      P(p).SetGeography(area, 0, 0, 0);
      CVXAreaDB::_Areas[area].AddTail(&P(p));
    }
  }

  // The mission set on this machine alone, as its event would set it: started a year ago, both
  // day and night, never ending.
  static void Give(CVXUnit& unit, VLTMissionType type, int target, float share = 0.25f) {
    // The share is the part of full organisation below which a unit counts as worn: with 0.25 and
    // a full value of 60 the limit is 15. The empty end date means the mission does not run out.
    unit.GetMission().SetMissionLocal(type, target, share, true, true, CDate{0, 0, 0, 1937},
                                      CDate{});
  }

  static void AirBase(int province) {
    P(province).SetBuilding(PROJECT_AIR_BASE, CBuilding::Make(PROJECT_AIR_BASE, province));
  }

  CVXAirUnit& Wing(CVXCountry* owner, int province, int base) {
    auto& air = Stand<CVXAirUnit>(owner, province);
    Add<CAirDivision>(air, DIV_TACTICAL_BOMBER, 100.0f, 30.0f).CVXDynamicObject::Create();
    // The base is set apart from the location, because many cases start the wing away from home
    // and expect it to fly back.
    air.SetBase(base);
    return air;
  }
  CVXNavalUnit& Fleet(CVXCountry* owner, int province, int base) {
    auto& fleet = Stand<CVXNavalUnit>(owner, province);
    Add<CNavalDivision>(fleet, DIV_DESTROYER, 100.0f, 30.0f).CVXDynamicObject::Create();
    fleet.SetBase(base);
    return fleet;
  }
  CVXLandUnit& Troops(CVXCountry* owner, int province) {
    return Army<CVXLandUnit>(owner, province, 1, 30.0f);
  }

  // The provinces the unit server was asked to send the unit to.
  static std::vector<int> OrdersFor(const CVXUnit& unit) {
    std::vector<int> provinces;
    // The log is shared by all units, so orders for others in the same world are filtered out by
    // id.
    for (const MoveOrder& order : MoveOrders())
      if (order.unit == unit.GetID()) provinces.push_back(order.province);
    return provinces;
  }

  // Each case starts from empty provinces: no units, convoys or battles.
  void Clear() {
    // Ports, areas and air bases are left standing, since a test sets these once for its whole
    // table.
    for (int p = 0; p <= kIsle; ++p) {
      P(p).GetUnitList().RemoveAll();
      P(p).GetConvoyCountries().RemoveAll();
      while (P(p).GetCombats() != nullptr) P(p).DeleteCombat(P(p).GetCombats()->Head().Get());
      P(p).SetWeather(0);
    }
    // Units are listed by country as well as by province; leaving them here would carry old units
    // into the next case.
    for (CVXCountry* c : {own_, foe_, rebels_}) c->GetUnits().RemoveAll();
    MoveOrders().clear();
  }

  void Run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Clearing comes before making the unit, or the unit and its surroundings would be swept
      // away; the move log is emptied at the same time.
      Clear();
      CVXUnit& unit = c.make();
      CMission::UpdateMission(unit);
      EXPECT_EQ(OrdersFor(unit), c.orders);
      EXPECT_EQ(unit.GetMission().type, c.after);
    }
  }

  // A land battle in the province with the armies on their sides.
  CVXCombat& Battle(int province, CVXUnit& attacker, CVXUnit& defender) {
    CVXCombat* battle =
        MakeCombat(P(province), COMBAT_LAND, CVXDynamicObject::GetUniqueDynamicID());
    // The battle is attached to the province before the armies join. The flag true puts a unit on
    // the attacking side, so the order of the two arguments decides who attacks.
    P(province).AddCombat(battle);
    battle->AddUnit(&attacker, true);
    battle->AddUnit(&defender, false);
    return *battle;
  }

  CVXCountry* rebels_ = nullptr;
};

}  // namespace

namespace {

TEST_F(MissionExecutionTest, LandUnits) {
  const CDate later{0, 0, 0, 1939};
  Run({
      {"an attack marches once its start has come",
       [&]() -> CVXUnit& {
         auto& army = Troops(own_, kHome);
         Give(army, MISSION_ATTACK, kBorder);
         return army;
       },
       {kBorder},
       MISSION_ATTACK},
      {"an attack waits for its start",
       [&]() -> CVXUnit& {
         auto& army = Troops(own_, kHome);
         Give(army, MISSION_ATTACK, kBorder);
         // A start in 1939 lies ahead of the current date. Waiting keeps the mission and sends
         // nothing.
         army.GetMission().startDate = later;
         return army;
       },
       {},
       MISSION_ATTACK},
      {"an attack ends in its target",
       [&]() -> CVXUnit& {
         // Already standing in the target, the army is still sent there once and the mission is
         // cleared in the same update.
         auto& army = Troops(own_, kBorder);
         Give(army, MISSION_ATTACK, kBorder);
         return army;
       },
       {kBorder},
       MISSION_NONE},
      {"a retreating unit loses its mission",
       [&]() -> CVXUnit& {
         auto& army = Troops(own_, kBorder);
         Give(army, MISSION_SUPPORT_DEFENSE, kHome);
         // The retreat is enough to cancel the mission even though nothing is wrong with its
         // target.
         army.isRetreating = true;
         return army;
       },
       {},
       MISSION_NONE},
      {"a support attack joins the owner's attack next door",
       [&]() -> CVXUnit& {
         auto& army = Troops(own_, kBorder);
         Give(army, MISSION_SUPPORT_ATTACK, kEnemy);
         // The owner's army comes first and so is the attacker, which is the condition for
         // joining.
         Battle(kEnemy, Troops(own_, kEnemy), Troops(foe_, kEnemy));
         return army;
       },
       {kEnemy},
       MISSION_SUPPORT_ATTACK},
      {"a support attack leaves a battle the owner only defends",
       [&]() -> CVXUnit& {
         auto& army = Troops(own_, kBorder);
         Give(army, MISSION_SUPPORT_ATTACK, kEnemy);
         // Same province and same countries as in the case before, with the sides swapped; the
         // mission stays, ready for an attack by the owner.
         Battle(kEnemy, Troops(foe_, kEnemy), Troops(own_, kEnemy));
         return army;
       },
       {},
       MISSION_SUPPORT_ATTACK},
      {"a support attack on a province no enemy holds is dropped",
       [&]() -> CVXUnit& {
         auto& army = Troops(own_, kBorder);
         // The owner holds this target itself, so there can be nothing to attack and the mission
         // is given up, not kept waiting.
         Give(army, MISSION_SUPPORT_ATTACK, kHome);
         return army;
       },
       {},
       MISSION_NONE},
      {"a support defence joins the owner's defence next door",
       [&]() -> CVXUnit& {
         auto& army = Troops(own_, kBorder);
         Give(army, MISSION_SUPPORT_DEFENSE, kHome);
         // The mirror image of the support attack: here the owner has to be on the defending side.
         Battle(kHome, Troops(foe_, kHome), Troops(own_, kHome));
         return army;
       },
       {kHome},
       MISSION_SUPPORT_DEFENSE},
      {"reserves go to a neighbouring battle going badly (progress 0.25)",
       [&]() -> CVXUnit& {
         auto& army = Troops(own_, kBorder);
         Give(army, MISSION_RESERVES, kBorder);
         // One division against three of equal strength: 1 / (1 + 3) = 0.25, low enough to call in
         // the reserves.
         Battle(kEnemy, Troops(own_, kEnemy), Army<CVXLandUnit>(foe_, kEnemy, 3, 30.0f));
         return army;
       },
       {kEnemy},
       MISSION_RESERVES},
      {"reserves stay while the battle goes well (progress 0.75)",
       [&]() -> CVXUnit& {
         auto& army = Troops(own_, kBorder);
         Give(army, MISSION_RESERVES, kBorder);
         // The same battle with the numbers turned round: 3 / (3 + 1) = 0.75, so no help is sent.
         Battle(kEnemy, Army<CVXLandUnit>(own_, kEnemy, 3, 30.0f), Troops(foe_, kEnemy));
         return army;
       },
       {},
       MISSION_RESERVES},
      {"reserves away from their post go back to it",
       [&]() -> CVXUnit& {
         auto& army = Troops(own_, kHome);
         // For reserves the target is the post they hold, not a place to attack.
         Give(army, MISSION_RESERVES, kBorder);
         return army;
       },
       {kBorder},
       MISSION_RESERVES},
      {"partisan hunters march on the first neighbour with rebels",
       [&]() -> CVXUnit& {
         auto& army = Troops(own_, kBorder);
         Give(army, MISSION_ANTI_PARTISAN_DUTY, kBorder);
         // The rebels in kEnemy are placed first, yet the army goes to kHome: the order of the
         // neighbours decides, not the order in which rebels appeared.
         Troops(rebels_, kEnemy);
         Troops(rebels_, kHome);
         return army;
       },
       {kHome},
       MISSION_ANTI_PARTISAN_DUTY},
      {"partisan hunters without rebels near go back to their post",
       [&]() -> CVXUnit& {
         auto& army = Troops(own_, kHome);
         Give(army, MISSION_ANTI_PARTISAN_DUTY, kBorder);
         return army;
       },
       {kBorder},
       MISSION_ANTI_PARTISAN_DUTY},
      {"partisan hunters away from their post pass rebels two provinces off",
       [&]() -> CVXUnit& {
         auto& army = Troops(own_, kHome);
         Give(army, MISSION_ANTI_PARTISAN_DUTY, kBorder);
         // The search covers direct neighbours alone, so these rebels do not draw the army away
         // from the return to its post.
         Troops(rebels_, kRear);
         return army;
       },
       {kBorder},
       MISSION_ANTI_PARTISAN_DUTY},
      {"partisan hunters at their post stay with rebels only two provinces off",
       [&]() -> CVXUnit& {
         auto& army = Troops(own_, kBorder);
         Give(army, MISSION_ANTI_PARTISAN_DUTY, kBorder);
         Troops(rebels_, kRear);
         return army;
       },
       {},
       MISSION_ANTI_PARTISAN_DUTY},
      {"partisan hunters march on rebels next door whatever else the rebels hold",
       [&]() -> CVXUnit& {
         auto& army = Troops(own_, kBorder);
         Give(army, MISSION_ANTI_PARTISAN_DUTY, kBorder);
         // The distant rebels are placed first on purpose: finding them must not end the search
         // before the neighbour is considered.
         Troops(rebels_, kRear);
         Troops(rebels_, kEnemy);
         return army;
       },
       {kEnemy},
       MISSION_ANTI_PARTISAN_DUTY},
      {"a rebase is no hourly work for an army",
       [&]() -> CVXUnit& {
         auto& army = Troops(own_, kHome);
         Give(army, MISSION_REBASE, kBorder);
         return army;
       },
       {},
       MISSION_REBASE},
  });
}

TEST_F(MissionExecutionTest, Fleets) {
  // Fleets pick their hunting ground among the provinces of the target's area, so both seas have
  // to be in one.
  Area(kSeaArea, {kSea, kSea2});
  // A port names the sea it opens on: kIsle leads to kSea2 and kHome to kSea. The bombardment and
  // port strike cases sail to that sea.
  P(kIsle).SetPortData(true, kSea2);
  P(kHome).SetPortData(true, kSea);
  Run({
      {"a rebase ends in its target, which becomes the base",
       [&]() -> CVXUnit& {
         auto& fleet = Fleet(own_, kSea, kHome);
         // The fleet already stands in the target, so no move is needed; the change of base is
         // checked in the test after this one.
         Give(fleet, MISSION_REBASE, kSea);
         return fleet;
       },
       {},
       MISSION_NONE},
      {"an empty transport fleet sails home",
       [&]() -> CVXUnit& {
         auto& fleet = Fleet(own_, kSea, kHome);
         // With no troops aboard there is nothing to carry, so it returns to base first and keeps
         // the mission until it is there.
         Give(fleet, MISSION_SEA_TRANSPORT, kIsle);
         return fleet;
       },
       {kHome},
       MISSION_SEA_TRANSPORT},
      {"an empty transport fleet at home drops its mission",
       [&]() -> CVXUnit& {
         auto& fleet = Fleet(own_, kHome, kHome);
         Give(fleet, MISSION_SEA_TRANSPORT, kIsle);
         return fleet;
       },
       {},
       MISSION_NONE},
      {"an empty landing fleet at home drops its mission",
       [&]() -> CVXUnit& {
         auto& fleet = Fleet(own_, kHome, kHome);
         // A landing follows the same rule as a transport: in its base without troops, it has no
         // reason to sail.
         Give(fleet, MISSION_AMPHIBIOUS_ASSAULT, kIsle);
         return fleet;
       },
       {},
       MISSION_NONE},
      {"raiders go where enemy convoys pass (at least 21 against at most 8)",
       [&]() -> CVXUnit& {
         auto& fleet = Fleet(own_, kSea, kHome);
         Give(fleet, MISSION_CONVOY_RAIDING, kSea);
         // Tag 2 is the enemy's. The lowest score of this sea, 21, still beats the highest of the
         // other, 8, so no random draw can change the choice.
         P(kSea2).GetConvoyCountries().AddTail(2);
         return fleet;
       },
       {kSea2},
       MISSION_CONVOY_RAIDING},
      {"escorts go where the owner's convoys pass (at least 26 against at most 3)",
       [&]() -> CVXUnit& {
         auto& fleet = Fleet(own_, kSea, kHome);
         Give(fleet, MISSION_ASW, kSea);
         // Tag 1 is the owner's own; the same entry that draws escorts here would not count as
         // prey for raiders.
         P(kSea2).GetConvoyCountries().AddTail(1);
         return fleet;
       },
       {kSea2},
       MISSION_ASW},
      {"interdiction goes for ten enemy fleets (at least 11 against at most 8)",
       [&]() -> CVXUnit& {
         auto& fleet = Fleet(own_, kSea, kHome);
         Give(fleet, MISSION_NAVAL_INTERDICTION, kSea);
         // Ten fleets lift the lowest possible score to 11, above the 8 an empty sea can reach by
         // luck; with few fleets the result would hang on the draw.
         for (int i = 0; i < 10; ++i) Fleet(foe_, kSea2, kRear);
         return fleet;
       },
       {kSea2},
       MISSION_NAVAL_INTERDICTION},
      {"a shore bombardment sails to the sea before the target's port",
       [&]() -> CVXUnit& {
         auto& fleet = Fleet(own_, kSea, kHome);
         // The target is on land, where a fleet cannot go, so the order names the sea of its port
         // instead.
         Give(fleet, MISSION_SHORE_BOMBARDMENT, kIsle);
         return fleet;
       },
       {kSea2},
       MISSION_SHORE_BOMBARDMENT},
      {"a port strike on an enemy port sails before it",
       [&]() -> CVXUnit& {
         auto& fleet = Fleet(own_, kSea, kHome);
         Give(fleet, MISSION_NAVAL_PORT_STRIKE, kIsle);
         return fleet;
       },
       {kSea2},
       MISSION_NAVAL_PORT_STRIKE},
      {"a port strike on the owner's own port is dropped",
       [&]() -> CVXUnit& {
         auto& fleet = Fleet(own_, kSea, kHome);
         // The airbase strike obeys the same ownership rule as the port strike: a target in the
         // owner's hands ends the mission at once.
         Give(fleet, MISSION_NAVAL_AIRBASE_STRIKE, kHome);
         return fleet;
       },
       {},
       MISSION_NONE},
      {"a fleet's attack sails to the target",
       [&]() -> CVXUnit& {
         auto& fleet = Fleet(own_, kSea, kHome);
         Give(fleet, MISSION_ATTACK, kSea2);
         return fleet;
       },
       {kSea2},
       MISSION_ATTACK},
      {"an ended mission first takes the fleet home",
       [&]() -> CVXUnit& {
         auto& fleet = Fleet(own_, kSea, kHome);
         Give(fleet, MISSION_CONVOY_RAIDING, kSea);
         // The end lies before the current date. Away from its base the fleet gets an order home
         // and keeps the mission, because clearing is left for the update at base.
         fleet.GetMission().endDate = CDate{0, 0, 0, 1937};
         return fleet;
       },
       {kHome},
       MISSION_CONVOY_RAIDING},
      {"an ended mission is cleared at home",
       [&]() -> CVXUnit& {
         auto& fleet = Fleet(own_, kHome, kHome);
         Give(fleet, MISSION_CONVOY_RAIDING, kSea);
         fleet.GetMission().endDate = CDate{0, 0, 0, 1937};
         return fleet;
       },
       {},
       MISSION_NONE},
      {"a worn fleet without a sortie goes home",
       [&]() -> CVXUnit& {
         auto& fleet = Fleet(own_, kSea, kHome);
         Give(fleet, MISSION_CONVOY_RAIDING, kSea);
         fleet.Head().Get()->organisation = 10.0f;  // below 25 % of 60
         return fleet;
       },
       {kHome},
       MISSION_CONVOY_RAIDING},
  });
}

TEST_F(MissionExecutionTest, AFleetInItsTargetBecomesBasedThere) {
  auto& fleet = Fleet(own_, kSea, kHome);
  Give(fleet, MISSION_REBASE, kSea);
  CMission::UpdateMission(fleet);
  // The base moves from kHome to the mission's target, even though that is a sea province.
  EXPECT_EQ(fleet.GetBase(), kSea);
}

TEST_F(MissionExecutionTest, ASortieRefusedLeavesTheSubTaskItReached) {
  auto& fleet = Fleet(own_, kSea2, kHome);
  Give(fleet, MISSION_CONVOY_RAIDING, kSea);
  // The move points at the province where the fleet stands, so this sub-task counts as done and
  // the update looks for a new one.
  fleet.GetMission().SetCurrentSubTaskLocal(SUBTASK_MOVE, kSea2);
  // Raiding needs a war. Without one the finished sub-task is cleared, but no new order goes out.
  own_->m_pDiplomacy->m_bAtWar = false;  // a war task at peace: no sortie
  CMission::UpdateMission(fleet);
  EXPECT_TRUE(OrdersFor(fleet).empty());
  EXPECT_EQ(fleet.GetMission().subTask, SUBTASK_NONE);
}

TEST_F(MissionExecutionTest, APatrolSailsWithinItsRegion) {
  P(kSea).SetGeography(0, 3, 0, 0);
  P(kSea2).SetGeography(0, 3, 0, 0);
  // A patrol chooses within the target's region, not its area, so the region list has to be filled
  // as well as the provinces' own region numbers.
  CVXAreaDB::_Region[3].AddTail(&P(kSea));
  CVXAreaDB::_Region[3].AddTail(&P(kSea2));
  auto& fleet = Fleet(own_, kSea, kHome);
  Give(fleet, MISSION_NAVAL_COMBAT_PATROL, kSea);
  CMission::UpdateMission(fleet);
  const std::vector<int> orders = OrdersFor(fleet);
  ASSERT_EQ(orders.size(), 1u);
  // The destination is drawn at random, so either sea is accepted; staying in the present one
  // counts too.
  EXPECT_TRUE(orders[0] == kSea || orders[0] == kSea2);
}

TEST_F(MissionExecutionTest, AirUnits) {
  AirBase(kHome);
  Area(kArea, {kEnemy, kRear});
  Area(kSeaArea, {kSea, kSea2});
  P(kIsle).SetPortData(true, kSea2);
  // The wing back over its last sortie's province: it is idle there and goes on with its mission.
  auto over = [&](int province, VLTMissionType type, int target) -> CVXAirUnit& {
    auto& air = Wing(own_, province, kHome);
    Give(air, type, target);
    // A move whose goal is the present province has ended, unlike one pointing elsewhere, which
    // would be asked for again.
    air.GetMission().SetCurrentSubTaskLocal(SUBTASK_MOVE, province);
    return air;
  };
  Run({
      {"an idle wing away from its base flies home",
       [&]() -> CVXUnit& { return Wing(own_, kBorder, kHome); },
       {kHome},
       MISSION_NONE},
      {"air superiority seeks ten enemy wings (at least 6 against at most 4)",
       [&]() -> CVXUnit& {
         // Ten wings raise the lowest score to 6, clear of the 4 that an empty province can reach.
         for (int i = 0; i < 10; ++i) Wing(foe_, kRear, kRear);
         auto& air = Wing(own_, kHome, kHome);
         Give(air, MISSION_AIR_SUPERIORITY, kEnemy);
         return air;
       },
       {kRear},
       MISSION_AIR_SUPERIORITY},
      {"a ground attack without a battle takes the province with enemies (1/100 against 0)",
       [&]() -> CVXUnit& {
         // One enemy army is worth just 1/100 here, but the other province scores 0, so that is
         // enough to win.
         Troops(foe_, kRear);
         auto& air = Wing(own_, kHome, kHome);
         Give(air, MISSION_GROUND_ATTACK, kEnemy);
         return air;
       },
       {kRear},
       MISSION_GROUND_ATTACK},
      {"a ground attack prefers the contested province (at least 26 against 1/100)",
       [&]() -> CVXUnit& {
         Troops(foe_, kRear);
         // A battle outweighs mere enemy presence by far, so the wing goes to kEnemy although
         // kRear holds enemies as well.
         Battle(kEnemy, Troops(own_, kEnemy), Troops(foe_, kEnemy));
         auto& air = Wing(own_, kHome, kHome);
         Give(air, MISSION_INTERDICTION, kEnemy);
         return air;
       },
       {kEnemy},
       MISSION_INTERDICTION},
      {"a naval strike seeks the enemy fleet (1 against 0)",
       [&]() -> CVXUnit& {
         Fleet(foe_, kSea2, kRear);
         auto& air = Wing(own_, kHome, kHome);
         Give(air, MISSION_NAVAL_STRIKE, kSea);
         return air;
       },
       {kSea2},
       MISSION_NAVAL_STRIKE},
      {"a port strike flies to the enemy port",
       [&]() -> CVXUnit& {
         auto& air = Wing(own_, kHome, kHome);
         // Unlike a fleet, the wing is sent to the port province itself and not to the sea before
         // it.
         Give(air, MISSION_PORT_STRIKE, kIsle);
         return air;
       },
       {kIsle},
       MISSION_PORT_STRIKE},
      {"a port strike on a port no enemy holds is dropped",
       [&]() -> CVXUnit& {
         auto& air = Wing(own_, kHome, kHome);
         // The province is the owner's, so the mission is dropped before any flight.
         Give(air, MISSION_PORT_STRIKE, kBorder);
         return air;
       },
       {},
       MISSION_NONE},
      {"convoy raiders find no enemy convoy and fly home",
       [&]() -> CVXUnit& { return over(kBorder, MISSION_CONVOY_AIR_RAIDING, kSea); },
       {kHome},
       MISSION_CONVOY_AIR_RAIDING},
      {"convoy raiders go where enemy convoys pass",
       [&]() -> CVXUnit& {
         // The convoy entry is the sole difference from the case before, and it turns the flight
         // home into a raid.
         P(kSea2).GetConvoyCountries().AddTail(2);
         return over(kBorder, MISSION_CONVOY_AIR_RAIDING, kSea);
       },
       {kSea2},
       MISSION_CONVOY_AIR_RAIDING},
      {"a drop mission without paratroopers ends and the wing flies home",
       [&]() -> CVXUnit& { return over(kBorder, MISSION_AIRBORNE_ASSAULT, kEnemy); },
       {kHome},
       MISSION_NONE},
      {"a nuclear strike without a bomb flies once, then is dropped",
       [&]() -> CVXUnit& {
         auto& air = Wing(own_, kHome, kHome);
         // Both results come from one update: the order to the target is sent and the mission is
         // gone straight after it.
         Give(air, MISSION_NUKE, kEnemy);
         return air;
       },
       {kEnemy},
       MISSION_NONE},
      {"an ended mission first takes the wing home",
       [&]() -> CVXUnit& {
         auto& air = over(kBorder, MISSION_GROUND_ATTACK, kEnemy);
         // Ended missions work as they do for fleets: away from base the wing is sent home with
         // its mission still set.
         air.GetMission().endDate = CDate{0, 0, 0, 1937};
         return air;
       },
       {kHome},
       MISSION_GROUND_ATTACK},
      {"an ended mission is cleared at home",
       [&]() -> CVXUnit& {
         auto& air = Wing(own_, kHome, kHome);
         Give(air, MISSION_GROUND_ATTACK, kEnemy);
         air.GetMission().endDate = CDate{0, 0, 0, 1937};
         return air;
       },
       {},
       MISSION_NONE},
      {"a wing grounded by the weather stays",
       [&]() -> CVXUnit& {
         Troops(foe_, kRear);
         // The weather at the wing's own location holds it back. The enemy in kRear would be a
         // valid target, so without this line an order would be sent.
         P(kHome).SetWeather(4);
         auto& air = Wing(own_, kHome, kHome);
         Give(air, MISSION_GROUND_ATTACK, kEnemy);
         return air;
       },
       {},
       MISSION_GROUND_ATTACK},
  });
}

TEST_F(MissionExecutionTest, AWingWhoseMoveWasLostAsksForItAgain) {
  auto& air = Wing(own_, kBorder, kHome);
  // The sub-task says the wing is moving to kRear, but it stands in kBorder with no path. The
  // order is repeated, where an idle wing would be sent to its base.
  air.GetMission().SetCurrentSubTaskLocal(SUBTASK_MOVE, kRear);
  CMission::UpdateMission(air);
  EXPECT_EQ(OrdersFor(air), std::vector<int>{kRear});
  EXPECT_EQ(air.GetMission().subTask, SUBTASK_MOVE);
}

TEST_F(MissionExecutionTest, AirSupplyFliesWhereSuppliesRunLow) {
  AirBase(kHome);
  // The area is a local that the province points to, so the link is removed at the end of the test
  // before it goes out of scope.
  CVXLandArea area;
  area.GetProvinces().AddTail(&P(kBorder));
  P(kBorder).SetOwnerArea(&area);
  P(kBorder).SetSupplier(kBorder);
  // A day's draw of 1.0 makes the limit 7: stocks count as short up to and including seven days'
  // worth.
  P(kBorder).SetDrawnToday(0.0f, 1.0f);
  auto& air = Wing(own_, kHome, kHome);
  const struct {
    const char* name;
    float stock;
    int weather;
    std::vector<int> orders;
  } cases[] = {
      {"8 > 7 x 1: stocked", 8.0f, 0, {}},
      {"7: short, and the area has flying weather", 7.0f, 0, {kBorder}},
      {"short, but nowhere in the area to fly: home, where it stands", 7.0f, 5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MoveOrders().clear();
    // Orders are merely logged and the wing stays at kHome, so giving the mission again is enough
    // to start each case from the same state.
    Give(air, MISSION_AIR_SUPPLY, kBorder);
    P(kBorder).SetPool(CProvince::POOL_SUPPLIES, c.stock);
    P(kBorder).SetWeather(c.weather);
    CMission::UpdateMission(air);
    EXPECT_EQ(OrdersFor(air), c.orders);
  }
  Give(air, MISSION_AIR_SUPPLY, kBorder);
  // The check is on who controls the target, and it ends the mission whatever the stock or the
  // weather.
  P(kBorder).InitController(foe_);
  CMission::UpdateMission(air);
  EXPECT_EQ(air.GetMission().type, MISSION_NONE) << "the target fell to the enemy";
  // The area, controller and weather are put back because the province outlives this test's
  // locals.
  P(kBorder).SetOwnerArea(nullptr);
  P(kBorder).InitController(own_);
  P(kBorder).SetWeather(0);
}

// Without the country's evaluations every score is 0: a strategic bombing falls back on the
// province at the drawn position less one, the other three on the first eligible one before it.
TEST_F(MissionExecutionTest, StrategicStrikesFallBackOnADrawnPosition) {
  AirBase(kHome);
  Area(kArea, {kEnemy, kRear});
  for (VLTMissionType type : {MISSION_STRATEGIC_BOMBARDMENT, MISSION_LOGISTICAL_STRIKE}) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
      SCOPED_TRACE(seed);
      Clear();
      // Seeding, drawing once and seeding again reveals the number that the mission code will draw
      // first. It is taken modulo 2 because the area has two provinces, and nothing between the
      // second seeding and the update may draw.
      vxsrand(seed);
      const int r = vxrand() % 2;
      vxsrand(seed);
      auto& air = Wing(own_, kHome, kHome);
      Give(air, type, kEnemy);
      CMission::UpdateMission(air);
      // r - 1 is -1 or 0 (the first province); below r is nothing or the first province.
      const std::vector<int> expected = r == 1 ? std::vector<int>{kEnemy} : std::vector<int>{};
      EXPECT_EQ(OrdersFor(air), expected);
    }
  }
}

TEST_F(MissionExecutionTest, TheSortieRule) {
  AirBase(kHome);
  auto& air = Wing(own_, kHome, kHome);
  // An hour at which the target lies in the night, and one in daylight.
  CDate night = CVXGame::GetCurrentDate(), day = night;
  for (int hour = 0; hour < 24; ++hour) {
    CDate at = CVXGame::GetCurrentDate();
    at.hour = static_cast<int16_t>(hour);
    (P(kEnemy).IsNight(at) ? night : day) = at;
  }
  // If all 24 hours were alike, one of the two would still hold the current date and be of the
  // same kind as the other; the day and night cases would then prove nothing.
  ASSERT_NE(P(kEnemy).IsNight(night), P(kEnemy).IsNight(day));
  const struct {
    const char* name;
    std::function<void()> set;
    bool sortie;
  } cases[] = {
      {"ready", [] {}, true},
      {"a war task at peace", [&] { own_->m_pDiplomacy->m_bAtWar = false; }, false},
      {"no mission", [&] { air.GetMission().type = MISSION_NONE; }, false},
      {"starting today", [&] { air.GetMission().startDate = CVXGame::GetCurrentDate(); }, false},
      {"ended",
       [&] {
         air.GetMission().endDate = CDate{0, 0, 0, 1937};
       },
       false},
      {"by day only, at night",
       [&] {
         // The clock is set to an hour of night in kEnemy and the wing is placed there too, so its
         // location and its target agree on the time of day.
         SetDate(night);
         air.GetMission().night = false;
         air.SetLocation(kEnemy);
       },
       false},
      {"by night only, by day",
       [&] {
         SetDate(day);
         air.GetMission().day = false;
         air.SetLocation(kEnemy);
       },
       false},
      {"by day only, by day",
       [&] {
         SetDate(day);
         air.GetMission().night = false;
         air.SetLocation(kEnemy);
       },
       true},
      {"out of fuel", [&] { air.Head().Get()->m_bNoFuel = true; }, false},
      {"worn out", [&] { air.Head().Get()->organisation = 10.0f; }, false},
      {"grounded where it stands", [&] { P(kHome).SetWeather(5); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One wing serves all cases, so mission, war, place, fuel, organisation, weather and date are
    // restored first. The case's own change must come last, or these resets would undo it.
    Give(air, MISSION_AIR_SUPERIORITY, kEnemy);
    own_->m_pDiplomacy->m_bAtWar = true;
    air.SetLocation(kHome);
    air.Head().Get()->m_bNoFuel = false;
    air.Head().Get()->organisation = 30.0f;
    P(kHome).SetWeather(0);
    SetDate(kStart);
    c.set();
    EXPECT_EQ(CMission::ShouldDoNewSubTask(air), c.sortie);
  }
}

TEST_F(MissionExecutionTest, TheHourlyPollTakesIdleUnitsOnTheHost) {
  auto& army = Troops(own_, kHome);
  Give(army, MISSION_ATTACK, kBorder);
  // A path that is not empty marks the unit as moving, which keeps the poll away from an attack.
  army.path.AddTail(kBorder);
  CMission::HourlyPoll(army);
  EXPECT_TRUE(OrdersFor(army).empty()) << "a moving unit is not polled";
  Give(army, MISSION_SUPPORT_ATTACK, kEnemy);
  // The path is still set, so this shows that a support attack is polled even on the march. No
  // battle exists in kEnemy, so the sub-task is cleared while the mission stays.
  army.GetMission().SetCurrentSubTaskLocal(SUBTASK_MOVE, kEnemy);
  CMission::HourlyPoll(army);
  // It was heading for a battle that is over: it halts.
  EXPECT_EQ(army.GetMission().subTask, SUBTASK_NONE) << "a support attack is polled";
  EXPECT_EQ(army.GetMission().type, MISSION_SUPPORT_ATTACK);
  army.path.RemoveAll();
  Give(army, MISSION_ATTACK, kBorder);
  CMission::HourlyPoll(army);
  // With the path emptied, the same attack now marches. The log was not cleared in between, so a
  // single entry also shows that the halted support attack sent no order.
  EXPECT_EQ(OrdersFor(army), std::vector<int>{kBorder});
}

}  // namespace
