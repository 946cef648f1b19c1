// The real game window on an X display: opened as the display emulation opens it, frames
// drawn and shown, and the game ended through its quit message. Run under xvfb-run.
#include <SDL.h>
#include <SDL_opengl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "GameWrapper/GameWindowWrapper.h"
#include "GameWrapper/mainWrapper.h"
#include "TestGame.h"

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa\nleak:swrast_dri\nleak:libglapi\nleak:libLLVM\nleak:libdrm\n"
         "leak:libdbus\nleak:libX11\nleak:libxcb\nleak:libGLdispatch\n";
}

namespace {

int gGreen = -1;

TEST(GameWindowSmoke, RealWindowRunsFramesAndQuitsThroughTheQuitMessage) {
  // Kept loaded to the end, so what the drivers keep can be told apart from our own leaks.
  dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
  dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
  dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NODELETE);

  Kestrel::GameEntryPoints game = testgame::entryPoints();
  testgame::state().startUp = [] {
    Windows::HWND window = Windows::CreateWindowExA(0, "VLT2", "Veltara 2", 0, 0, 0, 1024, 768,
                                                    nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    Windows::ShowCursor(0);
    ASSERT_TRUE(window->openOnAdapter(0, 1024, 768, 16, false));
  };
  testgame::state().frame = [](int frame) {
    SDL_Window* window = Kestrel::getSDLWindow();
    if (!window || frame > 100) {
      ADD_FAILURE() << "no window, or no quit after 100 frames";
      throw std::runtime_error("smoke test cannot go on");
    }
    SDL_GL_MakeCurrent(window, Kestrel::getGLContext());
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(512, 384, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    gGreen = pixel[1];
    Kestrel::presentScreen();
    SDL_GL_MakeCurrent(window, nullptr);
    if (frame == 5) {
      // What the window manager's close box sends.
      SDL_Event close{};
      close.type = SDL_WINDOWEVENT;
      close.window.event = SDL_WINDOWEVENT_CLOSE;
      close.window.windowID = SDL_GetWindowID(window);
      SDL_PushEvent(&close);
    }
  };
  char name[] = "smoke";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(Kestrel::RunApplication(game, 1, argv), 0);

  testgame::State const& s = testgame::state();
  EXPECT_GE(s.frames, 6);
  EXPECT_EQ(gGreen, 255);
  EXPECT_EQ(s.shutDowns, 1);
  EXPECT_EQ(std::count(s.messages.begin(), s.messages.end(), Windows::WM_DESTROY), 1);
  EXPECT_EQ(s.mainShutdownCalls, 1);
  EXPECT_EQ(Kestrel::getGameWindowWrapper(), nullptr);
}

// Start-up asks for the Option key before any window of ours exists; the key is pressed on
// the X server as a user would.
TEST(GameWindowSmoke, TheOptionKeyIsSeenBeforeAnyWindowExists) {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NODELETE);
  void* xtest = dlopen("libXtst.so.6", RTLD_NOW | RTLD_NODELETE);
  if (!x11 || !xtest) GTEST_SKIP() << "no X test extension library";
  auto open = reinterpret_cast<void* (*)(char const*)>(dlsym(x11, "XOpenDisplay"));
  auto keycode =
      reinterpret_cast<unsigned char (*)(void*, unsigned long)>(dlsym(x11, "XKeysymToKeycode"));
  auto sync = reinterpret_cast<int (*)(void*, int)>(dlsym(x11, "XSync"));
  auto close = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XCloseDisplay"));
  auto fake = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(
      dlsym(xtest, "XTestFakeKeyEvent"));
  ASSERT_TRUE(open && keycode && sync && close && fake);
  // The X server starts afresh when its last client leaves, as the other test's did.
  void* display = nullptr;
  for (int attempt = 0; attempt < 100 && !display; ++attempt) {
    display = open(nullptr);
    if (!display) SDL_Delay(50);
  }
  ASSERT_NE(display, nullptr);
  unsigned const altLeft = keycode(display, 0xFFE9);
  ASSERT_NE(altLeft, 0u);

  EXPECT_FALSE(Kestrel::isOptionKeyDown());
  fake(display, altLeft, 1, 0);
  sync(display, 0);
  EXPECT_TRUE(Kestrel::isOptionKeyDown());
  fake(display, altLeft, 0, 0);
  sync(display, 0);
  EXPECT_FALSE(Kestrel::isOptionKeyDown());
  close(display);
}

}  // namespace
