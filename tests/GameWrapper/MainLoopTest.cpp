// Tests of the main loop and the shell's hooks.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "GameWrapper/GameWindowWrapper.h"
#include "GameWrapper/mainWrapper.h"
#include "RenderStuff/StageWindow.h"
#include "ShellTestSupport.h"
#include "TestGame.h"
#include "WindowsCompat/LoopTimer.h"
#include "WindowsCompat/Threads.h"

using namespace Windows;

namespace {

// Calls RunApplication with the argument list a real main would get: argc counts just the name,
// and argv ends in a null pointer. The return value is the exit status the tests compare, 0 for a
// normal end and 1 for a failure.
int run(Kestrel::GameEntryPoints const& game) {
  char name[] = "test";
  char* argv[] = {name, nullptr};
  return Kestrel::RunApplication(game, 1, argv);
}

// SDL copies the event into its queue, so the address of this by-value parameter need not outlive
// the call.
void push(SDL_Event event) { SDL_PushEvent(&event); }

int count(std::vector<UINT> const& messages, UINT message) {
  return static_cast<int>(std::count(messages.begin(), messages.end(), message));
}

// Queued messages live outside the fixture, so both ends of a test drain them and none is counted
// by its neighbour. TearDown also runs after a failed ASSERT, which leaves the test body early.
class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { shelltest::drain(); }
  void TearDown() override { shelltest::drain(); }
};

TEST(VideoDriver, OnlyADriverAskedForByNameMayShowNothing) {
  struct Case {
    char const* driver;
    char const* asked;
    bool shows;
  };
  // A null and an empty request both mean that nothing was asked for. Off-screen drivers pass only
  // when the request names that same driver, so "dummy" with "x11" asked for fails, and so does
  // having no driver at all.
  Case const cases[] = {
      {"x11", nullptr, true},           {"wayland", "", true},
      {"offscreen", nullptr, false},    {"offscreen", "", false},
      {"offscreen", "offscreen", true}, {"dummy", "dummy", true},
      {"dummy", nullptr, false},        {"dummy", "x11", false},
      {nullptr, nullptr, false},
  };
  for (Case const& c : cases) {
    // A std::string cannot be built from a null pointer, so null entries are replaced before the
    // trace text is joined.
    SCOPED_TRACE(std::string(c.driver ? c.driver : "(none)") + " / " + (c.asked ? c.asked : "-"));
    EXPECT_EQ(Kestrel::videoDriverShows(c.driver, c.asked), c.shows);
  }
}

// With no display and no driver asked for, SDL would draw off-screen: the game says so and ends
// with a non-zero status before its start-up runs.
TEST(FramePace, InputFramesAreFastAStillPictureSlow) {
  struct Case {
    unsigned long sinceInputMs;
    int unchangedFrames;
    unsigned periodMs;
  };
  // The rows sit on both sides of each limit. At 999 ms the period is still 16 ms even after 50
  // unchanged frames; from 1000 ms on it is 50 ms, and it grows to 200 ms once the count goes from
  // 2 to 3.
  for (Case const c : {Case{0, 0, 16}, Case{999, 50, 16}, Case{1000, 0, 50}, Case{5000, 2, 50},
                       Case{1000, 3, 200}, Case{60000, 1000, 200}})
    EXPECT_EQ(Kestrel::framePeriodMs(c.sinceInputMs, c.unchangedFrames), c.periodMs)
        << c.sinceInputMs << " ms, " << c.unchangedFrames << " frames";
}

TEST_F(MainLoopTest, WithNoDisplayTheGameSaysSoAndFails) {
  std::vector<std::pair<std::string, std::string>> saved;
  for (char const* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    // The value is copied before unsetenv, which may invalidate the pointer getenv gave. A
    // variable that was not set is not recorded, so restore leaves it unset.
    if (char const* value = std::getenv(name)) saved.emplace_back(name, value);
    unsetenv(name);
  }
  auto restore = [&saved] {
    for (auto const& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
  };
  // A machine whose console SDL can draw on has a display all the same.
  std::string fallback;
  // A trial start shows which driver SDL picks by itself. SDL_Quit then undoes it, so that
  // RunApplication begins with SDL not yet started. If the start fails, fallback stays empty and
  // the test is skipped.
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    fallback = SDL_GetCurrentVideoDriver();
    SDL_Quit();
  }
  if (fallback != "offscreen" && fallback != "dummy") {
    // GTEST_SKIP returns from the test at once, so the environment has to be put back before it.
    restore();
    GTEST_SKIP() << "SDL finds a display here without DISPLAY: " << fallback;
  }
  ::testing::internal::CaptureStderr();
  int const status = run(testgame::entryPoints());
  std::string const said = ::testing::internal::GetCapturedStderr();
  restore();
  EXPECT_EQ(status, 1);
  // Status 1 alone would not tell when the run ended; a count of 0 shows that the game's WinMain
  // was not reached.
  EXPECT_EQ(testgame::state().winMainCalls, 0);
  EXPECT_NE(said.find("no display"), std::string::npos) << said;
}

