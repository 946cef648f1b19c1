// Tests of the game window.
#include <SDL.h>
#include <SDL_opengl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "DrawingChainCapture.h"
#include "GameWrapper/GameOpenGLView.h"
#include "GameWrapper/GameWindowWrapper.h"
#include "GameWrapper/mainWrapper.h"
#include "RenderStuff/Basics.h"
#include "RenderStuff/StageWindow.h"
#include "ShellTestSupport.h"
#include "tests/DirectXCompat/GLTestSupport.h"

using namespace Windows;

namespace {

// Searches again from one character after each hit, so overlapping matches would count separately.
int occurrences(std::string const& text, std::string const& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class GameWindowTest : public shelltest::SDLFixture {
 protected:
  // SDL is brought up before the window is created, and TearDown goes the other way round. The
  // window is created but not opened: no SDL window exists until openOnAdapter succeeds.
  void SetUp() override {
    SDLFixture::SetUp();
    window = CreateWindowExA(0, "class", "Veltara 2", 0, 0, 0, 1024, 768, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    // A test that closes the window itself sets the member to null, so this call can also receive
    // a null handle.
    DestroyWindow(window);
    // This global outlives the fixture and one test clears it, so it is set back for the tests
    // that follow.
    Kestrel::gIsGameFrontmost = true;
    SDLFixture::TearDown();
  }
  HWND window = nullptr;
};

TEST_F(GameWindowTest, OneWindowWhoseSizeHoldsUntilItOpens) {
  // One game window may exist at a time; a second request gets null and leaves the first in place.
  EXPECT_EQ(CreateWindowExA(0, "c", "second", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(Kestrel::getGameWindowWrapper(), window);
  RECT rect;
  ASSERT_EQ(GetClientRect(window, &rect), 1);
  EXPECT_EQ(rect.right, 1024);
  EXPECT_EQ(rect.bottom, 768);
  // Before opening, the new size is stored but the position is not: left stays 0 although 5 was
  // asked for.
  EXPECT_EQ(SetWindowPos(window, nullptr, 5, 5, 800, 600, 0), 1);
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.right, 800);
  EXPECT_EQ(rect.bottom, 600);
  EXPECT_EQ(SetWindowPos(nullptr, nullptr, 0, 0, 1, 1, 0), 0);
}

// Every posted message carries the views' handle, so the game may hand that back; the
// desktop's pseudo handle and a closed window are no game window and are not looked into.
TEST_F(GameWindowTest, HandlesOtherThanTheWindowAreNotLookedInto) {
  // Starts with ones so that a call that leaves the rectangle alone can be told from one that
  // writes zeros.
  RECT rect{1, 1, 1, 1};
  EXPECT_EQ(GetClientRect(viewWindowHandle(), &rect), 1);
  EXPECT_EQ(rect.right, 1024);
  EXPECT_EQ(rect.bottom, 768);
  EXPECT_EQ(SetWindowPos(viewWindowHandle(), nullptr, 0, 0, 800, 600, 0), 1);
  EXPECT_EQ(GetWindowRect(window, &rect), 1);
  EXPECT_EQ(rect.right, 800);

  HWND desktop = GetDesktopWindow();
  EXPECT_EQ(GetClientRect(desktop, &rect), 0);
  // A refused handle still clears the rectangle, so a caller that ignores the return value sees
  // zeros and not stale numbers.
  EXPECT_EQ(rect.right, 0);
  EXPECT_EQ(GetWindowRect(desktop, &rect), 0);
  EXPECT_EQ(SetWindowPos(desktop, nullptr, 0, 0, 1, 1, 0), 0);

  // Keeps the old handle value after the window is gone. The calls below may compare it with the
  // current window but must not follow it.
  HWND closed = window;
  DestroyWindow(window);
  window = nullptr;
  EXPECT_EQ(GetClientRect(closed, &rect), 0);
  EXPECT_EQ(GetWindowRect(closed, &rect), 0);
  EXPECT_EQ(SetWindowPos(closed, nullptr, 0, 0, 1, 1, 0), 0);
  // The views' handle stands for the current window, so it stops working once that window is
  // closed.
  EXPECT_EQ(GetClientRect(viewWindowHandle(), &rect), 0);
}

TEST_F(GameWindowTest, ScreenStatesAreCompletedOrRefused) {
  Kestrel::ScreenState state;
  state.mWide = 0;
  state.mHigh = 768;
  // A size with a zero side is refused; the same state passes once the width is filled in, and its
  // unset depth and colour bits are then completed.
  EXPECT_FALSE(BasicHWNDImpOBJC::prepareScreenStateForUse(state, 0));
  state.mWide = 1024;
  EXPECT_TRUE(BasicHWNDImpOBJC::prepareScreenStateForUse(state, 0));
  EXPECT_EQ(state.mDepthBits, 24);
  EXPECT_GT(state.mColorBits, 0);
  EXPECT_EQ(state.mFullModeWidth, 0);

  Kestrel::ScreenState full;
  full.mFullscreen = true;
  full.mWide = 1024;
  full.mHigh = 768;
  full.mDepthBits = 16;
  ASSERT_TRUE(BasicHWNDImpOBJC::prepareScreenStateForUse(full, 0));
  EXPECT_EQ(full.mWide, 1024);  // the picture keeps the game's size
  EXPECT_EQ(full.mHigh, 768);
  // The display mode chosen for full screen is kept apart from the picture size, and stays 0 for a
  // windowed state.
  EXPECT_GT(full.mFullModeWidth, 0);
  // A depth the caller has set is kept; the 24 above was filled in because none was given.
  EXPECT_EQ(full.mDepthBits, 16);
  EXPECT_FALSE(BasicHWNDImpOBJC::prepareScreenStateForUse(full, 99));  // no such display
}

TEST_F(GameWindowTest, TemporaryWindowedModeNestsThreeDeep) {
  ::testing::internal::CaptureStderr();
  // The stack of saved states holds three. The fourth push is dropped with one message, so the
  // three pops below empty the stack exactly and the next one reports an empty stack.
  for (int i = 0; i < 4; ++i) window->startTemporaryWindowedMode();
  std::string pushes = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(occurrences(pushes, "push() called when stack full"), 1) << pushes;
  EXPECT_EQ(window->savedStateCount(), 3);
  for (int i = 0; i < 3; ++i) window->doneTemporaryWindowedMode();
  EXPECT_EQ(window->savedStateCount(), 0);
  ::testing::internal::CaptureStderr();
  window->doneTemporaryWindowedMode();
  std::string pops = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(occurrences(pops, "pop() called on empty stack"), 1) << pops;
}

TEST_F(GameWindowTest, WithoutOpenGLNothingOpens) {
  // The dummy driver has no OpenGL: the reset fails and the window stays unopened.
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(window->openOnAdapter(0, 1024, 768, 16, false));
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Kestrel::getSDLWindow(), nullptr);
  EXPECT_EQ(Kestrel::getGLContext(), nullptr);
  RECT rect;
  GetClientRect(window, &rect);
  // A failed open leaves the size the window was created with.
  EXPECT_EQ(rect.right, 1024);
}

TEST_F(GameWindowTest, CursorCallsReportTheGamesCoordinates) {
  Kestrel::gIsGameFrontmost = false;
  POINT point{-1, -1};
  EXPECT_EQ(GetCursorPos(&point), 1);
  // With the game not in front, the reported position is the centre of its picture, 1024 / 2 and
  // 768 / 2, not the real pointer's.
  EXPECT_EQ(point.x, 512);
  EXPECT_EQ(point.y, 384);
  Kestrel::gIsGameFrontmost = true;
  // Both cursor calls return 0 whichever way they switch, so the change has to be read from the
  // view.
  EXPECT_EQ(ShowCursor(0), 0);
  EXPECT_FALSE(window->view().cursorVisible());
  EXPECT_TRUE(shelltest::drain().empty());  // no mouse move at the origin
  EXPECT_EQ(Win32ShowCursor(1), 0);
  EXPECT_TRUE(window->view().cursorVisible());
}

// With no display for the panel the text still reaches the user; the window steps around it
// are undone either way.
TEST_F(GameWindowTest, AMessageBoxWithoutADisplayLeavesTheWindowAsItWas) {
  // The values are copied into strings because the pointers from getenv may no longer be valid
  // once the variables are removed.
  std::string const display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  std::string const wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  // Hides the cursor first, so the last check can tell that the message box left it hidden and did
  // not simply show it.
  ShowCursor(0);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxA(nullptr, "the text", "the caption", 0x10), 0);
  std::string const shown = ::testing::internal::GetCapturedStderr();
  // A variable that was unset or empty before is not set again.
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
  EXPECT_NE(shown.find("the caption: the text"), std::string::npos) << shown;
  EXPECT_EQ(window->savedStateCount(), 0);
  EXPECT_FALSE(window->view().cursorVisible());
}

// Leaving the window gives the game the centre at once, so edge scrolling stops.
TEST_F(GameWindowTest, LeavingTheWindowReportsTheCentre) {
  Kestrel::gNormalEvents = false;
  window->view().setKeyWindow(true);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 0;
  move.motion.y = 300;
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  // The pointer is at the left edge, x = 0, where the game would scroll. The view now owns the
  // mouse, which is the state that leaving must end.
  Kestrel::handleSDLEvent(move);
  EXPECT_TRUE(window->view().ownMouse());
  Kestrel::handleSDLEvent(leave);
  EXPECT_FALSE(window->view().ownMouse());
  Kestrel::gNormalEvents = true;
  // The order matters: the edge position comes first and the centre last, so the centre is what
  // the game goes on with.
  EXPECT_EQ(shelltest::drain(),
            (std::vector<shelltest::Msg>{{WM_MOUSEMOVE, 0, shelltest::at(0, 300)},
                                         {WM_MOUSEMOVE, 0, shelltest::at(512, 384)}}));
}

// A party holding the suspend lock keeps the game thread at its next empty-queue check; the
// game goes on once the lock is let go.
TEST_F(GameWindowTest, SuspensionPointHoldsTheGameWhileTheLockIsHeld) {
  EXPECT_FALSE(Kestrel::goodSuspendPoint());
  // Both are written by the game thread and read by this one, hence atomics.
  std::atomic<bool> peeked{false};
  std::atomic<int> answer{-1};
  // Declared outside the block so that it can be joined after the lock is released; joining while
  // holding the lock would never return.
  std::thread game;
  {
    // The lock is taken before the thread starts, so the thread cannot slip past the check first.
    std::lock_guard<std::mutex> hold(Kestrel::suspendLock());
    game = std::thread([&] {
      answer = PeekMessageA(nullptr, nullptr, 0, 0, PM_NOREMOVE);
      peeked = true;
    });
    // Gives the thread time to run past the check if nothing stopped it. A thread that starts late
    // can hide a failure but cannot cause one.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(peeked) << "the game went past the suspension point while the lock was held";
  }
  game.join();
  EXPECT_TRUE(peeked);
  // The queue was empty, so the peek finds no message even after the wait.
  EXPECT_EQ(answer, 0);

  // The argument tells whether the game may run: false suspends it and true lets it go on, with
  // gGameActive following.
  Kestrel::suspendGameThread(false);
  EXPECT_FALSE(Kestrel::gGameActive);
  Kestrel::suspendGameThread(true);
  EXPECT_TRUE(Kestrel::gGameActive);
}

}  // namespace

// Mesa keeps some allocations for the life of the process; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer finds this function by its exact name, so it needs C linkage and must stay
  // outside the unnamed namespace. Each line of the string is one pattern, matched against the
  // names in a leak's stack.
  return "leak:libEGL_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libGLX_mesa\n"
         "leak:libglapi\nleak:libLLVM\nleak:libdrm\nleak:libdbus\nleak:libGLdispatch\n";
}

