// The computer-player preferences: defaults, reading over earlier values, the country and
// province lists with their lookups, the technology block, the writer's order and round trips.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../script/ScriptTestSupport.h"
#include "../tools/GeneratedDataFolder.h"
#include "ai/Preferences.h"
#include "country/CountryDB.h"
#include "country/CountryInstall.h"
#include "script/Keywords.h"
#include "script/Script.h"

namespace {

// The framework makes a new `prefs` for each case, so a case starts from the defaults. The country
// table is shared by the suite, and the tags in the texts are turned into numbers through it.
class PreferencesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CLexer::InitTokens();
    // The tags come from the generated country table, through the countries' own reader.
    InstallCountryLinks();
    InGeneratedDataFolderOnce();
  }
  static void InGeneratedDataFolderOnce() {
    // Kept so that the process gets its working directory back after the table is read; later
    // cases build their paths from GeneratedDataFolder instead.
    const std::filesystem::path previous = std::filesystem::current_path();
    SetDataPath();
    std::filesystem::current_path(GeneratedDataFolder());
    std::string error;
    ASSERT_TRUE(CCountryDB::Init(error)) << error;
    std::filesystem::current_path(previous);
  }
  // The text is the inside of a file, without braces around it. Calls within one case build on
  // each other, since they read into the same object. The result must be 0 even for a text that is
  // empty or breaks off inside a list.
  void Read(const std::string& text) {
    MemoryParser parser(text);
    EXPECT_EQ(prefs.ParseFields(*parser), 0);
  }
  int Id(const char* tag) { return CCountryDB::TagToID(tag); }
  CVXPreferences prefs;
};

}  // namespace

TEST_F(PreferencesTest, AFileWithoutStatementsLeavesTheDefaults) {
  Read("# nothing but a comment\n");
  EXPECT_FALSE(prefs.m_Switch);
  EXPECT_EQ(prefs.m_War, 50);
  EXPECT_EQ(prefs.m_StratRedeployThreshold, 5);
  EXPECT_EQ(prefs.m_ClaimAcceptance, 0);
  EXPECT_FLOAT_EQ(prefs.m_Reinforcement, 0.1f);
  EXPECT_FLOAT_EQ(prefs.m_Upgrading, 0.1f);
  EXPECT_FLOAT_EQ(prefs.m_Desperation, 0.3f);
  EXPECT_FLOAT_EQ(prefs.m_MaxRedeploying, 0.25f);
  EXPECT_FLOAT_EQ(prefs.m_Neutrality, 0.0f);
  EXPECT_FLOAT_EQ(prefs.m_MaxFrontRatio, 4.0f);
  EXPECT_FLOAT_EQ(prefs.m_MaxGarrisonProp, 0.2f);
  EXPECT_FLOAT_EQ(prefs.m_MinGarrisonProp, 0.1f);
  EXPECT_FLOAT_EQ(prefs.m_ExpForceRatio, 0.66f);
  for (float weight : prefs.m_AreaWeights) EXPECT_FLOAT_EQ(weight, 1.0f);
  EXPECT_TRUE(prefs.m_Targets.IsEmpty());
  EXPECT_FALSE(prefs.m_Ferocity);
}

// A list is replaced as a whole, but only when the text names it. The second reading leaves
// `befriend` out and ENG keeps its 1; the third names it with nothing inside, and that empties it.
TEST_F(PreferencesTest, ALaterFileReplacesOnlyWhatItNames) {
  Read("befriend = { ENG } war = 20");
  Read("war = 70");
  EXPECT_EQ(prefs.m_War, 70);
  EXPECT_EQ(prefs.GetBefriendVal(Id("ENG")), 1) << "the list the second file leaves out stays";
  Read("befriend = { }");
  EXPECT_EQ(prefs.GetBefriendVal(Id("ENG")), 0);
  EXPECT_TRUE(prefs.m_Befriend.IsEmpty());
}

