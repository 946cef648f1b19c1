// The application around the game: hooks, the main loop and the shell's services.
#include "GameWrapper/mainWrapper.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

#include "DirectXCompat/dx7/IDirectDrawFrontSurfaceImp7.h"
#include "GameWrapper/GameEntryPoints.h"
#include "GameWrapper/GameOpenGLView.h"
#include "GameWrapper/GameWindowWrapper.h"
#include "WindowsCompat/HeapPages.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/LoopTimer.h"
#include "WindowsCompat/Paths.h"
#include "WindowsCompat/PreferenceDomain.h"
#include "WindowsCompat/Threads.h"
#include "WindowsCompat/Time.h"
#include "WindowsCompat/WindowMessages.h"

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kError);

Kestrel::GameEntryPoints gGame;
// The thread running the main loop; none outside a run.
std::atomic<std::thread::id> gGameThread{};
bool gQuitRequested = false;
// Full screen was left for hiding; unhiding comes back to it.
bool gHiddenFromFullscreen = false;

// The game's windowed-mode setting; a game that does not hand it over runs as its window
// does.
bool windowedMode(BasicHWNDImpOBJC const& wrapper) {
  bool* windowed = gGame.settings.windowedMode;
  return windowed ? *windowed : !wrapper.isFullscreen();
}

// Key-down for the view, or the characters of its text event taken along.
void keyToView(SDL_Event const& event) {
  if (BasicHWNDImpOBJC* wrapper = Kestrel::getGameWindowWrapper())
    wrapper->view().handleEvent(event);
}

void hideApplication() {
  BasicHWNDImpOBJC* wrapper = Kestrel::getGameWindowWrapper();
  if (!wrapper || !wrapper->window()) return;
  if (!windowedMode(*wrapper) && !gHiddenFromFullscreen) {
    wrapper->startTemporaryWindowedMode();
    gHiddenFromFullscreen = true;
  }
  SDL_MinimizeWindow(wrapper->window());
}

void unhideApplication() {
  if (!gHiddenFromFullscreen) return;
  gHiddenFromFullscreen = false;
  if (BasicHWNDImpOBJC* wrapper = Kestrel::getGameWindowWrapper()) {
    wrapper->doneTemporaryWindowedMode();
    if (wrapper->window()) SDL_RaiseWindow(wrapper->window());
  }
}

}  // namespace

