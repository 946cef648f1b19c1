// The construction and garrison blocks of the preferences, read over their defaults, their lists
// and look-ups, their fatal keys and their writers' round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../script/ScriptTestSupport.h"
#include "../tools/GeneratedDataFolder.h"
#include "ai/ConstructionPrefs.h"
#include "ai/GarrisonPrefs.h"
#include "country/CountryDB.h"
#include "country/CountryInstall.h"
#include "script/Script.h"

namespace {

// Reads the construction and garrison preference blocks from short script texts and checks the
// fields, the fatal keys and the text written back. Each test fills a block through Read, which
// leaves a field the text doesn't name as it was, so a new block shows its defaults. RoundTrip
// goes on from there, writing, reading and writing again. Country tags resolve through the country
// table that the suite loads once, before its first test.
class ConstructionGarrisonPrefsTest : public ::testing::Test {
 protected:
  // The tokens and the country table must be ready before a block is parsed. The table loads with
  // the generated data folder as the working directory, and the directory in use before is put
  // back afterwards, since it belongs to the whole process.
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
  // Reads the block's statements as if its "{" had been read.
  template <class Block>
  static void Read(Block& block, const std::string& text) {
    // ParseFields reads up to the closing brace, so the brace is added here and the tests pass
    // bare statements. An empty text is then a valid empty block.
    MemoryParser parser(text + " }");
    EXPECT_EQ(block.ParseFields(*parser), 0);
  }
  // Writes the block, reads it into a fresh one and writes that: both texts.
  template <class Block>
  static std::pair<std::string, std::string> RoundTrip(const Block& block) {
    // Comparing two texts covers every key that is written without naming the fields one by one. A
    // value that changes when read back shows up as a difference.
    const std::string first = Written(block.GetScript());
    Block again;
    // The cut drops the block's name and opening brace. The written text keeps its own closing
    // brace, which ends the block before the one Read adds.
    Read(again, first.substr(first.find('{') + 1));
    return {first, Written(again.GetScript())};
  }
  static int Id(const char* tag) { return CCountryDB::TagToID(tag); }
};

}  // namespace

// One text mixes known and unknown mode words, repeated lists and plain values, so it also shows
// that the keys don't disturb one another.
TEST_F(ConstructionGarrisonPrefsTest, ConstructionModesListsAndCountriesAsTheBlockGivesThem) {
  VLTConstructionPrefs block;
  Read(block,
       "AA_batteries = atwar coastal_fort = not_atwar radar_station = maybe land_fort = yes "
       "fort_provs = { 3 4 } fort_provs = { 5 } fort_borders = { GER } fort_borders = { ENG FRA } "
       "max_factor = 0.35 ic_at_war = no force_ic_until = 1938 nuclear_reactor_prov = 12");
  EXPECT_EQ(block.m_AAMode, CM_ATWAR);
  EXPECT_EQ(block.m_CoastalFortMode, CM_NOT_ATWAR);
  EXPECT_EQ(block.m_RadarMode, CM_NO) << "an unknown mode word means no";
  EXPECT_EQ(block.m_LandFortMode, CM_YES);
  // The two kinds of list treat a repeated key differently. The provinces add up, 3 and 4 and then
  // 5, while the borders start again: GER is gone, and ENG and FRA remain with ENG at the head.
  EXPECT_EQ(block.m_FortProvs.GetSize(), 3) << "a province list given twice holds both";
  ASSERT_EQ(block.m_FortBorders.GetSize(), 2) << "fort_borders given twice holds the second";
  EXPECT_EQ(block.m_FortBorders.Head().Get(), Id("ENG"));
  EXPECT_FLOAT_EQ(block.m_MaxFactor, 0.35f);
  EXPECT_FALSE(block.m_ICAtWar);
  EXPECT_EQ(block.m_ForceICUntil, 1938);
  // The text doesn't name this year, so the default must survive even though force_ic_until, a
  // year as well, was given.
  EXPECT_EQ(block.m_ICEndYear, 1946);
  EXPECT_EQ(block.m_NuclearProv, 12);
  const std::string text = Written(block.GetScript());
  EXPECT_NE(text.find("AA_batteries = atwar"), std::string::npos) << text;
  const auto [first, second] = RoundTrip(block);
  EXPECT_EQ(first, second);
}

// A key that the writer left out would be missing from both texts of a round trip and pass there.
// This list catches it.
TEST_F(ConstructionGarrisonPrefsTest, ADefaultConstructionBlockWritesEveryKeyButTheTwoSites) {
  VLTConstructionPrefs block;
  const std::string text = Written(block.GetScript());
  const std::vector<std::string> expected = {
      "max_factor",   "transports",     "escorts",           "AA_batteries",       "max_AA_level",
      "AA_provs",     "coastal_fort",   "max_coastal_level", "coastal_fort_provs", "radar_station",
      "max_radar",    "radar_provs",    "air_base",          "max_air_base",       "air_base_provs",
      "naval_base",   "max_naval_base", "naval_base_provs",  "land_fort",          "max_land_level",
      "fort_borders", "fort_provs",     "nuclear_reactor",   "max_nuclear",        "rocket_test",
      "max_rocket",   "ic_at_war",      "force_ic_until",    "ic_end_year",        "IC_provs",
  };
  // The vectors are compared element by element, so the order of the keys counts as well as their
  // presence. A new key must be added here at the place where it is written.
  EXPECT_EQ(TopLevelKeys(text), expected) << text;
  EXPECT_NE(text.find("coastal_fort_provs = {"), std::string::npos) << "empty lists are written";
}

