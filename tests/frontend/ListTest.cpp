// File lists and their rows: which files are listed, how a row looks and where it takes clicks,
// and a damaged scenario that is left out without ending the program.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/File.h"
#include "frontend/FrontEndEntry.h"
#include "frontend/FrontEndSinglePlayer.h"
#include "frontend/FrontendScenario.h"
#include "graphics/Btn.h"
#include "tests/frontend/FrontEndFixture.h"

namespace {

// Gives each test an empty folder of its own as the current one, so that relative paths such as
// "scenarios" mean what the test wrote there and not the generated data, which stays reachable
// through _root.
class Lists : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    // The process id keeps test programs running side by side apart; what an earlier process of
    // the same id left is removed first.
    folder = std::filesystem::temp_directory_path() /
             ("veltara-frontend-lists-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "scenarios");
    // Moved only after the base set-up, which reads its texts and fonts from the data folder.
    std::filesystem::current_path(folder);
  }
  void TearDown() override {
    // Leave the folder before deleting it: the process must not stand in a removed directory when
    // the base class cleans up.
    std::filesystem::current_path(_root);
    std::filesystem::remove_all(folder);
    FrontEndTest::TearDown();
  }
  // Creates no folders, so the parent must exist. The temporary stream closes at the end of the
  // statement, so the text is on disk before a list reads it.
  static void Write(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  // The file names as the rows keep them, in list order. The unchecked cast holds only for lists
  // filled by GetDir.
  static std::vector<std::string> Rows(CFEListBox& list) {
    std::vector<std::string> rows;
    for (auto it = list.Head(); !it.IsNone(); it = it.Next())
      rows.push_back(static_cast<CFrontEndEntry*>(*it)->GetText());
    return rows;
  }
  std::filesystem::path folder;
};

// Of eight entries two are listed: "a.b.vxg" becomes "a", cut at its first dot, while the
// upper-case extension, the hidden file, the folder and the link are all passed over.
TEST_F(Lists, OnlyRegularFilesEndingInTheExtensionAreListedByName) {
  Write("scenarios/1936.vxg", "name = \"Storm\"\n");
  Write("scenarios/old.vxg.bak", "name = \"Old\"\n");
  Write("scenarios/test.VXG", "name = \"Upper\"\n");
  Write("scenarios/a.b.vxg", "name = \"Dotted\"\n");
  Write("scenarios/.hidden.vxg", "name = \"Hidden\"\n");
  std::filesystem::create_directories("scenarios/folder.vxg");
  Write("outside.vxg", "name = \"Outside\"\n");
  // The full path as target, since a relative one would be resolved from inside "scenarios".
  std::filesystem::create_symlink(folder / "outside.vxg", "scenarios/link.vxg");
  CFEListBox list(200, 350);
  EXPECT_EQ(list.GetDir("scenarios", "vxg", true), 1);
  ASSERT_EQ(Rows(list), (std::vector<std::string>{"1936", "a"}));
  auto* first = static_cast<CFrontEndEntry*>(*list.Head());
  EXPECT_STREQ(first->GetSecond(), "scenarios");
  // With names asked for, the row shows the name from the file, but its own text stays "1936".
  EXPECT_STREQ(first->GetShownText(), "Storm");
  // Without names the row shows its file name, and without "saved" or "panel" the plain flag.
  CFEListBox saved(200, 214);
  saved.GetDir("scenarios", "vxg", false);
  ASSERT_FALSE(saved.IsEmpty());
  auto* plain = static_cast<CFrontEndEntry*>(*saved.Head());
  EXPECT_STREQ(plain->GetShownText(), "1936");
  EXPECT_TRUE(plain->IsFlagShown());
  EXPECT_EQ(plain->GetPlate(), nullptr);
}

TEST_F(Lists, AMissingFolderGivesAnEmptyList) {
  const char* data = std::getenv("XDG_DATA_HOME");
  // Copied at once, because setenv may invalidate the pointer getenv gave.
  const std::string saved = data ? data : "";
  ::setenv("XDG_DATA_HOME", (folder / "user").c_str(), 1);
  CFEListBox list(200, 214);
  // The result is 1 even with nothing to list, so only IsEmpty tells.
  EXPECT_EQ(list.GetDir("scenarios\\save games", "vxg", false), 1);
  EXPECT_TRUE(list.IsEmpty());
  ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

// Saved games are the user's: they are listed from the user's folder, not the data folder.
TEST_F(Lists, SavedGamesAreListedFromTheUsersFolder) {
  const char* data = std::getenv("XDG_DATA_HOME");
  const std::string saved = data ? data : "";
  ::setenv("XDG_DATA_HOME", (folder / "user").c_str(), 1);
  std::filesystem::create_directories("scenarios/save games");
  Write("scenarios/save games/stray.vxg", "name = \"Stray\"\n");
  // Nothing in the test makes the user's folder; the write relies on DataFilePath having done so.
  Write(DataFilePath("scenarios\\save games\\mine.vxg"), "name = \"Mine\"\n");
  EXPECT_EQ((folder / "user/Veltara2/save games/mine.vxg").string(),
            DataFilePath("scenarios\\save games\\mine.vxg"));
  CFEListBox list(200, 214);
  EXPECT_EQ(list.GetDir("scenarios\\save games", "vxg", false), 1);
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"mine"}));
  ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST_F(Lists, ADamagedScenarioIsLeftOutAndTheRestListed) {
  Write("scenarios/bad.vxg", "country = { capital = 1 }\n");
  Write("scenarios/good.vxg", "name = \"Good\"\n");
  CFEListBox list(200, 350);
  EXPECT_EQ(list.GetDir("scenarios", "vxg", true), 1);
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"good"}));
}

