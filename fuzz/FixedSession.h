#pragma once
// A session as a client sees it, for the fuzzer and the benchmark: player 1 hosts and leads
// country 10, players 2 and 3 lead 20 and 30; nothing is sent anywhere.
#include "session/EventHooks.h"

class CFixedSession : public CEventNetwork {
 public:
  bool IsSessionActive() const override { return true; }
  bool IsSessionHost() const override { return false; }
  int SendEvent(CVXNetEvent*) override { return 0; }
  int Update(CVXEvent*) override { return 0; }
  void HandlePing(int) override {}
  bool SendData(unsigned long, void*) override { return true; }
  bool SendData(unsigned long, void*, unsigned long) override { return true; }
  void SendFailed(int, unsigned long) override {}
  bool IsHostPlayer(unsigned long player) const override { return player == 1; }
  int GetPlayerCountry(unsigned long player) const override {
    return player >= 1 && player <= 3 ? static_cast<int>(10 * player) : -1;
  }
};