namespace Kestrel {

bool launchSettingsWantWindow() {
  return gGame.settings.windowedMode != nullptr && *gGame.settings.windowedMode;
}

void createDataDirs(std::string const& defaultsFile, std::string const& base) {
  plist_t root = PreferenceDomain::readPropertyList(defaultsFile);
  if (!root) return;
  plist_t dirs =
      plist_get_node_type(root) == PLIST_DICT ? plist_dict_get_item(root, "dataDirs") : nullptr;
  if (dirs && plist_get_node_type(dirs) == PLIST_ARRAY) {
    for (uint32_t i = 0; i < plist_array_get_size(dirs); ++i) {
      plist_t item = plist_array_get_item(dirs, i);
      if (plist_get_node_type(item) != PLIST_STRING) continue;
      char* text = nullptr;
      plist_get_string_val(item, &text);
      if (text && *text && text[0] != '/' && !std::strstr(text, ".."))
        CreatePathIfNeeded((base + text).c_str());
      std::free(text);
    }
  }
  plist_free(root);
}

bool gIsGameFrontmost = true;
bool gNormalEvents = true;
bool gGameActive = true;

GameEntryPoints const& gameEntryPoints() { return gGame; }

std::recursive_mutex& appLock() {
  static std::recursive_mutex lock;
  return lock;
}

void beginOSAccess() { appLock().lock(); }
void endOSAccess() { appLock().unlock(); }

bool isMainThread() {
  std::thread::id game = gGameThread.load();
  return game != std::thread::id() && game == std::this_thread::get_id();
}

void idle() {
  // Only the main thread holds the lock, and only during a run.
  bool holding = isMainThread();
  if (holding) endOSAccess();
  giveOSTime(100);
  if (holding) beginOSAccess();
}

void startWaitState() {
  if (BasicHWNDImpOBJC* wrapper = getGameWindowWrapper()) wrapper->startWaitState();
}

void doneWaitState() {
  if (BasicHWNDImpOBJC* wrapper = getGameWindowWrapper()) wrapper->doneWaitState();
}

namespace {

// SDL knows the keys only from events sent to its windows, and start-up asks before the game
// window exists: then the X server is asked directly, through the library SDL itself uses.
bool x11AltKeyDown() {
  using OpenDisplay = void* (*)(char const*);
  using RootWindow = unsigned long (*)(void*);
  using QueryPointer = int (*)(void*, unsigned long, unsigned long*, unsigned long*, int*, int*,
                               int*, int*, unsigned*);
  using CloseDisplay = int (*)(void*);
  static void* const library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!library) return false;
  auto open = reinterpret_cast<OpenDisplay>(dlsym(library, "XOpenDisplay"));
  auto root = reinterpret_cast<RootWindow>(dlsym(library, "XDefaultRootWindow"));
  auto query = reinterpret_cast<QueryPointer>(dlsym(library, "XQueryPointer"));
  auto close = reinterpret_cast<CloseDisplay>(dlsym(library, "XCloseDisplay"));
  if (!open || !root || !query || !close) return false;
  void* display = open(nullptr);
  if (!display) return false;
  unsigned long rootReturn = 0, childReturn = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned mask = 0;
  constexpr unsigned kMod1Mask = 1u << 3;  // the Alt keys
  bool held = query(display, root(display), &rootReturn, &childReturn, &rootX, &rootY, &x, &y,
                    &mask) != 0 &&
              (mask & kMod1Mask) != 0;
  close(display);
  return held;
}

}  // namespace

bool isOptionKeyDown() {
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetKeyboardFocus())
    return (SDL_GetModState() & KMOD_ALT) != 0;
  return x11AltKeyDown();
}

void requestQuitOnce() {
  if (gQuitRequested) return;
  gQuitRequested = true;
  requestGameQuit();
}

KeyRoute routeKeyEvent(SDL_KeyboardEvent const& key, bool fullscreen, bool normalEvents) {
  if (normalEvents) return KeyRoute::kStandard;
  if (key.keysym.sym == SDLK_HELP) return KeyRoute::kView;
  if (!(key.keysym.mod & KMOD_GUI)) return KeyRoute::kView;
  if (fullscreen && key.keysym.sym == SDLK_TAB && !key.repeat) return KeyRoute::kHide;
  SDL_Keycode sym = key.keysym.sym;
  if (sym > 0 && sym < 128 && std::strchr(kPassThroughCommands, static_cast<char>(sym)))
    return KeyRoute::kMenu;
  return KeyRoute::kView;
}

void handleSDLEvent(SDL_Event const& event) {
  BasicHWNDImpOBJC* wrapper = getGameWindowWrapper();
  switch (event.type) {
    case SDL_QUIT: requestQuitOnce(); return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: requestQuitOnce(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          gIsGameFrontmost = true;
          if (wrapper) wrapper->focusChanged(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          gIsGameFrontmost = false;
          if (wrapper) wrapper->focusChanged(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (wrapper) wrapper->updateViewGeometry();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          if (wrapper && !gNormalEvents) wrapper->view().mouseExited();
          break;
        case SDL_WINDOWEVENT_RESTORED: unhideApplication(); break;
        default: break;
      }
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool fullscreen = wrapper && wrapper->isFullscreen();
      switch (routeKeyEvent(event.key, fullscreen, gNormalEvents)) {
        case KeyRoute::kView: keyToView(event); break;
        case KeyRoute::kHide:
          if (event.type == SDL_KEYDOWN) hideApplication();
          break;
        case KeyRoute::kMenu:
          if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_q) requestQuitOnce();
          break;
        case KeyRoute::kStandard: break;
      }
      return;
    }
    default:
      if (!gNormalEvents && wrapper) wrapper->view().handleEvent(event);
      return;
  }
}

