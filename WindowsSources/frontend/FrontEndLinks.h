#include "core/NotBuilt.h"
#pragma once
// What the front-end pages ask of the multiplayer session, which is built later: its player table
// and connection. The session fills the entries when it starts; an empty entry is reported once
// through ReportNotBuilt and the page goes on without it.
class CVXID;
class CFrontEndLinks {
 public:
  // CNetwork::ClearPlayers: empties the session's player table.
  void (*ClearPlayers)() = nullptr;
  // The local player's recorded country in the session's player table; -1 when unknown.
  int (*LocalPlayerCountry)() = nullptr;
  // Records the local player's country and announces it (CDirectPlay::SendCountry).
  void (*SendCountry)(int country) = nullptr;
  // The country and lag counter of a session player slot; false for a slot without a player.
  bool (*SessionPlayer)(int slot, int* country, int* lag) = nullptr;
  // CDirectPlay::ShutdownConnection on the session object, when one exists.
  void (*ShutdownConnection)() = nullptr;
};

extern CFrontEndLinks gFrontEndLinks;
// The folder that fills every entry of the table.
inline constexpr const char* kFrontEndLinksFolder = "multiplayer";
