// Naval battles: whom a ship aims at and hits, the ranges the sides want, the distance between
// them and the statistics every machine receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "combat/NavalCombat.h"
#include "military/Leader.h"
#include "military/NavalUnit.h"
#include "session/Difficulty.h"
#include "tests/combat/CombatFixture.h"
#include "tests/combat/SeededDraws.h"

namespace {

class NavalBattle : public CombatFixture {
 protected:
  CNavalDivision& Ship(CVXUnit& fleet, VLTDivisionType type, float distance = 1.0f) {
    CNavalDivision& ship = Add<CNavalDivision>(fleet, type, 100.0f, 30.0f);
    ship.CVXDynamicObject::Create();
    ship.SetCountry(fleet.GetCountry());
    ship.distance = distance;
    ship.seaattack = 2.0f;
    ship.subattack = 2.0f;
    return ship;
  }

  TestFleet& Fleet(CVXCountry* owner) { return Unit<TestFleet>(owner, kSea); }

  // A naval battle of exactly these two fleets, outside the province's list (nobody else joins).
  CVXNavalCombat& Start(CVXUnit& attacker, CVXUnit& defender) {
    battles_.push_back(
        std::make_unique<CVXNavalCombat>(P(kSea), CVXDynamicObject::GetUniqueDynamicID()));
    CVXNavalCombat& battle = *battles_.back();
    battle.AddUnit(&attacker, true);
    battle.AddUnit(&defender, false);
    return battle;
  }

  void TearDown() override {
    for (auto& battle : battles_) battle->HandleCombatEnded();
    battles_.clear();
    CombatFixture::TearDown();
  }

  // An admiral of skill 0 and capacity 10 for the fleet.
  void Admiral(CVXUnit& fleet) { Commander(fleet, 0, 0).type = LEADER_ADMIRAL; }

  std::vector<std::unique_ptr<CVXNavalCombat>> battles_;

