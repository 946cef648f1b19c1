// Tests of the data generator.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tools/datagen/DataGenerator.h"

namespace fs = std::filesystem;

namespace {

// A temporary path of this test run alone.
fs::path TempPath(const char* name) {
  return fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
}

}  // namespace

TEST(DataGenerator, CreatesTheFoldersTheGameExpects) {
  const fs::path root = TempPath("veltara_datagen_test");
  fs::remove_all(root);
  std::string error;
  ASSERT_TRUE(datagen::GenerateDataFolder(root, error)) << error;
  EXPECT_TRUE(fs::is_directory(root / "scenarios" / "save games"));
  EXPECT_TRUE(fs::is_directory(root / "gfx" / "skins" / "arg"));
  // Running it again over an existing folder is fine.
  EXPECT_TRUE(datagen::GenerateDataFolder(root, error)) << error;
  fs::remove_all(root);
}

TEST(DataGenerator, ReportsAFolderThatCannotBeMade) {
  const fs::path blocker = TempPath("veltara_datagen_blocker");
  fs::remove_all(blocker);
  { std::FILE* f = std::fopen(blocker.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
  std::string error;
  EXPECT_FALSE(datagen::GenerateDataFolder(blocker / "sub", error));
  EXPECT_FALSE(error.empty());
  fs::remove_all(blocker);
}
