// Tests of what a country may do toward another: diplomatic actions, alliance steps, peace offers,
// annexation, puppets and the texts of claims, over a world of five countries: 1 and 2 allied and
// at war with 3, 4 a puppet of 1, 5 neutral.
#include "DiplomacyWorld.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "politics/Minister.h"

namespace {

using namespace fx;
using namespace dw;

class PermissionsTest : public DiplomacyWorld {
 protected:
  void SetUp() override {
    DiplomacyWorld::SetUp();
    SetIdeology(3, 4);
    SetIdeology(5, 4);                        // democracies
    SetSlider(5, POLICY_INTERVENTIONISM, 4);  // one that keeps out of alliances at peace
    league_ = Alliance({1, 2}, false);
    attackers_ = Alliance({1, 2}, true);
    defenders_ = Alliance({3}, true);
    C(1)->m_pAlliance = C(2)->m_pAlliance = league_;
    Rel(1, 2).m_bAllied = Rel(2, 1).m_bAllied = true;
    for (int a : {1, 2}) SetWar(a, 3, true);
    SetSameSide(1, 2);
    C(4)->m_pDiplomacy->m_Master = 1;
    war_ = new CVXWar;
    war_->Create();
    war_->m_pAttackers = attackers_;
    war_->m_pDefenders = defenders_;
    gGlobal.m_Wars.AddTail(war_);

    // Country 3 holds B3 (its capital, 6 points), B4 (3 points) and EMPTY (none).
    Hold(B3, 3, 3);
    Hold(B4, 3, 3);
    Hold(EMPTY, 3, 3);
    P(B3).SetVictoryPoints(6);
    P(B4).SetVictoryPoints(3);
    C(3)->m_Capital = B3;
    C(1)->m_Capital = A1;
  }

  // An army of the country with the number of divisions; the country deletes it.
  static CVXUnit* Army(int id, int divisions) {
    auto* army = new CVXLandUnit(C(id));
    for (int i = 0; i < divisions; ++i) {
      auto* division = new CLandDivision;
      division->SetUnit(army);
      army->AddTail(division);
    }
    C(id)->m_Units.AddTail(army);
    return army;
  }

