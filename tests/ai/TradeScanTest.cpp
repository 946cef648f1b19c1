// The trade minister's scan worked by hand where it reads less than the plain figures: a
// partner's takings of a surplus from its counters and income history, the raw materials it
// weighs no further, and the candidates it passes over before their records. And the armament
// minister's rounding of a weight's count against the library's.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../country/CountryFixture.h"
#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/ArmamentMinister.h"
#include "ai/Preferences.h"
#include "ai/TraderMinister.h"
#include "core/Identity.h"
#include "country/CountryEconomy.h"
#include "session/Scheduler.h"
#include "session/timer.h"

namespace {

class TradeScanTest : public CountryFixture {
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

// What deals bring a partner is its average income less what it made and what convoys brought:
// - oil: 8 made, no history, so its day's income of 8 is the average: nothing bought, 90 % of
//   8 kept, 7.2;
// - energy: 3 given by deals: a shortfall of 3, kept as it is;
// - metal: 20 made, averaging 26: 6 bought, 90 % of 14 kept, 12.6;
// - rare materials: 2 made, averaging 5: 3 bought, more than the 2 to spare: 0;
// and with an average below what it made, the difference adds to the surplus: 10 oil made,
// averaging 4, 90 % of 16, 14.4.
TEST_F(TradeScanTest, APartnersTakingsComeFromItsAverageIncomeLessWhatItMade) {
  CVXAI& partner = Computer(9);
  partner.Account(ACC_PRODUCED, RESOURCE_OIL) = 8.0f;
  partner.Account(ACC_TRADE_OUT, RESOURCE_ENERGY) = 3.0f;
  partner.Account(ACC_PRODUCED, RESOURCE_METAL) = 20.0f;
  partner.m_IncomeHistory[RESOURCE_METAL].AddTail(26.0f);
  partner.Account(ACC_PRODUCED, RESOURCE_RARE_MATERIALS) = 2.0f;
  partner.m_IncomeHistory[RESOURCE_RARE_MATERIALS].AddTail(4.0f);
  partner.m_IncomeHistory[RESOURCE_RARE_MATERIALS].AddTail(6.0f);
  const float balance[] = {7.2f, -3.0f, 12.6f, 0.0f};
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    EXPECT_FLOAT_EQ(CAITraderMinister::PartnerBalance(partner, r), balance[r]);
  }
  CVXAI& other = Computer(10);
  other.Account(ACC_PRODUCED, RESOURCE_OIL) = 10.0f;
  other.m_IncomeHistory[RESOURCE_OIL].AddTail(4.0f);
  EXPECT_FLOAT_EQ(CAITraderMinister::PartnerBalance(other, RESOURCE_OIL), 14.4f);
}

// The country lacks 10 of every raw material and has nothing to spare, each worth 1: the trade
// is worth what the partner above sells, min(7.2, 10) oil and min(12.6, 10) metal, 17.2; its
// energy shortfall and its rare materials, all bought, add nothing. Lacking only energy and
// rare materials, nothing is bought; lacking only metal, 10.
TEST_F(TradeScanTest, OnlyTheLackingRawMaterialsAPartnerHasToSpareAreWeighed) {
  const struct {
    const char* name;
    bool lacking[4];
    float worth;
  } cases[] = {
      {"all four", {true, true, true, true}, 7.2f + 10.0f},
      {"energy and rare materials", {false, true, false, true}, 0.0f},
      {"metal", {false, false, true, false}, 10.0f},
      {"oil and rare materials", {true, false, false, true}, 7.2f},
  };
  CVXAI& c = Computer(8);
  CVXAI& partner = Computer(9);
  partner.Account(ACC_PRODUCED, RESOURCE_OIL) = 8.0f;
  partner.Account(ACC_TRADE_OUT, RESOURCE_ENERGY) = 3.0f;
  partner.Account(ACC_PRODUCED, RESOURCE_METAL) = 20.0f;
  partner.m_IncomeHistory[RESOURCE_METAL].AddTail(26.0f);
  partner.Account(ACC_PRODUCED, RESOURCE_RARE_MATERIALS) = 2.0f;
  partner.m_IncomeHistory[RESOURCE_RARE_MATERIALS].AddTail(5.0f);
  const float mod[] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    CAITraderMinister trader(*c.GetKing());
    for (float& need : trader.m_Need) need = 0.0f;
    for (int r = 0; r < 4; ++r) trader.m_Need[r] = test.lacking[r] ? 10.0f : 0.0f;
    EXPECT_FLOAT_EQ(trader.TradeWorth(partner, mod), test.worth);
  }
}

