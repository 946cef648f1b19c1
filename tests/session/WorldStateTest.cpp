// The world state's tables and databases, its save block and its daily bookkeeping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "core/Identity.h"
#include "savefiles/Script.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "script/lexer.h"
#include "session/Cheats.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/Rules.h"
#include "session/ScenarioInformation.h"
#include "session/SessionLinks.h"
#include "tests/core/DataFolderFixture.h"

namespace {

int TagToID(const char* tag) {
  static const std::map<std::string, int> ids = {{"ENG", 1}, {"GER", 3}, {"POL", 13}};
  auto found = ids.find(tag);
  return found == ids.end() ? 0 : found->second;
}

std::vector<SMinisterRow> gMinisters;
std::vector<std::string> gMinisterNames;
CMinister* MakeMinister(const SMinisterRow& row, bool* isNew) {
  gMinisters.push_back(row);
  gMinisterNames.push_back(row.name);
  *isNew = false;  // the test keeps the rows; nothing is owned by the database
  return nullptr;
}

std::vector<SLeaderRow> gLeaders;
std::vector<std::string> gLeaderPictures;
CVXLeader* MakeLeader(const SLeaderRow& row) {
  gLeaders.push_back(row);
  gLeaderPictures.push_back(row.picture);
  return nullptr;
}

std::vector<std::pair<int, int>> gCreatable;
void AddCreatable(int province, int country) { gCreatable.emplace_back(province, country); }

// The country code's reader of a creation block: the minimum list only.
void ReadCreation(int country, CVXParser& parser) {
  while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
    if (parser.GetKey().type == KW_MINIMUM && parser.GetValue().type == TOK_LBRACE)
      parser.ParseListValues(gGlobal.m_CountryCreation[country].m_Provinces1);
    else if (parser.GetValue().type == TOK_LBRACE)
      parser.SkipBlock();
  }
}

class WorldStateTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CLexer::InitTokens();
    gScriptLinks.TagToID = &TagToID;
    gMinisters.clear();
    gMinisterNames.clear();
    gLeaders.clear();
    gLeaderPictures.clear();
    gCreatable.clear();
  }
  void TearDown() override {
    gScriptLinks = CScriptLinks{};
    gSessionLinks = CSessionLinks{};
    for (CVXCountryCreationInfo& record : gGlobal.m_CountryCreation)
      record.m_Provinces1.RemoveAll();
    std::memset(gGlobal.m_EconomyVars, 0, sizeof gGlobal.m_EconomyVars);
    std::memset(gGlobal.m_CombatVars, 0, sizeof gGlobal.m_CombatVars);
    std::memset(gGlobal.m_ResearchVars, 0, sizeof gGlobal.m_ResearchVars);
    gGlobal.m_StartDate = CDate{};
    gGlobal.m_EndDate = CDate{};
    DataFolderTest::TearDown();
  }
};

}  // namespace

TEST_F(WorldStateTest, ModifierRowsKeepTheirPlaceWhateverTheSkippedRows) {
  std::string table = "name;t0;\r\n";
  for (int r = 0; r < 47; ++r) {
    std::string key = r == 1 ? "#" : r == 2 ? "EOF" : "m" + std::to_string(r);
    table += key;
    for (int t = 0; t < 30; ++t) table += ";" + std::to_string(r * 100 + t);
    table += ";\r\n";
  }
  WriteFile("db/units/modifiers.csv", table);
  gGlobal.ReadUnitModifiers();
  EXPECT_EQ(gGlobal.m_UnitModifiers[0][0], 0);
  EXPECT_EQ(gGlobal.m_UnitModifiers[29][0], 29);
  EXPECT_EQ(gGlobal.m_UnitModifiers[5][1], 0) << "a # row holds its row number";
  EXPECT_EQ(gGlobal.m_UnitModifiers[5][2], 0) << "an EOF row is skipped, not the end";
  EXPECT_EQ(gGlobal.m_UnitModifiers[5][3], 305);
  EXPECT_EQ(gGlobal.m_UnitModifiers[7][44], 4407) << "rows past the 45th are not read";
}

