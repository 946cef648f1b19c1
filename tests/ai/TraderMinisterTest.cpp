// The trade minister's reading of a partner worked by hand: all four raw materials' balances read
// at once, each from its own counters, and a scan that passes over a partner with nothing to
// sell without losing what the scan owes the others.
#include <gtest/gtest.h>

#include <cmath>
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

class TraderMinisterTest : public CountryFixture {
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

float Use(const CVXCountry& c, int r) {
  return r == RESOURCE_OIL ? c.GetTotalOilNeeded() : c.GetDailyNeed(r);
}

}  // namespace

// Every raw material at once, each with its own counters and its own entry of the free
// production (whose entries run oil, energy, rare materials, metal):
// - oil: 3 made; the units burn 6 of their own and 1 of allies', 4 in the territory: 3 - 4 = -1;
// - energy: 10 made, 6 turned into oil, 1 needed by the IC: 10 - 7 = 3, none bought: 2.7;
// - metal: 6 made, 2 bought, 2 taken by the free production, 2 needed: 8 - 4 = 4; of it 2
//   bought: 90 % of 2, 1.8;
// - rare materials: 2 given free, 3 given by deals: 2 - 3 = -1.
// The balances are the partner's own figures, bit for bit.
TEST_F(TraderMinisterTest, AllFourBalancesAreReadAtOnceEachFromItsOwnCounters) {
  CVXAI& partner = Computer(9);
  partner.Account(ACC_PRODUCED, RESOURCE_OIL) = 3.0f;
  partner.m_UnitConsumption[UACC_OWN_FUEL] = 6.0f;
  partner.m_UnitConsumption[UACC_ALLIED_FUEL] = 1.0f;
  partner.m_UnitConsumption[UACC_TERRITORY_FUEL] = 4.0f;
  partner.Account(ACC_PRODUCED, RESOURCE_ENERGY) = 10.0f;
  partner.Account(ACC_CONVERTED, RESOURCE_ENERGY) = -6.0f;
  partner.Account(ACC_IC_NEED, RESOURCE_ENERGY) = 1.0f;
  partner.Account(ACC_PRODUCED, RESOURCE_METAL) = 6.0f;
  partner.Account(ACC_TRADE_IN, RESOURCE_METAL) = 2.0f;
  partner.m_FreeProduction.m_Amounts[CTradeDeal::METAL] = -2.0f;
  partner.Account(ACC_IC_NEED, RESOURCE_METAL) = 2.0f;
  partner.m_FreeProduction.m_Amounts[CTradeDeal::RARE_MATERIALS] = 2.0f;
  partner.Account(ACC_TRADE_OUT, RESOURCE_RARE_MATERIALS) = 3.0f;
  const float raw[] = {-1.0f, 3.0f, 4.0f, -1.0f};
  const float balance[] = {-1.0f, 2.7f, 1.8f, -1.0f};
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const float plain = partner.GetDailyIncome(r) - Use(partner, r);
    EXPECT_EQ(plain, raw[r]);
    // A shortfall is the plain balance itself.
    if (plain < 0.0f) {
      EXPECT_EQ(CAITraderMinister::PartnerBalance(partner, r), plain);
    }
    EXPECT_FLOAT_EQ(CAITraderMinister::PartnerBalance(partner, r), balance[r]);
  }
}

// A partner with nothing at all has balances of +0, as its own figures give, and no surplus.
TEST_F(TraderMinisterTest, APartnerWithNothingBalancesAtZero) {
  CVXAI& partner = Computer(9);
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const float plain = partner.GetDailyIncome(r) - Use(partner, r);
    const float balance = CAITraderMinister::PartnerBalance(partner, r);
    EXPECT_EQ(balance, 0.0f);
    EXPECT_EQ(std::signbit(balance), std::signbit(plain));
    EXPECT_FALSE(std::signbit(balance));
  }
}

