#include "GameWrapper/LaunchSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DirectXCompat/dx7/DirectDraw.h"
#include "GameWrapper/GameEntryPoints.h"

namespace {

using Kestrel::LaunchSettingsChoices;
using Kestrel::LaunchSettingsFile;

class LaunchSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("launch_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
           "_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    path = (dir / "settings.cfg").string();
    variables.language = &language;
    variables.noMusic = &noMusic;
    variables.showSettingsDialog = &showDialog;
    variables.serverHost = host;
    variables.serverHostSize = sizeof(host);
    variables.modDir = modDir;
    variables.modDirSize = sizeof(modDir);
    variables.windowedMode = &windowed;
    Kestrel::gUseStretchedVideoModes = false;
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    Kestrel::gUseStretchedVideoModes = false;
  }

  void writeFile(std::string const& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string readFile() {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // OK without touching the controls, keeping what they showed.
  bool okWith(std::function<void(LaunchSettingsChoices&)> change = nullptr) {
    return Kestrel::runLaunchSettingsDialog(path.c_str(), variables,
                                            [&](LaunchSettingsChoices& c) {
                                              shown = c;
                                              if (change) change(c);
                                              return true;
                                            });
  }

  std::filesystem::path dir;
  std::string path;
  Kestrel::GameSettingsVariables variables;
  int language = -1;
  bool noMusic = false, showDialog = false, windowed = false;
  char host[1024] = "unset";
  char modDir[256] = "unset";
  LaunchSettingsChoices shown;
};

constexpr char const* kSevenLines =
    "2 #LANGUAGE (0=english, 1 = french etc..)\r\n"
    "0 #MUSIC (1 for on)\r\n"
    "lobby.example\r\n"
    "NO_SETTINGS_DIALOG\r\n"
    "mymod\r\n"
    "STRETCHED_VIDEO\r\n"
    "WINDOWED_MODE\r\n";

TEST_F(LaunchSettingsTest, OkWritesTheGameSettingsAndTheFile) {
  writeFile(kSevenLines);
  EXPECT_TRUE(okWith([](LaunchSettingsChoices& c) {
    c.language = 4;
    c.music = true;
    c.windowed = false;
  }));
  EXPECT_EQ(shown.language, 2);
  EXPECT_FALSE(shown.music);
  EXPECT_EQ(shown.serverHost, "lobby.example");
  EXPECT_TRUE(shown.dontShowDialog);
  EXPECT_EQ(shown.modFolder, "mymod");
  EXPECT_TRUE(shown.stretched);
  EXPECT_TRUE(shown.windowed);

  EXPECT_EQ(language, 4);
  EXPECT_FALSE(noMusic);
  EXPECT_FALSE(showDialog);
  EXPECT_STREQ(host, "lobby.example");
  EXPECT_STREQ(modDir, "mymod");
  EXPECT_TRUE(Kestrel::gUseStretchedVideoModes);
  EXPECT_FALSE(windowed);
  EXPECT_EQ(readFile(),
            "4 #LANGUAGE (0=english, 1 = french etc..)\r\n"
            "1 #MUSIC (1 for on)\r\n"
            "lobby.example\r\n"
            "NO_SETTINGS_DIALOG\r\n"
            "mymod\r\n"
            "STRETCHED_VIDEO\r\n"
            "FULLSCREEN_MODE\r\n");
}

TEST_F(LaunchSettingsTest, CancelChangesNothingAndLeavesAMissingFileMissing) {
  EXPECT_FALSE(Kestrel::runLaunchSettingsDialog(path.c_str(), variables,
                                                [](LaunchSettingsChoices& c) {
                                                  c.language = 3;
                                                  return false;
                                                }));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(language, -1);
  EXPECT_STREQ(host, "unset");
}

TEST_F(LaunchSettingsTest, MissingFileShowsDefaultsAndOkCreatesIt) {
  EXPECT_TRUE(okWith());
  EXPECT_EQ(shown.language, 0);
  EXPECT_TRUE(shown.music);
  EXPECT_EQ(shown.serverHost, LaunchSettingsFile::kDefaultServerHost);
  EXPECT_FALSE(shown.dontShowDialog);
  EXPECT_TRUE(shown.modFolder.empty());
  EXPECT_FALSE(shown.stretched);
  EXPECT_FALSE(shown.windowed);
  EXPECT_EQ(readFile(), std::string("0 #LANGUAGE (0=english, 1 = french etc..)\r\n"
                                    "1 #MUSIC (1 for on)\r\n") +
                            LaunchSettingsFile::kDefaultServerHost +
                            "\r\nSHOW_SETTINGS_DIALOG\r\n\r\nNO_STRETCHED_VIDEO\r\nFULLSCREEN_MODE\r\n");
  EXPECT_TRUE(showDialog);
  EXPECT_STREQ(modDir, "");
}

TEST_F(LaunchSettingsTest, FiveLinesComeBackAsSevenAndFurtherLinesStay) {
  writeFile("1 #LANGUAGE\r\n1 #MUSIC (1 for on)\r\nhost\r\nSHOW_SETTINGS_DIALOG\r\n\r\n");
  EXPECT_TRUE(okWith([](LaunchSettingsChoices& c) { c.stretched = true; c.windowed = true; }));
  EXPECT_EQ(readFile(),
            "1 #LANGUAGE (0=english, 1 = french etc..)\r\n1 #MUSIC (1 for on)\r\nhost\r\n"
            "SHOW_SETTINGS_DIALOG\r\n\r\nSTRETCHED_VIDEO\r\nWINDOWED_MODE\r\n");

  writeFile(std::string(kSevenLines) + "eighth\r\nninth line\r\n");
  EXPECT_TRUE(okWith());
  std::string text = readFile();
  EXPECT_NE(text.find("WINDOWED_MODE\r\neighth\r\nninth line\r\n"), std::string::npos) << text;
}

TEST_F(LaunchSettingsTest, QuotedValuesShowAndWriteBare) {
  writeFile("0\r\n1\r\n\"quoted.host\"\r\nSHOW_SETTINGS_DIALOG \r\n\"my mod\"\r\nx\r\ny\r\n");
  EXPECT_TRUE(okWith());
  EXPECT_EQ(shown.serverHost, "quoted.host");
  EXPECT_EQ(shown.modFolder, "my mod");
  EXPECT_TRUE(shown.dontShowDialog);  // only the exact text leaves it unchecked
  std::string text = readFile();
  EXPECT_NE(text.find("\r\nquoted.host\r\nNO_SETTINGS_DIALOG\r\nmy mod\r\n"), std::string::npos)
      << text;
}

TEST_F(LaunchSettingsTest, OutsideValuesGiveDefaultsNeverAnOverrun) {
  struct Case {
    char const* name;
    std::string file;
    int language;
    std::string host;
    std::string mod;
  };
  std::string const tail = "SHOW_SETTINGS_DIALOG\r\n";
  std::string const defaultHost = LaunchSettingsFile::kDefaultServerHost;
  Case const cases[] = {
      {"language 7", "7\r\n1\r\nh\r\n" + tail + "m\r\n", 0, "h", "m"},
      {"language below 0", "-\r\n1\r\nh\r\n" + tail + "m\r\n", 0, "h", "m"},
      {"language 5", "5\r\n1\r\nh\r\n" + tail + "m\r\n", 5, "h", "m"},
      {"long first line", std::string(400, '3') + "\r\n1\r\nh\r\n" + tail + "m\r\n", 0, "h", "m"},
      {"long host", "1\r\n1\r\n" + std::string(1500, 'h') + "\r\n" + tail + "m\r\n", 1,
       defaultHost, "m"},
      {"long mod folder", "1\r\n1\r\nh\r\n" + tail + std::string(280, 'm') + "\r\n", 1, "h", ""},
      {"mod folder just fits", "1\r\n1\r\nh\r\n" + tail + std::string(255, 'm') + "\r\n", 1, "h",
       std::string(255, 'm')},
      {"two lines", "2\r\n0\r\n", 2, defaultHost, ""},
      {"empty file", "", 0, defaultHost, ""},
      {"last line without a line end", "3\r\n1\r\nh\r\n" + tail + "unended", 3, "h", ""},
  };
  for (Case const& c : cases) {
    writeFile(c.file);
    LaunchSettingsFile file;
    ASSERT_TRUE(file.read(path)) << c.name;
    ASSERT_GE(file.lines().size(), 7u) << c.name;
    LaunchSettingsChoices choices = file.choices();
    EXPECT_EQ(choices.language, c.language) << c.name;
    EXPECT_EQ(choices.serverHost, c.host) << c.name;
    EXPECT_EQ(choices.modFolder, c.mod) << c.name;
  }
}

TEST_F(LaunchSettingsTest, GameBuffersAreFilledWithinTheirSize) {
  char smallHost[6];
  char smallMod[4];
  variables.serverHost = smallHost;
  variables.serverHostSize = sizeof(smallHost);
  variables.modDir = smallMod;
  variables.modDirSize = sizeof(smallMod);
  EXPECT_TRUE(okWith([](LaunchSettingsChoices& c) {
    c.serverHost = "a.long.host.name\r\ninjected";
    c.modFolder = "modfolder";
    c.language = 9;
  }));
  EXPECT_STREQ(smallHost, "a.lon");
  EXPECT_STREQ(smallMod, "mod");
  EXPECT_EQ(language, 0);
  std::string text = readFile();
  EXPECT_NE(text.find("\r\na.long.host.name\r\nSHOW_SETTINGS_DIALOG\r\nmodfolder\r\n"),
            std::string::npos)
      << text;
}

TEST_F(LaunchSettingsTest, UnwritableFileStillSetsTheGameAndReportsTheAssertion) {
  path = (dir / "missing" / "settings.cfg").string();
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(okWith([](LaunchSettingsChoices& c) { c.language = 1; }));
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(language, 1);
  EXPECT_NE(log.find("file"), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