  CVXAlliance* league_ = nullptr;
  CVXAlliance* attackers_ = nullptr;
  CVXAlliance* defenders_ = nullptr;
  CVXWar* war_ = nullptr;
};

struct SActionCase {
  int actor;
  VLTDiplomacyAction action;
  int target;
  bool allowed;
};

TEST_F(PermissionsTest, DiplomaticActionsByCase) {
  const SActionCase cases[] = {
      // Declaring war: never on an ally, a puppet, an enemy already, oneself or the rebels.
      {1, DIPLO_DECLARE_WAR, 5, true},
      {1, DIPLO_DECLARE_WAR, 2, false},
      {1, DIPLO_DECLARE_WAR, 3, false},
      {1, DIPLO_DECLARE_WAR, 4, false},
      {1, DIPLO_DECLARE_WAR, 1, false},
      {4, DIPLO_DECLARE_WAR, 1, true},
      // A democracy at peace with interventionism 4 may not be invited.
      {1, DIPLO_OFFER_ALLIANCE, 5, false},
      {1, DIPLO_OFFER_ALLIANCE, 4, true},
      {2, DIPLO_OFFER_ALLIANCE, 4, false},  // 2 does not lead its alliance
      {1, DIPLO_OFFER_ALLIANCE, 3, false},  // at war
      {1, DIPLO_BRING_TO_ALLIANCE, 4, true},
      {5, DIPLO_BRING_TO_ALLIANCE, 4, false},  // no alliance of its own
      {4, DIPLO_JOIN_ALLIANCE, 1, true},
      {4, DIPLO_JOIN_ALLIANCE, 5, false},   // 5 has no alliance
      {5, DIPLO_JOIN_ALLIANCE, 1, false},   // a democracy at peace, interventionism 4
      {2, DIPLO_LEAVE_ALLIANCE, 1, false},  // at war
      {1, DIPLO_INFLUENCE, 5, true},
      {1, DIPLO_COUP, 3, true},
      {1, DIPLO_INFLUENCE, REBEL_COUNTRY, false},
      {1, DIPLO_INFLUENCE, 1, false},
      {1, DIPLO_ASK_FOR_MILITARY_ACCESS, 5, true},
      {1, DIPLO_ASK_FOR_MILITARY_ACCESS, 3, false},
      {1, DIPLO_CANCEL_MILITARY_ACCESS, 5, false},
      {1, DIPLO_REVOKE_MILITARY_ACCESS, 5, false},
      {1, DIPLO_ASSUME_MILITARY_CONTROL, 2, true},
      {1, DIPLO_ASSUME_MILITARY_CONTROL, 4, false},
      {1, DIPLO_CANCEL_MILITARY_CONTROL, 5, true},
      {1, DIPLO_SEND_EXPEDITIONARY_FORCE, 2, true},
      {1, DIPLO_SEND_EXPEDITIONARY_FORCE, 5, false},
      {1, DIPLO_GUARANTEE_INDEPENDENCE, 5, true},
      {1, DIPLO_GUARANTEE_INDEPENDENCE, 3, false},
      {5, DIPLO_GUARANTEE_INDEPENDENCE, 1, false},  // a democracy with interventionism 4
      {1, DIPLO_DEMAND_TERRITORY, 5, false},
      {1, DIPLO_TRADE, 5, true},
      {1, DIPLO_TRADE, 3, false},
      {1, DIPLO_OFFER_TA, 4, true},   // one's own puppet
      {2, DIPLO_OFFER_TA, 4, false},  // another's puppet
      {4, DIPLO_OFFER_TA, 2, false},  // a puppet trading past its master
      {4, DIPLO_OFFER_TA, 1, true},
      {1, DIPLO_OFFER_NON_AGGRESSION, 5, true},
      {1, DIPLO_OFFER_NON_AGGRESSION, 3, false},
      {1, DIPLO_CANCEL_NA, 5, false},
      {1, DIPLO_CANCEL_TA, 5, false},
      {1, DIPLO_SUE_FOR_PEACE, 3, true},
      {1, DIPLO_SUE_FOR_PEACE, 5, false},
      {1, DIPLO_RELEASE_PUPPET, 4, true},
      {2, DIPLO_RELEASE_PUPPET, 4, false},
      // Outside the 26 actions nothing is allowed; a missing target allows nothing.
      {1, static_cast<VLTDiplomacyAction>(26), 5, false},
      {1, static_cast<VLTDiplomacyAction>(-1), 5, false},
      {1, DIPLO_INFLUENCE, 77, false},
  };
  for (const SActionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.actor << " action " << c.action << " to " << c.target);
    EXPECT_EQ(C(c.actor)->CanPerformDiplomaticAction(c.action, 0, c.target, NOID), c.allowed);
  }
}

TEST_F(PermissionsTest, FlagsOpenTheirActions) {
  Rel(1, 5).m_bNonAggression = true;
  Rel(1, 5).m_bTrade = true;
  C(1)->m_Claims[5] = true;
  EXPECT_TRUE(C(1)->CanPerformDiplomaticAction(DIPLO_CANCEL_NA, 0, 5, NOID));
  EXPECT_TRUE(C(1)->CanPerformDiplomaticAction(DIPLO_CANCEL_TA, 0, 5, NOID));
  EXPECT_TRUE(C(1)->CanPerformDiplomaticAction(DIPLO_DEMAND_TERRITORY, 0, 5, NOID));
  // A pact stops a declaration unless the treaties are skipped; an alliance stops it always.
  EXPECT_FALSE(C(1)->CanWeDeclareWar(5, false));
  EXPECT_TRUE(C(1)->CanWeDeclareWar(5, true));
  EXPECT_TRUE(C(1)->CanWeDeclareWar(4, true)) << "the puppet rule is a treaty rule";
  EXPECT_FALSE(C(1)->CanWeDeclareWar(2, true));
  // Access both ways.
  Rel(1, 5).m_bAccess = true;
  EXPECT_TRUE(C(1)->CanCancelMilitaryAccess(5));
  EXPECT_FALSE(C(1)->CanWeDeclareWar(5, true));
  EXPECT_TRUE(C(5)->CanRevokeMilitaryAccess(1));
  EXPECT_FALSE(C(1)->CanRevokeMilitaryAccess(5));
}

