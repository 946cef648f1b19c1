// The single-player page's options report and the tutorial page's chapters.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/NotBuilt.h"
#include "frontend/FrontEndEntry.h"
#include "frontend/FrontEndSinglePlayer.h"
#include "frontend/FrontendOptions.h"
#include "frontend/FrontendScenario.h"
#include "graphics/Btn.h"
#include "graphics/MenuBtn.h"
#include "graphics/NewListBox.h"
#include "script/NewText.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "tests/frontend/FrontEndFixture.h"

namespace {

using SinglePlayer = FrontEndTest;
using Tutorial = FrontEndTest;

// Drives the single-player and tutorial pages as a player would. Each test activates a page on the
// shared gFrontEnd, casts the current page to its class, and clicks at a small offset from a
// control's own position. A tick or a draw must come before clicks on rows and chapters, because
// their positions hold only once they are laid out. Results are read back from the page and from
// global state such as gpSettings and gCountryControl.
TEST_F(SinglePlayer, ClosingTheOptionsReportsEachChangedValueOnce) {
  // The start value differs from choice 3 clicked below, so accepting has exactly one change to
  // report.
  gpSettings->Record().difficulty = 1;
  gFrontEnd.Activate(PAGE_SINGLE);
  auto* page = static_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
  Settle();
  CVXBtn* options = page->GetOptionsButton();
  Click(options->GetX() + 10, options->GetY() + 10);
  ASSERT_TRUE(page->IsOptionsOpen());
  Tick();  // the rows take their places
  COptionEntry* difficulty = page->GetOptions()->GetRow(0);
  Click(difficulty->GetX() + 4, difficulty->GetY() + 2);
  ASSERT_TRUE(difficulty->IsChosen());
  CVXMenuBtn* choice = difficulty->GetChoice(3);
  Click(choice->GetX() + 4, choice->GetY() + 4);
  // The row holds the new value at once; the settings record is compared only after Accept has
  // closed the options.
  EXPECT_EQ(difficulty->GetValue(), 3);
  CVXBtn* accept = page->GetAcceptButton();
  Click(accept->GetX() + 10, accept->GetY() + 10);
  EXPECT_FALSE(page->IsOptionsOpen());
  EXPECT_EQ(gpSettings->Record().difficulty, 3);
  // This must stop the test on failure, since the next line dereferences the head of the list.
  ASSERT_EQ(page->GetMessages()->GetSize(), 1);
  auto* line = static_cast<CNewListBoxString*>(*page->GetMessages()->Head());
  EXPECT_EQ(std::string(line->GetFullText()), "Difficulty is now Hard");
  EXPECT_EQ(line->_Colour, CVideo::TrueToHigh(0, 255, 0));

  // Opened and accepted again without a change: no new line.
  Click(options->GetX() + 10, options->GetY() + 10);
  // Difficulty is 3 both on opening and on accepting this time, so the list keeps its single line.
  Click(accept->GetX() + 10, accept->GetY() + 10);
  EXPECT_EQ(page->GetMessages()->GetSize(), 1);
}

// A saved game chosen on the page goes on with the country it was saved for: its shield is
// pressed and its information shown; the other shields stay.
TEST_F(SinglePlayer, ASavedGameChoosesTheCountryItWasSavedFor) {
  // The process id keeps test programs running at the same time out of each other's folder.
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("veltara-saved-" + std::to_string(::getpid()));
  std::filesystem::remove_all(home);
  const char* previous = std::getenv("XDG_DATA_HOME");
  // The text is copied because setenv may invalidate the pointer from getenv; afterwards that
  // pointer is only tested for null.
  const std::string kept = previous ? previous : "";
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  std::ifstream in("scenarios/1936.vxg", std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), {}};
  const size_t panel = text.find("panel = ");
  ASSERT_NE(panel, std::string::npos);
  // The replaced length stops just before the newline, so the line break stays and the next entry
  // keeps its own line.
  text.replace(panel, text.find('\n', panel) - panel, "saved = GER");
  // "header = {\n" is 11 characters long, so the new entry becomes the first line inside the
  // block.
  text.insert(text.find("header = {\n") + 11, "    saved = yes\n");
  std::filesystem::create_directories(home / "Veltara2" / "save games");
  // The unnamed stream closes at the end of this statement, so the whole file is on disk before
  // the page is activated.
  std::ofstream(home / "Veltara2" / "save games" / "resume.vxg", std::ios::binary) << text;

