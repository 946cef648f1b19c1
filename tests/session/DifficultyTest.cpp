// The difficulty table and a country's modifier; the rules block.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "politics/Alliance.h"
#include "savefiles/Script.h"
#include "script/Parser.h"
#include "script/lexer.h"
#include "session/Difficulty.h"
#include "session/Global.h"
#include "session/Rules.h"
#include "session/Settings.h"
#include "tests/core/DataFolderFixture.h"

namespace {

// The modifiers and the country control are globals, so SetUp puts them in a known state before a
// test and TearDown clears the control and settings again.
class DifficultyTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // Cells that a test does not fill then add nothing to a modifier, so the expected sums need
    // just the rows named in the test.
    std::memset(CDifficulty::Mods, 0, sizeof CDifficulty::Mods);
    ClearCountryControl();
    gpSettings = new CSettings;
    // The setting picks the column of the table. At 2 the third value of a row counts, which is
    // why the tests below fill Mods[...][...][2].
    gpSettings->Record().difficulty = 2;
  }
  void TearDown() override {
    delete gpSettings;
    gpSettings = nullptr;
    std::memset(gCountryControl, 0, sizeof gCountryControl);
    DataFolderTest::TearDown();
  }
};

}  // namespace

TEST_F(DifficultyTest, GroupsSelectTheRowsThatFollow) {
  // A row holding a group name moves the rows after it to that group: AXIS leads to Mods[2],
  // NEUTRAL to Mods[5]. The category matches in lower case too, so "industry" under AXIS puts -3
  // in column 2.
  WriteFile("db/difficulty.csv",
            "KEY;0;1;2;3;4;\r\n"
            "INDUSTRY;1;2;3;4;5;\r\n"  // before the first group: HUMAN
            "AXIS;\r\n"
            "industry;-1;-2;-3;-4;-5;\r\n"
            "#;ignored;\r\n"
            "ORGANIZATION;7;7;7;7;7;\r\n"
            "EOF;\r\n"
            "NEUTRAL;\r\n"
            "COMBAT;9;9;x;9;9;\r\n");
  CDifficulty::Read();
  EXPECT_EQ(CDifficulty::Mods[0][DIFF_INDUSTRY][4], 5);
  EXPECT_EQ(CDifficulty::Mods[2][DIFF_INDUSTRY][2], -3);
  EXPECT_EQ(CDifficulty::Mods[2][DIFF_ORGANISATION][0], 7) << "ORGANIZATION fills ORGANISATION";
  EXPECT_EQ(CDifficulty::Mods[5][DIFF_COMBAT][1], 9) << "EOF ends nothing";
  EXPECT_EQ(CDifficulty::Mods[5][DIFF_COMBAT][2], 0) << "a word reads as 0";
}

// Without the file the table keeps what it held; the player is told which file is missing.
TEST_F(DifficultyTest, AMissingTableIsNamedAndTheModifiersKept) {
  // SetUp zeroed the table, so finding 15 again shows that the failed read did not clear it.
  CDifficulty::Mods[0][DIFF_INDUSTRY][2] = 15;
  ::testing::internal::CaptureStderr();
  CDifficulty::Read();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("db\\difficulty.csv is missing"), std::string::npos) << said;
  EXPECT_EQ(CDifficulty::Mods[0][DIFF_INDUSTRY][2], 15);
}

TEST_F(DifficultyTest, AnUnknownCategoryIsRefusedNotWrittenOverIndustry) {
  // INDUSTRI is one letter short of a known category. Were it taken for INDUSTRY, the cell checked
  // first would hold -90 instead of 10.
  WriteFile("db/difficulty.csv",
            "KEY;0;1;2;3;4;\r\n"
            "HUMAN;\r\n"
            "INDUSTRY;10;10;10;10;10;\r\n"
            "INDUSTRI;-90;-90;-90;-90;-90;\r\n"
            "RESEARCH;4;4;4;4;4;\r\n");
  CDifficulty::Read();
  EXPECT_EQ(CDifficulty::Mods[0][DIFF_INDUSTRY][2], 10);
  EXPECT_EQ(CDifficulty::Mods[0][DIFF_RESEARCH][2], 4) << "the row after the refused one is read";
}

