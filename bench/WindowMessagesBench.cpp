// The frame's message pump: posting input messages and draining them into the window procedure.
#include <benchmark/benchmark.h>

#include "WindowsCompat/WindowMessages.h"

namespace {

Windows::LRESULT CountingProcedure(Windows::HWND, Windows::UINT, Windows::WPARAM wParam, Windows::LPARAM) {
  return static_cast<Windows::LRESULT>(wParam);
}

void PostAndDrain(benchmark::State& state) {
  using namespace Windows;
  setWindowProcedure(CountingProcedure);
  const int perFrame = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < perFrame; ++i) PostMessageA(viewWindowHandle(), WM_MOUSEMOVE, i, i);
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      GetMessageA(&msg, nullptr, 0, 0);
      TranslateMessage(&msg);
      benchmark::DoNotOptimize(DispatchMessageA(&msg));
    }
  }
  state.SetItemsProcessed(state.iterations() * perFrame);
  setWindowProcedure(nullptr);
}
BENCHMARK(PostAndDrain)->Arg(1)->Arg(64);

}  // namespace
