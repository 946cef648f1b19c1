// The battle object's rules: who joins which side, bombardments, the end of a battle whose last
// unit leaves, the surprise check, the modifier names; and the units' part in battles.
#include <gtest/gtest.h>

#include "military/Leader.h"
#include "politics/Building.h"
#include "tests/combat/CombatFixture.h"

namespace {

class CombatRules : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    third_ = &Make(3);
  }

  // The battle of the kind in the province, started by the server's events.
  CVXCombat& Start(int kind, int province, CVXUnit* attacker, CVXUnit* defender) {
    const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
    CVXCombatServer::CreateCombat(P(province), kind, id, attacker, defender);
    CVXCombat* battle = FindCombat(id);
    EXPECT_NE(battle, nullptr);
    return *battle;
  }

  CVXCountry* third_ = nullptr;
};

TEST_F(CombatRules, ModifierNamesCoverTheFiftyModifiersOnly) {
  EXPECT_STREQ(CVXCombat::GetModifierName(BM_AMPH_PENALTY), "BM_AMPH_PENALTY");
  EXPECT_STREQ(CVXCombat::GetModifierName(40), "BM_MULTIPLE");
  EXPECT_STREQ(CVXCombat::GetModifierName(49), "BM_AIRCOMBAT");
  EXPECT_EQ(CVXCombat::GetModifierName(50), nullptr);
  EXPECT_EQ(CVXCombat::GetModifierName(-1), nullptr);
}

TEST_F(CombatRules, AUnitJoinsTheSideItMayNotFightAndNeverBothOrNeither) {
  TestArmy& ours = Army(own_, kEnemy, 1, 30.0f);
  TestArmy& theirs = Army(foe_, kEnemy, 1, 30.0f);
  CVXCombat& battle = Start(COMBAT_LAND, kEnemy, &ours, &theirs);
  // A third country at war with both sides, one at peace with both, and a second army of ours.
  TestArmy& both = Army(third_, kEnemy, 1, 30.0f);
  Relation(3, 1).m_bAtWar = Relation(1, 3).m_bAtWar = true;
  Relation(3, 2).m_bAtWar = Relation(2, 3).m_bAtWar = true;
  EXPECT_FALSE(battle.TryToJoin(&both));
  Relation(3, 1).m_bAtWar = Relation(1, 3).m_bAtWar = false;
  Relation(3, 2).m_bAtWar = Relation(2, 3).m_bAtWar = false;
  EXPECT_FALSE(battle.TryToJoin(&both));
  EXPECT_FALSE(battle.GetAttacker()->Holds(&both) || battle.GetDefender()->Holds(&both));

  TestArmy& more = Army(own_, kEnemy, 1, 30.0f);
  EXPECT_TRUE(battle.TryToJoin(&more));
  EXPECT_TRUE(battle.GetAttacker()->Holds(&more));
  EXPECT_FALSE(battle.TryToJoin(&more)) << "already on a side";
}

TEST_F(CombatRules, BombardmentsAddOnlyAirAttackersAndGroundDefenders) {
  TestAir& bombers = Unit<TestAir>(own_, kEnemy);
  Add<CAirDivision>(bombers, DIV_TACTICAL_BOMBER);
  TestArmy& theirs = Army(foe_, kEnemy, 1, 30.0f);
  CVXCombat& battle = Start(COMBAT_TACTICAL_BOMBER, kEnemy, &bombers, &theirs);
  EXPECT_TRUE(battle.GetAttacker()->Holds(&bombers));
  EXPECT_EQ(bombers.bombardment, &battle);
  EXPECT_EQ(bombers.stackMode, STACK_BOMBARDING);
  // Our army belongs with the attackers, their fighters with the defenders: both are handled,
  // neither is added.
  TestArmy& ours = Army(own_, kEnemy, 1, 30.0f);
  TestAir& fighters = Unit<TestAir>(foe_, kEnemy);
  Add<CAirDivision>(fighters, DIV_INTERCEPTOR);
  EXPECT_TRUE(battle.TryToJoin(&ours));
  EXPECT_TRUE(battle.TryToJoin(&fighters));
  EXPECT_EQ(battle.GetAttacker()->GetUnits()->GetSize(), 1);
  EXPECT_EQ(battle.GetDefender()->GetUnits()->GetSize(), 1);
}

