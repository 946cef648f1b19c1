// The choice of a country's preference file by tag and year, the named load, the machine that
// decides, and the country block's `ai` statement written and read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../country/CountryFixture.h"
#include "../script/ScriptTestSupport.h"
#include "session/EventHooks.h"
// The quiet session needs the network interface declared first.
#include "../session/QuietSession.h"
#include "../tools/GeneratedDataFolder.h"
#include "ai/Preferences.h"
#include "core/File.h"
#include "country/CountryDB.h"
#include "savefiles/KeptStatements.h"
#include "session/timer.h"

namespace {

// A data folder of its own holding the "ai" files a case names, each setting war to a number
// that tells the files apart.
class PreferenceFileTest : public CountryFixture {
 protected:
  // Loaded once for all cases, since the table does not depend on the files a case writes. The
  // cases need it to get from a country's number to its tag, as from 3 to GER.
  static void SetUpTestSuite() {
    CLexer::InitTokens();
    SetDataPath();
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(GeneratedDataFolder());
    std::string error;
    ASSERT_TRUE(CCountryDB::Init(error)) << error;
    std::filesystem::current_path(previous);
  }
  void SetUp() override {
    CountryFixture::SetUp();
    // Taken before the directory changes, because both the root folder's path and the way back in
    // TearDown are built on it.
    previous_ = std::filesystem::current_path();
    // A folder of this process alone: the other cases of this program run beside it.
    root_ = previous_ / ("prefs-" + std::to_string(::getpid()));
    // An earlier process may have had the same number and left its folder behind, so the folder is
    // emptied before use.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "ai");
    std::filesystem::current_path(root_);
    szModDir[0] = '\0';
    timer_ = std::make_unique<CVXTimer>(15);
    // The global only borrows the timer; `timer_` owns it. TearDown therefore clears the global
    // before it frees the timer.
    gpTimer = timer_.get();
  }
  void TearDown() override {
    // The globals let go of their objects first. The working directory then moves out of the root
    // folder before that folder is removed, and the base fixture goes last, as it came first in
    // SetUp.
    gpEventNetwork = nullptr;
    gpTimer = nullptr;
    timer_.reset();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(root_);
    CountryFixture::TearDown();
  }
  // Replaces the whole "ai" folder, so a case sees just the files it lists. Anything written there
  // by hand, such as more.ai further down, has to come after this call.
  void Files(const std::vector<std::pair<std::string, int>>& files) {
    std::filesystem::remove_all(root_ / "ai");
    std::filesystem::create_directories(root_ / "ai");
    for (const auto& [name, war] : files)
      std::ofstream(root_ / "ai" / name) << "war = " << war << "\r\n";
  }
  // Only the year is set; the other fields of the date stay zero. The year has to be in place
  // before the automatic choice is made.
  void Year(int year) {
    CDate date{};
    date.year = static_cast<int16_t>(year);
    timer_->SetDate(date);
  }

  std::filesystem::path previous_, root_;
  std::unique_ptr<CVXTimer> timer_;
};

}  // namespace

