// Tests of the country table: the fixed tags, the colour names and the reading of
// "db\country.csv".
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "../core/DataFolderFixture.h"
#include "country/CountryDB.h"
#include "script/NewText.h"

namespace {

// Checks the country table at three levels: lookups of tags and colours that need no file, small
// tables written to a scratch folder and read by CCountryDB::Init, and the table the build
// generates. The attributes Init sets are static and outlive a test, so they are reset before and
// after each test that loads a table. Load writes the rows first and then returns Init's verdict
// and error text, which lets the tests check refusals as well as values.
class CountryDBTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CCountryDB::ResetAttributes();
  }
  void TearDown() override {
    CCountryDB::ResetAttributes();
    DataFolderTest::TearDown();
  }
  static bool Load(const std::string& rows, std::string& error) {
    WriteFile("db/country.csv", rows);
    return CCountryDB::Init(error);
  }
};

// Tags match without regard to case but only at full length, so neither "EN" nor "ENGL" finds ENG.
// A failed lookup gives 0, which is also the id of "---", so 0 means no country in either case.
TEST(CountryTableTest, TagsAndIdsLookUpEachOther) {
  const struct {
    const char* tag;
    int id;
  } cases[] = {{"ENG", 1},  {"eng", 1}, {"REB", 185}, {"MIN", 164}, {"ALI", 163}, {"U19", 184},
               {"USA", 49}, {"---", 0}, {"XYZ", 0},   {"EN", 0},    {"ENGL", 0},  {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(CCountryDB::TagToID(c.tag), c.id) << c.tag;
  EXPECT_EQ(CCountryDB::TagToID(nullptr), 0);
  EXPECT_STREQ(CCountryDB::IDToTag(164), "MIN");
  EXPECT_STREQ(CCountryDB::IDToTag(0), "---");
  EXPECT_STREQ(CCountryDB::IDToTag(3), "GER");
  // 186 is one past the last id. Ids outside the range give MIN and not null, so the result can
  // always be read as text, but looking that tag up again gives 164 and not the id asked for.
  EXPECT_STREQ(CCountryDB::IDToTag(186), "MIN");
  EXPECT_STREQ(CCountryDB::IDToTag(-1), "MIN");
  // Every id 0-185 has one tag, and the tag leads back to the id.
  for (int id = 0; id < 186; ++id)
    EXPECT_EQ(CCountryDB::TagToID(CCountryDB::IDToTag(id)), id) << id;
}

// An unknown or null name gives 18, the same number as LightOrange. The number alone cannot tell a
// wrong name from a real colour, yet the table reader has to refuse one, as the Mauve row further
// down shows.
TEST(CountryTableTest, ColourNames) {
  EXPECT_EQ(CCountryDB::GetColor("darkorange"), 22);
  EXPECT_EQ(CCountryDB::GetColor("Black"), 0);
  EXPECT_EQ(CCountryDB::GetColor("Red"), 16);
  EXPECT_EQ(CCountryDB::GetColor("LightOrange"), 18);
  EXPECT_EQ(CCountryDB::GetColor("Mauve"), 18);
  EXPECT_EQ(CCountryDB::GetColor(nullptr), 18);
}

TEST_F(CountryDBTest, ARowSetsTheAttributesOfItsIdAndLeavesTheTagTableAlone) {
  std::string error;
  // Rows end in a carriage return alone, the first row is a heading and END closes the table. GER
  // borrows its leader names from ITA, id 6, and its units from FRA, id 2, so mixing up the two
  // columns would show. The extra fifth field is ignored.
  ASSERT_TRUE(
      Load("Tag;Color;Names;Units;\rENG;Red;ENG;ENG;\rGER;darkgray;ITA;FRA;extra;\rEND;\r", error))
      << error;
  EXPECT_EQ(CCountryDB::GetColorIndex(1), 16);
  EXPECT_EQ(CCountryDB::GetLeaderNameCountry(1), 1);
  EXPECT_EQ(CCountryDB::GetUnitNationality(1), 1);
  EXPECT_EQ(CCountryDB::GetColorIndex(3), 8);
  EXPECT_EQ(CCountryDB::GetLeaderNameCountry(3), 6);
  EXPECT_EQ(CCountryDB::GetUnitNationality(3), 2);
  // Unlisted ids keep the defaults; row 1 of the tag table still reads MIN.
  EXPECT_EQ(CCountryDB::GetColorIndex(2), 0);
  EXPECT_EQ(CCountryDB::GetLeaderNameCountry(2), 3);
  EXPECT_EQ(CCountryDB::GetUnitNationality(2), 0);
  // The tag table is ordered by row and the attributes by id. Row 1 holds MIN with id 164, while
  // attribute 1 belongs to ENG, so an index of one must not be used for the other.
  EXPECT_STREQ(DBCountries[1].tag, "MIN");
  EXPECT_EQ(DBCountries[1].id, 164);
  // Ids out of range read the same values as an unlisted country: colour 0 and leader names from
  // 3.
  EXPECT_EQ(CCountryDB::GetColorIndex(-5), 0);
  EXPECT_EQ(CCountryDB::GetLeaderNameCountry(999), 3);
}

TEST_F(CountryDBTest, MissingShortAndWrongFilesAreReportedAsSuch) {
  std::string error;
  // No file has been written yet at this point, so this is the missing file. The cases below all
  // have a file with something wrong in it.
  EXPECT_FALSE(CCountryDB::Init(error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;

  // Each case pairs a faulty table with a piece of the message it must cause. Row numbers count
  // the heading as row 1, so ENG stands in row 2 and the second entry in row 3. "eng" repeats
  // "ENG" because tags ignore case.
  const struct {
    const char* what;
    const char* rows;
    const char* says;
  } cases[] = {
      {"empty", "", "ends"},
      {"header only", "Tag;Color;Names;Units;\r", "ends"},
      {"no END", "Tag;\rENG;Red;ENG;ENG;\r", "ends"},
      {"cut inside a row", "Tag;\rENG;Red;EN", "ends"},
      {"unknown tag", "Tag;\rXYZ;Red;ENG;ENG;\rEND;\r", "\"XYZ\" is no country"},
      {"no country", "Tag;\r---;Red;ENG;ENG;\rEND;\r", "\"---\" is no country"},
      {"unknown leader names", "Tag;\rENG;Red;QQQ;ENG;\rEND;\r", "leader-name country \"QQQ\""},
      {"unknown nationality", "Tag;\rENG;Red;ENG;;\rEND;\r", "unit nationality"},
      {"tag twice", "Tag;\rENG;Red;ENG;ENG;\reng;Blue;ENG;ENG;\rEND;\r",
       "row 3: the tag was already given in row 2: \"eng\""},
      {"no colour", "Tag;\rENG;Red;ENG;ENG;\rGER;Mauve;GER;GER;\rEND;\r",
       "row 3: the colour is no colour name: \"Mauve\""},
      {"empty colour", "Tag;\rENG;;ENG;ENG;\rEND;\r", "row 2: the colour is no colour name"},
  };
  for (const auto& c : cases) {
    // Emptied so that the text of the case before cannot satisfy the search.
    error.clear();
    EXPECT_FALSE(Load(c.rows, error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find("db\\country.csv"), std::string::npos) << c.what;
    // A refused table changes nothing, not even the rows before the fault.
    EXPECT_EQ(CCountryDB::GetColorIndex(1), 0) << c.what;
    EXPECT_EQ(CCountryDB::GetUnitNationality(1), 0) << c.what;
  }
}

// Opening a pipe to read normally waits until someone writes to it, and nobody does here. The kind
// of file therefore has to be checked before reading, and through links too, or loading would
// hang.
TEST_F(CountryDBTest, APipeAFolderOrALinkToOneIsAMissingFile) {
  const std::string good = "Tag;\rENG;Red;ENG;ENG;\rEND;\r";
  const struct {
    const char* what;
    void (*make)();
  } cases[] = {
      {"pipe", [] { ASSERT_EQ(::mkfifo("db/country.csv", 0644), 0); }},
      {"folder", [] { std::filesystem::create_directory("db/country.csv"); }},
      {"link to a pipe",
       [] {
         ASSERT_EQ(::mkfifo("db/pipe", 0644), 0);
         // A relative link target is resolved from the folder the link lies in, so it reads "pipe"
         // and not "db/pipe". The link to the good table further down needs "../" for the same
         // reason.
         std::filesystem::create_symlink("pipe", "db/country.csv");
       }},
      {"dangling link", [] { std::filesystem::create_symlink("nowhere", "db/country.csv"); }},
  };
  for (const auto& c : cases) {
    // Each case puts something different at the same path, so the folder is made afresh. For a
    // link, remove_all deletes the link and not what it points to.
    std::filesystem::remove_all("db");
    std::filesystem::create_directories("db");
    c.make();
    std::string error;
    EXPECT_FALSE(CCountryDB::Init(error)) << c.what;
    EXPECT_EQ(error, "db\\country.csv: the file is missing") << c.what;
    EXPECT_EQ(CCountryDB::GetColorIndex(1), 0) << c.what;
  }
  // A link to a good table is read as the table.
  std::filesystem::remove_all("db");
  WriteFile("good.csv", good);
  std::filesystem::create_directories("db");
  std::filesystem::create_symlink("../good.csv", "db/country.csv");
  std::string error;
  EXPECT_TRUE(CCountryDB::Init(error)) << error;
  EXPECT_EQ(CCountryDB::GetColorIndex(1), 16);
}

}  // namespace

namespace {

// The data folder the build generates: its table reads whole, and its countries are named.
TEST(GeneratedCountryTableTest, TheGeneratedTableReadsWithItsCountriesAndNames) {
  // This test does not use the fixture, so it resets the shared attributes itself, here and at the
  // end.
  SetDataPath();
  CCountryDB::ResetAttributes();
  std::string error;
  ASSERT_TRUE(CCountryDB::Init(error)) << error;
  EXPECT_EQ(CCountryDB::GetColorIndex(1), 16) << "ENG is red";
  EXPECT_EQ(CCountryDB::GetColorIndex(3), 8) << "GER is dark gray";
  EXPECT_EQ(CCountryDB::GetColorIndex(185), 14) << "the rebels are white";
  // Each of these countries has to name itself for both leaders and units. That tells a row that
  // was read from the defaults, which are 3 and 0.
  for (const char* tag :
       {"ENG", "FRA", "GER", "HOL", "ITA", "SOV", "TUR", "JAP", "POL", "USA", "REB"}) {
    const int id = CCountryDB::TagToID(tag);
    EXPECT_EQ(CCountryDB::GetLeaderNameCountry(id), id) << tag;
    EXPECT_EQ(CCountryDB::GetUnitNationality(id), id) << tag;
  }
  EXPECT_EQ(CCountryDB::GetUnitNationality(12), 0) << "an unlisted country keeps the defaults";
  // Country names come from the text strings, so these have to be loaded before IDToName is asked,
  // and they are released again below.
  ASSERT_TRUE(TextStrings.Init(0));
  EXPECT_STREQ(CCountryDB::IDToName(185), "Rebels");
  EXPECT_STRNE(CCountryDB::IDToName(1), "UNKNOWN STRING WANTED\n");
  EXPECT_STRNE(CCountryDB::IDToName(999), "UNKNOWN STRING WANTED\n")
      << "an unknown id is named by MIN";
  TextStrings.DeleteAll();
  CCountryDB::ResetAttributes();
}

}  // namespace
