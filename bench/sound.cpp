// Benchmark: WAV loads per second (header parse and sample read), beside reading the same file
// whole with the C library.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GameWrapper/WAVLoader.h"
#include "tools/datagen/Sounds.h"

namespace {

// The benchmark's own temporary folder, removed when the program ends.
struct TempFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("bench_sound_" + std::to_string(getpid()));
  TempFolder() { std::filesystem::create_directories(path); }
  ~TempFolder() { std::filesystem::remove_all(path); }
};
TempFolder gFolder;

// A half-second effect of the generator's kind in a temporary folder.
const std::string& EffectFile() {
  static const std::string path = [] {
    const auto& dir = gFolder.path;
    std::vector<int16_t> samples(11025);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i * 37) % 20000 - 10000);
    std::string error;
    datagen::WriteWav16(dir / "effect.wav", samples, 1, 22050, error);
    return (dir / "effect.wav").string();
  }();
  return path;
}

void WavLoad_Loader(benchmark::State& state) {
  std::vector<uint8_t> samples;
  for (auto _ : state) {
    WAVLoader loader(EffectFile().c_str(), true);
    samples.resize(loader.DataSize());
    bool ok = loader.IsValid() && loader.GetWAVFileData(samples.data(), 0, samples.size());
    benchmark::DoNotOptimize(ok);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WavLoad_Loader);

// Baseline: the same bytes read whole with fopen and fread.
void WavLoad_BaselineFread(benchmark::State& state) {
  std::vector<uint8_t> bytes(64 * 1024);
  for (auto _ : state) {
    std::FILE* file = std::fopen(EffectFile().c_str(), "rb");
    size_t n = file ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
    if (file) std::fclose(file);
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WavLoad_BaselineFread);

}  // namespace
