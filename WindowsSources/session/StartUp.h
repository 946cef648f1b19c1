#pragma once
// Start-up, the frame and shut-down: the program's globals and its entry points for the shell.
#include <cstdint>

#include "WindowsCompat/WindowMessages.h"
#include "core/Date.h"
#include "session/GameStep.h"
#include "session/LocaleTime.h"

extern char gGameName[32];

extern char SkaldName[1024];
extern int SkaldPort;
extern char MusicPath[1024];
extern int gScreenWidth;
extern int gScreenHeight;
extern int gLanguage;
extern bool nomusic;
extern bool gShowSettingsDialog;
extern bool gWindowedMode;
extern int debuggame;
extern Windows::HINSTANCE AppInstance;
extern Windows::MSG msg;
extern Windows::HWND MainWindowsHwnd;
extern void* hMainThread;

extern bool isShutDown;
// True while WinMain runs; a quit or close that arrives then sets gQuitDuringStartUp.
extern bool gStartingUp;
extern bool gQuitDuringStartUp;
extern int isActive;

// Start-up: brings the program from nothing to the front end's main page; 0.
int WinMain(Windows::HINSTANCE instance, Windows::HINSTANCE previous, char* commandLine, int show);
// One frame: false once the quit message was drained.
bool gameMainTick();
void gameMainShutdown();
Windows::LRESULT MessageHandlingProcedure(Windows::HWND hwnd, Windows::UINT message,
                                          Windows::WPARAM wParam, Windows::LPARAM lParam);
// Releases everything in a fixed order; runs once.
void ShutDown();
// Dispatches at most one waiting window message.
int DrawLoading(int);

// The lobby service's directory host and port until the launch settings name another host.
void SetLobbyServiceDefaults();
// Reads the launch settings and the music folder file into the globals.
void ReadLaunchSettings(const char* file);
void ReadMusicFile(const char* file);

int cmpLockData(const void* a, const void* b);
