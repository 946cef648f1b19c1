// Tests of a war from its declaration to a peace: 1 (with its ally 2) declares war on 3 (with its
// ally 5), the partners are drawn in, and 3 leaves the war ceding what 1 occupies.
#include <memory>
#include <vector>

#include "DiplomacyWorld.h"
#include "session/EventClasses.h"
#include "session/WorldLinks.h"

namespace {

using namespace fx;
using namespace dw;

// The ids the host drew, as a machine of number 0 draws them.
const DynamicID kWar(ID_CREATOR_BASE, 9001);
const DynamicID kAttackers(ID_CREATOR_BASE, 9002);
const DynamicID kDefenders(ID_CREATOR_BASE, 9003);

class WarsTest : public DiplomacyWorld {
 protected:
  void SetUp() override {
    DiplomacyWorld::SetUp();
    SetIdeology(1, 0);
    SetIdeology(2, 0);
    SetIdeology(3, 4);
    SetIdeology(5, 4);
    SetIdeology(4, 3);
    league_ = Alliance({1, 2}, false);
    pact_ = Alliance({3, 5}, false);
    C(1)->m_pAlliance = C(2)->m_pAlliance = league_;
    C(3)->m_pAlliance = C(5)->m_pAlliance = pact_;
    C(1)->m_Neighbours[4] = true;
    C(1)->InternalModifyRelation(3, 150.0f);
    C(3)->m_Belligerence = 20.0f;
    C(1)->m_Dissent = 10.0f;
    // 3 owns B3 and B4; 1 occupies B4, 3 occupies A2 of 1.
    Hold(B3, 3, 3);
    Hold(B4, 3, 1);
    Hold(A2, 1, 3);
  }

  // The set-up event as the host issues it.
  static CVXWarEvent* SetUpEvent(int declarer, int target) {
    auto* event = new CVXWarEvent(_CVXEVT_EXEC_SETUP_WAR_,
                                  CVXID(ID_COUNTRY, static_cast<uint32_t>(declarer)));
    CVXWarEventData* block = event->GetBlock();
    block->war = kWar;
    block->attackers = kAttackers;
    block->defenders = kDefenders;
    block->fromCountry = static_cast<uint32_t>(declarer);
    block->toCountry = static_cast<uint32_t>(target);
    return event;
  }

  // Hands every posted join event to its country, in order; gives who joined.
  std::vector<int> RunJoins() {
    std::vector<int> joined;
    while (CVXEvent* event = gEventScheduler.Pop()) {
      EXPECT_EQ(event->GetType(), static_cast<unsigned>(_CVXEVT_JOIN_WAR_));
      auto* join = static_cast<CVXWarEvent*>(event);
      const int who = static_cast<int>(join->GetBlock()->fromCountry);
      joined.push_back(who);
      C(who)->handleJoinWar(join);
      delete event;
    }
    return joined;
  }

  CVXWar* War() const {
    return gGlobal.m_Wars.IsEmpty() ? nullptr : dynamic_cast<CVXWar*>(gGlobal.m_Wars.Head().Get());
  }

