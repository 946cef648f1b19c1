// The strategic head and its standing ministers: the order it makes them in, the transport
// minister made again when it ended, shipping asked of the transport minister and of a transport
// plan, the garrison's armies sent to a front short of divisions and the garrison's view of the
// head's fronts.
#include <gtest/gtest.h>

#include <vector>

#include "LandWarFixture.h"
#include "ai/AIGeneral.h"
#include "ai/ArmamentMinister.h"
#include "ai/ForeignMinister.h"
#include "ai/Front.h"
#include "ai/GarrisonMinister.h"
#include "ai/Preferences.h"
#include "ai/Researcher.h"
#include "ai/TraderMinister.h"
#include "ai/TransportMinister.h"

namespace {

class KingMinisters : public LandWarFixture {
 protected:
  // Country A's head started in the built areas, at war with B, its front along 2-3 made.
  CAIKing& AtWar() {
    BuildAreas();
    C(A).Init();
    SetWar(true);
    CAIKing& king = King(A);
    king.UpdateAlliedAreas();
    king.UpdateFronts();
    return king;
  }
  static std::vector<CAIAgent*> SubAgents(CAIKing& king) {
    std::vector<CAIAgent*> agents;
    for (auto it = king.GetSubAgents().Head(); !it.IsNone(); it = it.Next())
      agents.push_back(it.Get());
    return agents;
  }
  // How many of the armies stand with the agent.
  static int HeldBy(const std::vector<CVXLandUnit*>& armies, const CAIAgent* agent) {
    int n = 0;
    for (const CVXLandUnit* army : armies) n += army->agent == agent ? 1 : 0;
    return n;
  }
};

TEST_F(KingMinisters, TheHeadMakesItsMinistersInTheirOrderAroundTheGenerals) {
  BuildAreas();
  C(A).Init();
  CAIKing& king = King(A);
  ASSERT_TRUE(king.IsActive());
  const std::vector<CAIAgent*> agents = SubAgents(king);
  // Transport first, then (after the king is active) researcher, foreign, armament and trade
  // ministers, the one general of A's one land area, and the garrison minister last.
  ASSERT_EQ(agents.size(), 7u);
  EXPECT_NE(dynamic_cast<CAITransportMinister*>(agents[0]), nullptr);
  EXPECT_NE(dynamic_cast<CAIResearcher*>(agents[1]), nullptr);
  EXPECT_NE(dynamic_cast<CAIForeignMinister*>(agents[2]), nullptr);
  EXPECT_NE(dynamic_cast<CAIArmamentMinister*>(agents[3]), nullptr);
  EXPECT_NE(dynamic_cast<CAITraderMinister*>(agents[4]), nullptr);
  EXPECT_NE(dynamic_cast<CAIGeneral*>(agents[5]), nullptr);
  EXPECT_NE(dynamic_cast<CAIGarrisonMinister*>(agents[6]), nullptr);
  EXPECT_EQ(king.GetTransportMinister(), agents[0]);
  EXPECT_EQ(king.GetResearcher(), agents[1]);
  EXPECT_EQ(king.GetForeignMinister(), agents[2]);
  EXPECT_EQ(king.GetArmamentMinister(), agents[3]);
  EXPECT_EQ(king.GetTradeMinister(), agents[4]);
  EXPECT_EQ(king.GetGarrisonMinister(), agents[6]);
  for (CAIAgent* agent : agents) EXPECT_TRUE(agent->IsActive()) << agent->GetName();
}

TEST_F(KingMinisters, AnEndedTransportMinisterIsMadeAgainAtTheNextTick) {
  BuildAreas();
  C(A).Init();
  CAIKing& king = King(A);
  CAITransportMinister* first = king.GetTransportMinister();
  ASSERT_NE(first, nullptr);
  const CVXID gone = first->GetID();
  first->Cancel();
  EXPECT_EQ(king.GetTransportMinister(), nullptr) << "no pointer outlives the minister";
  king.NotifyTick(0);
  CAITransportMinister* second = king.GetTransportMinister();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->GetID(), gone);
  EXPECT_TRUE(second->IsActive());
  EXPECT_TRUE(king.GetSubAgents().Contains(second));
}

