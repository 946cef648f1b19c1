// Tests of peace: a war declared by 1 (allied with 2) on 3 (allied with 5), the partners drawn
// in, then ended by an accepted offer that moves provinces, or by a refusal, a scripted peace or
// a white peace.
#include "OutcomeWorld.h"

namespace {

using namespace fx;
using namespace dw;

// Plays peace settlements on a small world: every test starts from the war built in SetUp,
// delivers an offer or a peace event to the country handlers, and checks owners, controllers, war
// state and the messages shown. An offer takes three steps in order: CreateOffer stores it in the
// global list, PutTo lays it before a country whose answer then counts, and Answer reports
// acceptance or refusal to the offering country. The fixed ids here let those separate events name
// the same war and offer. War and Offer read the global lists anew at each call, because a
// settlement removes the objects.
const DynamicID kWar(ID_CREATOR_BASE, 9101);
const DynamicID kAttackers(ID_CREATOR_BASE, 9102);
const DynamicID kDefenders(ID_CREATOR_BASE, 9103);
const DynamicID kOffer(ID_CREATOR_BASE, 9104);

class PeaceTest : public OutcomeWorld {
 protected:
  void SetUp() override {
    OutcomeWorld::SetUp();
    league_ = Alliance({1, 2}, false);
    pact_ = Alliance({3, 5}, false);
    // Both alliances must stand before Declare runs, since the declaration draws in 2 and 5
    // through them.
    C(1)->m_pAlliance = C(2)->m_pAlliance = league_;
    C(3)->m_pAlliance = C(5)->m_pAlliance = pact_;
    // Gives 3 some belligerence to lose, so that the deductions of an accepted peace can be
    // measured.
    C(3)->m_Belligerence = 20.0f;
    for (auto [id, name] : {std::pair{B3, "Bay"}, std::pair{B4, "Cove"}, std::pair{EMPTY, "Dale"},
                            std::pair{A2, "Ash"}})
      P(id).SetName(name);
    // The arguments are province, owner and controller; where the last two differ, the province is
    // occupied.
    Hold(B3, 3, 3);
    Hold(B4, 3, 1);  // 1 occupies B4
    Hold(A2, 1, 3);  // 3 occupies A2
    Declare();
  }

  // 1 declares war on 3; every join the declaration posts is carried out.
  void Declare() {
    CVXWarEvent setup(_CVXEVT_EXEC_SETUP_WAR_, CVXID(ID_COUNTRY, 1));
    CVXWarEventData* block = setup.GetBlock();
    block->war = kWar;
    block->attackers = kAttackers;
    block->defenders = kDefenders;
    block->fromCountry = 1;
    block->toCountry = 3;
    C(1)->handleSetUpWar(&setup);
    RunQueue();
    // A fatal failure during SetUp keeps GoogleTest from running the test body, so the tests can
    // use War() without checking it first.
    ASSERT_NE(War(), nullptr);
  }

  // Hands every queued event addressed to a country to that country.
  static void RunQueue() {
    // Pop hands the event over, and the unique_ptr frees it after delivery, whether or not a
    // country received it. Events posted during Update are popped in turn, so the loop ends when
    // no follow-up is left.
    while (CVXEvent* event = gEventScheduler.Pop()) {
      std::unique_ptr<CVXEvent> owned(event);
      const CVXID& receiver = event->GetReceiver();
      if (receiver.type == ID_COUNTRY)
        if (CVXCountry* country = C(static_cast<int>(receiver.number))) country->Update(event);
    }
  }

  static CVXWar* War() {
    // Looking at the head is enough because these tests have a single war. The result is also null
    // if the head is an object of another class.
    return gGlobal.m_Wars.IsEmpty() ? nullptr : dynamic_cast<CVXWar*>(gGlobal.m_Wars.Head().Get());
  }

