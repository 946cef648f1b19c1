// A country's handling of battle results and changes of hands: the won battle's messages with
// the list of sunk ships, the war score, cores, victory points, a new owner, and a unit changing
// sides with the fleet's cargo.
#include <gtest/gtest.h>

#include <string>

#include "country/CountryDB.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Port.h"
#include "politics/Building.h"
#include "politics/Construction.h"
#include "politics/War.h"
#include "session/WorldLinks.h"
#include "tests/combat/CombatFixture.h"

namespace {

// One call of the message hook, copied into strings of its own, so that a test can compare the
// texts after the handler has returned. The hook's last argument, an int, is not kept.
struct Shown {
  int type, country;
  std::string a, b, c, d, e;
};

// The hook installed by SetUp captures nothing, so it reaches the recorded messages through this
// function-local static. The list outlives a single test, which is why SetUp clears it.
std::vector<Shown>& ShownMessages() {
  static std::vector<Shown> shown;
  return shown;
}

// Adds a war between countries 1 and 2 and a recording message hook to the combat world. Tests
// send an event addressed to country 1 and then read the messages, the war score or the changed
// province and units.
class CountryBattles : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    ShownMessages().clear();
    // The hook is global: without this copy and its return in TearDown, later tests would go on
    // writing into this recorder.
    savedShow_ = gWorldLinks.ShowMessage;
    gWorldLinks.ShowMessage = [](int type, int country, const char* a, const char* b, const char* c,
                                 const char* d, const char* e, int) {
      // Building a std::string from a null pointer is undefined, so a text that was not given is
      // recorded as an empty one.
      ShownMessages().push_back(
          {type, country, a ? a : "", b ? b : "", c ? c : "", d ? d : "", e ? e : ""});
    };
    Text("MESS_NOSUNK", "No ships were sunk.");
    Text("MESS_SUNKLIST", "Ships sunk:\n");
    // Score() reads this war, so it has to be in the global list before a battle is won. TearDown
    // takes it out again before the base fixture clears its world.
    war_ = new CVXWar;
    war_->Setup(CVXDynamicObject::GetUniqueDynamicID(), CVXDynamicObject::GetUniqueDynamicID(),
                CVXDynamicObject::GetUniqueDynamicID(), 1, 2, kStart);
    gGlobal.m_Wars.AddTail(war_);
  }

  void TearDown() override {
    gWorldLinks.ShowMessage = savedShow_;
    gGlobal.m_Wars.Delete(war_);
    CombatFixture::TearDown();
  }

  // The won event of a battle for country 1, with country 2 as the loser.
  static void Won(const CVXCombat& battle, int province, bool lead) {
    // The battle travels as an id, not as a pointer, so the combat object must still exist when
    // ProcessGlobalEvent runs. Only the first loser slot is filled here.
    auto* event = new CVXBattleWonEvent(_CVXEVT_PROVBATTLEWON_, CVXID(ID_COUNTRY, 1), 1);
    event->GetBlock()->province = static_cast<uint32_t>(province);
    event->GetBlock()->combat = battle.GetID();
    event->GetBlock()->flag = lead ? 1 : 0;
    event->GetBlock()->losers[0] = 2;
    ProcessGlobalEvent(event);
  }

  // The list of sunk ships carries ids alone, so a ship needs an id from Create, and a name,
  // before a message can list it.
  CNavalDivision& Ship(CVXUnit& fleet, VLTDivisionType type, const char* name) {
    auto& ship = Add<CNavalDivision>(fleet, type);
    ship.CVXDynamicObject::Create();
    ship.SetName(name);
    ship.country = 2;
    return ship;
  }

  // Entry 2 of country 1's score in this war is the one that won battles raise.
  int Score() { return war_->GetMyScore(1).m_Values[2]; }

  CVXWar* war_ = nullptr;
  decltype(gWorldLinks.ShowMessage) savedShow_ = nullptr;
};

