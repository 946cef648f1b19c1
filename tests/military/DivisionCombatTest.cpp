// One division firing at another in a battle phase: shots, defence rolls, damage by the kinds of
// firer and target, and a phase's losses through the losses event. The draws come from the game's
// stream seeded with 7, whose first values are 19564, 9806, 10868, 22674, 32531, 3365, 32034,
// 31790: the extra-shot check, then per shot the extra-roll check and the hit roll, then the
// organisation and strength dice of a hit.
#include <gtest/gtest.h>

#include "combat/Combat.h"
#include "combat/CombatEvent.h"
#include "combat/CombatKinds.h"
#include "core/Random.h"
#include "tests/military/UnitsFixture.h"

namespace {

class DivisionCombat : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    SetDate(CDate{0, 0, 0, 1937});
    // A first defence roll never blocks; once the rolls are used up every shot is blocked.
    gGlobal.m_CombatVars[52] = 0.0f;
    gGlobal.m_CombatVars[53] = 0.0f;
    gGlobal.m_CombatVars[54] = 1.0f;
    vxsrand(7);
  }

  // A land target with one defence roll for the phase.
  static CLandDivision& LandTarget(CVXUnit& unit, float softness, VLTDivisionType type) {
    CLandDivision& d = Add(unit, type);
    d.softness = softness;
    d.defensiveness = 1.0f;
    d.toughness = 1.0f;
    return d;
  }
};

struct LandCase {
  const char* name;
  float firerSoftness;
  float firerStrength;
  bool airTarget;
  float targetSoftness;
  VLTDivisionType targetType;
  VLTCombatEvent event;
  float strength;      // pending strength loss after the phase's fire
  float organisation;  // pending organisation loss
};

TEST_F(DivisionCombat, LandFireHitsOnceAndDealsTheDiceOfItsKind) {
  // Two shots: the first gets through (the roll is unused), the second is blocked. The dice of
  // the hit are draws 22674 and 32531.
  const LandCase cases[] = {
      // soft firer: organisation 22674 % 3 + 1 = 1, strength 32531 % 3 + 1 = 3; x 0.6 and x 0.1
      {"soft firer", 100, 100, false, 100, DIV_INFANTRY, CE_NONE, 0.3f, 0.6f},
      // hard firer at a soft target: 22674 % 5 + 1 = 5, 32531 % 2 + 1 = 2
      {"hard firer, soft target", 0, 100, false, 100, DIV_INFANTRY, CE_NONE, 0.2f, 3.0f},
      // hard firer at a hard target: the soft dice
      {"hard firer, hard target", 0, 100, false, 0, DIV_ARMOR, CE_NONE, 0.3f, 0.6f},
      // hard firer at an air wing: 5 and 2, x 0.1 and x 0.004
      {"air target", 0, 100, true, 0, DIV_INTERCEPTOR, CE_NONE, 0.008f, 0.5f},
      // strength 55: damage dealing factor 0.5
      {"weakened firer", 100, 55, false, 100, DIV_INFANTRY, CE_NONE, 0.15f, 0.3f},
      // an assault hits the defender's organisation 1.5 times
      {"assault", 100, 100, false, 100, DIV_INFANTRY, CE_ASSAULT, 0.3f, 0.9f},
      // a headquarters takes no strength loss ...
      {"headquarters", 100, 100, false, 100, DIV_HQ, CE_NONE, 0.0f, 0.6f},
      // ... except in a breakthrough (organisation x 1.5 on the defender)
      {"headquarters, breakthrough", 100, 100, false, 100, DIV_HQ, CE_BREAKTHROUGH, 0.3f, 0.9f},
  };
  for (const LandCase& c : cases) {
    SCOPED_TRACE(c.name);
    vxsrand(7);
    TestArmy& ours = Unit<TestArmy>(own_);
    TestArmy& theirs = Unit<TestArmy>(foe_);
    TestAir& wings = Unit<TestAir>(foe_);
    CLandDivision& firer = Add(ours, DIV_INFANTRY, c.firerStrength);
    firer.softness = c.firerSoftness;
    firer.softattack = 2.0f;
    firer.hardattack = 2.0f;
    firer.airattack = 2.0f;
    CDivision* target = nullptr;
    if (c.airTarget) {
      auto& wing = Add<CAirDivision>(wings, c.targetType);
      wing.surfacedefence = 1.0f;
      target = &wing;
    } else {
      target = &LandTarget(theirs, c.targetSoftness, c.targetType);
    }
    CVXLandCombat battle(P(kBorder), CVXDynamicObject::GetUniqueDynamicID());
    if (c.event != CE_NONE) battle.AssignCombatEvent(new CCombatEvent(c.event, CDate{}));
    firer.FireAt(1.0f, 1.0f, target, true, &battle);
    EXPECT_FLOAT_EQ(target->m_PendingStrengthLoss, c.strength);
    EXPECT_FLOAT_EQ(target->m_PendingOrgLoss, c.organisation);
    EXPECT_EQ(target->m_DefenceRollsUsed, 1) << "the blocked shot counts no roll";
    EXPECT_EQ(target->m_HitList.GetSize(), 1);
  }
}