// A country both under embargo and waiting after declining is passed over before its wait is
// counted: 9 declined and is under embargo, 10 makes 30 metal. The country lacks 20 metal and
// has 10 oil to spare, every resource worth 1: 10 is chosen and 9's wait stays at 0. Lifted,
// the embargo lets the wait go on: 1.
TEST_F(TradeScanTest, AWaitingCountryUnderEmbargoIsPassedOverWithoutItsWaitCounted) {
  CVXAI& c = Computer(8);
  for (float& worth : c.m_pPreferences->m_Trade.m_ResourceValues) worth = 1.0f;
  c.m_Money = 1000.0f;
  Computer(9).Account(ACC_PRODUCED, RESOURCE_METAL) = 30.0f;
  Computer(10).Account(ACC_PRODUCED, RESOURCE_METAL) = 30.0f;
  CVXCountryList& embargo = c.m_pPreferences->m_Trade.m_Embargo;
  embargo.AddTail(9);
  CAITraderMinister trader(*c.GetKing());
  for (float& need : trader.m_Need) need = 0.0f;
  trader.m_Need[RESOURCE_METAL] = 20.0f;
  trader.m_Need[RESOURCE_OIL] = -10.0f;
  trader.AddDecliner(9);
  const CVXCountry* chosen = trader.ChoosePartner();
  EXPECT_EQ(chosen != nullptr ? chosen->GetCountryID() : 0, 10);
  ASSERT_EQ(trader.m_CoolDown.GetSize(), 1);
  EXPECT_EQ(trader.m_CoolDown.Head().Get()->value, 0);
  embargo.RemoveAll();
  chosen = trader.ChoosePartner();
  EXPECT_EQ(chosen != nullptr ? chosen->GetCountryID() : 0, 10);
  ASSERT_EQ(trader.m_CoolDown.GetSize(), 1);
  EXPECT_EQ(trader.m_CoolDown.Head().Get()->value, 1);
}

// The partner chosen is the best scoring the country can pay for: with every offer free, 9, 10
// and 11 make 30, 30 and 40 metal, the country lacking 20 and sparing 10 oil, each worth 1, so
// each scores 20 + 0.6 x 10 = 26 and 11 no more; 10 is the best at full efficiency, the others
// at half. Without money nobody is chosen however they score; with none to spare, 10.
TEST_F(TradeScanTest, TheBestScoringIsChosenOnlyWhenItsOfferIsAffordable) {
  const struct {
    const char* name;
    float money;
    int chosen;  // 0: none
  } cases[] = {
      {"in debt", -1.0f, 0},
      {"nothing to spare", 0.0f, 10},
      {"money", 100.0f, 10},
  };
  CVXAI& c = Computer(8);
  for (float& worth : c.m_pPreferences->m_Trade.m_ResourceValues) worth = 1.0f;
  const float made[] = {30.0f, 30.0f, 40.0f};
  const float efficiency[] = {0.5f, 1.0f, 0.5f};
  for (int i = 0; i < 3; ++i) {
    Computer(9 + i).Account(ACC_PRODUCED, RESOURCE_METAL) = made[i];
    c.m_TAEffectivity[9 + i] = efficiency[i];
  }
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    c.m_Money = test.money;
    CAITraderMinister trader(*c.GetKing());
    for (float& need : trader.m_Need) need = 0.0f;
    trader.m_Need[RESOURCE_METAL] = 20.0f;
    trader.m_Need[RESOURCE_OIL] = -10.0f;
    const CVXCountry* chosen = trader.ChoosePartner();
    EXPECT_EQ(chosen != nullptr ? chosen->GetCountryID() : 0, test.chosen);
  }
}

// Half away from zero, as the library rounds: the halves go outward, just below a half goes
// inward, and beyond 2^23, where every float is whole, the value itself.
TEST(ArmamentRoundingTest, ACountIsRoundedAsTheLibraryRoundsIt) {
  const struct {
    float x;
    int rounded;
  } cases[] = {
      {0.0f, 0},
      {-0.0f, 0},
      {0.5f, 1},
      {-0.5f, -1},
      {0.49999997f, 0},
      {-0.49999997f, 0},
      {1.5f, 2},
      {2.5f, 3},
      {-2.5f, -3},
      {2.4999998f, 2},
      {12.0f, 12},
      {7.75f, 8},
      {-7.25f, -7},
      {8388607.5f, 8388608},
      {-8388607.5f, -8388608},
      {8388608.0f, 8388608},
      {30000000.0f, 30000000},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.x);
    EXPECT_EQ(CAIArmamentMinister::RoundCount(test.x), test.rounded);
    EXPECT_EQ(CAIArmamentMinister::RoundCount(test.x), static_cast<int>(std::lround(test.x)));
  }
}

}  // namespace
