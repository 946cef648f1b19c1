// The game object: building a game from a scenario, its checks of the provinces, saving without
// losing the previous save, scenario switches and the data version.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>

#include "core/Debug.h"
#include "core/Identity.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "script/lexer.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/map/MapTables.h"
#include "tests/tools/GeneratedDataFolder.h"

namespace {

// Builds games from tiny scenario files in a data folder and checks what the game sets up,
// refuses, saves and leaves behind. A typical test calls WriteGameTables, writes a scenario,
// creates gpGame and then reads global state. That state, with the countries, provinces, scheduler
// and link tables, would outlive a test, so TearDown deletes the game and puts the rest back.
// Hooks in the link tables record through static locals, which a lambda without captures can
// reach; these keep their values, so a test resets them first.
class GameTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CLexer::InitTokens();
    // Owners are read from country blocks; the tests own their provinces directly.
    gScriptLinks.ReadCountry = [](CVXParser& parser, int) { parser.SkipBlock(); };
    // The version test adds up the bytes of these four files: this one gives 75 + 69 + 89 + 59 +
    // 13 + 10 = 315. A changed character here changes the sums expected there.
    WriteFile("db/difficulty.csv", "KEY;\r\n");
    WriteFile("db/resource_values.csv", "resource;value;\r\n");
    WriteFile("db/misc.txt", "economy = { 1 }\n");
    WriteFile("db/diplo_costs.txt", "diplomacy = { -10 }\n");
  }
  void TearDown() override {
    delete gpGame;
    gpGame = nullptr;
    gEventScheduler.Erase();
    gWorldLinks = CWorldLinks{};
    gScriptLinks = CScriptLinks{};
    gWorldLinks = CWorldLinks{};
    // The loop variable is a reference, so the null lands in the table itself. Without it the next
    // test's Country() would hand out a freed object.
    for (CVXCountry*& country : CVXCountry::_pCountry) {
      delete country;
      country = nullptr;
    }
    // After the countries, because freeing a unit may search the unit lists of the map.
    CGameMapProvince::FreeProvinces();
    gGlobal.m_StartDate = gGlobal.m_EndDate = CDate{};
    CIdentity::TotalCleanup();
    DataFolderTest::TearDown();
  }

  // The tables a game reads when it is built: a map whose slots are all off the map but for the
  // land provinces given, and the generated research, policy and cost tables.
  static void WriteGameTables(std::initializer_list<int> land = {}) {
    // An empty list leaves no land on the map, so a scenario without any owners still passes the
    // province check.
    std::map<int, Row> rows;
    for (int id : land) rows[id] = Row{"", "Paris", "France", "Europe", "Temperate", "Clear"};
    WriteFile("db/province.csv", ProvinceTable(rows));
    WriteFile("map/adjacent.tbl", NeighbourTable({}));
    WriteFile("map/boundbox.tbl", BoundingBoxes({}));
    WriteFile("map/adj-defs.csv", "from;to;type;guard;\r\n-1;\r\n");
    WriteFile("map/terrain types.csv", kTerrain);
    namespace fs = std::filesystem;
    const fs::path from = GeneratedDataFolder();
    // Neither copy overwrites, so calling this twice in one test throws. The targets are relative
    // paths and land in the current directory.
    fs::copy(from / "db" / "tech", "db/tech", fs::copy_options::recursive);
    for (const char* table : {"building_costs.txt", "convoy_costs.txt", "ideology_matrix.csv"})
      fs::copy_file(from / "db" / table, fs::path("db") / table);
  }

  // A province slot of the map: on it (an area) with the terrain, owned and controlled by the
  // countries given (-1: none).
  static void Slot(int id, int terrain, int owner, int controller) {
    CProvince& province = *CProvince::GetProvince(id);
    province.InitData();
    province.Create(ID_PROVINCE, id);
    province.SetTerrain(terrain);
    province.SetGeography(1, 1, 3, 3);
    province.SetOwner(owner >= 0 ? Country(owner) : nullptr);
    province.InitController(controller >= 0 ? Country(controller) : nullptr);
  }
  // Makes a country on first request and keeps it in the global table, so asking twice for 3 gives
  // one object, and owner and controller are the same pointer. TearDown frees it. The id must be a
  // valid index, as it is not checked.
  static CVXCountry* Country(int id) {
    if (CVXCountry::_pCountry[id] == nullptr) {
      auto* country = new CVXCountry;
      country->Create(StaticID(ID_COUNTRY, static_cast<uint32_t>(id)));
      CVXCountry::_pCountry[id] = country;
    }
    return CVXCountry::_pCountry[id];
  }
};

}  // namespace

