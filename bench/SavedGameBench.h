// What the save and load benchmarks of a world share: the world standing after its first game
// day, and the measurements over it (its saved text, a copy of that text, a game built from the
// saved file, the file's first check, and the file's bytes read), each giving the bytes it took.
#pragma once
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "savefiles/SaveFile.h"
#include "session/Game.h"
#include "tools/runner/Runner.h"
#include "tools/runner/SaveLoad.h"

namespace savebench {

struct World {
  runner::Options options;
  const char* name;  // in the temporary file's name and the error when it does not load
};

inline std::string TemporaryFile(const World& world) {
  return (std::filesystem::temp_directory_path() /
          ("veltara-bench-" + std::string(world.name) + "-" + std::to_string(getpid()) + ".vxg"))
      .string();
}

// Runs the body once the world stands: after its first game day in the runner's own loop.
template <class Body>
void WithWorld(benchmark::State& state, const World& world, Body body) {
  runner::Options options = world.options;
  options.days = 1;
  bool ran = false;
  const runner::Result result = runner::Run(options, [&](const runner::DayReport&) {
    if (!ran) body();
    ran = true;
  });
  if (!result.loaded || !ran)
    state.SkipWithError(("the " + std::string(world.name) + " scenario did not load").c_str());
}

// The world saved to a temporary file, then the loop run over that file while the world stands;
// the file's size, 0 when the save failed.
template <class Loop>
size_t OverSavedFile(benchmark::State& state, const World& world, Loop loop) {
  const std::string path = TemporaryFile(world);
  size_t bytes = 0;
  WithWorld(state, world, [&] {
    std::string error;
    if (!runner::SaveGameTo(path, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    bytes = std::filesystem::file_size(path);
    loop(path);
  });
  std::filesystem::remove(path);
  return bytes;
}

inline size_t SaveText(benchmark::State& state, const World& world) {
  size_t bytes = 0;
  WithWorld(state, world, [&] {
    for (auto _ : state) {
      const std::string text = runner::SavedGameText();
      bytes = text.size();
      benchmark::DoNotOptimize(text.data());
    }
  });
  return bytes;
}

// The baseline of saving: the same bytes copied in memory.
inline size_t CopyText(benchmark::State& state, const World& world) {
  std::string text;
  WithWorld(state, world, [&] { text = runner::SavedGameText(); });
  for (auto _ : state) {
    std::string copy = text;
    benchmark::DoNotOptimize(copy.data());
  }
  return text.size();
}

// A game built from the saved file in place of the running one; with checked, after the first
// look at the file that the game takes before it gives up the running game.
inline size_t LoadGame(benchmark::State& state, const World& world, bool checked) {
  return OverSavedFile(state, world, [&](const std::string& path) {
    std::string error;
    for (auto _ : state) {
      if (checked && !CheckSavedGameFile(path.c_str(), &error)) {
        state.SkipWithError(error.c_str());
        break;
      }
      delete gpGame;
      gpGame = new CVXGame(path.c_str(), 4711);
    }
  });
}

// The first look at a saved game alone.
inline size_t CheckFile(benchmark::State& state, const World& world) {
  return OverSavedFile(state, world, [&](const std::string& path) {
    std::string error;
    for (auto _ : state)
      if (!CheckSavedGameFile(path.c_str(), &error)) state.SkipWithError(error.c_str());
  });
}

// The baseline of loading: the same file's bytes read into memory.
inline size_t ReadFile(benchmark::State& state, const World& world) {
  const std::string path = TemporaryFile(world);
  WithWorld(state, world, [&] { runner::SaveGameTo(path, nullptr); });
  size_t bytes = 0;
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::string text;
    char buffer[65536];
    for (size_t n; file && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
      text.append(buffer, n);
    if (file) std::fclose(file);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  std::filesystem::remove(path);
  return bytes;
}

}  // namespace savebench
