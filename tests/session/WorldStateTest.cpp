// The world state's tables and databases, its save block and its daily bookkeeping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "core/Identity.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "military/DivisionTemplate.h"
#include "military/Leader.h"
#include "politics/Diplomacy.h"
#include "politics/Minister.h"
#include "politics/Treaty.h"
#include "savefiles/Script.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "script/lexer.h"
#include "session/Cheats.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/Rules.h"
#include "session/ScenarioInformation.h"
#include "tests/core/DataFolderFixture.h"

namespace {

// Takes the place of the tag lookup behind gScriptLinks. The ids the tests expect come from here:
// ENG 1, GER 3, POL 13, and 0 for a tag that is not in the table.
int TagToID(const char* tag) {
  static const std::map<std::string, int> ids = {{"ENG", 1}, {"GER", 3}, {"POL", 13}};
  auto found = ids.find(tag);
  return found == ids.end() ? 0 : found->second;
}

// The tests work on the one gGlobal of the process, so TearDown has to undo what a test loaded, or
// the next test would start from it.
class WorldStateTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CLexer::InitTokens();
    // Tags in the files become country ids through this link, so it must be set before a test
    // reads one.
    gScriptLinks.TagToID = &TagToID;
    CIdentity::TotalInit(NOID, 0);
  }
  void TearDown() override {
    // The objects in the databases go first, while the identity tables still stand.
    gGlobal.CleanupDB();
    CIdentity::TotalCleanup();
    // A fresh value takes the tests' own TagToID out again.
    gScriptLinks = CScriptLinks{};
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

// A cell holds row * 100 + column and is looked up as [column][row]: [5][3] is 305 and [7][44] is
// 4407. Rows 45 and 46 are in the file but past the 45 that are read.
TEST_F(WorldStateTest, ModifierRowsKeepTheirPlaceWhateverTheSkippedRows) {
  std::string table = "name;t0;\r\n";
  for (int r = 0; r < 47; ++r) {
    // Row 1 gets the key of a comment and row 2 that of an end marker. Their places in the table
    // stay 0, and row 3 does not move up to fill them.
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
  // The 9 here and the 7 below tell two outcomes apart: without a file the resource values keep
  // what they had, while the unit modifiers are cleared to 0.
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
  // Six values for a list that holds four: the fifth and sixth are dropped, and index 4 reads as
  // 0.
  std::string research = "research = { 1, 2, 3, 4, 5, 6 }\n";
  WriteFile("db/misc.txt", "economy = { 0.5 2 }\ncombat = { 7 }\n" + research);
  gGlobal.ReadMisc();
  EXPECT_FLOAT_EQ(gGlobal.GetEconomyVar(0), 0.5f);
  EXPECT_FLOAT_EQ(gGlobal.GetEconomyVar(1), 2.0f);
  EXPECT_FLOAT_EQ(gGlobal.GetCombatVar(0), 7.0f);
  EXPECT_FLOAT_EQ(gGlobal.GetResearchVar(3), 4.0f);
  EXPECT_FLOAT_EQ(gGlobal.GetResearchVar(4), 0.0f) << "no index beyond the capacity";
  // A list name the reader does not know stops it, and so does a closing brace with nothing open.
  WriteFile("db/misc.txt", "weather = { 1 }\n");
  EXPECT_THROW(gGlobal.ReadMisc(), CReleaseAssertion);
  WriteFile("db/misc.txt", "}\n");
  EXPECT_THROW(gGlobal.ReadMisc(), CReleaseAssertion);
}

TEST_F(WorldStateTest, ResourceValuesSkipCommentsAndEndAtEOF) {
  // A 9 found later marks a value that the file did not set.
  for (float& value : gGlobal.m_ResourceValueMods) value = 9;
  // The comment row has an x where a number would stand, and metal comes after EOF; neither row
  // may change a value.
  WriteFile("db/resource_values.csv",
            "resource;value;\r\noil;1.5;\r\n#;x;\r\ncoal;4;\r\nmoney;2;\r\nEOF;\r\nmetal;3;\r\n");
  gGlobal.ReadResourceValues();
  EXPECT_FLOAT_EQ(gGlobal.GetResourceValueMod(RESOURCE_OIL), 1.5f);
  EXPECT_FLOAT_EQ(gGlobal.GetResourceValueMod(RESOURCE_MONEY), 2.0f);
  EXPECT_FLOAT_EQ(gGlobal.GetResourceValueMod(RESOURCE_METAL), 9.0f)
      << "after EOF nothing is read; values keep";
}

TEST_F(WorldStateTest, RevoltProvincesOutsideTheMapAreLeftOut) {
  // Provinces 12 and 7 both lead to country 13. XXX is not in the tag table, so its province 3
  // must stay without an arising country.
  WriteFile("db/revolt.txt", "POL = { minimum = { 12 7 } }\nXXX = { minimum = { 3 } }\n");
  gGlobal.ReadRevoltFile();
  EXPECT_EQ(CVXCountry::GetArisingCountries(12), std::vector<int>{13});
  EXPECT_EQ(CVXCountry::GetArisingCountries(7), std::vector<int>{13});
  EXPECT_TRUE(CVXCountry::GetArisingCountries(3).empty())
      << "an unknown tag reads into country 0, which never arises";
  // The file is read again after the first pass gave country 13 two provinces. With its single new
  // one refused, the country must end with none, so a read does not add to what was there.
  for (const char* bad : {"POL = { minimum = { 2608 } }\n", "POL = { minimum = { -1 } }\n"}) {
    WriteFile("db/revolt.txt", bad);
    gGlobal.ReadRevoltFile();
    EXPECT_TRUE(gGlobal.m_CountryCreation[13].m_Provinces1.IsEmpty()) << bad;
  }
}

TEST_F(WorldStateTest, MinisterFilesAreReadInNameOrderAndOnlyTheirRulingAndReplacementRows) {
  // A heading in the second column governs the rows below it up to the next heading: Second is
  // read under the ruling cabinet, Skipped is passed over under the cabinet of 1938, and Third is
  // read under the replacements.
  WriteFile("db/ministers/b.csv",
            "GER;Ruling Cabinet - Start;\r\n"
            "301;Head of State;Second;36;NS;dismal enigma;High;p;\r\n"
            ";A Cabinet 1938;\r\n"
            "302;Chief of Air;Skipped;1938;NS;dismal enigma;High;p;\r\n"
            ";Replacements;\r\n"
            "303;Chief of Air;Third;100;NS;dismal enigma;Low;p;\r\n");
  // Written after b.csv yet read before it: First heads the list below, so the order follows the
  // file names and not the order in which the files were made.
  WriteFile("db/ministers/a.csv",
            "ENG;Ruling Cabinet - Start;\r\n"
            "101;Foreign Minister;First;1941;SD;dismal enigma;Low;p;\r\n");
  // Left out for its extension, while d.csv below is left out for its heading.
  WriteFile("db/ministers/c.txt",
            "GER;Ruling Cabinet - Start;\r\n999;x;Never;1;NS;dismal enigma;Low;p;\r\n");
  WriteFile("db/ministers/d.csv",
            "GER;Shadow Cabinet;\r\n998;x;Never;1;NS;dismal enigma;Low;p;\r\n");
  gGlobal.LoadMinisters();
  std::vector<CMinister*> made;
  std::vector<std::string> names;
  for (auto it = gGlobal.m_Ministers.Head(); !it.IsNone(); it = it.Next()) {
    made.push_back(it.Get());
    names.push_back(it.Get()->GetName());
  }
  // Asserted rather than expected, because the lines below index the three entries.
  ASSERT_EQ(names, (std::vector<std::string>{"First", "Second", "Third"}));
  EXPECT_EQ(made[0]->GetCountry(), 1);
  EXPECT_EQ(made[0]->GetPosition(), 2);
  EXPECT_EQ(made[0]->GetStartYear(), 1941);
  // A year of two digits counts from 1900, so 36 becomes 1936, while 1941 and 100 stay as written.
  EXPECT_EQ(made[1]->GetStartYear(), 1936);
  EXPECT_EQ(made[2]->GetPosition(), 9) << "\"Chief of Air\" is the air force's";
  EXPECT_TRUE(made[2]->GetCabinets().Contains(CABINET_REPLACEMENT));
  EXPECT_EQ(made[2]->GetStartYear(), 100);
  // The first heading is accepted; the second is refused and ends the read with an assertion.
  WriteFile("db/ministers/e.csv", "GER;Ruling Cabinet - Start;\r\n;Shadow Royal Cabinet;\r\n");
  EXPECT_THROW(gGlobal.LoadMinisterDB("db/ministers/e.csv", -1), CReleaseAssertion);
}

TEST_F(WorldStateTest, LeaderRowsAreBoundedAndAForeignRowEndsACountrysRead) {
  // The third column is the country. The POL of Gamma ends the read, so Delta is not made although
  // its row says GER. Beta has values out of bounds: its skill of 14 comes down to 10 and its type
  // 7 becomes 0.
  WriteFile("db/leaders/GER.csv",
            "header;\r\n"
            "Alpha;1;GER;1920;1930;1936;1940;0;5;3;4;30;2;1;a;1930;1960;\r\n"
            "Beta;2;GER;1920;1930;1936;1940;0;5;3;14;-5;2;7;b;1930;1960;\r\n"
            "Gamma;3;POL;1920;1930;1936;1940;0;5;3;1;0;2;0;c;1930;1960;\r\n"
            "Delta;4;GER;1920;1930;1936;1940;0;5;3;1;0;2;0;d;1930;1960;\r\n");
  gGlobal.LoadLeadersFor(3);
  std::vector<CVXLeader*> made;
  for (auto it = gGlobal.m_Leaders.Head(); !it.IsNone(); it = it.Next()) made.push_back(it.Get());
  ASSERT_EQ(made.size(), 2u);
  EXPECT_FLOAT_EQ(made[0]->experience, 80) << "skill 4 raises experience 30 to 80";
  EXPECT_EQ(made[0]->GetType(), 1);
  EXPECT_STREQ(made[0]->GetPictureName(), "gfx\\interface\\pics\\a.bmp");
  EXPECT_EQ(made[1]->skill, 10);
  // The skill sets a floor for the experience here too: the -5 of the row is raised to 600 for
  // skill 10.
  EXPECT_FLOAT_EQ(made[1]->experience, 600);
  EXPECT_EQ(made[1]->GetType(), 0) << "type 7 is a general";
}

TEST_F(WorldStateTest, SubtractingInOrderAndEvenly) {
  float a[3] = {5, 5, 5};
  // The first entry gives its 5 and the second the other 2. The result is the part that could not
  // be taken, here nothing.
  EXPECT_FLOAT_EQ(SubstractOrdered(a, 3, 7), 0);
  EXPECT_EQ((std::vector<float>{a[0], a[1], a[2]}), (std::vector<float>{0, 3, 5}));
  float b[2] = {1, 1};
  // The entries hold only 2 of the 5 asked for, so 3 are left over.
  EXPECT_FLOAT_EQ(SubstractOrdered(b, 2, 5), 3);
  float c[3] = {1, 10, 10};
  // An even share of 9 is 3, but the first entry has only 1. The missing 2 fall on the other two,
  // which give 4 each and keep 6. The sum is built from float shares, hence the tolerance.
  EXPECT_NEAR(SubstractEvenly(c, 3, 9), 0, 1e-5);
  EXPECT_EQ((std::vector<float>{c[0], c[1], c[2]}), (std::vector<float>{0, 6, 6}));
  float d[2] = {1, 1};
  EXPECT_FLOAT_EQ(SubstractEvenly(d, 2, 5), 3);
  // With no entries the whole amount comes back, and below a negative amount comes back unchanged.
  EXPECT_FLOAT_EQ(SubstractEvenly(d, 0, 5), 5);
  EXPECT_FLOAT_EQ(SubstractOrdered(d, 2, -1), -1);
}

TEST_F(WorldStateTest, CountryControlKeepsRebelsAndAliens) {
  // Entry 7 is set by hand to show that clearing resets it, while 185 and 163 get their fixed
  // values 4 and 5.
  gCountryControl[7] = 1;
  ClearCountryControl();
  EXPECT_EQ(gCountryControl[7], 0);
  EXPECT_EQ(gCountryControl[185], 4);
  EXPECT_EQ(gCountryControl[163], 5);
  ClearCountryControl();
  // ClearCountryControl leaves the 4 and the 5 behind, so the array is zeroed by hand for later
  // tests.
  std::memset(gCountryControl, 0, sizeof gCountryControl);
}

TEST_F(WorldStateTest, TheEndReleasesTheScenarioInformationBeforeTheModels) {
  // A struct declared inside a function cannot use its ordinary local variables, so the flag is
  // static. It is set again on the next line because a static keeps its value when the test is
  // repeated.
  static bool informationGoneFirst;
  informationGoneFirst = false;
  // DeInit releases this object and clears the pointer, and the cleared pointer is what the model
  // below looks for.
  gGlobal.m_pScenarioInformation = new CVXScenarioInformation;
  // A model that sees, when it goes, whether the scenario information went before it.
  struct WatchingModel : CLandDivisionTemplate {
    ~WatchingModel() override { informationGoneFirst = gGlobal.m_pScenarioInformation == nullptr; }
  };
  // The list takes the model over; DeInit destroys it there, which runs the destructor above.
  gGlobal.m_DivisionTemplates[0].AddTail(new WatchingModel);
  gGlobal.DeInit();
  EXPECT_TRUE(informationGoneFirst);
  EXPECT_TRUE(gGlobal.m_DivisionTemplates[0].IsEmpty());
}

// ---- The save block ----

namespace {

// Writes the save block of gGlobal to block.txt, replacing what an earlier call wrote. The writer
// goes out of scope on return, and callers then read the text from the file.
std::string WriteBlock() {
  CVXParser writer("block.txt", "w");
  CLScript* block = gGlobal.GetScript();
  // The block is wrapped in a globaldata statement, the form in which ReadBlock takes it back.
  CLSymbol* statement = new CLSymbol(KW_GLOBALDATA, block);
  // Takes the reference that Release gives back below.
  statement->AddRef();
  statement->Write(writer, 0);
  CLScript::Release(statement);
  return "";
}

// Reads the opening of the first statement, then feeds its fields straight into gGlobal, so a
// later call works on what the earlier one left. It returns void because the ASSERT macros of
// GoogleTest need that.
void ReadBlock(const char* file) {
  CVXParser parser(file, "r");
  ASSERT_EQ(parser.ParseSimpleStatement(), PARSE_STATEMENT);
  gGlobal.ParseFields(parser);
}

}  // namespace

TEST_F(WorldStateTest, TheSaveBlockReadsBackAsItWasWritten) {
  // Lives on the stack and is only lent to gGlobal, so the pointer has to be cleared before the
  // test ends and the fixture cleans up.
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
  // Months count from 0, so march is 2, while days are kept as written.
  EXPECT_EQ(gGlobal.m_StartDate.month, 2);
  EXPECT_EQ(gGlobal.m_EndDate.day, 29);
  EXPECT_TRUE(CVXCheats::_isFantasy);
  EXPECT_FALSE(gGlobal.m_DormantLeaders);
  EXPECT_FALSE(CVXRules::_ConvoysOn);
  WriteBlock();
  const std::string first = ReadFile("block.txt");
  // The text of desc is not kept: "anything" comes back as "fantasy".
  EXPECT_NE(first.find("desc = \"fantasy\""), std::string::npos);
  // These flags are turned away from what the file says, so equal text after the second read
  // proves that they were set from it.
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
  // These flags are statics of the rules and the cheats, which the fixture does not restore.
  CVXRules::_ConvoysOn = CVXRules::_DiplomacyOn = true;
  CVXCheats::_isFantasy = false;
}

// ---- Trade deliveries ----

namespace {

// Countries of the tests, made without a game; each knows every other as a relation.
class CountriesTest : public ::testing::Test {
 protected:
  // The treaties go first, while the countries they name still exist. The country lists hold
  // pointers to those treaties and are emptied without deleting anything, and the slot is set to
  // null so that the id counts as missing again.
  void TearDown() override {
    while (!gGlobal.m_Treaties.IsEmpty())
      gGlobal.m_Treaties.Delete(gGlobal.m_Treaties.Head().Get());
    for (int id : made_) {
      CVXCountry::_pCountry[id]->m_Treaties.RemoveAll();
      delete CVXCountry::_pCountry[id];
      CVXCountry::_pCountry[id] = nullptr;
    }
  }
  // Builds a country, enters it in the global table and notes its id for TearDown. An id may be
  // made once per test: a second call would lose the first country, and TearDown would meet an
  // empty slot on its second pass over the id.
  CVXCountry& Make(int id) {
    auto* country = new CVXCountry;
    country->Create(StaticID(ID_COUNTRY, static_cast<uint32_t>(id)));
    country->m_pDiplomacy->Init();
    CVXCountry::_pCountry[id] = country;
    made_.push_back(id);
    return *country;
  }
  // The id must have been made before, as the slot is read without a check.
  static CVXCountry& C(int id) { return *CVXCountry::_pCountry[id]; }
  static float Stock(int id, int resource) { return C(id).GetResource(resource); }
  // The last two arguments stand in the opposite order in Account, which takes the account before
  // the resource.
  static float Flow(int id, int resource, int account) { return C(id).Account(account, resource); }
  // Gives the relation itself, so tests change it in place. The country at the other end need not
  // exist: a test below sets a flag toward 50 before making it.
  static CVXDipRelation& Relation(int id, int toward) {
    return *C(id).m_pDiplomacy->GetRelation(toward);
  }

  std::vector<int> made_;
};

class TradeTest : public CountriesTest {
 protected:
  void SetUp() override {
    Make(3);
    Make(7);
  }
};

}  // namespace

TEST_F(TradeTest, ADealMovesWhatEachSideGivesTimesTheEfficiency) {
  C(3).AddResource(RESOURCE_OIL, 12);
  C(7).AddResource(RESOURCE_MONEY, 5);
  // A negative amount is given by the first country, a positive one by the second. Here 3 gives 10
  // oil and 7 gives 5 money, and at an efficiency of 0.8 there arrive 8 oil and 4 money.
  const float amounts[6] = {-10, 0, 0, 0, 5, 0};
  EXPECT_TRUE(DeliverTradeAgreement(3, 7, amounts, 0.8f));
  EXPECT_FLOAT_EQ(Stock(3, RESOURCE_OIL), 2);
  EXPECT_FLOAT_EQ(Stock(3, RESOURCE_MONEY), 4);
  EXPECT_FLOAT_EQ(Stock(7, RESOURCE_OIL), 8);
  EXPECT_FLOAT_EQ(Stock(7, RESOURCE_MONEY), 0);
  // The giver is booked for the full 10, the taker only for the 8 that arrived.
  EXPECT_FLOAT_EQ(Flow(3, RESOURCE_OIL, ACC_TRADE_OUT), 10);
  EXPECT_FLOAT_EQ(Flow(7, RESOURCE_OIL, ACC_TRADE_IN), 8);
  EXPECT_FLOAT_EQ(Flow(7, RESOURCE_MONEY, ACC_GIVEN_AWAY), 5);
}

TEST_F(TradeTest, ADealThatCannotBeHonouredInFullMovesNothing) {
  C(3).AddResource(RESOURCE_OIL, 9.5f);
  C(7).AddResource(RESOURCE_MONEY, 5);
  const float amounts[6] = {-10, 0, 0, 0, 5, 0};
  // Country 3 is short by 0.5 oil. Country 7 could pay its 5 money, but that must stay too, so
  // both sides have to be checked before either stock is touched.
  EXPECT_FALSE(DeliverTradeAgreement(3, 7, amounts, 1.0f));
  EXPECT_FLOAT_EQ(Stock(3, RESOURCE_OIL), 9.5f);
  EXPECT_FLOAT_EQ(Stock(7, RESOURCE_MONEY), 5);
}

TEST_F(TradeTest, TheWholeAmountIsCheckedAndMoved) {
  // 10.7 metal asked of a stock of 10: the deal is not honoured, nothing moves.
  C(3).AddResource(RESOURCE_METAL, 10);
  const float amounts[6] = {0, 0, -10.7f, 0, 0, 2.5f};
  C(7).AddResource(RESOURCE_SUPPLIES, 2.5f);
  EXPECT_FALSE(DeliverTradeAgreement(3, 7, amounts, 0.5f));
  EXPECT_FLOAT_EQ(Stock(3, RESOURCE_METAL), 10);
  EXPECT_FLOAT_EQ(Stock(7, RESOURCE_SUPPLIES), 2.5f);
  // With 10.7 in stock all of it goes: 10.7 x 0.5 = 5.35 arrives; the first country's volume
  // counts 10 whole units, the second's 2.5 as it stands.
  C(3).AddResource(RESOURCE_METAL, 0.7f);
  EXPECT_TRUE(DeliverTradeAgreement(3, 7, amounts, 0.5f));
  // 10 plus 0.7 added as floats need not be exactly 10.7, hence the tolerance.
  EXPECT_NEAR(Stock(3, RESOURCE_METAL), 0, 1e-5);
  EXPECT_FLOAT_EQ(Stock(7, RESOURCE_METAL), 5.35f);
  EXPECT_FLOAT_EQ(Flow(3, RESOURCE_METAL, ACC_TRADE_OUT), 10.7f);
  EXPECT_FLOAT_EQ(Flow(7, RESOURCE_METAL, ACC_TRADE_IN), 5.35f);
  EXPECT_FLOAT_EQ(Flow(3, RESOURCE_METAL, ACC_GIVEN_AWAY), 10);
  // The other direction is scaled alike: 2.5 x 0.5 = 1.25.
  EXPECT_FLOAT_EQ(Stock(3, RESOURCE_SUPPLIES), 1.25f);
  EXPECT_FLOAT_EQ(Flow(7, RESOURCE_SUPPLIES, ACC_GIVEN_AWAY), 2.5f);
}

// ---- Game start and the daily treaty check ----

namespace {

class BookkeepingTest : public CountriesTest {
 protected:
  // The world's list holds the treaty, and TearDown deletes it from there. The tests use kind 0
  // for trade, 1 for a pact and 2 for peace. The countries are not looked up, so a treaty can name
  // a missing one.
  CVXTreaty* Treaty(int kind, int first, int second) {
    auto* treaty = new CVXTreaty;
    treaty->m_Kind = static_cast<VLTTreatyType>(kind);
    treaty->m_First = first;
    treaty->m_Second = second;
    gGlobal.m_Treaties.AddTail(treaty);
    return treaty;
  }
};

}  // namespace

TEST_F(BookkeepingTest, AtGameStartEveryPairTakesTheHigherIdsValue) {
  for (int id : {3, 7, 185}) Make(id);
  // The two directions differ, so the result shows whose value wins: 7 is the higher id, and its
  // -20 replaces the 50.
  Relation(3, 7).SetValue(50);
  Relation(7, 3).SetValue(-20);
  Relation(185, 3).SetValue(9);
  Relation(3, 185).SetValue(1);
  CVXGenericEvent started(_CVXEVT_GAME_STARTED_, ALLID);
  gGlobal.Update(&started);
  EXPECT_FLOAT_EQ(Relation(3, 7).GetValue(), -20);
  EXPECT_FLOAT_EQ(Relation(7, 3).GetValue(), -20);
  EXPECT_FLOAT_EQ(Relation(3, 185).GetValue(), 1) << "the rebels are left out";
  EXPECT_FLOAT_EQ(Relation(185, 3).GetValue(), 9);
}

TEST_F(BookkeepingTest, TheDailyCheckDropsTreatiesThatNoLongerHold) {
  for (int id : {3, 7, 9}) Make(id);
  // War is set in one direction only, 3 toward 7, and that is enough to end the peace between
  // them.
  Relation(3, 7).m_bAtWar = true;
  CVXObj* trade = Treaty(0, 3, 9);
  Treaty(1, 7, 9);
  Treaty(2, 3, 7);   // peace between countries at war
  Treaty(0, 3, 50);  // a country that does not exist
  CVXObj* peace = Treaty(2, 7, 9);
  gGlobal.ValidateTreaties();
  // The trade of 3 and 9 stays, and so do the pact and the peace of 7 and 9. The peace sets
  // neither of the two flags checked below.
  ASSERT_EQ(gGlobal.m_Treaties.GetSize(), 3);
  EXPECT_TRUE(gGlobal.m_Treaties.Contains(trade));
  EXPECT_TRUE(gGlobal.m_Treaties.Contains(peace));
  std::vector<std::string> flags;
  for (int c : {3, 7, 9})
    for (int t : {3, 7, 9}) {
      if (c == t) continue;
      if (Relation(c, t).m_bTrade)
        flags.push_back(std::to_string(c) + " trades with " + std::to_string(t));
      if (Relation(c, t).m_bNonAggression)
        flags.push_back(std::to_string(c) + " pact with " + std::to_string(t));
    }
  // A treaty stands once in the world's list but sets its flag in both directions.
  EXPECT_EQ(flags, (std::vector<std::string>{"3 trades with 9", "7 pact with 9", "9 trades with 3",
                                             "9 pact with 7"}));
  std::vector<std::pair<int, const CVXObj*>> tradeLists;
  for (int c : {3, 7, 9})
    for (auto it = C(c).m_Treaties.Head(); !it.IsNone(); it = it.Next())
      tradeLists.emplace_back(c, it.Get());
  // Only the trade is listed, once with each partner; the pact and the peace are in no country's
  // list.
  EXPECT_EQ(tradeLists, (std::vector<std::pair<int, const CVXObj*>>{{3, trade}, {9, trade}}));
}

// Each country's list of trade treaties after every check: those of the world's list that name
// it, in that order, each once, whatever the list held before the check.
TEST_F(BookkeepingTest, EachCountrysTradeListFollowsTheWorldsTreatiesInTheirOrder) {
  for (int id : {3, 7, 9}) Make(id);
  // Treaty a joins 3 and 9, b joins 3 and 7, c joins 7 and 9. So each country is in two of them,
  // and each list has an order that can be wrong.
  CVXObj* a = Treaty(0, 3, 9);
  CVXObj* b = Treaty(0, 3, 7);
  CVXObj* c = Treaty(0, 7, 9);
  Treaty(1, 3, 9);  // a pact is in no list
  // Gives a country's list from head to tail, and fails the test if a node marked removed is still
  // in it.
  const auto list = [&](int country) {
    std::vector<const CVXObj*> held;
    for (auto it = C(country).m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
      EXPECT_FALSE(it.IsRemoved());
      held.push_back(it.Get());
    }
    return held;
  };
  using Held = std::vector<const CVXObj*>;
  gGlobal.ValidateTreaties();
  EXPECT_EQ(list(3), (Held{a, b}));
  EXPECT_EQ(list(7), (Held{b, c}));
  EXPECT_EQ(list(9), (Held{a, c}));
  // Nothing changed.
  gGlobal.ValidateTreaties();
  EXPECT_EQ(list(3), (Held{a, b}));
  EXPECT_EQ(list(7), (Held{b, c}));
  EXPECT_EQ(list(9), (Held{a, c}));
  // A list changed by hand: one more, one fewer, the order turned.
  C(3).m_Treaties.AddTail(c);
  C(7).m_Treaties.Remove(b);
  C(9).m_Treaties.RemoveAll();
  C(9).m_Treaties.AddTail(c);
  C(9).m_Treaties.AddTail(a);
  gGlobal.ValidateTreaties();
  EXPECT_EQ(list(3), (Held{a, b}));
  EXPECT_EQ(list(7), (Held{b, c}));
  EXPECT_EQ(list(9), (Held{a, c}));
  // The first treaty moved to the end of the world's list.
  gGlobal.m_Treaties.Remove(a);
  // The world's order is now b, c, the pact, a, so a falls behind b in the list of 3 and behind c
  // in that of 9. The list of 7 does not hold a and stays the same.
  gGlobal.m_Treaties.AddTail(a);
  gGlobal.ValidateTreaties();
  EXPECT_EQ(list(3), (Held{b, a}));
  EXPECT_EQ(list(7), (Held{b, c}));
  EXPECT_EQ(list(9), (Held{c, a}));
  // A treaty of a country with itself is listed once; one deleted leaves both lists.
  CVXObj* own = Treaty(0, 9, 9);
  gGlobal.m_Treaties.Delete(b);
  gGlobal.ValidateTreaties();
  EXPECT_EQ(list(3), (Held{a}));
  EXPECT_EQ(list(7), (Held{c}));
  EXPECT_EQ(list(9), (Held{c, a, own}));
  // A node marked removed while its list was locked: the list is made anew all the same.
  C(7).m_Treaties.Lock();
  // The list is still locked here, and Unlock comes only after the check, so the check has to deal
  // with the marked node itself.
  C(7).m_Treaties.Remove(c);
  gGlobal.ValidateTreaties();
  C(7).m_Treaties.Unlock();
  EXPECT_EQ(list(7), (Held{c}));
  // A country whose treaties are all gone.
  gGlobal.m_Treaties.Delete(c);
  // Of the trades only a and own are left, so 9 keeps both and 7 must end with an empty list, not
  // with its last one.
  gGlobal.ValidateTreaties();
  EXPECT_EQ(list(7), Held{});
  EXPECT_EQ(list(9), (Held{a, own}));
}

TEST_F(BookkeepingTest, EachDailyCheckClearsTheFlagsNoTreatyHoldsWhateverSetThem) {
  for (int id : {3, 7, 9}) Make(id);
  CVXObj* trade = Treaty(0, 3, 9);
  CVXObj* pact = Treaty(1, 7, 9);
  // Gathers the flags that are on, ordered by country and then by the country they point at, so
  // one comparison covers all the pairs, including those that should be off.
  const auto flags = [&] {
    std::vector<std::string> on;
    for (int c : {3, 7, 9, 50})
      for (int t : {3, 7, 9, 50}) {
        // The null check has to come before Relation, which reads the slot of c unchecked. Only c
        // is tested, so a flag toward a missing country is still reported.
        if (c == t || CVXCountry::Get(c) == nullptr) continue;
        if (Relation(c, t).m_bTrade)
          on.push_back(std::to_string(c) + " trade " + std::to_string(t));
        if (Relation(c, t).m_bNonAggression)
          on.push_back(std::to_string(c) + " pact " + std::to_string(t));
      }
    return on;
  };
  // A flag toward a country that does not exist is left as it is.
  Relation(3, 50).m_bTrade = true;
  gGlobal.ValidateTreaties();
  EXPECT_EQ(flags(), (std::vector<std::string>{"3 trade 9", "3 trade 50", "7 pact 9", "9 trade 3",
                                               "9 pact 7"}));
  // The pact ends with nothing else changed: both its flags go, the trade stays.
  gGlobal.m_Treaties.Delete(pact);
  gGlobal.ValidateTreaties();
  EXPECT_EQ(flags(), (std::vector<std::string>{"3 trade 9", "3 trade 50", "9 trade 3"}));
  // Flags set by hand between two checks, with no treaty: cleared on the next.
  Relation(3, 7).m_bTrade = true;
  // Each of the two flags is set in one direction only, and not the same one, so a check that
  // looked at one side of a pair would leave one of them on.
  Relation(7, 3).m_bNonAggression = true;
  gGlobal.ValidateTreaties();
  EXPECT_EQ(flags(), (std::vector<std::string>{"3 trade 9", "3 trade 50", "9 trade 3"}));
  // The trade ends: its flags go, the one toward the missing country stays.
  gGlobal.m_Treaties.Delete(trade);
  gGlobal.ValidateTreaties();
  EXPECT_EQ(flags(), (std::vector<std::string>{"3 trade 50"}));
  // Once that country exists, no treaty holds its flag.
  Make(50);
  // With 50 in the table, the flag 3 holds toward it is treated like the others and goes.
  gGlobal.ValidateTreaties();
  EXPECT_TRUE(flags().empty());
}
