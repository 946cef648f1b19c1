#pragma once
// For the fuzzers that read the generated data folder: the game works in its data folder beside
// the program (a link the build makes), so the corpus folders named on the command line are made
// absolute first, and what the game writes (options, saves) goes to the run's own folder.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/File.h"

// Returns the run's own folder; the working folder is then the data folder.
inline std::string EnterDataFolder(int* argc, char*** argv) {
  char folder[4096];
  if (getcwd(folder, sizeof folder) == nullptr) std::abort();
  static std::vector<std::string> kept;
  kept.reserve(static_cast<size_t>(*argc));
  for (int i = 1; i < *argc; ++i)
    if ((*argv)[i][0] != '-' && (*argv)[i][0] != '/')
      (*argv)[i] = kept.emplace_back(std::string(folder) + "/" + (*argv)[i]).data();
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
    setenv(name, folder, 1);
  SetDataPath();
  return folder;
}
