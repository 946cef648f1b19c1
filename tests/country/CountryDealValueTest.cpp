// The worth of a proposed deal to the country asked, with values worked by hand from the rules:
// every unit of every resource worth 1, country 2 proposing to country 1, both of ideology 0.
#include <gtest/gtest.h>

#include "DiplomacyWorld.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "politics/TradeDeal.h"

using namespace fx;

namespace {

class DealValueTest : public DiplomacyWorld {
 protected:
  void SetUp() override {
    DiplomacyWorld::SetUp();
    for (int r = 0; r < RESOURCE_VALUE_COUNT; ++r) {
      savedValues_[r] = gGlobal.m_ResourceValueMods[r];
      gGlobal.m_ResourceValueMods[r] = 1.0f;
    }
    savedControl_[0] = gCountryControl[1];
    savedControl_[1] = gCountryControl[2];
    gCountryControl[1] = gCountryControl[2] = CONTROL_REMOTE;
    // The asked country lacks 10 metal a day and has 10 money a day to spare.
    C(1)->Account(ACC_IC_NEED, RESOURCE_METAL) = 10.0f;
    C(1)->Account(ACC_PRODUCED, RESOURCE_MONEY) = 10.0f;
  }
  void TearDown() override {
    for (int r = 0; r < RESOURCE_VALUE_COUNT; ++r) gGlobal.m_ResourceValueMods[r] = savedValues_[r];
    gCountryControl[1] = savedControl_[0];
    gCountryControl[2] = savedControl_[1];
    DiplomacyWorld::TearDown();
  }
  // What 1 makes of 2's deal: metal for 1, money from 1.
  int Value(float metal, float money, bool agreement = false) {
    CTradeDeal deal;
    deal.SetResource(RESOURCE_METAL, metal);
    deal.SetResource(RESOURCE_MONEY, -money);
    deal.m_bFlag = agreement;
    return C(2)->CalcDiploDealSweetness(C(1), deal);
  }

 private:
  float savedValues_[RESOURCE_VALUE_COUNT] = {};
  int32_t savedControl_[2] = {};
};

// Giving 100 money weighs 100 x (1 + 0.01 x 10) = 110; metal that is lacking counts in full.
TEST_F(DealValueTest, AOneTimeExchangeComparesGainWithCost) {
  const struct {
    float metal;
    int expected;
  } cases[] = {
      {110.0f, 100},  // gain equals cost: 2 x (1 - 0.5) x 100
      {82.5f, 50},
      {55.0f, 0},  // half the cost
      {40.0f, 0},  // below it: held at 0
  };
  for (const auto& c : cases) EXPECT_EQ(Value(c.metal, 100.0f), c.expected) << c.metal;
}

TEST_F(DealValueTest, NothingGainedIsRefusedAndNothingGivenAccepted) {
  EXPECT_EQ(Value(0.0f, 100.0f), 0);
  EXPECT_EQ(Value(10.0f, 0.0f), 100);
}

TEST_F(DealValueTest, MoreThanHalfOfAStockIsNeverGivenAway) {
  C(1)->m_Money = 1000.0f;
  EXPECT_EQ(Value(100000.0f, 501.0f), 0);
  EXPECT_EQ(Value(100000.0f, 500.0f), 100);
}

// A resource not lacking counts two thirds: 110 metal with no need gains 73.3 against 110.
TEST_F(DealValueTest, WhatIsNotLackingCountsLess) {
  C(1)->Account(ACC_IC_NEED, RESOURCE_METAL) = 0.0f;
  EXPECT_EQ(Value(110.0f, 100.0f), 33);
}

// Agreement: 20 metal a day against a lack of 10.5 covers 10 in full and 10 at 0.6 (16); 12
// money against a spare 10 costs 10 + 2 x 4 (18): 2 x (16 / 18 - 0.5) x 100 = 77.8.
TEST_F(DealValueTest, AnAgreementWeighsWhatItCoversAndWhatItStrains) {
  C(1)->Account(ACC_IC_NEED, RESOURCE_METAL) = 10.5f;
  EXPECT_EQ(Value(20.0f, 12.0f, true), 78);
}

// A proposer liked at 60 cuts the cost by 0.6 / 6: 99 metal then balances 110 money. Of another
// ideology class he counts 1 less.
TEST_F(DealValueTest, TheProposersRelationAndIdeologyWeighTheCost) {
  Rel(2, 1).SetValue(60.0f);
  EXPECT_EQ(Value(99.0f, 100.0f), 100);
  dw::SetIdeology(2, 7);  // communist: R = 0.6 - 1 = -0.4, the cost grows by 0.5 x 0.4
  // 99 against 110 x 1.2 = 132: 2 x (0.75 - 0.5) x 100 = 50.
  EXPECT_EQ(Value(99.0f, 100.0f), 50);
}

TEST_F(DealValueTest, ALandlockedProvinceOutOfReachIsWorthNothing) {
  CTradeDeal deal;
  deal.m_Ids[0][0] = EMPTY;  // nobody's, inland, bordering only country 2's B3
  EXPECT_EQ(C(2)->CalcDiploDealSweetness(C(1), deal), 0) << "no gain at all";
}

TEST_F(DealValueTest, AnAgreementOfTwoComputerCountriesWithTheirPuppetIsTaken) {
  gCountryControl[1] = gCountryControl[2] = CONTROL_COMPUTER;
  C(1)->m_pDiplomacy->m_Master = 2;
  EXPECT_EQ(Value(1.0f, 50.0f, true), 100) << "the puppet asked by its master";
  C(1)->m_pDiplomacy->m_Master = 0;
  C(2)->m_pDiplomacy->m_Master = 1;
  EXPECT_EQ(Value(1.0f, 50.0f, true), 100) << "the master asked by its puppet";
  C(2)->m_pDiplomacy->m_Master = 0;
  EXPECT_EQ(Value(1.0f, 50.0f, true), 0);
}

TEST_F(DealValueTest, NoEvaluatorNoValue) {
  CTradeDeal deal;
  EXPECT_EQ(C(2)->CalcDiploDealSweetness(nullptr, deal), 0);
}

}  // namespace
