// Air battles: the wings' modifiers (bases close by, radar, interception, rockets, stacking) and
// whom a wing fires at and hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "combat/AirCombat.h"
#include "politics/Building.h"
#include "session/Difficulty.h"
#include "tests/combat/CombatFixture.h"
#include "tests/combat/SeededDraws.h"

namespace {

// Fixture for air battles over kEnemy. Each test builds its units with Air, puts them in a battle
// with Start or by hand, then calls one step of the battle directly, so no hourly phase runs.
// Units and battles from earlier cases of a loop stay alive until TearDown, so a case must read
// just the wings it made itself.
class AirBattle : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    std::copy(std::begin(gGlobal.m_CombatVars), std::end(gGlobal.m_CombatVars), savedVars_);
    // With every other combat value at zero, the expected multipliers can be worked out by hand
    // from the five values set below.
    std::fill(std::begin(gGlobal.m_CombatVars), std::end(gGlobal.m_CombatVars), 0.0f);
    gGlobal.m_CombatVars[6] = 0.1f;    // base proximity
    gGlobal.m_CombatVars[22] = 0.05f;  // radar
    gGlobal.m_CombatVars[23] = 0.3f;   // interception
    gGlobal.m_CombatVars[24] = -0.1f;  // stacking
    gGlobal.m_CombatVars[30] = 10.0f;  // an air commander's capacity
    P(kEnemy).SetWeather(WEATHER_CLEAR);
    for (CVXCountry* c : {own_, foe_}) c->m_MissionEfficiency[MISSION_AIR_SUPERIORITY] = 0.5f;
  }

  // The battles end and go first, while their units still exist. The province lets go of the radar
  // before radar_ frees it, and the shared combat values are put back for the tests that follow.
  void TearDown() override {
    for (auto& battle : battles_) battle->HandleCombatEnded();
    battles_.clear();
    P(kEnemy).SetBuilding(PROJECT_RADAR, nullptr);
    radar_.reset();
    std::copy(std::begin(savedVars_), std::end(savedVars_), gGlobal.m_CombatVars);
    CombatFixture::TearDown();
  }

  // An air unit over the battle province with one wing of each type, on air superiority, under a
  // commander of skill 0.
  TestAir& Air(CVXCountry* owner, std::initializer_list<VLTDivisionType> wings, int base = 0) {
    TestAir& unit = Unit<TestAir>(owner, kEnemy);
    for (VLTDivisionType type : wings) {
      // Strength 100 and organisation 30 are also the pending losses that the aiming test uses to
      // make a wing spent; change them together.
      CAirDivision& wing = Add<CAirDivision>(unit, type, 100.0f, 30.0f);
      wing.CVXDynamicObject::Create();
      wing.SetCountry(owner);
      wing.airattack = 2.0f;
    }
    unit.baseProvince = base;
    unit.GetMission().type = MISSION_AIR_SUPERIORITY;
    Commander(unit, 0, 0).type = LEADER_AIR;
    return unit;
  }

  // The battle is owned by battles_, so the returned reference stays good when later cases add
  // more battles.
  CVXAirCombat& Start(std::initializer_list<CVXUnit*> attackers,
                      std::initializer_list<CVXUnit*> defenders) {
    battles_.push_back(
        std::make_unique<CVXAirCombat>(P(kEnemy), CVXDynamicObject::GetUniqueDynamicID()));
    CVXAirCombat& battle = *battles_.back();
    for (CVXUnit* unit : attackers) battle.AddUnit(unit, true);
    for (CVXUnit* unit : defenders) battle.AddUnit(unit, false);
    return battle;
  }

  // Size 0 still places a station, so the cases without radar expect that such a station leaves no
  // modifier on the wing.
  void Radar(float size) {
    radar_ = std::make_unique<CBuilding>(PROJECT_RADAR, kEnemy, size);
    P(kEnemy).SetBuilding(PROJECT_RADAR, radar_.get());
  }

  // Returns null when the modifier was not recorded on the wing, which is how the tests tell a
  // skipped modifier from one that applied.
  static const sBattleModInfo* Recorded(const CDivision& d, BattleModifier modifier) {
    for (auto it = d.m_BattleModifiers.Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->modifier == modifier) return it.Get();
    return nullptr;
  }

  float savedVars_[COMBAT_VAR_COUNT] = {};
  std::vector<std::unique_ptr<CVXAirCombat>> battles_;
  std::unique_ptr<CBuilding> radar_;
};

