// The data folder the build generated beside the programs: tests that only read it share it
// instead of generating a folder of their own (a whole folder takes seconds under the sanitizers).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "WindowsCompat/Paths.h"
#include "core/File.h"

inline std::filesystem::path GeneratedDataFolder() {
  return std::filesystem::path(Kestrel::bundlePath()) / "Veltara2 Data Files";
}

// Enters the generated folder as the game's data folder (no mod folder) for the test's run.
class InGeneratedDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDataPath();
    _previous = std::filesystem::current_path();
    _root = GeneratedDataFolder();
    std::filesystem::current_path(_root);
    szModDir[0] = '\0';
  }
  void TearDown() override { std::filesystem::current_path(_previous); }

  std::filesystem::path _root, _previous;
};
