#pragma once
// What a country's decisions send: every event that reaches a server or a country at once, and
// every one queued, recorded in order and not applied.
#include <cstring>
#include <functional>
#include <vector>

#include "core/Identity.h"
#include "country/CountryInstall.h"
#include "session/Scheduler.h"
#include "session/event.h"

struct SentEvent {
  unsigned type;
  CVXID receiver;
  bool queued;
  std::vector<uint8_t> bytes;

  // The payload at a byte offset of the event's block.
  template <class T>
  T At(size_t offset) const {
    T value{};
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
  }
  CVXID Id(size_t offset) const { return CVXID(At<uint16_t>(offset), At<uint32_t>(offset + 4)); }
};

// Stands in for every server and every country while it lives.
class EventRecorder : public CVXStaticObject {
 public:
  EventRecorder() {
    Current() = this;
    CVXStaticObject::SetServerLookup([]() -> CVXStaticObject* { return Current(); });
    CVXStaticObject::SetCountryLookup([](uint32_t) -> CVXStaticObject* { return Current(); });
  }
  ~EventRecorder() override {
    // Events addressed to countries reach them again.
    CVXStaticObject::SetServerLookup(nullptr);
    InstallCountryLinks();
    Current() = nullptr;
  }
  int Update(CVXEvent* event) override {
    sent_.push_back(Copy(event, false));
    return 7;
  }
  // What the step handed over at once, then what it queued, in order.
  std::vector<SentEvent> Run(const std::function<void()>& step) {
    sent_.clear();
    step();
    std::vector<SentEvent> all = sent_;
    while (CVXEvent* event = gEventScheduler.Pop()) {
      all.push_back(Copy(event, true));
      delete event;
    }
    return all;
  }
  // Of what the step sent, the events of one type.
  std::vector<SentEvent> RunAndKeep(unsigned type, const std::function<void()>& step) {
    std::vector<SentEvent> kept;
    for (const SentEvent& e : Run(step))
      if (e.type == type) kept.push_back(e);
    return kept;
  }

 private:
  static EventRecorder*& Current() {
    static EventRecorder* current = nullptr;
    return current;
  }
  static SentEvent Copy(CVXEvent* event, bool queued) {
    SentEvent sent{event->GetType(), event->GetReceiver(), queued, {}};
    const auto* bytes = reinterpret_cast<const uint8_t*>(event->pData);
    sent.bytes.assign(bytes, bytes + event->GetDataSize());
    return sent;
  }

  std::vector<SentEvent> sent_;
};