  static bool Hit(const CDivision& d) {
    return d.m_PendingStrengthLoss > 0.0f || d.m_PendingOrgLoss > 0.0f;
  }
};

// The enemy's ships by class: 0 a battleship, 1 a submarine, 2 a destroyer; 3 a ship of the
// shooter's own side; -1 nothing.
struct AimCase {
  const char* name;
  VLTDivisionType shooter;
  float subDetection;
  bool battleship, submarine, destroyer;
  float own, enemy;  // the two sides' positions
  int draws;
  // The first draws: the confusion roll, then the class roll or the own-fire chance, then the
  // picks.
  std::function<bool(const std::vector<int>&)> want;
  int expected;
};

TEST_F(NavalBattle, AShipAimsByItsPositionTheEnemysPositionAndTheTargetClasses) {
  const bool day = !P(kSea).IsNight();
  const int ownFire = day ? 1 : 3;
  const AimCase cases[] = {
      // Position 1.0: never confused. A class roll above the enemy's 0 aims at the heavy ships.
      {"heavy ships first", DIV_DESTROYER, 0.0f, true, false, true, 1.0f, 0.0f, 3,
       [](auto& d) { return d[1] % 100 > 0; }, 0},
      // The enemy at 1.0: every class roll is at most 100, the screens.
      {"screens by the enemy's position", DIV_BATTLESHIP, 0.0f, true, false, true, 1.0f, 1.0f, 3,
       [](auto&) { return true; }, 2},
      // A carrier never prefers the screens.
      {"a carrier aims at the heavy ships", DIV_CARRIER, 0.0f, true, false, true, 1.0f, 1.0f, 3,
       [](auto&) { return true; }, 0},
      // With screens alone they are the class, whatever the roll.
      {"only screens", DIV_BATTLESHIP, 0.0f, false, false, true, 1.0f, 0.0f, 3,
       [](auto& d) { return d[1] % 100 > 0; }, 2},
      // A destroyer takes the submarines whenever there are some; it sees them all.
      {"a destroyer hunts submarines", DIV_DESTROYER, 100.0f, true, true, true, 1.0f, 0.0f, 3,
       [](auto&) { return true; }, 1},
      // Undetected submarines that have not fired: every try is lost.
      {"undetected submarines", DIV_DESTROYER, 0.0f, false, true, false, 1.0f, 0.0f, 3,
       [](auto&) { return true; }, -1},
      // Neither heavy ships nor screens: the submarines, for any ship that can see them.
      {"submarines alone", DIV_BATTLESHIP, 100.0f, false, true, false, 1.0f, 0.0f, 3,
       [](auto&) { return true; }, 1},
      // Position 0.3: a confusion roll above 30 without the own-fire chance aims at nothing.
      {"confusion", DIV_BATTLESHIP, 0.0f, true, false, true, 0.3f, 0.0f, 3,
       [ownFire](auto& d) { return d[0] % 100 > 30 && d[1] % 100 >= ownFire; }, -1},
      // With the chance the first own ship other than itself (k = 0 of a side of size 2).
      {"own ship in confusion", DIV_BATTLESHIP, 0.0f, true, false, true, 0.3f, 0.0f, 3,
       [ownFire](auto& d) { return d[0] % 100 > 30 && d[1] % 100 < ownFire && d[2] % 2 == 0; }, 3},
      // k = 1: there is no second ship besides itself.
      {"no own ship to hit", DIV_BATTLESHIP, 0.0f, true, false, true, 0.3f, 0.0f, 3,
       [ownFire](auto& d) { return d[0] % 100 > 30 && d[1] % 100 < ownFire && d[2] % 2 == 1; }, -1},
  };
  for (const AimCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestFleet& ours = Fleet(own_);
    TestFleet& theirs = Fleet(foe_);
    CNavalDivision& shooter = Ship(ours, c.shooter);
    shooter.subdetectioncapability = c.subDetection;
    CNavalDivision& mate = Ship(ours, DIV_TRANSPORT);
    CDivision* targets[3] = {};
    if (c.battleship) targets[0] = &Ship(theirs, DIV_BATTLESHIP);
    if (c.submarine) targets[1] = &Ship(theirs, DIV_SUBMARINE);
    if (c.destroyer) targets[2] = &Ship(theirs, DIV_DESTROYER);
    CVXNavalCombat& battle = Start(ours, theirs);
    battle.SetDistance(1.0f);
    battle.Attacker().SetPosition(c.own);
    battle.Defender().SetPosition(c.enemy);
    const uint32_t seed = SeedWithDraws(c.draws, c.want);
    ASSERT_NE(seed, 0u);
    vxsrand(seed);
    battle.Attacker().FireAt(battle.Defender());

    CDivision* expected = c.expected == 3 ? &mate : c.expected >= 0 ? targets[c.expected] : nullptr;
    if (expected == nullptr) {
      EXPECT_TRUE(shooter.target == NOID);
    } else {
      EXPECT_TRUE(shooter.target == expected->CVXDynamicObject::GetID());
      EXPECT_TRUE(Hit(*expected)) << "every shot gets through";
    }
    for (CDivision* other : {targets[0], targets[1], targets[2], static_cast<CDivision*>(&mate)})
      if (other != nullptr && other != expected) {
        EXPECT_FALSE(Hit(*other));
      }
  }
}

TEST_F(NavalBattle, AShipOutOfReachHoldsItsFireAndForgetsItsTarget) {
  TestFleet& ours = Fleet(own_);
  TestFleet& theirs = Fleet(foe_);
  CNavalDivision& shooter = Ship(ours, DIV_DESTROYER, 0.5f);
  CNavalDivision& target = Ship(theirs, DIV_BATTLESHIP);
  CVXNavalCombat& battle = Start(ours, theirs);
  battle.Attacker().SetPosition(1.0f);
  shooter.target = target.CVXDynamicObject::GetID();
  battle.SetDistance(0.51f);
  battle.Attacker().FireAt(battle.Defender());
  EXPECT_TRUE(shooter.target == NOID);
  EXPECT_FALSE(Hit(target));
  // Within reach it keeps a last target that still belongs to the enemy (position 1.0: no roll).
  shooter.target = target.CVXDynamicObject::GetID();
  battle.SetDistance(0.5f);
  battle.Attacker().FireAt(battle.Defender());
  EXPECT_TRUE(shooter.target == target.CVXDynamicObject::GetID());
  EXPECT_TRUE(Hit(target));
}

TEST_F(NavalBattle, TheSidesWantTheRangeTheirShipsFightBestAt) {
  TestFleet& transports = Fleet(own_);
  Ship(transports, DIV_TRANSPORT, 0.2f);
  TestFleet& theirs = Fleet(foe_);
  Ship(theirs, DIV_BATTLESHIP, 1.5f);
  CNavalDivision& screen = Ship(theirs, DIV_DESTROYER, 0.4f);
  CVXNavalCombat& battle = Start(transports, theirs);
  // Transports are skipped: the longest range there is, 5 × 0.9.
  EXPECT_FLOAT_EQ(battle.Attacker().GetDesiredRange(), 4.5f);
  // Heavy ships set the range, 1.5 × 0.9.
  EXPECT_FLOAT_EQ(battle.Defender().GetDesiredRange(), 1.5f * 0.9f);
  // Facing submarines only, a side with screens wants the screens' range.
  CVXNavalUnit& subs = Unit<CVXNavalUnit>(own_, kSea);
  Ship(subs, DIV_SUBMARINE, 0.3f);
  CVXNavalCombat& hunt = Start(theirs, subs);
  EXPECT_FLOAT_EQ(hunt.Attacker().GetDesiredRange(), screen.distance * 0.9f);
  // A carrier with its air group outranges everything.
  CNavalDivision& carrier = Ship(theirs, DIV_CARRIER, 1.8f);
  carrier.extra = EXTRA_CAG;
  EXPECT_FLOAT_EQ(battle.Defender().GetDesiredRange(), 1.8f * 0.9f);
}

TEST_F(NavalBattle, TwoCarrierGroupsCloseByFourHundredthsTowardsTheNearerRange) {
  TestFleet& ours = Fleet(own_);
  TestFleet& theirs = Fleet(foe_);
  for (TestFleet* fleet : {&ours, &theirs}) {
    CNavalDivision& carrier = Ship(*fleet, DIV_CARRIER, fleet == &ours ? 1.0f : 2.0f);
    carrier.extra = EXTRA_CAG;
    Ship(*fleet, DIV_DESTROYER, 0.4f);
  }
  CVXNavalCombat& battle = Start(ours, theirs);
  // Desired ranges 0.9 and 1.8; a screen for each heavy ship makes the composition factors 1: the
  // target is 0.9 × 0.95 = 0.855.
  battle.SetDistance(1.0f);
  battle.ExecuteCombatPhase();
  EXPECT_FLOAT_EQ(battle.GetDistance(), 0.96f);
  battle.SetDistance(0.87f);
  battle.ExecuteCombatPhase();
  EXPECT_FLOAT_EQ(battle.GetDistance(), 0.855f) << "the move stops at the target";
}

TEST_F(NavalBattle, TheStatisticsEventSetsEveryMachineWithinTheBattlesBounds) {
  TestFleet& ours = Fleet(own_);
  TestFleet& theirs = Fleet(foe_);
  Ship(ours, DIV_BATTLESHIP);
  Ship(theirs, DIV_BATTLESHIP);
  CVXNavalCombat& battle = Start(ours, theirs);
  struct Case {
    float distance, attacker, defender;
    float wantDistance, wantAttacker, wantDefender;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0.7f, 0.25f, 0.75f, 0.7f, 0.25f, 0.75f},
      {5.0f, -1.0f, 3.0f, 2.0f, 0.0f, 1.0f},
      {0.0f, 0.5f, 0.5f, 0.01f, 0.5f, 0.5f},
      // Not a number anywhere: the event is dropped and the last values stay.
      {nan, 0.1f, 0.1f, 0.01f, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    auto* event = new CVXNavalCombatStatEvent(_CVXEVT_NAVAL_COMBAT_STAT_, battle.GetID());
    CVXNavalCombat::WriteStats(*event->GetBlock(), c.distance, c.attacker, c.defender);
    ProcessGlobalEvent(event);
    EXPECT_FLOAT_EQ(battle.GetDistance(), c.wantDistance);
    EXPECT_FLOAT_EQ(battle.Attacker().GetPosition(), c.wantAttacker);
    EXPECT_FLOAT_EQ(battle.Defender().GetPosition(), c.wantDefender);
  }
}

TEST_F(NavalBattle, APhaseTellsEveryMachineTheDistanceAndKeepsThePositionsInTheirBounds) {
  TestFleet& ours = Fleet(own_);
  TestFleet& theirs = Fleet(foe_);
  Ship(ours, DIV_BATTLESHIP);
  Ship(theirs, DIV_BATTLESHIP);
  own_->m_MinPositioning[DIV_BATTLESHIP] = 0.3f;
  own_->m_MaxPositioning[DIV_BATTLESHIP] = 0.35f;
  CVXNavalCombat& battle = Start(ours, theirs);
  for (int phase = 0; phase < 3; ++phase) {
    battle.ExecuteCombatPhase();
    EXPECT_GE(battle.Attacker().GetPosition(), 0.3f);
    EXPECT_LE(battle.Attacker().GetPosition(), 0.35f);
    EXPECT_GE(battle.GetDistance(), 0.01f);
    EXPECT_LE(battle.GetDistance(), 2.0f);
  }
  // The statistics went out as a global event: a copy that missed the phases follows it.
  const float distance = battle.GetDistance();
  const float position = battle.Attacker().GetPosition();
  battle.SetDistance(1.5f);
  battle.Attacker().SetPosition(0.9f);
  gEventScheduler.ProcessAll();
  EXPECT_FLOAT_EQ(battle.GetDistance(), distance);
  EXPECT_FLOAT_EQ(battle.Attacker().GetPosition(), position);
}

TEST_F(NavalBattle, CarrierDoctrineAndStackingChangeAShipsMultipliers) {
  struct Case {
    const char* name;
    int ownLevel, foeLevel;
    int ships, transports;
    float stacking;  // combat value 25
    float m;
    BattleModifier recorded;
  } const cases[] = {
      // (3 − 1) / 10 = 0.2.
      {"a better carrier doctrine", 3, 1, 1, 0, 0.0f, 1.2f, BM_CARRIER_DOCTRINE},
      {"a worse one", 0, 5, 1, 0, 0.0f, 0.5f, BM_CARRIER_DOCTRINE},
      // Four ships: (4 − 2) × −0.1.
      {"four ships", 2, 2, 4, 0, -0.1f, 0.8f, BM_STACKING_PENALTY},
      // Transports do not count: three ships.
      {"three ships and five transports", 2, 2, 3, 5, -0.1f, 0.9f, BM_STACKING_PENALTY},
      // Ten ships: −0.8 is cut to −0.75.
      {"never more than three quarters", 2, 2, 10, 0, -0.1f, 0.25f, BM_STACKING_PENALTY},
  };
  float saved[COMBAT_VAR_COUNT];
  std::copy(std::begin(gGlobal.m_CombatVars), std::end(gGlobal.m_CombatVars), saved);
  std::fill(std::begin(gGlobal.m_CombatVars), std::end(gGlobal.m_CombatVars), 0.0f);
  gGlobal.m_CombatVars[34] = 10.0f;  // an admiral's capacity
  P(kSea).SetWeather(WEATHER_CLEAR);
  for (CVXCountry* c : {own_, foe_}) c->m_MissionEfficiency[MISSION_NAVAL_COMBAT_PATROL] = 0.5f;
  const float difficulty = CDifficulty::GetDiffMod(1, DIFF_COMBAT);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gGlobal.m_CombatVars[25] = c.stacking;
    own_->m_CarrierLevel = c.ownLevel;
    foe_->m_CarrierLevel = c.foeLevel;
    TestFleet& ours = Fleet(own_);
    TestFleet& theirs = Fleet(foe_);
    for (int i = 0; i < c.ships; ++i) Ship(ours, DIV_HEAVY_CRUISER);
    for (int i = 0; i < c.transports; ++i) Ship(ours, DIV_TRANSPORT);
    Ship(theirs, DIV_BATTLESHIP);
    Admiral(ours);
    Admiral(theirs);
    ours.GetMission().type = MISSION_NAVAL_COMBAT_PATROL;
    theirs.GetMission().type = MISSION_NAVAL_COMBAT_PATROL;
    CVXNavalCombat& battle = Start(ours, theirs);
    battle.CalculateModifiers();
    const CDivision& ship = *ours.Head().Get();
    EXPECT_NEAR(ship.m_DefenceModifier, c.m * (1.0f + difficulty), 1e-6f);
    bool recorded = false;
    for (auto it = ship.m_BattleModifiers.Head(); !it.IsNone(); it = it.Next())
      recorded |= it.Get()->modifier == c.recorded;
    EXPECT_TRUE(recorded);
  }
  std::copy(std::begin(saved), std::end(saved), gGlobal.m_CombatVars);
}

}  // namespace
