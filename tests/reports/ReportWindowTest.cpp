// The report window: its pages, page turning by buttons, keys and the chooser, where the player
// opens it, and the history page it is given.
#include "graphics/ButtonDB.h"
#include "graphics/DropDown.h"
#include "graphics/InterfaceButton.h"
#include "mapview/Player.h"
#include "reports/HistoryPage.h"
#include "tests/reports/ReportsFixture.h"

namespace {

// Drives the player's own report with the mouse and key events a window gets in play, then checks
// the page it stands on, whether it is shown and what Update returns. The fixture hands over a
// report already set up but not shown, so tests that need it open call Show or go through the
// player. Whether it is shown is a static flag shared by all tests, which the fixture clears after
// each one.
class ReportWindowTest : public ReportsTest {};

TEST_F(ReportWindowTest, TheReportHoldsItsTwentyTwoPagesInPageOrder) {
  const char* titles[EYR_PAGE_COUNT] = {
      "EYR_VPCOUNTRY", "EYR_VPPROVS",    "EYRPROVINCE",    "EYRRESOURCE",   "EYRCONVOY",
      "EYRLANDVAL",    "EYRNAVYVAL",     "EYRAIRVAL",      "EYRARMIES_ST",  "EYRFLEETS_ST",
      "EYRAIR_ST",     "EYRARMYLEADERS", "EYRNAVYLEADERS", "EYRAIRLEADERS", "EYRARMIES",
      "EYRFLEETS",     "EYRAIR",         "EYRCOMARMIES",   "EYRCOMNAVIES",  "EYRCOMAIR",
      "EYRSUNKPAGE",   "EYRHISTORY"};
  for (int n = 0; n < EYR_PAGE_COUNT; ++n) {
    CVXPage* page = report->GetPage(n);
    ASSERT_NE(page, nullptr) << n;
    EXPECT_EQ(page->GetPageNumber(), n);
    EXPECT_STREQ(page->GetName(), TextStrings.GetString(titles[n]));
  }
  // Pages count from 0, so the page count itself is the first index past the end and gives null.
  EXPECT_EQ(report->GetPage(EYR_PAGE_COUNT), nullptr);
  EXPECT_EQ(report->GetChooser()->GetSize(), EYR_PAGE_COUNT);
  EXPECT_FALSE(CVXEndOfYearReport::_isShown);
  EXPECT_EQ(CVXEndOfYearReport::_pCountry, player);
}

TEST_F(ReportWindowTest, TheButtonsAndArrowKeysTurnPagesWithinTheReport) {
  report->Show();
  report->Draw(DRAW_NORMAL);  // the buttons take their places
  CVXBtn* back = report->GetBackButton();
  CVXBtn* forward = report->GetForwardButton();
  auto click = [&](CVXBtn* button) {
    // Reads the button's place at each click, which is why the Draw above must come first; the
    // point is mid-width, 5 below the top edge.
    const int x = button->GetX() + button->GetWidth() / 2, y = button->GetY() + 5;
    CInput::_ClippedPos = CPoint{x, y};
    report->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, x, y).get());
    report->Update(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, x, y).get());
    report->Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, x, y).get());
  };
  // With no page before 0, a click on back must leave the report there.
  click(back);
  EXPECT_EQ(report->GetCurrentPage(), 0);
  EXPECT_TRUE(back->IsDisabled());
  click(forward);
  EXPECT_EQ(report->GetCurrentPage(), 1);
  EXPECT_TRUE(CVXEndOfYearReport::_isShown);
  // Key 4 turns forward and key 3 back: from page 1 to 2, then to 1 again.
  report->Update(inputtest::Key(4).get());
  EXPECT_EQ(report->GetCurrentPage(), 2);
  report->Update(inputtest::Key(3).get());
  EXPECT_EQ(report->GetCurrentPage(), 1);
  report->SetPage(EYR_HISTORY);
  report->Update(inputtest::Key(4).get());
  EXPECT_EQ(report->GetCurrentPage(), EYR_HISTORY);
  EXPECT_TRUE(forward->IsDisabled());
  EXPECT_EQ(report->GetChooser()->GetInt(), EYR_HISTORY);
}

TEST_F(ReportWindowTest, TheReportTakesTheMouseAndKeysThatWouldReachTheMapUnderIt) {
  // While hidden the report answers a mouse move with 0; once shown, it answers 3.
  EXPECT_EQ(report->Update(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 500, 600).get()), 0);
  report->Show();
  report->SetPage(EYR_HISTORY);
  for (CVXEvtType type : {_CVXEVT_MOUSEMOVE_, _CVXEVT_MOUSELBUP_, _CVXEVT_MOUSELBDOWN_})
    EXPECT_EQ(report->Update(inputtest::Mouse(type, 1000, 760).get()), 3) << type;
  EXPECT_EQ(report->Update(inputtest::Key('q').get()), 3);
  CVXGenericEvent year(_CVXEVT_EYR_ADD_ANOTHER_YEAR_, ALLID);
  report->Hide();
  // The year event gets 3 even from a hidden report, unlike the mouse move above.
  EXPECT_EQ(report->Update(&year), 3);
}

TEST_F(ReportWindowTest, TheSummaryStateShowsTheReportAndLeavingItHidesIt) {
  player->SwitchState(PS_SUMMARY);
  EXPECT_TRUE(CVXEndOfYearReport::_isShown);
  player->SwitchState(PS_PROVINCE);
  EXPECT_FALSE(CVXEndOfYearReport::_isShown);
}

TEST_F(ReportWindowTest, TheReportPageButtonShowsTheReportOnItsPage) {
  CVXInterfaceBaseBtn* button = player->GetButtonDB()->GetButton(55);
  ASSERT_NE(button, nullptr);
  player->HandleButtonPressed(55);
  EXPECT_TRUE(CVXEndOfYearReport::_isShown);
  // The expected page is read from the button's data, so no page number is fixed here.
  EXPECT_EQ(report->GetCurrentPage(), button->GetData());
}

TEST_F(ReportWindowTest, HistoryLinesArriveOnlyWhileAGameRunsAndStayOverShowings) {
  CVXEYRHistoryPage* history = report->GetHistoryPage();
  ASSERT_NE(history, nullptr);
  // Counts are taken relative to this one; with 4 lines before, the new line has index 4 and the
  // count becomes 5.
  const int before = history->GetLineCount();
  report->AddHistory("The first line");
  EXPECT_EQ(history->GetLineCount(), before + 1);
  EXPECT_STREQ(history->GetLine(before), "The first line");
  CVXGame::_inGame = 0;
  report->AddHistory("Not in a game");
  // The flag is static, so it is set back before the checks, where a failure could not leave it at
  // 0.
  CVXGame::_inGame = 1;
  EXPECT_EQ(history->GetLineCount(), before + 1);
  report->SetPage(EYR_HISTORY);
  // Setting the same page again must not add its lines a second time.
  report->SetPage(EYR_HISTORY);
  EXPECT_EQ(history->GetLineCount(), before + 1);
  // A logged message reaches the player's report through the same call.
  ASSERT_EQ(PlayerReport(), report);
}

}  // namespace
