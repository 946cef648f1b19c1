// Tests of alliances, access, guarantees, annexation and puppets as the host's events apply them,
// on the diplomacy world of five countries.
#include "OutcomeWorld.h"
#include "core/Random.h"

namespace {

using namespace fx;
using namespace dw;

// Events are handed directly to the receiving country's Update or handler, so a test can check the
// new state as soon as the call returns. Follow-up events that a handler queues wait until a test
// drains or pops them. Create founds an alliance under the fixed ID below and Made looks it up by
// that ID, so Create must run before an event that names kAlliance. Other tests build their
// alliances with the world's Alliance helper and set each member's m_pAlliance themselves. Windows
// shown to a local player are recorded in ow::gShown, where the newest is last.
const DynamicID kAlliance(ID_CREATOR_BASE, 9201);

class AlliancesTest : public OutcomeWorld {
 protected:
  // The receiver is both the event's address and its otherCountry. What country means depends on
  // the type: for a join the receiver admits and country joins, while for leaving or a ban the
  // receiver is the one that goes. The event lives on the stack, for the length of the call.
  static void Send(unsigned type, int receiver, const DynamicID& alliance, int country,
                   int flag = 0) {
    CVXAllianceEvent event(type, CVXID(ID_COUNTRY, static_cast<uint32_t>(receiver)));
    event.GetBlock()->otherCountry = static_cast<uint32_t>(receiver);
    event.GetBlock()->alliance = alliance;
    event.GetBlock()->country = static_cast<uint32_t>(country);
    event.GetBlock()->flag = static_cast<uint8_t>(flag);
    C(receiver)->Update(&event);
  }

  static void Create(int founder) {
    CVXCreateAllianceEvent event(_CVXEVT_CREATE_ALLIANCE_,
                                 CVXID(ID_COUNTRY, static_cast<uint32_t>(founder)));
    event.GetBlock()->alliance = kAlliance;
    event.GetBlock()->founder = static_cast<uint32_t>(founder);
    C(founder)->handleCreateAlliance(&event);
  }

  // Gives null when the ID has no object or the object is no alliance.
  static CVXAlliance* Made() {
    return dynamic_cast<CVXAlliance*>(CVXDynamicObject::GetObjectFromID(kAlliance));
  }

