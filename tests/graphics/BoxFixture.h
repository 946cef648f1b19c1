#pragma once
// Message boxes over the window fixture: a countdown, a local player with a nested forced pause,
// a message table whose pause settings the test chooses, a single-player game, and the texts the
// boxes read.
#include <cstring>
#include <set>
#include <string>

#include "graphics/BoxLinks.h"
#include "graphics/GraphicsLinks.h"
#include "script/NewText.h"
#include "session/Game.h"
#include "session/Scheduler.h"
#include "session/SessionLinks.h"
#include "tests/graphics/BmpFiles.h"
#include "tests/graphics/WindowFixture.h"

class BoxTest : public WindowTest {
 protected:
  // The countdown as the overlays keep it: an end tick.
  struct Countdown {
    int end;
  };
  static inline int pause = 0;
  static inline int timersAlive = 0;
  static inline std::set<int> pausedTypes;
  static inline int players = 1;

  void SetUp() override {
    WindowTest::SetUp();
    // A box with a country shows its shield through the shield palette, which the game needs.
    WriteFile("gfx/palette/shield palette.bmp", bmptest::Bmp(1, 1, 8, 0, std::string(4, '\0')));
    pause = 0;
    timersAlive = 0;
    pausedTypes.clear();
    players = 1;
    CBoxLinks& links = gBoxLinks;
    links.NewPlayerInfoTimer = [](int seconds, const char*) {
      ++timersAlive;
      return reinterpret_cast<CPlayerInfoTimer*>(new Countdown{AnimationTick() + seconds * 70});
    };
    links.UpdatePlayerInfoTimer = [](CPlayerInfoTimer* timer, CVXEvent*) {
      return AnimationTick() >= reinterpret_cast<Countdown*>(timer)->end ? 1 : 0;
    };
    links.DeletePlayerInfoTimer = [](CPlayerInfoTimer* timer) {
      --timersAlive;
      delete reinterpret_cast<Countdown*>(timer);
    };
    links.HasLocalPlayer = [] { return true; };
    links.SetForcedPause = [](bool on) {
      if (on)
        ++pause;
      else if (pause > 0)
        --pause;
    };
    links.LocalPlayerID = [] { return CVXID(ID_COUNTRY, 18); };
    links.LocalPlayerCountry = [] { return 18; };
    links.IsMessageTypePaused = [](int type) { return pausedTypes.count(type) > 0; };
    savedSession = gSessionLinks;
    gSessionLinks.SessionPlayerCount = [] { return players; };
    game.m_Started = true;
    gpGame = &game;
  }
  void TearDown() override {
    gpGame = nullptr;
    gSessionLinks = savedSession;
    gBoxLinks = CBoxLinks{};
    gEventScheduler.Erase();
    WindowTest::TearDown();
  }

  // The clock caps what one call may catch up, so the ticks go one by one.
  static void Ticks(int n) {
    for (int i = 0; i < n; ++i) inputtest::FakeClock::Advance(1);
  }

  // Enters a text under a key once for the test program.
  static void AddText(const char* key, const char* text) {
    if (TextStrings.Get(key) != nullptr) return;
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    TextStrings.Add(key, copy);
  }

  CVXGame game;
  CSessionLinks savedSession;
};