namespace {

// A real OpenGL context on SDL's off-screen driver (Mesa, no display needed).
class GameWindowGLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept loaded to the end, so what Mesa keeps can be told apart from our own leaks.
    dlopen("libEGL.so.1", RTLD_NOW | RTLD_NODELETE);
    // The results of these calls are ignored, so a machine without one of the libraries still goes
    // on to the tests.
    dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NODELETE);
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    // SDL reads this variable when video starts, so it must be set before SDL_Init.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = CreateWindowExA(0, "class", "Veltara 2", 0, 0, 0, 1024, 768, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    if (window) DestroyWindow(window);
    SDL_Quit();
    // Back to the dummy driver for tests that run later in this process, such as the one that
    // expects no OpenGL.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Throws away messages the window left behind, so that a later test finds an empty queue.
    shelltest::drain();
  }
  HWND window = nullptr;
};

TEST_F(GameWindowGLTest, WindowedModeOpensAtTheGamesSizeWithAContext) {
  ASSERT_TRUE(window->openOnAdapter(0, 1024, 768, 16, false));
  ASSERT_NE(Kestrel::getSDLWindow(), nullptr);
  ASSERT_NE(Kestrel::getGLContext(), nullptr);
  EXPECT_FALSE(window->isFullscreen());
  int w = 0, h = 0;
  SDL_GetWindowSize(Kestrel::getSDLWindow(), &w, &h);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
  RECT rect;
  GetClientRect(window, &rect);
  EXPECT_EQ(rect.right, 1024);
  EXPECT_EQ(rect.bottom, 768);
  int x, y, vw, vh;
  // The picture has the window's own shape here, so the viewport covers all of it with no bars.
  Kestrel::getPictureViewport(&x, &y, &vw, &vh);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(vw, 1024);
  EXPECT_EQ(vh, 768);
  EXPECT_EQ(SetWindowPos(window, nullptr, 0, 0, 10, 10, 0), 0);  // refused once open

  // The window's context is the display emulation's stage, and it opens modes through us.
  Kestrel::OurContext stage = Kestrel::GetStageContext();
  // Opening the window must also register its context as the stage; drawing code that asks for the
  // stage context gets this one.
  EXPECT_EQ(stage.mContext, Kestrel::getGLContext());
  ASSERT_NE(Kestrel::GetStageWindow(), nullptr);
  int cw = 0, ch = 0;
  Kestrel::GetStageWindow()->clientSize(&cw, &ch);
  EXPECT_EQ(cw, 1024);
  EXPECT_EQ(ch, 768);
  Kestrel::UseContext(stage);
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  unsigned char pixel[4] = {};
  glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // Index 1 is the green channel, so the clear reached the window's buffer and the context really
  // works.
  EXPECT_EQ(pixel[1], 255);
  Kestrel::presentStage();
}

