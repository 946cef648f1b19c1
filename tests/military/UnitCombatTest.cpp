// A unit's part in battles outside the battle itself: spent rockets, merging a finished unit
// into units in place, the fleet's strike from the sea, the attack date and rocket targets.
#include <gtest/gtest.h>

#include "military/MilitaryInstall.h"
#include "tests/military/UnitsFixture.h"

namespace {

// An army that records how many units it was asked to hand its divisions to.
class MergingArmy : public TestArmy {
 public:
  void DistributeTroops(int count) override { distributed = count; }
  int distributed = 0;
};

class UnitCombat : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    InstallMilitaryLinks();
    SetDate(CDate{0, 0, 0, 1939});
  }
};

TEST_F(UnitCombat, SpendingTheLastRocketDeletesTheUnitThroughTheLocalQueue) {
  TestAir& rockets = Unit<TestAir>(own_);
  Add<CAirDivision>(rockets, DIV_FLYING_BOMB);
  TestAir& mixed = Unit<TestAir>(own_);
  Add<CAirDivision>(mixed, DIV_FLYING_ROCKET);
  Add<CAirDivision>(mixed, DIV_TACTICAL_BOMBER);
  mixed.KillRockets();
  EXPECT_EQ(mixed.GetSize(), 1);
  EXPECT_FALSE(mixed.rocketsSpent);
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
  P(kHome).GetUnitList().RemoveAll();
}

TEST_F(UnitCombat, FleetsStrikeFromTheSeaTheirTargetOpensOn) {
  P(kBorder).SetPortData(true, kSea);
  TestFleet& fleet = Unit<TestFleet>(own_, kSea);
  fleet.GetMission().type = MISSION_NAVAL_PORT_STRIKE;
  fleet.GetMission().target = kBorder;
  EXPECT_TRUE(fleet.ShallFleetBombardFrom(kSea));
  EXPECT_FALSE(fleet.ShallFleetBombardFrom(kEnemy));
  fleet.GetMission().type = MISSION_SHORE_BOMBARDMENT;
  EXPECT_FALSE(fleet.ShallFleetBombardFrom(kSea));
}

TEST_F(UnitCombat, RocketsAimAtEnemyLandAndAttacksWaitTheRulesHours) {
  TestAir& rockets = Unit<TestAir>(own_);
  EXPECT_TRUE(rockets.IsValidRocketTarget(P(kEnemy)));
  EXPECT_FALSE(rockets.IsValidRocketTarget(P(kBorder))) << "our own";
  EXPECT_FALSE(rockets.IsValidRocketTarget(P(kSea))) << "no land";
  gGlobal.m_CombatVars[40] = 12.0f;
  rockets.lastAttackDate = CDate{20, 3, 1, 1939};
  // 20:00 on day 3 and twelve hours: 8:00 on day 4.
  const CDate expected{8, 4, 1, 1939};
  EXPECT_EQ(rockets.GetAllowedToAttackDate().GetHours(), expected.GetHours());
}

}  // namespace
