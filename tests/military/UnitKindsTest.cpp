// The three unit kinds on a small world: marching along a path under the unit server, boarding
// and landing, air ranges, supply losses and the server's checks of who may order a unit.
#include <algorithm>
#include <string>
#include <vector>

#include "combat/CombatKinds.h"
#include "map/Terrain.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/UnitServer.h"
#include "politics/Building.h"
#include "session/EventClasses.h"
#include "session/EventHooks.h"
#include "session/Server.h"
#include "session/WorldLinks.h"
#include "tests/military/UnitsFixture.h"
#include "tests/session/QuietSession.h"

namespace {

// The country the session answers with when asked who sent a request. SetUp puts it back to -1,
// and the ownership test sets it to 2 and then to 1 between two otherwise equal orders.
int gRequester = -1;

// Lays four provinces out at known coordinates with even terrain and full roads, so that marching
// hours and air ranges can be worked out by hand. SetUp also makes the general server and the unit
// server. Orders go in through Move, time passes through RunUntil, and the arrival is an event the
// unit server has queued in between. The terrain costs and country control are process-wide
// tables, so they are saved here and written back in TearDown.
class UnitKindsTest : public UnitsFixture {
 protected:
  // Having neither owner nor controller, it serves as the place without supply, without an air
  // base and outside anyone's home ground.
  static constexpr int kOpen = 5;  // a land province nobody owns or controls

  void SetUp() override {
    UnitsFixture::SetUp();
    std::copy(std::begin(CTerrain::TerrainMoveCost), std::end(CTerrain::TerrainMoveCost),
              savedCosts_);
    // With a cost of 1 everywhere, a division's speed of 10 stays 10; forest alone differs, giving
    // 10 / 1.5 = 6.67.
    std::fill(std::begin(CTerrain::TerrainMoveCost), std::end(CTerrain::TerrainMoveCost), 1.0);
    CTerrain::TerrainMoveCost[TERRAIN_FOREST] = 1.5;
    std::copy(std::begin(gCountryControl), std::end(gCountryControl), savedControl_);
    // A province that already has an infrastructure building keeps it; the others get one at the
    // full level of 1.0.
    for (int id : {kHome, kBorder, kEnemy, kOpen})
      if (P(id).GetBuilding(PROJECT_INFRASTRUCTURE)->IsEmpty())
        P(id).SetBuilding(PROJECT_INFRASTRUCTURE, new CBuilding(PROJECT_INFRASTRUCTURE, id, 1.0f));
    // Distance is the coordinate difference / 100 × 0.66, so home to border and border to enemy
    // are 6.6 each. Moving a province here changes the expected hours in the march test.
    Place(kHome, 0, 0);
    Place(kBorder, 1000, 0);
    Place(kEnemy, 2000, 0);
    Place(kSea, 1000, 1000);
    Link(kBorder, kSea);
    // Home supplies the two own provinces.
    for (int id : {kHome, kBorder}) P(id).SetSupplier(kHome);
    // The speed test empties this pool and takes away the supplier to put the army out of supply.
    P(kHome).SetPool(CProvince::POOL_SUPPLIES, 100.0f);
    own_->m_TransportCapacity = 10;
    own_->m_TransportCapacityUsed = 0;
    gpServer = new CVXServer;
    gGlobal.m_pUnitServer = new CVXUnitServer;
    gRequester = -1;
    // The lambda captures nothing and reads the global at each call, so a test can change the
    // requester after SetUp has run.
    gWorldLinks.RequesterCountry = [](const CVXEvent*) { return gRequester; };
    // Midnight of the first day is the base of several expected values: the marching hours, the
    // twelve hour wait after a landing and the hour count in the experience rate. The arguments
    // are hour, day, month and year, with day and month counted from 0.
    SetDate(CDate{0, 0, 0, 1936});
  }

  void TearDown() override {
    // The ownership test points this at a session on its own stack, which is gone once the test
    // body returns. It is cleared before the units are destroyed so that nothing below can reach
    // the dead session.
    gpEventNetwork = nullptr;
    // The units go while both servers still exist; the servers follow in the reverse of the order
    // in which SetUp made them.
    units_.clear();
    delete gGlobal.m_pUnitServer;
    gGlobal.m_pUnitServer = nullptr;
    delete gpServer;
    gpServer = nullptr;
    std::copy(std::begin(savedCosts_), std::end(savedCosts_), CTerrain::TerrainMoveCost);
    std::copy(std::begin(savedControl_), std::end(savedControl_), gCountryControl);
    UnitsFixture::TearDown();
  }

  // Both points get the same position, so a distance does not depend on which of the two is
  // measured.
  static void Place(int id, int x, int y) { P(id).SetPoints(CMapPoint{x, y}, CMapPoint{x, y}); }

  static CVXUnitServer& Server() { return *gGlobal.m_pUnitServer; }

  // Hands the order straight to the unit server, past the scheduler and the router, so its effects
  // can be checked as soon as the call returns. The request lives on the stack and ends with the
  // call.
  static void Move(CVXUnit& unit, int province) {
    CVXUnitMoveAddDestEvent request(_CVXEVT_UNITMOVE_ADD_DEST_, UNIT_SERVER);
    request.GetBlock()->unit = unit.GetID();
    request.GetBlock()->province = static_cast<uint16_t>(province);
    request.GetBlock()->flag = 1;
    Server().Update(&request);
  }

  // The clock has to move first: ProcessAll handles what is due by the current date, and an
  // arrival set for a later hour stays queued.
  static void RunUntil(const CDate& date) {
    SetDate(date);
    gEventScheduler.ProcessAll();
  }

