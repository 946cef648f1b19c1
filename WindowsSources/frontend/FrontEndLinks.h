#pragma once
// What the front-end pages ask of subsystems that are built later: the multiplayer session's
// player table and connection, and the historical event that the end-of-game panel shows. Each
// owner fills its entries when it starts; an empty entry is reported once through ReportNotBuilt
// and the page goes on without it.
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
  // The historical event of the identity that ended the game: its name, description and
  // country; false when the identity is no historical event.
  bool (*EndingEvent)(const CVXID& winner, const char** name, const char** description,
                      int* country) = nullptr;
};

extern CFrontEndLinks gFrontEndLinks;
