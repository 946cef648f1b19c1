// The screens tool on the generated data folder: the game runs headless, its front end is driven
// by clicks posted to its window, and the game's own screenshots of the main menu, the
// single-player page and the first frame of the game show those pages, not a flat frame; the
// map pictures show the map; the player's screen shows the top bar, then a selected army and the
// pause button's menu; an ordered army reaches its province; the game saved, the message settings
// and the quit question show, the game ends and the saved game loads with the top bar it had;
// the side-bar windows of the lists, provinces, the sea, the force pool and deployment, the
// leader, a division, its kills, the summary with each page of the report, the combat list and a
// battle show.
// Asked for help, the tool tells its usage and ends well.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> bytes;  // 24-bit rows, bottom row first, padded to 4 bytes
  uint32_t At(int x, int y) const {
    const size_t row = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    const size_t at = 54 + row * static_cast<size_t>(height - 1 - y) + static_cast<size_t>(x) * 3;
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16;
  }
  int Colours(int left, int top, int right, int bottom) const {
    std::set<uint32_t> seen;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) seen.insert(At(x, y));
    return static_cast<int>(seen.size());
  }
};

int32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                              static_cast<uint32_t>(b[at + 3]) << 24);
}

Picture Read(const std::filesystem::path& file) {
  Picture picture;
  std::ifstream in(file, std::ios::binary);
  picture.bytes.assign(std::istreambuf_iterator<char>(in), {});
  if (picture.bytes.size() < 54 || picture.bytes[0] != 'B' || picture.bytes[1] != 'M') return {};
  picture.width = Le32(picture.bytes, 18);
  picture.height = Le32(picture.bytes, 22);
  return picture;
}

