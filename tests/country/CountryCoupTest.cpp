// Tests of how a country stands against others on a fixture of a few countries with their
// alliances, guarantees, units and preferences: the coup chance, the summed military
// score and the expeditionary forces.
#include <algorithm>
#include <bitset>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "CountryFixture.h"
#include "ai/Preferences.h"
#include "country/CountryEconomy.h"
#include "country/CountryEnemies.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "politics/Alliance.h"
#include "session/Difficulty.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

namespace {

// Each test starts from the base fixture plus a fixed date, zeroed difficulty modifiers and no
// alliances. The helpers write relations, pointers and lists directly, so the countries they name
// must have been made beforehand. The globals changed here are saved in SetUp and put back in
// TearDown, which lets a table test call the pair itself between cases.
class CountryStandingTest : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    savedLinks_ = gWorldLinks;
    std::memcpy(savedMods_, CDifficulty::Mods, sizeof savedMods_);
    // With zeros throughout, difficulty adds nothing to a result unless a case fills in its own
    // values.
    std::memset(CDifficulty::Mods, 0, sizeof CDifficulty::Mods);
    // Guarantees are counted in months from today.
    timer_ = std::make_unique<CVXTimer>(15);
    gpTimer = timer_.get();
    CDate today{};
    today.year = 1936;
    timer_->SetDate(today);
  }
  // The timer goes last, so the base teardown still finds one through gpTimer, and the global is
  // cleared before the object behind it is freed.
  void TearDown() override {
    alliances_.clear();
    gWorldLinks = savedLinks_;
    std::memcpy(CDifficulty::Mods, savedMods_, sizeof savedMods_);
    CountryFixture::TearDown();
    gpTimer = nullptr;
    timer_.reset();
  }

 public:
  // An alliance of the members, the first its leader.
  void Alliance(std::vector<int> members) {
    auto alliance = std::make_unique<CVXAlliance>();
    alliance->Init();
    for (int id : members) {
      alliance->AddParticipant(id);
      // The country gets a bare pointer. Ownership goes to alliances_ below, and moving the
      // unique_ptr leaves the object's address as it was, so the pointer holds until TearDown
      // clears the vector.
      CVXCountry::Get(id)->m_pAlliance = alliance.get();
      for (int other : members)
        if (other != id) Relation(id, other).m_bAllied = true;
    }
    alliances_.push_back(std::move(alliance));
  }
  // A war is kept in three places: each side's record toward the other and each side's overall
  // flag. This sets them all for both countries, while tests that need a one-sided war write a
  // single record through Relation.
  static void War(int a, int b) {
    CVXCountry::Get(a)->m_pDiplomacy->GetRelation(b)->m_bAtWar = true;
    CVXCountry::Get(b)->m_pDiplomacy->GetRelation(a)->m_bAtWar = true;
    CVXCountry::Get(a)->m_pDiplomacy->m_bAtWar = CVXCountry::Get(b)->m_pDiplomacy->m_bAtWar = true;
  }
  // The guarantor guarantees the country from today on.
  void Guarantee(int guarantor, int country) {
    Relation(guarantor, country).SetGuaranteeDate(gpTimer->GetDate());
  }
  // A land or naval unit originally of a country, listed by another; that one deletes it.
  static CVXUnit* UnitOf(int original, bool land, int holder) {
    // The cast gives both branches of the conditional a common pointer type, without which it
    // would not compile.
    CVXUnit* unit = land ? static_cast<CVXUnit*>(new CVXLandUnit) : new CVXNavalUnit;
    unit->originalOwner = original;
    CVXCountry::Get(holder)->m_Units.AddTail(unit);
    return unit;
  }

 protected:
  CWorldLinks savedLinks_;
  // It must have the same shape as CDifficulty::Mods, because sizeof this array sets the length of
  // both copies.
  int16_t savedMods_[DIFF_GROUP_COUNT][DIFF_CATEGORY_COUNT][DIFF_LEVEL_COUNT];
  std::unique_ptr<CVXTimer> timer_;
  std::vector<std::unique_ptr<CVXAlliance>> alliances_;
};

