// Tests of how a country stands against others on a fixture of a few countries with fake
// alliances, guarantees, preferences and units: the coup chance, the summed military score and
// the expeditionary forces.
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "CountryFixture.h"
#include "country/CountryEconomy.h"
#include "session/Difficulty.h"

namespace {

// Alliances and preferences are only told apart by their address here.
int gAllianceTags[2];
CVXAlliance* AllianceA() { return reinterpret_cast<CVXAlliance*>(&gAllianceTags[0]); }
CVXAlliance* AllianceB() { return reinterpret_cast<CVXAlliance*>(&gAllianceTags[1]); }
int gPreferencesTag;
CVXPreferences* SomePreferences() { return reinterpret_cast<CVXPreferences*>(&gPreferencesTag); }

std::map<const CVXAlliance*, std::vector<int>> gMembers;
int gLeader = -1;
float gResist = 0.0f;
int gGuarantor = -1, gGuaranteed = -1;

struct FakeUnit {
  int owner;
  bool land;
};

class CountryStandingTest : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    savedLinks_ = gEconomyLinks;
    std::memcpy(savedMods_, CDifficulty::Mods, sizeof savedMods_);
    std::memset(CDifficulty::Mods, 0, sizeof CDifficulty::Mods);
    gMembers.clear();
    gLeader = -1;
    gResist = 0.0f;
    gGuarantor = gGuaranteed = -1;
    gEconomyLinks.AllianceMembers = [](const CVXAlliance* a, int* out, int max) {
      int n = 0;
      for (int id : gMembers[a])
        if (n < max) out[n++] = id;
      return n;
    };
    gEconomyLinks.AllianceLeader = [](const CVXAlliance*) { return gLeader; };
    gEconomyLinks.ResistVal = [](const CVXPreferences*, int) { return gResist; };
    gEconomyLinks.IsGuaranteeing = [](const CVXCountry* g, int c) {
      return g->GetCountryID() == gGuarantor && c == gGuaranteed;
    };
    gEconomyLinks.IsLandUnit = [](const CVXUnit* u) {
      return reinterpret_cast<const FakeUnit*>(u)->land;
    };
    gEconomyLinks.UnitOriginalOwner = [](const CVXUnit* u) {
      return reinterpret_cast<const FakeUnit*>(u)->owner;
    };
  }
  void TearDown() override {
    // The fakes are no objects of the game: nothing may release them.
    for (int id = 0; id < COUNTRY_COUNT; ++id)
      if (CVXCountry* c = CVXCountry::Get(id)) {
        c->m_pAlliance = nullptr;
        c->m_pPreferences = nullptr;
        c->m_Units.RemoveAll();
      }
    gEconomyLinks = savedLinks_;
    std::memcpy(CDifficulty::Mods, savedMods_, sizeof savedMods_);
    CountryFixture::TearDown();
  }

 public:
  void Alliance(CVXAlliance* a, std::vector<int> members) {
    for (int id : members) {
      CVXCountry::Get(id)->m_pAlliance = a;
      for (int other : members)
        if (other != id) Relation(id, other).m_bAllied = true;
    }
    gMembers[a] = std::move(members);
  }
  static void War(int a, int b) {
    CVXCountry::Get(a)->m_pDiplomacy->GetRelation(b)->m_bAtWar = true;
    CVXCountry::Get(b)->m_pDiplomacy->GetRelation(a)->m_bAtWar = true;
    CVXCountry::Get(a)->m_pDiplomacy->m_bAtWar = CVXCountry::Get(b)->m_pDiplomacy->m_bAtWar = true;
  }

 protected:
  CCountryEconomyLinks savedLinks_;
  int16_t savedMods_[DIFF_GROUP_COUNT][DIFF_CATEGORY_COUNT][DIFF_LEVEL_COUNT];
};

// ---- Coup chance: country 1 against country 2 ----

struct CoupCase {
  const char* name;
  std::function<void(CountryStandingTest&, CVXCountry& own, CVXCountry& target)> setup;
  int expected;
};

