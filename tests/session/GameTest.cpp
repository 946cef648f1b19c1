// The game object: building a game from a scenario, its checks of the provinces, saving without
// losing the previous save, scenario switches and the data version.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/Debug.h"
#include "core/Identity.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "script/lexer.h"
#include "session/EventClasses.h"
#include "session/EventHooks.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/Scheduler.h"
#include "session/SessionLinks.h"
#include "tests/core/DataFolderFixture.h"

namespace {

int gOwner[PROVINCE_SLOTS];
int gController[PROVINCE_SLOTS];
int gTerrain[PROVINCE_SLOTS];
int Owner(int id) { return gOwner[id]; }
int Controller(int id) { return gController[id]; }
int Terrain(int id) { return gTerrain[id]; }

class GameTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CLexer::InitTokens();
    for (int i = 0; i < PROVINCE_SLOTS; ++i) {
      gOwner[i] = gController[i] = -1;
      gTerrain[i] = 8;
    }
    gSessionLinks.ProvinceOwner = &Owner;
    gSessionLinks.ProvinceController = &Controller;
    gSessionLinks.ProvinceTerrain = &Terrain;
    // The provinces of these tests are the tables above: the map's loader has nothing to read.
    gSessionLinks.InitProvinces = [] {};
    gSessionLinks.CleanupProvince = [](int) {};
    // Owners are read from country blocks; the tests own their provinces directly.
    gScriptLinks.ReadCountry = [](CVXParser& parser, int) { parser.SkipBlock(); };
    WriteFile("db/difficulty.csv", "KEY;\r\n");
    WriteFile("db/resource_values.csv", "resource;value;\r\n");
    WriteFile("db/misc.txt", "economy = { 1 }\n");
    WriteFile("db/diplo_costs.txt", "diplomacy = { -10 }\n");
  }
  void TearDown() override {
    delete gpGame;
    gpGame = nullptr;
    gEventScheduler.Erase();
    gSessionLinks = CSessionLinks{};
    gScriptLinks = CScriptLinks{};
    gEventHooks = CEventHooks{};
    gGlobal.m_StartDate = gGlobal.m_EndDate = CDate{};
    CIdentity::TotalCleanup();
    DataFolderTest::TearDown();
  }
};

}  // namespace

TEST_F(GameTest, ProvinceOwnershipMustBeWholeOnLand) {
  EXPECT_TRUE(CVXGame::CheckIfScenarioValid()) << "all water, nothing owned";
  struct Case {
    int owner, controller, terrain;
    bool valid;
    const char* what;
  };
  for (Case c : {Case{3, 3, 0, true, "owned and controlled land"},
                 {3, -1, 0, false, "owned, not controlled"},
                 {-1, 3, 0, false, "controlled, not owned"},
                 {3, 3, 8, false, "owned sea"},
                 {-1, -1, 0, false, "land of nobody"},
                 {-1, -1, 9, true, "an unowned river"}}) {
    gOwner[12] = c.owner;
    gController[12] = c.controller;
    gTerrain[12] = c.terrain;
    EXPECT_EQ(CVXGame::CheckIfScenarioValid(), c.valid) << c.what;
  }
  gOwner[12] = gController[12] = -1;
  gTerrain[12] = 8;
  gTerrain[0] = 0;
  EXPECT_TRUE(CVXGame::CheckIfScenarioValid()) << "province 0 needs no owner";
  gTerrain[12] = 0;
  gScriptLinks.ReadCountry = nullptr;
  EXPECT_TRUE(CVXGame::CheckIfScenarioValid()) << "no owner can be read without the country reader";
}

TEST_F(GameTest, AGameIsBuiltFromTheScenarioAndEndsIn1948) {
  WriteFile("scenarios/small.vxg",
            "name = \"Small\"\nheader = { name = \"Small\" startdate = { year = 1936 } }\n"
            "globaldata = { startdate = { year = 1936 } enddate = { year = 1946 month = december "
            "day = 0 } }\n");
  static int removed = 0;
  removed = 0;
  gSessionLinks.RemoveMapView = [] { ++removed; };
  gpGame = new CVXGame("scenarios\\small.vxg", 4711);
  EXPECT_EQ(CVXGame::_inGame, 1);
  EXPECT_TRUE(CVXGame::InGame());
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
  gSessionLinks.RemoveMapView = nullptr;
}