// ---- Coup chance: country 1 against country 2 ----

struct CoupCase {
  const char* name;
  // Null for the plain case. Otherwise it runs once the countries exist and the target's dissent
  // is 100, and so may change either.
  std::function<void(CountryStandingTest&, CVXCountry& own, CVXCountry& target)> setup;
  int expected;
};

TEST_F(CountryStandingTest, CoupChanceByCase) {
  // Dissent of 100 gives the base of 75, and each case moves it by one influence. An industry lead
  // of 60 gives 60 / 25 = 2.4, cut to 2, hence 77. The same gap the other way gives -2, hence 73;
  // cutting the sum 72.6 instead would give 72. Leads of 1000 and 5000 would give 40 and -200,
  // which the limits turn into 10 and -50.
  const CoupCase cases[] = {
      {"plain: three quarters of the target's dissent", nullptr, 75},
      {"own belligerence and dissent count against",
       [](CountryStandingTest&, CVXCountry& o, CVXCountry&) {
         // Belligerence of 10 and dissent of 5 together take off 15.
         o.m_Belligerence = 10.0f;
         o.m_Dissent = 5.0f;
       },
       60},
      {"a larger industry adds a point per 25 IC",
       [](CountryStandingTest&, CVXCountry& o, CVXCountry&) { o.m_TotalIC = 60; }, 77},
      {"a smaller industry's fraction is dropped toward zero",
       [](CountryStandingTest&, CVXCountry&, CVXCountry& t) { t.m_TotalIC = 60; }, 73},
      {"the industry term stops at 10",
       [](CountryStandingTest&, CVXCountry& o, CVXCountry&) { o.m_TotalIC = 1000; }, 85},
      {"the industry term stops at -50",
       [](CountryStandingTest&, CVXCountry&, CVXCountry& t) { t.m_TotalIC = 5000; }, 25},
      {"a target at war", [](CountryStandingTest&, CVXCountry&, CVXCountry&) { War(2, 3); }, 25},
      {"a target in an alliance",
       [](CountryStandingTest& f, CVXCountry&, CVXCountry&) {
         // Country 3 comes first and leads, so the target is an ordinary member and loses 33
         // points: 75 - 33 = 42.
         f.Alliance({3, 2});
       },
       42},
      {"the alliance's leader, never below 0",
       [](CountryStandingTest& f, CVXCountry&, CVXCountry&) {
         // The same two countries in the other order make the target the leader, and the larger
         // deduction stops at 0.
         f.Alliance({2, 3});
       },
       0},
      {"a computer target resists by its preferences",
       [](CountryStandingTest&, CVXCountry&, CVXCountry& t) {
         // Resistance is tested with the target under computer control; the entry added below
         // lowers 75 to 57.
         gCountryControl[2] = CONTROL_COMPUTER;
         t.m_pPreferences->m_Resistance.AddTail(new VLTCountryValue{1, 2});
       },
       57},
      {"the difficulty edge of a computer asker, never above 100",
       [](CountryStandingTest&, CVXCountry&, CVXCountry&) {
         gCountryControl[1] = CONTROL_COMPUTER;
         // Filling every level makes the case independent of the difficulty level in force. A
         // value of 100 is worth the full 33 points, and 75 + 33 = 108 is cut to 100.
         for (auto& level : CDifficulty::Mods[1][DIFF_DIPLOMACY]) level = 100;
       },
       100},
      {"the difficulty edge of a computer target",
       [](CountryStandingTest&, CVXCountry&, CVXCountry&) {
         // The same row of the table now works for the target, so its share is subtracted rather
         // than added.
         gCountryControl[2] = CONTROL_COMPUTER;
         for (auto& level : CDifficulty::Mods[1][DIFF_DIPLOMACY]) level = 30;
       },
       65},  // 75 - 0.3 x 33 = 65.1
  };
  for (const CoupCase& test : cases) {
    SCOPED_TRACE(test.name);
    CVXCountry& own = Make(1);
    CVXCountry& target = Make(2);
    Make(3);
    target.m_Dissent = 100.0f;
    if (test.setup) test.setup(*this, own, target);
    EXPECT_EQ(own.GetCoupChance(2), test.expected);
    // Cases leave wars, alliances and preferences behind, so the fixture is rebuilt after each
    // one. The last SetUp pairs with the TearDown that the test framework runs at the end.
    TearDown();
    SetUp();
  }
}

