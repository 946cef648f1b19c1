// The user's files: the game's names mapped onto the XDG folders, and files replaced whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "WindowsCompat/Paths.h"
#include "WindowsCompat/UserFiles.h"

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every folder in the same folder as path whose name starts with the target's: no temporary
// file is left behind.
int Leftovers(const fs::path& path) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(path.parent_path()))
    if (entry.path().filename().string().rfind(path.filename().string() + ".part", 0) == 0) ++count;
  return count;
}

TEST(UserFilePath, MapsTheGamesNamesOntoTheXdgFolders) {
  // The test programs run with XDG_*_HOME set to folders of their own.
  const std::string data = Env("XDG_DATA_HOME") + "/Veltara2/";
  const std::string config = Env("XDG_CONFIG_HOME") + "/Veltara2/";
  const std::string cache = Env("XDG_CACHE_HOME") + "/Veltara2/";
  ASSERT_FALSE(Env("XDG_DATA_HOME").empty());
  struct Case {
    const char* name;
    std::string path;
    bool shipped;
  } const cases[] = {
      {"scenarios\\save games\\Berlin.eug", data + "save games/Berlin.eug", false},
      {"Scenarios/Save Games/sub\\x.vxg", data + "save games/sub/x.vxg", false},
      {"scenarios/save games", data + "save games/", false},
      {"history.txt", data + "history.txt", false},
      {"SAVEDEBUG.TXT", data + "savedebug.txt", false},
      {"traffic.csv", data + "traffic.csv", false},
      {"ScreenSave3.bmp", data + "ScreenSave3.bmp", false},
      {"config.vx", config + "config.vx", false},
      {"settings.cfg", config + "settings.cfg", true},
      {"map\\navaldist.tbl", cache + "navaldist.tbl", true},
      {"rendering.3dmf", cache + "rendering.3dmf", false},
  };
  for (const Case& c : cases) {
    const Kestrel::UserFile file = Kestrel::UserFilePath(c.name);
    EXPECT_EQ(file.path, c.path) << c.name;
    EXPECT_EQ(file.shipped, c.shipped) << c.name;
    EXPECT_TRUE(fs::is_directory(fs::path(file.path).parent_path())) << c.name;
  }
  EXPECT_EQ(Kestrel::UserFilePath("config.vx", "mymod").path, config + "mods/mymod/config.vx");
}

TEST(UserFilePath, LeavesDataFilesAndEscapesAlone) {
  for (const char* name :
       {"map\\adjacent.tbl", "scenarios\\1936.vxg", "config.vxg", "xhistory.txt",
        "scenarios\\save games\\..\\..\\x", "scenarios\\save games\\/etc/passwd", ""}) {
    EXPECT_TRUE(Kestrel::UserFilePath(name).path.empty()) << name;
  }
  EXPECT_TRUE(Kestrel::UserFilePath(nullptr).path.empty());
  EXPECT_TRUE(Kestrel::UserFilePath("config.vx", "../up").path.empty());
}

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = fs::temp_directory_path() /
              ("veltara-replace-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_folder);
    fs::create_directories(_folder);
    _target = _folder / "file.bin";
  }
  void TearDown() override { fs::remove_all(_folder); }
  fs::path _folder;
  fs::path _target;
};

TEST_F(ReplaceFileTest, WritesANewFileAndReplacesAnOldOne) {
  EXPECT_TRUE(Kestrel::ReplaceFile(_target.string(), "first", 5));
  EXPECT_EQ(ReadAll(_target), "first");
  EXPECT_TRUE(Kestrel::ReplaceFile(_target.string(),
                                   [](std::FILE* out) { return std::fputs("second", out) >= 0; }));
  EXPECT_EQ(ReadAll(_target), "second");
  EXPECT_TRUE(Kestrel::ReplaceFile(_target.string(), nullptr, 0));
  EXPECT_EQ(ReadAll(_target), "");
  EXPECT_EQ(Leftovers(_target), 0);
  struct stat info;
  ASSERT_EQ(::stat(_target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(ReplaceFileTest, AFailedWriteKeepsThePreviousFile) {
  ASSERT_TRUE(Kestrel::ReplaceFile(_target.string(), "kept", 4));
  EXPECT_FALSE(Kestrel::ReplaceFile(_target.string(), [](std::FILE* out) {
    std::fputs("half", out);
    return false;
  }));
  EXPECT_EQ(ReadAll(_target), "kept");
  EXPECT_THROW(Kestrel::ReplaceFile(_target.string(),
                                    [](std::FILE*) -> bool { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_EQ(ReadAll(_target), "kept");
  EXPECT_FALSE(Kestrel::ReplaceFile((_folder / "missing" / "file").string(), "x", 1));
  EXPECT_FALSE(Kestrel::ReplaceFile(_folder.string() + "/", "x", 1));
  EXPECT_EQ(Leftovers(_target), 0);
}

TEST_F(ReplaceFileTest, ALinkAtTheTargetIsReplacedNotFollowed) {
  const fs::path victim = _folder / "victim";
  std::ofstream(victim) << "victim";
  fs::create_symlink(victim, _target);
  ASSERT_TRUE(Kestrel::ReplaceFile(_target.string(), "new", 3));
  EXPECT_EQ(ReadAll(victim), "victim");
  EXPECT_FALSE(fs::is_symlink(_target));
  EXPECT_EQ(ReadAll(_target), "new");
}

}  // namespace
