#pragma once
// Message boxes over the window fixture: the local player (country 18) with its nested forced
// pause, a message table whose pause settings the test chooses (none paused at first), a
// single-player game, and the texts the boxes read. The countdowns are the overlays' own, run by
// the test's clock.
#include <cstring>
#include <memory>
#include <string>

#include "core/Identity.h"
#include "messages/MessageHandler.h"
#include "script/NewText.h"
#include "session/Game.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"
#include "tests/graphics/BmpFiles.h"
#include "tests/graphics/WindowFixture.h"
#include "tests/mapview/LocalPlayerFixture.h"

class BoxTest : public WindowTest {
 protected:
  static constexpr int kPlayerCountry = 18;
  static inline int players = 1;

  void SetUp() override {
    WindowTest::SetUp();
    // A box with a country shows its shield through the shield palette, which the game needs.
    WriteFile("gfx/palette/shield palette.bmp", bmptest::Bmp(1, 1, 8, 0, std::string(4, '\0')));
    players = 1;
    for (SMessageDefine& row : CMessageHandler::_MessType) row.m_Pause = 0;
    savedSession = gWorldLinks;
    gWorldLinks.SessionPlayerCount = [] { return players; };
    game.m_Started = true;
    gpGame = &game;
    LocalPlayer::WriteData();
    CIdentity::TotalInit(NOID, 0);
    player = std::make_unique<LocalPlayer>(kPlayerCountry);
  }
  void TearDown() override {
    player.reset();
    CIdentity::TotalCleanup();
    gpGame = nullptr;
    gWorldLinks = savedSession;
    for (SMessageDefine& row : CMessageHandler::_MessType) row.SetDefault();
    gEventScheduler.Erase();
    WindowTest::TearDown();
  }

  // The local player's nested forced pause.
  int Pause() const { return (*player)->GetForcedPauseCount(); }
  // A message type whose boxes pause the game.
  static void PauseType(int type) { CMessageHandler::_MessType[type].m_Pause = 1; }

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
  CWorldLinks savedSession;
  std::unique_ptr<LocalPlayer> player;
};
