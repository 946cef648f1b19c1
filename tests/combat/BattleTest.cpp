// Two armies meet in the enemy's province: the combat server starts a land battle, the host
// fights it hour by hour, the side that runs out of organisation falls back to its rear by the
// army's own retreat rule or is destroyed, the winner takes the province, and a client fed the
// host's events ends alike.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "ai/AIRouter.h"
#include "country/CountryDB.h"
#include "map/OwnerArea.h"
#include "map/PathInstall.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "politics/War.h"
#include "session/EventFactory.h"
#include "session/WorldLinks.h"
#include "tests/combat/CombatFixture.h"

namespace {

struct Result {
  int country, result;
};

std::vector<Result>& Results() {
  static std::vector<Result> results;
  return results;
}

// A computer player's piece that hears the battle results, in the order they are told.
class ResultListener : public CAISubscriber {
 public:
  void NotifyBattleResult(int country, CVXCombat&, VXBattleResultType result) override {
    Results().push_back({country, static_cast<int>(result)});
  }
};

class Battle : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    // The armies find where they may fall back to over land paths.
    InstallPathLinks();
    // Control changes move provinces between the countries' land areas.
    CVXOwnerArea::InitAllOwnerAreas();
    Results().clear();
    listener_.Subscribe(AI_NOTIFY_BATTLE_RESULT, false);
  }

  void TearDown() override {
    // A client's test leaves its session behind: the hub is emptied as the host's.
    gpEventNetwork = nullptr;
    CAIRouter::TotalShutdown();
    CVXOwnerArea::CleanupAllOwnerAreas();
    CombatFixture::TearDown();
  }

  // Our three fresh divisions attack their one tired division in their province.
  void Meet() {
    Place();
    CVXCombatServer::NewUnitArrived(ours_, kEnemy);
  }

  void Place() {
    ours_ = &Army<CVXLandUnit>(own_, kEnemy, 3, 30.0f);
    theirs_ = &Army<CVXLandUnit>(foe_, kEnemy, 1, 6.0f);
    oursId_ = ours_->CVXDynamicObject::GetID();
    theirsId_ = theirs_->CVXDynamicObject::GetID();
  }

  // Their army will be deleted by its owner: the fixture lets go of it.
  void LetGoOfTheirs() {
    for (auto& unit : units_)
      if (unit.get() == theirs_) (void)unit.release();
  }

  // What every machine must agree on after the battle.
  std::vector<float> State() const {
    std::vector<float> state;
    for (const DynamicID& id : {oursId_, theirsId_}) {
      auto* unit = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
      if (unit == nullptr) {
        state.push_back(-1.0f);
        continue;
      }
      for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) {
        state.push_back(it.Get()->strength);
        state.push_back(it.Get()->organisation);
      }
      state.push_back(static_cast<float>(unit->combats.GetSize()));
      state.push_back(unit->isRetreating ? 1.0f : 0.0f);
      state.push_back(static_cast<float>(unit->stackMode));
    }
    state.push_back(static_cast<float>(foe_->GetUnits().GetSize()));
    state.push_back(P(kEnemy).GetController() == own_ ? 1.0f : 0.0f);
    state.push_back(P(kEnemy).HasCombat() ? 1.0f : 0.0f);
    return state;
  }

  ResultListener listener_;
  CVXUnit* ours_ = nullptr;
  CVXUnit* theirs_ = nullptr;
  DynamicID oursId_{}, theirsId_{};
};

TEST_F(Battle, ArmiesMeetingInALandProvinceStartALandBattleOnTheirSides) {
  Meet();
  CVXCombat* battle = BattleIn(kEnemy);
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(battle->GetKind(), COMBAT_LAND);
  EXPECT_TRUE(battle->IsStarted());
  EXPECT_TRUE(battle->GetAttacker()->Holds(ours_));
  EXPECT_TRUE(battle->GetDefender()->Holds(theirs_));
  EXPECT_TRUE(ours_->combats.Contains(battle));
  EXPECT_EQ(ours_->stackMode, STACK_ATTACKER);
  EXPECT_EQ(theirs_->stackMode, STACK_DEFENDER);
  EXPECT_TRUE(battle->GetAttacker()->GetCountries().Contains(1));
  EXPECT_EQ(battle->GetPhaseCount(), 0) << "the first phase comes an hour later";
  EXPECT_EQ(P(kEnemy).GetController(), foe_) << "a unit fighting where it stands takes nothing";
}

