// Start-up's launch settings and music folder, the frame's window procedure and shut-down, and
// the date texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DirectXCompat/dx7/DirectDraw.h"
#include "WindowsCompat/CriticalSection.h"
#include "WindowsCompat/LoopTimer.h"
#include "WindowsCompat/WindowMessages.h"
#include "core/File.h"
#include "script/NewText.h"
#include "session/Game.h"
#include "session/NetTraffic.h"
#include "session/Scheduler.h"
#include "session/Settings.h"
#include "session/StartUp.h"
#include "session/WorldLinks.h"
#include "session/timer.h"
#include "tests/core/DataFolderFixture.h"

using namespace Windows;

namespace {

class StartUpTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    gLanguage = 0;
    nomusic = false;
    gShowSettingsDialog = false;
    gWindowedMode = true;
    std::strcpy(SkaldName, "default.host");
    std::strcpy(MusicPath, "music");
    isShutDown = false;
    clearWindowMessages();
    while (PeekMessageA(&msg, nullptr, 0, 0, 1)) {
    }
  }
  void TearDown() override {
    gWorldLinks = CWorldLinks{};
    delete gpSettings;
    gpSettings = nullptr;
    delete gpTimer;
    gpTimer = nullptr;
    isShutDown = false;
    MSG drained;
    while (PeekMessageA(&drained, nullptr, 0, 0, 1)) {
    }
    GetMessageA(&drained, nullptr, 0, 0);  // forgets a posted quit
    szModDir[0] = '\0';
    DataFolderTest::TearDown();
  }
};

}  // namespace

TEST_F(StartUpTest, LaunchSettingsAsTheDialogWritesThem) {
  WriteFile("settings.cfg",
            "4 #LANGUAGE (0=english, 1 = french etc..)\r\n0 #MUSIC (1 for on)\r\nlobby.example\r\n"
            "NO_SETTINGS_DIALOG\r\nmymod\r\nSTRETCHED_VIDEO\r\nFULLSCREEN_MODE\r\n");
  ReadLaunchSettings("settings.cfg");
  EXPECT_EQ(gLanguage, 4);
  EXPECT_TRUE(nomusic);
  EXPECT_STREQ(SkaldName, "lobby.example");
  EXPECT_FALSE(gShowSettingsDialog);
  EXPECT_STREQ(szModDir, "mymod");
  EXPECT_TRUE(Kestrel::gUseStretchedVideoModes);
  EXPECT_FALSE(gWindowedMode);
  // The sixth text line (the eleventh line read) alone says whether stretched modes are used.
  WriteFile("settings.cfg", "0\r\n1\r\nh\r\nN\r\nm\r\nNO_STRETCHED_VIDEO\r\nWINDOWED_MODE\r\n");
  ReadLaunchSettings("settings.cfg");
  EXPECT_FALSE(Kestrel::gUseStretchedVideoModes);
  EXPECT_TRUE(gWindowedMode);
}

TEST_F(StartUpTest, OddLaunchSettingsKeepWhatTheyCannotSay) {
  struct Case {
    const char* bytes;
    int language;
    bool noMusic;
    const char* host;
    bool dialog;
  };
  for (Case c : {Case{"12\r\n1\r\nx\r\nN\r\n", 0, false, "default.host", false},
                 {"-3\r\n1\r\nhost.one\r\nNO\r\n", 0, false, "host.one", false},
                 {"", 0, true, "default.host", true},
                 {"2\n1\nhost.two\nNO\n", 2, true, "default.host", true}}) {
    gLanguage = 0;
    nomusic = false;
    std::strcpy(SkaldName, "default.host");
    WriteFile("settings.cfg", c.bytes);
    ReadLaunchSettings("settings.cfg");
    EXPECT_EQ(gLanguage, c.language) << c.bytes;
    EXPECT_EQ(nomusic, c.noMusic) << c.bytes;
    EXPECT_STREQ(SkaldName, c.host) << c.bytes;
    EXPECT_EQ(gShowSettingsDialog, c.dialog) << c.bytes;
  }
  std::filesystem::remove("settings.cfg");
  gShowSettingsDialog = false;
  ReadLaunchSettings("settings.cfg");
  EXPECT_FALSE(gShowSettingsDialog) << "no file changes nothing";
}

TEST_F(StartUpTest, TheMusicFolderIsTheSecondTextLineFromItsSeventhCharacter) {
  WriteFile("music.ini", "[music]\r\nMUSIC=tunes\r\n");
  ReadMusicFile("music.ini");
  EXPECT_STREQ(MusicPath, "tunes");
  std::strcpy(MusicPath, "music");
  std::filesystem::remove("music.ini");
  ReadMusicFile("music.ini");
  EXPECT_STREQ(MusicPath, "music");
}

