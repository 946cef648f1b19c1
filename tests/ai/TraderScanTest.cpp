// The trade minister's scan when it has nothing to pay with: no agreement can be built whoever
// the partner, and the scan that only counts the decliners' waits counts them as the weighing
// scan does.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "../country/CountryFixture.h"
#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/Preferences.h"
#include "ai/TraderMinister.h"
#include "core/Identity.h"
#include "country/CountryEconomy.h"
#include "politics/TradeDeal.h"
#include "session/Scheduler.h"
#include "session/timer.h"

namespace {

class TraderScanTest : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    CIdentity::TotalInit(NOID, 0);
    timer_ = std::make_unique<CVXTimer>(15);
    gpTimer = timer_.get();
    CDate today{};
    today.year = 1936;
    timer_->SetDate(today);
  }
  void TearDown() override {
    gEventScheduler.Erase();
    CountryFixture::TearDown();
    gpTimer = nullptr;
    timer_.reset();
    CIdentity::TotalCleanup();
  }
  CVXAI& Computer(int id) {
    gCountryControl[id] = CONTROL_COMPUTER;
    CVXCountry::ConstructCountry(id);
    auto* ai = dynamic_cast<CVXAI*>(CVXCountry::Get(id));
    EXPECT_NE(ai, nullptr);
    return *ai;
  }
  std::unique_ptr<CVXTimer> timer_;
};

// The wait of the decliner, -1 when it waits no longer.
int WaitOf(const CAITraderMinister& trader, int country) {
  for (auto it = trader.m_CoolDown.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->country == country) return it.Get()->value;
  return -1;
}

}  // namespace

// Country 8 lacks 20 metal; partner 9 makes 100 of every raw material, 90 each to spare after
// the 10 % it keeps. Every resource is worth 1 unless the case says otherwise.
// - supplies short (-5) or none over (0): nothing pays, so each lacking raw material takes all
//   that is left to pay, nothing, and asks for nothing;
// - 10 supplies over pay 0.6 × 10 = 6: 6 metal asked, paid with the 10 supplies worth 6 at 60 %;
// - 10 oil to spare pays 0 + 0.6 × 10 = 6 (the partner lacks no oil): 6 metal asked, paid with
//   10 oil worth 6 at 60 %;
// - nothing lacking asks for nothing;
// - metal worth nothing: nothing to pay with, but a worth of nothing is not trusted to ask for
//   nothing (0 / 0 asks for nothing here);
// - supplies worth nothing pay 0.6 × 10 × 0 = 0;
// - supplies without bound worth nothing pay no number, which is not trusted either: the 20
//   metal is asked, and nothing pays for it (no number again);
// - supplies of no number pay nothing, as a surplus below nothing does.
TEST_F(TraderScanTest, WithNothingToPayWithNoAgreementIsBuilt) {
  constexpr float kNoBound = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    float metalNeed;
    float oilNeed;
    float spare;
    float metalWorth;
    float suppliesWorth;
    bool nothing;  // to pay with
    bool built;
    float metalAsked = 0.0f;  // of the agreement built
    float oilPaid = 0.0f;
    float suppliesPaid = 0.0f;
  } cases[] = {
      {"supplies short", 20, 0, -5, 1, 1, true, false},
      {"no supplies over", 20, 0, 0, 1, 1, true, false},
      {"supplies over", 20, 0, 10, 1, 1, false, true, -6, 0, 10},
      {"oil to spare", 20, -10, -5, 1, 1, false, true, -6, 10, 0},
      {"nothing lacking", 0, 0, -5, 1, 1, true, false},
      {"metal worth nothing", 20, 0, -5, 0, 1, false, false},
      {"supplies worth nothing", 20, 0, 10, 1, 0, true, false},
      {"supplies without bound worth nothing", 20, 0, kNoBound, 1, 0, false, false},
      {"supplies of no number", 20, 0, std::nanf(""), 1, 1, true, false},
  };
  CVXAI& c = Computer(8);
  CVXAI& partner = Computer(9);
  for (int r = 0; r < 4; ++r) partner.Account(ACC_PRODUCED, r) = 100.0f;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    float* worths = c.m_pPreferences->m_Trade.m_ResourceValues;
    for (int r = 0; r < RESOURCE_COUNT; ++r) worths[r] = 1.0f;
    worths[RESOURCE_METAL] = test.metalWorth;
    worths[RESOURCE_SUPPLIES] = test.suppliesWorth;
    CAITraderMinister trader(*c.GetKing());
    for (float& need : trader.m_Need) need = 0.0f;
    trader.m_Need[RESOURCE_METAL] = test.metalNeed;
    trader.m_Need[RESOURCE_OIL] = test.oilNeed;
    EXPECT_EQ(trader.NothingToPayWith(test.spare), test.nothing);
    CTradeDeal deal;
    EXPECT_EQ(trader.BuildDeal(partner, deal, test.spare), test.built);
    if (test.built) {
      EXPECT_FLOAT_EQ(deal.GetResource(RESOURCE_METAL), test.metalAsked);
      EXPECT_FLOAT_EQ(deal.GetResource(RESOURCE_OIL), test.oilPaid);
      EXPECT_FLOAT_EQ(deal.GetResource(RESOURCE_SUPPLIES), test.suppliesPaid);
    }
  }
}

