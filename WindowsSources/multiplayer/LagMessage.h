#pragma once
// The lag window: the host's list of players not heard from, with three buttons to drop them
// and go on, to save and end the game, or to keep waiting.
#include <cstdint>

#include "graphics/NewListBox.h"
#include "graphics/Window.h"
#include "multiplayer/DirectPlay.h"

class CFont;
class CVXGenericButton;

class CLagEntry : public CNewListBoxEntry {
 public:
  CLagEntry(int country, const char* name);
  ~CLagEntry() override;
  int Draw(CVXDrawType type) override;
  int GetHeight() override { return 32; }

  int _country;
  char* _name;
  const char* _marker = "!!!!!!";
};

class CLagMessage : public CWindow {
 public:
  CLagMessage() = default;
  ~CLagMessage() override;

  void Init();
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

  bool IsPlayerLagging(DPPLAYER& player);
  void GetLaggingPlayers();
  void PrintLaggingPlayers();
  void DropLaggingPlayers();
  void ResetLaggingPlayers();

  CFont* _headerFont = nullptr;
  bool _shown = false;
  CNewListBox* _list = nullptr;
  int _playerCount = 0;
  CVXGenericButton* _saveQuitButton = nullptr;
  CVXGenericButton* _dropButton = nullptr;
  CVXGenericButton* _waitButton = nullptr;
  bool _quitPending = false;
  int32_t _openTicks = 0;
  const char* _header = nullptr;
  DPPLAYER _lagging[DP_MAX_PLAYERS];
  int _laggingCount = 0;

 private:
  // Every button centred on the window's middle at its row, the window's corner at (x, y).
  void PlaceButtons(int x, int y);
  // The lag scan of one slot: the ticks since the last clock poll added; true above 999.
  bool AddTicks(int slot);
};

// The window the main loop keeps while lag is reported; null when none.
extern CLagMessage* gpLagMessage;

// The main loop's frame on the host: builds the window at the first report of lag, keeps it
// shown while lag is reported and forgets it at the first frame without.
void ShowLagWindow(bool lagging);

// "scenarios\save games\playerdrop%d.vxg" for the year.
void PlayerDropFileName(int year, char* name, int size);