// The tables that keep a default when their file is missing say so, naming the file: the game
// runs on, but with no unit modifier and the resource values as they were.
TEST_F(WorldStateTest, AMissingTableIsNamedAndItsDefaultKept) {
  for (float& value : gGlobal.m_ResourceValueMods) value = 9;
  gGlobal.m_UnitModifiers[3][4] = 7;
  ::testing::internal::CaptureStderr();
  gGlobal.ReadResourceValues();
  gGlobal.ReadUnitModifiers();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("db\\resource_values.csv is missing"), std::string::npos) << said;
  EXPECT_NE(said.find("db\\units\\modifiers.csv is missing"), std::string::npos) << said;
  EXPECT_FLOAT_EQ(gGlobal.GetResourceValueMod(RESOURCE_OIL), 9.0f);
  EXPECT_EQ(gGlobal.m_UnitModifiers[3][4], 0) << "the table starts empty";
}

TEST_F(WorldStateTest, MiscListsStopAtTheirCapacity) {
  std::string research = "research = { 1, 2, 3, 4, 5, 6 }\n";
  WriteFile("db/misc.txt", "economy = { 0.5 2 }\ncombat = { 7 }\n" + research);
  gGlobal.ReadMisc();
  EXPECT_FLOAT_EQ(gGlobal.GetEconomyVar(0), 0.5f);
  EXPECT_FLOAT_EQ(gGlobal.GetEconomyVar(1), 2.0f);
  EXPECT_FLOAT_EQ(gGlobal.GetCombatVar(0), 7.0f);
  EXPECT_FLOAT_EQ(gGlobal.GetResearchVar(3), 4.0f);
  EXPECT_FLOAT_EQ(gGlobal.GetResearchVar(4), 0.0f) << "no index beyond the capacity";
  WriteFile("db/misc.txt", "weather = { 1 }\n");
  EXPECT_THROW(gGlobal.ReadMisc(), CReleaseAssertion);
  WriteFile("db/misc.txt", "}\n");
  EXPECT_THROW(gGlobal.ReadMisc(), CReleaseAssertion);
}

TEST_F(WorldStateTest, ResourceValuesSkipCommentsAndEndAtEOF) {
  for (float& value : gGlobal.m_ResourceValueMods) value = 9;
  WriteFile("db/resource_values.csv",
            "resource;value;\r\noil;1.5;\r\n#;x;\r\ncoal;4;\r\nmoney;2;\r\nEOF;\r\nmetal;3;\r\n");
  gGlobal.ReadResourceValues();
  EXPECT_FLOAT_EQ(gGlobal.GetResourceValueMod(RESOURCE_OIL), 1.5f);
  EXPECT_FLOAT_EQ(gGlobal.GetResourceValueMod(RESOURCE_MONEY), 2.0f);
  EXPECT_FLOAT_EQ(gGlobal.GetResourceValueMod(RESOURCE_METAL), 9.0f)
      << "after EOF nothing is read; values keep";
}

TEST_F(WorldStateTest, RevoltProvincesOutsideTheMapAreRefused) {
  gSessionLinks.ReadCreationInfo = &ReadCreation;
  gSessionLinks.AddCreatableCountry = &AddCreatable;
  WriteFile("db/revolt.txt", "POL = { minimum = { 12 7 } }\nXXX = { minimum = { 3 } }\n");
  gGlobal.ReadRevoltFile();
  ASSERT_EQ(gCreatable.size(), 3u);
  EXPECT_EQ(gCreatable[0], std::make_pair(12, 13));
  EXPECT_EQ(gCreatable[1], std::make_pair(7, 13));
  EXPECT_EQ(gCreatable[2], std::make_pair(3, 0)) << "an unknown tag reads into country 0";
  for (const char* bad : {"POL = { minimum = { 2608 } }\n", "POL = { minimum = { -1 } }\n"}) {
    gGlobal.m_CountryCreation[13].m_Provinces1.RemoveAll();
    WriteFile("db/revolt.txt", bad);
    EXPECT_THROW(gGlobal.ReadRevoltFile(), CReleaseAssertion) << bad;
  }
}