TEST_F(DivisionCombat, NavalFireAndAirStrikesFollowTheirOwnDice) {
  TestFleet& ours = Unit<TestFleet>(own_, kSea);
  TestFleet& theirs = Unit<TestFleet>(foe_, kSea);
  auto& ship = Add<CNavalDivision>(ours, DIV_BATTLESHIP);
  ship.seaattack = 2.0f;
  auto& destroyer = Add<CNavalDivision>(theirs, DIV_DESTROYER);
  destroyer.seadefence = 1.0f;
  // Organisation 22674 % 7 + 3 = 4, strength 32531 % 3 + 1 = 3; the tenfold roll 3365 % 100 = 65
  // misses; naval fire is not scaled.
  ship.FireAt(1.0f, 1.0f, &destroyer, true, nullptr);
  EXPECT_FLOAT_EQ(destroyer.m_PendingStrengthLoss, 3.0f);
  EXPECT_FLOAT_EQ(destroyer.m_PendingOrgLoss, 4.0f);

  // An air wing on ground attack against soft infantry: organisation 22674 % 6 + 2 = 2 becomes 0,
  // strength 32531 % 3 + 1 = 3, a quarter of it lands. On interdiction the other way round.
  const struct {
    VLTMissionType mission;
    float strength, organisation;
  } strikes[] = {{MISSION_GROUND_ATTACK, 0.75f, 0.0f}, {MISSION_INTERDICTION, 0.0f, 0.5f}};
  for (const auto& s : strikes) {
    vxsrand(7);
    TestAir& air = Unit<TestAir>(own_);
    air.GetMission().type = s.mission;
    auto& bomber = Add<CAirDivision>(air, DIV_CAS);
    bomber.softattack = 2.0f;
    TestArmy& army = Unit<TestArmy>(foe_);
    CLandDivision& infantry = LandTarget(army, 100.0f, DIV_INFANTRY);
    infantry.airdefence = 1.0f;
    bomber.FireAt(1.0f, 1.0f, &infantry, true, nullptr);
    EXPECT_FLOAT_EQ(infantry.m_PendingStrengthLoss, s.strength) << s.mission;
    EXPECT_FLOAT_EQ(infantry.m_PendingOrgLoss, s.organisation) << s.mission;
  }
}

TEST_F(DivisionCombat, UsedUpDefenceRollsBlockWithTheLastValueAndStopCounting) {
  TestArmy& army = Unit<TestArmy>(own_);
  CLandDivision& d = LandTarget(army, 100.0f, DIV_INFANTRY);
  d.m_DefenceRollsUsed = 3;
  for (int shot = 0; shot < 10; ++shot) EXPECT_FALSE(d.AttemptHit(2.0f));
  EXPECT_EQ(d.m_DefenceRollsUsed, 3);
  // With the last value at 0 every such shot gets through.
  gGlobal.m_CombatVars[54] = 0.0f;
  for (int shot = 0; shot < 10; ++shot) EXPECT_TRUE(d.AttemptHit(2.0f));
  EXPECT_EQ(d.m_DefenceRollsUsed, 3);
}

TEST_F(DivisionCombat, LossesTravelAsOneEventAndKeepTheOrganisationFloor) {
  const struct {
    float organisation, pendingOrg, pendingStrength;
    bool floor;
    float organisationAfter, strengthAfter;
  } cases[] = {
      {25.0f, 20.0f, 4.0f, true, 10.0f, 96.0f},   // the floor keeps 10
      {8.0f, 5.0f, 0.0f, true, 8.0f, 100.0f},     // at or below 10 nothing is lost
      {25.0f, 20.0f, 0.0f, false, 5.0f, 100.0f},  // without the floor all of it
      {25.0f, 40.0f, 150.0f, false, 0.0f, 0.0f},  // never below 0
  };
  for (const auto& c : cases) {
    TestArmy& army = Unit<TestArmy>(own_);
    CLandDivision& d = Add(army, DIV_INFANTRY, 100.0f, c.organisation);
    d.CVXDynamicObject::Create();
    d.m_PendingOrgLoss = c.pendingOrg;
    d.m_PendingStrengthLoss = c.pendingStrength;
    d.TakeLosses(c.floor);
    EXPECT_FLOAT_EQ(d.organisation, c.organisationAfter);
    EXPECT_FLOAT_EQ(d.strength, c.strengthAfter);
    EXPECT_EQ(d.m_PendingOrgLoss, 0.0f);
    EXPECT_EQ(d.m_PendingStrengthLoss, 0.0f);
  }
}

TEST_F(DivisionCombat, StrengthFactorsFollowTheOrganisationCurve) {
  TestAir& air = Unit<TestAir>(own_);
  auto& wing = Add<CAirDivision>(air, DIV_INTERCEPTOR, 50.0f, 12.0f);
  wing.airattack = 6.0f;
  wing.airdefence = 4.0f;
  // 12 organisation on the curve: x 0.5 = 6; 6 x 0.01 x 0.5 x 10 = 0.3. Without it 12 gives 0.6.
  EXPECT_FLOAT_EQ(wing.CalcStrengthFactor(true, true, 0, false), 0.3f);
  EXPECT_FLOAT_EQ(wing.CalcStrengthFactor(true, false, 0, false), 0.6f);
}

}  // namespace
