// Tests of what a decided diplomatic action does: influence, coups, military control, demands,
// trade, pacts and their cancellations, puppet regimes, and the small relation handlers; on the
// diplomacy world (1 and 2 allied, 3 and 5 allied, 4 alone).
#include "OutcomeWorld.h"
#include "core/NotBuilt.h"

namespace {

using namespace fx;
using namespace dw;

// Each test passes a decided action straight to the receiving country's handler and reads the
// result from relations, treaties, provinces and the messages recorded in ow::gShown. Events that
// a handler posts are not carried out by Apply; they are read with Drain.
class DiplomaticOutcomesTest : public OutcomeWorld {
 protected:
  void SetUp() override {
    OutcomeWorld::SetUp();
    league_ = Alliance({1, 2}, false);
    pact_ = Alliance({3, 5}, false);
    // Membership is kept twice, in the alliance's list and in each country's pointer, so both are
    // set here, and tests that change one by hand change the other as well.
    C(1)->m_pAlliance = C(2)->m_pAlliance = league_;
    C(3)->m_pAlliance = C(5)->m_pAlliance = pact_;
    // Equal industry for all, so that a test need only change one side to make a country stronger
    // or weaker than its target.
    for (int id = 1; id <= 5; ++id) C(id)->m_TotalIC = 50;
    gGlobal.m_EconomyVars[20] = 1.0f;
  }

  // In the answered actions below kind 0 is the proposal, 1 a refusal and 2 an acceptance; result
  // is the degree of success of influence and coups. The handler runs on the country addressed, so
  // that country must exist when this is called.
  int Apply(int action, int kind, int from, int to, int result = 0) {
    auto event = Diplo(action, kind, from, to, result);
    return C(to)->handleDiplomaticEvent(event.get());
  }