TEST_F(WorldStateTest, MinisterFilesAreReadInNameOrderAndOnlyTheirRulingAndReplacementRows) {
  gSessionLinks.MakeMinister = &MakeMinister;
  WriteFile("db/ministers/b.csv",
            "GER;Ruling Cabinet - Start;\r\n"
            "301;Head of State;Second;36;NS;dismal enigma;High;p;\r\n"
            ";A Cabinet 1938;\r\n"
            "302;Chief of Air;Skipped;1938;NS;x;High;p;\r\n"
            ";Replacements;\r\n"
            "303;Chief of Air;Third;100;NS;x;Low;p;\r\n");
  WriteFile("db/ministers/a.csv",
            "ENG;Ruling Cabinet - Start;\r\n"
            "101;Foreign Minister;First;1941;SD;x;Low;p;\r\n");
  WriteFile("db/ministers/c.txt", "GER;Ruling Cabinet - Start;\r\n999;x;Never;1;NS;x;Low;p;\r\n");
  WriteFile("db/ministers/d.csv", "GER;Shadow Cabinet;\r\n998;x;Never;1;NS;x;Low;p;\r\n");
  gGlobal.LoadMinisters();
  ASSERT_EQ(gMinisterNames, (std::vector<std::string>{"First", "Second", "Third"}));
  EXPECT_EQ(gMinisters[0].country, 1);
  EXPECT_EQ(gMinisters[0].position, 2);
  EXPECT_EQ(gMinisters[0].startYear, 1941);
  EXPECT_EQ(gMinisters[1].startYear, 1936);
  EXPECT_EQ(gMinisters[2].position, 9) << "\"Chief of Air\" is the air force's";
  EXPECT_EQ(gMinisters[2].section, 8);
  EXPECT_EQ(gMinisters[2].startYear, 100);
  WriteFile("db/ministers/e.csv", "GER;Ruling Cabinet - Start;\r\n;Shadow Royal Cabinet;\r\n");
  EXPECT_THROW(gGlobal.LoadMinisterDB("db/ministers/e.csv", -1), CReleaseAssertion);
}

TEST_F(WorldStateTest, LeaderRowsAreBoundedAndAForeignRowEndsACountrysRead) {
  gSessionLinks.MakeLeader = &MakeLeader;
  WriteFile("db/leaders/GER.csv",
            "header;\r\n"
            "Alpha;1;GER;1920;1930;1936;1940;0;5;3;4;30;2;1;a;1930;1960;\r\n"
            "Beta;2;GER;1920;1930;1936;1940;0;5;3;14;-5;2;7;b;1930;1960;\r\n"
            "Gamma;3;POL;1920;1930;1936;1940;0;5;3;1;0;2;0;c;1930;1960;\r\n"
            "Delta;4;GER;1920;1930;1936;1940;0;5;3;1;0;2;0;d;1930;1960;\r\n");
  gGlobal.LoadLeadersFor(3);
  ASSERT_EQ(gLeaders.size(), 2u);
  EXPECT_EQ(gLeaders[0].experience, 80) << "skill 4 raises experience 30 to 80";
  EXPECT_EQ(gLeaders[0].type, 1);
  EXPECT_EQ(gLeaderPictures[0], "gfx\\interface\\pics\\a.bmp");
  EXPECT_EQ(gLeaders[1].skill, 10);
  EXPECT_EQ(gLeaders[1].experience, 600);
  EXPECT_EQ(gLeaders[1].type, 0) << "type 7 is a general";
}

TEST_F(WorldStateTest, SubtractingInOrderAndEvenly) {
  float a[3] = {5, 5, 5};
  EXPECT_FLOAT_EQ(SubstractOrdered(a, 3, 7), 0);
  EXPECT_EQ((std::vector<float>{a[0], a[1], a[2]}), (std::vector<float>{0, 3, 5}));
  float b[2] = {1, 1};
  EXPECT_FLOAT_EQ(SubstractOrdered(b, 2, 5), 3);
  float c[3] = {1, 10, 10};
  EXPECT_NEAR(SubstractEvenly(c, 3, 9), 0, 1e-5);
  EXPECT_EQ((std::vector<float>{c[0], c[1], c[2]}), (std::vector<float>{0, 6, 6}));
  float d[2] = {1, 1};
  EXPECT_FLOAT_EQ(SubstractEvenly(d, 2, 5), 3);
  EXPECT_FLOAT_EQ(SubstractEvenly(d, 0, 5), 5);
  EXPECT_FLOAT_EQ(SubstractOrdered(d, 2, -1), -1);
}