TEST_F(MainLoopTest, PendingEventsGoFirstAndAQuitRunsTheGamesShutDown) {
  auto game = testgame::entryPoints();
  testgame::state().startUp = [] {
    // Inside a lambda, ASSERT leaves only the lambda: if the window fails, no keys are pushed but
    // the run still goes on.
    ASSERT_NE(CreateWindowExA(0, "c", "Veltara 2", 0, 0, 0, 1024, 768, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);
    push(shelltest::keyEvent(true, SDLK_F1));
    push(shelltest::keyEvent(true, SDLK_F2));
    push(shelltest::keyEvent(true, SDLK_F3));
  };
  // Frames are numbered from 0, so the quit is pushed during the second one. The loop handles it
  // after that frame, and the third finds the game's quit, which makes 3 frames in all.
  testgame::state().frame = [](int frame) {
    if (frame == 1) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      push(quit);
      push(quit);  // a second request does not shut down twice
    }
  };
  EXPECT_EQ(run(game), 0);
  testgame::State const& s = testgame::state();
  EXPECT_EQ(s.winMainCalls, 1);
  // All three key events were handled in passes before the first frame ran.
  ASSERT_GE(s.messagesAtFrame.size(), 1u);
  // The size check before this is an ASSERT, so element 0 is not read from an empty vector.
  EXPECT_EQ(s.messagesAtFrame[0], 3);
  EXPECT_EQ(count(s.messages, WM_KEYDOWN), 3);
  // Exactly one, although two quit events were pushed.
  EXPECT_EQ(count(s.messages, WM_DESTROY), 1);
  EXPECT_EQ(s.shutDowns, 1);
  EXPECT_EQ(s.frames, 3);  // the third frame found the quit and returned false
  EXPECT_EQ(s.mainShutdownCalls, 1);
  EXPECT_EQ(Kestrel::getGameWindowWrapper(), nullptr);
}

TEST_F(MainLoopTest, CloseBoxAndQuitKeyBecomeTheGamesQuit) {
  struct Case {
    char const* name;
    SDL_Event event;
  };
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  Case const cases[] = {
      {"close box", close},
      {"quit key", shelltest::keyEvent(true, SDLK_q, KMOD_LGUI)},
  };
  // Both cases must give the counts of a single run, so entryPoints() is called again for each
  // one, before its hook is set.
  for (Case const& c : cases) {
    auto game = testgame::entryPoints();
    SDL_Event event = c.event;
    // The hook keeps its own copy of the event and pushes it in frame 0 only, so each run has a
    // single request to quit.
    testgame::state().frame = [event](int frame) {
      if (frame == 0) push(event);
    };
    EXPECT_EQ(run(game), 0) << c.name;
    EXPECT_EQ(testgame::state().shutDowns, 1) << c.name;
    EXPECT_EQ(testgame::state().mainShutdownCalls, 1) << c.name;
  }
}

TEST_F(MainLoopTest, StartUpLeftovers) {
  struct Case {
    char const* name;
    bool postQuit;
    int expectedFrames;
    int expectedMessages;  // what the window procedure saw
  } const cases[] = {
      {"a stale message is dropped", false, 2, 0},
      {"a quit posted by a failed start-up is kept", true, 1, 0},
  };
  for (Case const& c : cases) {
    auto game = testgame::entryPoints();
    static bool postQuit;
    // A static can be read by the lambda without a capture, but it keeps its value between cases
    // and so is set for each.
    postQuit = c.postQuit;
    testgame::state().startUp = [] {
      if (postQuit)
        PostQuitMessage(1);
      else
        PostMessageA(nullptr, WM_USER, 0, 0);
    };
    // A quit posted in frame 1 is found by that same frame, giving 2 frames. With the quit from
    // start-up kept, frame 0 already finds it, giving 1.
    testgame::state().frame = [](int frame) {
      if (frame == 1) PostQuitMessage(0);
    };
    // The status is 0 in both cases, even though the second one posts 1 as its quit code.
    EXPECT_EQ(run(game), 0) << c.name;
    EXPECT_EQ(testgame::state().frames, c.expectedFrames) << c.name;
    EXPECT_EQ(static_cast<int>(testgame::state().messages.size()), c.expectedMessages) << c.name;
  }
}