TEST_F(Battle, TheSideOutOfOrganisationFallsBackToItsRearAndTheWinnerTakesTheProvince) {
  Meet();
  // Six shots hit their division for 0.6 to 1.8 organisation each: from 6 it falls below 5 in
  // the first phase, and the side retreats to the province behind it that its owner holds.
  RunHours(1);
  ASSERT_EQ(MoveOrders().size(), 1u);
  EXPECT_EQ(MoveOrders()[0].unit, theirs_->CVXDynamicObject::GetID());
  EXPECT_EQ(MoveOrders()[0].province, kRear);
  EXPECT_TRUE(theirs_->isRetreating);
  EXPECT_LT(theirs_->Head().Get()->organisation, 5.0f);
  EXPECT_TRUE(theirs_->combats.IsEmpty());
  EXPECT_TRUE(ours_->combats.IsEmpty());
  EXPECT_EQ(ours_->stackMode, STACK_ORDINARY);
  EXPECT_FALSE(P(kEnemy).HasCombat()) << "the ended battle is deleted";
  ASSERT_EQ(Results().size(), 2u);
  EXPECT_EQ(std::make_tuple(Results()[0].country, Results()[0].result),
            std::make_tuple(1, int{BATTLE_WON}));
  EXPECT_EQ(std::make_tuple(Results()[1].country, Results()[1].result),
            std::make_tuple(2, int{BATTLE_LOST}));

  // Standing in the province without a battle, the army takes it for its owner.
  RunHours(1);
  CVXCombatServer::NewUnitArrived(ours_, kEnemy);
  EXPECT_EQ(P(kEnemy).GetController(), own_);
  EXPECT_TRUE(own_->GetControlledProvinces().Contains(kEnemy));
  EXPECT_FALSE(foe_->GetControlledProvinces().Contains(kEnemy));
  EXPECT_EQ(P(kEnemy).GetOwner(), foe_) << "control is not ownership";
  // The province has left its old controller's land areas for one of ours.
  auto holds = [](CVXCountry& country, int province) {
    for (auto it = country.GetLandAreas().Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->GetProvinces().Contains(&P(province))) return true;
    return false;
  };
  EXPECT_TRUE(holds(*own_, kEnemy));
  EXPECT_FALSE(holds(*foe_, kEnemy));
}

TEST_F(Battle, ASideWithNowhereToGoIsDestroyed) {
  P(kRear).InitController(own_);
  Meet();
  LetGoOfTheirs();
  RunHours(1);
  EXPECT_TRUE(MoveOrders().empty());
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(theirsId_), nullptr);
  EXPECT_TRUE(foe_->GetUnits().IsEmpty());
  EXPECT_TRUE(ours_->combats.IsEmpty());
  EXPECT_FALSE(P(kEnemy).HasCombat());
  ASSERT_FALSE(Results().empty());
  EXPECT_EQ(Results()[0].country, 1);
  EXPECT_EQ(Results()[0].result, BATTLE_WON);
}

TEST_F(Battle, AClientNeitherStartsNorJoinsBattles) {
  FakeNetwork client;
  client.host = false;
  gpEventNetwork = &client;
  Meet();
  EXPECT_FALSE(P(kEnemy).HasCombat());
  EXPECT_TRUE(client.sent.empty());
  CVXCombatUnitEvent remove(_CVXEVT_COMBAT_REMOVE_UNIT_, COMBAT_SERVER);
  EXPECT_EQ(gGlobal.m_pCombatServer->Update(&remove), 0);
  CVXLandCombat battle(P(kEnemy), CVXDynamicObject::GetUniqueDynamicID());
  EXPECT_FALSE(battle.TryToJoin(ours_));
  EXPECT_TRUE(battle.GetAttacker()->GetUnits()->IsEmpty());
}

TEST_F(Battle, AClientFedTheHostsEventsEndsTheBattleAlike) {
  // Their army falls back to their rear; with the rear in our hands it has nowhere to go and is
  // destroyed, on the client too only by the host's events.
  for (const bool rearOurs : {false, true}) {
    SCOPED_TRACE(rearOurs ? "destroyed" : "fallen back");
    FakeNetwork host;
    gpEventNetwork = &host;
    if (rearOurs) P(kRear).InitController(own_);
    Meet();
    if (rearOurs) LetGoOfTheirs();
    gEventScheduler.EmptyExternalList();
    RunHours(2);
    CVXCombatServer::NewUnitArrived(ours_, kEnemy);
    gEventScheduler.EmptyExternalList();
    const std::vector<float> hostState = State();
    const std::vector<std::vector<uint8_t>> sent = host.sent;
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(hostState[hostState.size() - 3], rearOurs ? 0.0f : 1.0f) << "their armies left";

    // The same world again, as a client that only applies what the host sent.
    TearDown();
    SetUp();
    FakeNetwork client;
    client.host = false;
    gpEventNetwork = &client;
    if (rearOurs) P(kRear).InitController(own_);
    Place();
    if (rearOurs) LetGoOfTheirs();
    for (const std::vector<uint8_t>& payload : sent) {
      std::vector<uint8_t> buffer(4 + payload.size() + 4, 0);
      const uint16_t length = static_cast<uint16_t>(payload.size() + 2);
      std::memcpy(buffer.data(), &length, 2);
      std::memcpy(buffer.data() + 4, payload.data(), payload.size());
      CVXNetEvent net;
      ASSERT_EQ(
          net.ConvertFrom(reinterpret_cast<const CVXNetEventData*>(buffer.data()), buffer.size()),
          1);
      CVXEvent* event = CreateEventFromNet(&net);
      ASSERT_NE(event, nullptr);
      ProcessLocalEvent(event);
      gEventScheduler.ProcessAll();
    }
    gEventScheduler.EmptyExternalList();
    EXPECT_EQ(State(), hostState);
    EXPECT_TRUE(client.sent.empty()) << "a client announces nothing";
    EXPECT_TRUE(MoveOrders().empty()) << "only the host sends the retreating units away";
    TearDown();
    SetUp();
  }
}