  static CDate After(const CDate& date, int hours) {
    CDate later = date;
    later.AddHours(hours);
    return later;
  }

  // Must hold at least as many entries as the table it saves, because std::copy writes the whole
  // source range without checking the destination.
  double savedCosts_[TERRAIN_COUNT] = {};
  int32_t savedControl_[COUNTRY_COUNT] = {};
};

// The march from home to the border: 6.6 map units apart, so the time is
// 660 × (2.4 − infrastructure) / speed, where the speed is the division's 10 over the terrain's
// cost, times a weather modifier, times the supply efficiency (1 + infrastructure) / 2, times 0.75.
TEST_F(UnitKindsTest, AnArmyArrivesAtTheHourItsStepTakes) {
  // The expected hours are cut down, not rounded: 924 / 7.5 = 123.2 gives 123, 924 / 5 = 184.8
  // gives 184, and 1254 / 5.625 = 222.9 gives 222. Rounding to the nearest hour would fail the
  // second and third cases.
  struct {
    const char* name;
    int terrain;
    int weather;
    int16_t weatherModifier;
    float infrastructure;
    int hours;
  } cases[] = {
      {"plains, clear, full roads: 924 / 7.5", TERRAIN_PLAINS, WEATHER_CLEAR, 0, 1.0f, 123},
      {"forest costs 1.5: 924 / 5", TERRAIN_FOREST, WEATHER_CLEAR, 0, 1.0f, 184},
      {"half roads: 1254 / 5.625", TERRAIN_PLAINS, WEATHER_CLEAR, 0, 0.5f, 222},
      {"rain halves the speed: 924 / 3.75", TERRAIN_PLAINS, WEATHER_RAINING, -50, 1.0f, 246},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both ends of the step get the same conditions, so the result does not depend on which
    // province the speed or the roads are taken from.
    for (int id : {kHome, kBorder}) {
      P(id).SetTerrain(c.terrain);
      P(id).SetWeather(c.weather);
      P(id).SetInfrastructure(c.infrastructure);
    }
    // The modifiers form one flat array with UNIT_MODIFIER_COUNT entries per division type, and
    // the weather picks the entry within the infantry's block. A value of -50 takes half the
    // speed: 7.5 becomes 3.75.
    const int row = CVXCountry::FindWeatherMoveModifier(c.weather);
    own_->m_UnitModifiers[DIV_INFANTRY * UNIT_MODIFIER_COUNT + row] = c.weatherModifier;
    const CDate start{0, 0, 0, 1936};
    SetDate(start);
    auto& army = Stand<CVXLandUnit>(own_, kHome);
    // The three numbers are the division's strength, organisation and speed; the speed of 10 is
    // the one the expected hours are built on.
    Add(army, DIV_INFANTRY, 100.0f, 30.0f, 10.0f);
    army.SetCountry(own_);
    Move(army, kBorder);
    ASSERT_EQ(army.GetNextProv(), kBorder);
    EXPECT_EQ(army.stepStartDate.GetHours(), start.GetHours());
    EXPECT_EQ(army.stepArrivalDate.GetHours(), start.GetHours() + c.hours);
    ASSERT_NE(army.scheduledServerUpdate, nullptr);
    // Stopping one hour short and then on the hour pins the arrival from both sides. For the first
    // case the army is still at home at hour 122 and at the border at hour 123.
    RunUntil(After(start, c.hours - 1));
    EXPECT_EQ(army.GetLocation(), kHome) << "an hour early it still marches";
    RunUntil(After(start, c.hours));
    EXPECT_EQ(army.GetLocation(), kBorder);
    EXPECT_FALSE(army.IsMoving());
    EXPECT_TRUE(P(kBorder).GetUnitList().Contains(&army));
    EXPECT_FALSE(P(kHome).GetUnitList().Contains(&army));
    // The modifier belongs to the country, not to the army, so it would carry over into the next
    // case. Taking the army off the border likewise leaves that province as the next case expects
    // it.
    own_->m_UnitModifiers[DIV_INFANTRY * UNIT_MODIFIER_COUNT + row] = 0;
    P(kBorder).RemoveUnit(&army);
  }
}

TEST_F(UnitKindsTest, TirednessLackOfSupplyAndRetreatInTheLandSpeed) {
  auto& army = Stand<CVXLandUnit>(own_, kHome);
  Add(army, DIV_INFANTRY, 100.0f, 30.0f, 10.0f);
  army.SetCountry(own_);
  EXPECT_FLOAT_EQ(army.GetMovementSpeed(P(kBorder)), 7.5f) << "10 × 0.75";
  army.Head().Get()->organisation = 0.5f;
  EXPECT_FLOAT_EQ(army.GetMovementSpeed(P(kBorder)), 3.75f) << "tired: half speed";
  P(kHome).SetPool(CProvince::POOL_SUPPLIES, 0.0f);
  P(kHome).SetSupplier(0);
  // The lower limit of 1 applies before the factor of 0.75: 10 × 0.5 × 0.1 = 0.5 is raised to 1,
  // and 1 × 0.75 = 0.75. Limiting the final product instead would give 1.
  EXPECT_FLOAT_EQ(army.GetMovementSpeed(P(kBorder)), 0.75f) << "10 × 0.5 × 0.1 is below 1";
  army.isRetreating = true;
  EXPECT_FLOAT_EQ(army.GetMovementSpeed(P(kBorder)), 7.5f) << "a retreat is never slowed";
  auto& empty = Stand<CVXLandUnit>(own_, kHome);
  // An army without divisions has no speed to start from and gets a plain 1, without the factor of
  // 0.75.
  EXPECT_FLOAT_EQ(empty.GetMovementSpeed(P(kBorder)), 1.0f);
}

TEST_F(UnitKindsTest, ArmiesBoardTheFleetTheyLeaveTheLeastRoomInButSomeRoom) {
  // Two places and three: an army of two divisions would fill the first to the last place.
  auto& exact = Stand<CVXNavalUnit>(own_, kSea);
  for (int i = 0; i < 2; ++i) Add<CNavalDivision>(exact, DIV_TRANSPORT);
  auto& roomy = Stand<CVXNavalUnit>(own_, kSea);
  for (int i = 0; i < 3; ++i) Add<CNavalDivision>(roomy, DIV_TRANSPORT);
  auto& army = Stand<CVXLandUnit>(own_, kBorder);
  for (int i = 0; i < 2; ++i) Add(army, DIV_INFANTRY);
  ASSERT_EQ(army.GetWeight(), 2);
  CVXUnitList fleets;
  // The fleet that would be filled exactly comes first, so simply taking the first fleet with
  // enough places would fail the test. The army weighs 2: the first fleet would have 0 places
  // left, the second has 1.
  fleets.AddTail(&exact);
  fleets.AddTail(&roomy);
  CVXUnitList armies;
  armies.AddTail(&army);
  Server().LoadArmies(fleets, armies);
  EXPECT_EQ(army.carryingFleet, &roomy);
}

TEST_F(UnitKindsTest, AFleetTakesAnArmyAboardAndLandsIt) {
  auto& fleet = Stand<CVXNavalUnit>(own_, kSea);
  for (int i = 0; i < 3; ++i) Add<CNavalDivision>(fleet, DIV_TRANSPORT);
  auto& army = Stand<CVXLandUnit>(own_, kBorder);
  for (int i = 0; i < 2; ++i) {
    // Two divisions at 1.0 supplies and 0.5 fuel make 2.0 and 1.0 a day for the army, which are
    // the figures multiplied by seven at the landing below.
    CDivision& d = Add(army, DIV_INFANTRY, 100.0f, 30.0f, 10.0f);
    d.supplyconsumption = 1.0f;
    d.fuelconsumption = 0.5f;
  }
  CVXUnitList sea;
  for (auto it = P(kSea).GetUnitList().Head(); !it.IsNone(); it = it.Next()) sea.AddTail(it.Get());
  ASSERT_TRUE(sea.CanLoadArmy(army));
  Server().LoadArmy(sea, army);
  EXPECT_EQ(army.carryingFleet, &fleet);
  // While it is carried an army stands in no province: its location is 0, the province's list has
  // dropped it, and carryingFleet is the link that tells where it is.
  EXPECT_EQ(army.GetLocation(), 0);
  EXPECT_FALSE(P(kBorder).GetUnitList().Contains(&army));
  EXPECT_EQ(fleet.GetUsedTPC(), 2);
  EXPECT_EQ(fleet.GetFreeTPC(), 1);
  auto& big = Stand<CVXLandUnit>(own_, kBorder);
  for (int i = 0; i < 2; ++i) Add(big, DIV_INFANTRY);
  EXPECT_FALSE(sea.CanLoadArmy(big)) << "two divisions do not fit into one free place";

  // Landing on a sea-transport mission: a week of fuel and supplies goes ashore with the army,
  // as far as the stocks reach, and every division's organisation is halved.
  own_->m_Oil = 5.0f;
  own_->m_Supplies = 100.0f;
  fleet.GetMission().type = MISSION_SEA_TRANSPORT;
  // The fixture sets no pools for the border province, so the amounts before the landing are noted
  // and the test checks what was added: 5 fuel and 14 supplies.
  const float oilPool = P(kBorder).GetPool(CProvince::POOL_OIL);
  const float suppliesPool = P(kBorder).GetPool(CProvince::POOL_SUPPLIES);
  // Passing the fleet makes this a landing from that fleet, and its mission type must already be
  // set, since the goods brought ashore and the loss of organisation belong to a sea transport.
  army.SetInProvince(kBorder, &fleet);
  EXPECT_EQ(army.GetLocation(), kBorder);
  EXPECT_EQ(army.carryingFleet, nullptr);
  EXPECT_FALSE(fleet.HasTroopsOn());
  EXPECT_FLOAT_EQ(own_->m_Oil, 0.0f) << "7 × 1.0 fuel capped by the stock of 5";
  EXPECT_FLOAT_EQ(own_->m_Supplies, 86.0f) << "7 × 2.0 supplies";
  EXPECT_FLOAT_EQ(P(kBorder).GetPool(CProvince::POOL_OIL), oilPool + 5.0f);
  EXPECT_FLOAT_EQ(P(kBorder).GetPool(CProvince::POOL_SUPPLIES), suppliesPool + 14.0f);
  for (auto it = army.Head(); !it.IsNone(); it = it.Next())
    EXPECT_FLOAT_EQ(it.Get()->organisation, 15.0f);
  // This entry is the wait after a landing in hours. The army landed at hour 0, so with 12 it may
  // not attack at once but may at hour 12 exactly. The value is shared by the whole program and is
  // put back at the end; an ASSERT added in between would leave the test early and skip that.
  const float delay = gGlobal.m_CombatVars[40];
  gGlobal.m_CombatVars[40] = 12.0f;
  EXPECT_FALSE(army.MayAttack()) << "a landed army waits before it attacks";
  SetDate(CDate{12, 0, 0, 1936});
  EXPECT_TRUE(army.MayAttack());
  gGlobal.m_CombatVars[40] = delay;
}

TEST_F(UnitKindsTest, AnAirUnitFliesWithinItsRangeAndRebasesThreeTimesAsFar) {
  auto& air = Stand<CVXAirUnit>(own_, kHome);
  air.SetBase(kHome);
  CAirDivision& wing = Add<CAirDivision>(air, DIV_INTERCEPTOR);
  // A wing's range is in hundredths of a map unit: 500 gives the unit a range of 5.0, and three
  // times that, 15.0, for rebasing. The positions below lie just inside and just outside these two
  // limits.
  wing.range = 500.0f;
  EXPECT_FLOAT_EQ(air.GetRange(), 5.0f);
  // Distances: x / 100 × 0.66.
  Place(kOpen, 757, 0);  // 4.996
  EXPECT_TRUE(air.WithinRange(P(kOpen)));
  Place(kOpen, 760, 0);  // 5.016
  EXPECT_FALSE(air.WithinRange(P(kOpen)));
  EXPECT_TRUE(air.WithinRebaseRange(P(kOpen)));
  Place(kOpen, 2272, 0);  // 14.995
  EXPECT_TRUE(air.WithinRebaseRange(P(kOpen)));
  Place(kOpen, 2300, 0);  // 15.18
  EXPECT_FALSE(air.WithinRebaseRange(P(kOpen)));
}

TEST_F(UnitKindsTest, ParatroopersTakeTheCapacityOfTheTransportWings) {
  auto& air = Stand<CVXAirUnit>(own_, kHome);
  // Two wings carrying 2 each give a capacity of 4. Three paratrooper divisions leave 1, and all 4
  // are free again once the army is taken off.
  for (int i = 0; i < 2; ++i) Add<CAirDivision>(air, DIV_TRANSPORT_PLANE).transportcapability = 2;
  auto& army = Stand<CVXLandUnit>(own_, kHome);
  for (int i = 0; i < 3; ++i) Add(army, DIV_PARATROOPER);
  ASSERT_TRUE(air.CanAddParatrooper(&army));
  air.AddParatrooper(&army);
  EXPECT_EQ(air.GetAvailableCapacity(), 1);
  EXPECT_EQ(army.GetLocation(), 0);
  EXPECT_EQ(army.carryingAir, &air);
  // Every wing is set just below the limit and then exactly on it, which shows that 60 itself is
  // enough.
  for (auto it = air.Head(); !it.IsNone(); it = it.Next()) it.Get()->organisation = 59.0f;
  EXPECT_FALSE(air.CanParadrop()) << "a wing below its default organisation of 60";
  for (auto it = air.Head(); !it.IsNone(); it = it.Next()) it.Get()->organisation = 60.0f;
  EXPECT_TRUE(air.CanParadrop());
  air.RemoveParatrooper(&army);
  EXPECT_EQ(army.GetLocation(), kHome);
  EXPECT_EQ(air.GetAvailableCapacity(), 4);
}

// One division of 1.2 out of supply in a province without attrition: 0.7 at the end of the day,
// so the division is gone and the owner's machine asks for the unit's deletion.
TEST_F(UnitKindsTest, AnUnsuppliedArmyWastesAwayAndIsDeleted) {
  // Set to 1, the country has a player on this machine; the fleet test below uses 0 for the
  // computer. TearDown writes the old table back.
  gCountryControl[1] = 1;  // played here
  auto& army = Stand<CVXLandUnit>(own_, kOpen);
  CDivision& d = Add(army, DIV_INFANTRY, 1.2f, 30.0f);
  d.max_strength = 100.0f;
  army.CheckSupply();
  EXPECT_TRUE(army.IsEmpty());
  EXPECT_TRUE(army.diedOfAttrition);
  // CheckSupply does not delete the unit itself. It queues a request addressed to the owning
  // country, and Peek looks at that request without taking it off the queue.
  CVXEvent* request = gEventScheduler.Peek();
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->GetType(), static_cast<unsigned>(_CVXEVT_UNITDELETE_));
  EXPECT_EQ(request->GetReceiver(), CVXID(ID_COUNTRY, 1));
}

