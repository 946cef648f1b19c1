// A unit's part in battles outside the battle itself: spent rockets, merging a finished unit
// into units in place, the fleet's strike from the sea, the attack date and rocket targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "military/DivisionTemplate.h"
#include "military/MilitaryInstall.h"
#include "military/NavalUnit.h"
#include "politics/Convoy.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Scheduler.h"
#include "tests/military/UnitsFixture.h"
#include "tests/session/EventFixture.h"

namespace {

// An army that records how many units it was asked to hand its divisions to.
class MergingArmy : public TestArmy {
 public:
  // Only notes the number and moves no division, so the test sees what AutoMerge decided without
  // the effects of a real merge.
  void DistributeTroops(int count) override { distributed = count; }
  int distributed = 0;
};

// Battle tests need the military links on top of the base fixture, and a fixed date so that attack
// dates can be compared exactly.
class UnitCombat : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    InstallMilitaryLinks();
    SetDate(CDate{0, 0, 0, 1939});
  }
};

// KillRockets takes out flying bombs and flying rockets alike. A unit with another wing left lives
// on and queues nothing; one left empty is marked as spent and asks its owner's country to delete
// it.
TEST_F(UnitCombat, SpendingTheLastRocketDeletesTheUnitThroughTheLocalQueue) {
  TestAir& rockets = Unit<TestAir>(own_);
  Add<CAirDivision>(rockets, DIV_FLYING_BOMB);
  TestAir& mixed = Unit<TestAir>(own_);
  Add<CAirDivision>(mixed, DIV_FLYING_ROCKET);
  Add<CAirDivision>(mixed, DIV_TACTICAL_BOMBER);
  mixed.KillRockets();
  EXPECT_EQ(mixed.GetSize(), 1);
  EXPECT_FALSE(mixed.rocketsSpent);
  // The queue must still be empty here, or the event peeked at below might not be the one for the
  // second unit.
  EXPECT_TRUE(gEventScheduler.IsEmpty());
  rockets.KillRockets();
  EXPECT_TRUE(rockets.IsEmpty());
  EXPECT_TRUE(rockets.rocketsSpent);
  CVXEvent* queued = gEventScheduler.Peek();
  ASSERT_NE(queued, nullptr);
  EXPECT_EQ(queued->GetType(), static_cast<unsigned>(_CVXEVT_UNITDELETE_));
  EXPECT_EQ(queued->GetReceiver(), CVXID(ID_COUNTRY, 1));
  EXPECT_EQ(static_cast<CVXUnitEvent*>(queued)->GetBlock()->unit,
            rockets.CVXDynamicObject::GetID());
  EXPECT_FALSE(queued->sendToNet) << "every machine deletes it for itself";
}

// Each unit listed at first fails for a different reason: the fresh unit is the one merging, one
// army has a path to follow, the air unit is of another kind and the last has another owner.
// Adding a single standing army turns the answer to true with a count of 1.
TEST_F(UnitCombat, AFinishedUnitMergesOnlyIntoStandingUnitsOfItsOwnerAndKind) {
  MergingArmy& fresh = Unit<MergingArmy>(own_, kHome);
  TestArmy& moving = Unit<TestArmy>(own_, kHome);
  moving.path.AddTail(kBorder);
  TestAir& planes = Unit<TestAir>(own_, kHome);
  TestArmy& theirs = Unit<TestArmy>(foe_, kHome);
  for (CVXUnit* u : {static_cast<CVXUnit*>(&fresh), static_cast<CVXUnit*>(&moving),
                     static_cast<CVXUnit*>(&planes), static_cast<CVXUnit*>(&theirs)})
    P(kHome).GetUnitList().AddTail(u);
  EXPECT_FALSE(fresh.AutoMerge());
  EXPECT_EQ(fresh.distributed, 0);
  TestArmy& standing = Unit<TestArmy>(own_, kHome);
  P(kHome).GetUnitList().AddTail(&standing);
  EXPECT_TRUE(fresh.AutoMerge());
  EXPECT_EQ(fresh.distributed, 1);
  // The list holds plain pointers put in by this test, so they are taken out before the fixture
  // tears down.
  P(kHome).GetUnitList().RemoveAll();
}