TEST_F(PermissionsTest, DiplomatsWaitForTheNextSendDate) {
  Today(1936, 3, 4);
  CDate next{};
  next.year = 1936;
  next.month = 3;
  next.day = 6;
  C(1)->m_DiplomaticSendDates[5] = next;
  EXPECT_FALSE(C(1)->CanWeSendDiplomats(5));
  EXPECT_FALSE(C(1)->CanPerformDiplomaticAction(DIPLO_INFLUENCE, 0, 5, NOID));
  EXPECT_TRUE(C(1)->CanPerformDiplomaticAction(DIPLO_CANCEL_MILITARY_CONTROL, 0, 5, NOID));
  Today(1936, 3, 6);
  EXPECT_TRUE(C(1)->CanWeSendDiplomats(5));
  for (int nobody : {0, ALIENS_COUNTRY, REBEL_COUNTRY})
    EXPECT_FALSE(C(1)->CanWeSendDiplomats(nobody));
}

TEST_F(PermissionsTest, DemocracyNeedsTheTargetsBelligerence) {
  SetIdeology(5, 4);
  // A democratic slider above 4 and interventionism 7: 10 x (9 - 7) - 1 = 19, times 1.2 for a
  // head of state of personality 63 is 22.8, truncated to 22.
  SetSlider(5, POLICY_DEMOCRATIC, 5);
  SetSlider(5, POLICY_INTERVENTIONISM, 7);
  auto* head = new CMinister;
  head->CVXDynamicObject::Create(DynamicID(MINISTER_TYPE_ID, 9501));
  head->SetPersonality(63);
  C(5)->m_Ministers[HeadOfState] = head->GetID();
  C(4)->m_pDiplomacy->m_Master = 0;
  C(4)->m_Belligerence = 21.9f;
  EXPECT_FALSE(C(5)->CanWeDeclareWar(4, false));
  C(4)->m_Belligerence = 22.0f;
  EXPECT_TRUE(C(5)->CanWeDeclareWar(4, false));
  // Interventionism 0: (10 x 9 - 1) x 1.2 = 106.8, beyond any belligerence.
  SetSlider(5, POLICY_INTERVENTIONISM, 0);
  EXPECT_FALSE(C(5)->CanWeDeclareWar(4, false));
  EXPECT_TRUE(C(5)->CanWeDeclareWar(4, true));
  delete head;
}

// The foreign minister's round reads once what a declaration asks of the declarer (its
// diplomacy, whether it is a democracy, the belligerence it needs, the date) and asks the rest of
// each target: every answer comes out as CanWeDeclareWar's. Country 5, a democracy whose head of
// state makes it need 22 belligerence (see above), weighs country 4 and the others.
TEST_F(PermissionsTest, TheRoundsFactsAnswerADeclarationAsAlone) {
  SetSlider(5, POLICY_DEMOCRATIC, 5);
  SetSlider(5, POLICY_INTERVENTIONISM, 7);
  auto* head = new CMinister;
  head->CVXDynamicObject::Create(DynamicID(MINISTER_TYPE_ID, 9502));
  head->SetPersonality(63);
  C(5)->m_Ministers[HeadOfState] = head->GetID();
  Today(1936, 3, 4);
  const CVXCountry::SWarFacts facts = C(5)->GetWarFacts();
  enum EChange {
    NONE,
    ALLIED,
    ACCESS,
    AT_WAR,
    DECLARING,
    SAME_SIDE,
    PACT,
    OUR_PUPPET,
    LOW,
    LATER_TODAY,
    TOMORROW
  };
  const struct {
    int target;
    EChange change;
    bool declarable;
  } cases[] = {
      {4, NONE, true},
      {4, LOW, false},
      {4, ALLIED, false},
      {4, ACCESS, false},
      {4, AT_WAR, false},
      {4, DECLARING, false},
      {4, SAME_SIDE, false},
      {4, PACT, false},
      {4, OUR_PUPPET, false},
      {4, TOMORROW, false},
      {4, LATER_TODAY, false},
      {0, NONE, false},
      {5, NONE, false},
      {ALIENS_COUNTRY, NONE, false},
      {REBEL_COUNTRY, NONE, false},
      {77, NONE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.target << " change " << c.change);
    C(4)->m_pDiplomacy->m_Master = c.change == OUR_PUPPET ? 5 : 0;
    C(4)->m_Belligerence = c.change == LOW ? 21.9f : 22.0f;
    CVXDipRelation& relation = Rel(5, 4);
    relation.m_bAllied = c.change == ALLIED;
    relation.m_bAccess = c.change == ACCESS;
    relation.m_bAtWar = c.change == AT_WAR;
    relation.m_bDeclaringWar = c.change == DECLARING;
    relation.m_bSameSide = c.change == SAME_SIDE;
    relation.m_bNonAggression = c.change == PACT;
    CDate next{};
    next.year = 1936;
    next.month = 3;
    next.day = c.change == TOMORROW ? 5 : 4;
    next.hour = c.change == LATER_TODAY ? 5 : 0;
    C(5)->m_DiplomaticSendDates[4] = next;
    EXPECT_EQ(C(5)->CanDeclareWarIn(c.target, facts), c.declarable);
    EXPECT_EQ(C(5)->CanWeDeclareWar(c.target, false), c.declarable);
  }
  delete head;
}

