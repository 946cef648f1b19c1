// A session's player table open on this machine, with no connection behind it: what the
// interface reads of the session (open, this machine's slot, the players and their countries).
#pragma once
#include <initializer_list>

#include "multiplayer/DirectPlay.h"
#include "multiplayer/Network.h"

class OpenSession {
 public:
  // Slot i leads countries[i]; this machine holds slot local.
  OpenSession(int local, std::initializer_list<int> countries) {
    CNetwork::ShutDown();
    CNetwork::pDP = new CDirectPlay;
    CDirectPlay& session = *CNetwork::pDP;
    session._session = true;
    session._localSlot = local;
    session._playerCount = static_cast<int>(countries.size());
    int slot = 0;
    for (int country : countries) session._players[slot++].country = country;
  }
  ~OpenSession() { CNetwork::ShutDown(); }
  OpenSession(const OpenSession&) = delete;
  OpenSession& operator=(const OpenSession&) = delete;
};