TEST_F(UnitKindsTest, FleetsOfComputerPlayersLoseNothingOutOfSupply) {
  struct {
    int control;
    float strength;
  } cases[] = {{0, 50.0f}, {1, 49.5f}};
  for (const auto& c : cases) {
    gCountryControl[1] = c.control;
    auto& fleet = Stand<CVXNavalUnit>(own_, kSea);
    // Supply for a fleet is looked up at its base and not at the sea it stands in, so a base in
    // the open province cuts it off. The played country's fleet then drops from 50 to 49.5.
    fleet.SetBase(kOpen);  // no supply there
    Add<CNavalDivision>(fleet, DIV_DESTROYER, 50.0f);
    fleet.CheckSupply();
    EXPECT_FLOAT_EQ(fleet.Head().Get()->strength, c.strength);
  }
}

// Requests to move a unit are obeyed for its owner's player only.
TEST_F(UnitKindsTest, AClientsRequestForAnotherCountrysUnitIsDropped) {
  QuietSession session;  // a host whose every player plays country 1
  session.hostPlayer = true;
  session.playerCountry = 1;
  gpEventNetwork = &session;
  auto& army = Stand<CVXLandUnit>(own_, kHome);
  Add(army, DIV_INFANTRY, 100.0f, 30.0f, 10.0f);
  // The two orders are identical and differ only in who asks. The first comes from country 2 for a
  // unit of country 1 and leaves no path behind; the second shows that the order itself was valid.
  gRequester = 2;
  Move(army, kBorder);
  EXPECT_FALSE(army.IsMoving());
  gRequester = 1;
  Move(army, kBorder);
  EXPECT_TRUE(army.IsMoving());
}