// The close box pressed while start-up pumps events: the quit is asked for once only, so it
// must survive the drop of start-up's oldest message.
TEST_F(MainLoopTest, AQuitDuringStartUpStillShutsTheGameDown) {
  auto game = testgame::entryPoints();
  testgame::state().startUp = [] {
    ASSERT_NE(CreateWindowExA(0, "c", "Veltara 2", 0, 0, 0, 1024, 768, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    push(close);
    // A budget of 0 ms still handles one event, so the close request is turned into a message
    // before the loop takes over.
    Kestrel::ProcessEventsForMs(0);
  };
  testgame::state().frame = [](int frame) {
    if (frame == 10) PostQuitMessage(0);  // the quit was lost: end the test anyway
  };
  EXPECT_EQ(run(game), 0);
  EXPECT_EQ(count(testgame::state().messages, WM_DESTROY), 1);
  EXPECT_EQ(testgame::state().shutDowns, 1);
  // The first frame finds the quit. Had it been lost, the fallback in frame 10 would have made
  // this 11.
  EXPECT_EQ(testgame::state().frames, 1);
}

TEST_F(MainLoopTest, AFrameReturningFalseEndsOnTheSamePass) {
  auto game = testgame::entryPoints();
  // This replaces the test game's own tick, so the frame has to be counted by hand here.
  game.mainTick = [] {
    ++testgame::state().frames;
    return false;
  };
  EXPECT_EQ(run(game), 0);
  EXPECT_EQ(testgame::state().frames, 1);
  EXPECT_EQ(testgame::state().mainShutdownCalls, 1);
}

TEST_F(MainLoopTest, AnExceptionFromTheGameEndsWithAFailureStatus) {
  auto game = testgame::entryPoints();
  // The exception leaves through the game's tick and is caught in RunApplication, which writes its
  // text to stderr and returns 1 without calling the game's main shutdown.
  testgame::state().frame = [](int) { throw std::runtime_error("release assertion"); };
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run(game), 1);
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("release assertion"), std::string::npos) << log;
  EXPECT_EQ(testgame::state().mainShutdownCalls, 0);
}

TEST_F(MainLoopTest, ProcessEventsForZeroStillHandlesOneEvent) {
  // RunApplication is not used here, so the test starts and stops SDL itself.
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0);
  HWND window = CreateWindowExA(0, "c", "w", 0, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  Kestrel::gNormalEvents = false;
  push(shelltest::keyEvent(true, SDLK_F1));
  push(shelltest::keyEvent(true, SDLK_F2));
  Kestrel::ProcessEventsForMs(0);
  // 112 is the virtual key code of F1. F2, which would be 113, must not show up: with no time
  // left, pumping stops after the first event.
  EXPECT_EQ(shelltest::drain(), (std::vector<shelltest::Msg>{{WM_KEYDOWN, 112, 0}}));
  // The flag is global, so it is set back for the tests that follow.
  Kestrel::gNormalEvents = true;
  DestroyWindow(window);
  SDL_Quit();
}

