#pragma once
// A small game for the shell's tests: its start-up, frame and window procedure do what the
// game's own do with the window messages, and record what they saw.
#include <functional>
#include <vector>

#include "GameWrapper/GameEntryPoints.h"
#include "WindowsCompat/WindowMessages.h"

namespace testgame {

struct State {
  std::function<void()> startUp;         // run inside WinMain
  std::function<void(int frame)> frame;  // run at the start of each frame
  int winMainCalls = 0;
  int frames = 0;
  int shutDowns = 0;          // the game's own shut-down, on the first quit or destroy
  int mainShutdownCalls = 0;  // the shell's hook after the loop
  std::vector<Windows::UINT> messages;
  std::vector<int> messagesAtFrame;  // how many messages the window procedure had seen
};

inline State& state() {
  static State s;
  return s;
}

inline int WinMain(Windows::HINSTANCE, Windows::HINSTANCE, char*, int) {
  ++state().winMainCalls;
  if (state().startUp) state().startUp();
  return 0;
}

inline bool gameMainTick() {
  State& s = state();
  int frame = s.frames++;
  s.messagesAtFrame.push_back(static_cast<int>(s.messages.size()));
  if (s.frame) s.frame(frame);
  Windows::MSG msg;
  while (Windows::PeekMessageA(&msg, nullptr, 0, 0, Windows::PM_NOREMOVE)) {
    if (!Windows::GetMessageA(&msg, nullptr, 0, 0)) return false;
    Windows::TranslateMessage(&msg);
    Windows::DispatchMessageA(&msg);
  }
  s.messagesAtFrame.back() = static_cast<int>(s.messages.size());
  return true;
}

inline void gameMainShutdown() { ++state().mainShutdownCalls; }

inline Windows::LRESULT MessageHandlingProcedure(Windows::HWND, Windows::UINT message,
                                                 Windows::WPARAM, Windows::LPARAM) {
  State& s = state();
  s.messages.push_back(message);
  if (message == Windows::WM_QUIT || message == Windows::WM_DESTROY) {
    if (s.shutDowns++ == 0) Windows::PostQuitMessage(0);
  }
  return 0;
}

inline Kestrel::GameEntryPoints entryPoints() {
  state() = State{};
  Kestrel::GameEntryPoints game;
  game.winMain = &WinMain;
  game.mainTick = &gameMainTick;
  game.mainShutdown = &gameMainShutdown;
  game.windowProcedure = &MessageHandlingProcedure;
  return game;
}

}  // namespace testgame