// An unknown key isn't skipped: the reader stops with an assertion, and its message tells which
// block refused the key.
TEST_F(ConstructionGarrisonPrefsTest, AKeyOfAnotherBlockStopsEachReader) {
  const struct {
    const char* text;
    const char* message;
    bool construction;
  } cases[] = {
      {"relative_build_scheme = yes", "unknown lhs in construction prefs", true},
      {"max_front_ratio = 2.0", "unknown lhs in garrisonprefs", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Both blocks are built inside the call, so each case starts with new ones, and only the one
    // chosen by the flag reads the text.
    const std::string message = AssertionOf([&] {
      VLTConstructionPrefs construction;
      CVXGarrisonPrefs garrison;
      if (c.construction)
        Read(construction, c.text);
      else
        Read(garrison, c.text);
    });
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

// These numbers apply whenever a preferences file leaves the key out, so changing one changes the
// garrisons of countries that never name it.
TEST_F(ConstructionGarrisonPrefsTest, AnEmptyGarrisonBlockKeepsItsDefaults) {
  CVXGarrisonPrefs block;
  Read(block, "");
  EXPECT_FALSE(block.m_bDefendOverseasBeaches);
  EXPECT_EQ(block.m_nReserves, 20);
  EXPECT_EQ(block.m_nBeach, 50);
  EXPECT_EQ(block.m_nCapital, 100);
  EXPECT_EQ(block.m_nHumanBorder, 200);
  EXPECT_EQ(block.m_nWarTarget, 100);
  EXPECT_EQ(block.m_nOpposingAlliance, 100);
  EXPECT_EQ(block.m_nClaimThreat, 100);
  EXPECT_EQ(block.m_nUnstableBorder, 50);
  EXPECT_FLOAT_EQ(block.m_fWarZoneOdds, 2.0f);
  EXPECT_FLOAT_EQ(block.m_fHomeMultiplier, 0.5f);
  EXPECT_EQ(block.m_nHomePeaceCap, 10000);
  // The bits are compared for an exact match. A third would be 0x3EAAAAAB, 1119 float steps
  // higher.
  uint32_t bits = 0;
  std::memcpy(&bits, &block.m_fOverseasMultiplier, sizeof bits);
  EXPECT_EQ(bits, 0x3EAAA64Cu) << "the float nearest 0.3333, not a third";
}

TEST_F(ConstructionGarrisonPrefsTest, GarrisonListsKeepTheirOrderAndOnlyProvincesOfTheTable) {
  const struct {
    const char* value;
    bool expected;
  } beaches[] = {{"yes", true}, {"no", false}, {"1", false}};
  for (const auto& c : beaches) {
    // A new block for each word, so that the yes of the first case can't carry over into the next.
    CVXGarrisonPrefs block;
    Read(block, std::string("defend_overseas_beaches = ") + c.value);
    EXPECT_EQ(block.m_bDefendOverseasBeaches, c.expected) << c.value;
  }
  CVXGarrisonPrefs block;
  Read(block,
       "province_priorities = { 0 = 5 2608 = 6 17 = 7 } country_priorities = { GER = -5 XXX = 3 "
       "ENG = 40 } area_multiplier = { 19 = 0.75 } ignore = { 2600 12 } capital = 150");
  // Of the ids 0, 2608 and 17 only 17 is kept. The entries outside the table are dropped without
  // an assertion, and reading goes on with the next one.
  ASSERT_EQ(block.m_ProvincePriorities.GetSize(), 1);
  EXPECT_EQ(block.m_ProvincePriorities.Head().Get()->province, 17);
  // XXX is no known tag and is dropped, which leaves GER and ENG in file order. A negative
  // priority such as -5 is kept as it is.
  ASSERT_EQ(block.m_CountryPriorities.GetSize(), 2);
  EXPECT_EQ(block.m_CountryPriorities.Head().Get()->country, Id("GER"));
  EXPECT_EQ(block.m_CountryPriorities.Head().Get()->value, -5);
  EXPECT_FLOAT_EQ(block.m_AreaMultipliers.Head().Get()->value, 0.75f);
  EXPECT_EQ(block.m_Ignore.GetSize(), 2);
  EXPECT_EQ(block.m_nCapital, 150);
  const auto [first, second] = RoundTrip(block);
  EXPECT_EQ(first, second);
  // The first and last keys pin both ends of the written order, which the round trip alone
  // wouldn't notice if it changed.
  EXPECT_EQ(TopLevelKeys(first).front(), "defend_overseas_beaches");
  EXPECT_EQ(TopLevelKeys(first).back(), "ignore");
}
