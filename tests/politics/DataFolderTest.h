#pragma once
// A politics test that reads data files: the data path is settled first (the first data file a
// program opens moves it there once), then the test works in a folder of its own with a "db".
#include <stdlib.h>

#include <filesystem>

#include "PoliticsTestSupport.h"
#include "core/File.h"

class PoliticsDataFolderTest : public PoliticsTest {
 protected:
  void SetUp() override {
    PoliticsTest::SetUp();
    szModDir[0] = '\0';
    SetDataPath();
    previous_ = std::filesystem::current_path();
    char pattern[] = "/tmp/veltara-politics-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    std::filesystem::current_path(folder_);
    std::filesystem::create_directories("db");
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
    PoliticsTest::TearDown();
  }
  std::filesystem::path previous_, folder_;
};
