// Tests of the launch settings file and dialog.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DirectXCompat/dx7/DirectDraw.h"
#include "GameWrapper/GameEntryPoints.h"
#include "GameWrapper/LaunchSettings.h"
#include "GameWrapper/LaunchSettingsDialog.h"
#include "ShellTestSupport.h"

namespace {

using Kestrel::LaunchSettingsChoices;
using Kestrel::LaunchSettingsFile;

// Covers the seven-line settings file, the game variables filled from it and the dialog in
// between. Each test gets its own directory and settings path, with pointers to the fixture's
// members standing as the game's variables. runLaunchSettingsDialog reads the file, hands the
// choices to a callback and, if that returns true, sets the variables and writes the file back.
// The first tests pass a lambda as the callback; the later ones pass the real SDL dialog, driven
// by events queued before it runs. gUseStretchedVideoModes is global and outlives the fixture, so
// it is reset before and after each test.
class LaunchSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id together keep test processes running at the same time out of each
    // other's directories. The current test's name exists only while a test runs, so the path is
    // built here and not in a constructor.
    dir =
        std::filesystem::temp_directory_path() /
        ("launch_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    path = (dir / "settings.cfg").string();
    // These are pointers into the fixture, so the results of a run can be read straight from its
    // members. The sizes count the terminating zero.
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

  // The unnamed stream closes at the end of the statement, so the bytes are on file before the
  // next call reads them. Binary mode keeps the line ends exactly as given.
  void writeFile(std::string const& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  // A file that can't be opened gives an empty string, not an error.
  std::string readFile() {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // OK without touching the controls, keeping what they showed.
  bool okWith(std::function<void(LaunchSettingsChoices&)> change = nullptr) {
    return Kestrel::runLaunchSettingsDialog(path.c_str(), variables, [&](LaunchSettingsChoices& c) {
      // Copied before the change is applied, so shown holds what the file gave and not what the
      // test then chose.
      shown = c;
      if (change) change(c);
      return true;
    });
  }

  std::filesystem::path dir;
  std::string path;
  Kestrel::GameSettingsVariables variables;
  // Starting values that an accepted dialog can't produce: languages run from 0 to 5, and the
  // texts read "unset". A test can thus tell an untouched variable from one set to its default.
  int language = -1;
  bool noMusic = false, showDialog = false, windowed = false;
  char host[1024] = "unset";
  char modDir[256] = "unset";
  LaunchSettingsChoices shown;
};

// The lines go by position: language, music, host, whether to show the dialog, mod folder,
// stretching, window mode. All seven values differ from the defaults, so a default can't pass for
// a value that was read.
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

  // Two of the game's variables are the reverse of the choices: music on clears noMusic, and
  // "don't show" clears showDialog.
  EXPECT_EQ(language, 4);
  EXPECT_FALSE(noMusic);
  EXPECT_FALSE(showDialog);
  EXPECT_STREQ(host, "lobby.example");
  EXPECT_STREQ(modDir, "mymod");
  EXPECT_TRUE(Kestrel::gUseStretchedVideoModes);
  EXPECT_FALSE(windowed);
  // Lines for choices that were not changed come back as they were.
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
  EXPECT_FALSE(
      Kestrel::runLaunchSettingsDialog(path.c_str(), variables, [](LaunchSettingsChoices& c) {
        // The choice is changed before the refusal, so a version that copied the choices out
        // regardless would be noticed.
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
  // The empty mod folder still takes up its line, the fifth. Leaving it out would move the video
  // settings up by one.
  EXPECT_EQ(readFile(),
            std::string("0 #LANGUAGE (0=english, 1 = french etc..)\r\n"
                        "1 #MUSIC (1 for on)\r\n") +
                LaunchSettingsFile::kDefaultServerHost +
                "\r\nSHOW_SETTINGS_DIALOG\r\n\r\nNO_STRETCHED_VIDEO\r\nFULLSCREEN_MODE\r\n");
  EXPECT_TRUE(showDialog);
  // An empty folder is copied too and replaces "unset".
  EXPECT_STREQ(modDir, "");
}

TEST_F(LaunchSettingsTest, FiveLinesComeBackAsSevenAndFurtherLinesAreDropped) {
  // Stops after the mod folder, so the two video lines take their defaults until the lambda sets
  // them. The short note after the language number is replaced by the standard one when written.
  writeFile("1 #LANGUAGE\r\n1 #MUSIC (1 for on)\r\nhost\r\nSHOW_SETTINGS_DIALOG\r\n\r\n");
  EXPECT_TRUE(okWith([](LaunchSettingsChoices& c) {
    c.stretched = true;
    c.windowed = true;
  }));
  EXPECT_EQ(readFile(),
            "1 #LANGUAGE (0=english, 1 = french etc..)\r\n1 #MUSIC (1 for on)\r\nhost\r\n"
            "SHOW_SETTINGS_DIALOG\r\n\r\nSTRETCHED_VIDEO\r\nWINDOWED_MODE\r\n");

  writeFile(std::string(kSevenLines) + "eighth\r\nninth line\r\n");
  EXPECT_TRUE(okWith());
  EXPECT_EQ(readFile(), kSevenLines);
}

// The file is read no further than seven lines of the longest length taken can reach; a line
// holding control bytes takes its default. Nothing else is kept, so nothing else is written.
TEST_F(LaunchSettingsTest, OnlySevenBoundedTextLinesAreReadAndWrittenBack) {
  // Good lines behind a first line of 100000 characters. That is past the most the reader takes in
  // for all seven lines, so this text is not reached and its "host" gives way to the default.
  std::string const tail = "1 #MUSIC (1 for on)\r\nhost\r\nNO_SETTINGS_DIALOG\r\nmod\r\n";
  struct Case {
    char const* name;
    std::string file;
    std::string host;
    std::string mod;
  } const cases[] = {
      {"a line past any bound first", std::string(100000, 'x') + "\r\n" + tail, "localhost", ""},
      {"control bytes in the host", "1\r\n1\r\nho\x01st\r\nSHOW_SETTINGS_DIALOG\r\nmod\r\n",
       "localhost", "mod"},
      {"a zero byte in the mod folder",
       "1\r\n1\r\nhost\r\nSHOW_SETTINGS_DIALOG\r\nm" + std::string(1, '\0') + "od\r\n", "host", ""},
      {"tabs and 8-bit text stay", "1\r\n1\r\nh\tost\r\nSHOW_SETTINGS_DIALOG\r\nm\xe9od\r\n",
       "h\tost", "m\xe9od"},
  };
  for (Case const& c : cases) {
    writeFile(c.file);
    LaunchSettingsFile file;
    ASSERT_TRUE(file.read(path)) << c.name;
    ASSERT_EQ(file.lines().size(), 7u) << c.name;
    EXPECT_EQ(file.choices().serverHost, c.host) << c.name;
    EXPECT_EQ(file.choices().modFolder, c.mod) << c.name;
  }

  // A megabyte of binary garbage after good lines never comes back.
  std::string garbage;
  // A fixed seed gives the same bytes in every run. The unsigned arithmetic wraps round, and the
  // top byte is used because the low bits of such a generator repeat quickly.
  unsigned state = 7;
  for (int i = 0; i < (1 << 20); ++i) {
    state = state * 1103515245u + 12345u;
    garbage += static_cast<char>(state >> 24);
  }
  writeFile(kSevenLines + garbage);
  EXPECT_TRUE(okWith());
  // Compared inside EXPECT_TRUE, so a failure doesn't print the megabyte as EXPECT_EQ would.
  EXPECT_TRUE(readFile() == kSevenLines);

  // A device that never ends (or a pipe) is no settings file: it is a missing one, and the
  // defaults stay.
  std::filesystem::remove(path);
  // The old file has to be removed first, as create_symlink throws if the name is taken.
  std::filesystem::create_symlink("/dev/zero", path);
  LaunchSettingsFile endless;
  EXPECT_FALSE(endless.read(path));
  EXPECT_EQ(endless.choices().serverHost, LaunchSettingsFile::kDefaultServerHost);
}

TEST_F(LaunchSettingsTest, QuotedValuesShowAndWriteBare) {
  // Quotes round a value are taken off and not written back. The space after SHOW_SETTINGS_DIALOG
  // makes the line differ from the exact text, so the box counts as checked and the line is
  // written as NO_SETTINGS_DIALOG.
  writeFile("0\r\n1\r\n\"quoted.host\"\r\nSHOW_SETTINGS_DIALOG \r\n\"my mod\"\r\nx\r\ny\r\n");
  EXPECT_TRUE(okWith());
  EXPECT_EQ(shown.serverHost, "quoted.host");
  EXPECT_EQ(shown.modFolder, "my mod");
  EXPECT_TRUE(shown.dontShowDialog);  // only the exact text leaves it unchecked
  std::string text = readFile();
  EXPECT_NE(text.find("\r\nquoted.host\r\nNO_SETTINGS_DIALOG\r\nmy mod\r\n"), std::string::npos)
      << text;
}

// A value that is out of range or too long is replaced as a whole, not cut short. 280 characters
// fit a line but not the 256-byte mod folder, so the folder becomes empty, while 255 fit with the
// terminating zero. An overlong host is still one line, so the folder after it is read from its
// proper place. A last line without a line end is not taken.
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
      {"long host", "1\r\n1\r\n" + std::string(1500, 'h') + "\r\n" + tail + "m\r\n", 1, defaultHost,
       "m"},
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
    // An empty file still reads successfully, unlike a missing one; its choices are simply the
    // defaults.
    ASSERT_TRUE(file.read(path)) << c.name;
    // Short files are filled up to seven lines, so code that goes by line position finds them all.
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
  // The pointers now lead to local arrays, which live until the dialog call below has returned.
  variables.serverHost = smallHost;
  variables.serverHostSize = sizeof(smallHost);
  variables.modDir = smallMod;
  variables.modDirSize = sizeof(smallMod);
  EXPECT_TRUE(okWith([](LaunchSettingsChoices& c) {
    // The host ends at its first line break when written. Otherwise "injected" would become a line
    // of its own and push the later settings down by one.
    c.serverHost = "a.long.host.name\r\ninjected";
    c.modFolder = "modfolder";
    c.language = 9;
  }));
  // Five characters and the terminating zero fill the 6-byte buffer, three and the zero the 4-byte
  // one. The file has no such limit and keeps both names whole.
  EXPECT_STREQ(smallHost, "a.lon");
  EXPECT_STREQ(smallMod, "mod");
  // Language 9 is outside the range, so the game gets 0.
  EXPECT_EQ(language, 0);
  std::string text = readFile();
  EXPECT_NE(text.find("\r\na.long.host.name\r\nSHOW_SETTINGS_DIALOG\r\nmodfolder\r\n"),
            std::string::npos)
      << text;
}

TEST_F(LaunchSettingsTest, UnwritableFileStillSetsTheGameAndReportsTheAssertion) {
  // The directory "missing" is not created, so opening the file for writing fails.
  path = (dir / "missing" / "settings.cfg").string();
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(okWith([](LaunchSettingsChoices& c) { c.language = 1; }));
  std::string log = ::testing::internal::GetCapturedStderr();
  // The game's variables are set whether or not the file could be written, and the dialog still
  // reports OK.
  EXPECT_EQ(language, 1);
  EXPECT_NE(log.find("file"), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The real dialog window on SDL's dummy driver, driven by events pushed before it runs. Events
// without a window go to the window being run, so a click lands on the dialog or, while they
// are open, on the credits.
class LaunchSettingsDialogTest : public LaunchSettingsTest {
 protected:
  using Dialog = Kestrel::LaunchSettingsDialog;

  void SetUp() override {
    LaunchSettingsTest::SetUp();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Starting the video system can queue events of its own; these are dropped so that the pushed
    // ones come first.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    // Quitting SDL also discards its event queue, so nothing carries over into the next test.
    SDL_Quit();
    LaunchSettingsTest::TearDown();
  }

  // SDL copies the event, so a local one will do. A result of 1 means queued, 0 that a filter
  // dropped it, and a negative one that the push failed.
  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static void button(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  // Both halves are needed, since a control acts when the button is released over it.
  static void click(Kestrel::DialogRect const& r) {
    button(true, r.centreX(), r.centreY());
    button(false, r.centreX(), r.centreY());
  }
  static void click(Dialog::Control control) { click(Dialog::rect(control)); }
  // Sends key-downs alone, with no releases between them.
  static void key(SDL_Keycode sym, Uint16 mod = 0, int times = 1) {
    for (int i = 0; i < times; ++i) push(shelltest::keyEvent(true, sym, mod));
  }
  static void type(std::string const& text) {
    // An SDL text event holds 32 bytes with its terminating zero, so longer text goes out in
    // pieces of 30. The cut counts bytes, so a two-byte letter must not lie across a multiple of
    // 30.
    for (size_t at = 0; at < text.size(); at += 30)
      push(shelltest::textEvent(text.substr(at, 30).c_str()));
  }
  static void closeWindow() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    push(e);
  }
  // Runs the dialog over the pushed events; a quit request behind them cancels a dialog that
  // they left open, so a test fails instead of waiting.
  bool run() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    bool ok = Kestrel::runLaunchSettingsDialog(path.c_str(), variables,
                                               &Kestrel::showSDLLaunchSettingsDialog);
    // When the dialog closes on its own, the added quit request is still queued. Left there, it
    // would cancel the next run in the same test at once.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return ok;
  }
};

TEST_F(LaunchSettingsDialogTest, TypedHostAndModFolderAreWrittenOnOK) {
  writeFile(kSevenLines);
  click(Dialog::kServerHostname);
  key(SDLK_BACKSPACE, 0, 13);  // "lobby.example"
  type("play.veltara.test");
  // Moves from the host field to the mod folder, the next in the focus order.
  key(SDLK_TAB);
  key(SDLK_BACKSPACE, 0, 5);  // "mymod"
  type("Mods/xy\xC3\xB1");
  key(SDLK_BACKSPACE, 0, 2);  // the last two characters, one of them two bytes long
  // Split in two because a hex escape takes in every hex digit that follows: with the "a" joined
  // on, it would be read as one number, A7A.
  type(
      "Fran\xC3\xA7"
      "ais");
  key(SDLK_RETURN);
  EXPECT_TRUE(run());

  EXPECT_STREQ(host, "play.veltara.test");
  EXPECT_STREQ(modDir,
               "Mods/xFran\xC3\xA7"
               "ais");
  // The values from here on were not touched in the dialog and come from the file; its music line
  // is 0, so noMusic is true.
  EXPECT_EQ(language, 2);
  EXPECT_TRUE(noMusic);
  EXPECT_FALSE(showDialog);
  EXPECT_TRUE(windowed);
  EXPECT_TRUE(Kestrel::gUseStretchedVideoModes);
  EXPECT_EQ(readFile(),
            "2 #LANGUAGE (0=english, 1 = french etc..)\r\n"
            "0 #MUSIC (1 for on)\r\n"
            "play.veltara.test\r\n"
            "NO_SETTINGS_DIALOG\r\n"
            "Mods/xFran\xC3\xA7"
            "ais\r\n"
            "STRETCHED_VIDEO\r\n"
            "WINDOWED_MODE\r\n");
}

TEST_F(LaunchSettingsDialogTest, EveryWayOfCancellingChangesNothing) {
  struct Case {
    char const* name;
    void (*cancel)();
  } const cases[] = {
      {"Cancel button", [] { click(Dialog::kCancelButton); }},
      {"Escape", [] { key(SDLK_ESCAPE); }},
      {"closing the window", [] { closeWindow(); }},
      {"a quit request", [] {}},  // the one run() adds
  };
  for (Case const& c : cases) {
    // The music box and the host are changed first, so each way of cancelling has something to
    // throw away. Had the box been taken over, noMusic would be true.
    click(Dialog::kPlayBackgroundMusic);
    click(Dialog::kServerHostname);
    type("changed");
    c.cancel();
    EXPECT_FALSE(run()) << c.name;
    EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
    EXPECT_EQ(language, -1) << c.name;
    EXPECT_STREQ(host, "unset") << c.name;
    EXPECT_FALSE(noMusic) << c.name;
  }
}

TEST_F(LaunchSettingsDialogTest, BoxesAndTheLanguageListChangeTheirLines) {
  writeFile(std::string(kSevenLines) + "eighth\r\n");
  // Pressed on a box but released outside it: nothing changes.
  Kestrel::DialogRect music = Dialog::rect(Dialog::kPlayBackgroundMusic);
  // If this counted as a click, the real click on the box below would switch it back, and the
  // music line would stay 0.
  button(true, music.centreX(), music.centreY());
  button(false, music.centreX(), music.y + music.h + 40);
  for (Dialog::Control box : {Dialog::kPlayBackgroundMusic, Dialog::kStretchedVideoModes,
                              Dialog::kWindowedMode, Dialog::kDontShowThisDialog})
    click(box);
  // The first click opens the list, and the item's rectangle is there to be clicked only while it
  // is open.
  click(Dialog::kLanguage);
  click(Dialog::languageItemRect(4));
  // An open list takes the next click alone: the click on OK only closes it.
  click(Dialog::kLanguage);
  click(Dialog::kOKButton);
  click(Dialog::kOKButton);
  EXPECT_TRUE(run());

  EXPECT_EQ(language, 4);
  EXPECT_FALSE(noMusic);
  EXPECT_TRUE(showDialog);
  EXPECT_FALSE(Kestrel::gUseStretchedVideoModes);
  EXPECT_FALSE(windowed);
  EXPECT_EQ(readFile(),
            "4 #LANGUAGE (0=english, 1 = french etc..)\r\n"
            "1 #MUSIC (1 for on)\r\n"
            "lobby.example\r\n"
            "SHOW_SETTINGS_DIALOG\r\n"
            "mymod\r\n"
            "NO_STRETCHED_VIDEO\r\n"
            "FULLSCREEN_MODE\r\n");
}

TEST_F(LaunchSettingsDialogTest, KeyboardAloneWorksAndOtherWindowsAreNotHeard) {
  // Escape and a Cancel click in another window (the game's) do not reach the dialog.
  SDL_Window* other = SDL_CreateWindow("other", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  ASSERT_NE(other, nullptr) << SDL_GetError();
  SDL_Event escape = shelltest::keyEvent(true, SDLK_ESCAPE);
  escape.key.windowID = SDL_GetWindowID(other);
  push(escape);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.windowID = escape.key.windowID;
  press.button.x = Dialog::rect(Dialog::kCancelButton).centreX();
  press.button.y = Dialog::rect(Dialog::kCancelButton).centreY();
  push(press);
  // The same event is reused as the release, so the other window gets a whole click at the place
  // of Cancel. If that or the Escape reached the dialog, run() would return false.
  press.type = SDL_MOUSEBUTTONUP;
  push(press);
  // The focus starts on the language chooser; Tab goes on to the music box, Shift-Tab back.
  key(SDLK_TAB);
  // Space switches the focused box. With no file the music starts on, so noMusic ends up true.
  key(SDLK_SPACE);
  type(" ");  // the space's text reaches no field
  key(SDLK_TAB, KMOD_LSHIFT);
  // From language 0, two down and one up give 1. Nine more would give 10, but the list ends at 5.
  key(SDLK_DOWN, 0, 2);
  key(SDLK_UP);
  key(SDLK_DOWN, 0, 9);           // stops at the last language
  key(SDLK_TAB, KMOD_LSHIFT, 4);  // back round to the mod folder
  type("kb");
  key(SDLK_KP_ENTER);
  EXPECT_TRUE(run());
  // The window goes before TearDown shuts SDL down.
  SDL_DestroyWindow(other);
  EXPECT_EQ(language, 5);
  EXPECT_TRUE(noMusic);
  EXPECT_STREQ(modDir, "kb");
  EXPECT_STREQ(host, LaunchSettingsFile::kDefaultServerHost);
}

TEST_F(LaunchSettingsDialogTest, OverlongEntriesStopAtTheGameBuffers) {
  click(Dialog::kServerHostname);
  key(SDLK_BACKSPACE, 0, 9);  // "localhost"
  // Longer than both the 1024-byte host buffer and a line the reader accepts. The smaller limit
  // wins, so 299 characters stay.
  type(std::string(1100, 'h'));
  click(Dialog::kScenarioFolder);
  type(std::string(250, 'm'));
  type("\xC3\xB1\xC3\xB1\xC3\xB1");  // a third two-byte letter would pass 255 bytes
  // 250 letters and two two-byte ones make 254 bytes. The x brings that to 255, the most a
  // 256-byte buffer holds beside its terminating zero, and the y is refused.
  type("xy");
  key(SDLK_RETURN);
  EXPECT_TRUE(run());

  std::string const longHost(299, 'h');  // the longest line the file's reader takes
  std::string const longMod = std::string(250, 'm') + "\xC3\xB1\xC3\xB1x";
  EXPECT_EQ(std::string(host), longHost);
  EXPECT_EQ(std::string(modDir), longMod);
  std::string text = readFile();
  EXPECT_NE(text.find("\r\n" + longHost + "\r\nSHOW_SETTINGS_DIALOG\r\n" + longMod + "\r\n"),
            std::string::npos);
  LaunchSettingsFile again;  // both read back at the next start
  ASSERT_TRUE(again.read(path));
  EXPECT_EQ(again.choices().serverHost, longHost);
  EXPECT_EQ(again.choices().modFolder, longMod);
}

TEST_F(LaunchSettingsDialogTest, CreditsRunOnTheirOwnAndReturnToTheDialog) {
  writeFile(kSevenLines);
  click(Dialog::kCreditsButton);
  // The credits' OK lies over the host field of the dialog: had the click reached the dialog,
  // the text after it would land in that field.
  Kestrel::DialogRect ok = Kestrel::CreditsDialog::okRect();
  // Makes sure that the two rectangles overlap. If the layout changed so that they didn't, the
  // click below would prove nothing about where it landed.
  ASSERT_TRUE(Dialog::rect(Dialog::kServerHostname).contains(ok.centreX(), ok.centreY()));
  click(ok);
  type("zz");
  // The file has music off, so noMusic comes out false only if the dialog hears clicks again once
  // the credits are closed.
  click(Dialog::kPlayBackgroundMusic);
  // Escape and closing leave the credits, not the dialog.
  click(Dialog::kCreditsButton);
  key(SDLK_ESCAPE);
  click(Dialog::kCreditsButton);
  closeWindow();
  // Gets through as OK only if the dialog is still open, so a true result shows that neither
  // Escape nor the close request before it cancelled the dialog.
  key(SDLK_RETURN);
  EXPECT_TRUE(run());
  EXPECT_STREQ(host, "lobby.example");
  EXPECT_FALSE(noMusic);
}

}  // namespace
