// A country leaving the game: annexation moves provinces and stocks and leaves nothing that names
// the annexed country; dropping does the same without an heir; queued events follow a new tag.
#include <memory>

#include "DiplomacyWorld.h"
#include "combat/LandCombat.h"
#include "politics/Convoy.h"
#include "session/EventClasses.h"
#include "session/WorldLinks.h"

namespace {

using namespace fx;

class AnnexTest : public DiplomacyWorld {
 protected:
  void SetUp() override {
    DiplomacyWorld::SetUp();
    // 2 owns B3 and B4; 3 occupies B4. 1 and 2 trade, 2 and 4 keep a non-aggression pact.
    Hold(B4, 2, 3);
    Treaty(TREATY_TRADE, 1, 2);
    Treaty(TREATY_NON_AGGRESSION, 2, 4);
    Rel(1, 2).m_bTrade = Rel(2, 1).m_bTrade = true;
    Rel(2, 4).m_bNonAggression = Rel(4, 2).m_bNonAggression = true;
    Rel(5, 2).m_bRefuseTrade = true;
    C(4)->m_pDiplomacy->m_Master = 2;
    league_ = Alliance({2, 5}, false);
    C(2)->m_pAlliance = C(5)->m_pAlliance = league_;
    C(2)->m_Oil = 7.0f;
    C(2)->m_Money = 30.0f;
    C(1)->m_Oil = 1.0f;
    C(1)->m_Money = 10.0f;
    C(1)->m_Belligerence = 2.0f;
  }

  // Nothing anywhere still names the country.
  static void ExpectNoTrace(int gone) {
    EXPECT_EQ(C(gone), nullptr);
    for (int id = 1; id <= 5; ++id) {
      if (C(id) == nullptr) continue;
      EXPECT_NE(C(id)->m_pDiplomacy->m_Master, gone) << id;
      EXPECT_FALSE(Rel(id, gone).m_bRefuseTrade) << id;
    }
    for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
      const auto* treaty = dynamic_cast<const CVXTreaty*>(it.Get());
      EXPECT_TRUE(treaty->m_First != gone && treaty->m_Second != gone);
    }
    for (auto it = gGlobal.m_Alliances.Head(); !it.IsNone(); it = it.Next())
      EXPECT_FALSE(dynamic_cast<const CVXAlliance*>(it.Get())->IsParticipant(gone));
    for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next()) {
      const auto* war = dynamic_cast<const CVXWar*>(it.Get());
      EXPECT_FALSE(war->IsAttacker(gone) || war->IsDefender(gone));
    }
    for (int p : {A1, A2, B3, B4, ISLAND, EMPTY}) {
      const CVXCountry* owner = P(p).GetOwner();
      const CVXCountry* holder = P(p).GetController();
      EXPECT_TRUE(owner == nullptr || owner == C(owner->GetCountryID())) << p;
      EXPECT_TRUE(holder == nullptr || holder == C(holder->GetCountryID())) << p;
    }
  }

  CVXAlliance* league_ = nullptr;
};

}  // namespace