TEST_F(DifficultyTest, TheModifierAddsTheControlAndSideRows) {
  // The cells are percentages. Country 3 is under human control and in the axis: 10 - 5 = 5, or
  // 0.05. Country 4 has neither: AI 20 plus neutral 1 gives 0.21.
  CDifficulty::Mods[0][DIFF_INDUSTRY][2] = 10;  // HUMAN
  CDifficulty::Mods[1][DIFF_INDUSTRY][2] = 20;  // AI
  CDifficulty::Mods[2][DIFF_INDUSTRY][2] = -5;  // AXIS
  CDifficulty::Mods[5][DIFF_INDUSTRY][2] = 1;   // NEUTRAL
  CDifficulty::Mods[0][DIFF_COMBAT][2] = -100;
  CDifficulty::Mods[2][DIFF_COMBAT][2] = -50;
  gCountryControl[3] = 1;
  CAxis axis;  // leaves the world state when it goes
  axis.AddParticipant(3);
  gGlobal.m_pAxis = &axis;
  EXPECT_FLOAT_EQ(CDifficulty::GetDiffMod(3, DIFF_INDUSTRY), 0.05f);
  EXPECT_FLOAT_EQ(CDifficulty::GetDiffMod(3, DIFF_COMBAT), -0.99f) << "-150 percent stops at -0.99";
  EXPECT_FLOAT_EQ(CDifficulty::GetDiffMod(4, DIFF_INDUSTRY), 0.21f)
      << "a computer country of no alliance";
  // Column 0 was left at zero, so the result drops from 0.05 to 0. The setting is read at the
  // call, not remembered from an earlier one.
  gpSettings->Record().difficulty = 0;
  EXPECT_FLOAT_EQ(CDifficulty::GetDiffMod(3, DIFF_INDUSTRY), 0.0f);
}

TEST_F(DifficultyTest, EachSideTakesItsOwnRowWhetherTheRowsDifferOrNot) {
  // The research rows of the four sides are equal; the industry rows differ in one side only.
  for (int side = 2; side <= 5; ++side) CDifficulty::Mods[side][DIFF_RESEARCH][2] = 4;
  // No country is under human control here, so this row is added to the side's row: 10 + 4 = 14
  // percent research for the four countries. For industry the comintern country gets 10 - 30 =
  // -20, the others 10 + 0.
  CDifficulty::Mods[1][DIFF_RESEARCH][2] = 10;  // AI
  CDifficulty::Mods[1][DIFF_INDUSTRY][2] = 10;
  CDifficulty::Mods[4][DIFF_INDUSTRY][2] = -30;  // COMINTERN
  CAxis axis;
  CAllies allies;
  CComintern comintern;
  axis.AddParticipant(3);
  allies.AddParticipant(4);
  comintern.AddParticipant(5);
  gGlobal.m_pAxis = &axis;
  gGlobal.m_pAllies = &allies;
  gGlobal.m_pComintern = &comintern;
  const struct {
    int country;
    float research, industry;
  } cases[] = {
      {3, 0.14f, 0.10f},   // axis
      {4, 0.14f, 0.10f},   // allies
      {5, 0.14f, -0.20f},  // comintern
      {6, 0.14f, 0.10f},   // of no faction
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(CDifficulty::GetDiffMod(c.country, DIFF_RESEARCH), c.research) << c.country;
    EXPECT_FLOAT_EQ(CDifficulty::GetDiffMod(c.country, DIFF_INDUSTRY), c.industry) << c.country;
  }
  // Without its faction the country takes the neutral row.
  gGlobal.m_pComintern = nullptr;
  // Country 5 is still a participant of the local object, but the side is looked up through
  // gGlobal. The sum changes from 10 - 30 to 10 + 0.
  EXPECT_FLOAT_EQ(CDifficulty::GetDiffMod(5, DIFF_INDUSTRY), 0.10f);
  gGlobal.m_pAxis = gGlobal.m_pAllies = nullptr;
}

TEST_F(DifficultyTest, RulesReadAndWriteTheirFourSwitches) {
  CLexer::InitTokens();
  WriteFile(
      "rules.txt",
      "rules = { production = no diplomacy = yes technology = no convoy = no other = yes }\n");
  CVXParser parser("rules.txt", "r");
  // The statement ends after "rules = {", so ParseFields starts inside the block and reads its
  // fields from there.
  ASSERT_EQ(parser.ParseSimpleStatement(), PARSE_STATEMENT);
  // The unknown field "other = yes" comes last, and the convoy switch before it still has to read
  // as off.
  CVXRules::ParseFields(parser);
  EXPECT_FALSE(CVXRules::_ProductionOn);
  EXPECT_TRUE(CVXRules::_DiplomacyOn);
  EXPECT_FALSE(CVXRules::_TechnologyOn);
  EXPECT_FALSE(CVXRules::_ConvoysOn);
  {
    // The writer lives in its own block so that it is destroyed, and the file closed, before
    // ReadFile opens it.
    CVXParser writer("out.txt", "w");
    CLScript* script = CVXRules::GetScript();
    // Taking a reference and releasing it after the write frees the tree, as TreeHolder does for a
    // scope.
    script->AddRef();
    script->Write(writer, 0);
    CLScript::Release(script);
  }
  const std::string text = ReadFile("out.txt");
  EXPECT_LT(text.find("production = no"), text.find("diplomacy = yes"));
  EXPECT_LT(text.find("diplomacy = yes"), text.find("technology = no"));
  EXPECT_LT(text.find("technology = no"), text.find("convoy = no"));
  // The switches are static and outlive the test, so they are turned on again for whatever runs
  // next.
  CVXRules::_ProductionOn = CVXRules::_DiplomacyOn = CVXRules::_TechnologyOn =
      CVXRules::_ConvoysOn = true;
}