TEST_F(Battle, ABattleThatBecomesInvalidEndsWithoutADecision) {
  Meet();
  Relation(1, 2).m_bAtWar = Relation(2, 1).m_bAtWar = false;
  CVXCombatServer::DiplomaticRelationChanged(own_);
  gEventScheduler.ProcessAll();
  EXPECT_FALSE(P(kEnemy).HasCombat());
  EXPECT_TRUE(ours_->combats.IsEmpty());
  EXPECT_TRUE(theirs_->combats.IsEmpty());
  // Without a decision the defender counts as the winning side and is told first.
  ASSERT_EQ(Results().size(), 2u);
  EXPECT_EQ(std::make_tuple(Results()[0].country, Results()[0].result),
            std::make_tuple(2, int{BATTLE_NO_DECISION}));
  EXPECT_EQ(std::make_tuple(Results()[1].country, Results()[1].result),
            std::make_tuple(1, int{BATTLE_NO_DECISION}));
}

TEST_F(Battle, AnAttackerFromNextDoorToldBackToTheBattleOnlyBreaksOff) {
  ours_ = &Army<CVXLandUnit>(own_, kBorder, 1, 30.0f);
  theirs_ = &Army<CVXLandUnit>(foe_, kEnemy, 1, 30.0f);
  ours_->GetMission().type = MISSION_ATTACK;
  const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
  CVXCombatServer::CreateCombat(P(kEnemy), COMBAT_LAND, id, ours_, theirs_);
  CVXCombat* battle = FindCombat(id);
  ASSERT_NE(battle, nullptr);
  CVXCombatServer::RetreatUnitFromOneCombatInProv(battle, ours_, kEnemy);
  gEventScheduler.ProcessAll();
  // It halts where it stands: its only move order is to its own province.
  ASSERT_EQ(MoveOrders().size(), 1u);
  EXPECT_EQ(MoveOrders()[0].province, kBorder);
  EXPECT_EQ(ours_->GetMission().type, MISSION_NONE);
  EXPECT_EQ(ours_->GetLocation(), kBorder);
  EXPECT_FALSE(ours_->isRetreating);
}

// The war between countries 1 and 2, declared in 1937.
CVXWar* WarOfTheSides() {
  auto* war = new CVXWar;
  war->Setup(CVXDynamicObject::GetUniqueDynamicID(), CVXDynamicObject::GetUniqueDynamicID(),
             CVXDynamicObject::GetUniqueDynamicID(), 1, 2, CDate{0, 0, 0, 1937});
  gGlobal.m_Wars.AddTail(war);
  return war;
}

