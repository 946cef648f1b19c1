// The computer's answers to proposals and its war evaluation, with values worked by hand from the
// rules: military access, non-aggression pacts, claims, join requests and the partner's wars,
// the worst enemy, war plans by season, puppets and treaties, desperation and the capacity for
// war.
#include <gtest/gtest.h>

#include "DiplomacyWorld.h"
#include "ai/Preferences.h"
#include "core/Random.h"
#include "country/Country.h"
#include "country/CountryEnemies.h"
#include "military/UnitList.h"

using namespace fx;

namespace {

class AnswersTest : public DiplomacyWorld {
 protected:
  void SetUp() override {
    DiplomacyWorld::SetUp();
    // No country borders another and none is a puppet: the tests set what they need.
    for (int id = 1; id <= 5; ++id)
      for (bool& flag : C(id)->m_Neighbours) flag = false;
  }
  void TearDown() override {
    if (C(REBEL_COUNTRY) != nullptr) {
      delete C(REBEL_COUNTRY);
      CVXCountry::_pCountry[REBEL_COUNTRY] = nullptr;
    }
    DiplomacyWorld::TearDown();
  }
  static CVXPreferences& Prefs(int id) { return *C(id)->m_pPreferences; }
  // An army of one division in the country's unit list; the country owns it.
  static void GiveArmy(int id) {
    auto* army = new CVXLandUnit(C(id));
    AddDivision(*army);
    C(id)->m_Units.AddTail(army);
  }
  static void AddValue(CList<VLTCountryValue*>& list, int country, int value) {
    list.AddTail(new VLTCountryValue{country, value});
  }
  // A war with the first countries attacking and the second defending.
  CVXWar* War(std::initializer_list<int> attackers, std::initializer_list<int> defenders) {
    auto* war = new CVXWar;
    war->Create();
    war->m_pAttackers = Alliance(attackers, true);
    war->m_pDefenders = Alliance(defenders, true);
    gGlobal.m_Wars.AddTail(war);
    for (int a : attackers)
      for (int d : defenders) SetWar(a, d, true);
    return war;
  }
};

TEST_F(AnswersTest, MilitaryAccessGoesToTheMasterAlone) {
  C(1)->m_pDiplomacy->m_Master = 2;
  EXPECT_EQ(C(1)->ShouldWeAcceptMilitaryAccess(2), 100);
  EXPECT_EQ(C(1)->ShouldWeAcceptMilitaryAccess(3), 0);
  EXPECT_EQ(C(2)->ShouldWeAcceptMilitaryAccess(1), 0) << "the puppet is no master";
}

// Country 1 is a great power: every country it does not border scores -1500; a relation of 100
// takes 500 more, an eradicate value of 50 gives 1500 back.
TEST_F(AnswersTest, TheWorstEnemyIsRefusedAPactWhateverTheRelation) {
  Rel(1, 2).SetValue(100.0f);
  EXPECT_EQ(C(1)->GetWorstEnemy(), 1) << "ties keep the first id, the asker itself included";
  EXPECT_EQ(C(1)->ShouldWeAcceptNonAggressionPact(2), 10) << "100 / 10";
  AddValue(Prefs(1).m_Eradicate, 2, 50);
  EXPECT_EQ(C(1)->GetWorstEnemy(), 2);
  EXPECT_EQ(C(1)->ShouldWeAcceptNonAggressionPact(2), 0);
}

TEST_F(AnswersTest, APactWeighsRelationMasterProtectionFriendshipAndAlliance) {
  const struct {
    float relation;
    bool master;
    int protect, befriend;
    bool alliance;
    int expected;
  } cases[] = {
      {150.0f, false, 0, 0, false, 15},   // 150 / 10
      {40.0f, true, 0, 0, false, 100},    // 4 + 100
      {40.0f, false, 30, 25, false, 10},  // 4 + 3 + 2.5 = 9.5, rounded away from zero
      {40.0f, false, 0, 0, true, 0},      // 4 - 20
  };
  for (const auto& c : cases) {
    Rel(1, 4).SetValue(c.relation);
    C(1)->m_pDiplomacy->m_Master = c.master ? 4 : 0;
    Prefs(1).Cleanup();
    if (c.protect) AddValue(Prefs(1).m_Protect, 4, c.protect);
    if (c.befriend) AddValue(Prefs(1).m_Befriend, 4, c.befriend);
    C(1)->m_pAlliance = c.alliance ? Alliance({1, 3}, false) : nullptr;
    EXPECT_EQ(C(1)->ShouldWeAcceptNonAggressionPact(4), c.expected) << c.relation;
  }
  C(1)->m_pAlliance = nullptr;
}

// A puppet of the claimant (50) facing a claimant 34 times as strong (+1650), defense lobby 5
// (-10): the whole gives 50 at most, and 10 when every province is claimed.
TEST_F(AnswersTest, ClaimsOnEveryProvinceAreAnsweredTenAtMostBeforeTheAcceptance) {
  C(1)->m_pDiplomacy->m_Master = 2;
  C(2)->m_LandScore = 10.0f;
  Prefs(1).m_ClaimAcceptance = 5;
  C(1)->m_OwnedProvinces.RemoveAll();
  for (int p : {A1, A2}) C(1)->m_OwnedProvinces.AddTail(p);
  C(2)->m_NationalProvinces.AddTail(A1);
  EXPECT_EQ(C(1)->ShouldWeAcceptClaims(2), 55);
  C(2)->m_NationalProvinces.AddTail(A2);
  EXPECT_EQ(C(1)->ShouldWeAcceptClaims(2), 15);
  C(1)->m_pDiplomacy->m_Master = 3;
  EXPECT_EQ(C(1)->ShouldWeAcceptClaims(2), 0) << "a puppet of another country";
}

// Country 2 attacks 3. Country 1 is asked by 2 to let it join its alliance.
TEST_F(AnswersTest, AJoinRequestIsWeighedByTheRequestersWars) {
  War({2}, {3});
  GiveArmy(1);
  // An ally of the answerer among the requester's enemies ends it.
  Rel(1, 3).m_bAllied = true;
  EXPECT_EQ(C(1)->ShouldWeAcceptJoinRequest(2), 0);
  Rel(1, 3).m_bAllied = false;
  // So does a peace with one of them 17 months ago; 18 months is long enough.
  CDate peace{};
  peace.year = 1934;
  peace.month = 10;  // 17 months before 1936, month 3
  C(1)->m_WarDates[3] = peace;
  EXPECT_EQ(C(1)->ShouldWeAcceptJoinRequest(2), 0);
  C(1)->m_WarDates[3] = CDate{};
  // At war with that enemy itself: 200 for the war, held at 80; the answerer at war adds 50;
  // relation -100 takes 50. The worst enemy is the one at war (-500 against -1000 for 2).
  SetWar(1, 3, true);
  Rel(1, 2).SetValue(-100.0f);
  EXPECT_EQ(C(1)->GetWorstEnemy(), 3);
  EXPECT_EQ(C(1)->ShouldWeAcceptJoinRequest(2), 80);
  // A requester bordering the answerer's worst enemy adds 50.
  C(2)->m_Neighbours[3] = true;
  EXPECT_EQ(C(1)->ShouldWeAcceptJoinRequest(2), 100);
}

TEST_F(AnswersTest, AJoinRequestWithWarsIsRefusedByACountryWithoutArmies) {
  War({2}, {3});
  SetWar(1, 3, true);
  EXPECT_EQ(C(1)->ShouldWeAcceptJoinRequest(2), 0);
}

TEST_F(AnswersTest, RequestsFromAlliesEnemiesAndTheRebelsAreRefused) {
  Rel(1, 2).m_bAllied = true;
  EXPECT_EQ(C(1)->ShouldWeAcceptJoinRequest(2), 0);
  EXPECT_EQ(C(1)->ShouldWeAcceptAlliance(2), 0);
  EXPECT_EQ(C(1)->ShouldWeAcceptJoinRequest(1), 0);
  EXPECT_EQ(C(1)->ShouldWeAcceptJoinRequest(REBEL_COUNTRY), 0);
  EXPECT_EQ(C(1)->ShouldWeAcceptAlliance(99), 0) << "no such country";
}

// Relation 150 / 1.5 = 100; no wars; interventionism 5 takes nothing; a master adds 50 to the
// puppet's answer and a puppet 90 to its master's; neutrality 150 refuses.
TEST_F(AnswersTest, AnAllianceOfferWeighsRelationTiesAndNeutrality) {
  Rel(1, 4).SetValue(150.0f);
  Rel(1, 2).SetValue(150.0f);
  dw::SetSlider(1, 6, 0);  // interventionism 0: (5 - 0) x 12 = 60 taken
  EXPECT_EQ(C(1)->ShouldWeAcceptAlliance(4), 40);
  Prefs(1).m_Neutrality = 40.0f;  // 40 x 0.75 = 30 taken
  EXPECT_EQ(C(1)->ShouldWeAcceptAlliance(4), 10);
  C(4)->m_pDiplomacy->m_Master = 1;
  EXPECT_EQ(C(1)->ShouldWeAcceptAlliance(4), 100);
  Prefs(1).m_Neutrality = 150.0f;
  EXPECT_EQ(C(1)->ShouldWeAcceptAlliance(4), 0);
}

TEST_F(AnswersTest, APuppetPlansTheWarsOfItsMaster) {
  GiveArmy(4);
  War({2}, {3});
  C(4)->m_pDiplomacy->m_Master = 2;
  EXPECT_EQ(C(4)->EvaluateWar(3), 100.0f);
  EXPECT_EQ(C(4)->EvaluateWar(1), -1.0f) << "not at war with its master";
}

// A puppet's wars are weighed past the bound, which never holds for a puppet: with the round's
// facts and any floor below 100 the master's war gives 100, another -1, after the same draws.
TEST_F(AnswersTest, APuppetWeighedWithTheRoundsFactsPlansTheWarsOfItsMaster) {
  GiveArmy(4);
  War({2}, {3});
  C(4)->m_pDiplomacy->m_Master = 2;
  const CVXCountry::SWarFacts facts = C(4)->GetWarFacts();
  for (const int target : {3, 1}) {
    ASSERT_TRUE(C(4)->CanWeDeclareWar(target, false)) << target;
    vxsrand(9);
    const float plain = C(4)->EvaluateWar(target);
    const int next = vxrand();
    EXPECT_EQ(plain, target == 3 ? 100.0f : -1.0f) << target;
    for (const float floor : {0.0f, 50.0f, 99.0f}) {
      vxsrand(9);
      EXPECT_EQ(C(4)->EvaluateWarAbove(target, facts, floor), plain) << target << " " << floor;
      EXPECT_EQ(vxrand(), next) << target << " " << floor;
    }
  }
}

TEST_F(AnswersTest, NoWarIsPlannedAgainstATreatyPartnerAPuppetOrWithoutArmies) {
  EXPECT_EQ(C(1)->EvaluateWar(4), -1.0f) << "no land units";
  GiveArmy(1);
  C(4)->m_pDiplomacy->m_Master = 5;
  EXPECT_EQ(C(1)->EvaluateWar(4), -1.0f) << "a puppet";
  C(4)->m_pDiplomacy->m_Master = 0;
  Treaty(TREATY_PEACE, 4, 1);
  EXPECT_EQ(C(1)->EvaluateWar(4), -1.0f) << "a running peace treaty";
}

// The facts a round reads once: the evaluator's enemies, whom a peace treaty binds it to (either
// way round) and its land forces; weighed with them a war comes out as without them.
TEST_F(AnswersTest, TheFactsReadOnceForARoundWeighAWarAsWithoutThem) {
  C(1)->m_Neighbours[4] = true;
  CVXCountry::SWarFacts facts = C(1)->GetWarFacts();
  EXPECT_FALSE(facts.landUnits);
  EXPECT_TRUE(facts.peaceTreaties.none());
  EXPECT_EQ(C(1)->EvaluateWar(4, facts), -1.0f) << "no land units";
  GiveArmy(1);
  facts = C(1)->GetWarFacts();
  EXPECT_TRUE(facts.landUnits);
  EXPECT_EQ(facts.enemies, EnemiesOf(*C(1)));
  vxsrand(9);
  const float alone = C(1)->EvaluateWar(4);
  vxsrand(9);
  EXPECT_FLOAT_EQ(C(1)->EvaluateWar(4, facts), alone);
  EXPECT_NE(alone, -1.0f);
  // A caller that has just found the war declarable is not asked again: the same value.
  ASSERT_TRUE(C(1)->CanWeDeclareWar(4, false));
  vxsrand(9);
  EXPECT_FLOAT_EQ(C(1)->EvaluateWar(4, facts, true), alone);
  vxsrand(9);
  EXPECT_FLOAT_EQ(C(1)->EvaluateWar(4, &facts.enemies, true), alone);
  Treaty(TREATY_PEACE, 4, 1);
  Treaty(TREATY_PEACE, 1, 3);
  Treaty(TREATY_TRADE, 1, 2);
  facts = C(1)->GetWarFacts();
  std::bitset<COUNTRY_COUNT> bound;
  bound.set(3).set(4);
  EXPECT_EQ(facts.peaceTreaties, bound);
  EXPECT_EQ(C(1)->EvaluateWar(4, facts), -1.0f) << "a running peace treaty";
  EXPECT_EQ(C(1)->EvaluateWar(4), -1.0f);
}

// Whether the country has land forces is what the sum of its land sizes says: a fleet, an empty
// army or a null entry before the first army with a division count for nothing.
TEST_F(AnswersTest, TheRoundsLandForcesAreWhatTheSummedLandSizeSays) {
  CVXCountry& c = *C(1);
  const auto summed = [&] { return TotalLandSize(c.m_Units, false) >= 1; };
  EXPECT_FALSE(c.GetWarFacts().landUnits);
  auto* fleet = new CVXNavalUnit(&c);
  AddDivision(*fleet);
  c.m_Units.AddTail(fleet);
  c.m_Units.AddTail(nullptr);
  c.m_Units.AddTail(new CVXLandUnit(&c));
  EXPECT_FALSE(summed());
  EXPECT_FALSE(c.GetWarFacts().landUnits) << "a fleet and an empty army";
  GiveArmy(1);
  EXPECT_TRUE(summed());
  EXPECT_TRUE(c.GetWarFacts().landUnits);
  c.m_Units.Remove(nullptr);
}

// The round's facts hold the first value the evaluator's eradicate, protect and befriend lists
// give each country of the table, and 0 for a country they do not list; weighed with them a war
// comes out as without them.
TEST_F(AnswersTest, TheRoundsFactsHoldTheFirstPreferenceForEveryCountry) {
  GiveArmy(1);
  C(1)->m_Neighbours[4] = true;
  AddValue(Prefs(1).m_Eradicate, 4, 40);
  AddValue(Prefs(1).m_Eradicate, 4, 90);  // a later entry for the same country is not read
  AddValue(Prefs(1).m_Eradicate, COUNTRY_COUNT, 70);  // beyond the table
  AddValue(Prefs(1).m_Protect, 3, 0);
  AddValue(Prefs(1).m_Protect, 3, 25);  // the first, 0, counts
  AddValue(Prefs(1).m_Protect, 4, 15);
  AddValue(Prefs(1).m_Befriend, 4, -20);
  AddValue(Prefs(1).m_Befriend, 2, 35);
  const CVXCountry::SWarFacts facts = C(1)->GetWarFacts();
  const struct {
    int id;
    int eradicate, protect, befriend;
  } cases[] = {
      {4, 40, 15, -20}, {3, 0, 0, 0}, {2, 0, 0, 35},
      {5, 0, 0, 0},     {0, 0, 0, 0}, {REBEL_COUNTRY, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(facts.eradicate[c.id], c.eradicate) << c.id;
    EXPECT_EQ(facts.protect[c.id], c.protect) << c.id;
    EXPECT_EQ(facts.befriend[c.id], c.befriend) << c.id;
  }
  vxsrand(9);
  const float alone = C(1)->EvaluateWar(4);
  vxsrand(9);
  EXPECT_EQ(C(1)->EvaluateWar(4, facts), alone);
  EXPECT_NE(alone, -1.0f);
}

// Out of season a war is planned only to honour a guarantee: country 1 guarantees 3, whom 4
// attacked a month after 3's last peace. The round's facts hold whom it guarantees, and weighed
// with them the war comes out as without them; without the guarantee it is ruled out either way.
TEST_F(AnswersTest, OutOfSeasonOnlyAGuaranteeToHonourPlansAWar) {
  GiveArmy(1);
  Today(1937, 7, 10);
  War({4}, {3});
  C(3)->m_LastPeace = CDate{0, 0, 6, 1937};
  CVXCountry::SWarFacts facts = C(1)->GetWarFacts();
  EXPECT_TRUE(facts.guaranteed.none());
  EXPECT_EQ(C(1)->EvaluateWar(4, facts), -1.0f);
  EXPECT_EQ(C(1)->EvaluateWar(4), -1.0f);
  Rel(1, 3).SetGuaranteeDate(CDate{0, 0, 6, 1937});
  facts = C(1)->GetWarFacts();
  std::bitset<COUNTRY_COUNT> guaranteed;
  guaranteed.set(3);
  EXPECT_EQ(facts.guaranteed, guaranteed);
  vxsrand(9);
  const float alone = C(1)->EvaluateWar(4);
  vxsrand(9);
  EXPECT_FLOAT_EQ(C(1)->EvaluateWar(4, facts), alone);
  EXPECT_NE(alone, -1.0f);
}

// A country that guarantees nobody and is out of season, or has no will to war, weighs every war
// at -1 after its draws: one, and a second for a target it means to eradicate. With the round's
// facts it makes the same draws as without them, with a floor or without.
TEST_F(AnswersTest, AWarRuledOutBySeasonStillMakesItsDraws) {
  GiveArmy(1);
  C(1)->m_Capital = A1;
  P(A1).SetPoints(CMapPoint{0, 0}, CMapPoint{100, 3299});
  const struct {
    int month;
    int war;
    int eradicate;
    int draws;
  } cases[] = {{7, 50, 0, 1}, {7, 50, 30, 2}, {4, 0, 0, 1}, {4, -10, 1, 2}, {1, 80, 200, 2}};
  for (const auto& c : cases) {
    Today(1937, c.month, 10);
    Prefs(1).m_War = c.war;
    for (auto it = Prefs(1).m_Eradicate.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    Prefs(1).m_Eradicate.RemoveAll();
    if (c.eradicate != 0) AddValue(Prefs(1).m_Eradicate, 4, c.eradicate);
    CRandom draws(9);
    for (int i = 0; i < c.draws; ++i) static_cast<void>(draws.Next());
    const int next = draws.Next();
    vxsrand(9);
    EXPECT_EQ(C(1)->EvaluateWar(4), -1.0f) << c.month << " " << c.war;
    EXPECT_EQ(vxrand(), next) << c.month << " " << c.war << " " << c.eradicate;
    const CVXCountry::SWarFacts facts = C(1)->GetWarFacts();
    EXPECT_EQ(facts.eradicate[4], c.eradicate);
    vxsrand(9);
    EXPECT_EQ(C(1)->EvaluateWar(4, facts), -1.0f) << c.month << " " << c.war;
    EXPECT_EQ(vxrand(), next) << c.month << " " << c.war << " " << c.eradicate;
    vxsrand(9);
    EXPECT_EQ(C(1)->EvaluateWar(4, facts, true), -1.0f) << c.month << " " << c.war;
    EXPECT_EQ(vxrand(), next) << c.month << " " << c.war << " " << c.eradicate;
    for (float floor : {0.0f, 50.0f}) {
      vxsrand(9);
      EXPECT_EQ(C(1)->EvaluateWarAbove(4, facts, floor), -1.0f) << c.month << " " << floor;
      EXPECT_EQ(vxrand(), next) << c.month << " " << c.war << " " << floor;
    }
  }
}
// Weighed from the round's facts, both sides' strengths come out as read afresh. Country 1 weighs
// a war on 4 in spring; land scores 1, 2, 4, 8 and 16 for countries 1-5 keep every sum exact.
// The target's side: its own, its alliance's, its guarantors' with their alliances', and the
// evaluator's enemies'. The evaluator's side: its own, its alliance's and the target's enemies'.
TEST_F(AnswersTest, TheRoundsFactsSumBothSidesAsReadAfresh) {
  const struct {
    const char* name;
    std::initializer_list<int> alliance;  // members of one alliance
    std::initializer_list<int> wars;      // pairs at war
    bool guarantee;                       // 5 guarantees 4
    float theirs;
    float ours;
  } cases[] = {
      {"alone", {}, {}, false, 8.0f, 1.0f},
      {"a guarantor", {}, {}, true, 8.0f + 16.0f, 1.0f},
      {"the target's ally", {4, 3}, {}, false, 8.0f + 4.0f, 1.0f},
      {"the guarantor's ally", {5, 2}, {}, true, 8.0f + 16.0f + 2.0f, 1.0f},
      {"the evaluator's enemy", {}, {1, 2}, false, 8.0f + 2.0f, 1.0f},
      {"the evaluator's ally and the target's enemy",
       {1, 2},
       {4, 3},
       false,
       8.0f,
       1.0f + 2.0f + 4.0f},
      {"an enemy of both", {}, {1, 3, 4, 3}, false, 8.0f + 4.0f, 1.0f + 4.0f},
  };
  GiveArmy(1);
  C(1)->m_Neighbours[4] = true;
  Today(1937, 4, 10);
  for (const auto& c : cases) {
    for (int id = 1; id <= 5; ++id) {
      C(id)->m_LandScore = static_cast<float>(1 << (id - 1));
      C(id)->m_NavalScore = C(id)->m_AirScore = 0.0f;
      C(id)->m_pAlliance = nullptr;
      for (int other = 1; other <= 5; ++other) SetWar(id, other, false);
    }
    Rel(5, 4).SetGuaranteeDate(c.guarantee ? CDate{0, 0, 3, 1937} : CDate{});
    if (c.alliance.size() > 0) {
      CVXAlliance* alliance = Alliance(c.alliance, false);
      for (int id : c.alliance) C(id)->m_pAlliance = alliance;
    }
    CVXDipRelation::SetFlags();
    for (auto it = c.wars.begin(); it != c.wars.end(); it += 2) SetWar(it[0], it[1], true);

    const CVXCountry::SWarFacts facts = C(1)->GetWarFacts();
    EXPECT_EQ(facts.guarantorsOf[4], CVXDiplomacy::GuarantorsOf(4)) << c.name;
    EXPECT_EQ(facts.ownAndAlliance, OwnAndAllianceScore(*C(1))) << c.name;
    EXPECT_EQ(C(5)->GetWarFacts().guaranteed.test(4), c.guarantee) << c.name;
    const std::bitset<COUNTRY_COUNT> targetsEnemies = EnemiesOf(*C(4));
    EXPECT_EQ(AlliedMilitaryScore(*C(4), false, C(1), facts.enemies), c.theirs) << c.name;
    EXPECT_EQ(AlliedMilitaryScoreFrom(OwnAndAllianceScore(*C(4)), *C(4), facts.guarantorsOf[4],
                                      C(1), facts.enemies),
              c.theirs)
        << c.name;
    EXPECT_EQ(AlliedMilitaryScore(*C(1), true, C(4), targetsEnemies), c.ours) << c.name;
    EXPECT_EQ(AlliedMilitaryScoreFrom(facts.ownAndAlliance, *C(1), {}, C(4), targetsEnemies),
              c.ours)
        << c.name;
    vxsrand(9);
    const float alone = C(1)->EvaluateWar(4);
    vxsrand(9);
    EXPECT_EQ(C(1)->EvaluateWar(4, facts), alone) << c.name;
  }
}

// The round's facts hold the evaluator's standing as it is when they are read: wars in season
// at its capital this month, its will to war, that it is a great power, its ideology (3-6
// democratic) and its defence lobby; weighed with them a war comes out as without them.
TEST_F(AnswersTest, TheRoundsFactsHoldTheEvaluatorsStanding) {
  GiveArmy(1);
  C(1)->m_Neighbours[4] = true;
  C(1)->m_Capital = A1;
  const struct {
    int month;
    int y;
    int ideology;
    int lobby;
    int war;
    bool season;
    bool democratic;
  } cases[] = {
      {4, 3299, 0, 5, 50, true, false}, {7, 3299, 0, 5, 50, false, false},
      {7, 3300, 1, 7, 80, true, false}, {4, 3299, 4, 9, 60, true, true},
      {5, 3299, 3, 2, 0, true, true},   {2, 3299, 6, 1, 70, false, true},
  };
  for (const auto& c : cases) {
    Today(1937, c.month, 10);
    P(A1).SetPoints(CMapPoint{0, 0}, CMapPoint{100, c.y});
    dw::SetIdeology(1, c.ideology);
    dw::SetSlider(1, POLICY_DEFENSE_LOBBY, c.lobby);
    Prefs(1).m_War = c.war;
    const CVXCountry::SWarFacts facts = C(1)->GetWarFacts();
    EXPECT_EQ(facts.season, c.season) << c.month << " " << c.y;
    EXPECT_EQ(facts.warWill, c.war);
    EXPECT_TRUE(facts.greatPower);
    EXPECT_EQ(facts.democratic, c.democratic) << c.ideology;
    EXPECT_EQ(facts.government, c.ideology);
    EXPECT_EQ(facts.defenseLobby, c.lobby);
    vxsrand(9);
    const float alone = C(1)->EvaluateWar(4);
    vxsrand(9);
    EXPECT_EQ(C(1)->EvaluateWar(4, facts), alone) << c.month << " " << c.ideology;
  }
}

// Without a guarantee a war is planned in months 3 to 5, or in any month by a country whose
// capital lies beyond map y 3299.
TEST_F(AnswersTest, WarsArePlannedInSpringUnlessTheCapitalLiesFarSouth) {
  GiveArmy(1);
  C(1)->m_Capital = A1;
  const struct {
    int month;
    int y;
    bool planned;
  } cases[] = {{2, 3299, false}, {3, 3299, true}, {5, 3299, true},
               {6, 3299, false}, {6, 3300, true}, {0, 3300, true}};
  for (const auto& c : cases) {
    Today(1937, c.month, 10);
    P(A1).SetPoints(CMapPoint{0, 0}, CMapPoint{100, c.y});
    EXPECT_EQ(C(1)->EvaluateWar(4) != -1.0f, c.planned) << c.month << " " << c.y;
    // With the round's facts and a floor, a country that guarantees nobody plans none out of
    // season either, after the same draws.
    const CVXCountry::SWarFacts facts = C(1)->GetWarFacts();
    vxsrand(9);
    static_cast<void>(C(1)->EvaluateWar(4, facts, true));
    const int next = vxrand();
    vxsrand(9);
    const float above = C(1)->EvaluateWarAbove(4, facts, 0.0f);
    EXPECT_EQ(vxrand(), next) << c.month << " " << c.y;
    if (!c.planned) {
      EXPECT_EQ(above, -1.0f) << c.month << " " << c.y;
    }
  }
  Prefs(1).m_War = 0;
  Today(1937, 4, 10);
  EXPECT_EQ(C(1)->EvaluateWar(4), -1.0f) << "a war value of 0 plans no war";
  const CVXCountry::SWarFacts facts = C(1)->GetWarFacts();
  EXPECT_EQ(C(1)->EvaluateWarAbove(4, facts, 0.0f), -1.0f) << "nor with the round's facts";
}

// Country 1 (ideology 0, a great power) weighs a war on its neighbour 4 of the same strength in
// spring: b = -(draw 0-59 + 50), v = b + 20 for ideology 0, q = 1, (25 - 25 + v) / 1, and a
// quarter of that without a serious reason. A relation of 40 takes 20 more from b.
TEST_F(AnswersTest, AWarOnAnEqualNeighbourIsWorthAQuarterOfItsDrawnValue) {
  GiveArmy(1);
  C(1)->m_Neighbours[4] = true;
  for (float relation : {0.0f, 40.0f}) {
    Rel(1, 4).SetValue(relation);
    vxsrand(9);
    CRandom draws(9);
    const float d = static_cast<float>(draws.Next() % 60);
    EXPECT_FLOAT_EQ(C(1)->EvaluateWar(4), (-(d + 50.0f) - 0.5f * relation + 20.0f) * 0.25f)
        << relation;
  }
}

// The evaluator's own enemies stand with the target. Countries 1, 4 and 2 of land score 10 each,
// 2 at war with 1: theirs 10 + 10 against ours 10, r = 2, q = (2 - 1) x 10 + 2 = 12, and half of
// it all while 1 is at war. The enemies read once by the caller give the same.
TEST_F(AnswersTest, TheEvaluatorsEnemiesAddTheirStrengthToTheTarget) {
  GiveArmy(1);
  C(1)->m_Neighbours[4] = true;
  for (int id = 1; id <= 5; ++id) {
    C(id)->m_LandScore = id == 1 || id == 2 || id == 4 ? 10.0f : 0.0f;
    C(id)->m_NavalScore = C(id)->m_AirScore = 0.0f;
  }
  CRandom draws(9);
  const float d = static_cast<float>(draws.Next() % 60);
  vxsrand(9);
  EXPECT_FLOAT_EQ(C(1)->EvaluateWar(4), (-(d + 50.0f) + 20.0f) * 0.25f) << "at peace: r = 1";
  SetWar(1, 2, true);
  const float expected = (-(d + 50.0f) + 20.0f) / 12.0f * 0.25f * 0.5f;
  vxsrand(9);
  EXPECT_FLOAT_EQ(C(1)->EvaluateWar(4), expected);
  const std::bitset<COUNTRY_COUNT> enemies = EnemiesOf(*C(1));
  vxsrand(9);
  EXPECT_FLOAT_EQ(C(1)->EvaluateWar(4, &enemies), expected) << "the enemies given";
}

// The round's facts sum the evaluator's positive protect values, the first of each country.
TEST_F(AnswersTest, TheRoundsFactsSumThePositiveProtectValues) {
  EXPECT_EQ(C(1)->GetWarFacts().protectSum, 0);
  AddValue(Prefs(1).m_Protect, 2, 30);
  AddValue(Prefs(1).m_Protect, 3, -10);
  AddValue(Prefs(1).m_Protect, 2, 50);  // a later entry for the same country is not read
  AddValue(Prefs(1).m_Protect, 5, 20);
  AddValue(Prefs(1).m_Protect, COUNTRY_COUNT, 40);  // beyond the table
  EXPECT_EQ(C(1)->GetWarFacts().protectSum, 30 + 20);
}

// A caller that does the same with every war value at or below a floor gets the value when it
// is above the floor, and one at or below it otherwise; the same draws are made either way.
// Country 1 (ideology 0, a great power, lobby 5, will 50) weighs a war on its neighbour 4 of the
// same strength in spring: v = -(d + 50) + 20 - befriend with d = 0-59, a quarter of it without
// a serious reason. A befriend value of -400 gives (370 - d) / 4, 77.75 to 92.5: above a floor
// of 50; the most it could be, twice 370 + 1, is below a floor of 1000, which gives 0. Far away
// (4 is no great power) it loses 200: 27.75 to 42.5. A victim of the target's war whom 1
// protects by 300 adds 300, makes the war serious and stands on 1's side: r = 10 / 20, q = 0.5,
// twice 270 - d. An eradicate value of 100 is serious and draws 0-199 more. A democracy of
// lobby 5 (f = 1) and ideology 4 adds 10 x belligerence 10 and 40: (400 - d) / 4. A puppet
// whose master is not at war with the target plans none. A guarantee to the victim is weighed in
// full.
TEST_F(AnswersTest, AWarThatCannotScoreAboveTheCallersFloorIsNotWeighedFurther) {
  const struct {
    const char* name;
    int befriend;
    int eradicate;
    int protectVictim;   // 1 protects 3, whom 4 attacks, by this much
    bool guarantee;      // 1 guarantees 3, at peace until a month ago
    int ideology;        // of country 1
    float belligerence;  // of country 4
    bool neighbour;
    int master;       // of country 1
    float low, high;  // the value, worked by hand
  } cases[] = {
      {"plain", 0, 0, 0, false, 0, 0.0f, true, 0, -22.25f, -7.5f},
      {"a friend to fight", -400, 0, 0, false, 0, 0.0f, true, 0, 77.75f, 92.5f},
      {"far away", -400, 0, 0, false, 0, 0.0f, false, 0, 27.75f, 42.5f},
      {"a protected victim", 0, 0, 300, false, 0, 0.0f, true, 0, 422.0f, 540.0f},
      {"an eradicated target", 0, 100, 0, false, 0, 0.0f, true, 0, -89.0f, 169.0f},
      {"a guaranteed victim", 0, 0, 0, true, 0, 0.0f, true, 0, -1.0e9f, 1.0e9f},
      {"a democracy", -400, 0, 0, false, 4, 10.0f, true, 0, 85.25f, 100.0f},
      {"a puppet", -400, 0, 0, false, 0, 0.0f, true, 2, -1.0f, -1.0f},
  };
  GiveArmy(1);
  Today(1937, 4, 10);
  for (int id = 1; id <= 5; ++id) {
    C(id)->m_LandScore = 10.0f;
    C(id)->m_NavalScore = C(id)->m_AirScore = 0.0f;
  }
  auto clear = [](CList<VLTCountryValue*>& list) {
    for (auto it = list.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    list.RemoveAll();
  };
  auto peace = [] {
    while (!gGlobal.m_Wars.IsEmpty()) gGlobal.m_Wars.Delete(gGlobal.m_Wars.Head().Get());
    for (int id = 1; id <= 5; ++id)
      for (int other = 1; other <= 5; ++other) SetWar(id, other, false);
  };
  for (const auto& c : cases) {
    clear(Prefs(1).m_Befriend);
    clear(Prefs(1).m_Eradicate);
    clear(Prefs(1).m_Protect);
    peace();
    if (c.befriend != 0) AddValue(Prefs(1).m_Befriend, 4, c.befriend);
    if (c.eradicate != 0) AddValue(Prefs(1).m_Eradicate, 4, c.eradicate);
    if (c.protectVictim != 0 || c.guarantee) War({4}, {3});
    if (c.protectVictim != 0) AddValue(Prefs(1).m_Protect, 3, c.protectVictim);
    C(3)->m_LastPeace = CDate{0, 0, 3, 1937};
    Rel(1, 3).SetGuaranteeDate(c.guarantee ? CDate{0, 0, 3, 1937} : CDate{});
    dw::SetIdeology(1, c.ideology);
    C(4)->m_Belligerence = c.belligerence;
    C(1)->m_Neighbours[4] = c.neighbour;
    C(1)->m_pDiplomacy->m_Master = c.master;
    const CVXCountry::SWarFacts facts = C(1)->GetWarFacts();
    vxsrand(9);
    const float full = C(1)->EvaluateWar(4, facts, true);
    const auto next = vxrand();
    EXPECT_GE(full, c.low) << c.name;
    EXPECT_LE(full, c.high) << c.name;
    for (float floor : {0.0f, 50.0f, 100.0f, 300.0f, 1000.0f}) {
      vxsrand(9);
      const float above = C(1)->EvaluateWarAbove(4, facts, floor);
      EXPECT_EQ(vxrand(), next) << c.name << " " << floor;
      if (full > floor)
        EXPECT_EQ(above, full) << c.name << " " << floor;
      else
        EXPECT_LE(above, floor) << c.name << " " << floor;
    }
  }
  // Well below the floor the strengths are not weighed: 0.
  C(1)->m_pDiplomacy->m_Master = 0;
  clear(Prefs(1).m_Protect);
  clear(Prefs(1).m_Eradicate);
  clear(Prefs(1).m_Befriend);
  AddValue(Prefs(1).m_Befriend, 4, -400);
  peace();
  dw::SetIdeology(1, 0);
  C(1)->m_Neighbours[4] = true;
  Rel(1, 3).SetGuaranteeDate(CDate{});
  const CVXCountry::SWarFacts facts = C(1)->GetWarFacts();
  vxsrand(9);
  EXPECT_EQ(C(1)->EvaluateWarAbove(4, facts, 1000.0f), 0.0f);
  vxsrand(9);
  EXPECT_GT(C(1)->EvaluateWarAbove(4, facts, 50.0f), 77.0f);
}

// The round's facts read once what every target's bound would ask again: whether every war ends
// at its draws (out of season and guaranteeing nobody), whether the country guarantees anybody,
// and the room left to the drawn and belligerence terms below a sum of sizes of 10^4. Country 1
// has lobby 5 and will 50: its own terms' size is 55 plus its positive protect values. An
// eradicate value of 30 draws below 61, a protect value of -120 and a befriend value of 200
// weigh their size; one of 20,000 draws no more than the draws' range, 32,768.
TEST_F(AnswersTest, TheRoundsFactsHoldWhatEveryTargetsBoundAsks) {
  GiveArmy(1);
  dw::SetSlider(1, POLICY_DEFENSE_LOBBY, 5);
  Prefs(1).m_War = 50;
  const struct {
    const char* name;
    int eradicate, protect, otherProtect, befriend;
    int month;
    bool guarantee;
    double room;
    bool endsAtDraws;
  } cases[] = {
      {"nothing", 0, 0, 0, 0, 4, false, 9944.0, false},
      {"out of season", 0, 0, 0, 0, 7, false, 9944.0, true},
      {"a guarantee out of season", 0, 0, 0, 0, 7, true, 9944.0, false},
      {"preferences", 30, -120, 50, 200, 4, false, 10000.0 - 1 - 61 - 120 - 200 - 105, false},
      {"a huge eradicate value", 20000, 0, 0, 0, 4, false, 10000.0 - 1 - 32768 - 55, false},
  };
  auto clear = [](CList<VLTCountryValue*>& list) {
    for (auto it = list.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    list.RemoveAll();
  };
  for (const auto& c : cases) {
    for (auto* list : {&Prefs(1).m_Eradicate, &Prefs(1).m_Protect, &Prefs(1).m_Befriend})
      clear(*list);
    if (c.eradicate != 0) AddValue(Prefs(1).m_Eradicate, 4, c.eradicate);
    if (c.protect != 0) AddValue(Prefs(1).m_Protect, 3, c.protect);
    if (c.otherProtect != 0) AddValue(Prefs(1).m_Protect, 2, c.otherProtect);
    if (c.befriend != 0) AddValue(Prefs(1).m_Befriend, 5, c.befriend);
    Today(1937, c.month, 10);
    Rel(1, 3).SetGuaranteeDate(c.guarantee ? CDate{0, 0, static_cast<int8_t>(c.month - 1), 1937}
                                           : CDate{});
    const CVXCountry::SWarFacts facts = C(1)->GetWarFacts();
    EXPECT_EQ(facts.boundRoom, c.room) << c.name;
    EXPECT_EQ(facts.endsAtDraws, c.endsAtDraws) << c.name;
    EXPECT_EQ(facts.guaranteesAny, c.guarantee) << c.name;
  }
}

// The round's facts hold the bound's terms besides the draws and the belligerence at their most
// for any target: 50 for a weak land force against a non-democracy, ten times the ideology
// farthest from the country's (the table holds 0-9, -1 without a policy), the lowest protect and
// befriend values (none listed: 0) and the country's own terms; farther away a great power
// loses 50 at least, any other country 200. Country 1 of ideology 0, lobby 5 and will 50 has
// own terms of 20: 50 + 90 + 0 + 20. A democracy (4) has none but its protect value of 30, and
// a befriend value of -400 adds 400: 0 + 50 + 400 + 30. Country 4 is no great power.
TEST_F(AnswersTest, TheRoundsFactsHoldTheMostOfTheTargetsTerms) {
  const struct {
    const char* name;
    int id;
    int ideology;
    int protect, befriend;
    double near, far;
  } cases[] = {
      {"a great power", 1, 0, 0, 0, 160.0, 110.0},
      {"a democracy with preferences", 1, 4, 30, -400, 480.0, 430.0},
      {"a lesser power", 4, 0, 0, 0, 160.0, -40.0},
  };
  for (const auto& c : cases) {
    dw::SetIdeology(c.id, c.ideology);
    dw::SetSlider(c.id, POLICY_DEFENSE_LOBBY, 5);
    Prefs(c.id).m_War = 50;
    if (c.protect != 0) AddValue(Prefs(c.id).m_Protect, 3, c.protect);
    if (c.befriend != 0) AddValue(Prefs(c.id).m_Befriend, 5, c.befriend);
    const CVXCountry::SWarFacts facts = C(c.id)->GetWarFacts();
    EXPECT_EQ(facts.boundNear, c.near) << c.name;
    EXPECT_EQ(facts.boundFar, c.far) << c.name;
  }
}

// The first bound, with every target term at its most, ends only wars the full bound would end:
// weighed above a floor, a war on a neighbour or a country farther away, of any two ideologies,
// with a friend to fight or not, comes out as in full when it scores above the floor, and makes
// the same draws either way.
TEST_F(AnswersTest, TheFirstBoundEndsOnlyWarsThatCannotScoreAboveTheFloor) {
  GiveArmy(1);
  Today(1937, 4, 10);
  dw::SetSlider(1, POLICY_DEFENSE_LOBBY, 5);
  Prefs(1).m_War = 50;
  for (int id = 1; id <= 5; ++id) {
    C(id)->m_LandScore = 10.0f;
    C(id)->m_NavalScore = C(id)->m_AirScore = 0.0f;
  }
  int ended = 0;
  for (const int befriend : {0, -400, -800})
    for (const bool neighbour : {true, false})
      for (const int ours : {0, 4, 9})
        for (const int theirs : {0, 3, 9}) {
          for (auto it = Prefs(1).m_Befriend.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
          Prefs(1).m_Befriend.RemoveAll();
          if (befriend != 0) AddValue(Prefs(1).m_Befriend, 4, befriend);
          C(1)->m_Neighbours[4] = neighbour;
          dw::SetIdeology(1, ours);
          dw::SetIdeology(4, theirs);
          const CVXCountry::SWarFacts facts = C(1)->GetWarFacts();
          for (const float floor : {50.0f, 100.0f, 200.0f}) {
            SCOPED_TRACE(testing::Message() << befriend << " " << neighbour << " " << ours << " "
                                            << theirs << " " << floor);
            vxsrand(9);
            const float full = C(1)->EvaluateWar(4, facts, true);
            const int next = vxrand();
            vxsrand(9);
            const float above = C(1)->EvaluateWarAbove(4, facts, floor);
            EXPECT_EQ(vxrand(), next);
            if (full > floor) {
              EXPECT_EQ(above, full);
            } else {
              EXPECT_LE(above, floor);
            }
            if (above == 0.0f) ++ended;
          }
        }
  EXPECT_GT(ended, 0);
}

// A war the first bound ends whatever its draws is not drawn in full: only its draws are made.
// Country 4, a lesser power of ideology 0 with lobby 5 and will 50, weighs a war on country 2
// farther away in spring: the target's terms come to -40 at most. The first term is -50 - d -
// relation / 2 with d = 0-59, an eradicate value of 30 draws below 60. At relation 40 the most
// is 2 x (-70 - 40 + 2) = -216, below any floor: 0 after one draw. At relation -100 with the
// eradicate value it is 2 x (0 + 59 - 40 + 2) = 42: from a floor of 42 on, 0 after two draws
// whatever they are. At relation -200 the first term may be above 0: weighed as before. Below
// these floors, and always, the war comes out as in full above the floor, after the same draws.
TEST_F(AnswersTest, AWarTheBoundEndsWhateverItsDrawsOnlyDraws) {
  GiveArmy(4);
  Today(1937, 4, 10);
  dw::SetIdeology(4, 0);
  dw::SetSlider(4, POLICY_DEFENSE_LOBBY, 5);
  Prefs(4).m_War = 50;
  for (int id = 1; id <= 5; ++id) {
    C(id)->m_LandScore = 10.0f;
    C(id)->m_NavalScore = C(id)->m_AirScore = 0.0f;
  }
  const struct {
    float relation;
    int eradicate;
    float least;  // the lowest floor that ends it whatever the draws; above 1000: none
    int draws;
  } cases[] = {
      {40.0f, 0, -216.0f, 1},
      {-100.0f, 30, 42.0f, 2},
      {-200.0f, 0, 1.0e9f, 1},
  };
  for (const auto& c : cases) {
    for (auto it = Prefs(4).m_Eradicate.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    Prefs(4).m_Eradicate.RemoveAll();
    if (c.eradicate != 0) AddValue(Prefs(4).m_Eradicate, 2, c.eradicate);
    Rel(4, 2).SetValue(c.relation);
    const CVXCountry::SWarFacts facts = C(4)->GetWarFacts();
    ASSERT_TRUE(C(4)->CanDeclareWarIn(2, facts));
    ASSERT_FALSE(facts.endsAtDraws);
    ASSERT_EQ(facts.boundFar, -40.0);
    for (const float floor : {0.0f, 41.0f, 42.0f, 100.0f, 1000.0f})
      for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(testing::Message() << c.relation << " " << floor << " " << seed);
        vxsrand(seed);
        const float full = C(4)->EvaluateWar(2, facts, true);
        const int next = vxrand();
        vxsrand(seed);
        for (int i = 0; i < c.draws; ++i) static_cast<void>(vxrand());
        EXPECT_EQ(vxrand(), next) << "the war's draws";
        vxsrand(seed);
        const float above = C(4)->EvaluateWarAbove(2, facts, floor);
        EXPECT_EQ(vxrand(), next);
        if (floor >= c.least) {
          EXPECT_EQ(above, 0.0f);
          EXPECT_LE(full, floor);
        } else if (full > floor) {
          EXPECT_EQ(above, full);
        } else {
          EXPECT_LE(above, floor);
        }
      }
  }
}

// Past the round's room the bound still sums the sizes of its terms. Country 1 weighs a war on
// its neighbour 4 in spring with a befriend value of -400: (370 - d) / 4 with d = 0-59, twice
// 370 + 1 at most, below a floor of 1000 (0 given). An eradicate value of 20,000 for another
// country leaves no room, yet the sizes of the target's terms stay small: still 0. A protect
// value of 20,000 for the target itself makes the sum too large to bound: the war is weighed
// in full, (-19630 - d) / 4, below -4907.
TEST_F(AnswersTest, PastTheRoundsRoomTheBoundSumsItsTerms) {
  GiveArmy(1);
  Today(1937, 4, 10);
  dw::SetIdeology(1, 0);
  dw::SetSlider(1, POLICY_DEFENSE_LOBBY, 5);
  Prefs(1).m_War = 50;
  for (int id = 1; id <= 5; ++id) {
    C(id)->m_LandScore = 10.0f;
    C(id)->m_NavalScore = C(id)->m_AirScore = 0.0f;
  }
  C(1)->m_Neighbours[4] = true;
  AddValue(Prefs(1).m_Befriend, 4, -400);
  AddValue(Prefs(1).m_Eradicate, 5, 20000);
  CVXCountry::SWarFacts facts = C(1)->GetWarFacts();
  ASSERT_LT(facts.boundRoom, 0.0);
  vxsrand(9);
  const float full = C(1)->EvaluateWar(4, facts, true);
  const int next = vxrand();
  EXPECT_GE(full, 77.75f);
  EXPECT_LE(full, 92.5f);
  vxsrand(9);
  EXPECT_EQ(C(1)->EvaluateWarAbove(4, facts, 1000.0f), 0.0f);
  EXPECT_EQ(vxrand(), next);
  AddValue(Prefs(1).m_Protect, 4, 20000);
  facts = C(1)->GetWarFacts();
  vxsrand(9);
  const float protectedTarget = C(1)->EvaluateWar(4, facts, true);
  EXPECT_LT(protectedTarget, -4907.0f);
  vxsrand(9);
  EXPECT_EQ(C(1)->EvaluateWarAbove(4, facts, 1000.0f), protectedTarget);
  EXPECT_EQ(vxrand(), next);
}

TEST_F(AnswersTest, DesperationCountsTheHomeIndustryInEnemyHands) {
  C(1)->m_Capital = A1;
  for (int p : {A1, A2}) C(1)->m_NationalProvinces.AddTail(p);
  P(A1).GetBuilding(PROJECT_INDUSTRY)->SetSize(30.0f);
  P(A2).GetBuilding(PROJECT_INDUSTRY)->SetSize(10.0f);
  CVXOwnerArea::InitAllOwnerAreas();
  EXPECT_EQ(C(1)->CalcDesperation(), 0.0f) << "at peace";
  SetWar(1, 2, true);
  EXPECT_FLOAT_EQ(C(1)->CalcDesperation(), 0.0f) << "every home province held";
  // The enemy takes A2: 10 of 40 held by him.
  P(A2).InitController(C(2));
  EXPECT_FLOAT_EQ(C(1)->CalcDesperation(), 0.25f);
  // Every home province held again, but the capital lost: 0.1.
  P(A2).InitController(C(1));
  C(1)->m_Capital = EMPTY;
  C(1)->m_ActingCapital = A1;
  EXPECT_FLOAT_EQ(C(1)->CalcDesperation(), 0.1f);
}

TEST_F(AnswersTest, CapacityForWarLosesWhatTheRebelsHold) {
  MakeCountry(REBEL_COUNTRY);
  C(1)->m_Capital = A1;
  EXPECT_EQ(C(1)->CalcCapacityForWar(), 100);
  P(ISLAND).InitController(C(REBEL_COUNTRY));
  // Rebels hold 1 of the 3 owned provinces; 2 are controlled: 100 x 1 / 2 = 50.
  EXPECT_EQ(C(1)->CalcCapacityForWar(), 50);
  P(A1).InitController(C(2));
  EXPECT_EQ(C(1)->CalcCapacityForWar(), 0) << "without the capital: 50 - 100";
}

// At war, own land score 30 (+10) against a neighbour's 10 and a far country's 50 (one fifth):
// (30 + 10) / (10 + 10 + 10) = 1.333, so 133 held at 100; against far stronger enemies 0.34.
TEST_F(AnswersTest, CapacityForWarWeighsTheSidesOfEveryWar) {
  C(1)->m_Capital = A1;
  War({2, 3}, {1});
  C(1)->m_LandScore = 30.0f;
  C(2)->m_LandScore = 10.0f;
  C(2)->m_Neighbours[1] = true;
  C(3)->m_LandScore = 50.0f;
  EXPECT_EQ(C(1)->CalcCapacityForWar(), 100);
  C(1)->m_LandScore = 0.0f;
  C(3)->m_LandScore = 500.0f;
  EXPECT_EQ(C(1)->CalcCapacityForWar(), 34);
}

}  // namespace