  CVXAlliance* league_ = nullptr;
  CVXAlliance* pact_ = nullptr;
};

// The relation rises by 5 + 5 x result, with the result held at 5: 0 gives 5, 3 gives 20, and both
// 5 and 9 give 30. A slider moves one step toward the actor's only from a result of 2 on and with
// enough industry: 100 against 50 will do, 40 will not.
TEST_F(DiplomaticOutcomesTest, InfluenceMovesRelationAndAtBestOneSlider) {
  struct Case {
    int result, actorIC, actorHawk, targetHawk;
    float relation;
    int freedomAfter, hawkAfter;
    const char* policyText;
  };
  // Sliders at 5 except the defense lobby; the actor's IC against the target's 50.
  const Case cases[] = {
      {1, 100, 8, 3, 10.0f, 5, 3, ""},             // below 2: nothing moves
      {5, 100, 8, 3, 30.0f, 5, 4, "Hawk to 4"},    // defense lobby one step toward 8
      {9, 100, 8, 3, 30.0f, 5, 4, "Hawk to 4"},    // a result above 5 counts as 5
      {5, 100, 5, 5, 30.0f, 5, 5, "Closed to 5"},  // all equal: the last tried, unchanged
      {3, 40, 8, 3, 20.0f, 5, 3, ""},              // too little industry: no move
      {0, 100, 8, 3, 5.0f, 5, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    // All cases run in one world, so both directions of the relation are set back, or the gains
    // would add up.
    Rel(1, 3).SetValue(0.0f);
    Rel(3, 1).SetValue(0.0f);
    C(1)->m_TotalIC = c.actorIC;
    Policy(1).SetSlider(POLICY_DEFENSE_LOBBY, c.actorHawk);
    Policy(3).SetSlider(POLICY_DEFENSE_LOBBY, c.targetHawk);
    gCountryControl[1] = CONTROL_LOCAL;
    // Emptied for each case, so that the size of 1 below counts this case's message alone.
    ow::gShown.clear();
    EXPECT_EQ(Apply(DIPLO_INFLUENCE, 0, 1, 3, c.result), 3);
    EXPECT_FLOAT_EQ(Rel(3, 1).GetValue(), c.relation);
    EXPECT_FLOAT_EQ(Rel(1, 3).GetValue(), c.relation);
    EXPECT_EQ(Policy(3).GetSlider(POLICY_FREEDOM), c.freedomAfter);
    EXPECT_EQ(Policy(3).GetSlider(POLICY_DEFENSE_LOBBY), c.hawkAfter);
    ASSERT_EQ(ow::gShown.size(), 1u);
    EXPECT_EQ(ow::gShown[0].type, 14);
    EXPECT_EQ(ow::gShown[0].country, 3);
    ASSERT_EQ(ow::gShown[0].texts.size(), 4u);
    EXPECT_EQ(ow::gShown[0].texts[0], "Cald");
    EXPECT_EQ(ow::gShown[0].texts[3], c.policyText);
  }
}

// A result of 0 is the failure. Both directions of the relation lose 50 and both gain 2
// frustration, and the alliances are not touched on by the checks.
TEST_F(DiplomaticOutcomesTest, FailedCoupSoursRelationsAndTellsTheWorld) {
  Apply(DIPLO_COUP, 0, 1, 3, 0);
  EXPECT_FLOAT_EQ(Rel(3, 1).GetValue(), -50.0f);
  EXPECT_FLOAT_EQ(Rel(1, 3).GetValue(), -50.0f);
  EXPECT_FLOAT_EQ(Rel(3, 1).GetFrustration(), 2.0f);
  EXPECT_FLOAT_EQ(Rel(1, 3).GetFrustration(), 2.0f);
  ASSERT_EQ(ow::gShown.size(), 1u);
  EXPECT_EQ(ow::gShown[0].type, 55);
  EXPECT_EQ(ow::gShown[0].texts, (std::vector<std::string>{"", "Avel", "Cald"}));
}

TEST_F(DiplomaticOutcomesTest, CoupTakesThePolicyAndTheCountryOutOfItsAlliance) {
  // Both of one ideology: the target leaves its alliance.
  SetIdeology(1, 1);
  SetIdeology(3, 1);
  // Sliders stand at 5 by default, so 2 and 8 in the target afterwards can only have been copied
  // from the actor.
  Policy(1).SetSlider(POLICY_FREEDOM, 2);
  Policy(1).SetSlider(POLICY_INTERVENTIONISM, 8);
  C(3)->m_Dissent = 70.0f;
  // The message about the coup names the target's capital as its province, which is checked at the
  // end.
  C(3)->m_Capital = B3;
  gCountryControl[3] = CONTROL_LOCAL;
  Apply(DIPLO_COUP, 0, 1, 3, 1);
  EXPECT_EQ(Policy(3).GetSlider(POLICY_FREEDOM), 2);
  EXPECT_EQ(Policy(3).GetSlider(POLICY_INTERVENTIONISM), 8);
  EXPECT_FLOAT_EQ(C(3)->m_Dissent, 20.0f);
  EXPECT_FLOAT_EQ(Rel(3, 1).GetValue(), 200.0f);
  EXPECT_FLOAT_EQ(Rel(1, 3).GetFrustration(), -1.0f);
  // Both records of the membership must go, the pointer and the entry in the list, while the other
  // member stays.
  EXPECT_EQ(C(3)->m_pAlliance, nullptr);
  EXPECT_FALSE(pact_->Participants().Contains(3));
  EXPECT_TRUE(pact_->Participants().Contains(5));
  // Other messages may come before it, so only the last one is looked at.
  ASSERT_FALSE(ow::gShown.empty());
  EXPECT_EQ(ow::gShown.back().type, 51);
  EXPECT_EQ(ow::gShown.back().country, 1);
  EXPECT_EQ(ow::gShown.back().province, B3);
}

// Control is recorded with the country that sends the event, at the index of the receiver.
// Granting it adds 20 to the relation; declining leaves the relation alone in these checks and
// adds 5 frustration on both sides.
TEST_F(DiplomaticOutcomesTest, MilitaryControlGrantedDeclinedAndCancelled) {
  Apply(DIPLO_ASSUME_MILITARY_CONTROL, 0, 2, 1);
  EXPECT_FALSE(C(2)->m_MilitaryControl[1]) << "a proposal changes nothing";
  Apply(DIPLO_ASSUME_MILITARY_CONTROL, 2, 2, 1);
  EXPECT_TRUE(C(2)->m_MilitaryControl[1]);
  EXPECT_FLOAT_EQ(Rel(1, 2).GetValue(), 20.0f);
  Apply(DIPLO_ASSUME_MILITARY_CONTROL, 1, 2, 1);
  EXPECT_FLOAT_EQ(Rel(1, 2).GetFrustration(), 5.0f);
  EXPECT_FLOAT_EQ(Rel(2, 1).GetFrustration(), 5.0f);
  // Set by hand, to show that one cancellation clears the control in both directions.
  C(1)->m_MilitaryControl[2] = true;
  Apply(DIPLO_CANCEL_MILITARY_CONTROL, 2, 2, 1);
  EXPECT_FALSE(C(2)->m_MilitaryControl[1]);
  EXPECT_FALSE(C(1)->m_MilitaryControl[2]);
}

// The answer comes from the country asked, 3, and is handled by the claimant, 1, so the provinces
// pass from sender to receiver.
TEST_F(DiplomaticOutcomesTest, CededTerritoryGoesToTheClaimant) {
  C(1)->m_NationalProvinces.AddTail(B3);
  Hold(B3, 3, 3);
  Hold(B4, 3, 3);
  Apply(DIPLO_DEMAND_TERRITORY, 2, 3, 1);
  EXPECT_EQ(P(B3).GetOwner(), C(1));
  EXPECT_EQ(P(B4).GetOwner(), C(3)) << "only national provinces are claimed";
  // Even a demand that is met costs 100 of the relation. The refusal further down takes 20 more,
  // hence -120.
  EXPECT_FLOAT_EQ(Rel(1, 3).GetValue(), -100.0f);
  ASSERT_EQ(ow::gShown.size(), 1u);
  EXPECT_EQ(ow::gShown[0].type, 64);
  EXPECT_EQ(ow::gShown[0].texts.size(), 4u);

  Apply(DIPLO_DEMAND_TERRITORY, 1, 3, 1);
  EXPECT_FLOAT_EQ(Rel(1, 3).GetValue(), -120.0f);
  EXPECT_FLOAT_EQ(Rel(3, 1).GetFrustration(), 5.0f);
}

TEST_F(DiplomaticOutcomesTest, TheSurveysAfterAnActionFollowTheProvincesItMoved) {
  C(1)->m_NationalProvinces.AddTail(B3);
  Hold(B3, 3, 3);
  // The surveys are made by hand only here. Any later change in m_Claims is the work of the event
  // handler.
  C(1)->RefreshKnowledge();
  C(3)->RefreshKnowledge();
  ASSERT_TRUE(C(1)->m_Claims[3]);
  // A refused demand moves no province: the surveys stay as they were.
  Apply(DIPLO_DEMAND_TERRITORY, 1, 3, 1);
  EXPECT_TRUE(C(1)->m_Claims[3]);
  // The ceded province is the claimant's now: 3 holds none of its national provinces.
  Apply(DIPLO_DEMAND_TERRITORY, 2, 3, 1);
  ASSERT_EQ(P(B3).GetOwner(), C(1));
  EXPECT_FALSE(C(1)->m_Claims[3]);
}

// The mean of 0.25 and 0.75 is 0.5. The giver pays in full and the taker receives half: 100 oil
// leaves 1 with 900 and brings 3 to 1050, while 50 money leaves 3 with 950 and brings 1 to 1025.
TEST_F(DiplomaticOutcomesTest, AcceptedTradeMovesGoodsAtTheMeanEffectivity) {
  for (int id : {1, 3}) {
    C(id)->m_Oil = 1000.0f;
    C(id)->m_Money = 1000.0f;
  }
  C(1)->m_TAEffectivity[3] = 0.25f;
  C(3)->m_TAEffectivity[1] = 0.75f;
  auto event = Diplo(DIPLO_TRADE, 2, 1, 3);
  // The sign gives the direction: a positive amount goes from sender to receiver, a negative one
  // comes back the other way.
  event->GetBlock()->oil = 100.0f;
  event->GetBlock()->money = -50.0f;
  C(3)->handleDiplomaticEvent(event.get());
  EXPECT_FLOAT_EQ(C(1)->m_Oil, 900.0f);
  EXPECT_FLOAT_EQ(C(1)->m_Money, 1025.0f);
  EXPECT_FLOAT_EQ(C(3)->m_Oil, 1050.0f);
  EXPECT_FLOAT_EQ(C(3)->m_Money, 950.0f);
  EXPECT_TRUE(gGlobal.m_Treaties.IsEmpty()) << "neither side asked for an agreement";
  EXPECT_FALSE(Rel(1, 3).m_bTrade);
}

TEST_F(DiplomaticOutcomesTest, TradeAgreementKeepsTheFlowsOfTheSideThatAskedForThem) {
  auto event = Diplo(DIPLO_OFFER_TA, 2, 1, 3);
  event->GetBlock()->oil = 10.0f;
  event->GetBlock()->money = -5.0f;
  // Only the sender's side asks for a lasting agreement, so the treaty keeps the 10 oil that 1
  // delivers and drops the 5 money that 3 would have paid.
  event->GetBlock()->standing1 = 1;
  // The treaty takes its id from the event, and the cancellation below must carry the same one to
  // find it.
  event->GetBlock()->object = DynamicID(ID_CREATOR_BASE, 7001);
  C(3)->handleDiplomaticEvent(event.get());
  ASSERT_EQ(gGlobal.m_Treaties.GetSize(), 1);
  auto* treaty = dynamic_cast<CVXTreaty*>(gGlobal.m_Treaties.Head().Get());
  ASSERT_NE(treaty, nullptr);
  EXPECT_EQ(treaty->m_Kind, TREATY_TRADE);
  EXPECT_EQ(treaty->GetID(), DynamicID(ID_CREATOR_BASE, 7001));
  EXPECT_FLOAT_EQ(treaty->m_Amounts[RESOURCE_OIL], 10.0f);
  EXPECT_FLOAT_EQ(treaty->m_Amounts[RESOURCE_MONEY], 0.0f);
  EXPECT_TRUE(Rel(1, 3).m_bTrade);
  EXPECT_TRUE(Rel(3, 1).m_bTrade);

  // Cancelled between countries of different alliances: relation -15, the flags go.
  auto cancel = Diplo(DIPLO_CANCEL_TA, 2, 3, 1);
  cancel->GetBlock()->object = DynamicID(ID_CREATOR_BASE, 7001);
  C(1)->handleDiplomaticEvent(cancel.get());
  EXPECT_TRUE(gGlobal.m_Treaties.IsEmpty());
  EXPECT_FLOAT_EQ(Rel(1, 3).GetValue(), -15.0f);
  EXPECT_FALSE(Rel(1, 3).m_bTrade);
  EXPECT_FALSE(Rel(3, 1).m_bTrade);
}

// Countries 1 and 2 share league_, so the 15 charged between strangers in the test before is not
// taken. This time the receiver's side asks for the agreement.
TEST_F(DiplomaticOutcomesTest, CancellingATradeAgreementInsideAnAllianceCostsNoRelation) {
  auto event = Diplo(DIPLO_OFFER_TA, 2, 1, 2);
  event->GetBlock()->standing2 = 1;
  event->GetBlock()->object = DynamicID(ID_CREATOR_BASE, 7002);
  C(2)->handleDiplomaticEvent(event.get());
  auto cancel = Diplo(DIPLO_CANCEL_TA, 2, 1, 2);
  cancel->GetBlock()->object = DynamicID(ID_CREATOR_BASE, 7002);
  C(2)->handleDiplomaticEvent(cancel.get());
  EXPECT_TRUE(gGlobal.m_Treaties.IsEmpty());
  EXPECT_FLOAT_EQ(Rel(1, 2).GetValue(), 0.0f);
}

// The pact adds 50 to the relation and breaking it takes the same 50 away, back to 0. The country
// that breaks it also pays with 5 dissent, 10 to 15.
TEST_F(DiplomaticOutcomesTest, NonAggressionPactMadeAndBroken) {
  auto offer = Diplo(DIPLO_OFFER_NON_AGGRESSION, 2, 1, 3);
  offer->GetBlock()->object = DynamicID(ID_CREATOR_BASE, 7003);
  C(3)->handleDiplomaticEvent(offer.get());
  EXPECT_FLOAT_EQ(Rel(1, 3).GetValue(), 50.0f);
  EXPECT_TRUE(Rel(1, 3).m_bNonAggression);
  EXPECT_TRUE(Rel(3, 1).m_bNonAggression);
  ASSERT_EQ(gGlobal.m_Treaties.GetSize(), 1);
  EXPECT_EQ(dynamic_cast<CVXTreaty*>(gGlobal.m_Treaties.Head().Get())->m_Kind,
            TREATY_NON_AGGRESSION);

  C(1)->m_Dissent = 10.0f;
  // Unlike a trade agreement, the pact is cancelled without an id: the two countries are enough to
  // find it.
  Apply(DIPLO_CANCEL_NA, 2, 1, 3);
  EXPECT_FLOAT_EQ(Rel(1, 3).GetValue(), 0.0f);
  EXPECT_FLOAT_EQ(C(1)->m_Dissent, 15.0f);
  EXPECT_TRUE(gGlobal.m_Treaties.IsEmpty());
  EXPECT_FALSE(Rel(1, 3).m_bNonAggression);

  // No pact left: nothing but the check of the treaties.
  Apply(DIPLO_CANCEL_NA, 2, 1, 3);
  EXPECT_FLOAT_EQ(Rel(1, 3).GetValue(), 0.0f);
  EXPECT_FLOAT_EQ(C(1)->m_Dissent, 15.0f);
}

TEST_F(DiplomaticOutcomesTest, UnknownActionsAndAnnexationChargeNothing) {
  // Compared with later values because an action might charge its sender; the two numbers tried
  // next lie just outside either end of the valid actions.
  const float money = C(1)->m_Money;
  Apply(DIPLOMACY_ACTION_COUNT, 0, 1, 3);
  Apply(-1, 0, 1, 3);
  EXPECT_FLOAT_EQ(C(1)->m_Money, money);
  EXPECT_FLOAT_EQ(Rel(1, 3).GetValue(), 0.0f);
  // The annexed country brings no money: whatever 1 has after is what it had.
  C(3)->m_Money = 0.0f;
  Apply(DIPLO_ANNEX_NATION, 0, 1, 3);
  // The country object is gone after this, so nothing of 3 may be read from here on.
  EXPECT_EQ(C(3), nullptr);
  EXPECT_FLOAT_EQ(C(1)->m_Money, money);
}

// Most of what the regime changes is done at once in the handler: master, access, sliders,
// provinces and alliance. Ending the pact with 4 and joining the master's war are left to events
// of their own, posted in that order.
TEST_F(DiplomaticOutcomesTest, PuppetRegimeBindsTheTargetToItsMaster) {
  // 3 leaves its alliance beforehand: no far possessions change hands.
  pact_->Participants().Remove(3);
  C(3)->m_pAlliance = nullptr;
  // Both of 3's provinces are also national provinces of 1, so only being the capital can save B3
  // from passing to the master.
  C(3)->m_Capital = B3;
  Hold(B3, 3, 3);
  Hold(B4, 3, 3);
  C(1)->m_NationalProvinces.AddTail(B3);
  C(1)->m_NationalProvinces.AddTail(B4);
  Rel(3, 4).m_bNonAggression = Rel(4, 3).m_bNonAggression = true;
  // Access for a third country, given beforehand to show that it is withdrawn while the master
  // gets its own.
  Rel(2, 3).m_bAccess = true;
  C(1)->m_Belligerence = 1.0f;
  Policy(1).SetSlider(POLICY_FREE_MARKET, 1);
  // 1 fights 5: on the host the new puppet is brought into its master's war.
  auto* war = new CVXWar;
  // Three ids are needed, for the war and for each of its two sides; 1 attacks and 5 defends.
  war->Setup(CVXDynamicObject::GetUniqueDynamicID(), CVXDynamicObject::GetUniqueDynamicID(),
             CVXDynamicObject::GetUniqueDynamicID(), 1, 5, CDate{0, 0, 0, 1939});
  gGlobal.m_Wars.AddTail(war);
  Rel(1, 5).m_bAtWar = Rel(5, 1).m_bAtWar = true;
  Apply(DIPLO_PUPPET_REGIME, 2, 1, 3, 0);
  EXPECT_EQ(C(3)->m_pDiplomacy->m_Master, 1);
  EXPECT_TRUE(Rel(1, 3).m_bAccess);
  EXPECT_FALSE(Rel(2, 3).m_bAccess);
  // 1 + 2.5: setting up a puppet adds to the master's belligerence.
  EXPECT_FLOAT_EQ(C(1)->m_Belligerence, 3.5f);
  EXPECT_FLOAT_EQ(Rel(3, 1).GetValue(), 200.0f);
  EXPECT_EQ(Policy(3).GetSlider(POLICY_FREE_MARKET), 1);
  EXPECT_EQ(P(B4).GetOwner(), C(1));
  EXPECT_EQ(P(B3).GetOwner(), C(3)) << "the capital stays";
  EXPECT_EQ(C(3)->m_pAlliance, league_);
  EXPECT_TRUE(league_->IsParticipant(3));
  // The pact with 4 is ended by an event of its own; the master's war is joined on the
  // attacking side, against the defenders' first country.
  auto events = Drain();
  // These must be assertions that stop the test: the count guards the indexing, and the type check
  // guards the static_cast, which would otherwise read the block as the wrong kind.
  ASSERT_EQ(events.size(), 2u);
  ASSERT_EQ(events[0]->GetType(), static_cast<unsigned>(_CVXEVT_DIPLOMATIC_EVENT_));
  auto* cancel = static_cast<CVXDiplomaticEvent*>(events[0].get());
  EXPECT_EQ(cancel->GetBlock()->action, static_cast<uint32_t>(DIPLO_CANCEL_NA));
  EXPECT_EQ(cancel->GetBlock()->fromCountry, 3u);
  EXPECT_EQ(cancel->GetBlock()->toCountry, 4u);
  ASSERT_EQ(events[1]->GetType(), static_cast<unsigned>(_CVXEVT_JOIN_WAR_));
  EXPECT_EQ(events[1]->GetReceiver(), CVXID(ID_COUNTRY, 3));
  const auto* join = static_cast<CVXWarEvent*>(events[1].get())->GetBlock();
  EXPECT_EQ(join->war, war->GetID());
  EXPECT_EQ(join->attackers, war->m_pAttackers->GetID());
  EXPECT_EQ(join->fromCountry, 3u);
  // The new puppet stands on its master's side, so its opponent is 5 and not 1.
  EXPECT_EQ(join->toCountry, 5u);
}

TEST_F(DiplomaticOutcomesTest, SmallHandlersSetRelationDatesBelligerenceAndAccess) {
  CVXRelationEvent relation(_CVXEVT_EXEC_RELATION_, CVXID(ID_COUNTRY, 1));
  // The event goes to one country, but the change is applied to both directions of the relation.
  relation.GetBlock()->change = -30.0f;
  relation.GetBlock()->otherCountry = 4;
  C(1)->handleExecRelation(&relation);
  EXPECT_FLOAT_EQ(Rel(1, 4).GetValue(), -30.0f);
  EXPECT_FLOAT_EQ(Rel(4, 1).GetValue(), -30.0f);

  CVXSetAllowedToSendDateEvent send(_CVXEVT_SET_SEND_DATE_, CVXID(ID_COUNTRY, 1));
  send.GetBlock()->country = 4;
  send.GetBlock()->date = CVXGame::GetCurrentDate();
  // The sum is an int, so it is cast back to the narrow day field. One day ahead is enough to bar
  // 1 from sending diplomats to 4 today.
  send.GetBlock()->date.day = static_cast<int8_t>(send.GetBlock()->date.day + 1);
  C(1)->handleSetSendDate(&send);
  EXPECT_FALSE(C(1)->CanWeSendDiplomats(4));

  CVXFloatEvent bell(_CVXEVT_BELLIGERENCE_, CVXID(ID_COUNTRY, 1));
  C(1)->m_Belligerence = 3.0f;
  // 3 - 5 would be -2 and is held at 0. There is no such stop at 100 above: 0 + 250 stays 250.
  bell.GetBlock()->value = -5.0f;
  C(1)->handleBelligerence(&bell);
  EXPECT_FLOAT_EQ(C(1)->m_Belligerence, 0.0f);
  bell.GetBlock()->value = 250.0f;
  C(1)->handleBelligerence(&bell);
  EXPECT_FLOAT_EQ(C(1)->m_Belligerence, 250.0f);

  CVXAccessEvent access(_CVXEVT_ACCESS_, CVXID(ID_COUNTRY, 1));
  // The event is received by 1 and names 4, and the flag is set in the relation of 4 to 1 only.
  // Access is one-sided, unlike the relation value.
  access.GetBlock()->country = 4;
  C(1)->handleAccess(&access);
  EXPECT_TRUE(Rel(4, 1).m_bAccess);
  EXPECT_FALSE(Rel(1, 4).m_bAccess);
}

}  // namespace