TEST_F(GameWindowGLTest, TheDisplayEmulationOpensTheWindowAndLosesItOnClose) {
  // Opens through the interface the display emulation uses, and the size must then show up in the
  // game window's own rectangle.
  ASSERT_TRUE(Kestrel::GetStageWindow()->openOnAdapter(800, 600, 16, false, 0, true, 0, false));
  RECT rect;
  GetClientRect(window, &rect);
  EXPECT_EQ(rect.right, 800);
  EXPECT_EQ(rect.bottom, 600);
  DestroyWindow(window);
  // Tells TearDown that the window is already gone. The stage window and context must be dropped
  // on closing, or the emulation would keep a pointer to a destroyed window.
  window = nullptr;
  EXPECT_EQ(Kestrel::GetStageWindow(), nullptr);
  EXPECT_TRUE(Kestrel::GetStageContext().IsNull());
}

TEST_F(GameWindowGLTest, ScaledPictureHasBlackBars) {
  ASSERT_TRUE(window->openOnAdapter(0, 1024, 768, 16, false));
  // Shown in a view of another shape: the picture is scaled with its shape kept.
  window->view().setGeometry(1024, 768, 640, 768, false);
  int x, y, w, h;
  Kestrel::getPictureViewport(&x, &y, &w, &h);
  // A picture 640 wide in a window 1024 wide leaves (1024 - 640) / 2 = 192 on each side, so it
  // covers columns 192 to 831.
  EXPECT_EQ(x, 192);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 768);
  Kestrel::UseStageContext();
  glViewport(0, 0, 1024, 768);
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  // The whole window is painted red first, so a black pixel afterwards can only be the work of
  // clearBars().
  glClear(GL_COLOR_BUFFER_BIT);
  window->clearBars();
  // The samples at x = 10 and x = 1000 lie in the two bars, and x = 512 lies in the picture, which
  // must keep its red.
  unsigned char bar[4] = {}, picture[4] = {}, rightBar[4] = {};
  glReadPixels(10, 300, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bar);
  glReadPixels(512, 300, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, picture);
  glReadPixels(1000, 300, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rightBar);
  EXPECT_EQ(bar[0], 0);
  EXPECT_EQ(rightBar[0], 0);
  EXPECT_EQ(picture[0], 255);
}

