// Events posted and processed per second through the scheduler and the dispatcher: a mix of
// immediate and dated events, beside a plain std::priority_queue of the same items.
#include <benchmark/benchmark.h>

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
void BM_SchedulerPostAndProcess(benchmark::State& state) {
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
BENCHMARK(BM_SchedulerPostAndProcess)->Arg(64)->Arg(4096);

// The same items in a standard priority queue ordered by hour count, delivered by a direct call.
struct Item {
  int hours;
  int serial;
  int value;
  bool operator<(const Item& other) const {
    return hours != other.hours ? hours > other.hours : serial > other.serial;
  }
};

void BM_PriorityQueueBaseline(benchmark::State& state) {
  Receiver receiver;
  const int count = static_cast<int>(state.range(0));
  std::priority_queue<Item> queue;
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) queue.push({i % 4 == 0 ? 0 : DateOf(i).GetHours(), i, i});
    while (!queue.empty()) {
      receiver.sum += queue.top().value;
      queue.pop();
    }
  }
  benchmark::DoNotOptimize(receiver.sum);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PriorityQueueBaseline)->Arg(64)->Arg(4096);

// Dispatch alone: one event made, delivered by id and deleted.
void BM_DispatchToCountry(benchmark::State& state) {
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
BENCHMARK(BM_DispatchToCountry);

}  // namespace