struct AirCase {
  const char* name;
  VLTDivisionType wing, enemy;
  int base;     // the wing's base province
  float radar;  // the battle province's radar station, held by the defender's country
  float m;      // the running multiplier before the difficulty
  // A modifier named in neither list is not checked by itself; it would show up only through the
  // multiplier m.
  std::vector<BattleModifier> present, absent;
};

// The order of the steps matters: the first case gives 1 × 1.1 + 0.3 = 1.4, where multiplying both
// would give 1.43. Its leader bonus is expected on record although it leaves the multiplier
// unchanged.
TEST_F(AirBattle, BasesRadarAndInterceptionChangeAWingsMultipliers) {
  const AirCase cases[] = {
      // 1 × 1.1 for the base, then + 0.3 against bombers (added).
      {"interceptor over its base against bombers",
       DIV_INTERCEPTOR,
       DIV_STRATEGIC_BOMBER,
       kEnemy,
       0.0f,
       1.4f,
       {BM_BASE_PROXIMITY, BM_INTERCEPT, BM_LEADER_BONUS},
       {BM_RADAR_STATION}},
      {"no bombers to intercept, base next door",
       DIV_INTERCEPTOR,
       DIV_INTERCEPTOR,
       kBorder,
       0.0f,
       1.1f,
       {BM_BASE_PROXIMITY},
       {BM_INTERCEPT}},
      {"a base two provinces away",
       DIV_INTERCEPTOR,
       DIV_INTERCEPTOR,
       kHome,
       0.0f,
       1.0f,
       {},
       {BM_BASE_PROXIMITY}},
      // The enemy's radar of size 2: 0.05 × 2 × 1.
      {"the enemy's radar",
       DIV_MULTI_ROLE,
       DIV_INTERCEPTOR,
       kHome,
       2.0f,
       1.1f,
       {BM_RADAR_STATION},
       {BM_INTERCEPT}},
      // A rocket skips bases, leaders, radar and interception.
      {"a flying rocket",
       DIV_FLYING_ROCKET,
       DIV_STRATEGIC_BOMBER,
       kEnemy,
       2.0f,
       1.0f,
       {},
       {BM_BASE_PROXIMITY, BM_LEADER_BONUS, BM_RADAR_STATION, BM_INTERCEPT, BM_NIGHT_MODIFIER}},
  };
  // The difficulty scales the finished multiplier, so it is read here instead of being worked into
  // the table's numbers.
  const float difficulty = CDifficulty::GetDiffMod(1, DIFF_COMBAT);
  for (const AirCase& c : cases) {
    SCOPED_TRACE(c.name);
    Radar(c.radar);
    TestAir& ours = Air(own_, {c.wing}, c.base);
    TestAir& theirs = Air(foe_, {c.enemy});
    CVXAirCombat& battle = Start({&ours}, {&theirs});
    battle.CalculateModifiers();
    const CDivision& wing = *ours.Head().Get();
    EXPECT_FLOAT_EQ(wing.m_DefenceModifier, c.m * (1.0f + difficulty));
    for (BattleModifier m : c.present) EXPECT_NE(Recorded(wing, m), nullptr) << m;
    for (BattleModifier m : c.absent) EXPECT_EQ(Recorded(wing, m), nullptr) << m;
    // The defender's own radar never helps it.
    EXPECT_EQ(Recorded(*theirs.Head().Get(), BM_RADAR_STATION), nullptr);
  }
}

