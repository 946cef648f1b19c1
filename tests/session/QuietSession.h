#pragma once
// A running session that sends nothing: what a machine's checks see of it, host or client, and
// the player who asked.
#include "session/Client.h"
#include "session/EventHooks.h"

class QuietSession : public CEventNetwork {
 public:
  bool host = true;
  bool hostPlayer = false;  // every player counts as the host's own
  int playerCountry = -1;   // the country of every player

  bool IsSessionActive() const override { return true; }
  bool IsSessionHost() const override { return host; }
  int SendEvent(CVXNetEvent*) override { return 0; }
  int Update(CVXEvent*) override { return 0; }
  void HandlePing(int) override {}
  bool SendData(unsigned long, void*) override { return true; }
  bool SendData(unsigned long, void*, unsigned long) override { return true; }
  void SendFailed(int, unsigned long) override {}
  bool IsHostPlayer(unsigned long) const override { return hostPlayer; }
  int GetPlayerCountry(unsigned long) const override { return playerCountry; }
};