  // The roles change with the type: a guarantee is sent to the guaranteed country with the
  // guarantor as second, and cancelling access swaps the two countries of accepting it.
  static void TwoCountry(unsigned type, int receiver, int second) {
    CVXTwoCountryEvent event(type, CVXID(ID_COUNTRY, static_cast<uint32_t>(receiver)));
    event.GetBlock()->otherCountry = static_cast<uint32_t>(receiver);
    event.GetBlock()->country = static_cast<uint32_t>(second);
    C(receiver)->Update(&event);
  }
};

TEST_F(AlliancesTest, CreatedAllianceHoldsItsFounderAndOneOffer) {
  Create(1);
  CVXAlliance* alliance = Made();
  ASSERT_NE(alliance, nullptr);
  EXPECT_EQ(alliance->m_PendingOffers, 1);
  EXPECT_TRUE(alliance->IsParticipant(1)) << "valid while the invitation is pending";
  EXPECT_EQ(alliance->Participants().GetSize(), 1);
  // Takes the pending offers from 1 to 0. The founder alone no longer makes the alliance valid.
  Send(_CVXEVT_ALLIANCE_SUB_OFFER_, 1, kAlliance, 1);
  EXPECT_EQ(alliance->m_PendingOffers, 0);
  EXPECT_FALSE(alliance->IsValid());
}

TEST_F(AlliancesTest, JoiningShowsTheAdmittingPlayerWhoIsIn) {
  Create(1);
  // Country 1 must be played on this machine for the join windows to be recorded.
  gCountryControl[1] = CONTROL_LOCAL;
  Send(_CVXEVT_EXEC_JOIN_ALLIANCE_, 1, kAlliance, 2);
  CVXAlliance* alliance = Made();
  EXPECT_EQ(C(1)->m_pAlliance, alliance);
  EXPECT_EQ(C(2)->m_pAlliance, alliance);
  EXPECT_FLOAT_EQ(Rel(1, 2).GetValue(), 20.0f);
  ASSERT_FALSE(ow::gShown.empty());
  EXPECT_EQ(ow::gShown.back().type, 22);
  // Country 4 joins when 2 is already a member beside 1, which gives another window type: its
  // texts name the joiner twice, then member 2.
  Send(_CVXEVT_EXEC_JOIN_ALLIANCE_, 1, kAlliance, 4);
  EXPECT_EQ(ow::gShown.back().type, 25);
  EXPECT_EQ(ow::gShown.back().texts, (std::vector<std::string>{"Dorn", "Dorn", "Brun"}));
}

TEST_F(AlliancesTest, PuppetFollowsItsMasterIntoTheAllianceAndItsWars) {
  Create(1);
  // Set before 2 joins, so that the join has a puppet to bring along.
  C(5)->m_pDiplomacy->m_Master = 2;
  // 1 fights 3.
  CVXWarEvent setup(_CVXEVT_EXEC_SETUP_WAR_, CVXID(ID_COUNTRY, 1));
  setup.GetBlock()->war = DynamicID(ID_CREATOR_BASE, 9210);
  setup.GetBlock()->attackers = DynamicID(ID_CREATOR_BASE, 9211);
  setup.GetBlock()->defenders = DynamicID(ID_CREATOR_BASE, 9212);
  setup.GetBlock()->fromCountry = 1;
  setup.GetBlock()->toCountry = 3;
  C(1)->handleSetUpWar(&setup);
  // Takes out what setting up the war queued, so the drain below sees what the join queued.
  Drain();
  Send(_CVXEVT_EXEC_JOIN_ALLIANCE_, 1, kAlliance, 2);
  EXPECT_EQ(C(5)->m_pAlliance, Made());
  EXPECT_TRUE(Made()->Participants().Contains(5));
  // 2 and 5 are both at peace with 3: each is put into the war on 1's side.
  std::vector<int> joiners;
  for (auto& event : Drain())
    if (event->GetType() == static_cast<unsigned>(_CVXEVT_JOIN_WAR_)) {
      auto* join = static_cast<CVXWarEvent*>(event.get());
      EXPECT_EQ(join->GetBlock()->toCountry, 3u);
      EXPECT_EQ(join->GetBlock()->attackers, DynamicID(ID_CREATOR_BASE, 9211));
      joiners.push_back(static_cast<int>(join->GetBlock()->fromCountry));
    }
  // Compares count and order too: exactly one join event is expected, with 5 as the joining side.
  EXPECT_EQ(joiners, (std::vector<int>{5}));
}

TEST_F(AlliancesTest, LeaderLeavingHandsOverToAPlayerAndPays) {
  CVXAlliance* league = Alliance({1, 2, 4}, false);
  for (int id : {1, 2, 4}) C(id)->m_pAlliance = league;
  // Country 2 comes earlier in the member list, but 4 is a player and so gets the lead.
  gCountryControl[4] = CONTROL_REMOTE;
  C(1)->m_MilitaryControl[2] = true;
  Send(_CVXEVT_EXEC_LEAVE_ALLIANCE_, 1, league->GetID(), 1);
  EXPECT_EQ(C(1)->m_pAlliance, nullptr);
  EXPECT_FALSE(C(1)->m_MilitaryControl[2]);
  EXPECT_EQ(league->GetLeader(), 4);
  EXPECT_FLOAT_EQ(Rel(1, 4).GetValue(), -100.0f);
  ASSERT_FALSE(ow::gShown.empty());
  EXPECT_EQ(ow::gShown.back().type, 44);
  EXPECT_EQ(ow::gShown.back().texts.back(), "Dorn and Brun");
}

TEST_F(AlliancesTest, LeavingWithPeaceEndsOnlyTheLeaversWar) {
  CVXAlliance* league = Alliance({1, 2}, false);
  C(1)->m_pAlliance = C(2)->m_pAlliance = league;
  CVXWarEvent setup(_CVXEVT_EXEC_SETUP_WAR_, CVXID(ID_COUNTRY, 1));
  setup.GetBlock()->war = DynamicID(ID_CREATOR_BASE, 9220);
  setup.GetBlock()->attackers = DynamicID(ID_CREATOR_BASE, 9221);
  setup.GetBlock()->defenders = DynamicID(ID_CREATOR_BASE, 9222);
  setup.GetBlock()->fromCountry = 1;
  setup.GetBlock()->toCountry = 3;
  C(1)->handleSetUpWar(&setup);
  // Unlike a plain drain, this applies each queued event to its receiver, which brings 2 into its
  // ally's war. It runs until the queue is empty, including events queued on the way, and frees
  // each popped event.
  while (CVXEvent* event = gEventScheduler.Pop()) {
    C(static_cast<int>(event->GetReceiver().number))->Update(event);
    delete event;
  }
  // Without this check the expected peace below could hold merely because 2 never entered the war.
  ASSERT_TRUE(C(2)->AmIAtWarWith(3));
  // The last argument is the flag that asks for peace on leaving.
  Send(_CVXEVT_EXEC_LEAVE_ALLIANCE_, 2, league->GetID(), 1, 1);
  EXPECT_FALSE(C(2)->AmIAtWarWith(3));
  EXPECT_TRUE(C(1)->AmIAtWarWith(3));
}

TEST_F(AlliancesTest, BanningFromAnAllianceOfTwoDoesNothing) {
  CVXAlliance* pair = Alliance({1, 2}, false);
  C(1)->m_pAlliance = C(2)->m_pAlliance = pair;
  Send(_CVXEVT_EXEC_BANNED_FROM_ALLIANCE_, 2, pair->GetID(), 1);
  EXPECT_TRUE(pair->Participants().Contains(2));
  EXPECT_FLOAT_EQ(Rel(1, 2).GetValue(), 0.0f);
  // With three members the ban takes effect: the banned country and the one banning it lose 50,
  // and the banning country loses 10 with the remaining member.
  CVXAlliance* three = Alliance({3, 4, 5}, false);
  for (int id : {3, 4, 5}) C(id)->m_pAlliance = three;
  Send(_CVXEVT_EXEC_BANNED_FROM_ALLIANCE_, 5, three->GetID(), 3);
  EXPECT_FALSE(three->Participants().Contains(5));
  EXPECT_EQ(C(5)->m_pAlliance, nullptr);
  EXPECT_FLOAT_EQ(Rel(5, 3).GetValue(), -50.0f);
  EXPECT_FLOAT_EQ(Rel(3, 4).GetValue(), -10.0f);
}

TEST_F(AlliancesTest, DestroyedFactionComesBackEmptyUnderTheHostsId) {
  CVXAlliance* allies = Alliance<CAllies>({4, 5}, false);
  C(4)->m_pAlliance = C(5)->m_pAlliance = allies;
  CVXAlliance* savedAllies = gGlobal.m_pAllies;
  gGlobal.m_pAllies = allies;
  // Copied now, because the alliance object is gone after the event.
  const DynamicID old = allies->GetID();
  Send(_CVXEVT_EXEC_DESTROY_ALLIANCE_, 4, old, 4);
  EXPECT_EQ(C(4)->m_pAlliance, nullptr);
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(old), nullptr);
  ASSERT_NE(gGlobal.m_pAllies, nullptr);
  EXPECT_TRUE(gGlobal.m_pAllies->IsAllies());
  EXPECT_TRUE(gGlobal.m_pAllies->Participants().IsEmpty());
  EXPECT_FALSE(gGlobal.m_pAllies->GetID() == old);
  EXPECT_TRUE(gGlobal.m_Alliances.Contains(gGlobal.m_pAllies));
  // The faction pointer is global and outlives this test, so the earlier value is put back.
  gGlobal.m_pAllies = savedAllies;
}