TEST_F(Battle, AClientNeverDatesTheWarsOfABattle) {
  CVXWar* war = WarOfTheSides();
  const int declared = war->m_LastActionDate.GetHours();
  // A client builds the battle from the host's events and never runs a phase: neither the hourly
  // pass nor the end dates the war.
  FakeNetwork client;
  client.host = false;
  gpEventNetwork = &client;
  ours_ = &Army<CVXLandUnit>(own_, kEnemy, 1, 30.0f);
  theirs_ = &Army<CVXLandUnit>(foe_, kEnemy, 1, 30.0f);
  const DynamicID id{4712, 900};
  auto combatEvent = [&](unsigned type, const CVXID& receiver) {
    auto* event = new CVXCombatEvent(type, receiver);
    event->GetBlock()->kind = COMBAT_LAND;
    event->GetBlock()->combat = id;
    ProcessLocalEvent(event);
  };
  combatEvent(_CVXEVT_COMBAT_CREATE_, CVXID(ID_PROVINCE, kEnemy));
  for (bool attacker : {true, false}) {
    auto* add = new CVXCombatUnitEvent(_CVXEVT_COMBAT_ADD_UNIT_, id);
    add->GetBlock()->unit = (attacker ? ours_ : theirs_)->CVXDynamicObject::GetID();
    add->GetBlock()->attacker = attacker ? 1 : 0;
    ProcessLocalEvent(add);
  }
  combatEvent(_CVXEVT_COMBAT_STARTED_, id);
  ASSERT_TRUE(P(kEnemy).HasCombat());
  EXPECT_TRUE(gEventScheduler.IsEmpty()) << "no phase is scheduled on a client";
  CDate hour = kStart;
  hour.AddHours(3);
  SetDate(hour);
  CVXCombat::UpdateCombatEvents(kEnemy);
  EXPECT_EQ(war->m_LastActionDate.GetHours(), declared);
  combatEvent(_CVXEVT_COMBAT_ENDED_, id);
  EXPECT_EQ(war->m_LastActionDate.GetHours(), declared);
  gGlobal.m_Wars.Delete(war);
}

TEST_F(Battle, TheHostsPhaseDatesTheWarsOfTheSides) {
  CVXWar* war = WarOfTheSides();
  // The first phase ends the battle; it dates the war all the same.
  Meet();
  RunHours(1);
  EXPECT_FALSE(P(kEnemy).HasCombat());
  CDate phase = kStart;
  phase.AddHours(1);
  EXPECT_EQ(war->m_LastActionDate.GetHours(), phase.GetHours());
  gGlobal.m_Wars.Delete(war);
}

TEST_F(Battle, AFleetChangingSidesTakesItsCargoAboardToTheNewOwner) {
  CVXNavalUnit& fleet = Unit<CVXNavalUnit>(foe_, kSea);
  P(kSea).GetUnitList().AddTail(&fleet);
  CVXLandUnit& army = Army<CVXLandUnit>(foe_, kEnemy, 1, 30.0f);
  CVXAirUnit& air = Unit<CVXAirUnit>(foe_, kSea);
  fleet.LoadArmy(army);
  fleet.LoadAir(air);
  auto* event = new CVXUnitEvent(_CVXEVT_SWITCH_ALLEGIANCE_, CVXID(ID_COUNTRY, 1));
  event->GetBlock()->unit = fleet.CVXDynamicObject::GetID();
  ProcessGlobalEvent(event);
  for (CVXUnit* unit :
       {static_cast<CVXUnit*>(&fleet), static_cast<CVXUnit*>(&army), static_cast<CVXUnit*>(&air)}) {
    EXPECT_EQ(unit->GetCountry(), own_);
    EXPECT_TRUE(own_->GetUnits().Contains(unit));
    EXPECT_FALSE(foe_->GetUnits().Contains(unit));
  }
  // The cargo stays aboard: placed again where it is, it stands in no province.
  EXPECT_EQ(army.carryingFleet, &fleet);
  EXPECT_EQ(air.carrier, &fleet);
  EXPECT_EQ(army.GetLocation(), 0);
  EXPECT_EQ(air.GetLocation(), 0);
  EXPECT_EQ(fleet.GetLocation(), kSea);
  EXPECT_FALSE(P(kSea).GetUnitList().Contains(&army));
  P(kSea).GetUnitList().Remove(&fleet);
  fleet.carriedLand.RemoveAll();
  fleet.carriedAir.RemoveAll();
  army.carryingFleet = nullptr;
  air.carrier = nullptr;
}

TEST_F(Battle, TheAttackedPlayerIsToldAndTheMessageOpensTheBattle) {
  struct Told {
    int type, country;
    std::string b, c;
    CVXID battle;
    int state;
  };
  static std::vector<Told> told;
  told.clear();
  gWorldLinks.ShowBattleMessage = [](int type, int country, const char*, const char* b,
                                     const char* c, const CVXID& battle, int state) {
    told.push_back({type, country, b ? b : "", c ? c : "", battle, state});
  };
  {
    StandingGame started(true, false);  // started, its events not dispatched here
    gCountryControl[2] = CONTROL_LOCAL;
    Meet();
  }
  CVXCombat* battle = BattleIn(kEnemy);
  ASSERT_NE(battle, nullptr);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].type, 137) << "they attack us on land";
  EXPECT_EQ(told[0].country, 1);
  EXPECT_EQ(told[0].b, P(kEnemy).GetName());
  const char* attacker = CCountryDB::IDToName(1);
  EXPECT_EQ(told[0].c, attacker ? attacker : "");
  EXPECT_EQ(told[0].battle, battle->GetID());
  EXPECT_EQ(told[0].state, 3);
}

}  // namespace