// Country 2 is a valid id that was not made, while the other two ids lie just outside the range.
// All three must give 0 rather than reach for a missing object.
TEST_F(CountryStandingTest, NoCoupAgainstACountryThatIsNotThere) {
  CVXCountry& own = Make(1);
  EXPECT_EQ(own.GetCoupChance(2), 0);
  EXPECT_EQ(own.GetCoupChance(-1), 0);
  EXPECT_EQ(own.GetCoupChance(COUNTRY_COUNT), 0);
}

// ---- Military score of country 1 ----
// Country k scores k on land, 10k at sea and 100k in the air: 111k in all.
// 1 and 2 are allied; 3 guarantees 1 and is allied with 4; 6 is at war with 5; 7 stands alone.

struct ScoreCase {
  const char* name;
  int country;
  // When true, countries that guarantee this one are left out together with their allies, so in
  // the first two cases both 3 and 4 drop out.
  bool leaveOutGuarantors;
  int enemy;  // -1: none
  std::function<void()> setup;
  float expected;
};

// The weights 1, 10 and 100 make a forgotten branch of the forces visible in the sum. A country
// reached by two routes must count once: when guarantor 3 is also at war with enemy 5, the sum is
// 111 x 16 = 1776, where counting 3 twice would give 111 x 19 = 2109.
TEST_F(CountryStandingTest, AlliedMilitaryScoreByCase) {
  const ScoreCase cases[] = {
      {"alliance and guarantors", 1, false, -1, nullptr, 111.0f * (1 + 2 + 3 + 4)},
      {"guarantors left out", 1, true, -1, nullptr, 111.0f * (1 + 2)},
      {"guarantors left out, the enemy's foes added", 1, true, 5, nullptr, 111.0f * (1 + 2 + 6)},
      {"everything", 1, false, 5, nullptr, 111.0f * (1 + 2 + 3 + 4 + 6)},
      {"a guarantor at war with the enemy counts once", 1, false, 5, [] { War(5, 3); },
       111.0f * (1 + 2 + 3 + 4 + 6)},
      {"an ally at war with the enemy counts once", 1, true, 5, [] { War(5, 2); },
       111.0f * (1 + 2 + 6)},
      {"a lone country: itself and the enemy's foes", 7, false, 5, nullptr, 111.0f * (7 + 6)},
      {"a lone country without an enemy", 7, false, -1, nullptr, 111.0f * 7},
  };
  for (const ScoreCase& test : cases) {
    SCOPED_TRACE(test.name);
    // The rebels exist here too, yet no expected sum has a term for them.
    for (int id : {1, 2, 3, 4, 5, 6, 7, REBEL_COUNTRY}) {
      CVXCountry& c = Make(id);
      c.m_LandScore = static_cast<float>(id);
      c.m_NavalScore = 10.0f * static_cast<float>(id);
      c.m_AirScore = 100.0f * static_cast<float>(id);
    }
    // The common alliances, guarantee and war come before the case's own setup, which only adds a
    // war to them.
    Alliance({1, 2});
    Alliance({3, 4});
    Guarantee(3, 1);
    War(5, 6);
    if (test.setup) test.setup();
    // No enemy is passed as a null pointer, which the score must accept.
    const CVXCountry* enemy = test.enemy < 0 ? nullptr : CVXCountry::Get(test.enemy);
    EXPECT_FLOAT_EQ(
        CVXCountry::Get(test.country)->CalcAlliedMilitaryScore(test.leaveOutGuarantors, enemy),
        test.expected);
    TearDown();
    SetUp();
  }
}