TEST_F(AlliancesTest, AccessIsGrantedCancelledAndRevoked) {
  TwoCountry(_CVXEVT_EXEC_ACCEPT_MILITARY_ACCESS_, 1, 4);
  EXPECT_TRUE(Rel(1, 4).m_bAccess);
  // Access has a direction: 1's relation to 4 holds it, and the reverse stays unset.
  EXPECT_FALSE(Rel(4, 1).m_bAccess);
  TwoCountry(_CVXEVT_EXEC_CANCEL_MILITARY_ACCESS_, 4, 1);
  EXPECT_FALSE(Rel(1, 4).m_bAccess);
  Rel(1, 4).m_bAccess = true;
  TwoCountry(_CVXEVT_EXEC_REVOKE_MILITARY_ACCESS_, 1, 4);
  EXPECT_FALSE(Rel(1, 4).m_bAccess);
}

TEST_F(AlliancesTest, GuaranteeGivenAndBrokenAtOnce) {
  TwoCountry(_CVXEVT_EXEC_GUARANTEE_, 4, 1);
  EXPECT_TRUE(C(1)->m_pDiplomacy->AmIGuaranteeing(4));
  CVXCountryEvent end(_CVXEVT_BREAK_GUARANTEE_, CVXID(ID_COUNTRY, 1));
  end.GetBlock()->country = 4;
  C(1)->handleBreakGuarantee(&end);
  EXPECT_FALSE(C(1)->m_pDiplomacy->AmIGuaranteeing(4));
  // Breaking moves the guarantee's date ten years back, which ends it at once.
  EXPECT_EQ(Rel(1, 4).GetGuaranteeDate().year, CVXGame::GetCurrentDate().year - 10);
}