TEST_F(PermissionsTest, AllianceMembershipRules) {
  // A democracy at peace with interventionism 4 cannot join; at war it may join a plain alliance.
  EXPECT_FALSE(C(5)->CanJoinAlliances());
  SetWar(5, 4, true);
  EXPECT_TRUE(C(5)->CanJoinAlliances());
  EXPECT_TRUE(C(5)->CanJoinAlliance(league_));
  // ... but not while it already sits in a faction.
  CVXAlliance* axis = Alliance<CAxis>({3}, false);
  CVXAlliance* allies = Alliance<CAllies>({5}, false);
  C(5)->m_pAlliance = allies;
  EXPECT_FALSE(C(5)->CanJoinAlliances());
  // A plain alliance's member may be invited into a faction, never the reverse.
  C(4)->m_pDiplomacy->m_Master = 0;
  EXPECT_TRUE(C(4)->CanJoinAlliance(league_));
  EXPECT_FALSE(C(1)->CanJoinAlliance(axis)) << "at war with the faction's leader";
  SetSlider(5, POLICY_INTERVENTIONISM, 6);
  C(5)->m_pAlliance = nullptr;
  SetWar(5, 4, false);
  C(4)->m_pAlliance = league_;
  league_->AddParticipant(4);
  EXPECT_FALSE(C(5)->CanInviteToAlliances(4)) << "the actor has no faction";
  C(5)->m_pAlliance = allies;
  EXPECT_TRUE(C(5)->CanInviteToAlliances(4));
  EXPECT_TRUE(C(5)->CanInviteToAlliance(allies, 4));
  C(4)->m_pAlliance = axis;
  EXPECT_FALSE(C(5)->CanInviteToAlliance(allies, 4)) << "a faction member stays in its faction";
}

TEST_F(PermissionsTest, LeavingAndLeading) {
  SetWar(1, 3, false);
  SetWar(2, 3, false);
  EXPECT_TRUE(C(2)->CanLeaveAlliance(league_));
  EXPECT_TRUE(C(1)->CanLeaveAlliance(league_));
  league_->m_PendingOffers = 1;
  EXPECT_FALSE(C(1)->CanLeaveAlliance(league_)) << "an offer is outstanding";
  EXPECT_TRUE(C(2)->CanLeaveAlliance(league_));
  CVXAlliance* axis = Alliance<CAxis>({5, 4}, false);
  EXPECT_FALSE(C(5)->CanLeaveAlliance(axis)) << "a faction's leader";
  EXPECT_TRUE(C(4)->CanLeaveAlliance(axis));
  axis->AddParticipant(1);
  EXPECT_FALSE(C(4)->CanLeaveAlliance(axis)) << "its master takes part";
  // Of the world's alliances 1 leads the league (the war's sides are the war's own).
  EXPECT_EQ(C(1)->HowManyAlliancesDoILead(), 1);
  EXPECT_TRUE(C(1)->AreWeLeadersOfAnAlliances());
  EXPECT_FALSE(C(2)->AreWeLeadersOfAnAlliances());
  EXPECT_TRUE(C(1)->DoWeLeadAllianceWith(2));
  EXPECT_FALSE(C(2)->DoWeLeadAllianceWith(1));
  EXPECT_FALSE(C(1)->CanBanFromAlliance(league_, 2)) << "a war pact with 2";
  Rel(1, 2).m_bSameSide = false;
  EXPECT_TRUE(C(1)->CanBanFromAlliance(league_, 2));
  EXPECT_FALSE(C(2)->CanBanFromAlliance(league_, 1));
  EXPECT_TRUE(C(2)->CanBreakMilitaryAlliance(1));
  EXPECT_FALSE(C(2)->CanBreakMilitaryAlliance(3));
}