TEST_F(UnitCombat, FleetsStrikeFromTheSeaTheirTargetOpensOn) {
  // The port of the target opens on kSea, which makes that the one province of the two asked about
  // from which the strike may come.
  P(kBorder).SetPortData(true, kSea);
  TestFleet& fleet = Unit<TestFleet>(own_, kSea);
  fleet.GetMission().type = MISSION_NAVAL_PORT_STRIKE;
  fleet.GetMission().target = kBorder;
  EXPECT_TRUE(fleet.ShallFleetBombardFrom(kSea));
  EXPECT_FALSE(fleet.ShallFleetBombardFrom(kEnemy));
  // Same fleet, target and sea: the mission type alone turns the answer to no.
  fleet.GetMission().type = MISSION_SHORE_BOMBARDMENT;
  EXPECT_FALSE(fleet.ShallFleetBombardFrom(kSea));
}

TEST_F(UnitCombat, RocketsAimAtEnemyLandAndAttacksWaitTheRulesHours) {
  TestAir& rockets = Unit<TestAir>(own_);
  EXPECT_TRUE(rockets.IsValidRocketTarget(P(kEnemy)));
  EXPECT_FALSE(rockets.IsValidRocketTarget(P(kBorder))) << "our own";
  EXPECT_FALSE(rockets.IsValidRocketTarget(P(kSea))) << "no land";
  // This rule is read as the hours a unit must wait after its last attack.
  gGlobal.m_CombatVars[40] = 12.0f;
  rockets.lastAttackDate = CDate{20, 3, 1, 1939};
  // 20:00 on day 3 and twelve hours: 8:00 on day 4.
  const CDate expected{8, 4, 1, 1939};
  EXPECT_EQ(rockets.GetAllowedToAttackDate().GetHours(), expected.GetHours());
}

// A raiding fleet of ours at sea and a convoy of theirs sailing through it, on the host.
class ConvoyRaid : public UnitCombat {
 protected:
  void SetUp() override {
    UnitCombat::SetUp();
    // Whatever the host sends out is recorded by the fake network, where Sent() reads it.
    gpEventNetwork = &host_;
    // This rule and the mission efficiency below are set to 1, so the attack stays at the ship's
    // own 10 and can be set against the convoy's protection by hand.
    gGlobal.m_CombatVars[39] = 1.0f;
    own_->m_MissionEfficiency[MISSION_CONVOY_RAIDING] = 1.0f;
    raider_ = &Unit<CVXNavalUnit>(own_, kSea);
    raider_->GetMission().type = MISSION_CONVOY_RAIDING;
    CNavalDivision& ship = Add<CNavalDivision>(*raider_, DIV_DESTROYER, 100.0f, 100.0f);
    ship.CVXDynamicObject::Create();
    ship.SetCountry(own_);
    ship.surfacedetectioncapability = 100.0f;  // sees every convoy: 100 > rand() % 50
    ship.seaattack = 10.0f;                    // attack 10 × 1 × 1
    convoy_ = new CConvoy(foe_);
    convoy_->CVXDynamicObject::Create();
    // A route of two provinces spreads the ships: 4 transports / 2 provinces puts 2 of them in the
    // raided sea.
    convoy_->m_Path.AddTail(kEnemy);
    convoy_->m_Path.AddTail(kSea);
    convoy_->m_Transports = 4;
    foe_->m_Convoys.AddTail(convoy_);
    // The convoy keeps its transports only as a number, so a template is put in place to describe
    // such a ship.
    transport_.type = DIV_TRANSPORT;
    transport_.seadefence = 1.0f;
    transport_.defaultorganisation = 30.0f;
    gGlobal.m_DivisionTemplates[DIV_TRANSPORT].AddTail(&transport_);
  }
  // The template list and the network pointer refer to members of this fixture, so both are
  // cleared before it goes. The convoy leaves its country's list before it is deleted, and the
  // base teardown comes last because the country is still needed until then.
  void TearDown() override {
    gGlobal.m_DivisionTemplates[DIV_TRANSPORT].RemoveAll();
    foe_->m_Convoys.Remove(convoy_);
    delete convoy_;
    gEventScheduler.Erase();
    gpEventNetwork = nullptr;
    UnitCombat::TearDown();
  }
  // The types of what the host sent, in order.
  std::vector<int> Sent() {
    // Local events are processed first, then the outgoing ones are handed to the network. The
    // network keeps all it was sent, so the list covers everything since the test began.
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
    std::vector<int> types;
    for (size_t i = 0; i < host_.sent.size(); ++i) types.push_back(host_.SentHeader(i).type);
    return types;
  }