// ---- A country's enemies as one set ----

TEST_F(CountryStandingTest, TheEnemiesSetHoldsWhatIsEnemySaysOfEveryId) {
  // Each case starts from a war between 5 and 6 with 7 at peace, and its setup changes only
  // country 5's own records. Id 40 is never made, so that case shows that the record alone
  // decides, whether or not a country stands behind it.
  struct Case {
    const char* name;
    int country;
    std::function<void()> setup;
    std::vector<int> expected;  // empty with all: every id but its own
    bool all;
  } cases[] = {
      {"at war with 6, and the rebels", 5, nullptr, {6, REBEL_COUNTRY}, false},
      {"a pact hides the war",
       5,
       [this] { Relation(5, 6).m_bNonAggression = true; },
       {REBEL_COUNTRY},
       false},
      {"a war with an id no country holds counts",
       5,
       [this] { Relation(5, 40).m_bAtWar = true; },
       {6, 40, REBEL_COUNTRY},
       false},
      {"the other side", 6, nullptr, {5, REBEL_COUNTRY}, false},
      {"at peace: the rebels alone", 7, nullptr, {REBEL_COUNTRY}, false},
      {"the rebels are everybody's enemy", REBEL_COUNTRY, nullptr, {}, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    for (int id : {5, 6, 7, REBEL_COUNTRY}) Make(id);
    War(5, 6);
    if (test.setup) test.setup();
    const CVXCountry& c = *CVXCountry::Get(test.country);
    const std::bitset<COUNTRY_COUNT> enemies = EnemiesOf(c);
    std::bitset<COUNTRY_COUNT> expected;
    // Set every bit, then clear the country's own, since even the rebels are not their own enemy.
    if (test.all) expected.set().reset(static_cast<size_t>(test.country));
    for (int id : test.expected) expected.set(static_cast<size_t>(id));
    EXPECT_EQ(enemies, expected);
    // The set and the single question are two ways to the same answer, so they are compared for
    // every id, including those no country holds.
    for (int id = 0; id < COUNTRY_COUNT; ++id)
      EXPECT_EQ(enemies.test(static_cast<size_t>(id)), c.IsEnemy(id)) << id;
    TearDown();
    SetUp();
  }
}

// The steps build on one another without a rebuild. The war with 40 from the fifth step therefore
// stays in every later expectation, and the last two steps must change nothing for country 5.
TEST_F(CountryStandingTest, IsEnemyFollowsEveryChangeOfTheWarAndPactFlags) {
  for (int id : {5, 6, 7, REBEL_COUNTRY}) Make(id);
  const struct {
    const char* what;
    std::function<void()> change;
    std::vector<int> enemies;  // of country 5
  } steps[] = {
      {"at peace: the rebels alone", [] {}, {REBEL_COUNTRY}},
      {"a war", [] { War(5, 6); }, {6, REBEL_COUNTRY}},
      {"a pact hides it", [this] { Relation(5, 6).m_bNonAggression = true; }, {REBEL_COUNTRY}},
      {"the pact ends", [this] { Relation(5, 6).m_bNonAggression = false; }, {6, REBEL_COUNTRY}},
      {"a war with an id no country holds",
       [this] { Relation(5, 40).m_bAtWar = true; },
       {6, 40, REBEL_COUNTRY}},
      {"a peace", [this] { Relation(5, 6).m_bAtWar = false; }, {40, REBEL_COUNTRY}},
      {"the record toward itself", [this] { Relation(5, 5).m_bAtWar = true; }, {40, REBEL_COUNTRY}},
      {"another country's war", [this] { Relation(7, 6).m_bAtWar = true; }, {40, REBEL_COUNTRY}},
  };
  const CVXCountry& c = *CVXCountry::Get(5);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // Asked before the change as well: what was kept then must not be given after it.
    for (int id = 0; id < COUNTRY_COUNT; ++id) c.IsEnemy(id);
    step.change();
    for (int id = 0; id < COUNTRY_COUNT; ++id) {
      const bool expected =
          std::find(step.enemies.begin(), step.enemies.end(), id) != step.enemies.end();
      EXPECT_EQ(c.IsEnemy(id), expected) << id;
    }
    // Ids just outside the range are nobody's enemy, and asking about them must be harmless at
    // every step.
    EXPECT_FALSE(c.IsEnemy(-1));
    EXPECT_FALSE(c.IsEnemy(COUNTRY_COUNT));
  }
  // Each side reads its own record: 6 still holds its war with 5, and 7 alone holds its war
  // with 6. The rebels are everybody's enemy but their own.
  EXPECT_TRUE(CVXCountry::Get(6)->IsEnemy(5));
  EXPECT_FALSE(CVXCountry::Get(6)->IsEnemy(7));
  EXPECT_TRUE(CVXCountry::Get(7)->IsEnemy(6));
  EXPECT_TRUE(CVXCountry::Get(REBEL_COUNTRY)->IsEnemy(5));
  EXPECT_FALSE(CVXCountry::Get(REBEL_COUNTRY)->IsEnemy(REBEL_COUNTRY));
}

