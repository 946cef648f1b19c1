// Frame composition and sprite blits: a full 1,024 x 768 frame of typical content (a map-sized
// 16-bit blit, 200 keyed 8-bit sprites, 200 run-length sprites, a 400 x 300 window composed from
// the generated frame tiles and copied through the S-buffer, and text-sized keyed strips) beside
// memcpy of the same frame's bytes; keyed and run-length sprite blits per second beside copying
// the same pixel count with memcpy.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/File.h"
#include "core/Random.h"
#include "graphics/Video.h"
#include "graphics/Window.h"
#include "graphics/WindowsTiles.h"
#include "graphics/imagebase.h"
#include "tools/datagen/VideoPictures.h"

namespace {

namespace fs = std::filesystem;

// A temporary data folder with the generated palettes and window tiles, and the three tile sets.
struct TileFolder {
  fs::path root;
  TileFolder() {
    SetDataPath();
    root = fs::temp_directory_path() / ("veltara-bench-blits-" + std::to_string(::getpid()));
    fs::create_directories(root);
    fs::current_path(root);
    std::string error;
    datagen::WriteVideoPictures(".", error);
    gpWindowsTiles16 = new CWindowsTiles(16);
    gpWindowsTiles8 = new CWindowsTiles(8);
    gpWindowsTiles7 = new CWindowsTiles(7);
  }
  ~TileFolder() {
    for (CWindowsTiles** set : {&gpWindowsTiles16, &gpWindowsTiles8, &gpWindowsTiles7}) {
      delete *set;
      *set = nullptr;
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(root);
  }
};

TileFolder& TheTiles() {
  static TileFolder folder;
  return folder;
}

constexpr int kWidth = 1024, kHeight = 768;

std::vector<uint16_t>& Table() {
  static std::vector<uint16_t> table = [] {
    std::vector<uint16_t> t(256);
    for (int i = 0; i < 256; ++i) t[i] = static_cast<uint16_t>(i * 257);
    return t;
  }();
  return table;
}

// A 32 x 32 unit-like sprite: a transparent margin, a shadow edge and a body of a few colours.
std::unique_ptr<CImage> Sprite(bool encoded) {
  auto image = std::make_unique<CImage>(32, 32, 8);
  uint8_t* p = image->Lock();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      uint8_t v = 0;
      if (x >= 4 && x < 28 && y >= 6 && y < 26)
        v = static_cast<uint8_t>(20 + (x / 6) * 10 + (y / 5));
      if (x == 28 && y >= 7 && y < 27) v = 1;
      p[y * image->GetPitch() + x] = v;
    }
  image->Unlock();
  image->SetPaletteTable(Table().data());
  if (encoded) image->Encode(1);
  return image;
}

struct Scene {
  CImage back{kWidth, kHeight, 16};
  CImage map{kWidth, kHeight - 100, 16};
  std::unique_ptr<CWindow> window;
  CImage text{200, 12, 16};
  std::unique_ptr<CImage> keyed = Sprite(false);
  std::unique_ptr<CImage> rle = Sprite(true);
  std::vector<std::pair<int, int>> places;
  Scene() {
    CVideo::_RGBFormat = 0;
    CImageBase::InitAlpha();
    map.Fill16Bit(0x1234);
    map.SetHasKeyPixels(false);
    TheTiles();
    CVideo::pBackBuffer = &back;
    CWindow::InitClass();
    CPoint at{300, 200};
    window = std::make_unique<CWindow>(&at, CPoint{400, 300}, 16);
    text.Clear();
    for (int x = 0; x < 200; x += 3) text.SetPixel16(x, 5, 0xFFFF);
    CRandom random(7);
    for (int i = 0; i < 200; ++i)
      places.emplace_back(random.Next() % kWidth, random.Next() % kHeight);
  }
  ~Scene() {
    window.reset();
    CVideo::pBackBuffer = nullptr;
    CWindow::ShutdownClass();
  }
};

void ComposeFrame_Full(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.map.Draw(0, 0, nullptr, &scene.back, nullptr);
    for (size_t i = 0; i < scene.places.size(); ++i) {
      const auto [x, y] = scene.places[i];
      (i % 2 ? scene.rle : scene.keyed)->Draw(x, y, nullptr, &scene.back, nullptr);
    }
    CWindow::ClearSBuffer();
    scene.window->Draw(DRAW_LAYER2);
    for (int line = 0; line < 20; ++line)
      scene.text.Draw(310, 210 + line * 13, nullptr, &scene.back, nullptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ComposeFrame_Full)->Unit(benchmark::kMillisecond);

void ComposeFrame_BaselineMemcpy(benchmark::State& state) {
  std::vector<uint8_t> from(kWidth * kHeight * 2, 1), to(kWidth * kHeight * 2);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ComposeFrame_BaselineMemcpy)->Unit(benchmark::kMillisecond);

void SpriteBlits(benchmark::State& state, bool encoded) {
  Scene scene;
  CImage& sprite = encoded ? *scene.rle : *scene.keyed;
  size_t i = 0;
  for (auto _ : state) {
    const auto [x, y] = scene.places[i++ % scene.places.size()];
    sprite.Draw(x % (kWidth - 32), y % (kHeight - 32), nullptr, &scene.back, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
void SpriteBlit_Keyed(benchmark::State& state) { SpriteBlits(state, false); }
void SpriteBlit_RunLength(benchmark::State& state) { SpriteBlits(state, true); }
BENCHMARK(SpriteBlit_Keyed);
BENCHMARK(SpriteBlit_RunLength);

// The baseline: 32 rows of 32 pixels copied with memcpy.
void SpriteBlit_BaselineMemcpy(benchmark::State& state) {
  std::vector<uint16_t> from(32 * 32, 5), to(kWidth * kHeight);
  size_t i = 0;
  for (auto _ : state) {
    const size_t at = (i++ * 4099) % (kWidth * (kHeight - 32) - 32);
    for (int row = 0; row < 32; ++row) std::memcpy(&to[at + row * kWidth], &from[row * 32], 64);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(SpriteBlit_BaselineMemcpy);

}  // namespace
