// The single-player page's options report and the tutorial page's chapters.
#include "frontend/FrontEndSinglePlayer.h"
#include "frontend/FrontendOptions.h"
#include "graphics/Btn.h"
#include "graphics/MenuBtn.h"
#include "graphics/NewListBox.h"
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

TEST_F(Tutorial, ChaptersStartTheirScenarioWithTheirCountry) {
  struct Case {
    int chapter;
    int country;
    const char* scenario;
  };
  for (const Case& c : {Case{1, 3, "Tutorial\\Chapter1"}, Case{6, 11, "Tutorial\\Chapter6"}}) {
    gFrontEnd.Deactivate();
    gFrontEnd.Activate(PAGE_TUTORIAL);
    auto* page = static_cast<CFrontEndTutorial*>(gFrontEnd.GetPage());
    page->Draw(DRAW_NORMAL);  // the chapters take their drawn places
    Settle();
    CVXGame::_nEndYear = 0;
    CVXBtn* button = page->GetChapter(c.chapter);
    Click(button->GetX() + 10, button->GetY() + 10);
    EXPECT_FALSE(gFrontEnd.IsActive()) << c.chapter;
    EXPECT_STREQ(gFrontEnd.GetScenarioName(), c.scenario);
    EXPECT_EQ(gCountryControl[c.country], 1);
    EXPECT_EQ(CVXGame::_nEndYear, 1948);
  }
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
