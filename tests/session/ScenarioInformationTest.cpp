// The scenario header: reading and writing it, its nation records and their description keys,
// and the file names it may name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/Debug.h"
#include "core/Identity.h"
#include "country/Country.h"
#include "savefiles/Script.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "script/lexer.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/Settings.h"
#include "tests/core/DataFolderFixture.h"

namespace {

// One row ties together a tag as scripts write it, the id that indexes CVXCountry::_pCountry and
// the display name the selectable list is sorted by. The names are chosen so that sorting by name
// gives another order than sorting by tag or by id.
struct Country {
  const char* tag;
  int id;
  const char* name;
};
const Country kCountries[] = {{"ENG", 1, "Albion"},
                              {"GER", 3, "Teutonia"},
                              {"POL", 13, "Vistula"},
                              {"USA", 49, "Columbia"},
                              {"ITA", 6, "Ausonia"}};

// An unknown tag gives 0. The tests use XXX for this: the reader drops it from a selectable list
// but throws when it heads a record.
int TagToID(const char* tag) {
  for (const Country& c : kCountries)
    if (std::strcmp(c.tag, tag) == 0) return c.id;
  return 0;
}
// An id outside the table gives MIN, so the caller gets a printable tag and not a null pointer.
const char* IDToTag(int id) {
  for (const Country& c : kCountries)
    if (c.id == id) return c.tag;
  return "MIN";
}

// Each test reads script text into the one header through Read and may print it again with
// Written. The header is not reset between two calls of Read, so a test that wants a fresh reading
// closes it and zeroes m_NationCount first.
class HeaderTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CLexer::InitTokens();
    gScriptLinks.TagToID = &TagToID;
    gScriptLinks.IDToTag = &IDToTag;
    // The countries of the table exist, their names in the text database under their tags.
    for (const Country& c : kCountries) {
      // The text database gets a heap copy, not the literal. The test does not delete the copy
      // itself; TearDown leaves that to TextStrings.DeleteAll().
      char* name = new char[std::strlen(c.name) + 1];
      std::strcpy(name, c.name);
      TextStrings.Add(c.tag, name);
      auto* country = new CVXCountry;
      country->Create(StaticID(ID_COUNTRY, static_cast<uint32_t>(c.id)));
      CVXCountry::_pCountry[c.id] = country;
    }
    // The global points into the fixture, so TearDown has to clear it before the header is
    // destroyed with the test.
    gGlobal.m_pScenarioInformation = &header;
    CIdentity::TotalInit(NOID, 0);
  }
  void TearDown() override {
    gGlobal.m_pScenarioInformation = nullptr;
    gScriptLinks = CScriptLinks{};
    for (const Country& c : kCountries) {
      delete CVXCountry::_pCountry[c.id];
      // The array is static and outlives the test, so a pointer left here would dangle into the
      // next one.
      CVXCountry::_pCountry[c.id] = nullptr;
    }
    TextStrings.DeleteAll();
    CIdentity::TotalCleanup();
    DataFolderTest::TearDown();
  }

  // Wraps the block in a header statement, takes the opening of that statement off the parser and
  // lets the header read the fields up to the closing brace. A failed ASSERT here leaves only this
  // helper; the calling test goes on.
  void Read(const std::string& block) {
    WriteFile("scenario.vxg", "header = {\n" + block + "\n}\n");
    CVXParser parser("scenario.vxg", "r");
    ASSERT_EQ(parser.ParseSimpleStatement(), PARSE_STATEMENT);
    header.ParseFields(parser);
  }

  std::string Written() {
    {
      // The inner scope destroys the writer before ReadFile opens the same file; read any earlier,
      // text still buffered could be missing.
      CVXParser writer("written.txt", "w");
      CLScript* script = header.GetScript();
      // The reference taken here is given back by Release below, so the script stays alive while
      // it is written.
      script->AddRef();
      script->Write(writer, 0);
      CLScript::Release(script);
    }
    return ReadFile("written.txt");
  }

  CVXScenarioInformation header;
};

}  // namespace

TEST_F(HeaderTest, ReadsSwitchesOptionsAndSortsTheSelectableCountriesByName) {
  Read(
      "name = \"Storm\" tutorial = yes combat = yes free = no startyear = 3 optionmode = 1\n"
      "set_difficulty = 4 share_country = 1 selectable = { USA ENG GER XXX }\n"
      "startdate = { year = 1938 month = may day = 3 }");
  EXPECT_STREQ(header.m_Name, "Storm");
  EXPECT_TRUE(header.m_Tutorial);
  EXPECT_TRUE(header.m_Combat);
  EXPECT_FALSE(header.m_Free);
  EXPECT_EQ(header.m_OptionMode, 1) << "the last of startyear, endyear and optionmode wins";
  EXPECT_EQ(header.m_Difficulty, 4);
  // The block has no key for the speed, and the field then reads -1.
  EXPECT_EQ(header.m_GameSpeed, -1);
  EXPECT_EQ(header.m_StartDate.year, 1938);
  std::string order;
  // Walks the list in its stored order and joins the tags. Read as USA ENG GER, it must come out
  // by name, which also differs from the order by tag (ENG GER USA).
  for (auto it = header.m_Selectable.Head(); !it.IsNone(); it = it.Next())
    order += IDToTag(it.Get());
  EXPECT_EQ(order, "ENGUSAGER") << "Albion, Columbia, Teutonia; the unknown tag is dropped";
}

