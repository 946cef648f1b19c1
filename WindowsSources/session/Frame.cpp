// The frame: draining window messages, the front end's frame and building a game; the window
// procedure, the orderly shut-down and the key comparison of the text tree.
#include <cstdio>
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/Threads.h"
#include "WindowsCompat/stubs.h"
#include "core/Debug.h"
#include "core/File.h"
#include "military/LeaderServer.h"
#include "military/UnitServer.h"
#include "script/NewText.h"
#include "session/Client.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/GameStep.h"
#include "session/Global.h"
#include "session/NetTraffic.h"
#include "session/Scheduler.h"
#include "session/Settings.h"
#include "session/StartUp.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

using namespace Windows;

// Drives the program one frame at a time. gameMainTick drains the window's messages, then runs the
// front end's frame while that is active, and otherwise builds the game when gWait is false and
// steps it. MessageHandlingProcedure turns mouse messages into input events, which the front end's
// frame later hands to the scheduler, and it stops and restarts the clock as the window loses and
// gains focus. A destroy or quit message runs ShutDown, after which isShutDown ends later frames
// early. The callbacks in gWorldLinks are optional, so they are tested before use.
bool isShutDown = false;
bool gStartingUp = false;
bool gQuitDuringStartUp = false;
// Nonzero while this application has the focus, as the activation message last reported it.
// BuildGame leaves the video alone when it is zero.
int isActive = 1;