TEST_F(GameTest, ProvinceOwnershipMustBeWholeOnLand) {
  CGameMapProvince::AllocateProvinces();
  EXPECT_TRUE(CVXGame::CheckIfScenarioValid()) << "no slot on the map, nothing owned";
  struct Case {
    int owner, controller, terrain;
    bool valid;
    const char* what;
  };
  // Terrain 0 is land, 8 sea and 9 river here. Land needs both an owner and a controller; one
  // without the other fails in either direction, and so does a sea province that has them.
  for (Case c : {Case{3, 3, 0, true, "owned and controlled land"},
                 {3, -1, 0, false, "owned, not controlled"},
                 {-1, 3, 0, false, "controlled, not owned"},
                 {3, 3, 8, false, "owned sea"},
                 {-1, -1, 0, false, "land of nobody"},
                 {-1, -1, 9, true, "an unowned river"}}) {
    Slot(12, c.terrain, c.owner, c.controller);
    EXPECT_EQ(CVXGame::CheckIfScenarioValid(), c.valid) << c.what;
  }
  Slot(12, 8, -1, -1);
  Slot(0, 0, -1, -1);
  EXPECT_TRUE(CVXGame::CheckIfScenarioValid()) << "province 0 needs no owner";
  Slot(12, 0, -1, -1);
  // The slot is again the land of nobody that failed in the loop; taking the reader away is the
  // one change that lets it pass.
  gScriptLinks.ReadCountry = nullptr;
  EXPECT_TRUE(CVXGame::CheckIfScenarioValid()) << "no owner can be read without the country reader";
}

TEST_F(GameTest, AGameIsBuiltFromTheScenarioAndEndsIn1948) {
  WriteGameTables();
  WriteFile("scenarios/small.vxg",
            "name = \"Small\"\nheader = { name = \"Small\" startdate = { year = 1936 } }\n"
            "globaldata = { startdate = { year = 1936 } enddate = { year = 1946 month = december "
            "day = 0 } }\n");
  static int removed = 0;
  removed = 0;
  gWorldLinks.RemoveMapView = [] { ++removed; };
  gpGame = new CVXGame("scenarios\\small.vxg", 4711);
  EXPECT_EQ(CVXGame::_inGame, 1);
  EXPECT_TRUE(CVXGame::InGame());
  // 1946 in the file becomes 1948, while december stays as written: months count from 0, so it
  // reads as 11.
  EXPECT_EQ(gGlobal.m_EndDate.year, 1948) << "only the year is replaced";
  EXPECT_EQ(gGlobal.m_EndDate.month, 11);
  ASSERT_NE(gEventScheduler.PeekHeap(), nullptr);
  EXPECT_EQ(gEventScheduler.PeekHeap()->GetType(), static_cast<unsigned>(_CVXEVT_GAME_END_));
  ASSERT_NE(gpServer, nullptr);
  gEventScheduler.ProcessAll();
  EXPECT_TRUE(gpGame->m_Started) << "alone, the game starts at once";
  EXPECT_TRUE(gpGame->m_ClockHeld) << "until the start box lets the clock go";
  delete gpGame;
  gpGame = nullptr;
  EXPECT_EQ(CVXGame::_inGame, 0);
  EXPECT_EQ(gpServer, nullptr);
  EXPECT_EQ(gGlobal.m_pScenarioInformation, nullptr);
  EXPECT_EQ(removed, 1) << "the map view left the display list with its game";
  gWorldLinks.RemoveMapView = nullptr;
}

TEST_F(GameTest, TheSunkShipsOfAGameGoWithIt) {
  WriteGameTables();
  WriteFile("scenarios/small.vxg",
            "name = \"Small\"\nheader = { name = \"Small\" startdate = { year = 1936 } }\n"
            "globaldata = { startdate = { year = 1936 } sunk = { name = \"Lost\" type = destroyer "
            "model = 0 strength = 0 } }\n");
  gpGame = new CVXGame("scenarios\\small.vxg", 4711);
  // The list belongs to gGlobal and not to the game object, so it would keep the ship if the
  // destructor did not empty it.
  ASSERT_EQ(gGlobal.m_SunkShips.GetSize(), 1);
  EXPECT_STREQ(gGlobal.m_SunkShips.Head().Get()->GetName(), "Lost");
  delete gpGame;
  gpGame = nullptr;
  EXPECT_TRUE(gGlobal.m_SunkShips.IsEmpty());
}