  // The offer as the host creates it: from offers to `to`; provinces with their new owners.
  static void CreateOffer(int from, int to, std::initializer_list<std::pair<int, int>> provinces,
                          bool demanding = false) {
    // The lists run in parallel: the n-th owner goes with the n-th province. An owner of 0 leaves
    // the new owner unnamed; in an offer to 1, {B4, 0} gives Cove to 1, while {B4, 2} gives it to
    // 2.
    CList<int> ids, owners;
    for (auto [province, owner] : provinces) {
      ids.AddTail(province);
      owners.AddTail(owner);
    }
    CVXCreatePeaceOfferEvent event(_CVXEVT_EXEC_CREATE_PEACE_OFFER_,
                                   CVXID(ID_COUNTRY, static_cast<uint32_t>(from)), kOffer, kWar,
                                   from, to, ids, owners);
    event.GetBlock()->demands = demanding ? 1 : 0;
    C(from)->handleCreatePeaceOffer(&event);
  }

  // The event is addressed to the offering country, and the answering one travels in the block. It
  // goes through Update, so the type decides between acceptance and refusal.
  static void Answer(unsigned type, int offering, int answering) {
    CVXPeaceOfferEvent event(type, CVXID(ID_COUNTRY, static_cast<uint32_t>(offering)));
    event.GetBlock()->offer = kOffer;
    event.GetBlock()->otherCountry = static_cast<uint32_t>(answering);
    event.GetBlock()->country = static_cast<uint32_t>(answering);
    C(offering)->Update(&event);
  }

  // Call it once for each country that has to answer: the offer stays open until the countries it
  // was put to have accepted.
  static void PutTo(int country) {
    CVXPeaceOfferEvent event(_CVXEVT_OFFER_PEACE_,
                             CVXID(ID_COUNTRY, static_cast<uint32_t>(country)));
    event.GetBlock()->offer = kOffer;
    C(country)->handleOfferPeace(&event);
  }

  static CVXPeaceOffer* Offer() {
    return gGlobal.m_PeaceOffers.IsEmpty()
               ? nullptr
               : dynamic_cast<CVXPeaceOffer*>(gGlobal.m_PeaceOffers.Head().Get());
  }

