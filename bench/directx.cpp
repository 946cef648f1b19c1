// DirectDraw over OpenGL: locking a surface, uploading and flipping a full 16-bit screen, and a
// screen of colour-keyed sprite blits, each beside a plain memcpy of the same bytes.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "DirectXCompat/dx7/DirectDraw.h"
#include "DirectXCompat/dx7/IDirectDrawSurfaceImp7.h"
#include "RenderStuff/StageWindow.h"

namespace {

using namespace Windows;

constexpr DWORD kWidth = 1024, kHeight = 768;

// Clears the whole description first, so fields the caller does not name are zero, and sets
// dwSize, which DirectDraw expects in its structures. The flags tell which of the other fields
// count.
DDSURFACEDESC2 Desc(DWORD flags, DWORD caps, DWORD w, DWORD h) {
  DDSURFACEDESC2 d;
  std::memset(&d, 0, sizeof d);
  d.dwSize = sizeof d;
  d.dwFlags = flags;
  d.ddsCaps.dwCaps = caps;
  d.dwWidth = w;
  d.dwHeight = h;
  return d;
}

// Builds a surface directly, without Display(), so the benchmarks that use it need no window. The
// caller owns the result and gives it back with Release.
Kestrel::IDirectDrawStandardSurfaceImp7* SystemSurface(DWORD w, DWORD h) {
  DDSURFACEDESC2 d = Desc(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_SYSTEMMEMORY, w, h);
  auto* s = new Kestrel::IDirectDrawStandardSurfaceImp7();
  s->Init(nullptr, &d);
  DDSURFACEDESC2 locked = Desc(0, 0, 0, 0);
  s->Lock(nullptr, &locked, 0, nullptr);
  s->Unlock(nullptr);
  return s;
}

// The display, opened once: an off-screen window with Mesa's OpenGL.
IDirectDraw7* Display() {
  static IDirectDraw7* dd = nullptr;
  static bool tried = false;
  if (tried) return dd;
  // Set before the first step that can fail, so a failed opening is not tried again: later calls
  // return the null that dd still holds. dd is filled only after every step has succeeded.
  tried = true;
  // Has to precede SDL_Init, which picks its video driver from this variable.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
  SDL_Window* window =
      SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) return nullptr;
  auto* stage = new Kestrel::SDLStageWindow(window);
  if (!stage->CreateContext()) return nullptr;
  Kestrel::SetStageWindow(stage);
  void* out = nullptr;
  if (DirectDrawCreateEx(nullptr, &out, IID_IDirectDraw7, nullptr) != 0) return nullptr;
  dd = static_cast<IDirectDraw7*>(out);
  dd->SetDisplayMode(kWidth, kHeight, 16, 0, 0);
  return dd;
}

void SurfaceLock_Lock(benchmark::State& state) {
  auto* s = SystemSurface(kWidth, kHeight);
  DDSURFACEDESC2 d = Desc(0, 0, 0, 0);
  for (auto _ : state) {
    s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr);
    benchmark::DoNotOptimize(d.lpSurface);
    s->Unlock(nullptr);
  }
  s->Release();
}
BENCHMARK(SurfaceLock_Lock);

void SurfaceLock_BaselineMemcpy(benchmark::State& state) {
  DDSURFACEDESC2 from = Desc(0, 0, kWidth, kHeight), to;
  for (auto _ : state) {
    std::memcpy(&to, &from, sizeof to);  // a lock hands out one description
    benchmark::DoNotOptimize(to);
  }
}
BENCHMARK(SurfaceLock_BaselineMemcpy);

void FullScreen_UploadAndFlip(benchmark::State& state) {
  IDirectDraw7* dd = Display();
  if (!dd) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  // No width or height is given, because a primary surface takes its size from the display mode.
  DDSURFACEDESC2 d = Desc(DDSD_CAPS, DDSCAPS_PRIMARYSURFACE, 0, 0);
  IDirectDrawSurface7* primary = nullptr;
  dd->CreateSurface(&d, &primary, nullptr);
  uint16_t color = 0;
  for (auto _ : state) {
    DDSURFACEDESC2 locked = Desc(0, 0, 0, 0);
    primary->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr);
    // One pixel changes per frame, so the processor's own drawing adds next to nothing. The
    // counter wraps to 0 after 65,535, and consecutive frames still differ.
    static_cast<uint16_t*>(locked.lpSurface)[0] = ++color;
    primary->Unlock(nullptr);
    primary->Flip(nullptr, DDFLIP_WAIT);
  }
  // Counts the full screen for each flip, 1,024 x 768 x 2 = 1,572,864 bytes, as the memcpy
  // baseline does.
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 2);
  primary->Release();
}
BENCHMARK(FullScreen_UploadAndFlip)->Unit(benchmark::kMillisecond);

void FullScreen_BaselineMemcpy(benchmark::State& state) {
  std::vector<uint8_t> from(kWidth * kHeight * 2, 1), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size()));
}
BENCHMARK(FullScreen_BaselineMemcpy)->Unit(benchmark::kMillisecond);

constexpr int kSprite = 32;

void SpriteScreen_ColourKeyed(benchmark::State& state) {
  auto* screen = SystemSurface(kWidth, kHeight);
  auto* sprite = SystemSurface(kSprite, kSprite);
  // Every third pixel along a row has the key colour, 341 of the 1,024, so the drawn pixels come
  // in runs of at most two. The pitch is added before the cast to 16-bit pixels.
  for (int y = 0; y < kSprite; ++y)
    for (int x = 0; x < kSprite; ++x)
      reinterpret_cast<uint16_t*>(sprite->mPixels + y * sprite->mPitch)[x] =
          (x + y) % 3 ? 0x7C00 : 0x03E0;
  // Low and high ends are equal, so exactly one colour is transparent.
  DDCOLORKEY key = {0x03E0, 0x03E0};
  sprite->SetColorKey(DDCKEY_SRCBLT, &key);
  RECT all = {0, 0, kSprite, kSprite};
  for (auto _ : state) {
    // Both screen sides are multiples of 32, giving 32 x 24 = 768 blits that fill the screen
    // exactly. This matters because BltFast does not clip at the edges; another sprite size must
    // also divide both sides.
    for (DWORD y = 0; y < kHeight; y += kSprite)
      for (DWORD x = 0; x < kWidth; x += kSprite)
        screen->BltFast(x, y, sprite, &all, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 2);
  sprite->Release();
  screen->Release();
}
BENCHMARK(SpriteScreen_ColourKeyed)->Unit(benchmark::kMillisecond);

void SpriteScreen_BaselineMemcpy(benchmark::State& state) {
  std::vector<uint8_t> sprite(kSprite * kSprite * 2, 1), screen(kWidth * kHeight * 2);
  for (auto _ : state) {
    // Each sprite row is a separate copy of 64 bytes, since its neighbours on the screen lie a
    // full screen row apart. For x = 32, y = 0 and row 1 the target starts at byte (1,024 + 32) x
    // 2 = 2,112.
    for (DWORD y = 0; y < kHeight; y += kSprite)
      for (DWORD x = 0; x < kWidth; x += kSprite)
        for (int row = 0; row < kSprite; ++row)
          std::memcpy(&screen[((y + row) * kWidth + x) * 2], &sprite[row * kSprite * 2],
                      kSprite * 2);
    benchmark::DoNotOptimize(screen.data());
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 2);
}
BENCHMARK(SpriteScreen_BaselineMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace
