// The "front" and "invasion" blocks of the computer-player preferences: their defaults, values
// out of range, distribution words, lists replaced and kept in file order, and the writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../script/ScriptTestSupport.h"
#include "../tools/GeneratedDataFolder.h"
#include "ai/FrontPrefs.h"
#include "ai/InvasionPrefs.h"
#include "country/CountryDB.h"
#include "country/CountryInstall.h"
#include "script/Script.h"

namespace {

// Checks how the front and invasion blocks take their script text: which values are refused, which
// list entries are dropped and what the writer puts out. The tests often read several texts into
// the same block, so each check depends on the reads before it and their order matters. Tags are
// looked up in the country table, loaded once for the suite.
class BlocksTest : public ::testing::Test {
 protected:
  // The working directory is changed only while the country table loads, then restored for
  // whatever runs later in the same process.
  static void SetUpTestSuite() {
    CLexer::InitTokens();
    InstallCountryLinks();
    const std::filesystem::path previous = std::filesystem::current_path();
    SetDataPath();
    std::filesystem::current_path(GeneratedDataFolder());
    std::string error;
    ASSERT_TRUE(CCountryDB::Init(error)) << error;
    std::filesystem::current_path(previous);
  }
  // The block's statements, as the block reader takes them behind its opening brace.
  template <class Block>
  static void Read(Block& block, const std::string& text) {
    // The added brace ends the block, and a result of 0 means that the reader accepted it.
    MemoryParser parser(text + " }");
    EXPECT_EQ(block.ParseFields(*parser), 0);
  }
  static int Id(const char* tag) { return CCountryDB::TagToID(tag); }
};

TEST_F(BlocksTest, AFrontBlockKeepsItsDefaultsForWhatItDoesNotName) {
  VLTFrontPrefs front;
  Read(front, "");
  EXPECT_EQ(front.m_EnemyReinfDays, 6);
  EXPECT_EQ(front.m_Recklessness, 1);
  EXPECT_FLOAT_EQ(front.m_Occupied, 0.8f);
  EXPECT_FLOAT_EQ(front.m_Owned, 0.5f);
  EXPECT_FLOAT_EQ(front.m_BaseAttackOdds, 2.5f);
  EXPECT_EQ(front.m_DistribVsAI, DISTRIB_OP_DEFENSIVE);
  // A value out of range is ignored, not clamped: clamping would give 3 here and 0 for the -1
  // below. The upper bound 3 itself is accepted further down.
  Read(front, "recklessness = 7");
  EXPECT_EQ(front.m_Recklessness, 1) << "out of 0..3: kept";
  Read(front, "recklessness = -1");
  EXPECT_EQ(front.m_Recklessness, 1);
  Read(front, "recklessness = 3 base_attack_odds = 2.0");
  EXPECT_EQ(front.m_Recklessness, 3);
  EXPECT_FLOAT_EQ(front.m_BaseAttackOdds, 2.0f);
  EXPECT_FLOAT_EQ(front.m_MinAttackOdds, 1.0f) << "a second block changes only what it names";
}

TEST_F(BlocksTest, DistributionWordsAndLists) {
  VLTFrontPrefs front;
  struct Case {
    const char* word;
    VLTFrontDistribution mode;
  } cases[] = {{"reactive", DISTRIB_REACTIVE},   {"even", DISTRIB_EVEN},
               {"defensive", DISTRIB_DEFENSIVE}, {"op_defensive", DISTRIB_OP_DEFENSIVE},
               {"offensive", DISTRIB_OFFENSIVE}, {"sideways", DISTRIB_OFFENSIVE},
               {"2", DISTRIB_OFFENSIVE}};
  // All cases share one block, and the last one leaves it at offensive, which the written text is
  // checked for below.
  for (const Case& c : cases) {
    Read(front, std::string("distrib_vs_ai = ") + c.word);
    EXPECT_EQ(front.m_DistribVsAI, c.mode) << c.word;
  }
  // Duplicates are kept in file order, so GER holds 20 and then 40. The province ids 1 and 2607
  // are the outermost ones accepted.
  Read(front,
       "passivity = { GER = 20 GER = 40 XYZ = 5 } province_priorities = { 0 = 2.0 1 = 1.5 "
       "2607 = 0.5 2608 = 3.0 }");
  ASSERT_EQ(front.GetPassivity().GetSize(), 2) << "both entries kept, the unknown tag dropped";
  EXPECT_EQ(front.GetPassivity().Head().Get()->value, 20);
  ASSERT_EQ(front.GetProvincePriorities().GetSize(), 2) << "ids 0 and 2608 dropped";
  EXPECT_EQ(front.GetProvincePriorities().Head().Get()->province, 1);
  EXPECT_EQ(front.GetProvincePriorities().Tail().Get()->province, 2607);
  // Both lists stand in one text, so the second clears what the first has just stored: FRA is gone
  // and only ENG is left.
  Read(front, "enemy_handicap = { FRA = 30 } enemy_handicap = { ENG = 10 }");
  ASSERT_EQ(front.GetEnemyHandicap().GetSize(), 1) << "a second block replaces the first";
  EXPECT_EQ(front.GetEnemyHandicap().Head().Get()->country, Id("ENG"));
  // Written and read back: the same block.
  const std::string text = Written(front.GetScript());
  EXPECT_NE(text.find("distrib_vs_ai = offensive"), std::string::npos) << text;
  // No text in this test names recklessness, so the writer puts out the default too.
  EXPECT_NE(text.find("recklessness = 1"), std::string::npos);
  VLTFrontPrefs again;
  // The written text brings its own closing brace, so it goes straight to the parser without the
  // one that Read would add.
  MemoryParser parser(text.substr(text.find('{') + 1));
  again.ParseFields(*parser);
  EXPECT_EQ(Written(again.GetScript()), text);
}

TEST_F(BlocksTest, AnInvasionBlock) {
  CVXInvasionPrefs invasion;
  Read(invasion, "invasion = no");
  EXPECT_FALSE(invasion.m_Invasion);
  EXPECT_TRUE(invasion.m_HelpAllies) << "every other default stays";
  EXPECT_FLOAT_EQ(invasion.m_MaxDistance, 99999.0f);
  EXPECT_EQ(invasion.m_Redirect, CVXInvasionPrefs::REDIRECT_NEAREST);
  Read(invasion, "redirect = somewhere");
  EXPECT_EQ(invasion.m_Redirect, CVXInvasionPrefs::REDIRECT_NEAREST) << "no known word: unchanged";
  // Both records for 12 are stored and the one for province 0 is dropped, hence two. The look-up
  // returns the first match, 50 and not -5, and gives 0 for a province without a record.
  Read(invasion, "redirect = home target = { 12 = 50 12 = -5 0 = 3 }");
  EXPECT_EQ(invasion.m_Redirect, CVXInvasionPrefs::REDIRECT_HOME);
  EXPECT_EQ(invasion.m_Targets.GetSize(), 2);
  EXPECT_EQ(invasion.GetTargetVal(12), 50) << "the first record";
  EXPECT_EQ(invasion.GetTargetVal(13), 0);
  // Unlike the construction block, this one leaves out its empty lists. The key appears only once
  // the list has an entry, as the read of 4 and 9 shows.
  CVXInvasionPrefs fresh;
  const std::string text = Written(fresh.GetScript());
  EXPECT_EQ(text.find("staging_province"), std::string::npos) << text;
  EXPECT_EQ(text.find("target"), std::string::npos);
  Read(fresh, "staging_province = { 4 9 }");
  EXPECT_NE(Written(fresh.GetScript()).find("staging_province"), std::string::npos);
  EXPECT_TRUE(fresh.IsStagingProvince(9));
}

}  // namespace