// The description key carries the last two digits of the start year only if the text database
// holds such a key. For 1941 GER_41_DESC was added, so Germany takes it, while England has no
// counterpart and falls back to ENG_DESC.
TEST_F(HeaderTest, NationRecordsTakeTheirKeysByTheStartYear) {
  char* text = new char[5];
  std::strcpy(text, "text");
  TextStrings.Add("GER_41_DESC", text);
  struct Case {
    int year;
    const char* ger;
    const char* eng;
  };
  for (Case c : {Case{1941, "GER_41_DESC", "ENG_DESC"},
                 {1938, "GER_DESC", "ENG_DESC"},
                 {1937, "GER_DESC", "ENG_DESC"}}) {
    header.Close();
    // The count is set back by hand so that the records of the next year are entered from the
    // first place again.
    header.m_NationCount = 0;
    Read("startdate = { year = " + std::to_string(c.year) + " } GER = { } ENG = { }");
    ASSERT_TRUE(header.IsPlayable(3));
    EXPECT_STREQ(header.GetNation(3)->m_DescKey, c.ger) << c.year;
    EXPECT_STREQ(header.GetNation(1)->m_DescKey, c.eng) << c.year;
    // The record names no picture, so it shows the default one.
    EXPECT_STREQ(header.GetNation(3)->m_Picture, "scenarios\\data\\propaganda_min.bmp");
  }
}

// The record holds seven conditions. The numbers 5, 7, 1, 2, 3, 4 and 6 fill it, and 8 and 9 are
// passed over without stopping the parser, as the bottom key after them shows.
TEST_F(HeaderTest, VictoryConditionsBeyondTheRecordAreIgnored) {
  Read(
      "GER = { vpcondition = 5 vpcondition = many vpcondition = 7 vpcondition = 1 vpcondition = 2 "
      "vpcondition = 3 vpcondition = 4 vpcondition = 6 vpcondition = 8 vpcondition = 9 bottom = "
      "yes }");
  const CVXSelectableNation* nation = header.GetNation(3);
  ASSERT_NE(nation, nullptr);
  EXPECT_EQ(nation->m_VictoryCount, 7);
  EXPECT_EQ(nation->m_VictoryConditions[0], 5);
  EXPECT_EQ(nation->m_VictoryConditions[1], 7) << "a word is passed over";
  EXPECT_EQ(nation->m_VictoryConditions[6], 6);
  EXPECT_TRUE(nation->m_Bottom);
}

TEST_F(HeaderTest, UnknownKeysAndTagsStopTheReading) {
  EXPECT_THROW(Read("XXX = { }"), CReleaseAssertion);
  EXPECT_THROW(Read("GER = { colour = red }"), CReleaseAssertion);
}

// A refused name does not stop the reading: the field stays empty, or the picture keeps its
// default. Parent steps are caught with either slash, and so is an absolute path.
TEST_F(HeaderTest, FileNamesOutsideTheDataFolderAreRefused) {
  Read(
      "optionfile = \"../../etc/passwd\" tutorialfile = \"/tmp/steps.csv\" "
      "GER = { picture = \"..\\..\\secret.bmp\" }");
  EXPECT_STREQ(header.m_OptionFile, "");
  EXPECT_STREQ(header.m_TutorialFile, "");
  EXPECT_STREQ(header.GetNation(3)->m_Picture, "scenarios\\data\\propaganda_min.bmp");
  Read("optionfile = \"scenarios\\1936.cfg\"");
  EXPECT_STREQ(header.m_OptionFile, "scenarios\\1936.cfg");
}

// The first argument is the new country and the second the one whose record moves. Moving 3 to 6
// rewrites the record's own id and puts 6 in place 0 of the order, where 3 stood, while 13 keeps
// place 1.
TEST_F(HeaderTest, ChangeCountryMovesTheRecordAndTheNationOrder) {
  Read("GER = { } POL = { }");
  header.ChangeCountry(6, 49);  // no record for USA: nothing changes
  EXPECT_FALSE(header.IsPlayable(6));
  header.ChangeCountry(6, 3);
  EXPECT_FALSE(header.IsPlayable(3));
  ASSERT_TRUE(header.IsPlayable(6));
  EXPECT_EQ(header.GetNation(6)->GetID(), CVXID(ID_COUNTRY, 6));
  EXPECT_EQ(header.m_NationOrder[0], 6);
  EXPECT_EQ(header.m_NationOrder[1], 13);
}

// The writer adds the saved key, which the block did not have. Selectable countries come out
// sorted by name, Albion before Teutonia, but the nation records keep the order of reading, GER
// before ENG.
TEST_F(HeaderTest, AWrittenHeaderIsASavedGameAndReadsBack) {
  Read(
      "name = \"Storm\" free = yes selectable = { GER ENG } GER = { songs = \"march\" bottom = yes "
      "} ENG = { }");
  const std::string text = Written();
  EXPECT_NE(text.find("saved = yes"), std::string::npos);
  EXPECT_NE(text.find("selectable = { ENG GER }"), std::string::npos) << text;
  EXPECT_LT(text.find("GER = "), text.find("ENG = ")) << "records in the order they were read";
  CVXScenarioInformation original;
  header.Close();
  header.m_NationCount = 0;
  Read(text);
  EXPECT_TRUE(header.m_Saved);
  EXPECT_TRUE(header.GetNation(3)->m_Bottom);
  EXPECT_STREQ(header.GetNation(3)->m_Songs, "march");
  // Writing what was read back must give the same text, so repeated saving does not alter a
  // header.
  EXPECT_EQ(Written(), text);
}
