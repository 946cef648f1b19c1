// The single-player page's options report and the tutorial page's chapters.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/NotBuilt.h"
#include "frontend/FrontEndSinglePlayer.h"
#include "frontend/FrontendOptions.h"
#include "graphics/Btn.h"
#include "graphics/MenuBtn.h"
#include "graphics/NewListBox.h"
#include "script/NewText.h"
#include "session/Game.h"
#include "session/Global.h"
#include "tests/frontend/FrontEndFixture.h"

namespace {

using SinglePlayer = FrontEndTest;
using Tutorial = FrontEndTest;

TEST_F(SinglePlayer, ClosingTheOptionsReportsEachChangedValueOnce) {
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
  EXPECT_EQ(difficulty->GetValue(), 3);
  CVXBtn* accept = page->GetAcceptButton();
  Click(accept->GetX() + 10, accept->GetY() + 10);
  EXPECT_FALSE(page->IsOptionsOpen());
  EXPECT_EQ(gpSettings->Record().difficulty, 3);
  ASSERT_EQ(page->GetMessages()->GetSize(), 1);
  auto* line = static_cast<CNewListBoxString*>(*page->GetMessages()->Head());
  EXPECT_EQ(std::string(line->GetFullText()), "Difficulty is now Hard");
  EXPECT_EQ(line->_Colour, CVideo::TrueToHigh(0, 255, 0));

  // Opened and accepted again without a change: no new line.
  Click(options->GetX() + 10, options->GetY() + 10);
  Click(accept->GetX() + 10, accept->GetY() + 10);
  EXPECT_EQ(page->GetMessages()->GetSize(), 1);
}

// Until the tutorial's own player exists a chapter cannot be played: a click on one starts no
// game; the page says why and stays usable.
TEST_F(Tutorial, AChapterThatCannotStartSaysSoAndThePageStays) {
  ResetNotBuiltReports();
  ClearCountryControl();
  gFrontEnd.Activate(PAGE_TUTORIAL);
  auto* page = static_cast<CFrontEndTutorial*>(gFrontEnd.GetPage());
  page->Draw(DRAW_NORMAL);  // the chapters take their drawn places
  Settle();
  EXPECT_FALSE(page->IsShowingNotBuilt());
  CVXBtn* first = page->GetChapter(1);
  Click(first->GetX() + 10, first->GetY() + 10);
  EXPECT_TRUE(gFrontEnd.IsActive());
  EXPECT_EQ(Page(), PAGE_TUTORIAL);
  EXPECT_TRUE(page->IsShowingNotBuilt());
  EXPECT_EQ(std::string(TextStrings.GetString("TUTORIAL_NOT_BUILT")).find("UNKNOWN"),
            std::string::npos);
  EXPECT_TRUE(NotBuiltReported("CVXTutorial (the tutorial's player)"));
  for (int country = 1; country < COUNTRY_COUNT; ++country)
    EXPECT_NE(gCountryControl[country], 1) << country;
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
  std::sort(shown.begin(), shown.end());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(shown[i].second, "Chapter " + std::to_string(i + 1));
}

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
