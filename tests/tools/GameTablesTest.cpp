// The session's generated files read by the game's own readers: difficulty, misc values,
// resource values, unit models and modifiers, people, revolts, the 1936 scenario's header and
// its forces.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/File.h"
#include "core/Identity.h"
#include "military/Leader.h"
#include "politics/Minister.h"
#include "politics/TechnologyTeam.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "script/lexer.h"
#include "session/Difficulty.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "tests/tools/GeneratedDataFolder.h"
#include "tools/datagen/DataGenerator.h"
#include "tools/datagen/GameTables.h"
#include "tools/datagen/ScenarioForces.h"
#include "tools/datagen/World.h"

namespace fs = std::filesystem;

namespace {

// Compares whole tags with case significant and answers 0 for a tag that no playable country has.
// SetUp installs it in gScriptLinks for the readers to call.
int TagToID(const char* tag) {
  for (const datagen::CountryTag& c : datagen::kPlayableCountries)
    if (std::strcmp(c.tag, tag) == 0) return c.id;
  return 0;
}

// Indexed by country id. Both counters are globals that outlive a test, so SetUp clears them
// before each one.
int gRows[COUNTRY_COUNT];
int gSections[9];
// The base class enters the data folder first, because the tests open files by relative path.
// TearDown empties the game's global database before it cleans up the identities, then clears the
// links, and only then does the base restore the working directory.
class GeneratedGameTables : public InGeneratedDataFolder {
 protected:
  void SetUp() override {
    InGeneratedDataFolder::SetUp();
    CLexer::InitTokens();
    gScriptLinks.TagToID = &TagToID;
    std::memset(gRows, 0, sizeof gRows);
    std::memset(gSections, 0, sizeof gSections);
    CIdentity::TotalInit(NOID, 0);
  }
  void TearDown() override {
    gGlobal.CleanupDB();
    gGlobal.DeInit();
    CIdentity::TotalCleanup();
    gScriptLinks = CScriptLinks{};
    InGeneratedDataFolder::TearDown();
  }
};

}  // namespace

TEST_F(GeneratedGameTables, TuningTablesReadWhole) {
  CDifficulty::Read();
  EXPECT_EQ(CDifficulty::Mods[0][DIFF_INDUSTRY][0], 20) << "the player gains at the easiest level";
  EXPECT_EQ(CDifficulty::Mods[1][DIFF_INDUSTRY][4], 10);
  gGlobal.ReadMisc();
  EXPECT_NE(gGlobal.GetEconomyVar(2), 0.0f) << "a divisor";
  for (int i = 26; i <= 37; ++i) EXPECT_GE(gGlobal.GetCombatVar(i), 1.0f) << i;
  EXPECT_GE(gGlobal.GetCombatVar(41), 1.0f);
  // A land division's defence roll blocks more shots than a used-up roll does.
  EXPECT_GT(gGlobal.GetCombatVar(52) * 0.8f, gGlobal.GetCombatVar(54));
  EXPECT_GT(gGlobal.GetCombatVar(53), gGlobal.GetCombatVar(54));
  EXPECT_GT(gGlobal.GetResearchVar(3), 0.0f);
  gGlobal.ReadResourceValues();
  EXPECT_FLOAT_EQ(gGlobal.GetResourceValueMod(RESOURCE_RARE_MATERIALS), 2.0f);
  EXPECT_FLOAT_EQ(gGlobal.GetResourceValueMod(RESOURCE_SUPPLIES), 0.8f);
}

TEST_F(GeneratedGameTables, UnitModelFilesHoldOnlyWhatTheirReaderKnows) {
  gGlobal.ReadUnitModifiers();
  // The cast compares the low 16 bits as a signed number: a -40 held as 65496 still matches.
  EXPECT_EQ(static_cast<int16_t>(gGlobal.m_UnitModifiers[1][0]), -40) << "cavalry in blizzards";
  EXPECT_NO_THROW(gGlobal.ReadUnitModels());
  EXPECT_TRUE(gGlobal.m_AllowedBrigades[0][1]) << "infantry with artillery";
  EXPECT_TRUE(gGlobal.m_AllowedBrigades[27][14]) << "carrier with its air group";
  // The neighbouring model refuses the same brigade, so a table filled with true throughout would
  // fail here.
  EXPECT_FALSE(gGlobal.m_AllowedBrigades[26][14]);
}