// ---- Expeditionary forces of country 1 ----

TEST_F(CountryStandingTest, ExpeditionaryForcesAreOurLandUnitsWithCountriesAtPeace) {
  for (int id : {1, 2, 3, 4}) Make(id);
  War(1, 3);
  // The unit with 4 is made before the one with 2, so the order expected at the end cannot come
  // from the order of creation.
  CVXUnit* withFour = UnitOf(1, true, 4);  // with 4, ours, land
  CVXUnit* withTwo = UnitOf(1, true, 2);   // with 2, ours, land
  UnitOf(1, false, 2);                     // with 2, ours, a fleet
  CVXUnit* theirs = UnitOf(2, true, 2);    // with 2, its own
  UnitOf(1, true, 3);                      // with 3, at war with us
  UnitOf(1, true, 1);                      // at home

  CList<CVXUnit*> list;
  // A unit that does not belong in the result is put in beforehand; it would still be there if the
  // call only appended.
  list.AddTail(theirs);  // emptied first
  CVXCountry::Get(1)->CalcOurExpForces(list);
  std::vector<CVXUnit*> found;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) found.push_back(it.Get());
  // The result follows the holders' ids: 2 before 4. The fleet, the unit at home and the one held
  // by an opponent in war are missing.
  EXPECT_EQ(found, (std::vector<CVXUnit*>{withTwo, withFour}));
}