TEST_F(CountryBattles, AWonSeaBattleListsTheSunkShipsOfEachLoser) {
  gCountryControl[2] = CONTROL_LOCAL;
  TestFleet& fleet = Unit<TestFleet>(foe_, kSea);
  const CNavalDivision& alpha = Ship(fleet, DIV_BATTLESHIP, "Alpha");
  const CNavalDivision& beta = Ship(fleet, DIV_DESTROYER, "Beta");
  CVXNavalCombat battle(P(kSea), CVXDynamicObject::GetUniqueDynamicID());
  battle.GetSunkShips().AddTail(alpha.CVXDynamicObject::GetID());
  battle.GetSunkShips().AddTail(beta.CVXDynamicObject::GetID());
  Won(battle, kSea, true);

  const std::string foe = CCountryDB::IDToName(2) ? CCountryDB::IDToName(2) : "";
  const std::string own = CCountryDB::IDToName(1) ? CCountryDB::IDToName(1) : "";
  // The expected list: the loser's name, then its ships as name(short type name) parted by commas,
  // closed with a full stop and a line break. For these two ships it ends in "Alpha(..),
  // Beta(..).".
  const std::string sunk = std::string("Ships sunk:\n") + foe + " - Alpha(" +
                           CDivision::GetShortName(DIV_BATTLESHIP) + "), Beta(" +
                           CDivision::GetShortName(DIV_DESTROYER) + ").\n";
  // Messages are recorded in the order they are shown, so the indices below also fix that order:
  // the loser's type 118 comes before the winner's type 124.
  ASSERT_EQ(ShownMessages().size(), 2u);
  // The loser, played here, hears of its loss; the winner, played elsewhere, is told of as the
  // lead winner.
  EXPECT_EQ(ShownMessages()[0].type, 118);
  EXPECT_EQ(ShownMessages()[0].country, 2);
  EXPECT_EQ(ShownMessages()[0].b, own);
  EXPECT_EQ(ShownMessages()[0].d, sunk);
  EXPECT_EQ(ShownMessages()[1].type, 124);
  EXPECT_EQ(ShownMessages()[1].country, 1);
  EXPECT_EQ(ShownMessages()[1].a, own);
  EXPECT_EQ(ShownMessages()[1].b, own);
  EXPECT_EQ(ShownMessages()[1].c, foe);
  EXPECT_EQ(ShownMessages()[1].e, sunk) << "the lead winner's news lists the sunk ships too";
}

TEST_F(CountryBattles, PeaceEndsTheBattlesOfCountriesNoLongerEnemies) {
  // With access our army stays where it stands once at peace; the battle ends on the host.
  own_->m_pDiplomacy->GetRelation(2)->SetAccess(true);
  CVXLandUnit& ours = Army<CVXLandUnit>(own_, kEnemy, 1, 30.0f);
  Army<CVXLandUnit>(foe_, kEnemy, 1, 30.0f);
  // Both armies must already stand in the province, since the arrival is what starts the battle
  // between them.
  CVXCombatServer::NewUnitArrived(&ours, kEnemy);
  CVXCombat* battle = BattleIn(kEnemy);
  ASSERT_NE(battle, nullptr);
  // Peace is set in both directions before AfterWarPeace looks for battles whose sides are no
  // longer enemies.
  own_->SetAtPeace(2);
  foe_->SetAtPeace(1);
  own_->AfterWarPeace();
  // The battle is read before the scheduler runs, because ProcessAll takes it out of the province.
  // Its end and the army's release from it are already visible at this point.
  EXPECT_TRUE(battle->IsEnded());
  EXPECT_TRUE(ours.combats.IsEmpty());
  gEventScheduler.ProcessAll();
  EXPECT_FALSE(P(kEnemy).HasCombat());
}

// The lead flag makes no difference to the score: two wins, one with it and one without, give 3 +
// 3 = 6.
TEST_F(CountryBattles, WonBattlesRaiseTheWarScoreByThreeUpTo95) {
  CVXLandCombat battle(P(kEnemy), CVXDynamicObject::GetUniqueDynamicID());
  Won(battle, kEnemy, true);
  Won(battle, kEnemy, false);
  EXPECT_EQ(Score(), 6);
  EXPECT_EQ(war_->m_LastActionDate.GetHours(), kStart.GetHours());
  // From 93 a further win would make 96, so this value shows the cap at 95; the win after it shows
  // that a score at the cap stays there.
  war_->GetMyScore(1).m_Values[2] = 93;
  Won(battle, kEnemy, false);
  EXPECT_EQ(Score(), 95);
  Won(battle, kEnemy, false);
  EXPECT_EQ(Score(), 95);
  // A strike of kind 7 that sank nothing shows nothing but still counts.
  ShownMessages().clear();
  CVXBombardment strike(P(kSea), CVXDynamicObject::GetUniqueDynamicID(), COMBAT_NAVAL_PORT_STRIKE);
  // Starting again from 0 lifts the score off its cap, so that the strike's 3 points can be seen.
  war_->GetMyScore(1).m_Values[2] = 0;
  Won(strike, kSea, true);
  EXPECT_TRUE(ShownMessages().empty());
  EXPECT_EQ(Score(), 3);
}