// A scan passes over a partner with none of the lacking metal to spare, yet counts its wait if
// it declined lately: 9 declined and makes no metal, 10 makes 30 metal (27 to spare). The
// country lacks 20 metal and has 10 oil to spare, every resource worth 1: 10 is chosen each
// time, 9's wait goes 0, 1, ... 10 over ten scans, and the eleventh lets it go.
TEST_F(TraderMinisterTest, APartnerWithNothingToSellStillHasItsWaitCounted) {
  CVXAI& c = Computer(8);
  for (float& worth : c.m_pPreferences->m_Trade.m_ResourceValues) worth = 1.0f;
  c.m_Money = 1000.0f;
  Computer(9);
  CVXAI& seller = Computer(10);
  seller.Account(ACC_PRODUCED, RESOURCE_METAL) = 30.0f;
  for (int id = 9; id <= 10; ++id) c.m_TAEffectivity[id] = 1.0f;
  CAITraderMinister trader(*c.GetKing());
  for (float& need : trader.m_Need) need = 0.0f;
  trader.m_Need[RESOURCE_METAL] = 20.0f;
  trader.m_Need[RESOURCE_OIL] = -10.0f;
  trader.AddDecliner(9);
  for (int scan = 1; scan <= 10; ++scan) {
    SCOPED_TRACE(scan);
    const CVXCountry* chosen = trader.ChoosePartner();
    EXPECT_EQ(chosen != nullptr ? chosen->GetCountryID() : 0, 10);
    ASSERT_EQ(trader.m_CoolDown.GetSize(), 1);
    EXPECT_EQ(trader.m_CoolDown.Head().Get()->value, scan);
  }
  const CVXCountry* chosen = trader.ChoosePartner();
  EXPECT_EQ(chosen != nullptr ? chosen->GetCountryID() : 0, 10);
  EXPECT_TRUE(trader.m_CoolDown.IsEmpty());
}

// A partner with nothing to sell is passed over whatever comes after it: neither is chosen when
// the later one sells nothing either, and the later one is chosen when it sells.
TEST_F(TraderMinisterTest, APartnerWithNothingToSellIsNeverChosen) {
  const struct {
    const char* name;
    float metalMade[2];  // the partners 9 and 10
    int chosen;          // 0: none
  } cases[] = {
      {"nobody sells", {0, 0}, 0},
      {"the later one sells", {0, 30}, 10},
      {"the first one sells", {30, 0}, 9},
  };
  CVXAI& c = Computer(8);
  for (float& worth : c.m_pPreferences->m_Trade.m_ResourceValues) worth = 1.0f;
  c.m_Money = 1000.0f;
  for (int id = 9; id <= 10; ++id) {
    Computer(id);
    c.m_TAEffectivity[id] = 1.0f;
  }
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    for (int i = 0; i < 2; ++i)
      CVXCountry::Get(9 + i)->Account(ACC_PRODUCED, RESOURCE_METAL) = test.metalMade[i];
    CAITraderMinister trader(*c.GetKing());
    for (float& need : trader.m_Need) need = 0.0f;
    trader.m_Need[RESOURCE_METAL] = 20.0f;
    trader.m_Need[RESOURCE_OIL] = -10.0f;
    const CVXCountry* chosen = trader.ChoosePartner();
    EXPECT_EQ(chosen != nullptr ? chosen->GetCountryID() : 0, test.chosen);
  }
}

// A player's country asked fewer than 14 days ago ends the scan with nobody chosen, even when it
// has nothing to sell and a later partner sells: 9 is a player's country making no metal, 10
// makes 30 metal. Asked on the day itself nobody is chosen; asked 30 days ago, 10 is.
TEST_F(TraderMinisterTest, APlayersCountryWithNothingToSellStillEndsTheScan) {
  const struct {
    const char* name;
    int month;  // of 1935 or 1936 when the player's country was asked last
    int year;
    int chosen;  // 0: none
  } cases[] = {
      {"asked today", 0, 1936, 0},
      {"asked 30 days ago", 11, 1935, 10},
  };
  CVXAI& c = Computer(8);
  for (float& worth : c.m_pPreferences->m_Trade.m_ResourceValues) worth = 1.0f;
  c.m_Money = 1000.0f;
  Make(9);
  CVXAI& seller = Computer(10);
  seller.Account(ACC_PRODUCED, RESOURCE_METAL) = 30.0f;
  for (int id = 9; id <= 10; ++id) c.m_TAEffectivity[id] = 1.0f;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    CDate asked{};
    asked.year = static_cast<int16_t>(test.year);
    asked.month = static_cast<int8_t>(test.month);
    c.m_DiplomaticSendDates[9] = asked;
    CAITraderMinister trader(*c.GetKing());
    for (float& need : trader.m_Need) need = 0.0f;
    trader.m_Need[RESOURCE_METAL] = 20.0f;
    trader.m_Need[RESOURCE_OIL] = -10.0f;
    const CVXCountry* chosen = trader.ChoosePartner();
    EXPECT_EQ(chosen != nullptr ? chosen->GetCountryID() : 0, test.chosen);
  }
}