TEST_F(UnitKindsTest, TheRouterReachesTheUnitServer) {
  auto& army = Stand<CVXLandUnit>(own_, kHome);
  Add(army, DIV_INFANTRY, 100.0f, 30.0f, 10.0f);
  // Unlike in Move, the request is made with new and handed over to ProcessLocalEvent; the test
  // neither deletes it nor touches it afterwards.
  auto* request = new CVXUnitMoveAddDestEvent(_CVXEVT_UNITMOVE_ADD_DEST_, UNIT_SERVER);
  request->GetBlock()->unit = army.GetID();
  request->GetBlock()->province = kBorder;
  request->GetBlock()->flag = 1;
  ProcessLocalEvent(request);
  EXPECT_EQ(army.GetNextProv(), kBorder);
}

TEST_F(UnitKindsTest, AGameMakesAndDeletesTheUnitAndLeaderServers) {
  // The server made by SetUp goes first, so that the pointer found after CreateDomainServers is
  // one which that call has made.
  delete gGlobal.m_pUnitServer;
  gGlobal.m_pUnitServer = nullptr;
  CreateDomainServers();
  EXPECT_NE(gGlobal.m_pUnitServer, nullptr);
  EXPECT_NE(gGlobal.m_pLeaderServer, nullptr);
  DeleteDomainServers();
  EXPECT_EQ(gGlobal.m_pUnitServer, nullptr);
  EXPECT_EQ(gGlobal.m_pLeaderServer, nullptr);
  // Puts back the state SetUp left, so that the units are torn down with a unit server in place as
  // in the other tests.
  gGlobal.m_pUnitServer = new CVXUnitServer;
}

