#pragma once
// What the interface manager asks of parts of the game that sit beside or above it and are built
// elsewhere: the console, the go-to box, the human player (its right-click menu, pause button,
// chat box, tutorial and map screen), the message history list, the session's chat recipients
// and the map view. Each owner fills its entries when it starts; an empty entry means that part
// is not running, and the manager reports it once in the log and goes on without it.
#include "core/NotBuilt.h"
#include "graphics/Drawable.h"

struct CInterfaceLinks {
  // --- Console (gpConsole); its Update is gGraphicsLinks.ConsoleUpdate ---
  bool (*ConsoleExists)() = nullptr;

  // --- Go-to box (CVXGotoBox): a new closed box; the interface owns and deletes it ---
  CDrawable* (*NewGotoBox)() = nullptr;

  // --- The human player (gpPlayer) ---
  bool (*PlayerExists)() = nullptr;
  int (*PlayerCountry)() = nullptr;  // the player's country id
  bool (*IsMapShown)() = nullptr;    // CVXPlayer::IsMapShown
  bool (*RightClickMenuOpen)() = nullptr;
  int (*UpdateRCDM)(CVXEvent* event) = nullptr;
  // Button 56 (the pause button) of the player's button table.
  int (*PauseButtonUpdate)(CVXEvent* event) = nullptr;
  int (*UpdateTutorial)(CVXEvent* event) = nullptr;

  // --- The player's chat box ---
  bool (*ChatBoxOpen)() = nullptr;
  int (*ChatBoxUpdate)(CVXEvent* event) = nullptr;
  // Return was pressed with text in the box.
  bool (*ChatBoxEntered)() = nullptr;
  const char* (*ChatBoxText)() = nullptr;
  int (*ChatBoxTarget)() = nullptr;  // the chat kind the box addresses
  // Deletes the box and clears the player's pointer to it.
  void (*DeleteChatBox)() = nullptr;

  // --- Message history list (gpLogHistory) ---
  int (*HistoryUpdate)(CVXEvent* event) = nullptr;
  int (*HistoryDraw)(CVXDrawType type) = nullptr;
  // Appends a plain text (message type -1) to the list and to history.txt.
  void (*HistoryLogText)(const char* text) = nullptr;
  // Gives the list back the open or closed state saved when the chat box opened.
  void (*HistoryRestoreShown)() = nullptr;

  // --- Multiplayer session: the chat-recipient flag of a player slot ---
  bool (*ChatRecipient)(int slot) = nullptr;

  // --- Map view (CGameMap::HandleInput on gpMap) ---
  int (*MapViewHandleInput)(CVXInputEvent* event) = nullptr;
};

extern CInterfaceLinks gInterfaceLinks;