TEST_F(Lists, APanelPictureGivesAPlateAndASavedCountryItsFlag) {
  // No panel.bmp is put in the folder, and a plate is expected all the same.
  Write("scenarios/panel.vxg", "name = \"P\"\npanel = \"gfx\\\\panel.bmp\"\n");
  Write("scenarios/saved.vxg", "name = \"S\"\nsaved = GER\n");
  std::filesystem::create_directories("gfx/map/flags");
  std::filesystem::copy_file(_root / "gfx/map/flags/flag_GER.bmp", "gfx/map/flags/flag_GER.bmp");
  // A flag shows through the flag palette, which the game cannot do without.
  std::filesystem::create_directories("gfx/palette");
  std::filesystem::copy_file(_root / "gfx/palette/flag palette.bmp",
                             "gfx/palette/flag palette.bmp");
  CFEListBox list(200, 350);
  list.GetDir("scenarios", "vxg", true);
  ASSERT_EQ(list.GetSize(), 2);
  // Rows come by name, so "panel" is first and "saved" second.
  auto it = list.Head();
  auto* panel = static_cast<CFrontEndEntry*>(*it);
  auto* saved = static_cast<CFrontEndEntry*>(*it.Next());
  EXPECT_NE(panel->GetPlate(), nullptr);
  EXPECT_TRUE(panel->IsCentred());
  EXPECT_FALSE(saved->IsCentred());
  EXPECT_TRUE(saved->IsFlagShown());
  EXPECT_STREQ(saved->GetPicture()->GetFileName(), "gfx\\map\\flags\\flag_GER.bmp");
  EXPECT_EQ(saved->GetPicture()->GetTotalFrames(), 25);
}

TEST_F(Lists, ARowTakesClicksOnItsWidthAndTwentyPixelsMore) {
  CFrontEndEntry row(SmallFont.GetHeight() ? &SmallFont : nullptr, "Row", " ", 0);
  row.MoveTo(40, 80);
  const int height = row.GetHeight();
  struct Case {
    int x, y;
    bool selects;
  };
  // Both edges count: x from 40 to 40 + 174 + 20 = 234 selects, 39 and 235 do not; y runs from 80
  // to 80 + height.
  const Case cases[] = {
      {40, 80, true},          {40 + 174 + 20, 80, true},    {40 + 174 + 21, 80, false},
      {40, 80 + height, true}, {40, 80 + height + 1, false}, {39, 80, false}};
  for (const Case& c : cases) {
    // Cleared each time, or an earlier hit would pass for a later one.
    row.SetChosen(false);
    row.Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, c.x, c.y).get());
    EXPECT_EQ(row.IsChosen(), c.selects) << c.x << "," << c.y;
  }
}

TEST_F(Lists, ALongFileNameIsCutToThePathsRoom) {
  // The page needs the data folder's files, so this test steps back into it.
  std::filesystem::current_path(_root);
  gFrontEnd.Activate(PAGE_SINGLE);
  auto* page = static_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
  const std::string name(400, 'x');
  CFrontEndEntry row(name.c_str(), "scenarios", "", 0);
  page->ChooseFile(&row);
  // The 400 letters alone exceed the room; 255 characters of the path are kept.
  EXPECT_EQ(std::string(page->GetScenario()).size(), 255u);
  ASSERT_NE(page->GetPanel(), nullptr);
  EXPECT_EQ(page->GetPanel()->GetCount(), 0);  // no such file: no countries, and the page goes on
  std::filesystem::current_path(folder);
}

}  // namespace