TEST_F(CombatRules, TheLastUnitLeavingOutsideAPhaseEndsTheBattleAtOnce) {
  TestArmy& ours = Army(own_, kEnemy, 1, 30.0f);
  TestArmy& theirs = Army(foe_, kEnemy, 1, 30.0f);
  CVXCombat& battle = Start(COMBAT_LAND, kEnemy, &ours, &theirs);
  CVXCombatServer::RemoveUnitFromOneCombatInProv(&battle, &theirs);
  EXPECT_TRUE(theirs.combats.IsEmpty());
  gEventScheduler.ProcessAll();
  EXPECT_FALSE(P(kEnemy).HasCombat());
  EXPECT_TRUE(ours.combats.IsEmpty());
}

TEST_F(CombatRules, SurpriseFollowsTheSurpriseValuesAndTheCommanders) {
  TestArmy& ours = Army(own_, kEnemy, 1, 30.0f);
  TestArmy& theirs = Army(foe_, kEnemy, 1, 30.0f);
  Commander(ours, 2, 0);
  Commander(theirs, 2, 0);
  CVXCombat& battle = Start(COMBAT_LAND, kEnemy, &ours, &theirs);
  // Equal values and commanders without skill: nobody.
  EXPECT_EQ(battle.CheckSurprised(), nullptr);
  // S = (11 - 1) x 100 = 1,000: the defender always.
  own_->m_LandSurprise = 11.0f;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(battle.CheckSurprised(), battle.GetDefender());
  // The other way round the attacker always.
  own_->m_LandSurprise = 1.0f;
  foe_->m_LandSurprise = 11.0f;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(battle.CheckSurprised(), battle.GetAttacker());
}

TEST_F(CombatRules, ARetreatingUnitMayBeBombardedButNotFoughtOnLand) {
  TestArmy& ours = Army(own_, kEnemy, 1, 30.0f);
  TestArmy& theirs = Army(foe_, kEnemy, 1, 30.0f);
  TestAir& bombers = Unit<TestAir>(own_, kEnemy);
  Add<CAirDivision>(bombers, DIV_TACTICAL_BOMBER);
  CVXLandCombat land(P(kEnemy), CVXDynamicObject::GetUniqueDynamicID());
  CVXBombardment bombing(P(kEnemy), CVXDynamicObject::GetUniqueDynamicID(), COMBAT_TACTICAL_BOMBER);
  EXPECT_TRUE(ours.IsValidOpponent(&theirs, &land));
  ours.isRetreating = true;
  EXPECT_FALSE(ours.IsValidOpponent(&theirs, &land));
  bombers.isRetreating = true;
  EXPECT_TRUE(bombers.IsValidOpponent(&theirs, &bombing));
  theirs.isRetreating = true;
  EXPECT_FALSE(bombers.IsValidOpponent(&theirs, &bombing)) << "the other may not retreat";
}

TEST_F(CombatRules, MissionEfficiencyCountsOnlyForAFittingMission) {
  TestFleet& fleet = Unit<TestFleet>(own_, kSea);
  CVXNavalCombat naval(P(kSea), CVXDynamicObject::GetUniqueDynamicID());
  CVXLandCombat land(P(kEnemy), CVXDynamicObject::GetUniqueDynamicID());
  const struct {
    VLTMissionType mission;
    float efficiency;
    CVXCombat* battle;
    float expected;
  } cases[] = {
      {MISSION_ASW, 1.5f, &naval, -0.2f},   // v = 1.0
      {MISSION_ASW, 0.3f, &naval, 0.0f},    // v negative
      {MISSION_ASW, 1.5f, &land, 0.0f},     // land battles never
      {MISSION_NONE, 1.5f, &naval, -0.1f},  // no fitting mission: v = 0.5
  };
  for (const auto& c : cases) {
    fleet.GetMission().type = c.mission;
    own_->m_MissionEfficiency[MISSION_ASW] = c.efficiency;
    EXPECT_FLOAT_EQ(fleet.GetMissionEfficiencyModInCombat(c.battle), c.expected);
  }
}