void pollShellTimers() {
  static Uint64 lastWatch = 0;
  Uint64 now = SDL_GetTicks64();
  if (now - lastWatch < 1000) return;
  lastWatch = now;
  BasicHWNDImpOBJC* wrapper = getGameWindowWrapper();
  if (wrapper && wrapper->window()) wrapper->view().watchMouse();
}

// The game clock's timer and the main-thread command queue run between events and frames, and
// while start-up pumps events.
void fireMainThreadTimers() {
  pollShellTimers();
  fireDueLoopTimers();
  gDefaultQueue.fireTimerIfDue(CommandQueue_MainThread::Clock::now());
}

namespace {

// Between frames the loop sleeps until input, the next loop timer or the next frame's time
// (framePeriodMs), whichever comes first; input brings the next frame at once.
Uint64 gNextFrameMs = 0;
Uint64 gLastInputMs = 0;
// The frames in a row whose flips showed no new picture.
int gUnchangedFrames = 0;

bool isInput(SDL_Event const& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_WINDOWEVENT: return true;
    default: return false;
  }
}

void takeEvent(SDL_Event const& event) {
  if (isInput(event)) {
    gLastInputMs = SDL_GetTicks64();
    gNextFrameMs = std::min(gNextFrameMs, gLastInputMs);
  }
  handleSDLEvent(event);
}

// Waits at most ms for an event (handled at once) or until the next loop timer is due.
void waitForInputOrTimer(Uint64 ms) {
  double const timer = nextLoopTimerDue() - loopTimerNow();
  // Rounded up: a timer due in less than a millisecond is waited for, not spun on.
  if (timer < static_cast<double>(ms) / 1000.0)
    ms = timer <= 0.0 ? 0 : static_cast<Uint64>(std::ceil(timer * 1000.0));
  SDL_Event event;
  if (ms > 0 && SDL_WaitEventTimeout(&event, static_cast<int>(ms))) takeEvent(event);
}

}  // namespace

bool mainLoopPass() {
  fireMainThreadTimers();
  SDL_Event event;
  if (SDL_PollEvent(&event)) {
    takeEvent(event);
    return true;
  }
  if (!gGameActive || !gGame.mainTick) {
    waitForInputOrTimer(framePeriodMs(0, 0));
    return true;
  }
  Uint64 const now = SDL_GetTicks64();
  if (now < gNextFrameMs) {
    waitForInputOrTimer(gNextFrameMs - now);
    return true;
  }
  // A late frame sets the pace from now: missed frames are not caught up.
  gNextFrameMs = std::max(gNextFrameMs + framePeriodMs(now - gLastInputMs, gUnchangedFrames), now);
  unsigned long const changes = shownPictureChanges();
  bool const goOn = gGame.mainTick();
  gUnchangedFrames = shownPictureChanges() == changes ? std::min(gUnchangedFrames + 1, 1000) : 0;
  return goOn;
}

unsigned framePeriodMs(unsigned long sinceInputMs, int unchangedFrames) {
  constexpr unsigned long kStillAfterMs = 1000;
  constexpr int kUnchangedAfter = 3;
  if (sinceInputMs < kStillAfterMs) return 16;
  return unchangedFrames >= kUnchangedAfter ? 200 : 50;
}

void ProcessEventsForMs(unsigned ms) {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP);
  Uint64 start = SDL_GetTicks64();
  do {
    fireMainThreadTimers();
    SDL_Event event;
    if (SDL_PollEvent(&event)) handleSDLEvent(event);
  } while (SDL_GetTicks64() - start < ms);
}

bool videoDriverShows(char const* driver, char const* asked) {
  if (!driver) return false;
  bool const invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
  return !invisible || (asked && std::strcmp(asked, driver) == 0);
}