TEST_F(PreferencesTest, CountryValueListsTakeATagAloneAsOneAndPassOverUnknownTags) {
  // The `combat` list is kept in m_Eradicate and asked through GetEradicateVal. Of the three
  // entries in `protect`, XYZ is dropped and two remain; GER stands alone and gets 1. In `combat`
  // both GER records are stored, but the lookup stops at the first and answers 10.
  Read("protect = { GER ITA = 30 XYZ } combat = { GER = 10 GER = 20 } resistance = { SOV = 2 }");
  EXPECT_EQ(prefs.GetProtectVal(Id("GER")), 1);
  EXPECT_EQ(prefs.GetProtectVal(Id("ITA")), 30);
  EXPECT_EQ(prefs.m_Protect.GetSize(), 2);
  EXPECT_EQ(prefs.GetProtectVal(Id("ENG")), 0);
  EXPECT_EQ(prefs.m_Eradicate.GetSize(), 2) << "a repeated tag is a second record";
  EXPECT_EQ(prefs.GetEradicateVal(Id("GER")), 10) << "the first record answers";
  EXPECT_EQ(prefs.GetResistVal(Id("SOV")), 2);
  EXPECT_EQ(prefs.GetResistVal(Id("GER")), 0);
}

TEST_F(PreferencesTest, TargetsKeepOnlyProvincesOfTheTable) {
  // Provinces 0 and 2608 both lie outside the table and are dropped with their values, so the
  // record for 17 becomes the head of the list.
  Read("target = { 0 = 50 2608 = 10 17 = 5 }");
  ASSERT_EQ(prefs.m_Targets.GetSize(), 1);
  EXPECT_EQ(prefs.m_Targets.Head().Get()->province, 17);
  EXPECT_EQ(prefs.m_Targets.Head().Get()->value, 5);
}

TEST_F(PreferencesTest, TheMaxFrontRatioOfACountryComesBeforeTheGeneralOne) {
  // The general ratio comes last in the text and still does not displace FRA's own 2.5: the lookup
  // asks the list first. GER has no record and gets the general 3.
  Read("max_front_ratios = { FRA = 2.5 XYZ = 9 } max_front_ratio = 3");
  EXPECT_FLOAT_EQ(prefs.GetMaxFrontRatio(Id("FRA")), 2.5f);
  EXPECT_FLOAT_EQ(prefs.GetMaxFrontRatio(Id("GER")), 3.0f);
  EXPECT_EQ(prefs.m_MaxFrontRatios.GetSize(), 1) << "an unknown tag is passed over";
}