TEST_F(AlliancesTest, AnnexingALikedCountryCostsRelationWithItsFriends) {
  // 5 likes 4 by 160 and borders it: -100 and -40; 2 likes it by 60: -25; 3 borders 1: -25.
  Rel(5, 4).SetValue(160.0f);
  C(5)->m_Neighbours[4] = true;
  Rel(2, 4).SetValue(60.0f);
  C(3)->m_Neighbours[1] = true;
  CVXAnnexationEvent event(_CVXEVT_EXEC_SET_ANNEXATION_, CVXID(ID_COUNTRY, 1));
  event.GetBlock()->annexing = 1;
  event.GetBlock()->annexed = 4;
  C(1)->handleSetAnnexation(&event);
  // Relations start at 0, so these are the summed penalties. The liking is read from the friend's
  // side, the loss from the annexer's.
  EXPECT_FLOAT_EQ(Rel(1, 5).GetValue(), -140.0f);
  EXPECT_FLOAT_EQ(Rel(1, 2).GetValue(), -25.0f);
  EXPECT_FLOAT_EQ(Rel(1, 3).GetValue(), -25.0f);
}

TEST_F(AlliancesTest, FreedPuppetKeepsItsAlliance) {
  CVXAlliance* pair = Alliance({1, 2}, false);
  C(1)->m_pAlliance = C(2)->m_pAlliance = pair;
  C(2)->m_pDiplomacy->m_Master = 1;
  C(2)->m_MilitaryControl[1] = C(2)->m_MilitaryControl[4] = true;
  CVXCountryEvent end(_CVXEVT_END_MASTERY_, CVXID(ID_COUNTRY, 1));
  end.GetBlock()->country = 2;
  // Sent to the master, this clears 2's control entry for 1 but keeps the one for 4, which goes
  // when 2 itself handles the end of being a puppet.
  C(1)->handleEndMastery(&end);
  EXPECT_EQ(C(2)->m_pDiplomacy->m_Master, 0);
  EXPECT_FALSE(C(2)->m_MilitaryControl[1]);
  EXPECT_TRUE(C(2)->m_MilitaryControl[4]);
  CVXCountryEvent endPuppet(_CVXEVT_END_PUPPET_, CVXID(ID_COUNTRY, 2));
  C(2)->handleEndPuppet(&endPuppet);
  EXPECT_FALSE(C(2)->m_MilitaryControl[4]);
  EXPECT_EQ(C(2)->m_pAlliance, pair);
}

TEST_F(AlliancesTest, DeclarationNewsAndGuarantors) {
  for (auto [key, text] : {std::pair{"MESS_BADWORDS1", "w1"}, std::pair{"MESS_BADWORDS2", "w2"},
                           std::pair{"MESS_BADWORDS3", "w3"}, std::pair{"MESS_BADWORDS4", "w4"}})
    AddText(key, text);
  // 4 guarantees 3, their capitals on one continent.
  C(3)->m_Capital = B3;
  C(4)->m_Capital = B4;
  ASSERT_EQ(P(B3).GetContinent(), P(B4).GetContinent());
  Rel(4, 3).SetGuaranteeDate(CVXGame::GetCurrentDate());
  gCountryControl[3] = CONTROL_LOCAL;
  // The words are this machine's own choice: one of the four, and the game's stream is untouched.
  for (uint32_t war : {9300u, 9301u}) {
    SCOPED_TRACE(war);
    // Clears the war left by the previous round, so that it can be declared again.
    SetWar(1, 3, false);
    Policy(4).SetSlider(POLICY_INTERVENTIONISM, 8);
    ow::gShown.clear();
    CVXWarEvent setup(_CVXEVT_EXEC_SETUP_WAR_, CVXID(ID_COUNTRY, 1));
    setup.GetBlock()->war = DynamicID(ID_CREATOR_BASE, war);
    setup.GetBlock()->attackers = DynamicID(ID_CREATOR_BASE, war + 10);
    setup.GetBlock()->defenders = DynamicID(ID_CREATOR_BASE, war + 20);
    setup.GetBlock()->fromCountry = 1;
    setup.GetBlock()->toCountry = 3;
    vxsrand(11);
    C(1)->handleSetUpWar(&setup);
    Drain();
    CRandom fresh(11);
    // A fresh generator with the same seed gives its first number here. Equality shows that
    // neither the declaration nor the drain drew from the game's stream.
    EXPECT_EQ(vxrand(), fresh.Next());
    EXPECT_EQ(Policy(4).GetSlider(POLICY_INTERVENTIONISM), 9) << "+2, at most 9";
    ASSERT_FALSE(ow::gShown.empty());
    EXPECT_EQ(ow::gShown.back().type, 17);
    ASSERT_EQ(ow::gShown.back().texts.size(), 2u);
    const std::string insult = ow::gShown.back().texts[0];
    EXPECT_TRUE(insult == "w1" || insult == "w2" || insult == "w3" || insult == "w4") << insult;
    EXPECT_EQ(ow::gShown.back().texts[1], "Avel");
  }
}

}  // namespace