  CVXAlliance* league_ = nullptr;
  CVXAlliance* pact_ = nullptr;
};

TEST_F(PeaceTest, AcceptedOfferEndsTheWarAndMovesItsProvinces) {
  CVXWar* war = War();
  // Neither 2 nor 5 declared anything; they are in the war through their alliances, and so at war
  // with each other.
  EXPECT_TRUE(war->IsAttacker(2));
  EXPECT_TRUE(war->IsDefender(5));
  EXPECT_TRUE(C(2)->AmIAtWarWith(5));
  EXPECT_FLOAT_EQ(Rel(1, 3).GetValue(), -200.0f);
  // Read after the declaration, so that the differences checked below come from the peace alone.
  const float bell1 = C(1)->m_Belligerence;
  const float bell3 = C(3)->m_Belligerence;
  ASSERT_GE(bell3, 1.0f);
  // 3 concedes Cove (B4) to the winning side's country, 1.
  CreateOffer(3, 1, {{B4, 0}});
  ASSERT_NE(Offer(), nullptr);
  PutTo(1);
  // Cleared after the offer is put to 1, so that entry 0 is the first message of the acceptance
  // itself.
  ow::gShown.clear();
  Answer(_CVXEVT_EXEC_ACCEPT_PEACE_, 3, 1);

  EXPECT_EQ(P(B4).GetOwner(), C(1));
  // Cove, foreign to its new owner, an attacker: +1.5 to 1, -1 to 3; then Ash, occupied by 3,
  // goes back under 1's control: 0.2 (no victory points) to 1, 0.75 x 0.2 off 3.
  EXPECT_FLOAT_EQ(C(1)->m_Belligerence, bell1 + 1.5f + 0.2f);
  EXPECT_FLOAT_EQ(C(3)->m_Belligerence, bell3 - 1.0f - 0.15f);
  EXPECT_EQ(P(A2).GetController(), C(1)) << "occupied provinces go back";
  // War is recorded separately in each direction, hence both checks for each of the four pairs.
  for (int a : {1, 2})
    for (int d : {3, 5}) {
      EXPECT_FALSE(C(a)->AmIAtWarWith(d)) << a << " " << d;
      EXPECT_FALSE(C(d)->AmIAtWarWith(a)) << a << " " << d;
    }
  EXPECT_TRUE(gGlobal.m_Wars.IsEmpty());
  EXPECT_TRUE(gGlobal.m_PeaceOffers.IsEmpty());
  ASSERT_FALSE(ow::gShown.empty());
  EXPECT_EQ(ow::gShown[0].type, 42);
  EXPECT_EQ(ow::gShown[0].country, 1);
  EXPECT_EQ(ow::gShown[0].texts,
            (std::vector<std::string>{"Avel", "Avel", "Cald", "Cove to Avel. "}));
}

TEST_F(PeaceTest, TermsListProvincesLastFirstWithTheirOwners) {
  // Puts Dale in the hands of 5, so the offer holds a province that the offering country 3 does
  // not own.
  Hold(EMPTY, 5, 5);
  CreateOffer(3, 1, {{B3, 0}, {B4, 2}, {EMPTY, 0}});
  PutTo(1);
  ow::gShown.clear();
  Answer(_CVXEVT_EXEC_ACCEPT_PEACE_, 3, 1);
  ASSERT_FALSE(ow::gShown.empty());
  // Dale belongs to 5, which does not lead the losing side.
  EXPECT_EQ(ow::gShown[0].texts.back(), "Dale (Esk) to Avel, Cove to Brun & Bay to Avel. ");
  // Cove goes to the country named in the offer, although the offer was put to 1.
  EXPECT_EQ(P(B4).GetOwner(), C(2));
  EXPECT_EQ(P(EMPTY).GetOwner(), C(1));
}

TEST_F(PeaceTest, FirstRefusalDropsAnOfferPutToOneCountry) {
  gCountryControl[3] = CONTROL_LOCAL;
  // The message about the refusal carries the capital of the refusing country, so it is set to a
  // known province.
  C(1)->m_Capital = A1;
  CreateOffer(3, 1, {{B4, 0}});
  PutTo(1);
  ow::gShown.clear();
  Answer(_CVXEVT_EXEC_DECLINE_PEACE_, 3, 1);
  EXPECT_TRUE(gGlobal.m_PeaceOffers.IsEmpty());
  ASSERT_EQ(ow::gShown.size(), 1u);
  EXPECT_EQ(ow::gShown[0].type, 20);
  EXPECT_EQ(ow::gShown[0].province, A1);
  EXPECT_EQ(P(B4).GetOwner(), C(3));
  EXPECT_TRUE(C(1)->AmIAtWarWith(3));
  // An answer to an offer that is gone changes nothing.
  Answer(_CVXEVT_EXEC_ACCEPT_PEACE_, 3, 1);
  EXPECT_TRUE(C(1)->AmIAtWarWith(3));
}

TEST_F(PeaceTest, OfferPutToTwoWaitsForBothAnswers) {
  CreateOffer(3, 1, {});
  PutTo(1);
  PutTo(2);
  Answer(_CVXEVT_EXEC_ACCEPT_PEACE_, 3, 1);
  // One acceptance out of two settles nothing: the offer stays listed and the war goes on. The
  // refusal by 2 then drops the offer even though 1 had accepted.
  ASSERT_NE(Offer(), nullptr);
  EXPECT_TRUE(C(1)->AmIAtWarWith(3));
  Answer(_CVXEVT_EXEC_DECLINE_PEACE_, 3, 2);
  EXPECT_TRUE(gGlobal.m_PeaceOffers.IsEmpty());
  EXPECT_TRUE(C(1)->AmIAtWarWith(3));
}

TEST_F(PeaceTest, ScriptedPeaceForOneCountryLeavesItsPartnersAtWar) {
  CVXPeaceEvent peace(_CVXEVT_PEACE_, CVXID(ID_COUNTRY, 2));
  peace.GetBlock()->country = 3;
  // With the flag set, peace covers the receiver alone: 2 leaves the war against both 3 and its
  // partner 5, while 1 fights on and the war object remains.
  peace.GetBlock()->flag = 1;
  C(2)->handlePeace(&peace);
  EXPECT_FALSE(C(2)->AmIAtWarWith(3));
  EXPECT_FALSE(C(2)->AmIAtWarWith(5));
  EXPECT_TRUE(C(1)->AmIAtWarWith(3));
  ASSERT_NE(War(), nullptr);
  EXPECT_FALSE(War()->IsAttacker(2));

  // Without the flag the whole side makes peace.
  peace.SetReceiver(CVXID(ID_COUNTRY, 1));
  // The block still names country 3 from the first delivery; receiver and flag are what change. As
  // 1 is the last attacker left, its peace closes the war.
  peace.GetBlock()->flag = 0;
  C(1)->handlePeace(&peace);
  EXPECT_FALSE(C(1)->AmIAtWarWith(3));
  EXPECT_TRUE(gGlobal.m_Wars.IsEmpty());
}

TEST_F(PeaceTest, WhitePeaceEndsTheWholeWarWithoutGains) {
  CVXWhitePeaceEvent white(_CVXEVT_WHITE_PEACE_, CVXID(ID_COUNTRY, 1));
  white.GetBlock()->war = kWar;
  C(1)->handleWhitePeace(&white);
  EXPECT_TRUE(gGlobal.m_Wars.IsEmpty());
  EXPECT_FALSE(C(2)->AmIAtWarWith(5));
  // Occupation ends on both sides without a change of owner: B4 returns from 1 to 3, and A2 from 3
  // to 1.
  EXPECT_EQ(P(B4).GetOwner(), C(3));
  EXPECT_EQ(P(B4).GetController(), C(3));
  EXPECT_EQ(P(A2).GetController(), C(1));
  ASSERT_FALSE(ow::gShown.empty());
  EXPECT_EQ(ow::gShown.back().type, 46);
  EXPECT_EQ(ow::gShown.back().texts,
            (std::vector<std::string>{"", "Cald and Esk", "Avel and Brun"}));
}

TEST_F(PeaceTest, PuppetTermIsIssuedByTheHostForTheLosingLeader) {
  // The roles are turned round here: 1 makes the demand and 3 answers, so Answer below takes 1 as
  // the offering country.
  CreateOffer(1, 3, {}, true);
  // Set on the stored offer because CreateOffer has no argument for it. It must come before the
  // answer, which removes the offer.
  Offer()->m_bPuppet = true;
  PutTo(3);
  Answer(_CVXEVT_EXEC_ACCEPT_PEACE_, 1, 3);
  // The puppet regime is posted as an event, so the test looks for it in the queue.
  auto events = Drain();
  bool puppet = false;
  for (auto& event : events)
    if (event->GetType() == static_cast<unsigned>(_CVXEVT_DIPLOMATIC_EVENT_)) {
      // The type was compared first because static_cast makes no check of its own.
      auto* d = static_cast<CVXDiplomaticEvent*>(event.get());
      puppet = d->GetBlock()->action == static_cast<uint32_t>(DIPLO_PUPPET_REGIME) &&
               d->GetBlock()->fromCountry == 1u && d->GetBlock()->toCountry == 3u &&
               d->GetBlock()->kind == 2u;
    }
  EXPECT_TRUE(puppet);
  EXPECT_TRUE(gGlobal.m_Wars.IsEmpty());
}

}  // namespace