// An enemy in the province ahead holds the step hour by hour; once it has gone the step ends.
TEST_F(UnitKindsTest, AnArmyWaitsWhileAnEnemyHoldsTheProvinceAhead) {
  auto& army = Stand<CVXLandUnit>(own_, kBorder);
  Add(army, DIV_INFANTRY, 100.0f, 30.0f, 10.0f);
  army.SetCountry(own_);
  auto& enemy = Stand<CVXLandUnit>(foe_, kEnemy);
  Add(enemy, DIV_INFANTRY);
  Move(army, kEnemy);
  ASSERT_EQ(army.GetNextProv(), kEnemy);
  // A copy, because the checks below count from the first planned arrival while the army's own
  // step is being held up.
  const CDate arrival = army.stepArrivalDate;
  RunUntil(arrival);
  EXPECT_EQ(army.GetLocation(), kBorder);
  ASSERT_NE(army.scheduledServerUpdate, nullptr);
  // The blocked step is armed again for one hour later instead of being dropped, so the army needs
  // no new order to go on.
  EXPECT_EQ(army.scheduledServerUpdate->GetDate().GetHours(), arrival.GetHours() + 1);
  RunUntil(After(arrival, 1));
  EXPECT_EQ(army.GetLocation(), kBorder) << "still there";
  P(kEnemy).RemoveUnit(&enemy);
  RunUntil(After(arrival, 2));
  EXPECT_EQ(army.GetLocation(), kEnemy);
}

TEST_F(UnitKindsTest, ARetreatingArmyWithEnemiesAheadIsLost) {
  auto& army = Stand<CVXLandUnit>(own_, kBorder);
  Add(army, DIV_INFANTRY, 100.0f, 30.0f, 10.0f);
  army.SetCountry(own_);
  auto& enemy = Stand<CVXLandUnit>(foe_, kEnemy);
  Add(enemy, DIV_INFANTRY);
  Move(army, kEnemy);
  army.isRetreating = true;
  // Drops the arrival that Move had queued. Whatever Peek finds afterwards must therefore come
  // from the arrival event handed to the server by hand below.
  gEventScheduler.Erase();
  CVXUnitServerMoveUpdateEvent arrived(_CVXEVT_UNITSERVERUPDATE_, UNIT_SERVER);
  arrived.GetBlock()->unit = army.GetID();
  arrived.GetBlock()->province = kEnemy;
  Server().Update(&arrived);
  CVXEvent* request = gEventScheduler.Peek();
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->GetType(), static_cast<unsigned>(_CVXEVT_UNITDELETE_));
  EXPECT_EQ(request->GetReceiver(), CVXID(ID_COUNTRY, 1));
}

TEST_F(UnitKindsTest, ARepeatedOrderKeepsTheStepUnderWay) {
  auto& army = Stand<CVXLandUnit>(own_, kHome);
  Add(army, DIV_INFANTRY, 100.0f, 30.0f, 10.0f);
  army.SetCountry(own_);
  Move(army, kBorder);
  const int arrival = army.stepArrivalDate.GetHours();
  // Comparing the pointer as well as the hour shows that the queued arrival was left alone and not
  // replaced by an equal one. A path of one step shows that the same destination was not added
  // twice.
  CVXEvent* armed = army.scheduledServerUpdate;
  SetDate(CDate{5, 0, 0, 1936});
  Move(army, kBorder);
  EXPECT_EQ(army.stepArrivalDate.GetHours(), arrival);
  EXPECT_EQ(army.scheduledServerUpdate, armed);
  EXPECT_EQ(army.path.GetSize(), 1);
}

