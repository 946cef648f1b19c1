#pragma once
// What the shell's tests share: SDL on the dummy driver and the drained message queue.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "WindowsCompat/WindowMessages.h"

namespace shelltest {

struct Msg {
  Windows::UINT message;
  Windows::WPARAM wParam;
  Windows::LPARAM lParam;
  bool operator==(Msg const&) const = default;
};

inline void PrintTo(Msg const& m, std::ostream* os) {
  *os << "{" << m.message << ", " << m.wParam << ", " << m.lParam << "}";
}

// Takes every queued message (a raised quit is consumed on the way).
inline std::vector<Msg> drain() {
  std::vector<Msg> out;
  Windows::MSG msg;
  while (Windows::PeekMessageA(&msg, nullptr, 0, 0, Windows::PM_REMOVE))
    out.push_back({msg.message, msg.wParam, msg.lParam});
  Windows::GetMessageA(nullptr, nullptr, 0, 0);
  return out;
}

inline Windows::LPARAM at(unsigned x, unsigned y) {
  return static_cast<Windows::LPARAM>(x | (y << 16));
}

inline SDL_Event keyEvent(bool down, SDL_Keycode sym, Uint16 mod = 0, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.type = e.type;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

inline SDL_Event textEvent(char const* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
  return e;
}

// SDL's video and event systems on the dummy driver, and an empty message queue.
class SDLFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_SetModState(KMOD_NONE);
    drain();
  }
  void TearDown() override {
    drain();
    SDL_SetModState(KMOD_NONE);
    SDL_Quit();
  }
};

}  // namespace shelltest
