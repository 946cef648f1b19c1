// Trade deals: resources by kind, the description and the block.
#include "DiplomacyFixture.h"
#include "politics/TradeDeal.h"
#include "session/EventData.h"

namespace {

class TradeDealTest : public DiplomacyFixture {
 protected:
  void SetUp() override {
    DiplomacyFixture::SetUp();
    // The description is put together from these keys, so the tests give their own texts and know
    // the exact sentence. NEG_ONE opens a deal given once, NEG_TA a lasting agreement.
    const char* texts[][2] = {{"NEG_ONE", "We give once: "},  {"NEG_TA", "We agree: "},
                              {"NEG_NOTHING", "nothing"},     {"NEG_FOR", " for "},
                              {"RESOURCE_OIL", "oil"},        {"RESOURCE_MONEY", "money"},
                              {"RESOURCE_SUPPLY", "supplies"}};
    for (auto& t : texts) AddText(t[0], t[1]);
  }
};

TEST_F(TradeDealTest, ResourcesByKind) {
  CTradeDeal deal;
  EXPECT_FALSE(deal.m_bFlag);
  // A new deal has -1 in its id lists, which marks an unused place.
  EXPECT_EQ(deal.m_Ids[3][4], -1);
  deal.SetResource(RESOURCE_SUPPLIES, 3);
  // Kind 9 does not exist: setting it changes nothing, and asking for an unknown kind gives 0.
  deal.SetResource(9, 5);
  EXPECT_FLOAT_EQ(deal.GetResource(RESOURCE_SUPPLIES), 3);
  EXPECT_FLOAT_EQ(deal.m_Amounts[CTradeDeal::SUPPLIES], 3);
  EXPECT_FLOAT_EQ(deal.GetResource(6), 0);
  EXPECT_FLOAT_EQ(deal.GetResource(-1), 0);
}

TEST_F(TradeDealTest, TheDescriptionNamesWhatComesAndWhatGoes) {
  CTradeDeal deal;
  EXPECT_EQ(deal.DescribeResources(), "We give once: nothing for nothing.");
  // The sign decides the side: positive amounts stand before "for", negative ones after it and
  // without their sign. The order is fixed, so supplies come before oil although they were set
  // later.
  deal.SetResource(RESOURCE_OIL, 10);
  deal.SetResource(RESOURCE_MONEY, -5.5f);
  deal.SetResource(RESOURCE_SUPPLIES, 2);
  deal.m_Amounts[CTradeDeal::IC] = 4;  // not described
  deal.m_bFlag = true;
  EXPECT_EQ(deal.DescribeResources(), "We agree: 2.0 supplies, 10.0 oil for 5.5 money.");
}

TEST_F(TradeDealTest, TheEventFillsResourcesFlagAndLists) {
  // The braces set the rest of the event to zero, so only the fields filled in below carry
  // anything.
  CVXDiplomaticEventData data{};
  data.oil = 1;
  data.money = -2;
  data.supplies = 3;
  data.standing2 = 1;
  data.lists[2][1] = 77;
  CTradeDeal deal;
  // The event brings no manpower, and Init leaves such an amount as it was instead of clearing the
  // deal.
  deal.m_Amounts[CTradeDeal::MANPOWER] = 9;
  deal.Init(data);
  EXPECT_TRUE(deal.m_bFlag);
  EXPECT_FLOAT_EQ(deal.GetResource(RESOURCE_OIL), 1);
  EXPECT_FLOAT_EQ(deal.GetResource(RESOURCE_MONEY), -2);
  EXPECT_FLOAT_EQ(deal.GetResource(RESOURCE_SUPPLIES), 3);
  EXPECT_EQ(deal.m_Ids[2][1], 77);
  EXPECT_FLOAT_EQ(deal.m_Amounts[CTradeDeal::MANPOWER], 9);
}

TEST_F(TradeDealTest, TheBlockWritesAllTenAndReadsBack) {
  CTradeDeal deal;
  // Each amount differs, from 0 to 4.5, so two swapped keys would show. The one at index 0 is zero
  // and its key is still expected in the text.
  for (int i = 0; i < CTradeDeal::AMOUNT_COUNT; ++i)
    deal.m_Amounts[i] = 0.5f * static_cast<float>(i);
  const std::string bytes = BlockBytes(deal.GetScript());
  for (const char* key : {"oil", "supplies", "rare_materials", "metal", "energy", "money",
                          "transport", "escort", "ic", "manpower"})
    EXPECT_NE(bytes.find(key), std::string::npos) << key;
  EXPECT_LT(bytes.find("oil"), bytes.find("supplies"));
  CTradeDeal copy;
  BlockParser parser(bytes);
  copy.ParseFields(*parser);
  EXPECT_EQ(BlockBytes(copy.GetScript()), bytes);

  // A key missing from the text leaves its amount alone, so IC stays 7. The unknown colour block
  // is skipped together with its braces.
  CTradeDeal partial;
  partial.m_Amounts[CTradeDeal::IC] = 7;
  BlockParser noIc("{ oil = 2 colour = { red } }");
  partial.ParseFields(*noIc);
  EXPECT_FLOAT_EQ(partial.m_Amounts[CTradeDeal::IC], 7);
  EXPECT_FLOAT_EQ(partial.m_Amounts[CTradeDeal::OIL], 2);
}

}  // namespace