TEST_F(WorldStateTest, CountryControlKeepsRebelsAndAliens) {
  gCountryControl[7] = 1;
  ClearCountryControl();
  EXPECT_EQ(gCountryControl[7], 0);
  EXPECT_EQ(gCountryControl[185], 4);
  EXPECT_EQ(gCountryControl[163], 5);
  ClearCountryControl();
  std::memset(gCountryControl, 0, sizeof gCountryControl);
}

TEST_F(WorldStateTest, TheEndReleasesTheScenarioInformationBeforeTheModels) {
  static bool informationGoneFirst;
  informationGoneFirst = false;
  gGlobal.m_pScenarioInformation = new CVXScenarioInformation;
  alignas(8) static char model[8];
  gGlobal.m_DivisionTemplates[0].AddTail(reinterpret_cast<CDivisionTemplate*>(model));
  gSessionLinks.DeleteModel = [](CDivisionTemplate*) {
    informationGoneFirst = gGlobal.m_pScenarioInformation == nullptr;
  };
  gGlobal.DeInit();
  EXPECT_TRUE(informationGoneFirst);
  EXPECT_TRUE(gGlobal.m_DivisionTemplates[0].IsEmpty());
}

// ---- The save block ----

namespace {

std::string WriteBlock() {
  CVXParser writer("block.txt", "w");
  CLScript* block = gGlobal.GetScript();
  CLSymbol* statement = new CLSymbol(KW_GLOBALDATA, block);
  statement->AddRef();
  statement->Write(writer, 0);
  CLScript::Release(statement);
  return "";
}

void ReadBlock(const char* file) {
  CVXParser parser(file, "r");
  ASSERT_EQ(parser.ParseSimpleStatement(), PARSE_STATEMENT);
  gGlobal.ParseFields(parser);
}

}  // namespace

TEST_F(WorldStateTest, TheSaveBlockReadsBackAsItWasWritten) {
  CVXScenarioInformation header;
  header.m_Saved = true;  // no person tables are loaded for a saved game
  gGlobal.m_pScenarioInformation = &header;
  WriteFile("scenario.txt",
            "globaldata = { startdate = { year = 1937 month = march day = 4 hour = 5 }\n"
            " enddate = { year = 1947 month = december day = 29 }\n"
            " rules = { convoy = no production = yes diplomacy = no technology = yes }\n"
            " desc = \"anything\" dormant_leaders = no }\n");
  ReadBlock("scenario.txt");
  EXPECT_EQ(gGlobal.m_StartDate.year, 1937);
  EXPECT_EQ(gGlobal.m_StartDate.month, 2);
  EXPECT_EQ(gGlobal.m_EndDate.day, 29);
  EXPECT_TRUE(CVXCheats::_isFantasy);
  EXPECT_FALSE(gGlobal.m_DormantLeaders);
  EXPECT_FALSE(CVXRules::_ConvoysOn);
  WriteBlock();
  const std::string first = ReadFile("block.txt");
  EXPECT_NE(first.find("desc = \"fantasy\""), std::string::npos);
  CVXRules::_ConvoysOn = CVXRules::_DiplomacyOn = true;
  CVXCheats::_isFantasy = false;
  ReadBlock("block.txt");
  WriteBlock();
  EXPECT_EQ(ReadFile("block.txt"), first);
  EXPECT_THROW(
      {
        WriteFile("bad.txt", "globaldata = { colour = red }\n");
        ReadBlock("bad.txt");
      },
      CReleaseAssertion);
  WriteFile("cut.txt", "globaldata = { startdate = { year = 1937 }\n");
  EXPECT_THROW(ReadBlock("cut.txt"), CReleaseAssertion) << "the end of the file inside the block";
  gGlobal.m_pScenarioInformation = nullptr;
  CVXRules::_ConvoysOn = CVXRules::_DiplomacyOn = true;
  CVXCheats::_isFantasy = false;
}

// ---- Trade deliveries ----

