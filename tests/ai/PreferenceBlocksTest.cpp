// The trade, tech-sharing and leader-ratio blocks of the computer-player preferences: defaults,
// reading, unknown keys, the writer and round trips.
#include <gtest/gtest.h>

#include <string>

#include "../script/ScriptTestSupport.h"
#include "../tools/GeneratedDataFolder.h"
#include "ai/Preferences.h"
#include "country/CountryDB.h"
#include "country/CountryInstall.h"
#include "script/Script.h"

namespace {

// Google Test builds a new fixture object for each case, so `prefs` starts out with the
// constructor's defaults, while the country table behind the tags is loaded once for the whole
// suite. Two calls of Read in one case go into the same object, the second over what the first
// left.
class PreferenceBlocksTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CLexer::InitTokens();
    InstallCountryLinks();
    // CCountryDB::Init runs with the generated folder as working directory. That directory belongs
    // to the whole process, so the earlier one is put back for the cases that follow.
    const std::filesystem::path previous = std::filesystem::current_path();
    SetDataPath();
    std::filesystem::current_path(GeneratedDataFolder());
    std::string error;
    ASSERT_TRUE(CCountryDB::Init(error)) << error;
    std::filesystem::current_path(previous);
  }
  void Read(const std::string& text) {
    MemoryParser parser(text);
    prefs.ParseFields(*parser);
  }
  static int Id(const char* tag) { return CCountryDB::TagToID(tag); }
  CVXPreferences prefs;
};

TEST_F(PreferenceBlocksTest, TheDefaultsOfTheBlocks) {
  EXPECT_FLOAT_EQ(prefs.m_Trade.m_CancelDealThreshold, 4.0f);
  for (int r = 0; r < RESOURCE_COUNT; ++r)
    EXPECT_FLOAT_EQ(prefs.m_Trade.GetResourceValue(r), -1.0f);
  // Indexed by rank, not by type: the three numbers are the same for generals, admirals and air
  // leaders.
  const float ranks[3] = {0.03f, 0.05f, 0.2f};
  for (CVXLeaderType type : {LEADER_GENERAL, LEADER_ADMIRAL, LEADER_AIR})
    for (int rank = 0; rank < 3; ++rank)
      EXPECT_FLOAT_EQ(prefs.m_LeaderRatio.m_Ratio[type][rank], ranks[rank]);
  EXPECT_EQ(Written(prefs.m_TechSharing.GetScript()), Written(new CLSList))
      << "a default tech-sharing block writes an empty list";
}

TEST_F(PreferenceBlocksTest, FavouredCountriesAreReadAndUnknownTagsPassedOver) {
  // XXX is no tag of the table, so of the two favoured records one is kept. ITA has no record, and
  // its lookup answers 0.
  Read("trade = { favored = { GER = 20 XXX = 5 } embargo = { SOV } metal = 2.5 }");
  EXPECT_EQ(prefs.m_Trade.m_Favored.GetSize(), 1);
  EXPECT_EQ(prefs.m_Trade.GetFavoredVal(Id("GER")), 20);
  EXPECT_EQ(prefs.m_Trade.GetFavoredVal(Id("ITA")), 0);
  EXPECT_TRUE(prefs.m_Trade.m_Embargo.Contains(Id("SOV")));
  EXPECT_FLOAT_EQ(prefs.m_Trade.GetResourceValue(RESOURCE_METAL), 2.5f);
  // Here ITA stands without "= value" and is dropped, unlike in the `protect` list of the main
  // preferences, where a tag alone counts as 1.
  Read("tech_sharing = { prioritized = { 1010 = 30 1010 = 5 } not = { 2010 } favored = { ITA } }");
  EXPECT_EQ(prefs.m_TechSharing.GetPriorityVal(1010), 30) << "the first record counts";
  EXPECT_EQ(prefs.m_TechSharing.GetPriorityVal(1020), 0);
  EXPECT_TRUE(prefs.m_TechSharing.IsNeverGiven(2010));
  EXPECT_TRUE(prefs.m_TechSharing.m_Favored.IsEmpty()) << "a tag without a value is no statement";
}