TEST_F(GameWindowGLTest, AnUnavailablePixelFormatDegradesAndStillOpens) {
  // Asks for 64 antialiasing samples, which is not available here. Opening must retry with less,
  // and now() must hold what was obtained and not what was asked for.
  ASSERT_TRUE(window->openOnAdapter(0, 640, 480, 16, false, 0, true, 64));
  EXPECT_LT(window->now().mAntiAlias, 64);
  EXPECT_EQ(window->now().mStencilBits, 0);
  EXPECT_NE(Kestrel::getGLContext(), nullptr);
}

TEST_F(GameWindowGLTest, FullScreenAndBackThroughTemporaryWindowedMode) {
  ASSERT_TRUE(window->openOnAdapter(0, 1024, 768, 16, true));
  EXPECT_TRUE(window->isFullscreen());
  // Kept to compare after the switch: the game's textures belong to the context and would be lost
  // with it.
  void* context = Kestrel::getGLContext();
  window->startTemporaryWindowedMode();
  EXPECT_FALSE(window->isFullscreen());
  EXPECT_EQ(Kestrel::getGLContext(), context);  // the context survives a reset
  window->doneTemporaryWindowedMode();
  EXPECT_TRUE(window->isFullscreen());
  RECT rect;
  GetClientRect(window, &rect);
  EXPECT_EQ(rect.right, 1024);
  EXPECT_EQ(rect.bottom, 768);
}