  CVXAlliance* league_ = nullptr;
  CVXAlliance* pact_ = nullptr;
};

TEST_F(WarsTest, DeclaredJoinedAndEndedByPeace) {
  std::unique_ptr<CVXWarEvent> setup(SetUpEvent(1, 3));
  EXPECT_EQ(C(1)->handleSetUpWar(setup.get()), 3);
  CVXWar* war = War();
  ASSERT_NE(war, nullptr);
  EXPECT_TRUE(war->IsAttacker(1));
  EXPECT_TRUE(war->IsDefender(3));

  // The pair's relation ends at -200 whatever it was; onlookers think worse of 1 by three
  // times the distance of governments, twice that for a neighbour.
  EXPECT_FLOAT_EQ(Rel(1, 3).GetValue(), -200.0f);
  EXPECT_FLOAT_EQ(Rel(3, 1).GetValue(), -200.0f);
  EXPECT_FLOAT_EQ(Rel(1, 2).GetValue(), 0.0f);
  EXPECT_FLOAT_EQ(Rel(4, 1).GetValue(), -18.0f);
  EXPECT_FLOAT_EQ(Rel(1, 5).GetValue(), -12.0f);
  // 1 gains 25 for declaring on a great power; 3 loses 12.5 to a great power's declaration.
  EXPECT_FLOAT_EQ(C(1)->m_Belligerence, 25.0f);
  EXPECT_FLOAT_EQ(C(3)->m_Belligerence, 7.5f);
  // Dissent of the declaration: 10/9 x (9 - interventionism 5) + 10/9 x democratic 4 = 80/9.
  EXPECT_FLOAT_EQ(C(1)->m_Dissent, 10.0f + 80.0f / 9.0f);
  EXPECT_TRUE(C(1)->AmIAtWarWith(3));
  EXPECT_TRUE(C(3)->AmIAtWarWith(1));

  // The partners of both are drawn in: 2 on the attacking side, 5 on the defending side.
  EXPECT_EQ(RunJoins(), (std::vector<int>{2, 5}));
  EXPECT_TRUE(war->IsAttacker(2));
  EXPECT_TRUE(war->IsDefender(5));
  for (int a : {1, 2})
    for (int d : {3, 5}) {
      EXPECT_TRUE(C(a)->AmIAtWarWith(d)) << a << " " << d;
      EXPECT_TRUE(C(d)->AmIAtWarWith(a)) << d << " " << a;
    }
  // Dragged in at the start, 2 gains the declarer's belligerence; the defender 5 none.
  EXPECT_FLOAT_EQ(C(2)->m_Belligerence, 25.0f);
  EXPECT_FLOAT_EQ(C(5)->m_Belligerence, 0.0f);
  EXPECT_EQ(war->m_pAttackers->GetLeader(), 1);

  // 3 makes peace with its enemies, ceding what they occupy and returning what it occupies.
  C(3)->RemoveFromWar(C(1), false, true);
  EXPECT_FALSE(C(3)->AmIAtWarWith(1));
  EXPECT_FALSE(C(1)->AmIAtWarWith(3));
  EXPECT_FALSE(C(3)->AmIAtWarWith(2));
  EXPECT_EQ(P(B4).GetOwner(), C(1));
  EXPECT_EQ(P(A2).GetController(), C(1));
  EXPECT_EQ(P(B3).GetOwner(), C(3));
  EXPECT_FALSE(C(3)->AmIAtWar());
  EXPECT_TRUE(C(3)->DoWeHaveTruce(1));
  // The war goes on between 1 and 2 and the remaining defender 5.
  ASSERT_EQ(War(), war);
  EXPECT_FALSE(war->IsDefender(3));
  EXPECT_TRUE(C(5)->AmIAtWarWith(1));
  int peaces = 0;
  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next())
    if (const auto* treaty = dynamic_cast<const CVXTreaty*>(it.Get()))
      peaces += treaty->m_Kind == TREATY_PEACE ? 1 : 0;
  EXPECT_EQ(peaces, 2) << "one peace treaty with each of 1 and 2";

  // The last defender leaving ends the war.
  auto leave = std::make_unique<CVXLeaveWarEvent>(_CVXEVT_LEAVE_WAR_, CVXID(ID_COUNTRY, 5));
  leave->GetBlock()->war = kWar;
  EXPECT_EQ(C(5)->handleLeaveWar(leave.get()), 3);
  EXPECT_EQ(War(), nullptr);
  EXPECT_FALSE(C(5)->AmIAtWar());
}

