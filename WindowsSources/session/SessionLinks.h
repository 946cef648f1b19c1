#pragma once
// What the game's spine (start-up, the frame, the game object, the world state and the host
// router) asks of subsystems that sit above the world or are not built yet: the messages, the
// front end, the screen, sound, the map view, the session over the network, the historical events
// and the computer players. Each owner fills its entries when it starts. An empty entry
// means that subsystem is not running: the caller reports the missing entry once (a log line)
// and goes on without it, never with a made-up result.
#include <cstdint>

#include "core/NotBuilt.h"

class CVXEvent;
class CVXNetEvent;
class CVXParser;
class CLScript;
struct SOptionsRecord;

constexpr int REQUESTER_THIS_MACHINE = -2;

struct CSessionLinks {
  // --- Messages and dialogs ---------------------------------------------------------------
  // CMessageHandler::UpdateSettings / InitMessages: the three per-message flag arrays.
  void (*UpdateMessageSettings)(SOptionsRecord& record) = nullptr;
  void (*InitMessages)(const SOptionsRecord& record) = nullptr;
  void (*NewMessageHistory)() = nullptr;  // gpLogHistory made afresh
  void (*DeleteMessageHistory)() = nullptr;
  void (*OpenStartupBox)(int country, const char* textKey) = nullptr;
  void (*ClearTimeMenuDate)() = nullptr;

  // --- Front end --------------------------------------------------------------------------
  bool (*FrontEndActive)() = nullptr;
  void (*ActivateFrontEnd)(int page) = nullptr;
  void (*DeactivateFrontEnd)() = nullptr;
  void (*DrawFrontEnd)() = nullptr;
  int (*FrontEndPageKind)() = nullptr;        // -1 when no page is shown
  const char* (*ChosenScenario)() = nullptr;  // without extension
  uint32_t (*GameIdentifier)() = nullptr;
  int (*CurrentCountry)(int position) = nullptr;  // CurrentCountries, 0 where unchanged
  void (*DestroyFrontEndPages)() = nullptr;

  // --- Screen, input, fonts, sound ----------------------------------------------------------
  // The long-lived objects of start-up and their release at shut-down, in one call each.
  bool (*InitVideo)(int width, int height) = nullptr;  // false: the mode could not be set
  void (*ShutDownVideo)() = nullptr;
  void (*InitInput)() = nullptr;
  void (*UpdateInput)() = nullptr;
  void (*ShutDownInput)() = nullptr;
  void (*InitAlpha)() = nullptr;  // CImageBase::InitAlpha: the blend tables
  void (*InitFonts)() = nullptr;
  void (*ShutDownFonts)() = nullptr;
  void (*InitSound)(int volume) = nullptr;
  void (*ShutDownSound)() = nullptr;
  void (*UpdateMusic)() = nullptr;
  void (*InitInterface)() = nullptr;  // palettes, buttons, window classes, tiles, draw list
  void (*ShutDownInterface)() = nullptr;
  void (*DrawDisplayList)() = nullptr;
  void (*Present)() = nullptr;
  // The full-screen loading picture for the back buffer's width, drawn and presented `draws`
  // times and kept until DropLoadPicture.
  void (*ShowLoadPicture)(int draws) = nullptr;
  void (*DropLoadPicture)() = nullptr;
  bool (*LoadPictureShown)() = nullptr;  // pLoadImage exists: a game is being built
  void (*ShowLoading)(int percent, const char* textKey) = nullptr;
  void (*HideLoading)() = nullptr;
  void (*Tickle)() = nullptr;  // TickleQTSoundtrack

  // Post-frame game upkeep of the map view: fog of war, the end of a game (true: it ended).
  bool (*PlayerWon)() = nullptr;
  void (*RefreshFogOfWar)() = nullptr;
  void (*DrawConsole)() = nullptr;
  void (*SetVideoWindowRect)() = nullptr;
  void (*RestoreFront)() = nullptr;
  void (*KeyDown)(uintptr_t wParam, intptr_t lParam, bool up) = nullptr;
  void (*Character)(uintptr_t wParam, intptr_t lParam) = nullptr;
  bool (*MiddleButton)() = nullptr;  // CInput::_isMiddle
  void (*ClearMiddleButton)() = nullptr;
  void (*SetButton)(bool left, bool down) = nullptr;
  int (*FrontClipperLeft)() = nullptr;
  int (*FrontClipperTop)() = nullptr;

  // --- Multiplayer session ------------------------------------------------------------------
  void (*InitNetwork)() = nullptr;
  void (*ShutDownNetwork)() = nullptr;
  void (*ReceiveNetwork)() = nullptr;
  bool (*SessionOpen)() = nullptr;
  int (*SessionPlayerCount)() = nullptr;
  int (*LocalPlayerIndex)() = nullptr;
  void (*CheckForPlayers)() = nullptr;
  void (*EnableCheckForPlayers)(bool on) = nullptr;
  // Sends a network event to the player in the first slot of the session's player table.
  void (*SendToFirstPlayer)(CVXNetEvent* event) = nullptr;
  // CNetwork::CheckLag: true when another player has been silent too long.
  bool (*CheckLag)(int lastPolledTicks, int currentTicks) = nullptr;
  void (*ShowLagWindow)(bool shown) = nullptr;
  // The country of the player who asked for the request now being decided; -1 when unknown,
  // REQUESTER_THIS_MACHINE for a request made on this machine (its own player, its computer
  // players, its scripted events).
  int (*RequesterCountry)(const CVXEvent* request) = nullptr;

  // --- Map and map view ---------------------------------------------------------------------
  bool (*InitMapView)() = nullptr;
  void (*ShutDownMapView)() = nullptr;
  void (*RecolourMap)() = nullptr;  // colour mode 2 again, when it is the mode
  // The map view leaves the display list when its game is cleaned up: nothing of that game is
  // drawn behind the pages that follow.
  void (*RemoveMapView)() = nullptr;

  // --- Computer players ------------------------------------------------------------------------
  void (*UpdateAirPlots)() = nullptr;  // age the samples, collect new ones
};

extern CSessionLinks gSessionLinks;
