// The game program: the application shell around the game.
//
// The game's own start-up sequence, frame and shut-down are not built yet. Until they are, the
// program starts what exists: the data folder, the two logs, the text database, the game clock,
// the game window with its 1,024 x 768 x 16 display mode, and then runs frames of the clock and
// the event queue, presenting the screen, until the window is closed or Escape is pressed.
#include <cstdio>
#include <cstring>

#include "DirectXCompat/dx7/ddraw.h"
#include "GameWrapper/GameEntryPoints.h"
#include "WindowsCompat/Threads.h"
#include "WindowsCompat/WindowMessages.h"
#include "core/Debug.h"
#include "core/File.h"
#include "core/Math.h"
#include "script/NewText.h"
#include "session/Scheduler.h"
#include "session/timer.h"

using namespace Windows;

namespace {

constexpr UINT kEscapeKey = 0x1B;
constexpr uint16_t kBackground = 0x0010;  // a dark blue in 1-5-5-5

IDirectDraw7* gDirectDraw = nullptr;
IDirectDrawSurface7* gPrimary = nullptr;
bool gShutDown = false;

void EmptyLog(const char* name) {
  if (FILE* file = fopen_fixed(name, "w")) std::fclose(file);
}

void Fail(const char* what) {
  std::fprintf(stderr, "Veltara 2: %s\n", what);
  PostQuitMessage(1);
}

int StartUp(HINSTANCE, HINSTANCE, char*, int) {
  SetDataPath();
  EmptyLog("history.txt");
  EmptyLog("savedebug.txt");
  CMath::Init();
  if (!TextStrings.Init(0)) return Fail("the text database could not be read"), 0;
  InitTimer(15);

  HWND window = CreateWindowExA(0, "VLT2", "Veltara 2", 0, 0, 0, 1024, 768, nullptr, nullptr,
                                nullptr, nullptr);
  if (window == nullptr) return Fail("the game window could not be opened"), 0;
  void* made = nullptr;
  if (DirectDrawCreateEx(nullptr, &made, IID_IDirectDraw7, nullptr) != 0 || made == nullptr)
    return Fail("the display could not be opened"), 0;
  gDirectDraw = static_cast<IDirectDraw7*>(made);
  gDirectDraw->SetCooperativeLevel(window, DDSCL_NORMAL);
  if (gDirectDraw->SetDisplayMode(1024, 768, 16, 0, 0) != 0)
    return Fail("the display mode 1024 x 768 x 16 could not be set"), 0;
  DDSURFACEDESC2 desc;
  std::memset(&desc, 0, sizeof desc);
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  if (gDirectDraw->CreateSurface(&desc, &gPrimary, nullptr) != 0)
    return Fail("the screen surface could not be made"), 0;
  history("Veltara 2 started");
  return 0;
}

void DrawScreen() {
  if (gPrimary == nullptr) return;
  DDSURFACEDESC2 desc;
  std::memset(&desc, 0, sizeof desc);
  desc.dwSize = sizeof desc;
  if (gPrimary->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != 0) return;
  for (DWORD y = 0; y < desc.dwHeight; ++y) {
    auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(desc.lpSurface) + y * desc.lPitch);
    for (DWORD x = 0; x < desc.dwWidth; ++x) row[x] = kBackground;
  }
  gPrimary->Unlock(nullptr);
  gPrimary->Flip(nullptr, DDFLIP_WAIT);
}

bool Frame() {
  Sleep(10);  // a frame gives the machine 10 ms, as the game's own frame does
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (!GetMessageA(&msg, nullptr, 0, 0)) return false;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (gpTimer) gpTimer->Poll();
  while (gEventScheduler.ProcessNext()) {
  }
  DrawScreen();
  return true;
}

void ShutDown() {
  if (gShutDown) return;
  gShutDown = true;
  KillTimer();
  if (gPrimary) gPrimary->Release();
  if (gDirectDraw) gDirectDraw->Release();
  gPrimary = nullptr;
  gDirectDraw = nullptr;
  CloseLogs();
}

LRESULT WindowProcedure(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_KEYDOWN && wParam == kEscapeKey) PostMessageA(nullptr, WM_DESTROY, 0, 0);
  if ((message == WM_DESTROY || message == WM_QUIT) && !gShutDown) {
    ShutDown();
    PostQuitMessage(0);
  }
  return 0;
}

void AfterLoop() { ShutDown(); }

}  // namespace

int main(int argc, char** argv) {
  Kestrel::GameEntryPoints game;
  game.winMain = &StartUp;
  game.mainTick = &Frame;
  game.mainShutdown = &AfterLoop;
  game.windowProcedure = &WindowProcedure;
  return Kestrel::RunApplication(game, argc, argv);
}