// Command-Tab in full screen hides the game, giving the display back first; coming back
// restores full screen.
TEST_F(GameWindowGLTest, HidingFromFullScreenAndBack) {
  ASSERT_TRUE(window->openOnAdapter(0, 1024, 768, 16, true));
  Kestrel::gNormalEvents = false;
  // SDL's GUI modifier stands for the Command key.
  Kestrel::handleSDLEvent(shelltest::keyEvent(true, SDLK_TAB, KMOD_LGUI));
  EXPECT_FALSE(window->isFullscreen());
  EXPECT_EQ(window->savedStateCount(), 1);
  Kestrel::handleSDLEvent(shelltest::keyEvent(false, SDLK_TAB, KMOD_LGUI));
  // Releasing the key must not save a second state, or one restore would not be enough to return
  // to full screen.
  EXPECT_EQ(window->savedStateCount(), 1);
  SDL_Event restored{};
  restored.type = SDL_WINDOWEVENT;
  restored.window.event = SDL_WINDOWEVENT_RESTORED;
  // The restore event takes the saved state off the stack and applies it.
  Kestrel::handleSDLEvent(restored);
  EXPECT_TRUE(window->isFullscreen());
  EXPECT_EQ(window->savedStateCount(), 0);
  Kestrel::handleSDLEvent(restored);  // a second restore changes nothing
  EXPECT_EQ(window->savedStateCount(), 0);
  Kestrel::gNormalEvents = true;
}

}  // namespace