TEST_F(PermissionsTest, TruceLastsThreeWholeMonths) {
  C(1)->m_WarDates[5].year = 1936;
  C(1)->m_WarDates[5].month = 0;
  C(1)->m_WarDates[5].day = 5;
  Today(1936, 3, 4);  // 2 months and 29 days
  EXPECT_TRUE(C(1)->DoWeHaveTruce(5));
  Today(1936, 3, 5);
  EXPECT_FALSE(C(1)->DoWeHaveTruce(5));
  EXPECT_FALSE(C(1)->DoWeHaveTruce(1));
}

TEST_F(PermissionsTest, PuppetNeedsTwoThirdsTheCapitalAndStrength) {
  Army(1, 10);
  CVXUnit* defenders = Army(3, 5);
  // Nothing held yet.
  EXPECT_FALSE(C(1)->ControlEnoughToPuppet(3));
  // The capital held by 1: 6 of 9 points, 2 x 9 / 3 = 6.
  Hold(B3, 3, 1);
  EXPECT_TRUE(C(1)->ControlEnoughToPuppet(3));
  EXPECT_TRUE(C(1)->CanPerformDiplomaticAction(DIPLO_PUPPET_REGIME, 0, 3, NOID));
  auto* sixth = new CLandDivision;  // more than half of 10
  sixth->SetUnit(defenders);
  defenders->AddTail(sixth);
  EXPECT_FALSE(C(1)->ControlEnoughToPuppet(3));
  defenders->Remove(sixth);
  delete sixth;
  // The capital held by the ally instead: points held, but not the capital.
  Hold(B3, 3, 2);
  Hold(B4, 3, 1);
  EXPECT_FALSE(C(1)->ControlEnoughToPuppet(3));
  // No victory points at all: never a puppet.
  Hold(B3, 3, 1);
  P(B3).SetVictoryPoints(0);
  P(B4).SetVictoryPoints(0);
  EXPECT_FALSE(C(1)->ControlEnoughToPuppet(3));
}

TEST_F(PermissionsTest, AnnexFromWarNeedsTheCapitalAndEveryPoint) {
  Hold(B3, 3, 1);
  EXPECT_FALSE(C(1)->CanWeAnnexFromWar(3)) << "3 still controls B4 with 3 points";
  Hold(B4, 3, 2);
  EXPECT_TRUE(C(1)->CanWeAnnexFromWar(3)) << "EMPTY has no points";
  EXPECT_TRUE(C(1)->CanPerformDiplomaticAction(DIPLO_ANNEX_NATION, 0, 3, NOID));
  EXPECT_FALSE(C(2)->CanWeAnnexFromWar(3)) << "2 does not hold the capital";
  EXPECT_FALSE(C(1)->CanWeAnnexFromWar(5)) << "not at war";
}

TEST_F(PermissionsTest, AnnexInPeace) {
  C(1)->m_Neighbours[5] = true;
  EXPECT_FALSE(C(1)->CanWeAnnex(5)) << "5 has no alliance";
  C(5)->m_pAlliance = Alliance({5}, false);
  EXPECT_TRUE(C(1)->CanWeAnnex(5));
  C(1)->m_Neighbours[5] = false;
  EXPECT_FALSE(C(1)->CanWeAnnex(5));
  C(2)->m_Neighbours[3] = true;
  C(3)->m_pAlliance = defenders_;
  EXPECT_FALSE(C(2)->CanWeAnnex(3)) << "3 is at war";
}