TEST_F(CombatRules, ASecondBattleKeepsTheStepInterruptedByTheFirst) {
  TestArmy& ours = Army(own_, kEnemy, 1, 30.0f);
  ours.path.AddTail(kRear);
  CDate start = kStart;
  ours.stepStartDate = start;
  CDate now = kStart;
  now.AddHours(5);
  SetDate(now);
  CVXLandCombat first(P(kEnemy), CVXDynamicObject::GetUniqueDynamicID());
  ours.CombatStarted(first.GetID(), true);
  EXPECT_EQ(ours.interruptedStepProvince, kRear);
  EXPECT_EQ(ours.interruptedStepHours, 5);
  now.AddHours(3);
  SetDate(now);
  ours.path.RemoveAll();
  CVXLandCombat second(P(kEnemy), CVXDynamicObject::GetUniqueDynamicID());
  ours.CombatStarted(second.GetID(), false);
  EXPECT_EQ(ours.interruptedStepProvince, kRear);
  EXPECT_EQ(ours.interruptedStepHours, 5);
  EXPECT_EQ(ours.combats.GetSize(), 2);
  EXPECT_EQ(ours.stackMode, STACK_DEFENDER);
  ours.CombatEnded(first.GetID());
  ours.CombatEnded(second.GetID());
  EXPECT_TRUE(ours.combats.IsEmpty());
  EXPECT_EQ(ours.stackMode, STACK_ORDINARY);
}

// An army whose size the test sets, as the kinds will report it.
class SizedArmy : public TestArmy {
 public:
  int GetUnitSize() const override { return size; }
  int size = 0;
};

TEST_F(CombatRules, AMajorBattleNeedsTwoLargeSidesAndALopsidedResult) {
  const struct {
    int winnerBefore, winnerAfter, loserBefore, loserAfter;
    bool major;
  } cases[] = {
      {20000, 19000, 20000, 5000, true},   // 1,000 < 7,500 and 15,000 >= 13,320
      {9999, 9000, 20000, 5000, false},    // the winner's side is not above 9,999
      {20000, 12000, 20000, 5000, false},  // the winner lost 8,000: not below 7,500
      {20000, 19000, 20000, 6700, false},  // the loser lost 13,300: below 13,320
  };
  for (const auto& c : cases) {
    auto winner = std::make_unique<SizedArmy>();
    auto loser = std::make_unique<SizedArmy>();
    CVXLandCombat battle(P(kEnemy), CVXDynamicObject::GetUniqueDynamicID());
    winner->size = c.winnerBefore;
    loser->size = c.loserBefore;
    battle.GetAttacker()->UpdateTurnoverSize(winner.get());
    battle.GetDefender()->UpdateTurnoverSize(loser.get());
    battle.GetAttacker()->GetUnits()->AddTail(winner.get());
    battle.GetDefender()->GetUnits()->AddTail(loser.get());
    winner->size = c.winnerAfter;
    loser->size = c.loserAfter;
    battle.CalcMajorBattle(battle.GetAttacker(), battle.GetDefender());
    EXPECT_EQ(battle.IsMajorBattle(), c.major) << c.winnerBefore << " " << c.winnerAfter;
  }
}

TEST_F(CombatRules, DefendersLosingTenStrengthInAPhaseKnockALevelOffTheFortress) {
  const struct {
    float pending, level, after;
  } cases[] = {
      {12.0f, 2.0f, 1.0f},  // 12 x 0.1 = 1.2, one level at the most
      {9.5f, 2.0f, 2.0f},   // 0.95 is no level
      {12.0f, 0.5f, 0.5f},  // a fortress below level 1 is never damaged
  };
  for (const auto& c : cases) {
    TestArmy& ours = Army(own_, kEnemy, 1, 30.0f);
    TestArmy& theirs = Army(foe_, kEnemy, 1, 30.0f);
    auto* fort = new CBuilding(PROJECT_LAND_FORT, kEnemy, c.level);
    P(kEnemy).SetBuilding(PROJECT_LAND_FORT, fort);
    CVXLandCombat battle(P(kEnemy), CVXDynamicObject::GetUniqueDynamicID());
    battle.GetAttacker()->GetUnits()->AddTail(&ours);
    battle.GetDefender()->GetUnits()->AddTail(&theirs);
    theirs.Head().Get()->m_PendingStrengthLoss = c.pending;
    battle.TakeFortressLosses();
    gEventScheduler.ProcessAll();
    EXPECT_FLOAT_EQ(P(kEnemy).GetLandFortressLevel(), c.after) << c.pending << " " << c.level;
    P(kEnemy).SetBuilding(PROJECT_LAND_FORT, nullptr);
    delete fort;
  }
}

