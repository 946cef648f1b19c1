#pragma once
// The runner's saved games: the saved-game text of the whole world, its digest, writing it to a
// file and counting what a load made.
#include <cstdint>
#include <string>

namespace runner {

// The whole world as a saved game writes it now.
std::string SavedGameText();
// FNV-1a over the bytes.
uint64_t TextDigest(const std::string& bytes);
// Saves the running game to a path on disk (not a data name), through a temporary file.
bool SaveGameTo(const std::string& path, std::string* error);
// A path given on the command line, made absolute against the folder the runner started in.
std::string AbsolutePath(const std::string& path);

struct LoadCounts {
  int countries = 0;
  int provincesOwned = 0;
  int units = 0;
};
LoadCounts CountWorld();

}  // namespace runner