TEST_F(PermissionsTest, PeaceOffersWaitForTheOnePending) {
  EXPECT_TRUE(C(1)->CanWeOfferPeace(3));
  EXPECT_TRUE(C(3)->CanWeOfferPeace(1));
  EXPECT_FALSE(C(1)->CanWeOfferPeace(5));
  // A whole side's offer pending between the leaders.
  auto* offer = new CVXPeaceOffer;
  offer->Create();
  offer->m_War = war_->GetID();
  offer->m_From = 1;
  offer->m_To = 3;
  gGlobal.m_PeaceOffers.AddTail(offer);
  EXPECT_FALSE(C(1)->CanWeOfferPeace(3));
  EXPECT_FALSE(C(3)->CanWeOfferPeace(1));
  EXPECT_TRUE(C(1)->IsPeaceOfferBetween(0, 0, attackers_, defenders_, war_->GetID()));
  // Only the leader speaks for a whole side; nobody speaks for another country.
  EXPECT_TRUE(C(2)->IsPeaceOfferBetween(0, 0, attackers_, defenders_, war_->GetID()));
  EXPECT_TRUE(C(2)->IsPeaceOfferBetween(1, 3, attackers_, defenders_, war_->GetID()));
  gGlobal.m_PeaceOffers.Delete(offer);
  EXPECT_FALSE(C(1)->IsPeaceOfferBetween(0, 0, attackers_, defenders_, war_->GetID()));
  EXPECT_TRUE(C(2)->CanWeOfferPeace(3));
}

TEST_F(PermissionsTest, TreatyCancelNeedsOneOfItsCountries) {
  auto* treaty = new CVXTreaty;
  treaty->Create();
  treaty->Init(TREATY_PEACE);
  treaty->m_First = 1;
  treaty->m_Second = 5;
  gGlobal.m_Treaties.AddTail(treaty);
  EXPECT_TRUE(C(1)->CanPerformDiplomaticAction(DIPLO_CANCEL_PT, 0, 5, treaty->GetID()));
  EXPECT_TRUE(C(5)->CanPerformDiplomaticAction(DIPLO_CANCEL_PT, 0, 1, treaty->GetID()));
  EXPECT_FALSE(C(2)->CanPerformDiplomaticAction(DIPLO_CANCEL_PT, 0, 5, treaty->GetID()));
  EXPECT_FALSE(C(1)->CanPerformDiplomaticAction(DIPLO_CANCEL_PT, 0, 5, NOID));
}

TEST_F(PermissionsTest, ClaimNamesEveryProvinceAndDissentSparesTheGuarantor) {
  AddText("PEACEPROV", "<%s>");
  AddText("INVAND", " and ");
  P(A1).SetName("Alpha");
  P(A2).SetName("Beta");
  P(ISLAND).SetName("Gamma");
  for (int id : {A1, A2, ISLAND}) C(1)->m_NationalProvinces.AddTail(id);
  EXPECT_STREQ(C(1)->GetNameOfClaim(5), "");
  for (int id : {A1, A2, ISLAND}) Hold(id, 5, 5);
  EXPECT_STREQ(C(1)->GetNameOfClaim(5), "<Alpha>, <Beta> and <Gamma>");
  Hold(ISLAND, 1, 1);
  EXPECT_STREQ(C(1)->GetNameOfClaim(5), "<Alpha> and <Beta>");
  EXPECT_STREQ(C(1)->GetNameOfClaim(77), "");

  // The declarer's policy cost, 10/9 x (9 - interventionism + democratic): 10/9 x (4 + 4) = 80/9
  // here, 10/9 x (3 + 3) = 6.67 with interventionism 6 and democratic 3; nothing when the
  // declarer guarantees a country the one declared upon is at war with.
  EXPECT_FLOAT_EQ(C(5)->GetDissentCostFor(C(4)), 80.0f / 9.0f);
  SetSlider(5, POLICY_INTERVENTIONISM, 6);
  SetSlider(5, POLICY_DEMOCRATIC, 3);
  EXPECT_NEAR(C(3)->GetDissentCostFor(C(5)), 20.0f / 3.0f, 1e-5f);
  Rel(5, 2).SetGuaranteeDate(CVXGame::GetCurrentDate());
  EXPECT_FLOAT_EQ(C(3)->GetDissentCostFor(C(5)), 0.0f);
  EXPECT_NEAR(C(4)->GetDissentCostFor(C(5)), 20.0f / 3.0f, 1e-5f) << "4 is at war with nobody";
}

}  // namespace
