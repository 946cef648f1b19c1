// The frame's message pump: posting input messages and draining them into the window procedure.
#include <benchmark/benchmark.h>

#include <deque>

#include "WindowsCompat/WindowMessages.h"

namespace {

Windows::LRESULT CountingProcedure(Windows::HWND, Windows::UINT, Windows::WPARAM wParam,
                                   Windows::LPARAM) {
  // Handing wParam back gives both benchmarks a result that depends on the message, which
  // DoNotOptimize can then keep alive.
  return static_cast<Windows::LRESULT>(wParam);
}

void Messages_PostAndDrain(benchmark::State& state) {
  using namespace Windows;
  setWindowProcedure(CountingProcedure);
  const int perFrame = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < perFrame; ++i) PostMessageA(viewWindowHandle(), WM_MOUSEMOVE, i, i);
    MSG msg{};
    // The peek leaves the message in the queue and GetMessageA takes it out. Testing first matters
    // because GetMessageA waits when the queue is empty; the loop ends with nothing left over for
    // the next iteration.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      GetMessageA(&msg, nullptr, 0, 0);
      TranslateMessage(&msg);
      benchmark::DoNotOptimize(DispatchMessageA(&msg));
    }
  }
  state.SetItemsProcessed(state.iterations() * perFrame);
  // The procedure was set for more than this function, so it is taken out again once the run ends.
  setWindowProcedure(nullptr);
}
BENCHMARK(Messages_PostAndDrain)->Arg(1)->Arg(64);

// The same messages through a std::deque and a direct call of the procedure.
void Messages_BaselineDeque(benchmark::State& state) {
  using namespace Windows;
  const int perFrame = static_cast<int>(state.range(0));
  std::deque<MSG> queue;
  for (auto _ : state) {
    for (int i = 0; i < perFrame; ++i) {
      MSG msg{};
      msg.hwnd = viewWindowHandle();
      msg.message = WM_MOUSEMOVE;
      msg.wParam = i;
      msg.lParam = i;
      queue.push_back(msg);
    }
    while (!queue.empty()) {
      // Copied before the pop, which destroys the element that a reference would still point to.
      const MSG msg = queue.front();
      queue.pop_front();
      benchmark::DoNotOptimize(CountingProcedure(msg.hwnd, msg.message, msg.wParam, msg.lParam));
    }
  }
  state.SetItemsProcessed(state.iterations() * perFrame);
}
BENCHMARK(Messages_BaselineDeque)->Arg(1)->Arg(64);

}  // namespace