TEST_F(AnnexTest, AnnexationMovesProvincesAndStocksAndLeavesNoTrace) {
  // A war of 3 against 2 ends with 2; an event queued for 2 is cancelled.
  auto* war = new CVXWar;
  war->Setup(DynamicID(ID_CREATOR_BASE, 600), DynamicID(ID_CREATOR_BASE, 601),
             DynamicID(ID_CREATOR_BASE, 602), 3, 2, CVXGame::GetCurrentDate());
  gGlobal.m_Wars.AddTail(war);
  SetWar(2, 3, true);
  auto* pending = new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 2));
  PostLocalEvent(pending);
  Today(1940, 6, 10);
  static int rebuilt;
  rebuilt = 0;
  const CWorldLinks saved = gWorldLinks;
  gWorldLinks.RefreshPlayerWindows = [] { ++rebuilt; };

  C(1)->Annex(2, true, false);
  gWorldLinks = saved;
  EXPECT_EQ(rebuilt, 1) << "the player's window is refreshed";

  // B3 was 2's own: now 1's, its control dated three years back. B4 goes to its occupier.
  EXPECT_EQ(P(B3).GetOwner(), C(1));
  EXPECT_EQ(P(B3).GetController(), C(1));
  EXPECT_EQ(P(B3).GetControlDate().year, 1937);
  EXPECT_EQ(P(B4).GetOwner(), C(3));
  // Half a point of belligerence per province, and the whole stocks.
  EXPECT_FLOAT_EQ(C(1)->m_Belligerence, 3.0f);
  EXPECT_FLOAT_EQ(C(1)->m_Oil, 8.0f);
  EXPECT_FLOAT_EQ(C(1)->m_Money, 40.0f);
  // The treaties are gone with their flags; the war had no defender left.
  EXPECT_TRUE(gGlobal.m_Treaties.IsEmpty());
  EXPECT_FALSE(Rel(4, 1).m_bNonAggression);
  EXPECT_FALSE(Rel(1, 2).m_bTrade);
  EXPECT_TRUE(gGlobal.m_Wars.IsEmpty());
  EXPECT_EQ(pending->GetReceiver(), NOID);
  ExpectNoTrace(2);
}

TEST_F(AnnexTest, ACivilWarsConvoysAreBrokenUpAndItsBattlesFollowTheAnnexer) {
  // 1 is the regular side of 2's civil war.
  C(1)->m_RegularID = 2;
  ASSERT_TRUE(C(1)->HasCivilWar(2));
  auto* convoy = new CConvoy(C(2));
  convoy->m_Escorts = 3;
  convoy->m_Transports = 4;
  C(2)->m_Convoys.AddTail(convoy);
  C(2)->m_Escorts = 1.5f;
  C(2)->m_Transports = 2.7f;
  // A battle in 1's province whose defenders 2 leads.
  CVXLandCombat battle(P(A1), DynamicID(ID_CREATOR_BASE, 610));
  battle.GetDefender()->SetLeaderCountry(2);
  P(A1).AddCombat(&battle);

  C(1)->Annex(2, false, false);

  // The convoy's ships join 2's pools; 1 takes them whole: trunc(4.5) and trunc(6.7).
  EXPECT_FLOAT_EQ(C(1)->m_Escorts, 4.0f);
  EXPECT_FLOAT_EQ(C(1)->m_Transports, 6.0f);
  EXPECT_EQ(battle.GetDefender()->GetLeaderCountryID(), 1);
  P(A1).GetCombats()->RemoveAll();
}

TEST_F(AnnexTest, RebelsAndSecondAnnexationsAreLeftAlone) {
  C(1)->Annex(REBEL_COUNTRY, false, false);
  EXPECT_NE(C(2), nullptr);
  EXPECT_EQ(P(B3).GetOwner(), C(2));
}

TEST_F(AnnexTest, DroppingGivesProvincesToTheirHolders) {
  C(2)->Drop();
  // B4 to its occupier 3, B3 to nobody.
  EXPECT_EQ(P(B4).GetOwner(), C(3));
  EXPECT_EQ(P(B3).GetOwner(), nullptr);
  EXPECT_EQ(P(B3).GetController(), nullptr);
  EXPECT_FALSE(Rel(4, 2).m_bNonAggression);
  ExpectNoTrace(2);
}

TEST_F(AnnexTest, QueuedEventsFollowANewTag) {
  // One event in the immediate queue, one dated: both move from 4 to 5.
  auto* now = new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 4));
  PostLocalEvent(now);
  auto* later = new CVXTwoCountryEvent(_CVXEVT_REQ_INSULT_, CVXID(ID_COUNTRY, 4));
  later->GetBlock()->otherCountry = 4;
  CDate due = CVXGame::GetCurrentDate();
  due.AddDays(3);
  ScheduleLocalEvent(later, due);
  RedirectQueuedEvents(4, 5);
  EXPECT_EQ(now->GetReceiver(), CVXID(ID_COUNTRY, 5));
  EXPECT_EQ(later->GetReceiver(), CVXID(ID_COUNTRY, 5));
  EXPECT_EQ(later->GetBlock()->otherCountry, 5u);
}