TEST_F(GameTest, OnlyASavedGameCountsAsLoadedFromASave) {
  for (bool saved : {false, true}) {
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

TEST_F(GameTest, TheRebelsExistBeforeTheOwnerAreasAreBuilt) {
  WriteFile("scenarios/small.vxg",
            "header = { name = \"Small\" }\nglobaldata = { startdate = { year = 1936 } }\n");
  static std::string order;
  order.clear();
  gSessionLinks.CountryExists = [](int) { return false; };
  gSessionLinks.ConstructCountry = [](int id) { order += "country " + std::to_string(id) + ";"; };
  gSessionLinks.InitOwnerAreas = [] { order += "owner areas;"; };
  gpGame = new CVXGame("scenarios\\small.vxg", 4711);
  EXPECT_EQ(order, "country 185;owner areas;");
}

TEST_F(GameTest, ABadScenarioIsRefusedWithTheGamesMessage) {
  gTerrain[5] = 0;  // land that nobody owns
  WriteFile("scenarios/bad.vxg", "header = { name = \"Bad\" }\n");
  try {
    CVXGame game("scenarios\\bad.vxg", 4711);
    FAIL() << "the game was built";
  } catch (const CReleaseAssertion& failure) {
    EXPECT_STREQ(failure.what(), "Scenario files had errors");
  }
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
  const rlimit small{16, limit.rlim_max};
  setrlimit(RLIMIT_FSIZE, &small);
  const bool saved = game.SaveAs("scenarios\\save games\\one.vxg");
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(game.m_LastSaveFailed);
  EXPECT_EQ(ReadFile(save), "previous");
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
  game.SetFileName("sce\x01nar\nio\x7fs.vxg");
  EXPECT_STREQ(game.GetFileName(), "scenarios.vxg") << "control bytes are no part of a name";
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
  WriteFile("scenarios/small.vxg",
            "name = \"Small\"\nheader = { name = \"Small\" startdate = { year = 1936 } }\n");
  static std::string calls;
  calls.clear();
  gSessionLinks.ShowLoadPicture = [](int draws) { calls += "show" + std::to_string(draws) + " "; };
  gSessionLinks.Present = [] { calls += "present "; };
  gSessionLinks.DropLoadPicture = [] {
    calls += gpGame && CVXGame::_inGame == 1 ? "drop-after-init " : "drop-early ";
  };
  gpGame = new CVXGame("scenarios\\small.vxg", 4711);
  gpGame->SwitchScenario("small.vxg", 1, false);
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
  gSessionLinks.SessionPlayerCount = [] { return 1; };
  EXPECT_FALSE(CVXGame::IsMultiPlayer()) << "one player is no multiplayer game";
  gSessionLinks.SessionPlayerCount = [] { return 2; };
  EXPECT_TRUE(CVXGame::IsMultiPlayer());
  CVXGame game;
  CVXGenericEvent end(_CVXEVT_GAME_END_, ALLID);
  game.Update(&end);
  EXPECT_TRUE(game.m_Ended);
}

TEST_F(GameTest, TheVersionSumsTheDataFilesAndSpellsFourLetters) {
  CVXGame::CalculateVersion();
  EXPECT_EQ(CVXGame::_Version.build, 170107u);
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
  EXPECT_EQ(CVXGame::_Version.checksum, before - 3 + 5) << "a mod's own copy counts instead";
}

// A saved game that cannot be read whole is refused before the running game is given up: the
// game stands as it was, and the refusal carries the game's message naming the file.
TEST_F(GameTest, ADamagedSavedGameLeavesTheRunningGameAsItWas) {
  WriteFile("scenarios/small.vxg",
            "name = \"Small\"\nheader = { name = \"Small\" startdate = { year = 1936 } }\n");
  std::filesystem::create_directories(UserFile("scenarios/save games"));
  WriteFile(UserFile("scenarios/save games/cut.vxg"),
            "name = \"Cut\"\nheader = { name = \"Cut\" startdate = { year = 1937 ");
  static int pictures = 0;
  pictures = 0;
  gSessionLinks.ShowLoadPicture = [](int) { ++pictures; };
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
    gpGame->m_LoadPending = true;
    gpGame->PollSaveLoad();
    EXPECT_EQ(gpGame, running);
    EXPECT_EQ(CVXGame::_inGame, 1);
    EXPECT_EQ(gGlobal.m_pScenarioInformation, header) << "the game was not torn down";
    EXPECT_TRUE(gpGame->m_LastLoadFailed);
    EXPECT_FALSE(gpGame->m_LoadPending);
    EXPECT_NE(std::strstr(gpGame->m_LoadError, c.message), nullptr) << gpGame->m_LoadError;
  }
  EXPECT_EQ(pictures, 0) << "no loading picture for a load that does not happen";
}
