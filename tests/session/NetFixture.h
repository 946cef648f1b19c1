#pragma once
// Machines of one session in one process: each has its session object, which sends through the
// real packing path into the other machines' inboxes (padded to whole words, as the session
// does) and rebuilds what arrives through the real factory.
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EventFixture.h"
#include "session/EventFactory.h"
#include "session/Global.h"
#include "session/MessageBuffer.h"
#include "session/NetTraffic.h"
#include "session/WireForm.h"

class Loopback;

class LoopbackSession : public CEventNetwork {
 public:
  LoopbackSession(Loopback& net, unsigned long id, bool host, int country)
      : _net(net), id(id), host(host), country(country) {}

  bool IsSessionActive() const override { return true; }
  bool IsSessionHost() const override { return host; }
  int SendEvent(CVXNetEvent* event) override { return SendNetEvent(*this, event); }
  int Update(CVXEvent*) override { return 0; }
  void HandlePing(int) override {}
  bool SendData(unsigned long size, void* data) override;
  bool SendData(unsigned long size, void* data, unsigned long player) override;
  void SendFailed(int type, unsigned long player) override { failures.emplace_back(type, player); }
  bool IsHostPlayer(unsigned long player) const override;
  int GetPlayerCountry(unsigned long player) const override;

  // Rebuilds every message waiting here, in order; the refused ones are missing.
  std::vector<std::unique_ptr<CVXEvent>> Receive() {
    std::vector<std::unique_ptr<CVXEvent>> events;
    for (const auto& [from, bytes] : inbox)
      if (CVXEvent* event = ReceiveNetMessage(*this, from, bytes.data(), bytes.size()))
        events.emplace_back(event);
    inbox.clear();
    return events;
  }

  Loopback& _net;
  unsigned long id;
  bool host;
  int country;
  bool refuses = false;  // the session answers every send with a failure
  std::vector<std::pair<unsigned long, std::vector<uint8_t>>> inbox;
  std::vector<unsigned long> sizesGiven;
  std::vector<std::pair<int, unsigned long>> failures;
};

class Loopback {
 public:
  LoopbackSession& Add(bool host, int country) {
    machines.push_back(
        std::make_unique<LoopbackSession>(*this, machines.size() + 1, host, country));
    return *machines.back();
  }
  // What goes to a player (0: all but the sender), padded to whole words.
  void Deliver(unsigned long from, unsigned long to, const void* data, unsigned long size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    const std::vector<uint8_t> message(bytes, bytes + ((size + 3) & ~3ul));
    for (auto& machine : machines)
      if (machine->id != from && (to == 0 || machine->id == to))
        machine->inbox.emplace_back(from, message);
  }
  std::vector<std::unique_ptr<LoopbackSession>> machines;
};

inline bool LoopbackSession::SendData(unsigned long size, void* data) {
  sizesGiven.push_back(size);
  if (refuses) return false;
  _net.Deliver(id, 0, data, size);
  return true;
}
inline bool LoopbackSession::SendData(unsigned long size, void* data, unsigned long player) {
  sizesGiven.push_back(size);
  if (refuses) return false;
  _net.Deliver(id, player, data, size);
  return true;
}
inline bool LoopbackSession::IsHostPlayer(unsigned long player) const {
  for (const auto& machine : _net.machines)
    if (machine->id == player) return machine->host;
  return false;
}
inline int LoopbackSession::GetPlayerCountry(unsigned long player) const {
  for (const auto& machine : _net.machines)
    if (machine->id == player) return machine->country;
  return -1;
}

// A clean event system, the traffic counts at zero, every country led by the computer.
class NetTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    ResetTraffic();
    std::memset(gCountryControl, 0, sizeof(gCountryControl));
  }
  void TearDown() override {
    ResetTraffic();
    std::memset(gCountryControl, 0, sizeof(gCountryControl));
    EventTest::TearDown();
  }
  static void ResetTraffic() {
    std::memset(tot_sent, 0, sizeof(tot_sent));
    std::memset(num_sent, 0, sizeof(num_sent));
    total_sent = 0;
    over100k = 0;
  }
};

// The network copy of a typed event.
inline std::unique_ptr<CVXNetEvent> NetCopy(CVXEvent& event) {
  auto net = std::make_unique<CVXNetEvent>();
  net->ConvertFrom(&event);
  return net;
}

// The frame the writer makes of an event; empty when it refuses.
inline std::vector<uint8_t> Frame(CVXEvent& event) {
  std::unique_ptr<CVXNetEvent> net = NetCopy(event);
  MessageBuffer buffer;
  if (!PackNetEvent(buffer, net->GetWireBuffer())) return {};
  return std::vector<uint8_t>(buffer.mpStart, buffer.mpCurrent);
}

// The bytes of a block as the event reports it.
inline std::vector<uint8_t> BlockOf(const CVXEvent& event) {
  const auto* block = reinterpret_cast<const uint8_t*>(event.pData);
  return std::vector<uint8_t>(block, block + event.GetDataSize());
}