TEST_F(CountryBattles, ALoserOutOfRangeIsSkipped) {
  CVXLandCombat battle(P(kEnemy), CVXDynamicObject::GetUniqueDynamicID());
  auto* event = new CVXBattleWonEvent(_CVXEVT_PROVBATTLEWON_, CVXID(ID_COUNTRY, 1), 1);
  event->GetBlock()->province = kEnemy;
  event->GetBlock()->combat = battle.GetID();
  // No country has the number 4000. The win then has no valid loser, and the war with country 2
  // gains nothing from it.
  event->GetBlock()->losers[0] = 4000;
  ProcessGlobalEvent(event);
  EXPECT_EQ(Score(), 0);
}

TEST_F(CountryBattles, CoresAreListedOnceAndKeypointsAdd) {
  // The same province is added twice on purpose; the second event must leave the list as it is.
  for (unsigned type : {_CVXEVT_ADD_CORE_, _CVXEVT_ADD_CORE_}) {
    auto* add = new CVXProvEvent(type, CVXID(ID_COUNTRY, 1));
    add->GetBlock()->province = kEnemy;
    ProcessGlobalEvent(add);
  }
  int count = 0;
  // Counted by hand, because Contains would give the same answer for one entry and for two.
  for (auto it = own_->GetNationalProvinces().Head(); !it.IsNone(); it = it.Next())
    count += it.Get() == kEnemy ? 1 : 0;
  EXPECT_EQ(count, 1);
  auto* remove = new CVXProvEvent(_CVXEVT_REMOVE_CORE_, CVXID(ID_COUNTRY, 1));
  remove->GetBlock()->province = kEnemy;
  ProcessGlobalEvent(remove);
  EXPECT_FALSE(own_->GetNationalProvinces().Contains(kEnemy));

  // The event carries a change, not a new total: 4 + 7 = 11.
  P(kEnemy).SetVictoryPoints(4);
  auto* points = new CVXProvinceKeypointsEvent(_CVXEVT_PROVINCE_KEYPOINTS_, CVXID(ID_COUNTRY, 1));
  points->GetBlock()->province = kEnemy;
  points->GetBlock()->change = 7;
  ProcessGlobalEvent(points);
  EXPECT_EQ(P(kEnemy).GetVictoryPoints(), 11);
}

TEST_F(CountryBattles, ANewOwnerConquersTheProvince) {
  // The event is addressed to the country that gains the province; the old owner is not named in
  // it.
  auto* event = new CVXProvEvent(_CVXEVT_PROVCHANGEOWNER_, CVXID(ID_COUNTRY, 1));
  event->GetBlock()->province = kEnemy;
  ProcessGlobalEvent(event);
  EXPECT_EQ(P(kEnemy).GetOwner(), own_);
  EXPECT_EQ(P(kEnemy).GetController(), own_) << "the old owner controlled it";
  EXPECT_EQ(P(kEnemy).GetNationalismDate().GetHours(), CDate{}.GetHours());
}

TEST_F(CountryBattles, AFleetChangingSidesTakesItsCargoToTheNewOwner) {
  CVXNavalUnit& fleet = Unit<CVXNavalUnit>(foe_, kSea);
  Ship(fleet, DIV_TRANSPORT, "Carrier of troops");
  CVXLandUnit& cargo = Unit<CVXLandUnit>(foe_, kSea);
  // The event below names the fleet alone, so the army can change sides only by being found as its
  // cargo.
  fleet.LoadArmy(cargo);
  auto* event = new CVXUnitEvent(_CVXEVT_SWITCH_ALLEGIANCE_, CVXID(ID_COUNTRY, 1));
  event->GetBlock()->unit = fleet.CVXDynamicObject::GetID();
  ProcessGlobalEvent(event);
  EXPECT_EQ(fleet.GetCountry(), own_);
  EXPECT_EQ(cargo.GetCountry(), own_);
  // A unit's own country and the unit lists of both countries have to agree: a unit left in the
  // old list would belong to two countries at once.
  EXPECT_TRUE(own_->GetUnits().Contains(&fleet));
  EXPECT_TRUE(own_->GetUnits().Contains(&cargo));
  EXPECT_FALSE(foe_->GetUnits().Contains(&fleet));
  EXPECT_FALSE(foe_->GetUnits().Contains(&cargo));
}