// Freeing a game empties every province before its countries free their units, which then skip
// the search of the map: a unit standing in a province, or put in its list by hand, is in no
// list once the game is gone, and the note that spared the search is forgotten with it.
TEST_F(GameTest, TheUnitsOfAFreedGameAreInNoProvinceList) {
  WriteGameTables();
  WriteFile("scenarios/small.vxg",
            "header = { name = \"Small\" }\nglobaldata = { startdate = { year = 1936 } }\n");
  gpGame = new CVXGame("scenarios\\small.vxg", 4711);
  CVXCountry* rebels = CVXCountry::Get(REBEL_COUNTRY);
  ASSERT_NE(rebels, nullptr);
  // The counter is shared by all units of the process, so the test compares with its starting
  // value and not with 0.
  const int before = CVXUnit::unit_counter;
  const struct {
    int province;
    bool byHand;
  } units[] = {{5, false}, {5, false}, {9, true}, {2600, false}};
  for (const auto& u : units) {
    CVXUnit* unit = new CVXLandUnit(rebels);
    unit->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    // This list decides who frees the unit: it goes when the rebels go, so the test must not
    // delete it.
    rebels->GetUnits().AddTail(unit);
    CProvince& province = *CProvince::GetProvince(u.province);
    // AddUnit is the province's own way in; the other branch writes to the list directly, and
    // freeing the game has to clear both.
    if (u.byHand)
      province.GetUnitList().AddTail(unit);
    else
      province.AddUnit(unit);
  }
  EXPECT_EQ(CProvince::GetProvince(5)->GetUnitList().GetSize(), 2);
  EXPECT_EQ(CVXUnit::unit_counter, before + 4);
  EXPECT_FALSE(CProvince::NoUnitsOrBattles());
  delete gpGame;
  gpGame = nullptr;
  EXPECT_EQ(CVXUnit::unit_counter, before) << "the game's countries freed the units";
  for (int id = 0; id < MAP_PROVINCE_SLOTS; ++id) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(CProvince::GetProvince(id)->GetUnitList().IsEmpty());
  }
  // False although the lists were just found empty: the answer comes from a stored note, which no
  // longer stands after the game is freed.
  EXPECT_FALSE(CProvince::NoUnitsOrBattles());
}

TEST_F(GameTest, OnlyASavedGameCountsAsLoadedFromASave) {
  WriteGameTables();
  for (bool saved : {false, true}) {
    // The one difference between the two files is the saved entry in the header, so the answer
    // must come from there.
    WriteFile("scenarios/small.vxg", std::string("header = { name = \"Small\" ") +
                                         (saved ? "saved = GER " : "") +
                                         "}\nglobaldata = { startdate = { year = 1936 } }\n");
    gpGame = new CVXGame("scenarios\\small.vxg", 4711);
    EXPECT_EQ(CVXGame::IsLoadedFromSave(), saved) << (saved ? "saved game" : "scenario");
    delete gpGame;
    gpGame = nullptr;
    EXPECT_FALSE(CVXGame::IsLoadedFromSave()) << "no game, no save";
  }
}

TEST_F(GameTest, TheRebelsAreMadeWhenTheScenarioHasNone) {
  WriteGameTables();
  WriteFile("scenarios/small.vxg",
            "header = { name = \"Small\" }\nglobaldata = { startdate = { year = 1936 } }\n");
  ASSERT_EQ(CVXCountry::Get(185), nullptr);
  gpGame = new CVXGame("scenarios\\small.vxg", 4711);
  EXPECT_NE(CVXCountry::Get(185), nullptr);
}

TEST_F(GameTest, ABadScenarioIsRefusedWithTheGamesMessage) {
  WriteGameTables({5});  // land that nobody owns
  WriteFile("scenarios/bad.vxg", "header = { name = \"Bad\" }\n");
  try {
    CVXGame game("scenarios\\bad.vxg", 4711);
    FAIL() << "the game was built";
  } catch (const CReleaseAssertion& failure) {
    EXPECT_STREQ(failure.what(), "Scenario files had errors");
  }
  // A constructor that throws leaves no object behind, so gpGame must not hold its address when
  // TearDown deletes it.
  gpGame = nullptr;
}

