// Events posted and processed per second through the scheduler and the dispatcher: a mix of
// immediate and dated events, beside the same events through a std::deque and a
// std::priority_queue.
#include <benchmark/benchmark.h>

#include <deque>
#include <queue>
#include <vector>

#include "core/Identity.h"
#include "session/EventClasses.h"
#include "session/Scheduler.h"
#include "session/timer.h"

namespace {

class Receiver : public CVXStaticObject {
 public:
  Receiver() : CVXStaticObject(StaticID(ID_COUNTRY, 1)) {}
  int Update(CVXEvent* event) override {
    sum += static_cast<CVXIntEvent*>(event)->GetBlock()->value;
    return 3;
  }
  long sum = 0;
};

Receiver* gReceiver = nullptr;

constexpr CDate kNow{0, 0, 0, 1937};

CDate DateOf(int i) {
  CDate date = kNow;
  date.AddHours(-(i % 97));  // all due, in scattered order
  return date;
}

// Every fourth event immediate, the rest dated.
void Events_SchedulerPostAndProcess(benchmark::State& state) {
  Receiver receiver;
  gReceiver = &receiver;
  CVXStaticObject::SetCountryLookup([](uint32_t) -> CVXStaticObject* { return gReceiver; });
  InitTimer(15);
  gpTimer->SetDate(kNow);
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      CVXIntEvent* event = new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 1));
      event->GetBlock()->value = i;
      if (i % 4 == 0)
        PostLocalEvent(event);
      else
        ScheduleLocalEvent(event, DateOf(i));
    }
    gEventScheduler.ProcessAll();
  }
  benchmark::DoNotOptimize(receiver.sum);
  state.SetItemsProcessed(state.iterations() * count);
  KillTimer();
  CVXStaticObject::SetCountryLookup(nullptr);
}
BENCHMARK(Events_SchedulerPostAndProcess)->Arg(64)->Arg(4096);

// The same events through standard containers: a std::deque for the immediate ones and a
// std::priority_queue of (date, arrival) for the dated ones, each delivered and deleted by the same
// dispatch, so the ratio shows what the scheduler's own queues cost.
struct Dated {
  int hours;
  uint32_t serial;
  CVXEvent* event;
  bool operator<(const Dated& other) const {
    return hours != other.hours ? hours > other.hours : serial > other.serial;
  }
};

void Events_BaselineStdQueues(benchmark::State& state) {
  Receiver receiver;
  gReceiver = &receiver;
  CVXStaticObject::SetCountryLookup([](uint32_t) -> CVXStaticObject* { return gReceiver; });
  const int count = static_cast<int>(state.range(0));
  std::deque<CVXEvent*> immediate;
  std::priority_queue<Dated> dated;
  uint32_t serial = 0;
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      CVXIntEvent* event = new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 1));
      event->GetBlock()->value = i;
      if (i % 4 == 0) {
        immediate.push_back(event);
      } else {
        event->SetDate(DateOf(i));
        dated.push({event->GetDate().GetHours(), serial++, event});
      }
    }
    for (;;) {
      CVXEvent* event;
      if (!immediate.empty()) {
        event = immediate.front();
        immediate.pop_front();
      } else if (!dated.empty()) {
        event = dated.top().event;
        dated.pop();
      } else {
        break;
      }
      ProcessLocalEvent(event);
    }
  }
  benchmark::DoNotOptimize(receiver.sum);
  state.SetItemsProcessed(state.iterations() * count);
  CVXStaticObject::SetCountryLookup(nullptr);
}
BENCHMARK(Events_BaselineStdQueues)->Arg(64)->Arg(4096);

// Dispatch alone: one event made, delivered by id and deleted.
void Dispatch_ToCountry(benchmark::State& state) {
  Receiver receiver;
  gReceiver = &receiver;
  CVXStaticObject::SetCountryLookup([](uint32_t) -> CVXStaticObject* { return gReceiver; });
  for (auto _ : state) {
    CVXIntEvent* event = new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 1));
    event->GetBlock()->value = 1;
    benchmark::DoNotOptimize(ProcessLocalEvent(event));
  }
  state.SetItemsProcessed(state.iterations());
  CVXStaticObject::SetCountryLookup(nullptr);
}
BENCHMARK(Dispatch_ToCountry);

// The yardstick: the same event made, handed to the receiver by a direct virtual call, deleted.
void Dispatch_BaselineDirectCall(benchmark::State& state) {
  Receiver receiver;
  CVXStaticObject* target = &receiver;
  benchmark::DoNotOptimize(target);
  for (auto _ : state) {
    CVXIntEvent* event = new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, CVXID(ID_COUNTRY, 1));
    event->GetBlock()->value = 1;
    benchmark::DoNotOptimize(target->Update(event));
    delete event;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Dispatch_BaselineDirectCall);

}  // namespace
