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

// The game's random stream is no part of a saved game: the runner keeps where it stands in a
// file of its own beside the save, so that a run loading the save draws on as the saving run
// would have. The file beside a saved game:
std::string StreamPath(const std::string& savedGame);
// Writes the stream's state through a temporary file, as the saves are written.
bool SaveStreamTo(const std::string& path, uint32_t state, std::string* error);
enum class StreamFile { kMissing, kRead, kDamaged };
// Reads a state written by SaveStreamTo; anything else in the file is damage.
StreamFile LoadStreamFrom(const std::string& path, uint32_t* state);
// A path given on the command line, made absolute against the folder the runner started in.
std::string AbsolutePath(const std::string& path);

struct LoadCounts {
  int countries = 0;
  int provincesOwned = 0;
  int units = 0;
};
LoadCounts CountWorld();

}  // namespace runner