TEST_F(GameTest, SavingNeverDestroysThePreviousSave) {
  CVXGame game;
  // Saved games are the user's files.
  const std::string save = UserFile("scenarios/save games/one.vxg");
  WriteFile(save, "previous");
  gScriptLinks.IDToTag = [](int) { return "GER"; };
  // A disk that takes no more than a few bytes: the write fails before anything is replaced.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit drops to 16 bytes. The hard limit stays, because an ordinary process could
  // not raise it again.
  const rlimit small{16, limit.rlim_max};
  setrlimit(RLIMIT_FSIZE, &small);
  const bool saved = game.SaveAs("scenarios\\save games\\one.vxg");
  // Put back before the checks, since the limit holds for each file the process writes, including
  // test output sent to a file.
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(game.m_LastSaveFailed);
  EXPECT_EQ(ReadFile(save), "previous");
  // Save takes no name: it uses the one given to SaveAs, which the failed attempt has kept.
  EXPECT_TRUE(game.Save());
  EXPECT_NE(ReadFile(save), "previous");
  // No temporary file is left beside it.
  int files = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(save).parent_path()))
    ++files;
  EXPECT_EQ(files, 1);
  EXPECT_FALSE(std::filesystem::exists("scenarios")) << "nothing is written in the data folder";
}

TEST_F(GameTest, FileNamesLoseWildcardsAndControlBytesAndSwitchesWaitForThePoll) {
  CVXGame game;
  game.SetFileName("sc*en?ario+s.vxg");
  EXPECT_STREQ(game.GetFileName(), "scenarios.vxg");
  // A hex escape ends at the first character that is no hex digit, so the first one stops before n
  // and the second before s.
  game.SetFileName("sce\x01nar\nio\x7fs.vxg");
  EXPECT_STREQ(game.GetFileName(), "scenarios.vxg") << "control bytes are no part of a name";
  // This only notes the request: it cleans the name, puts the scenarios folder in front and raises
  // the flags. PollSaveLoad does the loading later.
  game.SwitchScenario("1938+.vxg", 11, true);
  EXPECT_STREQ(game.GetFileName(), "scenarios\\1938.vxg");
  EXPECT_TRUE(game.m_LoadPending);
  EXPECT_TRUE(game.m_SwitchPending);
  EXPECT_EQ(game.m_SwitchCountry, 11u);
  EXPECT_TRUE(game.m_KeepUnits);
}

// A pending load shows the loading picture while the old game goes and the new one is built,
// and drops it once the new game stands.
TEST_F(GameTest, APendingLoadShowsTheLoadingPictureUntilTheNewGameStands) {
  WriteGameTables();
  WriteFile("scenarios/small.vxg",
            "name = \"Small\"\nheader = { name = \"Small\" startdate = { year = 1936 } }\n");
  static std::string calls;
  calls.clear();
  gWorldLinks.ShowLoadPicture = [](int draws) { calls += "show" + std::to_string(draws) + " "; };
  gWorldLinks.Present = [] { calls += "present "; };
  gWorldLinks.DropLoadPicture = [] {
    // Records whether a built game stands at the moment of the call; a picture dropped too soon
    // would leave drop-early in the log.
    calls += gpGame && CVXGame::_inGame == 1 ? "drop-after-init " : "drop-early ";
  };
  gpGame = new CVXGame("scenarios\\small.vxg", 4711);
  gpGame->SwitchScenario("small.vxg", 1, false);
  // The poll replaces the game it is called on, so the lines below go through gpGame and not
  // through a kept pointer.
  gpGame->PollSaveLoad();
  EXPECT_EQ(calls, "show1 present drop-after-init ");
  EXPECT_FALSE(gpGame->m_LoadPending);
  calls.clear();
  gpGame->PollSaveLoad();
  EXPECT_EQ(calls, "") << "nothing pending, no picture";
}

TEST_F(GameTest, TheSessionQuestions) {
  EXPECT_TRUE(CVXGame::IsHost()) << "alone";
  EXPECT_FALSE(CVXGame::IsMultiPlayer());
  gWorldLinks.SessionPlayerCount = [] { return 1; };
  EXPECT_FALSE(CVXGame::IsMultiPlayer()) << "one player is no multiplayer game";
  gWorldLinks.SessionPlayerCount = [] { return 2; };
  EXPECT_TRUE(CVXGame::IsMultiPlayer());
  CVXGame game;
  CVXGenericEvent end(_CVXEVT_GAME_END_, ALLID);
  game.Update(&end);
  EXPECT_TRUE(game.m_Ended);
}