TEST_F(PreferenceBlocksTest, AResourceValueOfMinusOneIsNotWrittenAndReadsBackAsItWas) {
  // -1 is also the default, so leaving `oil` out loses nothing: a fresh object that reads the text
  // still holds -1 for it.
  Read("trade = { oil = -1 money = 3 }");
  const std::string text = Written(prefs.m_Trade.GetScript());
  EXPECT_EQ(text.find("oil"), std::string::npos) << text;
  EXPECT_NE(text.find("money = 3.0000"), std::string::npos) << text;
  EXPECT_NE(text.find("cancel_deal_threshold = 4.0000"), std::string::npos) << text;
  CVXPreferences again;
  // The block's script is written without its key, so "trade = " goes in front to make a statement
  // the preferences can read.
  MemoryParser parser("trade = " + text);
  again.ParseFields(*parser);
  EXPECT_FLOAT_EQ(again.m_Trade.GetResourceValue(RESOURCE_OIL), -1.0f);
  EXPECT_FLOAT_EQ(again.m_Trade.GetResourceValue(RESOURCE_MONEY), 3.0f);
}

TEST_F(PreferenceBlocksTest, UnknownKeysStopTheTradeBlocksButNotTheLeaderRatio) {
  // `not` is a key of tech_sharing and `oil` one of trade. Swapping them shows that the two blocks
  // do not share their keys. The messages differ as well: trade reports as ai-prefs, tech_sharing
  // under a name of its own.
  EXPECT_NE(
      AssertionOf([&] { Read("trade = { not = { 1 } }"); }).find("ai-prefs : Unexpected field"),
      std::string::npos);
  EXPECT_NE(AssertionOf([&] {
              Read("tech_sharing = { oil = 1 }");
            }).find("ai-tech-sharing-prefs : Unexpected field"),
            std::string::npos);
  // A new object, because the readings into `prefs` were broken off by the assertions.
  CVXPreferences fresh;
  // `land_mj_general` is none of the nine rank keys. It is passed over with its value, so the
  // first general's rank stays at 0.03 and the two keys after it are still read.
  MemoryParser parser(
      "leader_ratio = { land_mj_general = 0.5 sea_admiral = 0.1 air_marshal = 0.4 } war = 60");
  fresh.ParseFields(*parser);
  EXPECT_FLOAT_EQ(fresh.m_LeaderRatio.m_Ratio[LEADER_ADMIRAL][1], 0.1f);
  EXPECT_FLOAT_EQ(fresh.m_LeaderRatio.m_Ratio[LEADER_AIR][0], 0.4f)
      << "inside the block air_marshal names the rank";
  EXPECT_FLOAT_EQ(fresh.m_LeaderRatio.m_Ratio[LEADER_GENERAL][0], 0.03f);
  EXPECT_EQ(fresh.m_War, 60) << "the reading goes on after the block";
}

TEST_F(PreferenceBlocksTest, TheLeaderRatioIsWrittenInItsOrder) {
  const std::string text = Written(prefs.m_LeaderRatio.GetScript());
  const char* keys[] = {"land_field_marshal", "land_general", "land_lt_general",
                        "sea_grand_admiral",  "sea_admiral",  "sea_vice_admiral",
                        "air_marshal",        "air_general",  "air_lt_General"};
  size_t at = 0;
  for (const char* key : keys) {
    // Searching from `at` makes the order count: a key standing before the previous one is not
    // found. The " = " ties the match to the end of the key, and the search is case-sensitive, so
    // the capital in `air_lt_General` matters.
    const size_t found = text.find(std::string(key) + " = ", at);
    ASSERT_NE(found, std::string::npos) << key << " in " << text;
    at = found + 1;
  }
}

}  // namespace