TEST_F(KingMinisters, TheHeadShipsAnArmyOnlyThroughAMinisterThatCanTakeIt) {
  CVXLandUnit& army = Army(A, 1, 2);
  BuildAreas();
  C(A).Init();
  CAIKing& king = King(A);
  EXPECT_EQ(king.Transport(army, 1, false), 1) << "already there";
  EXPECT_EQ(king.Transport(army, 3, false), 2) << "the minister has no transport capacity";
  EXPECT_EQ(army.attackTarget, 0) << "a refused army keeps no destination";
  king.GetTransportMinister()->Cancel();
  EXPECT_EQ(king.Transport(army, 3, false), 3) << "no minister";
}

TEST_F(KingMinisters, AnAgentsTransportWithoutShipsStartsNoPlan) {
  CVXLandUnit& army = Army(A, 1, 2);
  BuildAreas();
  C(A).Init();
  CAIKing& king = King(A);
  CAIAgent& agent = king;
  const int before = king.GetSubAgents().GetSize();
  EXPECT_EQ(agent.Transport(army, P(1)), 1) << "already there";
  EXPECT_EQ(agent.Transport(army, P(3)), 2) << "the country has no transport capacity";
  EXPECT_EQ(king.GetSubAgents().GetSize(), before) << "the refused plan is not kept";
}

TEST_F(KingMinisters, TheGarrisonSendsAFrontShortOfDivisionsWhatItCanSpare) {
  CAIKing& king = AtWar();
  ASSERT_EQ(king.GetFrontList()->GetSize(), 1);
  CFront& front = *king.GetFrontList()->Head().Get();
  ASSERT_EQ(front.GetSize(), 2) << "provinces 2 and 3";
  // No garrison minimum, so that nothing goes back to the garrison afterwards.
  C(A).m_pPreferences->m_MinGarrisonProp = 0.0f;
  // A's provinces draw their supplies from the capital.
  for (int id : {1, 2, 3}) P(id).SetSupplier(1);
  CAIGarrisonMinister& garrison = *king.GetGarrisonMinister();
  std::vector<CVXLandUnit*> armies;
  for (int i = 0; i < 3; ++i) {
    armies.push_back(&Army(A, 1, 1));
    ASSERT_TRUE(garrison.AssignArmy(*armies.back()));
  }
  // G = 3 garrison divisions, FD = 0, share s = 1. The front has no divisions against an enemy of
  // max(0, 2 + 2) = 4 at the ratio 4: want = 16. It has fewer divisions than provinces, so it is
  // offered min(2 - 0, 3) = 2 divisions: two armies go, one stays.
  king.BalanceArmies();
  EXPECT_EQ(HeldBy(armies, &front), 2);
  EXPECT_EQ(HeldBy(armies, &garrison), 1);
  for (CVXLandUnit* army : armies) {
    if (army->agent != &front) continue;
    const std::vector<int> route = orders_.RouteOf(*army);
    ASSERT_FALSE(route.empty()) << "ordered to a province of the front";
    EXPECT_TRUE(route.back() == 2 || route.back() == 3) << route.back();
  }
}

TEST_F(KingMinisters, TheGarrisonSeesTheHeadsFrontProvinces) {
  CAIKing& king = AtWar();
  ASSERT_EQ(king.GetFrontList()->GetSize(), 1);
  CAIGarrisonMinister& garrison = *king.GetGarrisonMinister();
  // Province 2 lies on the front (0) next to province 3 of the same front (reserves, 20).
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(2)), 20.0f);
  // The capital (100) behind the front, next to its provinces (reserves, 20).
  EXPECT_FLOAT_EQ(garrison.CalcProvincePrio(&P(1)), 120.0f);
}

}  // namespace
