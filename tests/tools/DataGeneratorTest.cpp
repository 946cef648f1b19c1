// Tests of the data generator.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/tools/GeneratedDataFolder.h"
#include "tools/datagen/DataGenerator.h"

namespace fs = std::filesystem;

namespace {

// A temporary path of this test run alone.
fs::path TempPath(const char* name) {
  return fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
}

}  // namespace

TEST(DataGenerator, CreatesTheFoldersTheGameExpects) {
  // The build's own run, over whatever an earlier build left there.
  const fs::path root = GeneratedDataFolder();
  EXPECT_TRUE(fs::is_directory(root / "scenarios" / "save games"));
  EXPECT_TRUE(fs::is_directory(root / "gfx" / "skins" / "arg"));
}

TEST(DataGenerator, ReportsAFolderThatCannotBeMade) {
  const fs::path blocker = TempPath("veltara_datagen_blocker");
  fs::remove_all(blocker);
  {
    std::FILE* f = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  std::string error;
  EXPECT_FALSE(datagen::GenerateDataFolder(blocker / "sub", error));
  EXPECT_FALSE(error.empty());
  fs::remove_all(blocker);
}
