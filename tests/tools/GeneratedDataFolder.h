// The data folder the build generated beside the programs: tests that only read it share it
// instead of generating a folder of their own (a whole folder takes seconds under the sanitizers).
#pragma once
#include <filesystem>

#include "WindowsCompat/Paths.h"

inline std::filesystem::path GeneratedDataFolder() {
  return std::filesystem::path(Kestrel::bundlePath()) / "Veltara2 Data Files";
}