namespace {

// The display emulation opens its mode in the game window and a flip shows the picture there.
TEST_F(GameWindowGLTest, DisplayEmulationDrawsThroughTheGameWindow) {
  // The emulation's state is shared by the whole process, so it is reset before and after the
  // test.
  gltest::ResetDisplay();
  void* out = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(nullptr, &out, IID_IDirectDraw7, nullptr), 0);
  auto* dd = static_cast<IDirectDraw7*>(out);
  ASSERT_EQ(dd->SetCooperativeLevel(window, DDSCL_NORMAL), 0);
  // Setting the mode is what opens the window; the test itself does not call openOnAdapter.
  ASSERT_EQ(dd->SetDisplayMode(1024, 768, 16, 0, 0), 0);
  ASSERT_NE(Kestrel::getSDLWindow(), nullptr);
  EXPECT_EQ(Kestrel::GetStageContext().mContext, Kestrel::getGLContext());

  DDSURFACEDESC2 desc;
  std::memset(&desc, 0, sizeof desc);
  // DirectDraw structures carry their own size, which the caller has to fill in before the call.
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  IDirectDrawSurface7* primary = nullptr;
  ASSERT_EQ(dd->CreateSurface(&desc, &primary, nullptr), 0);
  DDSURFACEDESC2 locked;
  std::memset(&locked, 0, sizeof locked);
  locked.dwSize = sizeof locked;
  ASSERT_EQ(primary->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), 0);
  EXPECT_EQ(locked.dwWidth, 1024u);
  for (DWORD y = 0; y < locked.dwHeight; ++y) {
    // Rows are stepped by lPitch in bytes, which may be more than two bytes for each pixel of the
    // width.
    auto* row =
        reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(locked.lpSurface) + y * locked.lPitch);
    for (DWORD x = 0; x < locked.dwWidth; ++x) row[x] = 0x7C00;  // red
  }
  // The surface is unlocked before the flip, which needs the finished pixels.
  primary->Unlock(nullptr);
  ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), 0);
  Kestrel::UseStageContext();
  unsigned char pixel[4] = {};
  glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // The five red bits are all set, which should come out close to 255. The limits leave 9 steps of
  // room for conversion from 16-bit colour.
  EXPECT_GE(pixel[0], 246);
  EXPECT_LE(pixel[1], 9);
  primary->Release();
  dd->Release();

  gltest::ResetDisplay();
}

}  // namespace

namespace {

using drawingchain::analysis;
using drawingchain::hasLine;
using drawingchain::lines;

// The drawing chain report tells what SDL says of the game window.
TEST_F(GameWindowGLTest, DrawingChainBeforeTheWindowOpensHasOnlyDisplayAndApplication) {
  std::vector<std::string> got = lines(analysis(*window));
  // Two frame lines, two for the display and two for the application; a window that exists but is
  // not open adds nothing.
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0], "---------- drawing chain analysis --- start -----\n");
  EXPECT_EQ(got[1], "Main display not captured\n");
  SDL_Rect bounds;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
  char expected[160];
  // Uses the report's own %f form on the bounds SDL gives, so the test does not depend on the size
  // of the display.
  std::snprintf(expected, sizeof expected, "Main display bounds - x:(%f - %f) y:(%f - %f)\n",
                double(bounds.x), double(bounds.x + bounds.w), double(bounds.y),
                double(bounds.y + bounds.h));
  EXPECT_EQ(got[2], expected);
  EXPECT_EQ(got[4], "Application is not running\n");  // no main loop in a test
  EXPECT_EQ(got[5], "---------- drawing chain analysis ---- end ------\n");
}

