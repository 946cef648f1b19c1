// The game's own list and linked heap beside the standard containers doing the same work, so
// the ratio can be read from one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <queue>
#include <random>
#include <vector>

#include "core/DynamicHeap.h"
#include "core/Heap.h"
#include "core/List.h"

namespace {

// A dated item, as the scheduler holds events.
struct Dated {
  uint32_t hours;
};

// std::priority_queue keeps the greatest element on top, so the comparison is turned round to
// bring the earliest date there. With a at 48 hours and b at 24 it answers true: a ranks below b,
// and b is popped first.
struct DatedLater {
  bool operator()(const Dated* a, const Dated* b) const { return b->hours < a->hours; }
};

}  // namespace

// A specialisation has to stand in the namespace of its template, so the unnamed namespace is
// closed around it, and it has to come before the first use of CDynamicHeap<Dated> below.
template <>
struct CHeapOrder<Dated> {
  static bool IsBefore(const Dated& a, const Dated& b) { return a.hours < b.hours; }
};

namespace {

std::vector<Dated> RandomDates(int n) {
  // The fixed seed gives a heap and its baseline the same dates in the same order on each run. The
  // values lie between 0 and 120,959, and duplicates can occur.
  std::mt19937 random(1935);
  std::vector<Dated> items(n);
  for (Dated& item : items) item.hours = random() % (8640 * 14);
  return items;
}

// ---- list: append, walk, remove every second element while walking, empty ----

void ListWork_CList(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CList<int> list;
    for (int i = 0; i < n; ++i) list.AddTail(i);
    long sum = 0;
    for (auto it = list.Head(); !it.IsNone();) {
      // The successor is fetched and the value read before Remove can take the element out, so the
      // walk never steps from a removed position. With n = 64 the sum is 2,016 and the 32 even
      // values stay for RemoveAll, whose cost is measured too.
      auto next = it.Next();
      sum += *it;
      if (*it & 1) list.Remove(it);
      it = next;
    }
    benchmark::DoNotOptimize(sum);
    list.RemoveAll();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void ListWork_BaselineStdList(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::list<int> list;
    for (int i = 0; i < n; ++i) list.push_back(i);
    long sum = 0;
    for (auto it = list.begin(); it != list.end();) {
      sum += *it;
      // erase returns the position after the removed element, which takes the place of fetching
      // the successor beforehand.
      it = (*it & 1) ? list.erase(it) : std::next(it);
    }
    benchmark::DoNotOptimize(sum);
    list.clear();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// ---- list: remove by value, each one found by a walk from the head ----

void ListRemoveByValue_CList(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CList<int> list;
    for (int i = 0; i < n; ++i) list.AddTail(i);
    // An int argument selects removal by value, not by position. Going down from the largest value
    // leaves everything in front untouched, so value v still sits at index v and its walk visits v
    // + 1 elements: for n = 64 that is 64 + 62 + ... + 2 = 1,056.
    for (int i = n - 1; i >= 0; i -= 2) list.Remove(i);
    benchmark::DoNotOptimize(list.GetSize());
  }
  // The rate counts appended elements; half as many are removed.
  state.SetItemsProcessed(state.iterations() * n);
}

void ListRemoveByValue_BaselineStdList(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::list<int> list;
    for (int i = 0; i < n; ++i) list.push_back(i);
    for (int i = n - 1; i >= 0; i -= 2) {
      auto it = std::find(list.begin(), list.end(), i);
      if (it != list.end()) list.erase(it);
    }
    benchmark::DoNotOptimize(list.size());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// ---- heap: insert all, then pop all ----

void HeapFillDrain_CDynamicHeap(benchmark::State& state) {
  std::vector<Dated> items = RandomDates(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CDynamicHeap<Dated> heap;
    // The heap is given pointers into items, so the vector must not be resized while they are
    // queued. Pop returns null once the heap is empty, and that ends the drain below.
    for (Dated& item : items) heap.Insert(&item);
    while (Dated* item = heap.Pop()) benchmark::DoNotOptimize(item);
  }
  state.SetItemsProcessed(state.iterations() * items.size());
}

void HeapFillDrain_BaselinePriorityQueue(benchmark::State& state) {
  std::vector<Dated> items = RandomDates(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::priority_queue<Dated*, std::vector<Dated*>, DatedLater> heap;
    for (Dated& item : items) heap.push(&item);
    while (!heap.empty()) {
      // top is read first because pop returns nothing.
      benchmark::DoNotOptimize(heap.top());
      heap.pop();
    }
  }
  state.SetItemsProcessed(state.iterations() * items.size());
}

// ---- the fixed-capacity heap of the path search, ordered by its virtual predicate ----

class DatedHeap : public CHeap<Dated*> {
 public:
  explicit DatedHeap(int capacity) : CHeap<Dated*>(capacity) {}
  bool HasPriority(Dated* a, Dated* b) override { return a->hours < b->hours; }
};

void FixedHeapFillDrain_CHeap(benchmark::State& state) {
  std::vector<Dated> items = RandomDates(static_cast<int>(state.range(0)));
  // The capacity equals the number of items, so a complete fill fits. One heap serves all
  // iterations, since each drain leaves it empty for the next fill.
  DatedHeap heap(static_cast<int>(items.size()));
  for (auto _ : state) {
    for (Dated& item : items) heap.Insert(&item);
    while (!heap.IsEmpty()) benchmark::DoNotOptimize(heap.RemoveFirst());
  }
  state.SetItemsProcessed(state.iterations() * items.size());
}

void FixedHeapFillDrain_BaselinePriorityQueue(benchmark::State& state) {
  std::vector<Dated> items = RandomDates(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::priority_queue<Dated*, std::vector<Dated*>, DatedLater> heap;
    for (Dated& item : items) heap.push(&item);
    while (!heap.empty()) {
      benchmark::DoNotOptimize(heap.top());
      heap.pop();
    }
  }
  state.SetItemsProcessed(state.iterations() * items.size());
}

// ---- heap: the scheduler's steady state, one pop and one later push per step ----

void HeapSteady_CDynamicHeap(benchmark::State& state) {
  std::vector<Dated> items = RandomDates(static_cast<int>(state.range(0)));
  CDynamicHeap<Dated> heap;
  for (Dated& item : items) heap.Insert(&item);
  for (auto _ : state) {
    Dated* item = heap.Pop();
    // The date changes only while the item is outside the heap; changing it in place would break
    // the heap's order. With dates 10 and 20, the first pop turns 10 into 34 and the next pop
    // gives 20. The heap's size is the same after every step.
    item->hours += 24;
    heap.Insert(item);
  }
  state.SetItemsProcessed(state.iterations());
}

void HeapSteady_BaselinePriorityQueue(benchmark::State& state) {
  std::vector<Dated> items = RandomDates(static_cast<int>(state.range(0)));
  std::priority_queue<Dated*, std::vector<Dated*>, DatedLater> heap;
  for (Dated& item : items) heap.push(&item);
  for (auto _ : state) {
    Dated* item = heap.top();
    heap.pop();
    item->hours += 24;
    heap.push(item);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(ListWork_CList)->Arg(64)->Arg(4096);
BENCHMARK(ListWork_BaselineStdList)->Arg(64)->Arg(4096);
// The work grows with the square of n: 1,024 elements already mean 512 x 513 = 262,656 visits in
// one iteration, and 4,096 would mean about 4.2 million.
BENCHMARK(ListRemoveByValue_CList)->Arg(64)->Arg(1024);
BENCHMARK(ListRemoveByValue_BaselineStdList)->Arg(64)->Arg(1024);
BENCHMARK(HeapFillDrain_CDynamicHeap)->Arg(64)->Arg(4096);
BENCHMARK(HeapFillDrain_BaselinePriorityQueue)->Arg(64)->Arg(4096);
BENCHMARK(HeapSteady_CDynamicHeap)->Arg(64)->Arg(4096);
BENCHMARK(FixedHeapFillDrain_CHeap)->Arg(64)->Arg(4096);
BENCHMARK(FixedHeapFillDrain_BaselinePriorityQueue)->Arg(64)->Arg(4096);
BENCHMARK(HeapSteady_BaselinePriorityQueue)->Arg(64)->Arg(4096);
