// Benchmark: movie frames decoded and converted to 32-bit pixels per second at 1,024 x 768,
// beside copying a frame of that size with memcpy.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GameWrapper/MoviePlayer.h"
#include "tools/datagen/Sounds.h"

namespace {

// The benchmark's own temporary folder, removed when the program ends.
struct TempFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("bench_movie_" + std::to_string(getpid()));
  TempFolder() { std::filesystem::create_directories(path); }
  ~TempFolder() { std::filesystem::remove_all(path); }
};
TempFolder gFolder;

constexpr int kWidth = 1024, kHeight = 768;

const std::string& ClipFile() {
  static const std::string path = [] {
    const auto& dir = gFolder.path;
    std::string error;
    datagen::WriteMovieClip(dir / "clip.mov", kWidth, kHeight, 25, 25, error);
    return (dir / "clip.mov").string();
  }();
  return path;
}

void MovieFrame_DecodeConvert(benchmark::State& state) {
  Kestrel::MovieDecoder decoder;
  if (decoder.open(ClipFile().c_str(), nullptr) != 0) {
    state.SkipWithError("cannot open the clip");
    return;
  }
  std::vector<uint8_t> pixels;
  for (auto _ : state) {
    if (!decoder.nextFrame(kWidth, kHeight, pixels, nullptr)) {
      state.PauseTiming();
      decoder.rewind();
      state.ResumeTiming();
      decoder.nextFrame(kWidth, kHeight, pixels, nullptr);
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MovieFrame_DecodeConvert);

// Baseline: one frame's 32-bit pixels copied.
void MovieFrame_BaselineMemcpy(benchmark::State& state) {
  std::vector<uint8_t> from(size_t(kWidth) * kHeight * 4, 1), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MovieFrame_BaselineMemcpy);

}  // namespace