TEST_F(UnitKindsTest, AGarrisonNeverGetsAnywhereInTheEstimate) {
  auto& army = Stand<CVXLandUnit>(own_, kHome);
  Add(army, DIV_GARRISON);
  // The estimate answers with this huge number instead of an error, so a garrison's march looks
  // endlessly long to whoever compares times.
  EXPECT_EQ(Server().GetEstimatedMovementTime(&army, kHome, kBorder), 10000000);
}

// At rest in an enemy's province a retreating army with half its organisation or more rallies;
// below that the host deletes it.
TEST_F(UnitKindsTest, ARetreatEndsInARallyOrInLoss) {
  SetDate(CDate{5, 0, 0, 1936});
  auto& rallies = Stand<CVXLandUnit>(own_, kEnemy);
  Add(rallies, DIV_INFANTRY, 100.0f, 48.0f);  // 0.8 of 60
  rallies.isRetreating = true;
  auto& lost = Stand<CVXLandUnit>(own_, kEnemy);
  Add(lost, DIV_INFANTRY, 100.0f, 12.0f);  // 0.2 of 60
  lost.isRetreating = true;
  gEventScheduler.Erase();
  // One event serves both armies although it is addressed to the first: Update is called directly,
  // so the receiver plays no part in the delivery.
  CVXTimeEvent hour(_CVXEVT_TIMER_HOUR_, rallies.GetID());
  rallies.Update(&hour);
  EXPECT_FALSE(rallies.isRetreating);
  EXPECT_TRUE(gEventScheduler.IsQueueEmpty());
  lost.Update(&hour);
  EXPECT_TRUE(lost.isRetreating);
  CVXEvent* request = gEventScheduler.Peek();
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->GetType(), static_cast<unsigned>(_CVXEVT_UNITDELETE_));
}

// Each hour an army standing in a province of its owner takes it as its home; elsewhere it keeps
// the home it had, also when the province it stands in and took as home has passed to another
// owner since.
TEST_F(UnitKindsTest, TheHourMovesOrKeepsTheHome) {
  struct {
    const char* name;
    int stand;  // where the army stands
    int home;   // its home before the hour
    bool lost;  // the province it stands in has passed to the foe since
    int expected;
  } cases[] = {
      {"at its home, still its owner's", kHome, kHome, false, kHome},
      {"at its home, now the foe's", kHome, kHome, true, kHome},
      {"in another province of its owner", kBorder, kHome, false, kBorder},
      {"in a province of its owner just lost", kBorder, kHome, true, kHome},
      {"in a province nobody owns", kOpen, kBorder, false, kBorder},
  };
  SetDate(CDate{5, 0, 0, 1936});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same owners, since the one before may have given a province to the
    // foe. The loss has to come after these lines or it would be undone.
    P(kHome).SetOwner(own_);
    P(kBorder).SetOwner(own_);
    P(kEnemy).SetOwner(foe_);
    if (c.lost) P(c.stand).SetOwner(foe_);
    auto& army = Stand<CVXLandUnit>(own_, c.stand);
    Add(army, DIV_INFANTRY);
    army.lastHomeProvince = c.home;
    gEventScheduler.Erase();
    CVXTimeEvent hour(_CVXEVT_TIMER_HOUR_, army.GetID());
    army.Update(&hour);
    EXPECT_EQ(army.lastHomeProvince, c.expected);
  }
  for (int id : {kHome, kBorder, kEnemy}) P(id).SetOwner(nullptr);
}

// rate = ((hours + divisions) mod 6 + 1 + bonus) / 100; 1936-01-01 00:00 is 16,727,040 hours,
// which with one division gives 16,727,041 mod 6 = 1, so the rate is (2 + bonus) / 100.
TEST_F(UnitKindsTest, ExperienceBonusesByBattleLevel) {
  const float saved[5] = {gGlobal.m_CombatVars[0], gGlobal.m_CombatVars[1], gGlobal.m_CombatVars[2],
                          gGlobal.m_CombatVars[3], gGlobal.m_CombatVars[4]};
  // With each of the five bonuses at 1, the gain tells how many of them a battle level collects:
  // level 11 gets three, (2 + 3) / 100 = 0.05, levels 12 and 13 get four, and level 2 gets none.
  for (int i = 0; i < 5; ++i) gGlobal.m_CombatVars[i] = 1.0f;
  struct {
    int level;
    float gain;
  } cases[] = {{11, 0.05f}, {12, 0.06f}, {13, 0.06f}, {2, 0.02f}};
  for (const auto& c : cases) {
    auto& army = Stand<CVXLandUnit>(own_, kHome);
    // Exactly one division: a second would shift the remainder to 2 and raise every expected gain
    // by 0.01.
    CDivision& d = Add(army, DIV_INFANTRY);
    d.experience = 0.0f;
    CVXIntEvent gain(_CVXEVT_GAIN_UNIT_EXP_, army.GetID());
    gain.GetBlock()->value = c.level;
    EXPECT_EQ(army.Update(&gain), 3);
    EXPECT_FLOAT_EQ(d.experience, c.gain) << "level " << c.level;
  }
  for (int i = 0; i < 5; ++i) gGlobal.m_CombatVars[i] = saved[i];
}