TEST_F(PreferenceFileTest, TheNewestFileOfTheLastTenYearsThenTheTagThenTheFallback) {
  struct Case {
    const char* name;
    int country, year;
    std::vector<std::pair<std::string, int>> files;
    const char* chosen;
    int war;
  };
  const std::vector<std::pair<std::string, int>> fallbacks = {{"default.ai", 1},
                                                              {"minor_default.ai", 2}};
  // Takes the list by value and puts both fallbacks behind it. They are thus present in each row,
  // and a row that ends at GER.ai shows that the country's own file goes before them.
  auto with = [&](std::vector<std::pair<std::string, int>> own) {
    own.insert(own.end(), fallbacks.begin(), fallbacks.end());
    return own;
  };
  // The rows walk down the order of choice. In 1941 the file of 1938 is three years old and is
  // taken; in 1949 it is eleven years old, so GER.ai is next, and without that default.ai.
  // Countries 3 and 52 fall back to default.ai, country 4 to minor_default.ai. The war number
  // proves that the chosen file was also read, not merely named.
  const Case cases[] = {
      {"an older year's file", 3, 1941, with({{"GER_1938.ai", 38}, {"GER.ai", 9}}), "GER_1938.ai",
       38},
      {"ten years back at most", 3, 1949, with({{"GER_1938.ai", 38}, {"GER.ai", 9}}), "GER.ai", 9},
      {"no file of its own: a major country", 3, 1949, with({{"GER_1938.ai", 38}}), "default.ai",
       1},
      {"the newer of two", 3, 1941, with({{"GER_1939.ai", 39}, {"GER_1941.ai", 41}}), "GER_1941.ai",
       41},
      {"a later year's file is not taken", 3, 1936, with({{"GER_1937.ai", 37}}), "default.ai", 1},
      {"a country outside the table", 4, 1936, with({}), "minor_default.ai", 2},
      {"the last of the fifteen", 52, 1936, with({}), "default.ai", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Files(c.files);
    Year(c.year);
    CVXCountry& country = Make(c.country);
    country.SetAIPrefs();
    EXPECT_STREQ(country.GetPreferenceFile(), c.chosen);
    EXPECT_EQ(country.m_pPreferences->m_War, c.war);
    // Run by hand so that the next row gets a new country and an empty folder. TearDown has to
    // come first: it restores the directory that SetUp then takes as its starting point. The SetUp
    // after the last row is matched by the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

// No file is written here and the "ai" folder is empty, so the name is a starting value and not
// the result of a load. Country 3 holds it too, although the automatic choice would give it
// default.ai.
TEST_F(PreferenceFileTest, ANewCountryHoldsTheMinorFallbackUntilAChoiceIsMade) {
  EXPECT_STREQ(Make(3).GetPreferenceFile(), "minor_default.ai");
}

TEST_F(PreferenceFileTest, AnEmptyNameIsTheAutomaticChoice) {
  Files({{"GER.ai", 9}, {"default.ai", 1}});
  // There is no file with a year in its name, so the choice passes on to the tag's own file.
  Year(1936);
  CVXCountry& country = Make(3);
  country.SetAIPrefs("");
  EXPECT_STREQ(country.GetPreferenceFile(), "GER.ai");
  EXPECT_EQ(country.m_pPreferences->m_War, 9);
}

TEST_F(PreferenceFileTest, ANamedFileIsReadOverTheValuesHeld) {
  Files({{"GER.ai", 9}});
  // Sets neutrality alone. War staying at 9 shows that loading a named file does not first put the
  // defaults back.
  std::ofstream(root_ / "ai" / "more.ai") << "neutrality = 12\r\n";
  CVXCountry& country = Make(3);
  country.SetAIPrefs("GER.ai");
  country.SetAIPrefs("more.ai");
  EXPECT_STREQ(country.GetPreferenceFile(), "more.ai");
  EXPECT_EQ(country.m_pPreferences->m_War, 9) << "what the second file leaves out stays";
  EXPECT_FLOAT_EQ(country.m_pPreferences->m_Neutrality, 12.0f);
}

TEST_F(PreferenceFileTest, AMissingNamedFileStopsTheProgram) {
  Files({});
  CVXCountry& country = Make(3);
  // The folder is empty, so the open fails. The whole message is compared, including the backslash
  // between folder and name.
  EXPECT_EQ(AssertionOf([&] { country.SetAIPrefs("nothere.ai"); }), "Can't open 'ai\\nothere.ai'");
}

TEST_F(PreferenceFileTest, AMachineThatDoesNotDecideChangesNothing) {
  Files({{"GER.ai", 9}, {"default.ai", 1}});
  // With `host` false this machine is not the one that decides. The automatic choice, a present
  // file and a missing file are tried in turn. The missing one would stop a deciding machine, so
  // getting past it shows that the call returns before opening anything. War stays at its default
  // of 50.
  QuietSession client;
  client.host = false;
  gpEventNetwork = &client;
  CVXCountry& country = Make(3);
  country.SetAIPrefs();
  country.SetAIPrefs("GER.ai");
  country.SetAIPrefs("nothere.ai");
  EXPECT_STREQ(country.GetPreferenceFile(), "minor_default.ai");
  EXPECT_EQ(country.m_pPreferences->m_War, 50);
  // `client` is a local that is gone before TearDown runs, so the global must not keep pointing to
  // it.
  gpEventNetwork = nullptr;
}

// The country block always writes its preferences as a block, second after the tag; reading the
// block back gives the same bytes and no file name.
TEST_F(PreferenceFileTest, TheCountryBlockWritesThePreferencesSecondAndReadsThemBack) {
  Files({{"GER.ai", 9}});
  CIdentity::TotalInit(NOID, 0);
  CVXCountry& country = Make(3);
  {
    // The text starts inside the country's block: the opening brace is already behind the reader,
    // and the last brace ends the block. A quoted name after `ai` loads that file, where a brace
    // would start the values themselves.
    MemoryParser parser("ai = \"GER.ai\" capital = 5 }");
    country.ParseFields(*parser);
  }
  EXPECT_STREQ(country.GetPreferenceFile(), "GER.ai");
  EXPECT_EQ(country.m_pPreferences->m_War, 9);
  const std::string first = Written(country.GetScript());
  const size_t tag = first.find("tag = GER");
  const size_t ai = first.find("ai = {");
  const size_t capital = first.find("capital = 5");
  ASSERT_NE(tag, std::string::npos) << first;
  ASSERT_NE(ai, std::string::npos) << first;
  EXPECT_LT(tag, ai);
  EXPECT_LT(ai, capital);
  // The search starts at the `ai` block, so a match earlier in the country's text cannot count.
  EXPECT_NE(first.find("war = 9", ai), std::string::npos);

  // The preferences' block alone, read into another country's block.
  CVXCountry& other = Make(4);
  {
    // The piece runs from "ai = {" up to just before "capital", which holds the whole block
    // because capital is the next statement. If the two stood at 20 and 500, it would be 480
    // characters long. The added brace closes the country's block.
    MemoryParser parser(first.substr(ai, capital - ai) + " }");
    other.ParseFields(*parser);
  }
  EXPECT_STREQ(other.GetPreferenceFile(), "") << "a block empties the file name";
  EXPECT_EQ(other.m_pPreferences->m_War, 9);
  const std::string second = Written(other.GetScript());
  const size_t again = second.find("ai = {");
  ASSERT_NE(again, std::string::npos);
  // Both pieces have the same length but their own starting points, so what stands before the
  // block may differ between the two countries.
  EXPECT_EQ(second.substr(again, capital - ai), first.substr(ai, capital - ai));
  ClearKeptStatements();
  CIdentity::TotalCleanup();
}

// The choice is made inside ParseFields, once the closing brace is reached without an `ai`
// statement. Files and year therefore have to be ready before the reading. With default.ai also
// present, a war of 9 shows that the tag's file won.
TEST_F(PreferenceFileTest, ABlockWithoutPreferencesChoosesAtItsEnd) {
  Files({{"GER.ai", 9}, {"default.ai", 1}});
  Year(1936);
  CIdentity::TotalInit(NOID, 0);
  CVXCountry& country = Make(3);
  {
    MemoryParser parser("capital = 5 }");
    country.ParseFields(*parser);
  }
  EXPECT_STREQ(country.GetPreferenceFile(), "GER.ai");
  EXPECT_EQ(country.m_pPreferences->m_War, 9);
  ClearKeptStatements();
  CIdentity::TotalCleanup();
}