TEST_F(GeneratedGameTables, EveryCountryHasItsPeople) {
  gGlobal.LoadMinisters();
  // The ruling cabinet's rows and the replacements' (section 8).
  for (auto it = gGlobal.m_Ministers.Head(); !it.IsNone(); it = it.Next()) {
    ++gRows[it.Get()->GetCountry()];
    // A minister is counted once: under 0 if the ruling cabinet is among his cabinets, otherwise
    // under 8. With ten countries of 15 ministers, the 150 rows split into 100 and 50.
    ++gSections[it.Get()->GetCabinets().Contains(CABINET_RULING) ? 0 : 8];
  }
  for (const datagen::CountryTag& c : datagen::kPlayableCountries)
    EXPECT_EQ(gRows[c.id], 15) << c.tag;
  EXPECT_EQ(gSections[0], 100) << "ten ruling ministers each";
  EXPECT_EQ(gSections[8], 50) << "five replacements each; the A cabinet is passed over";
  // The same array now counts teams and leaders; without this reset each country would show 15 + 9
  // = 24 instead of 9.
  std::memset(gRows, 0, sizeof gRows);
  gGlobal.LoadTechTeams();
  gGlobal.LoadLeaders();
  for (auto it = gGlobal.m_TechnologyTeams.Head(); !it.IsNone(); it = it.Next())
    ++gRows[it.Get()->m_Country];
  for (auto it = gGlobal.m_Leaders.Head(); !it.IsNone(); it = it.Next()) ++gRows[it.Get()->country];
  for (const datagen::CountryTag& c : datagen::kPlayableCountries)
    EXPECT_EQ(gRows[c.id], 3 + 6) << c.tag;
}

TEST_F(GeneratedGameTables, TheScenarioHeaderNamesTheTenCountries) {
  CVXScenarioInformation header;
  ASSERT_TRUE(header.Open("scenarios\\1936.vxg"));
  EXPECT_EQ(header.m_NationCount, 10);
  EXPECT_EQ(header.m_Selectable.GetSize(), 10);
  EXPECT_EQ(header.m_StartDate.year, 1936);
  EXPECT_TRUE(header.m_Free);
  // All ten stand in the one row of shields.
  for (const datagen::CountryTag& c : datagen::kPlayableCountries) {
    // Fatal on failure, because the next check dereferences the nation that GetNation returns for
    // this id.
    ASSERT_TRUE(header.IsPlayable(c.id)) << c.tag;
    EXPECT_FALSE(header.GetNation(c.id)->m_Bottom) << c.tag;
  }
}

// Each country's first army marches to a land neighbour of its capital that the country owns and
// back, so a run of the scenario moves units from its first days.
TEST(ScenarioForces, TheFirstArmyMarchesToAnOwnNeighbourAndBack) {
  const datagen::World& world = datagen::GeneratedWorld();
  int marching = 0;
  for (const datagen::WorldCountry& country : world.Countries()) {
    // A country without provinces is passed over before its forces are generated and searched for
    // an army.
    if (country.provinces.empty()) continue;
    const std::string forces = datagen::ScenarioForces(world, country, 0);
    const size_t army = forces.find("1st Army");
    ASSERT_NE(army, std::string::npos) << country.tag;
    const size_t path = forces.find("movement = { ", army);
    // The search runs on to the end of the text, so a movement found after the army's own line
    // belongs to something later. Such a country is skipped, not failed.
    if (path == std::string::npos || path > forces.find('\n', army)) continue;
    int step = 0, end = 0;
    // Both numbers must convert: the first is the neighbour marched to, the second the province
    // where the march ends.
    ASSERT_EQ(std::sscanf(forces.c_str() + path, "movement = { %d %d }", &step, &end), 2);
    EXPECT_EQ(end, country.capital) << country.tag;
    EXPECT_TRUE(world.Province(country.capital).HasNeighbour(step)) << country.tag;
    EXPECT_FALSE(world.Province(step).water) << country.tag;
    EXPECT_EQ(world.Province(step).owner, country.id) << country.tag;
    ++marching;
  }
  // Countries without a march are skipped above, so without this check the test would pass even if
  // no army moved.
  EXPECT_GT(marching, 0);
}