namespace {

float gStock[COUNTRY_COUNT][6];
float gFlows[COUNTRY_COUNT][6][3];
float GetResource(int country, int resource) { return gStock[country][resource]; }
void AddResource(int country, int resource, float amount) { gStock[country][resource] += amount; }
void AddFlow(int country, int resource, int account, float amount) {
  gFlows[country][resource][account] += amount;
}

class TradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(gStock, 0, sizeof gStock);
    std::memset(gFlows, 0, sizeof gFlows);
    gSessionLinks.GetResource = &GetResource;
    gSessionLinks.AddResource = &AddResource;
    gSessionLinks.AddTradeFlow = &AddFlow;
  }
  void TearDown() override { gSessionLinks = CSessionLinks{}; }
};

}  // namespace

TEST_F(TradeTest, ADealMovesWhatEachSideGivesTimesTheEfficiency) {
  gStock[3][RESOURCE_OIL] = 12;
  gStock[7][RESOURCE_MONEY] = 5;
  const float amounts[6] = {-10, 0, 0, 0, 5, 0};
  EXPECT_TRUE(DeliverTradeAgreement(3, 7, amounts, 0.8f));
  EXPECT_FLOAT_EQ(gStock[3][RESOURCE_OIL], 2);
  EXPECT_FLOAT_EQ(gStock[3][RESOURCE_MONEY], 4);
  EXPECT_FLOAT_EQ(gStock[7][RESOURCE_OIL], 8);
  EXPECT_FLOAT_EQ(gStock[7][RESOURCE_MONEY], 0);
  EXPECT_FLOAT_EQ(gFlows[3][RESOURCE_OIL][TRADE_OUT], 10);
  EXPECT_FLOAT_EQ(gFlows[7][RESOURCE_OIL][TRADE_IN], 8);
  EXPECT_FLOAT_EQ(gFlows[7][RESOURCE_MONEY][TRADE_VOLUME], 5);
}

TEST_F(TradeTest, ADealThatCannotBeHonouredInFullMovesNothing) {
  gStock[3][RESOURCE_OIL] = 9.5f;
  gStock[7][RESOURCE_MONEY] = 5;
  const float amounts[6] = {-10, 0, 0, 0, 5, 0};
  EXPECT_FALSE(DeliverTradeAgreement(3, 7, amounts, 1.0f));
  EXPECT_FLOAT_EQ(gStock[3][RESOURCE_OIL], 9.5f);
  EXPECT_FLOAT_EQ(gStock[7][RESOURCE_MONEY], 5);
}

TEST_F(TradeTest, TheWholeAmountIsCheckedAndMoved) {
  // 10.7 metal asked of a stock of 10: the deal is not honoured, nothing moves.
  gStock[3][RESOURCE_METAL] = 10;
  const float amounts[6] = {0, 0, -10.7f, 0, 0, 2.5f};
  gStock[7][RESOURCE_SUPPLIES] = 2.5f;
  EXPECT_FALSE(DeliverTradeAgreement(3, 7, amounts, 0.5f));
  EXPECT_FLOAT_EQ(gStock[3][RESOURCE_METAL], 10);
  EXPECT_FLOAT_EQ(gStock[7][RESOURCE_SUPPLIES], 2.5f);
  // With 10.7 in stock all of it goes: 10.7 x 0.5 = 5.35 arrives; the first country's volume
  // counts 10 whole units, the second's 2.5 as it stands.
  gStock[3][RESOURCE_METAL] = 10.7f;
  EXPECT_TRUE(DeliverTradeAgreement(3, 7, amounts, 0.5f));
  EXPECT_FLOAT_EQ(gStock[3][RESOURCE_METAL], 0);
  EXPECT_FLOAT_EQ(gStock[7][RESOURCE_METAL], 5.35f);
  EXPECT_FLOAT_EQ(gFlows[3][RESOURCE_METAL][TRADE_OUT], 10.7f);
  EXPECT_FLOAT_EQ(gFlows[7][RESOURCE_METAL][TRADE_IN], 5.35f);
  EXPECT_FLOAT_EQ(gFlows[3][RESOURCE_METAL][TRADE_VOLUME], 10);
  EXPECT_FLOAT_EQ(gStock[3][RESOURCE_SUPPLIES], 1.25f);
  EXPECT_FLOAT_EQ(gFlows[7][RESOURCE_SUPPLIES][TRADE_VOLUME], 2.5f);
}