  FakeNetwork host_;
  // Made by the base fixture's Unit, unlike the convoy, which this fixture deletes itself.
  CVXNavalUnit* raider_ = nullptr;
  CConvoy* convoy_ = nullptr;
  CNavalDivisionTemplate transport_;
};

TEST_F(ConvoyRaid, AConvoyOfAPeacefulCountryOrOffTheRouteIsLeftAlone) {
  // The relation is set in both directions, so the outcome does not depend on which side's record
  // is read.
  Relation(1, 2).m_bAtWar = Relation(2, 1).m_bAtWar = false;
  EXPECT_EQ(raider_->TryAttackingConvoys(), 0);
  Relation(1, 2).m_bAtWar = Relation(2, 1).m_bAtWar = true;
  convoy_->m_Path.Remove(kSea);
  EXPECT_EQ(raider_->TryAttackingConvoys(), 0);
  // The return value is 0 even in the test where a raid is fought, so the absence of events is
  // what shows that nothing happened here.
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ConvoyRaid, AConvoyProtectedBeyondTheAttackIsOnlySpotted) {
  // Protection 5 × 5 escorts / 2 provinces = 12.5 against an attack of 10.
  convoy_->m_Escorts = 5;
  EXPECT_EQ(raider_->TryAttackingConvoys(), 0);
  // A raider that sees the convoy but cannot get past its escorts is told of it and does no harm.
  EXPECT_EQ(Sent(), std::vector<int>{_CVXEVT_CONVOY_SPOTTED_});
  EXPECT_EQ(host_.SentHeader(0).receiver, raider_->CVXDynamicObject::GetID());
  EXPECT_EQ(convoy_->m_Transports, 4);
}

TEST_F(ConvoyRaid, ARaidFightsTheConvoysShipsOnTheHostAndPublishesOnlyItsOutcome) {
  // Protection 0: two transports (4 over a route of 2) meet the raider's fire.
  const CDate now = CVXGame::GetCurrentDate();
  EXPECT_EQ(raider_->TryAttackingConvoys(), 0);
  const std::vector<int> sent = Sent();
  ASSERT_FALSE(sent.empty());
  // The raider's experience always goes out; the convoy's losses when it lost any.
  int experience = -1, lostTransports = 0;
  for (size_t i = 0; i < sent.size(); ++i) {
    const auto* block = reinterpret_cast<const uint8_t*>(host_.sent[i].data());
    if (sent[i] == _CVXEVT_GAIN_UNIT_EXP_) {
      EXPECT_EQ(host_.SentHeader(i).receiver, raider_->CVXDynamicObject::GetID());
      CVXIntData data{};
      // Copies no more than was sent, so a block shorter than the structure is not read past its
      // end and the remaining fields stay zero.
      std::memcpy(&data, block, std::min(sizeof data, host_.sent[i].size()));
      experience = data.value;
    } else if (sent[i] == _CVXEVT_CONVOY_LOSSES_) {
      CVXConvoyLossesEventData data{};
      std::memcpy(&data, block, std::min(sizeof data, host_.sent[i].size()));
      EXPECT_EQ(data.val1, 0) << "no escort sails with it";
      EXPECT_EQ(data.val3, kSea);
      EXPECT_EQ(CVXID(data.attacker), raider_->CVXDynamicObject::GetID());
      lostTransports = data.val2;
    } else {
      ADD_FAILURE() << "the raid sends nothing else: " << sent[i];
    }
  }
  // The losses are not fixed in advance, so they are read from the event and the rest is checked
  // against them. With both transports sunk the experience is 1 + 2 = 3 and the convoy keeps 4 - 2
  // = 2.
  EXPECT_EQ(experience, 1 + lostTransports) << "2 × 0 escorts + 1 + the transports lost";
  EXPECT_EQ(convoy_->m_Transports, 4 - lostTransports);
  // The temporary battle left nothing behind.
  EXPECT_TRUE(raider_->combats.IsEmpty());
  EXPECT_EQ(raider_->bombardment, nullptr);
  EXPECT_FALSE(P(kSea).HasCombat());
  // The raid stamps both the province and the raider with the current date, and the clock does not
  // move during the test.
  EXPECT_EQ(P(kSea).GetConvoyDate().GetHours(), now.GetHours());
  EXPECT_EQ(raider_->lastAttackDate.GetHours(), now.GetHours());
}

}  // namespace