TEST_F(PreferencesTest, OnlyTheWordYesIsTrue) {
  const struct {
    // The quoted word is a string and not the keyword, so it counts as false. Its place after
    // `yes` matters: `prefs` is shared by the rows, so the last row shows that a value other than
    // `yes` clears a switch that was set. The rows before it start from false anyway.
    const char* value;
    bool set;
  } cases[] = {{"no", false}, {"1", false}, {"yes", true}, {"\"yes\"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Read(std::string("switch = ") + c.value + " ferocity = " + c.value);
    EXPECT_EQ(prefs.m_Switch, c.set);
    EXPECT_EQ(prefs.m_Ferocity, c.set);
  }
}

TEST_F(PreferencesTest, TechnologyWeightsAreWholeNumbersAndListsAreTechnologyIds) {
  // The weight 2.9 becomes 2: the fraction is cut off, not rounded. `infantry` is area 0 and
  // `air_doctrines` area 8; area 1 is not named and keeps its default of 1.
  Read(
      "technology = { infantry = 2.9 air_doctrines = 3 endgoal = { 1010 1020 } ignore = { 2010 } }"
      " war = 60");
  EXPECT_FLOAT_EQ(prefs.m_AreaWeights[0], 2.0f);
  EXPECT_FLOAT_EQ(prefs.m_AreaWeights[8], 3.0f);
  EXPECT_FLOAT_EQ(prefs.m_AreaWeights[1], 1.0f);
  ASSERT_EQ(prefs.m_EndGoals.GetSize(), 2);
  EXPECT_EQ(prefs.m_EndGoals.Head().Get().number, 1010u);
  // The text gives bare numbers; the reader adds the technology type to make full ids of them.
  EXPECT_EQ(prefs.m_EndGoals.Head().Get().type, static_cast<uint32_t>(ID_TECHNOLOGY));
  EXPECT_EQ(prefs.m_Ignored.GetSize(), 1);
  EXPECT_EQ(prefs.m_War, 60) << "the block's brace ends it, not the file";
}

// The end of the text closes whatever is still open. FRA = 4 is the very last thing read and is
// kept all the same. The second text breaks off one level deeper, inside the technology block, and
// keeps both the value before the block and the one within it.
TEST_F(PreferencesTest, AFileEndingInsideAListKeepsWhatWasRead) {
  Read("war = 65 befriend = { ENG FRA = 4");
  EXPECT_EQ(prefs.m_War, 65);
  EXPECT_EQ(prefs.GetBefriendVal(Id("FRA")), 4);
  CVXPreferences other;
  MemoryParser parser("neutrality = 5 technology = { infantry = 4");
  other.ParseFields(*parser);
  EXPECT_FLOAT_EQ(other.m_Neutrality, 5.0f);
  EXPECT_FLOAT_EQ(other.m_AreaWeights[0], 4.0f);
}

TEST_F(PreferencesTest, UnknownKeysStopTheReadingAndTheBomberBlockIsNotKept) {
  EXPECT_NE(AssertionOf([&] { Read("war = 1 hurry = yes"); }).find("ai-prefs : Unexpected field"),
            std::string::npos);
  // An unknown area is reported under the same name as an unknown key at the top level, so the
  // message does not tell the two apart.
  EXPECT_NE(
      AssertionOf([&] { Read("technology = { tanks = 3 }"); }).find("ai-prefs : Unexpected field"),
      std::string::npos);
  CVXPreferences fresh;
  // The reader takes the bomber block without complaint and goes on to `war`, but GetKeptBlock has
  // nothing for it afterwards and the writer puts out no key for it.
  MemoryParser parser("bomber = { adjacency = 1.0 } war = 55");
  fresh.ParseFields(*parser);
  EXPECT_EQ(fresh.m_War, 55);
  EXPECT_EQ(fresh.GetKeptBlock(CVXPreferences::BLOCK_BOMBER), nullptr);
  // Only the keys are compared. The values may differ, because `prefs` went through the two
  // broken-off readings above while `fresh` has a war of 55.
  EXPECT_EQ(TopLevelKeys(Written(fresh.GetScript())), TopLevelKeys(Written(prefs.GetScript())));
}

TEST_F(PreferencesTest, ADefaultObjectIsWrittenInTheWritersOrder) {
  const std::string text = Written(prefs.GetScript());
  // The order is part of what is tested, since the vectors are compared element by element. Empty
  // lists such as `target` and a `claim_acceptance` of 0 are left out, but `max_front_ratios` and
  // `exp_force_ratios` are written even when they hold nothing.
  const std::vector<std::string> expected = {
      "switch",
      "flags",
      "max_front_ratio",
      "max_front_ratios",
      "max_garrison_prop",
      "min_garrison_prop",
      "neutrality",
      "war",
      "ferocity",
      "reinforcement",
      "upgrading",
      "desperation",
      "strat_redeploy_threshold",
      "max_redeploying",
      "exp_force_ratio",
      "exp_force_ratios",
      "admiral",
      "trade",
      "tech_sharing",
      "invasion",
      "air_marshal",
      "garrison",
      "military",
      "front",
      "construction",
      "technology",
      "leader_ratio",
  };
  EXPECT_EQ(TopLevelKeys(text), expected) << text;
  EXPECT_NE(text.find("switch = no"), std::string::npos);
  // Ratios are written with four decimals and war as a whole number, so the text of a value
  // depends on its type.
  EXPECT_NE(text.find("max_front_ratio = 4.0000"), std::string::npos);
  EXPECT_NE(text.find("exp_force_ratio = 0.6600"), std::string::npos);
  EXPECT_NE(text.find("war = 50"), std::string::npos);
}

TEST_F(PreferencesTest, FilledListsAreWrittenInTheirPlaces) {
  // The statements are deliberately in another order than the writer's: `claim_acceptance` is read
  // first here but written behind `demand_claims`. The order in the output thus comes from the
  // writer and not from the text read.
  Read(
      "claim_acceptance = 7 liberate = { HOL } no_exp_forces_to = { JAP } demand_claims = { POL }"
      " target = { 19 = 20 } befriend = { ENG = 3 } protect = { FRA } resistance = { SOV = 2 }"
      " combat = { POL = 30 } exp_force_ratios = { ITA = 0.5 }");
  // Nine keys join the 27 of a default object, which makes 36. Eight stand between
  // `max_redeploying` and `exp_force_ratio`, and `no_exp_forces_to` follows `exp_force_ratios`.
  const std::vector<std::string> expected = {
      "switch",
      "flags",
      "max_front_ratio",
      "max_front_ratios",
      "max_garrison_prop",
      "min_garrison_prop",
      "neutrality",
      "war",
      "ferocity",
      "reinforcement",
      "upgrading",
      "desperation",
      "strat_redeploy_threshold",
      "max_redeploying",
      "combat",
      "resistance",
      "protect",
      "befriend",
      "demand_claims",
      "claim_acceptance",
      "liberate",
      "target",
      "exp_force_ratio",
      "exp_force_ratios",
      "no_exp_forces_to",
      "admiral",
      "trade",
      "tech_sharing",
      "invasion",
      "air_marshal",
      "garrison",
      "military",
      "front",
      "construction",
      "technology",
      "leader_ratio",
  };
  EXPECT_EQ(TopLevelKeys(Written(prefs.GetScript())), expected);
}

TEST_F(PreferencesTest, WritingAndReadingBackGivesTheSameBytes) {
  const std::string file = (GeneratedDataFolder() / "ai" / "default.ai").string();
  // Opened in binary so that the reader gets the line ends just as they are in the file.
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  std::stringstream bytes;
  bytes << in.rdbuf();
  Read(bytes.str());
  EXPECT_EQ(prefs.m_War, 50);
  EXPECT_FLOAT_EQ(prefs.m_AreaWeights[0], 2.0f);
  EXPECT_EQ(prefs.GetBefriendVal(Id("FRA")), 20);
  EXPECT_EQ(prefs.GetKeptBlock(CVXPreferences::BLOCK_ADMIRAL), nullptr) << "read into its own";
  // The comparison is between two written texts, not with the file itself, whose layout and order
  // may be different. Reading the first text and writing it again must change nothing.
  const std::string first = Written(prefs.GetScript());
  CVXPreferences again;
  // The written text has braces around it, but ParseFields expects to start inside them. Cutting
  // just behind the first brace does that, and the closing brace at the end finishes the reading.
  MemoryParser parser(first.substr(first.find('{') + 1));
  again.ParseFields(*parser);
  EXPECT_EQ(Written(again.GetScript()), first);
  // `again` has seen only the written text, so the flag must have gone through the writer and
  // back.
  EXPECT_TRUE(again.m_Flags.IsFlagSet("generated"));
}

TEST_F(PreferencesTest, ConstructionModesAndTheirWords) {
  const struct {
    VLTConstructionMode mode;
    CVXTokenType word;
  } cases[] = {
      {CM_YES, KW_YES}, {CM_NO, KW_NO}, {CM_ATWAR, KW_ATWAR}, {CM_NOT_ATWAR, KW_NOT_ATWAR}};
  // Each pair is checked in both directions, so the two functions have to stay inverse to each
  // other when a mode is added.
  for (const auto& c : cases) {
    EXPECT_EQ(CVXPreferences::GetCMToken(c.mode), c.word);
    EXPECT_EQ(CVXPreferences::FindCMType(CToken(c.word, "")), c.mode);
  }
  // What lies outside the four pairs comes out as "no" both ways: the number 9 is no mode and
  // gives KW_NO, and KW_WAR is a keyword but no mode word and gives CM_NO.
  EXPECT_EQ(CVXPreferences::GetCMToken(static_cast<VLTConstructionMode>(9)), KW_NO);
  EXPECT_EQ(CVXPreferences::FindCMType(CToken(KW_WAR, "")), CM_NO);
}