TEST_F(GameWindowGLTest, DrawingChainOfAnOpenWindowIsWhatSDLSays) {
  ASSERT_TRUE(window->openOnAdapter(0, 800, 600, 16, false));
  SDL_Window* sdl = window->window();
  ASSERT_NE(sdl, nullptr);

  Kestrel::OurContext().use_();  // nothing current
  std::string text = analysis(*window);
  EXPECT_TRUE(hasLine(text, "Main display not captured\n")) << text;
  EXPECT_TRUE(hasLine(text, "Application window is not miniaturized\n")) << text;
  EXPECT_TRUE(hasLine(text, "Application window is opaque\n")) << text;
  int x = 0, y = 0;
  // The position is asked of SDL because the driver or window manager decides it, while the size
  // is the one requested.
  SDL_GetWindowPosition(sdl, &x, &y);
  EXPECT_TRUE(hasLine(text, "NSWindow frame - x:" + std::to_string(x) + " y:" + std::to_string(y) +
                                " width:800 height:600\n"))
      << text;
  EXPECT_TRUE(hasLine(text, "Window level is: kCGNormalWindowLevel\n")) << text;
  EXPECT_TRUE(hasLine(text, "Application window view can draw\n")) << text;
  EXPECT_TRUE(hasLine(text, "Application window view is not hidden\n")) << text;
  // With no context current there is no focus view; making the stage context current below turns
  // the view into it.
  EXPECT_TRUE(hasLine(text, "Focus view is nil\n")) << text;
  EXPECT_TRUE(hasLine(text, "NSOpenGLView frame - x:0 y:0 width:800 height:600\n")) << text;
  EXPECT_TRUE(hasLine(text, "View context is shared context\n")) << text;

  Kestrel::UseStageContext();
  EXPECT_TRUE(hasLine(analysis(*window), "Application window view is focus view\n"));

  // A picture of another shape: the view frame is where it is shown, its bounds its own size.
  window->view().setGeometry(800, 600, 400, 600, false);
  text = analysis(*window);
  // A picture 400 wide in a window 800 wide starts at (800 - 400) / 2 = 200.
  EXPECT_TRUE(hasLine(text, "NSOpenGLView frame - x:200 y:0 width:400 height:600\n")) << text;
  EXPECT_TRUE(hasLine(text, "NSOpenGLView bounds - x:0 y:0 width:400 height:600\n")) << text;

  // Hiding goes straight to SDL, so the report must ask SDL for the window's state instead of
  // relying on what the wrapper remembers.
  SDL_HideWindow(sdl);
  text = analysis(*window);
  EXPECT_TRUE(hasLine(text, "Application window view cannot draw\n")) << text;
  EXPECT_TRUE(hasLine(text, "Application window view is hidden or has hidden ancestor\n")) << text;
}

TEST_F(GameWindowGLTest, DrawingChainFullScreenIsTheCapturedDisplay) {
  ASSERT_TRUE(window->openOnAdapter(0, 800, 600, 16, true));
  // The screen as the game sees it is its own picture's size, at the display's origin.
  SDL_Rect display;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  // A precondition of the test: on a display 800 wide, the picture's size could not be told from
  // the display's.
  ASSERT_NE(display.w, 800);
  short top = -1, left = -1, bottom = -1, right = -1;
  Kestrel::getScreenBounds(&top, &left, &bottom, &right);
  EXPECT_EQ(top, display.y);
  EXPECT_EQ(left, display.x);
  // Measured as a difference because the display's origin need not be 0.
  EXPECT_EQ(bottom - top, 600);
  EXPECT_EQ(right - left, 800);
  std::string text = analysis(*window);
  EXPECT_TRUE(hasLine(text, "Main display captured\n")) << text;
  EXPECT_TRUE(hasLine(text, "Window level is: shielding window level\n")) << text;
  EXPECT_TRUE(hasLine(text, "NSOpenGLView bounds - x:0 y:0 width:800 height:600\n")) << text;
}

}  // namespace