// The forces are found from the units' original owners as each change leaves them: a country
// that no unit names must find none, and one named again must find its units at once.
TEST_F(CountryStandingTest, ExpeditionaryForcesFollowEveryChangeOfTheUnits) {
  for (int id : {1, 2, 3, 4}) Make(id);
  War(1, 3);
  CVXUnit* a = nullptr;
  CVXUnit* b = nullptr;
  // Changes only who holds the unit, not its original owner. Removing it first keeps it in one
  // country's list at a time.
  auto move = [](CVXUnit* unit, int from, int to) {
    CVXCountry::Get(from)->m_Units.Remove(unit);
    CVXCountry::Get(to)->m_Units.AddTail(unit);
  };
  // The steps run in order on the same two units. The original owner is changed both by plain
  // assignment and through SetOriginalOwner, and either way must show in the next result. Where
  // both units are found, b precedes a although it was made later, because its holder is 2 and a's
  // is 4.
  const struct {
    const char* what;
    std::function<void()> change;
    // Pointers to the variables, since a and b are still null when the table is built. They are
    // read only after the step's change has run.
    std::vector<CVXUnit**> found;  // of country 1, in order
  } steps[] = {
      {"no unit anywhere", [] {}, {}},
      {"an army of 2's own", [&] { a = UnitOf(2, true, 2); }, {}},
      {"it is given to 1", [&] { a->originalOwner = 1; }, {&a}},
      {"it moves to 4", [&] { move(a, 2, 4); }, {&a}},
      {"an army of 1 with 2, after it", [&] { b = UnitOf(1, true, 2); }, {&b, &a}},
      {"the first moves to 3, at war with 1", [&] { move(a, 4, 3); }, {&b}},
      {"the second goes home", [&] { move(b, 2, 1); }, {}},
      {"the first goes back to 2", [&] { move(a, 3, 2); }, {&a}},
      {"it is set to name 4", [&] { a->SetOriginalOwner(4); }, {}},
      {"the second goes abroad again", [&] { move(b, 1, 4); }, {&b}},
      {"it names nobody", [&] { b->originalOwner = CVXUnit::NO_COUNTRY; }, {}},
      {"it names 1 once more", [&] { b->originalOwner = 1; }, {&b}},
      {"it is freed",
       [&] {
         // The unit leaves its holder's list before it is deleted, or the list would keep a
         // dangling pointer that the next search follows.
         CVXCountry::Get(4)->m_Units.Remove(b);
         delete b;
         b = nullptr;
       },
       {}},
  };
  // One list serves all the steps, so anything left over from the step before would show up as an
  // extra unit.
  CList<CVXUnit*> list;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    CVXCountry::Get(1)->CalcOurExpForces(list);
    std::vector<CVXUnit*> found, expected;
    for (auto it = list.Head(); !it.IsNone(); it = it.Next()) found.push_back(it.Get());
    for (CVXUnit** unit : step.found) expected.push_back(*unit);
    EXPECT_EQ(found, expected);
  }
}

}  // namespace

namespace {

// ---- The value a country puts on a resource ----

struct ValueCase {
  const char* name;
  int control;
  // False takes the preferences away from the country altogether, leaving it a null pointer.
  bool preferences;
  // A negative value leaves the choice to the common table, whereas 0 is a real answer and must
  // not be taken for a missing one.
  float preferred;  // what the computer player's preferences say
  float expected;
};

// The preferences count only if the country is under computer control, has them, and they hold no
// negative value. In the other cases the table's 1.5 is expected, and as no case prefers 1.5 the
// two sources cannot be confused.
TEST_F(CountryStandingTest, ResourceValueByCase) {
  const ValueCase cases[] = {
      {"a computer player's own value", CONTROL_COMPUTER, true, 3.0f, 3.0f},
      {"a computer player's value of 0 is its own too", CONTROL_COMPUTER, true, 0.0f, 0.0f},
      {"a computer player that leaves it to the table", CONTROL_COMPUTER, true, -1.0f, 1.5f},
      {"a computer country without preferences", CONTROL_COMPUTER, false, 3.0f, 1.5f},
      {"a player's country reads the table", CONTROL_REMOTE, true, 3.0f, 1.5f},
  };
  // The table is global and outlives the test, so its entry is saved here and put back at the end.
  // The checks in between use EXPECT, which does not leave the function early.
  const float saved = gGlobal.m_ResourceValueMods[RESOURCE_OIL];
  gGlobal.m_ResourceValueMods[RESOURCE_OIL] = 1.5f;
  CVXCountry& c = Make(1);
  // Kept so that the country's own preferences can be detached for one case and returned
  // afterwards.
  CVXPreferences* const own = c.m_pPreferences;
  for (const ValueCase& test : cases) {
    SCOPED_TRACE(test.name);
    gCountryControl[1] = test.control;
    c.m_pPreferences = test.preferences ? own : nullptr;
    // Written even while the preferences are detached: the case without them still stores 3.0
    // here, so getting 1.5 proves that the value was not read.
    own->m_Trade.m_ResourceValues[RESOURCE_OIL] = test.preferred;
    EXPECT_FLOAT_EQ(c.GetResourceValueMod(RESOURCE_OIL), test.expected);
  }
  // The last case has already attached them again, but this keeps the country whole whatever order
  // the cases take.
  c.m_pPreferences = own;
  gGlobal.m_ResourceValueMods[RESOURCE_OIL] = saved;
}

}  // namespace
