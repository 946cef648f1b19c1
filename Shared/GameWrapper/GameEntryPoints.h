#pragma once
// The game's side of the application shell. The game program hands its start-up, frame,
// shut-down and window procedure to Kestrel::RunApplication, together with the settings
// variables the launch settings dialog writes; the shell calls nothing of the game otherwise.
#include <cstddef>

#include "WindowsCompat/WindowsTypes.h"

// The game's own entry points, defined by the game's start-up and frame.
// Start-up: called once with null handles, an empty command line and 0; returns after setting
// everything up (it holds no loop). Its result is ignored.
int WinMain(Windows::HINSTANCE instance, Windows::HINSTANCE previousInstance, char* commandLine,
            int showCommand);
// One frame; false once the game has quit.
bool gameMainTick();
// Called after the main loop ends.
void gameMainShutdown();
// The game's window procedure, reached through DispatchMessageA.
Windows::LRESULT MessageHandlingProcedure(Windows::HWND hwnd, Windows::UINT message,
                                          Windows::WPARAM wParam, Windows::LPARAM lParam);

namespace Kestrel {

// The game's settings that the launch settings dialog sets on OK. Any pointer may be null:
// that setting is then only written to the file. (The stretched-modes choice goes to the
// display emulation's gUseStretchedVideoModes.)
struct GameSettingsVariables {
  int* language = nullptr;             // gLanguage
  bool* noMusic = nullptr;             // nomusic
  bool* showSettingsDialog = nullptr;  // gShowSettingsDialog
  char* serverHost = nullptr;          // the online lobby server's host name
  size_t serverHostSize = 0;           // its buffer (1024 bytes in the game)
  char* modDir = nullptr;              // szModDir
  size_t modDirSize = 0;               // its buffer (256 bytes in the game)
  bool* windowedMode = nullptr;        // gWindowedMode; also read on hiding and unhiding
};

struct GameEntryPoints {
  int (*winMain)(Windows::HINSTANCE, Windows::HINSTANCE, char*, int) = nullptr;
  bool (*mainTick)() = nullptr;
  void (*mainShutdown)() = nullptr;
  Windows::LRESULT (*windowProcedure)(Windows::HWND, Windows::UINT, Windows::WPARAM,
                                      Windows::LPARAM) = nullptr;
  GameSettingsVariables settings;
};

// Runs the application around the game: SDL start-up, the data folders of "defaults.plist",
// the game's start-up, then the one main loop (one pending SDL event or, when none waits, one
// game frame) until a frame returns false. Returns the process status: 0 after the game quit,
// non-zero when start-up failed or the game raised an exception.
int RunApplication(GameEntryPoints const& game, int argc, char** argv);

// The entry points RunApplication was given (empty outside a run).
GameEntryPoints const& gameEntryPoints();

}  // namespace Kestrel