// One run of the tool for every check: the game's own files would be shared by parallel runs.
TEST(Screens, TheToolShowsTheMainMenuTheSinglePlayerPageAndTheGame) {
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("veltara-screens-" + std::to_string(::getpid()));
  std::filesystem::remove_all(out);
  // A saved game of the user's own: the tool keeps to folders of its own, lists only the game it
  // saves and leaves this one alone.
  const std::filesystem::path home = out.string() + "-home";
  std::filesystem::remove_all(home);
  const std::filesystem::path decoy = home / "Veltara2" / "save games" / "decoy.vxg";
  std::filesystem::create_directories(decoy.parent_path());
  std::ofstream(decoy) << "name = \"decoy\"\n";
  // Settings and caches of its own too: the other front-end tests of this program share one
  // settings folder, and the pages now save their options on the way out.
  const std::filesystem::path log = out.string() + "-screens.log";
  const std::string command = "XDG_DATA_HOME='" + home.string() + "' XDG_CONFIG_HOME='" +
                              (home / "config").string() + "' XDG_CACHE_HOME='" +
                              (home / "cache").string() + "' '" + VELTARA_SCREENS + "' --out '" +
                              out.string() + "' > '" + log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream said(log);
  const std::string told{std::istreambuf_iterator<char>(said), {}};
  std::filesystem::remove(log);
  ASSERT_EQ(status, 0) << told.substr(told.size() > 4000 ? told.size() - 4000 : 0);
  std::ifstream kept(decoy);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "name = \"decoy\"\n");
  std::filesystem::remove_all(home);
  for (const char* name : {"menu.bmp", "single.bmp", "start.bmp"}) {
    const Picture picture = Read(out / name);
    EXPECT_EQ(picture.width, 1024) << name;
    EXPECT_EQ(picture.height, 768) << name;
    ASSERT_EQ(picture.bytes.size(), 54u + 1024u * 3u * 768u) << name;
  }

  const Picture menu = Read(out / "menu.bmp");
  // The background is a ramp from top to bottom.
  EXPECT_NE(menu.At(20, 100), menu.At(20, 700));
  // Each of the five buttons holds its label: ink on the body, where a flat button has one colour.
  for (int y : {350, 390, 430, 470, 510}) EXPECT_GE(menu.Colours(412, y + 4, 612, y + 28), 2) << y;
  // Left of the buttons (216 wide, centred) lies their shadow, darker than the background beside
  // it.
  EXPECT_LT(menu.At(400, 360) & 0xFF, menu.At(300, 360) & 0xFF);

  const Picture single = Read(out / "single.bmp");
  EXPECT_GE(single.Colours(288, 80, 860, 150), 12);   // the shields with their names
  EXPECT_GE(single.Colours(296, 184, 552, 440), 3);   // the chosen country's picture
  EXPECT_GE(single.Colours(40, 80, 240, 200), 4);     // the scenario list's row
  EXPECT_GE(single.Colours(540, 700, 1010, 736), 4);  // options, back and start

  const Picture start = Read(out / "start.bmp");
  EXPECT_GE(start.Colours(0, 0, 1024, 768), 4);

  // The map at each zoom level and in three colour modes: the provinces fill the map window in
  // several shades, each level shows another section, each mode other colours, and the minimap
  // at (8, 664) shows the world with the white frame of the section.
  const char* maps[] = {"map-zoom0.bmp",  "map-zoom1.bmp",  "map-zoom2.bmp",  "map-zoom3.bmp",
                        "map-mode-0.bmp", "map-mode-1.bmp", "map-mode-14.bmp"};
  std::vector<Picture> shown;
  for (const char* name : maps) {
    shown.push_back(Read(out / name));
    const Picture& map = shown.back();
    ASSERT_EQ(map.bytes.size(), 54u + 1024u * 3u * 768u) << name;
    EXPECT_GE(map.Colours(256, 68, 1024, 768), 3) << name;
    EXPECT_GE(map.Colours(8, 664, 242, 754), 3) << name;
    int white = 0;
    for (int y = 664; y < 754; ++y)
      for (int x = 8; x < 242; ++x) white += (map.At(x, y) & 0xF8F8F8) == 0xF8F8F8;  // 16-bit white
    EXPECT_GE(white, 8) << name << ": the frame on the minimap";
  }
  auto differ = [](const Picture& a, const Picture& b) {
    int n = 0;
    for (int y = 68; y < 768; y += 4)
      for (int x = 256; x < 1024; x += 4) n += a.At(x, y) != b.At(x, y);
    return n;
  };
  EXPECT_GT(differ(shown[0], shown[3]), 100) << "zoom 0 and zoom 3 show the same";
  EXPECT_GT(differ(shown[4], shown[5]), 100) << "political and terrain modes look alike";
  EXPECT_GT(differ(shown[5], shown[6]), 100) << "terrain and region modes look alike";

  // The player's screen: the top bar's figures (an icon and a number each, from x 200 on) and
  // its buttons; then the same with the right-click menu open, which covers part of the map.
  const Picture player = Read(out / "player.bmp");
  const Picture open = Read(out / "player-menu.bmp");
  ASSERT_EQ(player.bytes.size(), 54u + 1024u * 3u * 768u);
  ASSERT_EQ(open.bytes.size(), player.bytes.size());
  for (int x = 200; x < 900; x += 72) EXPECT_GE(player.Colours(x, 2, x + 70, 24), 3) << x;
  EXPECT_GE(player.Colours(380, 24, 1010, 44), 4);  // technology, production, politics, summary
  EXPECT_GT(differ(player, open), 20) << "the menu is not on the screen";
  // The map stands on the player's army in the middle of the map window; the click selected it,
  // so its selection marks show around it (left of the tool tip that the pointer resting on the
  // army opens in the first picture).
  auto differIn = [](const Picture& a, const Picture& b, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += a.At(x, y) != b.At(x, y);
    return n;
  };
  EXPECT_GE(differIn(player, open, 520, 350, 660, 430), 40) << "the selected army looks the same";
  // The menu opens under the pointer on the pause button beside the date, at the top right.
  EXPECT_GE(differIn(player, open, 800, 70, 990, 180), 2000) << "no menu under the pause button";

  // The order: the selected army's arrow crosses the map.
  const Picture order = Read(out / "order.bmp");
  const Picture saved = Read(out / "saved.bmp");
  const Picture messages = Read(out / "messages.bmp");
  const Picture quit = Read(out / "quit.bmp");
  const Picture loaded = Read(out / "loaded.bmp");
  for (const Picture* picture : {&order, &saved, &messages, &quit, &loaded})
    ASSERT_EQ(picture->bytes.size(), 54u + 1024u * 3u * 768u);
  // The quit question stands over the map, its buttons inside it; the rest is the saved game's
  // screen.
  EXPECT_GE(differIn(saved, quit, 380, 170, 680, 290), 20000) << "no question over the map";
  EXPECT_EQ(differIn(saved, quit, 256, 400, 1024, 660), 0);
  // The message settings: a chosen message shows its four choices beside their labels, 30
  // pixels into the options box (centred on the screen, 352 by 480), not at the screen's edge.
  const int sx = (1024 - 352) / 2, sy = (768 - 480) / 2;
  for (int row : {337, 354, 371, 388}) {
    EXPECT_GE(messages.Colours(sx + 30, sy + row, sx + 46, sy + row + 16), 2) << row;
    EXPECT_EQ(differIn(saved, messages, 0, sy + row, 16, sy + row + 16), 0) << row;
  }
  // The loaded game shows the top bar of the saved one: the same numbers of the stocks,
  // manpower, nuclear weapons and dissent (their text, red or green, is the brightest ink), and
  // the date beside the pause button.
  int figures = 0;
  for (int y = 2; y < 24; ++y)
    for (int x = 200; x < 824; ++x) {
      auto ink = [&](const Picture& p) {
        const uint32_t c = p.At(x, y);
        return std::max({c & 0xFF, (c >> 8) & 0xFF, c >> 16}) >= 200;
      };
      figures += ink(saved) != ink(loaded);
    }
  EXPECT_EQ(figures, 0) << "the figures differ after loading";
  EXPECT_EQ(differIn(saved, loaded, 790, 44, 944, 62), 0) << "the date differs after loading";

  // The side-bar windows reached through the lists, the rows and the war: each fills the side
  // bar below the top bar with a window of its own, unlike the one before it.
  const char* windows[] = {
      "province-list.bmp", "province.bmp",    "sea.bmp",        "army-list.bmp",  "fleet-list.bmp",
      "air-list.bmp",      "force-pool.bmp",  "deployment.bmp", "leader.bmp",     "division.bmp",
      "kills.bmp",         "combat-list.bmp", "battle.bmp",     "bombardment.bmp"};
  std::vector<Picture> bars;
  for (const char* name : windows) {
    bars.push_back(Read(out / name));
    ASSERT_EQ(bars.back().bytes.size(), 54u + 1024u * 3u * 768u) << name;
    EXPECT_GE(bars.back().Colours(0, 96, 256, 640), 6) << name;
    if (bars.size() > 1) {
      EXPECT_GT(differIn(bars[bars.size() - 2], bars.back(), 0, 96, 256, 640), 500) << name;
    }
  }
  // The summary is the report over the map and the side bar, its first page first; every page
  // turned to draws a picture of its own.
  const Picture summary = Read(out / "summary.bmp");
  ASSERT_EQ(summary.bytes.size(), 54u + 1024u * 3u * 768u);
  EXPECT_GE(summary.Colours(8, 96, 1016, 700), 3);
  std::vector<Picture> pages;
  for (int n = 0; n <= 21; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "report-%02d.bmp", n);
    pages.push_back(Read(out / name));
    ASSERT_EQ(pages.back().bytes.size(), 54u + 1024u * 3u * 768u) << name;
    if (n > 0) {
      EXPECT_GT(differIn(pages[n - 1], pages[n], 0, 88, 1024, 740), 200) << name;
    }
  }
  EXPECT_EQ(differIn(summary, pages[0], 0, 0, 1024, 768), 0);
  // The top bar's windows and their dialogs, in the tour's order: each covers the middle of
  // the screen with a window of its own, unlike the one before it (the detail page adds its
  // panel below the technology tree).
  const char* government[] = {
      "production-order.bmp", "production.bmp", "convoy.bmp",      "convoy-create.bmp",
      "politics.bmp",         "ministers.bmp",  "declare-war.bmp", "peace.bmp",
      "negotiations.bmp",     "trade.bmp",      "technology.bmp",  "tech-tree.bmp",
      "tech-detail.bmp"};
  std::vector<Picture> shots;
  for (const char* name : government) {
    shots.push_back(Read(out / name));
    ASSERT_EQ(shots.back().bytes.size(), 54u + 1024u * 3u * 768u) << name;
    EXPECT_GE(shots.back().Colours(100, 100, 920, 690), 8) << name;
    if (shots.size() > 1) {
      EXPECT_GT(differIn(shots[shots.size() - 2], shots.back(), 100, 100, 920, 690), 2000) << name;
    }
  }
  std::filesystem::remove_all(out);
}

// --help prints the usage on the standard output and ends with 0; an unknown argument prints it
// on the error output and ends with 2.
TEST(Screens, HelpPrintsTheUsageAndEndsWell) {
  auto run = [](const char* arguments, std::string& output) {
    const std::string command = std::string("'") + VELTARA_SCREENS + "' " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[256];
    output.clear();
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string output;
  EXPECT_EQ(run("--help", output), 0);
  EXPECT_EQ(output.rfind("usage: screens [--out DIR] [--session] [--scenario NAME]\n", 0), 0u)
      << output;
  EXPECT_EQ(run("--what 2>/dev/null", output), 2);
  EXPECT_TRUE(output.empty()) << output;
}

}  // namespace