TEST_F(CountryStandingTest, CoupChanceByCase) {
  const CoupCase cases[] = {
      {"plain: three quarters of the target's dissent", nullptr, 75},
      {"own belligerence and dissent count against",
       [](CountryStandingTest&, CVXCountry& o, CVXCountry&) {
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
         f.Alliance(AllianceA(), {2, 3});
         gLeader = 3;
       },
       42},
      {"the alliance's leader, never below 0",
       [](CountryStandingTest& f, CVXCountry&, CVXCountry&) {
         f.Alliance(AllianceA(), {2, 3});
         gLeader = 2;
       },
       0},
      {"a computer target resists by its preferences",
       [](CountryStandingTest&, CVXCountry&, CVXCountry& t) {
         gCountryControl[2] = CONTROL_COMPUTER;
         t.m_pPreferences = SomePreferences();
         gResist = 2.0f;
       },
       57},
      {"the difficulty edge of a computer asker, never above 100",
       [](CountryStandingTest&, CVXCountry&, CVXCountry&) {
         gCountryControl[1] = CONTROL_COMPUTER;
         for (auto& level : CDifficulty::Mods[1][DIFF_DIPLOMACY]) level = 100;
       },
       100},
      {"the difficulty edge of a computer target",
       [](CountryStandingTest&, CVXCountry&, CVXCountry& t) {
         gCountryControl[2] = CONTROL_COMPUTER;
         t.m_pPreferences = SomePreferences();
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
    TearDown();
    SetUp();
  }
}

TEST_F(CountryStandingTest, NoCoupAgainstACountryThatIsNotThere) {
  CVXCountry& own = Make(1);
  EXPECT_EQ(own.GetCoupChance(2), 0);
  EXPECT_EQ(own.GetCoupChance(-1), 0);
  EXPECT_EQ(own.GetCoupChance(COUNTRY_COUNT), 0);
}

TEST_F(CountryStandingTest, ACoupWithoutTheAllianceAndPreferenceOwnersReportsThem) {
  CVXCountry& own = Make(1);
  CVXCountry& target = Make(2);
  Make(3);
  target.m_Dissent = 100.0f;
  Alliance(AllianceA(), {2, 3});
  gCountryControl[2] = CONTROL_COMPUTER;
  target.m_pPreferences = SomePreferences();
  gEconomyLinks.AllianceLeader = nullptr;
  gEconomyLinks.ResistVal = nullptr;
  ResetNotBuiltReports();
  // Membership alone is known here; the leader and the resistance are left out, not guessed.
  EXPECT_EQ(own.GetCoupChance(2), 42);
  EXPECT_TRUE(NotBuiltReported("CVXAlliance::GetLeader"));
  EXPECT_TRUE(NotBuiltReported("CVXPreferences::GetResistVal"));
}

// ---- Military score of country 1 ----
// Country k scores k on land, 10k at sea and 100k in the air: 111k in all.
// 1 and 2 are allied; 3 guarantees 1 and is allied with 4; 6 is at war with 5; 7 stands alone.

struct ScoreCase {
  const char* name;
  int country;
  bool leaveOutGuarantors;
  int enemy;  // -1: none
  std::function<void()> setup;
  float expected;
};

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
    for (int id : {1, 2, 3, 4, 5, 6, 7, REBEL_COUNTRY}) {
      CVXCountry& c = Make(id);
      c.m_LandScore = static_cast<float>(id);
      c.m_NavalScore = 10.0f * static_cast<float>(id);
      c.m_AirScore = 100.0f * static_cast<float>(id);
    }
    Alliance(AllianceA(), {1, 2});
    Alliance(AllianceB(), {3, 4});
    gGuarantor = 3;
    gGuaranteed = 1;
    War(5, 6);
    if (test.setup) test.setup();
    const CVXCountry* enemy = test.enemy < 0 ? nullptr : CVXCountry::Get(test.enemy);
    EXPECT_FLOAT_EQ(
        CVXCountry::Get(test.country)->CalcAlliedMilitaryScore(test.leaveOutGuarantors, enemy),
        test.expected);
    TearDown();
    SetUp();
  }
}