// An air unit standing at its base is deleted by the host once an event has been handled where
// the enemy holds the base, whether the event was the hour, the tick or another one (a change of
// original owner to its own country); at a base its own country holds it stays.
TEST_F(UnitKindsTest, AnAirUnitAtABaseTheEnemyHoldsIsDeletedAfterAnyEvent) {
  SetDate(CDate{5, 0, 0, 1936});
  const struct {
    const char* name;
    unsigned type;
  } events[] = {
      {"the hour", _CVXEVT_TIMER_HOUR_},
      {"the tick", _CVXEVT_TIMER_TICK_LOOP_},
      {"a new original owner", _CVXEVT_SET_ORIGINAL_OWNER_},
  };
  for (const auto& e : events) {
    for (const int base : {kEnemy, kHome}) {
      SCOPED_TRACE(std::string(e.name) + (base == kEnemy ? ", the enemy's base" : ", its own"));
      auto& wing = Stand<CVXAirUnit>(own_, base);
      wing.baseProvince = base;
      gEventScheduler.Erase();
      // The same event class carries all three types. The country in its block matters for the
      // change of original owner, where 1 is the unit's own country.
      CVXUnitControlEvent event(e.type, wing.GetID());
      event.GetBlock()->country = 1;
      wing.Update(&event);
      const CVXEvent* request = gEventScheduler.Peek();
      const bool deleted =
          request != nullptr && request->GetType() == static_cast<unsigned>(_CVXEVT_UNITDELETE_);
      EXPECT_EQ(deleted, base == kEnemy);
      // The next round uses the same two provinces, so the wing is taken off the list before
      // another is put there.
      P(base).GetUnitList().Remove(&wing);
    }
  }
  gEventScheduler.Erase();
}

TEST_F(UnitKindsTest, AUnitBeingDeletedIgnoresEveryEvent) {
  auto& army = Stand<CVXLandUnit>(own_, kHome);
  army.isBeingDeleted = true;
  CVXPatrolEvent patrol(_CVXEVT_UNIT_PATROL_, army.GetID());
  patrol.GetBlock()->flag = 1;
  // Update returns 0 for an event that was ignored and 3 once the same event has been handled, so
  // the result and the flag are checked together.
  EXPECT_EQ(army.Update(&patrol), 0);
  EXPECT_FALSE(army.isPatrolling);
  army.isBeingDeleted = false;
  EXPECT_EQ(army.Update(&patrol), 3);
  EXPECT_TRUE(army.isPatrolling);
}

// Whom a fleet engages, by its kind and the two fleets' sizes (a mixed enemy is a carrier, a
// submarine and a destroyer in turn).
constexpr VLTDivisionType kMixed = DIV_NONE;
// Dealt out by index modulo 3, so a mixed enemy of four is a carrier, a submarine, a destroyer and
// a second carrier.
constexpr VLTDivisionType kMix[3] = {DIV_CARRIER, DIV_SUBMARINE, DIV_DESTROYER};
TEST_F(UnitKindsTest, FleetsChooseTheirFightsByKindAndSize) {
  auto fleet = [this](CVXCountry* owner, VLTDivisionType type, int ships) -> CVXNavalUnit& {
    auto& made = Stand<CVXNavalUnit>(owner, kSea);
    for (int i = 0; i < ships; ++i) Add<CNavalDivision>(made, type);
    return made;
  };
  // The pairs sit on either side of a limit: three battleships take on up to three mixed ships,
  // but up to six destroyers, twice their own number. Destroyers go for submarines even at 3
  // against 9, and transports do not attack even at 4 against 1.
  struct {
    VLTDivisionType ours;
    int n;
    VLTDivisionType theirs;
    int m;
    bool attack;
  } cases[] = {
      {DIV_DESTROYER, 3, DIV_SUBMARINE, 9, true},   {DIV_BATTLESHIP, 3, kMixed, 3, true},
      {DIV_BATTLESHIP, 3, kMixed, 4, false},        {DIV_BATTLESHIP, 3, DIV_DESTROYER, 6, true},
      {DIV_BATTLESHIP, 3, DIV_DESTROYER, 7, false}, {DIV_TRANSPORT, 4, DIV_TRANSPORT, 1, false},
  };
  for (const auto& c : cases) {
    CVXNavalUnit& ours = fleet(own_, c.ours, c.n);
    // Made with no ships, so the type given here has no effect; the loop below adds the real ones.
    CVXNavalUnit& theirs = fleet(foe_, c.theirs == kMixed ? DIV_BATTLESHIP : c.theirs, 0);
    for (int i = 0; i < c.m; ++i)
      Add<CNavalDivision>(theirs, c.theirs == kMixed ? kMix[i % 3] : c.theirs);
    EXPECT_EQ(ours.ShouldAttack(&theirs), c.attack) << c.n << " against " << c.m;
  }
  CVXNavalUnit& friendly = fleet(own_, DIV_TRANSPORT, 1);
  EXPECT_FALSE(fleet(own_, DIV_BATTLESHIP, 5).ShouldAttack(&friendly)) << "never a friend";
}

TEST_F(UnitKindsTest, CombinedArmsOfAFleet) {
  auto& fleet = Stand<CVXNavalUnit>(own_, kSea);
  for (VLTDivisionType t : {DIV_CARRIER, DIV_LIGHT_CRUISER, DIV_HEAVY_CRUISER, DIV_BATTLESHIP})
    Add<CNavalDivision>(fleet, t);
  // The full level is expected only when the commander can lead all four ships, and his limit is
  // not set by this test.
  if (fleet.GetCommander()->GetCommandMax() >= 4) {
    EXPECT_FLOAT_EQ(fleet.CalcCombinedArmsLevel(DIV_NONE, nullptr), 1.0f);
  }
  auto& other = Stand<CVXNavalUnit>(own_, kSea);
  for (VLTDivisionType t : {DIV_CARRIER, DIV_CARRIER, DIV_LIGHT_CRUISER, DIV_HEAVY_CRUISER})
    Add<CNavalDivision>(other, t);
  // Four ships again, but a second carrier has taken the battleship's place, and the level falls
  // to nothing.
  EXPECT_FLOAT_EQ(other.CalcCombinedArmsLevel(DIV_NONE, nullptr), 0.0f);
}