TEST_F(StartUpTest, DatesFollowTheOrderTexts) {
  std::strcpy(dateorder, "D. M Y");
  std::strcpy(timeorder, "H:00, M D");
  CDate date{};
  date.year = 1940;
  date.month = 4;
  date.day = 9;
  date.hour = 7;
  char text[128];
  const int written = ConvertToLocaleDate(text, date);
  EXPECT_EQ(written, static_cast<int>(std::strlen(text)));
  EXPECT_EQ(std::string(text), std::string("10. ") + TextStrings.GetString("MAY") + " 1940");
  ConvertToLocaleTimeShort(text, date);
  EXPECT_EQ(std::string(text), std::string("7:00, ") + TextStrings.GetString("MAYS") + " 10");
  std::strcpy(dateorder, "");
  ConvertToLocaleDate(text, date);
  EXPECT_STREQ(text, "");
  // An order text of 255 pieces, each a month name, is cut at the buffer's end.
  std::memset(dateorder, 'M', 255);
  dateorder[255] = '\0';
  char guarded[kDateTextSize + 16];
  std::memset(guarded, '#', sizeof guarded);
  EXPECT_EQ(ConvertToLocaleDate(guarded, date), kDateTextSize - 1);
  EXPECT_EQ(std::strlen(guarded), static_cast<size_t>(kDateTextSize - 1));
  EXPECT_EQ(guarded[kDateTextSize], '#');
  std::strcpy(dateorder, "");
}

TEST_F(StartUpTest, KeysAndButtonsBeforeTheClockAreSwallowed) {
  static int keys = 0;
  keys = 0;
  gWorldLinks.KeyDown = [](uintptr_t, intptr_t, bool) { ++keys; };
  EXPECT_EQ(MessageHandlingProcedure(nullptr, 256, 65, 0), 0);
  EXPECT_EQ(MessageHandlingProcedure(nullptr, 513, 0, (20 << 16) | 10), 0);
  EXPECT_EQ(keys, 0);
  InitTimer(15);
  MessageHandlingProcedure(nullptr, 256, 65, 0);
  EXPECT_EQ(keys, 1);
  MessageHandlingProcedure(nullptr, 513, 0, (20 << 16) | 10);
  EXPECT_EQ(gEventScheduler.IsQueueEmpty(), true) << "input waits in the input list";
  gEventScheduler.EmptyInputList();
}

TEST_F(StartUpTest, ShutDownSavesTheOptionsEvenWhenTheClockFailed) {
  gpSettings = new CSettings;
  gpSettings->Init();
  std::filesystem::remove(UserFile("config.vx"));
  InitTimer(15);
  // The platform lost the clock's timer: stopping it reports the fault.
  Kestrel::removeLoopTimer(gpTimer->GetLoopTimer()->installed);
  gpTimer->GetLoopTimer()->installed = nullptr;
  InitializeCriticalSection(&_NetLogMutex);
  EXPECT_EQ(MessageHandlingProcedure(nullptr, 2, 0, 0), 0);
  EXPECT_TRUE(isShutDown);
  EXPECT_EQ(gpTimer, nullptr);
  EXPECT_EQ(gpSettings, nullptr);
  EXPECT_EQ(ReadFile(UserFile("config.vx")).size(), 624u);
  std::filesystem::remove(UserFile("config.vx"));
  MessageHandlingProcedure(nullptr, 2, 0, 0);
  EXPECT_FALSE(std::filesystem::exists(UserFile("config.vx"))) << "shut-down runs once";
  EXPECT_FALSE(gameMainTick()) << "the quit message ends the frames";
}

namespace {

uint32_t gNow = 0;
uint32_t Now() { return gNow; }
std::vector<int32_t> gPings;
void SendToFirst(CVXNetEvent* event) {
  int32_t value = 0;
  std::memcpy(&value, event->GetPayload() + 16, sizeof value);
  gPings.push_back(value);
}

}  // namespace