TEST_F(AirBattle, StackingStartsAtTheThirdWingAndNeverTakesMoreThanSeventyFourPercent) {
  struct Case {
    int units;
    float stacking;  // combat value 24
    // Each wing past the second applies the value once: four wings at -0.1 leave 1 - 2 × 0.1 =
    // 0.8. Three wings at -1.0 would leave nothing, but the loss stops at 0.74, which leaves 0.26.
    float factor;    // what stacking leaves of M
  } const cases[] = {{2, -0.1f, 1.0f}, {3, -0.1f, 0.9f}, {4, -0.1f, 0.8f}, {3, -1.0f, 0.26f}};
  const float difficulty = CDifficulty::GetDiffMod(1, DIFF_COMBAT);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    gGlobal.m_CombatVars[24] = c.stacking;
    std::vector<CVXUnit*> ours;
    // A base at kHome is too far away for the proximity bonus, so stacking alone moves the
    // multiplier.
    for (int i = 0; i < c.units; ++i) ours.push_back(&Air(own_, {DIV_INTERCEPTOR}, kHome));
    TestAir& theirs = Air(foe_, {DIV_INTERCEPTOR});
    // Built by hand because Start takes initializer lists, and the number of attackers is known
    // only at run time.
    battles_.push_back(
        std::make_unique<CVXAirCombat>(P(kEnemy), CVXDynamicObject::GetUniqueDynamicID()));
    CVXAirCombat& battle = *battles_.back();
    for (CVXUnit* unit : ours) battle.AddUnit(unit, true);
    battle.AddUnit(&theirs, false);
    battle.CalculateModifiers();
    const CDivision& wing = *ours.front()->Head().Get();
    EXPECT_NEAR(wing.m_DefenceModifier, c.factor * (1.0f + difficulty), 1e-6f);
    // Two wings must have no penalty on record at all, not one of zero.
    EXPECT_EQ(Recorded(wing, BM_STACKING_PENALTY) != nullptr, c.units > 2);
  }
}

// The enemy's three wings by their order; a wing spent this phase is drawn past.
struct AirAimCase {
  const char* name;
  bool spent[3];
  // Judges the draws that follow a seed; a draw modulo 3 is the index of the enemy wing aimed at.
  std::function<bool(const std::vector<int>&)> want;
  int expected;
};

TEST_F(AirBattle, AWingFiresAtARandomEnemyWingThatIsNotSpent) {
  const AirAimCase cases[] = {
      {"the first draw", {false, false, false}, [](auto& d) { return d[0] % 3 == 2; }, 2},
      {"a spent wing is drawn past",
       {true, false, false},
       [](auto& d) { return d[0] % 3 == 0 && d[1] % 3 == 1; },
       1},
      {"five spent draws keep the last",
       {true, true, false},
       [](auto& d) {
         // All five draws fall on the spent wings 0 and 1 and the fifth on wing 1, so the shot
         // stays there and never reaches the fresh wing 2.
         return std::all_of(d.begin(), d.end(), [](int r) { return r % 3 != 2; }) && d[4] % 3 == 1;
       },
       1},
  };
  for (const AirAimCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestAir& ours = Air(own_, {DIV_INTERCEPTOR});
    TestAir& theirs = Air(foe_, {DIV_INTERCEPTOR, DIV_INTERCEPTOR, DIV_INTERCEPTOR});
    CVXAirCombat& battle = Start({&ours}, {&theirs});
    CDivision* wings[3];
    int i = 0;
    // The list order gives the index that a draw picks. The array has room for exactly the three
    // wings made above.
    for (auto it = theirs.Head(); !it.IsNone(); it = it.Next()) wings[i++] = it.Get();
    for (int w = 0; w < 3; ++w)
      if (c.spent[w]) {
        // Pending losses equal to all the wing has make it spent for this phase, while its actual
        // strength and organisation are not yet touched.
        wings[w]->m_PendingStrengthLoss = 100.0f;
        wings[w]->m_PendingOrgLoss = 30.0f;
      }
    const uint32_t seed = SeedWithDraws(5, c.want);
    ASSERT_NE(seed, 0u);
    // Seeded right before the shot, since any draw in between would shift the sequence the seed
    // was chosen for.
    vxsrand(seed);
    // One side fires once and nothing answers, so new pending losses among the enemy wings come
    // from this call.
    battle.GetAttacker()->FireAt(*battle.GetDefender());
    for (int w = 0; w < 3; ++w) {
      // Spent wings already carry a pending loss, so a hit could not be told from it. In the last
      // case this leaves wing 2, which must be untouched.
      if (c.spent[w]) continue;
      EXPECT_EQ(wings[w]->m_PendingOrgLoss > 0.0f, w == c.expected) << w;
    }
  }
}

}  // namespace