TEST_F(UnitKindsTest, AFleetOnSeaTransportNeverDetects) {
  auto& fleet = Stand<CVXNavalUnit>(own_, kSea);
  CNavalDivision& ship = Add<CNavalDivision>(fleet, DIV_DESTROYER);
  ship.surfacedetectioncapability = 1000.0f;
  auto& target = Stand<CVXNavalUnit>(foe_, kSea);
  Add<CNavalDivision>(target, DIV_BATTLESHIP).visibility = 1000.0f;
  fleet.GetMission().type = MISSION_SEA_TRANSPORT;
  EXPECT_FALSE(fleet.TryDetect(&target));
  fleet.GetMission().type = MISSION_NONE;
  // Active by day and by night, so the hour cannot keep the fleet from looking. The huge values
  // put the chance far above certainty, which makes a random roll predictable.
  fleet.GetMission().day = fleet.GetMission().night = true;
  EXPECT_TRUE(fleet.TryDetect(&target)) << "a chance of 250,000 in 10,000";
}

TEST_F(UnitKindsTest, AnArmysTypeFollowsItsDivisions) {
  struct {
    std::vector<VLTDivisionType> divisions;
    VLTDivisionType type;
  } cases[] = {
      {{}, DIV_GARRISON},
      {{DIV_INFANTRY, DIV_CAVALRY}, DIV_NONE},
      {{DIV_INFANTRY, DIV_INFANTRY}, DIV_INFANTRY},
      {{DIV_MOTORIZED, DIV_ARMOR, DIV_LIGHT_ARMOR}, DIV_MECHANIZED},
      {{DIV_MILITIA}, DIV_MILITIA},
  };
  for (const auto& c : cases) {
    auto& army = Stand<CVXLandUnit>(own_, kHome);
    for (VLTDivisionType t : c.divisions) Add(army, t);
    EXPECT_EQ(army.GetUnitType(), c.type);
  }
}

// An army attacking from its own province into a neighbour falls back where it stands; without a
// battle elsewhere it takes the best neighbour, and a sea where its fleets wait is a way out.
TEST_F(UnitKindsTest, WhereAnArmyRetreatsTo) {
  auto& army = Stand<CVXLandUnit>(own_, kBorder);
  Add(army, DIV_INFANTRY);
  CVXLandCombat attack(P(kEnemy), CVXDynamicObject::GetUniqueDynamicID());
  army.combats.AddTail(&attack);
  EXPECT_EQ(army.GetRetreatProvinceID(false), kBorder);
  // The battle is a local object and the army outlives it, so the army must let go of it before
  // the test ends. It also clears the way for the case without a battle.
  army.combats.RemoveAll();
  EXPECT_EQ(army.GetRetreatProvinceID(false), kHome) << "own ground behind the front";

  // Cut off: home is the enemy's now, and a fleet with room waits at sea.
  P(kHome).InitController(foe_);
  auto& fleet = Stand<CVXNavalUnit>(own_, kSea);
  Add<CNavalDivision>(fleet, DIV_TRANSPORT);
  EXPECT_EQ(army.GetRetreatProvinceID(false), kSea);
  // Control of a province is not part of the army and would otherwise stay with the foe after this
  // test.
  P(kHome).InitController(own_);
}

}  // namespace

namespace {

TEST_F(UnitKindsTest, BasesKeepTheIdsOfTheUnitsBasedThere) {
  P(kHome).SetBuilding(PROJECT_AIR_BASE, CBuilding::Make(PROJECT_AIR_BASE, kHome));
  P(kBorder).SetBuilding(PROJECT_AIR_BASE, CBuilding::Make(PROJECT_AIR_BASE, kBorder));
  P(kHome).SetBuilding(PROJECT_NAVAL_BASE, CBuilding::Make(PROJECT_NAVAL_BASE, kHome));
  auto* home = dynamic_cast<CAirBase*>(P(kHome).GetAirBase());
  auto* border = dynamic_cast<CAirBase*>(P(kBorder).GetAirBase());
  auto* port = dynamic_cast<CNavalBase*>(P(kHome).GetNavalBase());
  // A cast to the wrong building class gives null, so the test stops here before the lists are
  // read through these pointers.
  ASSERT_TRUE(home && border && port);

  auto& air = Stand<CVXAirUnit>(own_, kHome);
  air.SetBase(kHome);
  EXPECT_TRUE(home->m_Units.Contains(air.GetID()));
  air.SetBase(kBorder);
  EXPECT_FALSE(home->m_Units.Contains(air.GetID())) << "off the old base";
  EXPECT_TRUE(border->m_Units.Contains(air.GetID()));
  // Leaving the old base does not depend on the new one having a building: the unit is struck off
  // the border's list although no other list takes it up.
  air.SetBase(kOpen);  // no air base there
  EXPECT_EQ(border->m_Units.GetSize(), 0);

  auto& fleet = Stand<CVXNavalUnit>(own_, kSea);
  fleet.SetBase(kHome);
  EXPECT_TRUE(port->m_Units.Contains(fleet.GetID()));
  // A base of 0 means none, and the port must drop the id in this case too.
  fleet.SetBase(0);
  EXPECT_EQ(port->m_Units.GetSize(), 0);
}

}  // namespace