TEST_F(StartUpTest, KeepAlivesGoOutOnlyAfterAHundredTicks) {
  gPings.clear();
  gNow = 0;
  SetTimerMillisecondSource(&Now);
  ResetTimerAction();
  InitTimer(15);
  gWorldLinks.SessionPlayerCount = [] { return 2; };
  gWorldLinks.LocalPlayerIndex = [] { return 1; };
  gWorldLinks.SendToFirstPlayer = &SendToFirst;
  last = gpTimer->GetAnimTicks();
  EXPECT_FALSE(KeepAlive());
  auto advance = [](int ticks) {
    for (int i = 0; i < ticks; ++i) {
      gNow += 15;
      TimerAction(gpTimer->GetLoopTimer(), gpTimer->GetLoopTimer()->data);
    }
  };
  advance(100);
  EXPECT_FALSE(KeepAlive()) << "a hundred ticks are not yet more than a hundred";
  advance(1);
  EXPECT_TRUE(KeepAlive());
  EXPECT_EQ(gPings, (std::vector<int32_t>{1})) << "the ping carries the local player's index";
  EXPECT_FALSE(KeepAlive());
  last = gpTimer->GetAnimTicks() + 50;  // the clock was restarted below the mark
  EXPECT_FALSE(KeepAlive());
  EXPECT_EQ(last, 0);
  EXPECT_EQ(gPings.size(), 1u);
  SetTimerMillisecondSource(nullptr);
  ResetTimerAction();
}

TEST_F(StartUpTest, WithoutItsDataFolderTheGameSaysSoAndEnds) {
  // A table of the wrong length is no data folder either.
  WriteFile("map/adjacent.tbl", std::string(100, '\0'));
  char commandLine[] = "";
  EXPECT_EXIT(
      WinMain(nullptr, nullptr, commandLine, 0), ::testing::ExitedWithCode(1),
      "The game cannot find it's data folder\\. Please confirm it has been installed properly\\.");
}

TEST_F(StartUpTest, TheFrontEndFrameWaitsWhileAGameIsBeingBuilt) {
  static int draws;
  static bool picture;
  draws = 0;
  gWorldLinks.FrontEndActive = [] { return true; };
  gWorldLinks.DrawFrontEnd = [] { ++draws; };
  gWorldLinks.LoadPictureShown = [] { return picture; };
  picture = true;
  EXPECT_TRUE(gameMainTick());
  EXPECT_EQ(draws, 0) << "the loading picture holds the screen";
  picture = false;
  EXPECT_TRUE(gameMainTick());
  EXPECT_EQ(draws, 1);
}

TEST_F(StartUpTest, WithoutAFrontEndTheFrameBuildsNoGame) {
  // No front end has chosen a scenario: the frame runs on with no game instead of trying to load
  // a scenario without a name.
  InitTimer(15);
  ResetNotBuiltReports();
  EXPECT_TRUE(gameMainTick());
  EXPECT_TRUE(gameMainTick());
  EXPECT_EQ(gpGame, nullptr);
  EXPECT_GE(NotBuiltEntryCount(), 1);
}

namespace {

// What a loading pump does when the close box or a SIGTERM arrived: the quit is posted and the
// waiting message dispatched, in the middle of a start-up step.
void QuitArrives() {
  PostMessageA(nullptr, WM_DESTROY, 0, 0);
  MSG waiting;
  while (PeekMessageA(&waiting, nullptr, 0, 0, 1)) DispatchMessageA(&waiting);
}

bool gVideoStarted = false;

// Runs start-up on a copy of the generated data folder with the quit arriving in the given step;
// ends with 0 when start-up stopped there and the frame then shut the game down, options saved.
[[noreturn]] void StartAndQuitIn(void (*CWorldLinks::*step)(), const std::string& dataFolder) {
  // Hard links: a copy of the folder without copying its bytes.
  std::filesystem::remove_all("data");
  if (std::system(("cp -al '" + dataFolder + "' data").c_str()) != 0) std::_Exit(5);
  std::filesystem::current_path("data");
  std::filesystem::remove(DataFilePath("config.vx"));
  // The shell hands every dispatched message to the game's window procedure.
  setWindowProcedure(&MessageHandlingProcedure);
  gWorldLinks.*step = &QuitArrives;
  gVideoStarted = false;
  gWorldLinks.InitVideo = [](int, int) { return gVideoStarted = true; };
  char commandLine[] = "";
  WinMain(nullptr, nullptr, commandLine, 0);
  // The child ends at once (_Exit): what the shortened start-up made is not the question here.
  if (gVideoStarted) std::_Exit(3);  // start-up went on after the quit
  int frames = 0;
  while (gameMainTick() && ++frames < 100) {
  }
  const bool saved = std::filesystem::file_size(DataFilePath("config.vx")) == 624;
  std::_Exit(isShutDown && gpSettings == nullptr && frames < 100 && saved ? 0 : 4);
}

}  // namespace

TEST_F(StartUpTest, AQuitDuringStartUpStopsItAndTheFrameShutsDown) {
  // The first case lands right after the options exist, the second once the window is up.
  void (*CWorldLinks::*const steps[])() = {&CWorldLinks::InitAlpha, &CWorldLinks::InitInput};
  for (auto step : steps)
    EXPECT_EXIT(StartAndQuitIn(step, _previous.string()), ::testing::ExitedWithCode(0), "");
}