// Without IC the country spares no supplies: 0 × whatever the rest, and 0.6 × 0 pays nothing.
// Partners 9 and 11 declined lately, 10 is a player's country, 11 makes 30 metal to sell. With
// nothing to pay with, the new deals count 9's wait, then stop at 10 when it was asked today,
// as the weighing scan stops there before 11; asked 30 days ago, 11's wait is counted too. No
// wait is counted without money for an offer.
TEST_F(TraderScanTest, TheWaitsAreCountedAsTheWeighingScanCountsThem) {
  const struct {
    const char* name;
    int askedMonth;  // of 1935 or 1936, when the player's country was asked last
    int askedYear;
    float money;
    int wait9, wait11;
  } cases[] = {
      {"asked today", 0, 1936, 1000, 1, 0},
      {"asked 30 days ago", 11, 1935, 1000, 1, 1},
      {"no money", 11, 1935, -1, 0, 0},
  };
  CVXAI& c = Computer(8);
  for (float& worth : c.m_pPreferences->m_Trade.m_ResourceValues) worth = 1.0f;
  for (int id = 9; id <= 11; ++id) c.m_TAEffectivity[id] = 1.0f;
  Computer(9);
  Make(10);
  Computer(11).Account(ACC_PRODUCED, RESOURCE_METAL) = 30.0f;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    CDate asked{};
    asked.year = static_cast<int16_t>(test.askedYear);
    asked.month = static_cast<int8_t>(test.askedMonth);
    c.m_DiplomaticSendDates[10] = asked;
    c.m_Money = test.money;
    CAITraderMinister dealer(*c.GetKing());
    CAITraderMinister weigher(*c.GetKing());
    for (CAITraderMinister* trader : {&dealer, &weigher}) {
      for (float& need : trader->m_Need) need = 0.0f;
      trader->m_Need[RESOURCE_METAL] = 20.0f;
      trader->AddDecliner(9);
      trader->AddDecliner(11);
    }
    ASSERT_TRUE(dealer.NothingToPayWith(dealer.SpareSupplies()));
    dealer.MakeNewDeals();
    weigher.ChoosePartner();
    EXPECT_EQ(WaitOf(dealer, 9), test.wait9);
    EXPECT_EQ(WaitOf(dealer, 11), test.wait11);
    EXPECT_EQ(WaitOf(weigher, 9), test.wait9);
    EXPECT_EQ(WaitOf(weigher, 11), test.wait11);
  }
}

// A scan that weighs nobody lets a decliner go after its tenth wait, as the weighing scan does.
TEST_F(TraderScanTest, AScanWeighingNobodyLetsADeclinerGoAfterItsTenthWait) {
  CVXAI& c = Computer(8);
  c.m_Money = 1000.0f;
  Computer(9);
  CAITraderMinister trader(*c.GetKing());
  trader.AddDecliner(9);
  for (int scan = 1; scan <= 10; ++scan) {
    trader.CountWaits();
    EXPECT_EQ(WaitOf(trader, 9), scan);
  }
  trader.CountWaits();
  EXPECT_TRUE(trader.m_CoolDown.IsEmpty());
}