TEST_F(WarsTest, ASeparatePeaceSplitsTheWarAndCapsItsScores) {
  std::unique_ptr<CVXWarEvent> setup(SetUpEvent(1, 3));
  C(1)->handleSetUpWar(setup.get());
  RunJoins();
  CVXWar* war = War();
  ASSERT_NE(war, nullptr);
  war->m_AttackerScores.m_Rows[1].m_Values[5] = 120;
  war->m_DefenderScores.m_Rows[5].m_Values[1] = 40;
  war->m_DefenderScores.m_Rows[3].m_Values[2] = 200;
  war->m_AttackerScores.m_Rows[2].m_Values[3] = 7;
  // The defender named first: the handler finds the attacker itself.
  auto split = std::make_unique<CVXSplitWarEvent>(_CVXEVT_SPLIT_WAR_, CVXID(ID_COUNTRY, 3));
  CVXSplitWarEventData* block = split->GetBlock();
  block->ids[0] = kWar;
  for (int i = 1; i < 7; ++i) block->ids[i] = DynamicID(ID_CREATOR_BASE, 9100 + i);
  block->country1 = 3;
  block->country2 = 1;
  EXPECT_EQ(C(3)->handleSplitWar(split.get()), 3);

  EXPECT_FALSE(C(1)->AmIAtWarWith(3));
  EXPECT_FALSE(C(3)->AmIAtWarWith(1));
  EXPECT_TRUE(C(1)->AmIAtWarWith(5));
  EXPECT_TRUE(C(3)->AmIAtWarWith(2));
  ASSERT_EQ(gGlobal.m_Wars.GetSize(), 3);
  EXPECT_TRUE(war->IsAttacker(2) && !war->IsAttacker(1));
  EXPECT_TRUE(war->IsDefender(5) && !war->IsDefender(3));
  CVXWar* first = nullptr;
  CVXWar* second = nullptr;
  for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next()) {
    auto* w = dynamic_cast<CVXWar*>(it.Get());
    if (w->GetID() == DynamicID(ID_CREATOR_BASE, 9101)) first = w;
    if (w->GetID() == DynamicID(ID_CREATOR_BASE, 9102)) second = w;
  }
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->IsAttacker(1));
  EXPECT_TRUE(first->IsDefender(5));
  EXPECT_EQ(first->m_pAttackers->GetID(), DynamicID(ID_CREATOR_BASE, 9103));
  EXPECT_EQ(first->m_pDefenders->GetID(), DynamicID(ID_CREATOR_BASE, 9105));
  EXPECT_EQ(first->m_AttackerScores.Get(1, 5), 95);
  EXPECT_EQ(first->m_DefenderScores.Get(5, 1), 40);
  EXPECT_EQ(first->m_StartDate.GetHours(), war->m_StartDate.GetHours());
  EXPECT_TRUE(second->IsAttacker(3));
  EXPECT_TRUE(second->IsDefender(2));
  EXPECT_EQ(second->m_AttackerScores.Get(3, 2), 95);
  EXPECT_EQ(second->m_DefenderScores.Get(2, 3), 7);
}

TEST_F(WarsTest, ASecondDeclarationAndStrayIdsChangeNothing) {
  std::unique_ptr<CVXWarEvent> setup(SetUpEvent(1, 3));
  C(1)->handleSetUpWar(setup.get());
  RunJoins();
  std::unique_ptr<CVXWarEvent> again(SetUpEvent(1, 3));
  C(1)->handleSetUpWar(again.get());
  EXPECT_EQ(gGlobal.m_Wars.GetSize(), 1);
  EXPECT_TRUE(gEventScheduler.Peek() == nullptr);
  std::unique_ptr<CVXWarEvent> stray(SetUpEvent(1, 400));
  C(1)->handleSetUpWar(stray.get());
  EXPECT_EQ(gGlobal.m_Wars.GetSize(), 1);
}

// A declaration recolours the map that shows colour mode 3 on both sides and for each partner
// drawn in (2 and 5).
TEST_F(WarsTest, ADeclarationRecoloursTheMapOfColourModeThree) {
  static std::vector<int> recoloured;
  recoloured.clear();
  const CWorldLinks saved = gWorldLinks;
  gWorldLinks.RecolourMap = [](int mode) { recoloured.push_back(mode); };
  std::unique_ptr<CVXWarEvent> setup(SetUpEvent(1, 3));
  C(1)->handleSetUpWar(setup.get());
  RunJoins();
  gWorldLinks = saved;
  EXPECT_EQ(recoloured, std::vector<int>(4, 3));
}

TEST_F(WarsTest, APuppetDeclaringOnItsMasterIsFreedAndAnAllyAtWarIsNotAskedAgain) {
  C(4)->m_pDiplomacy->m_Master = 1;
  std::unique_ptr<CVXWarEvent> setup(SetUpEvent(4, 1));
  C(4)->handleSetUpWar(setup.get());
  EXPECT_EQ(C(4)->m_pDiplomacy->m_Master, 0);
  // 1's ally 2 is put into the war on the defending side.
  EXPECT_EQ(RunJoins(), (std::vector<int>{2}));
  EXPECT_TRUE(C(2)->AmIAtWarWith(4));
}

}  // namespace
