#pragma once
// What the countries use of subsystems above them or not built yet: the interface (sprites,
// palettes, the human player's classes, music and messages), the computer players and the
// multiplayer session. Each owner fills its entries when it starts; an empty entry means that
// subsystem is not running, and the country reports the call as missing (one line naming it)
// instead of making up a result.
#include "core/VXID.h"

class CVXCountry;
class CPalette;
class CSprite;

// What the country reads of a minister.
struct SMinisterFacts {
  CVXID id;
  int personality = 0;  // 0-80, 0 none
  int category = 0;     // the minister's ideology, 0-9
  int startYear = 0;
  int position = 0;  // the government position the minister is for
  bool rulingCabinet = false;
};

struct CCountryLinks {
  // --- The classes made by control kind -------------------------------------------------
  // The human player's (CVXPlayer) and the tutorial's (CVXTutorial), each new and not yet tied
  // to an id.
  CVXCountry* (*NewPlayer)() = nullptr;
  CVXCountry* (*NewTutorial)() = nullptr;
  // CVXTutorial::ParseTutorial with the file the scenario header names under "tutorialfile".
  void (*ParseTutorial)(CVXCountry* tutorial) = nullptr;

  // --- Graphics ---------------------------------------------------------------------------
  CPalette* (*FindPalette)(const char* name) = nullptr;
  CSprite* (*NewSprite)() = nullptr;
  // SetBitmap, SetTotalFrames and SetLocalPalette on a sprite.
  void (*SetupSprite)(CSprite* sprite, const char* bitmap, int frames, CPalette* palette) = nullptr;
  void (*DeleteSprite)(CSprite* sprite) = nullptr;
  // A sprite of a bitmap file.
  CSprite* (*NewSpriteFromFile)(const char* file) = nullptr;

  // --- The multiplayer session ----------------------------------------------------------
  // The session exists and is active; the local player's slot; the country of a slot (32 slots),
  // -1 for an empty one.
  bool (*SessionActive)() = nullptr;
  int (*LocalSlot)() = nullptr;
  int (*SlotCountry)(int slot) = nullptr;

  // --- Music --------------------------------------------------------------------------------
  // CSong::LoadPlayList of the custom list with a play-list file of the music folder, then
  // CSong::SwitchSong: the country's own music on the machine where it is played.
  void (*ChangeSongs)(const char* file) = nullptr;

  // --- The human player's windows -------------------------------------------------------
  // CVXPlayer::RefreshIW after a country was annexed, unless the production or technology
  // window is shown.
  void (*RefreshPlayerWindows)() = nullptr;

  // --- Messages ---------------------------------------------------------------------------
  // CMessageHandler::ShowMessage of a message type for a country: up to five texts, the first
  // null one ending them, and the province the message leads to.
  void (*ShowMessage)(int type, int country, const char* a, const char* b, const char* c,
                      const char* d, const char* e, int province) = nullptr;
};

extern CCountryLinks gCountryLinks;
