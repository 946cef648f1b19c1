#pragma once
// A fresh, empty data folder per test: the game's data path is entered first (as the game
// does), then the test moves into its own temporary folder, so parallel tests never share files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/File.h"

// The user's files (saves, options, logs, caches) in folders of one test's own: test programs
// run side by side, and a log or an options file in the shared folders is everyone's.
class OwnUserFolders {
 public:
  void MoveTo(const std::filesystem::path& home) {
    for (const char* variable : kVariables) {
      const char* value = std::getenv(variable);
      _saved.emplace_back(value ? value : "", value != nullptr);
      ::setenv(variable, (home / variable).c_str(), 1);
    }
  }
  void Restore() {
    for (size_t i = 0; i < _saved.size(); ++i) {
      if (_saved[i].second)
        ::setenv(kVariables[i], _saved[i].first.c_str(), 1);
      else
        ::unsetenv(kVariables[i]);
    }
    _saved.clear();
  }

 private:
  static constexpr const char* kVariables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                               "XDG_CACHE_HOME"};
  std::vector<std::pair<std::string, bool>> _saved;
};

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDataPath();
    _previous = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    _folder = std::filesystem::temp_directory_path() /
              (std::string("veltara-") + info->test_suite_name() + "-" + info->name() + "-" +
               std::to_string(::getpid()));
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    std::filesystem::current_path(_folder);
    _userFolders.MoveTo(_folder / "home");
    szModDir[0] = '\0';
    CFile::GlobalErrorFlag();
  }

  void TearDown() override {
    _userFolders.Restore();
    szModDir[0] = '\0';
    std::filesystem::current_path(_previous);
    std::filesystem::remove_all(_folder);
  }

  // Paths relative to the test's data folder, with slashes.
  static void WriteFile(const std::string& path, const std::string& bytes) {
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // A user file's path on disk (a game name such as "config.vx").
  static std::string UserFile(const char* name) { return DataFilePath(name); }

  OwnUserFolders _userFolders;
  std::filesystem::path _folder;
  std::filesystem::path _previous;
};
