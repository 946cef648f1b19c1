// A computer-run country's answers to offers: what it sends back for military access, pacts,
// military control, alliance steps and peace, with a chance of 0 never taken and 100 always,
// no answer without an active king and no answer to an answer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../country/CountryFixture.h"
#include "../country/EventRecorder.h"
#include "ai/AI.h"
#include "ai/AIKing.h"
#include "core/Identity.h"
#include "core/Random.h"
#include "politics/Alliance.h"
#include "session/EventClasses.h"
#include "session/timer.h"

namespace {

class ComputerAnswersTest : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    CIdentity::TotalInit(NOID, 0);
    timer_ = std::make_unique<CVXTimer>(15);
    gpTimer = timer_.get();
    CDate today{};
    today.year = 1936;
    timer_->SetDate(today);
    vxsrand(3);
    recorder_ = std::make_unique<EventRecorder>();
  }
  void TearDown() override {
    recorder_.reset();
    CAIRouter::TotalShutdown();
    gEventScheduler.Erase();
    CountryFixture::TearDown();
    gpTimer = nullptr;
    timer_.reset();
    CIdentity::TotalCleanup();
  }
  // A computer-run country whose king has started.
  CVXAI& Computer(int id) {
    gCountryControl[id] = CONTROL_COMPUTER;
    CVXCountry::ConstructCountry(id);
    auto* ai = dynamic_cast<CVXAI*>(CVXCountry::Get(id));
    EXPECT_NE(ai, nullptr);
    ai->Init();
    return *ai;
  }
  // What the country's answer to an offer from the other sent: the types of the events.
  std::vector<unsigned> Answer(const std::function<void()>& offer) {
    std::vector<unsigned> types;
    for (const SentEvent& e : recorder_->Run(offer)) types.push_back(e.type);
    return types;
  }

  std::unique_ptr<CVXTimer> timer_;
  std::unique_ptr<EventRecorder> recorder_;
};

using Types = std::vector<unsigned>;

TEST_F(ComputerAnswersTest, MilitaryAccessIsAlwaysGivenToTheMasterAndNeverToOthers) {
  CVXAI& ger = Computer(3);
  Make(4);
  Make(5);
  ger.m_pDiplomacy->m_Master = 4;
  for (int asker : {4, 5}) {
    CVXTwoCountryEvent offer(_CVXEVT_EXEC_OFFER_MILITARY_ACCESS_, CVXID(ID_COUNTRY, 3));
    offer.GetBlock()->country = static_cast<uint32_t>(asker);
    const unsigned expected =
        asker == 4 ? _CVXEVT_REQ_ACCEPT_MILITARY_ACCESS_ : _CVXEVT_REQ_DECLINE_MILITARY_ACCESS_;
    for (int round = 0; round < 40; ++round)
      EXPECT_EQ(Answer([&] { ger.handleOfferMilitaryAccess(&offer); }), Types{expected}) << asker;
  }
}

TEST_F(ComputerAnswersTest, WithoutAnActiveKingNothingIsAnswered) {
  CVXAI& ger = Computer(3);
  Make(4);
  ger.m_pDiplomacy->m_Master = 4;
  CVXTwoCountryEvent offer(_CVXEVT_EXEC_OFFER_MILITARY_ACCESS_, CVXID(ID_COUNTRY, 3));
  offer.GetBlock()->country = 4;
  ger.Cleanup();
  // The king ends by its own kill event.
  gEventScheduler.ProcessAll();
  EXPECT_FALSE(ger.HasKing());
  EXPECT_TRUE(Answer([&] { ger.handleOfferMilitaryAccess(&offer); }).empty());
}

TEST_F(ComputerAnswersTest, APactOfferIsAnsweredAndAnAnswerIsNot) {
  CVXAI& ger = Computer(3);
  Make(4);
  // The proposer is the country's master: +100 makes the pact certain.
  ger.m_pDiplomacy->m_Master = 4;
  const auto offer = [&](uint32_t action, uint32_t kind) {
    CVXDiplomaticEvent event(_CVXEVT_DIPLOMATIC_EVENT_, CVXID(ID_COUNTRY, 3));
    event.GetBlock()->action = action;
    event.GetBlock()->kind = kind;
    event.GetBlock()->fromCountry = 4;
    event.GetBlock()->toCountry = 3;
    std::vector<SentEvent> sent = recorder_->Run([&] { ger.handleDiplomaticEvent(&event); });
    std::vector<std::pair<uint32_t, uint32_t>> answers;
    for (const SentEvent& e : sent)
      if (e.type == _CVXEVT_DIPLOMATIC_EVENT_)
        answers.emplace_back(e.At<uint32_t>(16), e.At<uint32_t>(20));
    return answers;
  };
  using Answers = std::vector<std::pair<uint32_t, uint32_t>>;
  EXPECT_EQ(offer(DIPLO_OFFER_NON_AGGRESSION, 0), (Answers{{DIPLO_OFFER_NON_AGGRESSION, 2}}));
  EXPECT_TRUE(offer(DIPLO_OFFER_NON_AGGRESSION, 1).empty()) << "a refusal is no offer";
  EXPECT_TRUE(offer(DIPLO_OFFER_NON_AGGRESSION, 2).empty()) << "an acceptance is no offer";
  ger.m_pDiplomacy->m_Master = 0;
  // Liked at -200 the proposer becomes the worst enemy: a chance of 0 never accepts.
  ger.m_pDiplomacy->GetRelation(4)->SetValue(-200.0f);
  EXPECT_EQ(offer(DIPLO_OFFER_NON_AGGRESSION, 0), (Answers{{DIPLO_OFFER_NON_AGGRESSION, 1}}));
  // Military control is always taken; other actions get no answer.
  EXPECT_EQ(offer(DIPLO_ASSUME_MILITARY_CONTROL, 0).size(), 1u);
  EXPECT_TRUE(offer(DIPLO_GUARANTEE_INDEPENDENCE, 0).empty());
}

TEST_F(ComputerAnswersTest, APeaceOfferThatIsGoneIsDeclinedAtOnce) {
  CVXAI& ger = Computer(3);
  Make(4);
  CVXPeaceOfferEvent offer(_CVXEVT_OFFER_PEACE_, CVXID(ID_COUNTRY, 3));
  offer.GetBlock()->country = 4;
  offer.GetBlock()->offer = DynamicID(ID_CREATOR_BASE, 999);
  EXPECT_EQ(Answer([&] { ger.handleOfferPeace(&offer); }), Types{_CVXEVT_REQ_DECLINE_PEACE_});
}

TEST_F(ComputerAnswersTest, AJoinRequestForAnAllianceThatIsGoneIsDeclined) {
  CVXAI& ger = Computer(3);
  Make(4);
  ger.m_pDiplomacy->GetRelation(4)->SetValue(200.0f);
  CVXAllianceEvent ask(_CVXEVT_EXEC_ASKJOIN_ALLIANCE_, CVXID(ID_COUNTRY, 3));
  ask.GetBlock()->country = 4;
  ask.GetBlock()->alliance = DynamicID(ID_CREATOR_BASE, 998);
  const Types sent = Answer([&] { ger.handleAskJoinAlliance(&ask); });
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), _CVXEVT_REQ_DECLINE_ALLIANCE_JOIN_);
}

}  // namespace
