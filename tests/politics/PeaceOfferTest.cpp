// Peace offers: score, new owners, the creation event's bounds and the block.
#include <cstring>
#include <vector>

#include "DiplomacyFixture.h"
#include "politics/PeaceOffer.h"
#include "session/EventData.h"

namespace {

using PeaceOfferTest = DiplomacyFixture;

// The score is worked out anew from the flags on each call, not added to the last one: puppet and
// access make 90, and disarm adds 50 for 140, where adding up would give 90 + 140 = 230. An offer
// with no terms counts as a white peace.
TEST_F(PeaceOfferTest, TermsWithoutProvincesScoreByTheirFlags) {
  CVXPeaceOffer offer;
  offer.CalculateScore();
  EXPECT_TRUE(offer.IsWhitePeace());
  offer.m_bPuppet = true;
  offer.m_bAccess = true;
  offer.CalculateScore();
  EXPECT_EQ(offer.m_Score, 90);
  offer.m_bDisarm = true;
  offer.CalculateScore();
  EXPECT_EQ(offer.m_Score, 140);
}

TEST_F(PeaceOfferTest, TheEventsPairsAreBoundedByTheBlockAndTheSlots) {
  // A block that claims 5 pairs but holds 2.
  std::vector<uint8_t> block(sizeof(CVXCreatePeaceOfferEventData) + 8, 0);
  // The event is laid over raw bytes because its pairs run on past the fixed fields, so its real
  // length is known only from the block.
  auto* data = reinterpret_cast<CVXCreatePeaceOfferEventData*>(block.data());
  data->fromCountry = 1;
  data->toCountry = 2;
  data->puppet = 1;
  data->count = 5;
  // Each pair is a province followed by its new owner: 100 goes to 3, and 200 to 4.
  const uint32_t pairs[4] = {100, 3, 200, 4};
  std::memcpy(block.data() + offsetof(CVXCreatePeaceOfferEventData, pairs), pairs, sizeof pairs);
  CVXPeaceOffer offer;
  // The byte size is passed along with the event so that the claimed 5 pairs can be cut to the 2
  // that fit.
  offer.SetFromEvent(*data, static_cast<int>(block.size()));
  EXPECT_EQ(offer.m_ProvinceCount, 2);
  EXPECT_EQ(offer.m_Provinces[1], 200);
  EXPECT_EQ(offer.m_NewOwners[1], 4);
  EXPECT_TRUE(offer.m_bPuppet);
  EXPECT_EQ(offer.m_From, 1);
  // A count beyond the slots fills the slots and no more.
  const size_t many = offsetof(CVXCreatePeaceOfferEventData, pairs) + 8 * 3000;
  // This block really has room for its 3000 pairs, so the number of slots is the only limit left.
  std::vector<uint8_t> big(many, 0);
  auto* bigData = reinterpret_cast<CVXCreatePeaceOfferEventData*>(big.data());
  bigData->count = 3000;
  CVXPeaceOffer full;
  full.SetFromEvent(*bigData, static_cast<int>(big.size()));
  EXPECT_EQ(full.m_ProvinceCount, PROVINCE_SLOTS);
  // A full offer refuses another province and says so by returning false.
  EXPECT_FALSE(full.AddProvince(5, 1));
}

TEST_F(PeaceOfferTest, TheBlockReadsBackAndOmitsAnEmptyProvinceList) {
  CVXPeaceOffer offer;
  offer.m_War = CVXID(4712, 9);
  offer.m_From = 3;
  offer.m_To = 2;
  offer.m_Type = 1;
  offer.m_Value = 2.5f;
  offer.m_bSeparateTo = true;
  std::string bytes = BlockBytes(offer.GetScript());
  EXPECT_EQ(bytes.find("provinces"), std::string::npos);
  EXPECT_EQ(bytes.find("newowners"), std::string::npos);
  // A province and its owner are added together, which keeps the two lists in step: m_NewOwners[1]
  // is the owner of m_Provinces[1].
  offer.AddProvince(120, 3);
  offer.AddProvince(121, 6);
  offer.m_bAnnexation = true;
  bytes = BlockBytes(offer.GetScript());
  CVXPeaceOffer copy;
  BlockParser parser(bytes);
  copy.ParseFields(*parser);
  EXPECT_EQ(copy.m_ProvinceCount, 2);
  EXPECT_EQ(copy.m_NewOwners[1], 6);
  EXPECT_EQ(copy.m_War, CVXID(4712, 9));
  // Comparing the bytes also covers the fields not checked one by one, such as the value 2.5 and
  // the two flags.
  EXPECT_EQ(BlockBytes(copy.GetScript()), bytes);
}

TEST_F(PeaceOfferTest, BadBlocksStopWithTheirMessages) {
  // Every entry is the valid id 5, so the reader can stop only at the count, one past the last
  // slot.
  std::string tooMany = "{ provinces = {";
  for (int i = 0; i < PROVINCE_SLOTS + 1; ++i) tooMany += " 5";
  tooMany += " } }";
  ExpectEachStops(
      {
          {"{ provinces = { 0 } }", "Illegal province id"},
          {"{ provinces = { 2608 } }", "Illegal province id"},
          {"{ provinces = { x } }", "Illegal province id"},
          {"{ provinces = 5 }", "No left curly"},
          {"{ newowners = { XYZ } }", "Illegal tag"},
          {"{ puppet = maybe }", "Illegal argument"},
          {"{ winner = GER }", "Peace : Unexpected field"},
          {"{ provinces = { 5", "the file ends"},
          {tooMany, "Too many provinces"},
          // Each province goes to the owner named in its place: without one the offer could not
          // be written again.
          {"{ provinces = { 5 6 } newowners = { GER } }", "a province without its new owner"},
          {"{ provinces = { 5 } }", "a province without its new owner"},
      },
      [](CVXParser& parser) {
        // Each block gets an offer of its own, so provinces read before one stop cannot affect the
        // next case.
        CVXPeaceOffer offer;
        offer.ParseFields(parser);
      });
}

}  // namespace