// ---- Game start and the daily treaty check ----

namespace {

float gRelation[COUNTRY_COUNT][COUNTRY_COUNT];
bool gExists[COUNTRY_COUNT];
std::map<const CVXObj*, STreatyTerms> gTerms;
std::vector<std::string> gFlags;
std::vector<std::pair<int, const CVXObj*>> gTradeLists;

class BookkeepingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(gRelation, 0, sizeof gRelation);
    std::memset(gExists, 0, sizeof gExists);
    gTerms.clear();
    gFlags.clear();
    gTradeLists.clear();
    CSessionLinks& links = gSessionLinks;
    links.CountryExists = [](int id) { return gExists[id]; };
    links.RelationValue = [](int c, int t) { return gRelation[c][t]; };
    links.SetRelationValue = [](int c, int t, float v) { gRelation[c][t] = v; };
    links.TreatyTerms = [](CVXObj* treaty, STreatyTerms* terms) {
      auto found = gTerms.find(treaty);
      if (found == gTerms.end()) return false;
      *terms = found->second;
      return true;
    };
    links.SetRelationFlag = [](int c, int t, int flag, bool on) {
      if (on)
        gFlags.push_back(std::to_string(c) +
                         (flag == RELATION_TRADE ? " trades with " : " pact with ") +
                         std::to_string(t));
    };
    links.AtWar = [](int c, int t) { return c == 3 && t == 7; };
    links.AddTradeTreaty = [](int c, CVXObj* treaty) { gTradeLists.emplace_back(c, treaty); };
  }
  void TearDown() override {
    while (!gGlobal.m_Treaties.IsEmpty())
      gGlobal.m_Treaties.Delete(gGlobal.m_Treaties.Head().Get());
    gSessionLinks = CSessionLinks{};
  }

  CVXObj* Treaty(int kind, int first, int second) {
    CVXObj* treaty = new CVXObj("treaty");
    STreatyTerms terms;
    terms.kind = kind;
    terms.first = first;
    terms.second = second;
    gTerms[treaty] = terms;
    gGlobal.m_Treaties.AddTail(treaty);
    return treaty;
  }
};

}  // namespace

TEST_F(BookkeepingTest, AtGameStartEveryPairTakesTheHigherIdsValue) {
  for (int id : {3, 7, 185}) gExists[id] = true;
  gRelation[3][7] = 50;
  gRelation[7][3] = -20;
  gRelation[185][3] = 9;
  gRelation[3][185] = 1;
  CVXGenericEvent started(_CVXEVT_GAME_STARTED_, ALLID);
  gGlobal.Update(&started);
  EXPECT_FLOAT_EQ(gRelation[3][7], -20);
  EXPECT_FLOAT_EQ(gRelation[7][3], -20);
  EXPECT_FLOAT_EQ(gRelation[3][185], 1) << "the rebels are left out";
  EXPECT_FLOAT_EQ(gRelation[185][3], 9);
}

TEST_F(BookkeepingTest, TheDailyCheckDropsTreatiesThatNoLongerHold) {
  for (int id : {3, 7, 9}) gExists[id] = true;
  CVXObj* trade = Treaty(0, 3, 9);
  Treaty(1, 7, 9);
  Treaty(2, 3, 7);   // peace between countries at war
  Treaty(0, 3, 50);  // a country that does not exist
  CVXObj* peace = Treaty(2, 7, 9);
  gGlobal.ValidateTreaties();
  ASSERT_EQ(gGlobal.m_Treaties.GetSize(), 3);
  EXPECT_TRUE(gGlobal.m_Treaties.Contains(trade));
  EXPECT_TRUE(gGlobal.m_Treaties.Contains(peace));
  EXPECT_EQ(gFlags, (std::vector<std::string>{"3 trades with 9", "9 trades with 3", "7 pact with 9",
                                              "9 pact with 7"}));
  EXPECT_EQ(gTradeLists, (std::vector<std::pair<int, const CVXObj*>>{{3, trade}, {9, trade}}));
}
