// Events packed into their network form and read back per second, for a mix of types like a
// running game's: mostly the clock, unit moves and their paths, combat and money, now and then
// a chat line, a diplomatic deal or a new army.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/Identity.h"
#include "fuzz/FixedSession.h"
#include "session/EventClasses.h"
#include "session/EventFactory.h"
#include "session/Global.h"
#include "session/MessageBuffer.h"
#include "session/WireForm.h"

namespace {

std::vector<std::unique_ptr<CVXEvent>> Mix() {
  std::vector<std::unique_ptr<CVXEvent>> mix;
  auto add = [&](CVXEvent* event, int copies) {
    for (int i = 1; i < copies; ++i) {
      CVXNetEvent net;
      net.ConvertFrom(event);
      mix.emplace_back(CreateEventFromNet(&net));
    }
    mix.emplace_back(event);
  };
  auto* hour = new CVXTimeEvent(_CVXEVT_TIMER_HOUR_, ALLID);
  hour->GetBlock()->hours = 12000;
  add(hour, 4);
  auto* move = new CVXUnitMoveEvent(_CVXEVT_UNITMOVE_, UNIT_SERVER);
  move->GetBlock()->province = 812;
  move->GetBlock()->unit = DynamicID(4713, 55);
  add(move, 4);
  std::vector<uint16_t> steps;
  for (uint16_t i = 0; i < 12; ++i) steps.push_back(static_cast<uint16_t>(800 + i));
  add(new CVXUnitMovePathEvent(DynamicID(4713, 55), false, steps.data(),
                               static_cast<int>(steps.size())),
      3);
  auto* combat = new CVXCombatUnitEvent(_CVXEVT_COMBAT_ADD_UNIT_, DynamicID(4712, 9));
  combat->GetBlock()->unit = DynamicID(4713, 55);
  add(combat, 3);
  auto* money = new CVXMoneyEvent(_CVXEVT_GAINMONEY_, CVXID(ID_COUNTRY, 20));
  money->GetBlock()->val1 = 250;
  add(money, 3);
  auto* province = new CVXProvEvent(_CVXEVT_PROVCHANGECONTROL_, CVXID(ID_COUNTRY, 20));
  province->GetBlock()->province = 812;
  add(province, 2);
  add(new CVXChatEvent("Hold the line at the river until dawn.", 2, -1, 0), 1);
  auto* deal = new CVXDiplomaticEvent(_CVXEVT_DIPLOMATIC_EVENT_, DIPLOMACY_SERVER);
  deal->GetBlock()->fromCountry = 20;
  deal->GetBlock()->toCountry = 30;
  add(deal, 1);
  auto* army = new CVXBuildArmyEvent(_CVXEVT_CREATE_ARMY_, CVXID(ID_COUNTRY, 20));
  army->GetBlock()->province = 812;
  army->GetBlock()->unit = DynamicID(4713, 56);
  std::strcpy(army->GetBlock()->name, "First Army");
  add(army, 1);
  return mix;
}

std::vector<std::unique_ptr<CVXNetEvent>> NetCopies() {
  std::vector<std::unique_ptr<CVXNetEvent>> copies;
  for (auto& event : Mix()) {
    copies.emplace_back(new CVXNetEvent);
    copies.back()->ConvertFrom(event.get());
  }
  return copies;
}

// The writer: one frame per event, each from the start of the buffer.
void NetEvents_Pack(benchmark::State& state) {
  auto copies = NetCopies();
  MessageBuffer buffer;
  size_t bytes = 0;
  for (auto _ : state) {
    for (auto& copy : copies) {
      buffer.mpCurrent = buffer.mpStart;
      PackNetEvent(buffer, copy->GetWireBuffer());
      bytes += static_cast<size_t>(buffer.mpCurrent - buffer.mpStart);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * copies.size()));
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(NetEvents_Pack);

std::vector<std::vector<uint8_t>> Frames() {
  std::vector<std::vector<uint8_t>> frames;
  for (auto& copy : NetCopies()) {
    MessageBuffer buffer;
    PackNetEvent(buffer, copy->GetWireBuffer());
    frames.emplace_back(buffer.mpStart, buffer.mpCurrent);
  }
  return frames;
}

// The reader alone: frames into wire buffers.
void NetEvents_Unpack(benchmark::State& state) {
  const auto frames = Frames();
  long length = 0;
  for (auto _ : state) {
    for (const auto& frame : frames) {
      CVXNetEventData* wire = Windows::UnpackNetEvent(frame.data(), frame.size());
      length += wire ? wire->length : 0;
      delete[] reinterpret_cast<uint8_t*>(wire);
    }
  }
  benchmark::DoNotOptimize(length);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames.size()));
}
BENCHMARK(NetEvents_Unpack);

// The yardstick: each frame copied into a fresh block, as the reader's allocation and copy would
// cost with no reading at all.
void NetEvents_BaselineMemcpy(benchmark::State& state) {
  const auto frames = Frames();
  long length = 0;
  for (auto _ : state) {
    for (const auto& frame : frames) {
      auto* copy = new uint8_t[frame.size()];
      std::memcpy(copy, frame.data(), frame.size());
      benchmark::DoNotOptimize(copy);
      length += copy[0];
      delete[] copy;
    }
  }
  benchmark::DoNotOptimize(length);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames.size()));
}
BENCHMARK(NetEvents_BaselineMemcpy);

// What a received message costs in all: reading, the checks, and the typed event.
void NetEvents_Receive(benchmark::State& state) {
  CIdentity::TotalInit(NOID, 1);
  gCountryControl[20] = 2;
  CFixedSession session;
  const auto frames = Frames();
  long types = 0;
  for (auto _ : state) {
    for (const auto& frame : frames) {
      CVXEvent* event =
          ReceiveNetMessage(session, 1, frame.data(), static_cast<unsigned long>(frame.size()));
      types += event ? event->GetType() : -1;
      delete event;
    }
  }
  benchmark::DoNotOptimize(types);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames.size()));
  CIdentity::TotalCleanup();
}
BENCHMARK(NetEvents_Receive);

}  // namespace
