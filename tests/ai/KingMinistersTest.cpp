// The strategic head and its standing ministers: the order it makes them in, the transport
// minister made again when it ended, shipping asked of the transport minister and of a transport
// plan, the garrison's armies sent to a front short of divisions, the garrison's view of the
// head's fronts, and the transport minister's calls on the air marshal: bombing of contested
// invasion targets and a drop behind a beach.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LandWarFixture.h"
#include "ai/AIGeneral.h"
#include "ai/Admiral.h"
#include "ai/AirMarshal.h"
#include "ai/ArmamentMinister.h"
#include "ai/ForeignMinister.h"
#include "ai/Front.h"
#include "ai/GarrisonMinister.h"
#include "ai/Preferences.h"
#include "ai/Researcher.h"
#include "ai/TraderMinister.h"
#include "ai/TransportMinister.h"
#include "military/Division.h"
#include "military/NavalUnit.h"
#include "session/Game.h"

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
  static std::vector<int> Listed(const CList<int>& list) {
    std::vector<int> ids;
    for (auto it = list.Head(); !it.IsNone(); it = it.Next()) ids.push_back(it.Get());
    return ids;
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
  // Transport minister and admiral before the king is active; then researcher, air marshal,
  // foreign, armament and trade ministers, the one general of A's one land area, and the
  // garrison minister last.
  ASSERT_EQ(king.GetGenerals().GetSize(), 1);
  CAIAgent* general = king.GetGenerals().Head().Get();
  struct Expected {
    bool (*is)(CAIAgent*);
    CAIAgent* held;  // the head's own pointer to it
  };
  const std::vector<Expected> expected = {
      {[](CAIAgent* a) { return dynamic_cast<CAITransportMinister*>(a) != nullptr; },
       king.GetTransportMinister()},
      {[](CAIAgent* a) { return dynamic_cast<CAIAdmiral*>(a) != nullptr; }, king.GetAdmiral()},
      {[](CAIAgent* a) { return dynamic_cast<CAIResearcher*>(a) != nullptr; },
       king.GetResearcher()},
      {[](CAIAgent* a) { return dynamic_cast<CAIAirMarshal*>(a) != nullptr; },
       king.GetAirMarshal()},
      {[](CAIAgent* a) { return dynamic_cast<CAIForeignMinister*>(a) != nullptr; },
       king.GetForeignMinister()},
      {[](CAIAgent* a) { return dynamic_cast<CAIArmamentMinister*>(a) != nullptr; },
       king.GetArmamentMinister()},
      {[](CAIAgent* a) { return dynamic_cast<CAITraderMinister*>(a) != nullptr; },
       king.GetTradeMinister()},
      {[](CAIAgent* a) { return dynamic_cast<CAIGeneral*>(a) != nullptr; }, general},
      {[](CAIAgent* a) { return dynamic_cast<CAIGarrisonMinister*>(a) != nullptr; },
       king.GetGarrisonMinister()},
  };
  ASSERT_EQ(agents.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(expected[i].is(agents[i])) << "agent " << i << " is " << agents[i]->GetName();
    EXPECT_EQ(expected[i].held, agents[i]) << "agent " << i;
  }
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

TEST_F(KingMinisters, AnInvasionTargetWhereEnemiesStandIsBombedByTheAirMarshal) {
  Sea(7);
  Link(7, {3, 5});
  BuildAreas();
  C(A).Init();
  CAIKing& king = King(A);
  CAITransportMinister& transport = *king.GetTransportMinister();
  auto& marshal = *dynamic_cast<CAIAirMarshal*>(king.GetAirMarshal());
  // A's army in 3 is to be carried to B's province 5, where B's army stands; 4 is no target.
  CVXLandUnit& army = Army(A, 3, 2);
  army.attackTarget = 5;
  ASSERT_TRUE(transport.AssignArmy(army));
  ASSERT_TRUE(transport.AssignFleet(Fleet(A, 7)));
  Army(B, 5, 2);
  Army(B, 4, 2);
  const struct {
    bool atWar;
    std::vector<int> listed;  // the minister's air-support list
  } cases[] = {{true, {5}}, {false, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.atWar ? "at war" : "at peace");
    SetWar(c.atWar);
    if (army.agent != &transport) {
      ASSERT_TRUE(transport.AssignArmy(army));
    }
    transport.MainLoop();
    EXPECT_EQ(Listed(transport.GetAirSupportList()), c.listed);
    marshal.RefreshTargets();
    EXPECT_EQ(marshal.HasBombRequest(5), c.atWar);
    EXPECT_FALSE(marshal.HasBombRequest(4));
  }
}

TEST_F(KingMinisters, ALaunchedInvasionAsksTheAirMarshalForADropBehindTheBeach) {
  // Sea 7 washes A's port 3 and B's beach 5; B's 4 lies inland, next to 5.
  Sea(7);
  Link(7, {3, 5});
  Link(3, {1, 2, 4, 5, 7});
  Link(5, {3, 4, 6, 7});
  P(5).SetBeach(true);
  BuildAreas();
  C(A).Init();
  SetWar(true);
  CAIKing& king = King(A);
  CAITransportMinister& transport = *king.GetTransportMinister();
  auto& marshal = *dynamic_cast<CAIAirMarshal*>(king.GetAirMarshal());
  CVXLandUnit& army = Army(A, 3, 2);
  ASSERT_TRUE(transport.AssignArmy(army));
  army.attackTarget = 5;
  army.stagingProvince = 3;
  ASSERT_TRUE(transport.AssignFleet(Fleet(A, 3, 2)));
  Army(B, 5, 1);
  CStagingProv record;
  record.province = 3;
  record.target = 5;
  transport.LaunchInvasionFrom(&record);
  // The army lands on 5, the one beach of B's area; the drop goes to the first land neighbour of
  // the beach held by its controller that is not on the coast: 4 (3 is A's). No unit server
  // estimates the voyage, so the drop is wished for two hours from now.
  EXPECT_EQ(army.attackTarget, 5);
  EXPECT_TRUE(army.invasion);
  CParadropWish* wish = marshal.GetParadropWish(4);
  ASSERT_NE(wish, nullptr);
  CDate when = CVXGame::GetCurrentDate();
  when.AddHours(2);
  EXPECT_EQ(wish->GetWishedDropDate().GetHours(), when.GetHours());
  EXPECT_EQ(marshal.GetParadropWishes().GetSize(), 1);
  // Enemies stand on the beach: it is on the minister's air-support list.
  EXPECT_EQ(Listed(transport.GetAirSupportList()), (std::vector<int>{5}));
}

}  // namespace