TEST_F(CombatRules, TheServerStartsOnlyTheFightsItsRulesAllow) {
  const CDate now = CVXGame::GetCurrentDate();
  const struct {
    const char* name;
    VLTMissionType mission;
    bool foughtThisHour;
    bool air;
    int kind;  // of the battle started, 0 for none
  } cases[] = {
      {"armies meet", MISSION_NONE, false, false, COMBAT_LAND},
      {"on rebase", MISSION_REBASE, false, false, 0},
      {"fought this hour", MISSION_NONE, true, false, 0},
      {"air superiority", MISSION_AIR_SUPERIORITY, false, true, COMBAT_AIR},
      {"air unit on another mission", MISSION_GROUND_ATTACK, false, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CVXUnit* arriving = nullptr;
    if (c.air) {
      TestAir& ours = Unit<TestAir>(own_, kEnemy);
      Add<CAirDivision>(ours, DIV_INTERCEPTOR);
      TestAir& theirs = Unit<TestAir>(foe_, kEnemy);
      Add<CAirDivision>(theirs, DIV_INTERCEPTOR);
      P(kEnemy).GetUnitList().AddTail(&ours);
      P(kEnemy).GetUnitList().AddTail(&theirs);
      arriving = &ours;
    } else {
      arriving = &Army(own_, kEnemy, 1, 30.0f);
      Army(foe_, kEnemy, 1, 30.0f);
    }
    arriving->GetMission().type = c.mission;
    if (c.foughtThisHour) arriving->lastCombatDate = now;
    CVXCombatServer::NewUnitArrived(arriving, kEnemy);
    CVXCombat* battle = BattleIn(kEnemy);
    EXPECT_EQ(battle ? battle->GetKind() : 0, c.kind);
    while (P(kEnemy).HasCombat()) P(kEnemy).DeleteCombat(BattleIn(kEnemy));
    for (auto it = P(kEnemy).GetUnitList().Head(); !it.IsNone(); it = it.Next())
      it.Get()->combats.RemoveAll();
    P(kEnemy).GetUnitList().RemoveAll();
  }
}

// An arrival looks for a fight only where a battle is or a unit of another owner stands: among
// its own units, or beside a country at peace with it, it starts none; beside the enemy it starts
// a land battle; where a battle goes on it joins the battle of its side.
TEST_F(CombatRules, AnArrivalFightsOnlyBesideABattleOrAnotherOwnersUnit) {
  const struct {
    const char* name;
    CVXCountry* beside;  // the owner of the unit standing there already
    bool battle;         // a battle of ours against the foe goes on there
    int kind;            // of the battle the arrival is in after, 0 for none
  } cases[] = {
      {"among its own units", own_, false, 0},
      {"beside a country at peace", third_, false, 0},
      {"beside the enemy", foe_, false, COMBAT_LAND},
      {"where a battle goes on", own_, true, COMBAT_LAND},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Army(c.beside, kEnemy, 1, 30.0f);
    CVXCombat* going = nullptr;
    if (c.battle) {
      TestArmy& ours = Army(own_, kEnemy, 1, 30.0f);
      going = &Start(COMBAT_LAND, kEnemy, &ours, &Army(foe_, kEnemy, 1, 30.0f));
    }
    TestArmy& arriving = Army(own_, kEnemy, 1, 30.0f);
    CVXCombatServer::NewUnitArrived(&arriving, kEnemy);
    CVXCombat* in = arriving.combats.IsEmpty() ? nullptr : arriving.combats.Head().Get();
    EXPECT_EQ(in ? in->GetKind() : 0, c.kind);
    if (going != nullptr) {
      EXPECT_EQ(in, going);
      EXPECT_TRUE(going->GetAttacker()->Holds(&arriving));
    }
    while (P(kEnemy).HasCombat()) P(kEnemy).DeleteCombat(BattleIn(kEnemy));
    for (auto it = P(kEnemy).GetUnitList().Head(); !it.IsNone(); it = it.Next())
      it.Get()->combats.RemoveAll();
    P(kEnemy).GetUnitList().RemoveAll();
  }
}

TEST_F(CombatRules, ALeaderRetiredFromHisUnitLeavesItsBattles) {
  TestArmy& ours = Army(own_, kEnemy, 1, 30.0f);
  TestArmy& theirs = Army(foe_, kEnemy, 1, 30.0f);
  CVXLeader& general = Commander(ours, 0, 3);
  CVXCombat& battle = Start(COMBAT_LAND, kEnemy, &ours, &theirs);
  EXPECT_EQ(battle.GetAttacker()->GetLeader(), &general);
  ours.SetCommander(nullptr);
  battle.RemoveOldLeader(&general);
  EXPECT_EQ(battle.GetAttacker()->GetLeader(), ours.GetCommander()) << "the unit's stand-in";
  EXPECT_EQ(battle.GetAttacker()->GetLeaderCountryID(), 1);
}

}  // namespace

