#pragma once
// A fresh, empty data folder per test: the game's data path is entered first (as the game
// does), then the test moves into its own temporary folder, so parallel tests never share files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/File.h"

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
    szModDir[0] = '\0';
    CFile::GlobalErrorFlag();
  }

  void TearDown() override {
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

  std::filesystem::path _folder;
  std::filesystem::path _previous;
};
