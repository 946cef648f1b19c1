// The primitives of war and peace between two countries: treaties, guarantees, occupied
// provinces and separate peace.
#include "DiplomacyWorld.h"

namespace {

using namespace fx;

// Calls a country's war, peace and occupation methods directly and checks the relations, treaties
// and province holders they leave behind. A relation is stored once for each direction, so several
// tests read both Rel(a, b) and Rel(b, a). Count walks the world's treaty list, which the base
// fixture empties after each test.
class WarPeaceTest : public DiplomacyWorld {
 protected:
  static int Count(VLTTreatyType kind) {
    int n = 0;
    for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next())
      n += dynamic_cast<CVXTreaty*>(it.Get())->m_Kind == kind ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST_F(WarPeaceTest, WarEndsOnlyTheFirstTreatyOfThePair) {
  // With the trade treaty ahead in the list, it goes and the trade flags are cleared: 0 trades, 1
  // pact. With the pact ahead, both treaties and the flags stay, because the trade behind it is
  // not reached.
  const struct {
    bool tradeFirst;
    int trades, pacts;
    bool tradeFlag;
  } cases[] = {{true, 0, 1, false}, {false, 1, 1, true}};
  for (const auto& c : cases) {
    // Both cases run in one world, so treaties left by the first would spoil the counts of the
    // second.
    while (!gGlobal.m_Treaties.IsEmpty())
      gGlobal.m_Treaties.Delete(gGlobal.m_Treaties.Head().Get());
    if (c.tradeFirst) Treaty(TREATY_TRADE, 1, 3);
    Treaty(TREATY_NON_AGGRESSION, 3, 1);
    if (!c.tradeFirst) Treaty(TREATY_TRADE, 1, 3);
    Rel(1, 3).m_bTrade = Rel(3, 1).m_bTrade = true;
    C(1)->SetAtWar(3);
    EXPECT_EQ(Count(TREATY_TRADE), c.trades) << c.tradeFirst;
    EXPECT_EQ(Count(TREATY_NON_AGGRESSION), c.pacts);
    EXPECT_EQ(Rel(1, 3).m_bTrade, c.tradeFlag);
    EXPECT_EQ(Rel(3, 1).m_bTrade, c.tradeFlag);
    EXPECT_TRUE(Rel(1, 3).m_bAtWar);
  }
}

TEST_F(WarPeaceTest, WarLapsesGuaranteesAndAccessBothWays) {
  // War moves the guarantee date ten years back from today, keeping the day, so 1939 becomes 1929
  // in both directions.
  Today(1939, 8, 20);
  Rel(1, 3).m_bAccess = Rel(3, 1).m_bAccess = true;
  C(1)->m_MilitaryControl[3] = true;
  C(1)->m_pDiplomacy->m_Master = 3;
  C(1)->SetAtWar(3);
  for (auto [a, b] : {std::pair{1, 3}, std::pair{3, 1}}) {
    EXPECT_FALSE(Rel(a, b).m_bAccess);
    EXPECT_EQ(Rel(a, b).GetGuaranteeDate().year, 1929);
    EXPECT_EQ(Rel(a, b).GetGuaranteeDate().day, 20);
  }
  EXPECT_FALSE(C(1)->m_MilitaryControl[3]);
  EXPECT_EQ(C(1)->m_pDiplomacy->m_Master, 0);
}

TEST_F(WarPeaceTest, PeaceTwiceMakesOneTreaty) {
  Today(1940, 1, 5);
  C(1)->SetAtPeace(3);
  Today(1940, 2, 7);
  C(1)->SetAtPeace(3);
  EXPECT_EQ(Count(TREATY_PEACE), 1);
  EXPECT_EQ(C(1)->m_WarDates[3].month, 2);
  EXPECT_EQ(C(1)->m_WarDates[3].day, 7);
  // Peace with a country that no longer exists dates the peace and makes no treaty.
  ASSERT_EQ(CVXCountry::Get(60), nullptr);
  // The relation to 60 exists although the country does not, so the war flag can be set by hand
  // and seen to clear.
  C(1)->m_pDiplomacy->GetRelation(60)->m_bAtWar = true;
  C(1)->SetAtPeace(60);
  EXPECT_EQ(Count(TREATY_PEACE), 1);
  EXPECT_FALSE(C(1)->m_pDiplomacy->GetRelation(60)->m_bAtWar);
  EXPECT_EQ(C(1)->m_WarDates[60].month, 2);
}

TEST_F(WarPeaceTest, OccupiedProvincesGoBackOrSecedeUnlessKept) {
  // 3 occupies A2 of 1's.
  Hold(A2, 1, 3);
  // The flag is set on country 1, the owner, and keeps its province with the occupier.
  C(1)->m_bKeepOccupied = true;
  // The occupier comes first here and the owner second; SecedeOccupiedProvince takes the owner
  // first.
  CVXCountry::GiveBackOccupiedProvince(3, 1);
  EXPECT_EQ(P(A2).GetController(), C(3));
  C(1)->m_bKeepOccupied = false;
  CVXCountry::SecedeOccupiedProvince(1, 3);
  EXPECT_EQ(P(A2).GetOwner(), C(3));
  // The province now belongs to 3, so it is put back to owner 1 and occupier 3.
  Hold(A2, 1, 3);
  CVXCountry::GiveBackOccupiedProvince(3, 1);
  EXPECT_EQ(P(A2).GetController(), C(1));
}

TEST_F(WarPeaceTest, SeparatePeaceOfTheLeaderChoosesANewOne) {
  CVXAlliance* ours = Alliance({1, 2}, true);
  CVXAlliance* theirs = Alliance({3}, true);
  SetWar(1, 3, true);
  SetWar(2, 3, true);
  CVXPeaceSide leaving;
  leaving.m_pAlliance = ours;
  leaving.m_Country = 1;
  CVXPeaceSide other;
  other.m_pAlliance = theirs;
  other.m_Country = 3;
  CVXCountry::SeperatePeace(&leaving, &other);
  EXPECT_FALSE(Rel(1, 3).m_bAtWar);
  EXPECT_FALSE(Rel(3, 1).m_bAtWar);
  EXPECT_TRUE(Rel(2, 3).m_bAtWar);
  EXPECT_FALSE(ours->IsParticipant(1));
  EXPECT_EQ(ours->GetLeader(), 2);
  // Created as war sides, these alliances are not in the world's list, so the test deletes them
  // itself.
  delete ours;
  delete theirs;
}