// What a unit's pictures and events ask of its battle.
TEST_F(CombatRules, TheUnitsQuestionsAboutTheirBattle) {
  TestArmy& ours = Army(own_, kEnemy, 1, 30.0f);
  TestArmy& theirs = Army(foe_, kEnemy, 1, 30.0f);
  CVXCombat& battle = Start(COMBAT_LAND, kEnemy, &ours, &theirs);
  EXPECT_TRUE(battle.SideHas(true, &ours, nullptr));
  EXPECT_FALSE(battle.SideHas(false, &ours, nullptr));
  EXPECT_TRUE(battle.SideHas(false, nullptr, foe_));
  EXPECT_FALSE(battle.SideHas(true, nullptr, foe_));
  EXPECT_TRUE(battle.SideHas(true, nullptr, own_));
  EXPECT_EQ(battle.GetAttackerProvince(), kEnemy);
  EXPECT_EQ(battle.GetKind(), COMBAT_LAND);
  EXPECT_EQ(battle.GetProvinceID(), kEnemy);
  EXPECT_TRUE(battle.HasRunMinimumPhases()) << "a land battle asks no minimum of phases";
}

// An army that arrives and fights nobody takes the province for the best occupier: its owner
// where the enemy holds it, and nothing changes where its owner already holds its own province.
TEST_F(CombatRules, AnArmyArrivingUnopposedHandsTheProvinceToTheBestOccupier) {
  struct Case {
    const char* name;
    int province;
    bool foeHolds;  // the foe holds the province before the army comes
  } const cases[] = {
      {"own province held by its owner", kHome, false},
      {"own province held by the foe", kHome, true},
      {"the foe's province held by the foe", kEnemy, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    P(c.province).InitController(c.foeHolds ? foe_ : own_);
    TestArmy& ours = Army(own_, c.province, 1, 30.0f);
    CVXCombatServer::NewUnitArrived(&ours, c.province);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(P(c.province).GetController(), own_);
    P(c.province).GetUnitList().Remove(&ours);
  }
}

// The hour of a unit's last fight holds back every act of its arrival, not its fights alone: an
// army that fought this hour hands over nothing, and the same army asked later takes the province.
TEST_F(CombatRules, AnArmyThatFoughtThisHourHandsOverNothing) {
  P(kEnemy).InitController(foe_);
  TestArmy& ours = Army(own_, kEnemy, 1, 30.0f);
  ours.lastCombatDate = CVXGame::GetCurrentDate();
  CVXCombatServer::NewUnitArrived(&ours, kEnemy);
  gEventScheduler.ProcessAll();
  EXPECT_EQ(P(kEnemy).GetController(), foe_);
  ours.lastCombatDate = CDate{};
  CVXCombatServer::NewUnitArrived(&ours, kEnemy);
  gEventScheduler.ProcessAll();
  EXPECT_EQ(P(kEnemy).GetController(), own_);
  P(kEnemy).GetUnitList().Remove(&ours);
}