namespace {

constinit Kestrel::Logging gLog("session", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

constexpr UINT kDestroy = 2;
constexpr UINT kQuit = 18;
constexpr UINT kActivateApp = 28;

void Tickle() {
  if (gWorldLinks.Tickle) gWorldLinks.Tickle();
}

bool FrontEndActive() { return gWorldLinks.FrontEndActive && gWorldLinks.FrontEndActive(); }

bool SessionOpen() { return gWorldLinks.SessionOpen && gWorldLinks.SessionOpen(); }

int FrontEndPageKind() {
  // Without the callback the answer is -1, which matches neither of the pages gameMainTick asks
  // about.
  return gWorldLinks.FrontEndPageKind ? gWorldLinks.FrontEndPageKind() : -1;
}

void PostMouse(unsigned type, WPARAM wParam, LPARAM lParam, bool wheel) {
  CVXInputEvent* event = new CVXInputEvent(type, ALLID);
  CVXInputEventData* block = event->GetBlock();
  block->key = 0;
  // The position is packed as two 16-bit halves, x in the low one: 0x00640032 gives x 50 and y
  // 100.
  int x = static_cast<int>(lParam & 0xFFFF);
  int y = static_cast<int>((lParam >> 16) & 0xFFFF);
  if (wheel) {
    // The wheel's travel is the signed high half of wParam, and only its direction is kept: 120
    // becomes 1, and -120 becomes -1, stored in the unsigned field as 0xFFFFFFFF.
    const int16_t delta = static_cast<int16_t>((wParam >> 16) & 0xFFFF);
    block->param = static_cast<uint32_t>(delta > 0 ? 1 : delta < 0 ? -1 : 0);
    // Windows gives wheel messages in screen coordinates and the button messages in those of the
    // window, so only the wheel's position has the window's offset taken off.
    if (gWorldLinks.FrontClipperLeft) x -= gWorldLinks.FrontClipperLeft();
    if (gWorldLinks.FrontClipperTop) y -= gWorldLinks.FrontClipperTop();
  } else {
    block->param = static_cast<uint32_t>(wParam);
  }
  block->x = x;
  block->y = y;
  PostInputEvent(event);
}

// The first in-game frame after the front end handed over: the game is built.
void BuildGame() {
  const CWorldLinks& links = gWorldLinks;
  // Without the front end no scenario was chosen, so there is no game to build: the frame goes
  // on with an empty world until the player closes the window.
  if (links.ChosenScenario == nullptr) {
    ReportNotBuilt("CNewFrontEnd's chosen scenario");
    return;
  }
  if (isActive && links.InitVideo && !links.InitVideo(gScreenWidth, gScreenHeight)) std::exit(1);
  char file[CVXGame::NAME_SIZE];
  std::snprintf(file, sizeof file, "%s.vxg", links.ChosenScenario ? links.ChosenScenario() : "");
  // The old game goes before the new one is constructed. Its destructor clears the shared world
  // state, and run afterwards it would tear down what the new game had just built.
  delete gpGame;
  gpGame = nullptr;
  gpGame =
      new CVXGame(file, static_cast<int>(links.GameIdentifier ? links.GameIdentifier() : 4711));
  gpGame->m_EndCountry = 0;
}

}  // namespace

// Handles at most one waiting message for each call, so that a long load can call it between steps
// and the window still answers. The peek leaves the message in the queue; without it GetMessageA
// would block on an empty one. The argument is not used.
int DrawLoading(int) {
  MSG waiting;
  if (!PeekMessageA(&waiting, nullptr, 0, 0, 0)) return 0;
  GetMessageA(&waiting, nullptr, 0, 0);
  if (waiting.message == kQuit) return 0;
  TranslateMessage(&waiting);
  DispatchMessageA(&waiting);
  return 0;
}

// False means that the quit message was taken from the queue. In a running game the answer is
// InGameStep's.
bool gameMainTick() {
  const CWorldLinks& links = gWorldLinks;
  Sleep(10);
  while (PeekMessageA(&msg, nullptr, 0, 0, 0)) {
    if (!GetMessageA(&msg, nullptr, 0, 0)) return false;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (links.ReceiveNetwork) links.ReceiveNetwork();
  if (links.UpdateMusic) links.UpdateMusic();
  Tickle();
  // A message dispatched above may have run ShutDown, which deletes the game, the settings and the
  // client. The rest of the frame must not run on them.
  if (isShutDown) return true;

  if (FrontEndActive()) {
    // While a game is being built its loading picture holds the screen.
    if (links.LoadPictureShown && links.LoadPictureShown()) return true;
    Tickle();
    if (links.UpdateInput) links.UpdateInput();
    // Input is handled before the clock is polled, and the queued events are worked off before
    // anything is drawn, so the picture shows what this frame changed.
    gEventScheduler.ProcessInput();
    RaiseTickLoop();
    Tickle();
    if (gpTimer) gpTimer->Poll();
    gEventScheduler.ProcessAll();
    if (links.DrawFrontEnd) links.DrawFrontEnd();
    if (links.DrawDisplayList) links.DrawDisplayList();
    if (links.Present) links.Present();
    const int page = FrontEndPageKind();
    // The order of the tests matters: KeepAlive is called only with a session open and one of
    // these two pages showing.
    if (SessionOpen() && (page == 6 || page == 7) && KeepAlive() && links.CheckLag && gpTimer)
      links.CheckLag(gpTimer->GetLastAnimTicks(), gpTimer->GetAnimTicks());
    gEventScheduler.EmptyExternalList();
    // Cleared by each complete front-end frame, so that the first frame after the front end closes
    // goes through BuildGame.
    gWait = false;
    return true;
  }
  if (!gWait) BuildGame();
  return InGameStep();
}

void gameMainShutdown() {}

LRESULT MessageHandlingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const CWorldLinks& links = gWorldLinks;
  const bool clock = gpTimer != nullptr;
  // Mouse buttons and the wheel count only once the clock exists and while MiddleButton does not
  // report true. A key release clears that state below.
  const bool buttons = clock && !(links.MiddleButton && links.MiddleButton());
  switch (message) {
    case kDestroy:
    case kQuit:
      // Start-up dispatches messages while it loads: shutting down under it would free what it
      // goes on to use. The quit is kept, start-up stops at its next step and posts it again.
      if (gStartingUp) {
        gQuitDuringStartUp = true;
        return 0;
      }
      if (!isShutDown) {
        ShutDown();
        PostQuitMessage(0);
        isShutDown = true;
      }
      return 0;
    case kActivateApp:
      isActive = static_cast<int>(wParam);
      if (gpTimer) {
        // The clock stands still while another application has the focus, and restarts when the
        // focus returns.
        if (wParam == 0) {
          gpTimer->SetRunning(false);
        } else {
          gpTimer->RestartTimer();
          if (links.RestoreFront) links.RestoreFront();
        }
      }
      return 0;
    case 256:
    case 260:
    case 257:
    case 261:
      // The last argument is true for a released key (257 and 261) and false for a pressed one.
      if (clock && links.KeyDown) links.KeyDown(wParam, lParam, message == 257 || message == 261);
      if (clock && (message == 257 || message == 261) && links.ClearMiddleButton)
        links.ClearMiddleButton();
      return 0;
    case 258:
      if (clock && links.Character) links.Character(wParam, lParam);
      return 0;
    case 513:
    case 514:
    case 516:
    case 517:
      if (!buttons) return 0;
      // The first argument tells the button pair, 513 and 514 against 516 and 517, the second
      // whether it went down. Message 516 gives false and true, and is posted as event type 18.
      if (links.SetButton) links.SetButton(message < 516, message == 513 || message == 516);
      PostMouse(message == 513   ? 17
                : message == 514 ? 14
                : message == 516 ? 18
                                 : 15,
                wParam, lParam, false);
      return 0;
    case 515:
      if (buttons) PostMouse(20, wParam, lParam, false);
      return 0;
    case 522:
      if (buttons) PostMouse(12, wParam, lParam, true);
      return 0;
    case 534:
      if (links.SetVideoWindowRect) links.SetVideoWindowRect();
      return 0;
    case 953: return 0;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

void ShutDown() {
  const CWorldLinks& links = gWorldLinks;
  // The options are saved whatever became of the clock.
  try {
    KillTimer();
  } catch (const CReleaseAssertion& failure) {
    gLog.error("%s", failure.what());
  }
  if (gpSettings) {
    gpSettings->SaveSettings();
    delete gpSettings;
    gpSettings = nullptr;
  }
  // Deleting a loaded game runs its Cleanup, which still uses the scheduler, the global lists and
  // the map view callback, so it comes before those are shut down.
  delete gpGame;
  gpGame = nullptr;
  if (links.DeleteMessageHistory) links.DeleteMessageHistory();
  if (links.DeactivateFrontEnd) links.DeactivateFrontEnd();
  CVXUnitServer::ClearUnitNames();
  CVXLeaderServer::ClearRandomLeaderNames();
  if (links.ShutDownSound) links.ShutDownSound();
  if (links.ShutDownMapView) links.ShutDownMapView();
  // The interface's release destroys the front-end pages between the tile sets and the window
  // class.
  if (links.ShutDownInterface) links.ShutDownInterface();
  gGlobal.DeInit();
  if (links.ShutDownFonts) links.ShutDownFonts();
  if (links.ShutDownVideo) links.ShutDownVideo();
  if (links.ShutDownInput) links.ShutDownInput();
  if (links.ShutDownNetwork) links.ShutDownNetwork();
  // Cleanup has already deleted the client of a loaded game and set the pointer to null. This
  // takes care of a client that exists without one.
  delete gpClient;
  gpClient = nullptr;
  DeleteCriticalSection(&_NetLogMutex);
  CoUninitialize();
}

// A comparison in the form qsort and bsearch expect: each argument points to an entry that begins
// with a text pointer, not to the text itself. Case is ignored, so a table sorted with it must be
// searched with it too.
int cmpLockData(const void* a, const void* b) {
  const char* const* x = static_cast<const char* const*>(a);
  const char* const* y = static_cast<const char* const*>(b);
  return Windows::stricmp(*x, *y);
}