TEST_F(MainLoopTest, DataDirsAreCreatedInsideTheDataFolder) {
  // The process id keeps test programs running side by side out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("datadirs_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before createDataDirs reads it. Two entries are plain relative paths, one climbs out of the
  // folder and one is absolute.
  std::ofstream(dir / "defaults.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
         "<key>dataDirs</key><array><string>scenarios/save games</string>"
         "<string>gfx/skins/arg</string><string>../outside</string><string>/abs</string>"
         "</array></dict></plist>\n";
  std::string base = (dir / "data").string() + "/";
  Kestrel::createDataDirs((dir / "defaults.plist").string(), base);
  EXPECT_TRUE(std::filesystem::is_directory(base + "scenarios/save games"));
  EXPECT_TRUE(std::filesystem::is_directory(base + "gfx/skins/arg"));
  // From data/, the entry "../outside" would land in dir itself, so that is where to look for it.
  EXPECT_FALSE(std::filesystem::exists(dir / "outside"));
  Kestrel::createDataDirs((dir / "missing.plist").string(), base);  // nothing, no failure
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

int gClockCalls = 0;
void CountClock(Kestrel::LoopTimer*, void*) { ++gClockCalls; }

// The game clock's timer is a loop timer: the loop fires it between frames, on the main thread.
TEST_F(MainLoopTest, LoopTimersInstalledAtStartUpFireWhileFramesRun) {
  // The counter is shared by the timer tests, so each one resets it first.
  gClockCalls = 0;
  static Kestrel::LoopTimer* timer = nullptr;
  auto game = testgame::entryPoints();
  testgame::state().startUp = [] {
    timer = Kestrel::installLoopTimer(0, 0.001, &CountClock, nullptr);
    EXPECT_TRUE(Kestrel::mainRunLoopKnown());
  };
  testgame::state().frame = [](int frame) {
    // The six frames, 0 to 5, last at least 12 ms together. Asking for just 3 calls leaves room
    // for uneven timing on a busy machine.
    SDL_Delay(2);
    if (frame == 5) PostQuitMessage(0);
  };
  EXPECT_EQ(run(game), 0);
  Kestrel::removeLoopTimer(timer);
  EXPECT_GE(gClockCalls, 3);
  // The run loop is known during start-up and forgotten again when RunApplication returns.
  EXPECT_FALSE(Kestrel::mainRunLoopKnown());
}

// Start-up pumping events before any frame runs still lets the clock's timer fire.
TEST_F(MainLoopTest, EventPumpingAlsoFiresLoopTimers) {
  gClockCalls = 0;
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0);
  // The first firing is due at once and the next is far off, so the count must be exactly 1.
  Kestrel::LoopTimer* timer = Kestrel::installLoopTimer(0, 1000, &CountClock, nullptr);
  Kestrel::ProcessEventsForMs(0);
  Kestrel::removeLoopTimer(timer);
  SDL_Quit();
  EXPECT_EQ(gClockCalls, 1);
}

TEST_F(MainLoopTest, TheMainThreadIsTheOneRunningTheLoop) {
  // Outside a run no thread counts as the main one, not even the thread running the tests.
  EXPECT_FALSE(Kestrel::isMainThread());
  auto game = testgame::entryPoints();
  // Each flag starts as the opposite of what is expected, so a start-up hook that did not run
  // would fail the test.
  static bool onMain = false, onOther = true;
  testgame::state().startUp = [] {
    onMain = Kestrel::isMainThread();
    std::thread other([] { onOther = Kestrel::isMainThread(); });
    // Joining makes sure onOther is written before the test reads it.
    other.join();
  };
  testgame::state().frame = [](int) { PostQuitMessage(0); };
  EXPECT_EQ(run(game), 0);
  EXPECT_TRUE(onMain);
  EXPECT_FALSE(onOther);
  EXPECT_FALSE(Kestrel::isMainThread());
}

}  // namespace

// The game asks for full screen; the player's launch settings choose a window instead.
TEST_F(MainLoopTest, TheLaunchSettingsChooseBetweenWindowAndFullScreen) {
  // Kept loaded to the end, so what Mesa keeps can be told apart from our own leaks.
  dlopen("libEGL.so.1", RTLD_NOW | RTLD_NODELETE);
  // The results are ignored: a library that is absent here simply stays unloaded.
  dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
  dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NODELETE);
  dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
  // The driver is asked for by name, so RunApplication accepts it although it shows nothing on a
  // screen.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  static bool windowedSetting;
  static bool opened, fullScreen;
  for (bool windowed : {true, false}) {
    SCOPED_TRACE(windowed ? "windowed" : "full screen");
    windowedSetting = windowed;
    // Statics outlast a round; without this reset, the first round's success could hide a failure
    // in the second.
    opened = fullScreen = false;
    Kestrel::GameEntryPoints game = testgame::entryPoints();
    // The settings hold a pointer, so the variable has to stay alive for the whole run.
    game.settings.windowedMode = &windowedSetting;
    testgame::state().startUp = [] {
      HWND window = CreateWindowExA(0, "c", "Veltara 2", 0, 0, 0, 1024, 768, nullptr, nullptr,
                                    nullptr, nullptr);
      ASSERT_NE(window, nullptr);
      // The arguments are the same in both rounds, so a difference in the result can come only
      // from the launch setting.
      opened = Kestrel::GetStageWindow()->openOnAdapter(1024, 768, 16, true, 0, true, 0, false);
      fullScreen = window->isFullscreen();
      PostQuitMessage(0);
    };
    EXPECT_EQ(run(game), 0);
    EXPECT_TRUE(opened);
    EXPECT_EQ(fullScreen, !windowed);
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
}