TEST_F(CountryStandingTest, AScoreWithoutTheAllianceOwnerCountsTheCountryAlone) {
  for (int id : {1, 2}) Make(id).m_LandScore = static_cast<float>(id);
  Alliance(AllianceA(), {1, 2});
  gEconomyLinks.AllianceMembers = nullptr;
  gEconomyLinks.IsGuaranteeing = nullptr;
  const int before = NotBuiltCallCount();
  // 1.0 land plus the starting naval and air scores; the ally is left out, not guessed.
  EXPECT_FLOAT_EQ(CVXCountry::Get(1)->CalcAlliedMilitaryScore(false, nullptr), 1.2f);
  EXPECT_EQ(NotBuiltCallCount(), before + 2);
}

// ---- Expeditionary forces of country 1 ----

TEST_F(CountryStandingTest, ExpeditionaryForcesAreOurLandUnitsWithCountriesAtPeace) {
  FakeUnit units[] = {
      {1, true},   // 0: with 2, ours, land
      {1, false},  // 1: with 2, ours, a fleet
      {2, true},   // 2: with 2, its own
      {1, true},   // 3: with 3, at war with us
      {1, true},   // 4: with 4, ours, land
      {1, true},   // 5: at home
  };
  auto unit = [&](int i) { return reinterpret_cast<CVXUnit*>(&units[i]); };
  for (int id : {1, 2, 3, 4}) Make(id);
  War(1, 3);
  CVXCountry::Get(4)->m_Units.AddTail(unit(4));
  for (int i : {0, 1, 2}) CVXCountry::Get(2)->m_Units.AddTail(unit(i));
  CVXCountry::Get(3)->m_Units.AddTail(unit(3));
  CVXCountry::Get(1)->m_Units.AddTail(unit(5));

  CList<CVXUnit*> list;
  list.AddTail(unit(2));  // emptied first
  CVXCountry::Get(1)->CalcOurExpForces(list);
  std::vector<CVXUnit*> found;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) found.push_back(it.Get());
  EXPECT_EQ(found, (std::vector<CVXUnit*>{unit(0), unit(4)}));

  gEconomyLinks.IsLandUnit = nullptr;
  const int before = NotBuiltCallCount();
  CVXCountry::Get(1)->CalcOurExpForces(list);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(NotBuiltCallCount(), before + 1);
}

}  // namespace

namespace {

// ---- The value a country puts on a resource ----

struct ValueCase {
  const char* name;
  int control;
  bool preferences;
  float preferred;  // what the computer player's preferences say
  float expected;
};

TEST_F(CountryStandingTest, ResourceValueByCase) {
  const ValueCase cases[] = {
      {"a computer player's own value", CONTROL_COMPUTER, true, 3.0f, 3.0f},
      {"a computer player's value of 0 is its own too", CONTROL_COMPUTER, true, 0.0f, 0.0f},
      {"a computer player that leaves it to the table", CONTROL_COMPUTER, true, -1.0f, 1.5f},
      {"a computer country without preferences", CONTROL_COMPUTER, false, 3.0f, 1.5f},
      {"a player's country reads the table", CONTROL_REMOTE, true, 3.0f, 1.5f},
  };
  static float preferred;
  gEconomyLinks.PreferredResourceValue = [](const CVXPreferences*, int) { return preferred; };
  const float saved = gGlobal.m_ResourceValueMods[RESOURCE_OIL];
  gGlobal.m_ResourceValueMods[RESOURCE_OIL] = 1.5f;
  CVXCountry& c = Make(1);
  for (const ValueCase& test : cases) {
    SCOPED_TRACE(test.name);
    gCountryControl[1] = test.control;
    c.m_pPreferences = test.preferences ? SomePreferences() : nullptr;
    preferred = test.preferred;
    EXPECT_FLOAT_EQ(c.GetResourceValueMod(RESOURCE_OIL), test.expected);
  }
  gGlobal.m_ResourceValueMods[RESOURCE_OIL] = saved;
}

}  // namespace