TEST_F(GameTest, TheVersionSumsTheDataFilesAndSpellsFourLetters) {
  CVXGame::CalculateVersion();
  EXPECT_EQ(CVXGame::_Version.build, 170107u);
  // Bytes are summed as unsigned char, so a byte above 127 adds its full value instead of a
  // negative one.
  uint32_t expected = 0;
  for (const char* file :
       {"db/difficulty.csv", "db/resource_values.csv", "db/misc.txt", "db/diplo_costs.txt"})
    for (unsigned char c : ReadFile(file)) expected += c;
  EXPECT_EQ(CVXGame::_Version.checksum, expected) << "four files of the list exist here";
  WriteFile("map/adjacent.tbl", std::string("\x01\x02", 2));
  CVXGame::CalculateVersion();
  // The four tables sum to 315 + 1,554 + 1,258 + 1,551 = 4,678, the two bytes add 3: S = 4,681.
  // 4,681 mod 26 = 1 (B); 4,681 >> 4 = 292, mod 26 = 6 (G); >> 8 = 18 (S); >> 12 = 1 (B).
  EXPECT_EQ(CVXGame::_Version.checksum, 4681u);
  EXPECT_STREQ(CVXGame::_Version.text, "Vlt2 v1.3b.1 Mac UB v1.1 TMLTD: (BGSB)");
  szModDir[0] = '\0';
  std::strcpy(szModDir, "mod");
  WriteFile("mod/map/adjacent.tbl", std::string("\x05", 1));
  const uint32_t before = CVXGame::_Version.checksum;
  CVXGame::CalculateVersion();
  // The mod file with the single byte 5 takes the place of the two bytes 1 and 2: 4681 - 3 + 5 =
  // 4683. The four tables have no copy in the mod folder and still count.
  EXPECT_EQ(CVXGame::_Version.checksum, before - 3 + 5) << "a mod's own copy counts instead";
}

// A saved game that cannot be read whole is refused before the running game is given up: the
// game stands as it was, and the refusal carries the game's message naming the file.
TEST_F(GameTest, ADamagedSavedGameLeavesTheRunningGameAsItWas) {
  WriteGameTables();
  WriteFile("scenarios/small.vxg",
            "name = \"Small\"\nheader = { name = \"Small\" startdate = { year = 1936 } }\n");
  std::filesystem::create_directories(UserFile("scenarios/save games"));
  WriteFile(UserFile("scenarios/save games/cut.vxg"),
            "name = \"Cut\"\nheader = { name = \"Cut\" startdate = { year = 1937 ");
  static int pictures = 0;
  pictures = 0;
  gWorldLinks.ShowLoadPicture = [](int) { ++pictures; };
  gpGame = new CVXGame("scenarios\\small.vxg", 4711);
  CVXGame* const running = gpGame;
  const CVXScenarioInformation* const header = gGlobal.m_pScenarioInformation;
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"scenarios\\save games\\cut.vxg", "the file ends inside a block"},
      {"scenarios\\save games\\none.vxg", "Couldn't open file:scenarios\\save games\\none.vxg"}};
  for (const auto& c : cases) {
    gpGame->SetFileName(c.file);
    // Set directly, because SwitchScenario would put the scenarios folder in front of the name and
    // raise m_SwitchPending as well.
    gpGame->m_LoadPending = true;
    gpGame->PollSaveLoad();
    EXPECT_EQ(gpGame, running);
    EXPECT_EQ(CVXGame::_inGame, 1);
    EXPECT_EQ(gGlobal.m_pScenarioInformation, header) << "the game was not torn down";
    // The test does not lower this flag between the cases, so for the second one it is the message
    // check below that proves a fresh refusal.
    EXPECT_TRUE(gpGame->m_LastLoadFailed);
    EXPECT_FALSE(gpGame->m_LoadPending);
    EXPECT_NE(std::strstr(gpGame->m_LoadError, c.message), nullptr) << gpGame->m_LoadError;
  }
  EXPECT_EQ(pictures, 0) << "no loading picture for a load that does not happen";
}