  gFrontEnd.Activate(PAGE_SINGLE);
  auto* page = static_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
  Settle();
  ASSERT_EQ(page->GetSavedList()->GetSize(), 1);
  auto* row = static_cast<CFrontEndEntry*>(*page->GetSavedList()->Head());
  // GER in the file comes back as country 3, the number the tutorial test below also uses for
  // Germany.
  EXPECT_EQ(row->GetCountry(), 3);
  Tick();
  page->Draw(DRAW_NORMAL);  // the list places its rows where they are drawn
  Click(row->GetX() + 20, row->GetY() + 4);
  ASSERT_NE(page->GetPanel(), nullptr);
  CVXScenarioInformation* header = page->GetPanel()->GetHeader();
  ASSERT_NE(header, nullptr);
  ASSERT_GE(page->GetCountry(), 0);
  // GetCountry gives a position in the header's nation order, not a country number, so it is
  // looked up before comparing with 3.
  EXPECT_EQ(header->m_NationOrder[page->GetCountry()], 3);
  EXPECT_EQ(page->GetPanel()->GetSelected(), page->GetCountry());
  const int other = page->GetCountry() == 0 ? 1 : 0;
  EXPECT_FALSE(page->GetPanel()->GetShield(other)->IsGreyed()) << "the other shields stay";
  gFrontEnd.Deactivate();
  // A variable that was not set before is removed again, not left as an empty text.
  if (previous)
    ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(home);
}

// A chapter button starts its chapter's scenario for the chapter's country: Japan in the sixth,
// Germany in the others; Back returns to the main menu.
TEST_F(Tutorial, AChapterStartsItsScenarioForItsCountry) {
  // One chapter from each side of the country choice: chapter 1 must set entry 3 and chapter 6
  // entry 11.
  for (int chapter : {1, 6}) {
    // Cleared in each round, so a 1 found below comes from this chapter's click and not from the
    // round before.
    ClearCountryControl();
    gFrontEnd.Activate(PAGE_TUTORIAL);
    auto* page = static_cast<CFrontEndTutorial*>(gFrontEnd.GetPage());
    page->Draw(DRAW_NORMAL);  // the chapters take their drawn places
    Settle();
    CVXBtn* button = page->GetChapter(chapter);
    Click(button->GetX() + 10, button->GetY() + 10);
    EXPECT_FALSE(gFrontEnd.IsActive()) << chapter;
    EXPECT_STREQ(gFrontEnd.GetScenarioName(),
                 ("Tutorial\\Chapter" + std::to_string(chapter)).c_str());
    EXPECT_EQ(gCountryControl[chapter == 6 ? 11 : 3], 1) << chapter;
  }
  gFrontEnd.Activate(PAGE_TUTORIAL);
  auto* page = static_cast<CFrontEndTutorial*>(gFrontEnd.GetPage());
  page->Draw(DRAW_NORMAL);
  Settle();
  // The Back button is numbered after the six chapters.
  CVXBtn* back = page->GetChapter(7);
  Click(back->GetX() + 10, back->GetY() + 10);
  EXPECT_EQ(Page(), PAGE_MAIN);
}

// The chapter buttons, read from the top of the page, are chapters 1 to 6 in order.
TEST_F(Tutorial, TheChaptersReadInOrderFromTheTop) {
  gFrontEnd.Activate(PAGE_TUTORIAL);
  auto* page = static_cast<CFrontEndTutorial*>(gFrontEnd.GetPage());
  page->Draw(DRAW_NORMAL);
  std::vector<std::pair<int, std::string>> shown;
  for (int n = 1; n <= 6; ++n)
    shown.push_back({page->GetChapter(n)->GetY(),
                     TextStrings.GetString(("FETUTORIAL_" + std::to_string(n)).c_str())});
  // Pairs sort by their first member, the Y position, so the labels end up in the order they are
  // read down the page.
  std::sort(shown.begin(), shown.end());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(shown[i].second, "Chapter " + std::to_string(i + 1));
}

// With the box pressed, chapters 2 to 4 are disabled while 1, 5 and 6 stay usable. A click on
// disabled chapter 3 must leave the page where it is, and button 7 must still lead to the main
// menu.
TEST_F(Tutorial, TheCheckBoxTurnsChaptersTwoToFourOffAndTheLastButtonGoesBack) {
  gFrontEnd.Activate(PAGE_TUTORIAL);
  auto* page = static_cast<CFrontEndTutorial*>(gFrontEnd.GetPage());
  page->Draw(DRAW_NORMAL);
  Settle();
  CVXBtn* check = page->GetCheckBox();
  Click(check->GetX() + 2, check->GetY() + 2);
  ASSERT_TRUE(check->isDown());
  Tick();
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(page->GetChapter(n)->IsDisabled(), n >= 2 && n <= 4) << n;
  CVXBtn* third = page->GetChapter(3);
  Click(third->GetX() + 10, third->GetY() + 10);
  EXPECT_EQ(Page(), PAGE_TUTORIAL);
  CVXBtn* back = page->GetChapter(7);
  Click(back->GetX() + 10, back->GetY() + 10);
  EXPECT_EQ(Page(), PAGE_MAIN);
}

}  // namespace