TEST_F(CountryBattles, TakingAPortCapturesOrSparesTheShipsLyingInIt) {
  P(kEnemy).SetPortData(true, kSea);
  CVXPort port;
  P(kEnemy).InitPort(&port);
  TestFleet& big = Unit<TestFleet>(foe_, kEnemy);
  for (const char* name : {"One", "Two", "Three"}) Ship(big, DIV_DESTROYER, name);
  TestFleet& single = Unit<TestFleet>(foe_, kEnemy);
  Ship(single, DIV_DESTROYER, "Alone");
  // The fates described below belong to this order of entry and to the seed. A further random draw
  // earlier in the handling would shift both results.
  port.Enter(&big);
  port.Enter(&single);
  // The seeded draws 81 and 4: three ships make 81 + 15 = 96, nothing happens to them; the
  // single ship makes 4 + 5 = 9 and is captured.
  auto* event = new CVXProvEvent(_CVXEVT_PROVCHANGECONTROL_, CVXID(ID_COUNTRY, 1));
  event->GetBlock()->province = kEnemy;
  ProcessGlobalEvent(event);
  // Taking control queues further events, so the fleets' fates are checked after the scheduler has
  // worked them off.
  gEventScheduler.ProcessAll();
  EXPECT_EQ(P(kEnemy).GetController(), own_);
  EXPECT_EQ(big.GetCountry(), foe_);
  EXPECT_FALSE(big.isBeingDeleted);
  EXPECT_EQ(single.GetCountry(), own_);
  // What lies in the port is sent out to sea.
  bool bigSent = false;
  // A move order must match both the fleet and the port's sea province; orders for other units do
  // not count.
  for (const MoveOrder& order : MoveOrders())
    bigSent |= order.unit == big.CVXDynamicObject::GetID() && order.province == kSea;
  EXPECT_TRUE(bigSent);
  // The port is a local object: its units are taken out and the province lets go of it before it
  // is destroyed, or the province would keep a dangling pointer.
  port.GetUnits().RemoveAll();
  P(kEnemy).InitPort(nullptr);
}

TEST_F(CountryBattles, ATakenProvinceLosesItsBasedUnitsAndItsConstructions) {
  P(kEnemy).SetBuilding(PROJECT_AIR_BASE, CBuilding::Make(PROJECT_AIR_BASE, kEnemy));
  auto* base = dynamic_cast<CAirBase*>(P(kEnemy).GetAirBase());
  ASSERT_NE(base, nullptr);
  // An id with no unit behind it is enough, since the test looks at whether the base's list is
  // emptied and not at what becomes of a unit.
  base->m_Units.AddTail(CVXDynamicObject::GetUniqueDynamicID());
  CDate due = kStart;
  // Due 40 days after the start, so the work is still unfinished when the province falls.
  due.AddDays(40);
  const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
  foe_->AddConstruction(3, kEnemy, due, 16, CPoint{}, id, 0, true);
  ASSERT_EQ(P(kEnemy).GetConstructions()->GetSize(), 1);

  auto* event = new CVXProvEvent(_CVXEVT_PROVCHANGECONTROL_, CVXID(ID_COUNTRY, 1));
  event->GetBlock()->province = kEnemy;
  ProcessGlobalEvent(event);
  gEventScheduler.ProcessAll();
  EXPECT_EQ(P(kEnemy).GetController(), own_);
  EXPECT_EQ(base->m_Units.GetSize(), 0);
  // The host cancels it for its owner, and every machine drops it.
  EXPECT_EQ(P(kEnemy).GetConstructions()->GetSize(), 0);
  // The construction must be gone as an object too, not just from the province's list; the id
  // chosen above makes that lookup possible.
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(id), nullptr);
  DeleteConstructions(P(kEnemy));
}

}  // namespace