int RunApplication(GameEntryPoints const& game, int, char**) {
  if (!game.winMain || !game.mainTick) {
    gLog.error("the game has no start-up or no frame");
    return 1;
  }
  // Before the game makes anything, so its world lies on large pages from the first byte.
  Kestrel::ReserveHeapOnLargePages();
  gGame = game;
  gQuitRequested = false;
  gHiddenFromFullscreen = false;
  gNormalEvents = true;
  gIsGameFrontmost = true;
  gGameActive = true;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    gLog.error("SDL could not start: %s", SDL_GetError());
    gGame = GameEntryPoints{};
    return 1;
  }
  // With no display SDL falls back to a driver that shows nothing; unless that driver was asked
  // for by name, the game would run on unseen.
  if (!videoDriverShows(SDL_GetCurrentVideoDriver(), SDL_getenv("SDL_VIDEODRIVER"))) {
    gLog.error(
        "Veltara 2: no display to open the game window on (set DISPLAY, or run it under "
        "xvfb-run)");
    SDL_Quit();
    gGame = GameEntryPoints{};
    return 1;
  }
  Windows::initPerformanceCounter();
  int status = 0;
  if (!gameSystemInits()) {
    gLog.error("gameSystemInits failed");
    status = 1;
  } else {
    std::lock_guard<std::recursive_mutex> lock(appLock());
    gGameThread = std::this_thread::get_id();
    Windows::startupWindowMessages();
    Windows::WNDPROC previous = Windows::setWindowProcedure(&gameWindProc);
    try {
      // No update check: nothing is downloaded or run.
      createDataDirs(std::string(resourcesPath()) + "defaults.plist",
                     std::string(bundlePath()) + "Veltara2 Data Files/");
      gNormalEvents = false;
      setMainRunLoopKnown(true);
      gameMainEntryPoint();
      // The oldest message left from start-up is dropped, unless it is a quit: one the
      // start-up posted (losing it would leave a failed start-up running frames for ever), or
      // the close box or quit key pressed while start-up pumped events (asked only once).
      Windows::MSG oldest{};
      if (!Windows::PeekMessageA(&oldest, nullptr, 0, 0, Windows::PM_NOREMOVE) ||
          (oldest.message != Windows::WM_QUIT && oldest.message != Windows::WM_DESTROY))
        Windows::clearWindowMessages();
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP);
      while (mainLoopPass()) {
      }
      if (gGame.mainShutdown) gGame.mainShutdown();
    } catch (std::exception const& failure) {
      // The release assertion and every other escape end the game with a message.
      gLog.message("ERROR", failure);
      if (getSDLWindow()) Windows::MessageBoxA(nullptr, failure.what(), "Veltara 2", 0);
      status = 1;
    }
    Windows::setWindowProcedure(previous);
    if (BasicHWNDImpOBJC* wrapper = getGameWindowWrapper()) Windows::DestroyWindow(wrapper);
    gGameThread = std::thread::id();
  }
  setMainRunLoopKnown(false);
  gNormalEvents = true;
  SDL_Quit();
  gGame = GameEntryPoints{};
  return status;
}

}  // namespace Kestrel

bool gameSystemInits() { return true; }

void gameMainEntryPoint() {
  auto const& game = Kestrel::gameEntryPoints();
  char commandLine[1] = {0};
  if (game.winMain) game.winMain(nullptr, nullptr, commandLine, 0);
}

bool gameQuitRequested() { defaultGameQuitHandler(); }

void defaultGameQuitHandler() { std::_Exit(1); }

void gameSystemCleanup() {}

void gameSuspendedRender() {}

int getMaxVertexPrograms() { return 20; }

Windows::LRESULT gameWindProc(Windows::HWND hwnd, Windows::UINT message, Windows::WPARAM wParam,
                              Windows::LPARAM lParam) {
  auto const& game = Kestrel::gameEntryPoints();
  if (!game.windowProcedure) return Windows::DefWindowProcA(hwnd, message, wParam, lParam);
  return game.windowProcedure(hwnd, message, wParam, lParam);
}
