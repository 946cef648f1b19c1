// The scenario panel of the 1936 scenario, the options panel and the end-of-game panel.
#include <cstring>
#include <string>

#include "core/Identity.h"
#include "country/CountryDB.h"
#include "frontend/FrontEndWinner.h"
#include "frontend/FrontendOptions.h"
#include "frontend/FrontendScenario.h"
#include "graphics/Btn.h"
#include "graphics/MenuBtn.h"
#include "graphics/font.h"
#include "history/GameEvent.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"
#include "tests/frontend/FrontEndFixture.h"

namespace {

using Panels = FrontEndTest;

// Ten countries fill the row at full size; with no second group there is no versus picture.
TEST_F(Panels, The1936ScenarioShowsTenShieldsInOneRow) {
  CFrontendScenario panel("scenarios\\1936");
  ASSERT_EQ(panel.GetCount(), 10);
  for (int i = 0; i < 10; ++i) {
    // Shields stand 72 pixels apart: the first at 288, the last at 288 + 72 * 9 = 936.
    EXPECT_EQ(panel.GetShield(i)->GetX(), 288 + 72 * i) << i;
    EXPECT_EQ(panel.GetShield(i)->GetY(), 80);
    EXPECT_EQ(panel.GetShield(i)->GetScale(), 0);
  }
  EXPECT_EQ(panel.GetVersus(), nullptr);
  EXPECT_EQ(panel.GetSelected(), -1);
}

// The history text of each playable country names the country as the player reads it.
TEST_F(Panels, EachCountrysHistoryNamesTheCountry) {
  CFrontendScenario panel("scenarios\\1936");
  CVXScenarioInformation* header = panel.GetHeader();
  ASSERT_NE(header, nullptr);
  for (int i = 0; i < panel.GetCount(); ++i) {
    // The order table turns a position into a country number, and the header finds the nation by
    // that number. Its text is then looked up by key.
    const int id = header->m_NationOrder[i];
    const CVXSelectableNation* nation = header->GetNation(id);
    ASSERT_NE(nation, nullptr);
    const std::string text = TextStrings.GetString(nation->m_DescKey);
    const std::string name = CCountryDB::IDToName(id), tag = CCountryDB::IDToTag(id);
    EXPECT_NE(text.find(name), std::string::npos) << tag << ": " << text;
    // The tag counts only as a separate word. The spaces added at both ends let a tag that opens
    // or closes the text be found too, while the same letters inside a longer word do not match.
    EXPECT_EQ((" " + text + " ").find(" " + tag + " "), std::string::npos) << text;
  }
}

TEST_F(Panels, SelectionFollowsTheShields) {
  CFrontendScenario panel("scenarios\\1936");
  CFEShieldButton* shield = panel.GetShield(3);
  // SetSelected takes a country number, while GetSelected gives back a position in the row. That
  // is why the country of shield 3 goes in and 3 comes out.
  panel.SetSelected(shield->GetCountry());
  EXPECT_EQ(panel.GetSelected(), 3);
  EXPECT_TRUE(shield->isDown());
  // No shield has this country. The call then clears the selection and lets the earlier shield up,
  // rather than keeping the old choice.
  panel.SetSelected(999);
  EXPECT_EQ(panel.GetSelected(), -1);
  EXPECT_TRUE(shield->isUp());
}

TEST_F(Panels, AChangedCountryTakesItsPositionsShield) {
  CFrontendScenario panel("scenarios\\1936");
  const int old = panel.GetShield(2)->GetCountry();
  // Country 1 is taken, or 2 if the last shield already holds 1.
  const int replacement = panel.GetShield(9)->GetCountry() == 1 ? 2 : 1;
  // The new country comes first, the one it replaces second.
  panel.ChangeCountry(replacement, old);
  EXPECT_EQ(CurrentCountries[2], replacement);
  EXPECT_EQ(panel.GetShield(2)->GetCountry(), replacement);
  // The shield keeps its place in the row, 288 + 144 = 432, though its country is another.
  EXPECT_EQ(panel.GetShield(2)->GetX(), 288 + 2 * 72);
  EXPECT_EQ(gWorldLinks.CurrentCountry(2), replacement);
  // A new panel starts the table afresh.
  CFrontendScenario again("scenarios\\1936");
  // The table is global and shared by both panels, and building the second one resets it. The
  // entry reads 0 then, not the number of the scenario's own country.
  EXPECT_EQ(CurrentCountries[2], 0);
}

TEST_F(Panels, ARightClickOnAShieldOfAFreeScenarioChangesItsCountryThroughAnEvent) {
  CFrontendScenario panel("scenarios\\1936");
  // Every selectable country of the 1936 scenario has a shield; one more may take a place.
  panel.GetHeader()->m_Selectable.AddTail(5);
  CFEShieldButton* shield = panel.GetShield(2);
  const int old = shield->GetCountry();
  const int x = shield->GetX() + shield->GetWidth() / 2,
            y = shield->GetY() + shield->GetHeight() / 2;
  EXPECT_EQ(panel.Update(inputtest::Mouse(_CVXEVT_MOUSERBUP_, x, y).get()), 3);
  CVXCountryChangeMenu* menu = panel.GetChangeMenu();
  ASSERT_NE(menu, nullptr);
  // The replaced country first, then the selectable countries that no shield shows.
  CNewListBox* list = menu->GetList();
  // The second row is read further down, so the list must have at least two.
  ASSERT_GE(list->GetSize(), 2);
  EXPECT_EQ(static_cast<CVXNewCountryEntry*>(*list->Head())->GetCountry(), old);
  // The walk starts behind the head, because the head is the old country and shield 2 still shows
  // it.
  for (auto it = list->Head().Next(); !it.IsNone(); it = it.Next())
    for (int i = 0; i < panel.GetCount(); ++i)
      EXPECT_NE(static_cast<CVXNewCountryEntry*>(*it)->GetCountry(),
                panel.GetShield(i)->GetCountry());
  auto* second = static_cast<CVXNewCountryEntry*>(*list->Head().Next());
  const int chosen = second->GetCountry();
  // The entry's position is read for the click below, so the list must first be drawn and then get
  // a tick.
  panel.Draw(DRAW_NORMAL);
  panel.Update(inputtest::Tick().get());  // the rows take their places
  EXPECT_EQ(
      panel.Update(
          inputtest::Mouse(_CVXEVT_MOUSELBUP_, second->GetX() + 30, second->GetY() + 5).get()),
      3);
  EXPECT_EQ(panel.GetChangeMenu(), nullptr);
  // The change travels as an event; the panel applies it when the event comes back.
  auto* change = dynamic_cast<CVXTwoCountryEvent*>(gEventScheduler.Peek());
  // The cast gives null for an event of another type, and also when there was none, so this check
  // covers both.
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->GetType(), static_cast<unsigned>(_CVXEVT_FRONTEND_COUNTRY_CHANGE_));
  // In the block, otherCountry is the new country and country the one being replaced. Swapping
  // them would turn the change round.
  EXPECT_EQ(static_cast<int>(change->GetBlock()->otherCountry), chosen);
  EXPECT_EQ(static_cast<int>(change->GetBlock()->country), old);
  // The test hands the event to the panel itself, and then the table and the shield take the new
  // country.
  EXPECT_EQ(panel.Update(change), 3);
  EXPECT_EQ(CurrentCountries[2], chosen);
  EXPECT_EQ(panel.GetShield(2)->GetCountry(), chosen);
}

TEST_F(Panels, TheOptionRowsShowTheRecordAndAcceptWritesIt) {
  gpSettings->Record().gameSpeed = 7;
  gpSettings->Record().difficulty = 1;
  CVXBtn back("gfx\\interface\\frontend\\btn_frontend.bmp", 0, 0);
  CVXBtn accept("gfx\\interface\\frontend\\btn_frontend.bmp", 0, 0);
  // The panel gets the addresses of both buttons, so they are declared before it and outlive it.
  // Both are made at x 0, and Init moves them to their places.
  CFrontendOptions options(&back, &accept);
  options.Init();
  ASSERT_NE(options.GetRow(5), nullptr);
  EXPECT_EQ(options.GetRow(0)->GetValue(), 1);
  EXPECT_EQ(options.GetRow(2)->GetValue(), 4);  // speed 7 shows as the last choice
  EXPECT_EQ(accept.GetX(), 396);
  EXPECT_EQ(back.GetX(), 760);
  EXPECT_EQ(options.Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, 400, 365).get()), 1);
  // The row holds a choice, not the speed itself; the record is the choice plus 2. Speed 7 is
  // beyond the last choice, 4, so accepting writes 4 + 2 = 6.
  EXPECT_EQ(gpSettings->Record().gameSpeed, 6);
  EXPECT_EQ(gpSettings->Record().difficulty, 1);
}

// Each row's label ends before its value, which is printed 158 pixels right of the row.
TEST_F(Panels, TheOptionLabelsEndBeforeTheirValues) {
  CVXBtn back("gfx\\interface\\frontend\\btn_frontend.bmp", 0, 0);
  CVXBtn accept("gfx\\interface\\frontend\\btn_frontend.bmp", 0, 0);
  CFrontendOptions options(&back, &accept);
  options.Init();
  CFont* bold = CFrontEndPageBase::Font("gfx\\fonts\\eurostilecond14bold.bmp");
  ASSERT_NE(bold, nullptr);
  // The rows end at the first null, so a row added to the panel is checked as well.
  for (int i = 0; options.GetRow(i) != nullptr; ++i) {
    const char* label = options.GetRow(i)->GetText();
    // Six pixels stay free between label and value: a label 152 wide still passes, one of 153 does
    // not.
    EXPECT_LE(bold->Length(label) + 6, 158) << label;
  }
}

TEST_F(Panels, AScenarioThatFixesOptionsLocksTheirRows) {
  auto* header = new CVXScenarioInformation;
  header->m_OptionMode = 1;
  header->m_Difficulty = 2;
  header->m_GameSpeed = 1;
  // The old pointer is kept and put back before the header is deleted, so the global does not
  // point to freed memory after the test.
  CVXScenarioInformation* previous = gGlobal.m_pScenarioInformation;
  gGlobal.m_pScenarioInformation = header;
  CVXBtn back("gfx\\interface\\frontend\\btn_frontend.bmp", 0, 0);
  CVXBtn accept("gfx\\interface\\frontend\\btn_frontend.bmp", 0, 0);
  CFrontendOptions options(&back, &accept);
  options.Init();
  // With option mode 1, Init itself writes the header's values to the record, without a click on
  // accept.
  EXPECT_EQ(gpSettings->Record().difficulty, 2);
  // The header holds the speed as a choice, so 1 becomes 1 + 2 = 3 in the record. Difficulty is
  // taken over as it is.
  EXPECT_EQ(gpSettings->Record().gameSpeed, 3);
  // Rows 0 and 2, whose values the header fixes, are locked. Row 1 stays open.
  EXPECT_FALSE(options.GetRow(0)->IsEnabled());
  EXPECT_TRUE(options.GetRow(1)->IsEnabled());
  EXPECT_FALSE(options.GetRow(2)->IsEnabled());
  gGlobal.m_pScenarioInformation = previous;
  delete header;
}

TEST_F(Panels, ScoreBarsFillByTheirShareAndPicturesFollowTheEnd) {
  struct Fill {
    int score, total, percent;
  };
  // The share is cut down to a whole percent, so 1 of 3 gives 33. It is held between 0 and 100:
  // 150 of 100 gives 100, and -5 gives 0. A total of 0 gives 0 instead of a division by zero.
  for (const Fill& f :
       {Fill{50, 200, 25}, Fill{150, 100, 100}, Fill{-5, 100, 0}, Fill{7, 0, 0}, Fill{1, 3, 33}})
    EXPECT_EQ(CFEEndGame::FillPercent(f.score, f.total), f.percent) << f.score << "/" << f.total;
  EXPECT_STREQ(CFEEndGame::PictureFor(0), "gfx/interface/frontend/endgame_quit.bmp");
  EXPECT_STREQ(CFEEndGame::PictureFor(1), "gfx/interface/frontend/endgame_quit.bmp");
  EXPECT_STREQ(CFEEndGame::PictureFor(4), "gfx/interface/frontend/endgame_axis.bmp");
  EXPECT_STREQ(CFEEndGame::PictureFor(5), "gfx/interface/frontend/endgame_allies.bmp");
  EXPECT_STREQ(CFEEndGame::PictureFor(8), "gfx/interface/frontend/endgame_comintern.bmp");
  EXPECT_STREQ(CFEEndGame::PictureFor(2), "");
}

// The end panel shows the historical event that ended the game, with its country's shield; a
// winner that names no event leaves the panel without one.
TEST_F(Panels, TheEndPanelShowsTheEventThatEndedTheGame) {
  // The identity tables are set up before the event is made and cleaned up after it is deleted.
  CIdentity::TotalInit(NOID, 0);
  auto* event = new CVXGameEvent;
  event->Init(4711);
  std::strcpy(event->m_Title, "The war ends");
  std::strcpy(event->m_Description, "Peace at last");
  event->m_Country = 3;
  // The winner's number matches the one given to Init above, which is how the panel finds the
  // event. It must be set before the panel is built.
  gGlobal.m_WinnerID = CVXID(ID_GAMEEVENT, 4711);
  {
    // The inner block ends the panel's life before the winner changes and before the event is
    // deleted.
    CFEEndGame panel(3);
    EXPECT_TRUE(panel.HasEvent());
    EXPECT_STREQ(panel.GetEventName(), "The war ends");
  }
  // No event was made with this number, so the panel has to cope with a lookup that finds nothing.
  gGlobal.m_WinnerID = CVXID(ID_GAMEEVENT, 4712);
  {
    CFEEndGame panel(3);
    EXPECT_FALSE(panel.HasEvent());
  }
  // The winner is reset, so that later tests do not see an event that is gone.
  gGlobal.m_WinnerID = NOID;
  delete event;
  CIdentity::TotalCleanup();
}

TEST_F(Panels, TheWinnerPageGoesToTheMainMenuOnReturn) {
  gFrontEnd.Activate(PAGE_WINNER);
  auto* page = static_cast<CFrontEndWinner*>(gFrontEnd.GetPage());
  ASSERT_NE(page, nullptr);
  // The text is set before Init, and the page is drawn once before any input reaches it.
  page->SetText("You won");
  page->Init(3);
  page->Draw(DRAW_NORMAL);
  // The return key would otherwise be swallowed among the page's first five events.
  Settle();
  Send(inputtest::Key(13));
  EXPECT_EQ(Page(), PAGE_MAIN);
}

TEST_F(Panels, TheTutorialChaptersReadAsTutorialsWithTheirCountries) {
  for (const char* chapter : {"Tutorial\\Chapter1", "Tutorial\\Chapter6"}) {
    CFrontendScenario panel(chapter);
    ASSERT_NE(panel.GetHeader(), nullptr) << chapter;
    EXPECT_TRUE(panel.GetHeader()->m_Tutorial) << chapter;
    // Both headers must know both countries, whichever chapter is loaded, so the two lookups run
    // for each one.
    EXPECT_NE(panel.GetHeader()->GetNation(3), nullptr);   // the first chapters' country
    EXPECT_NE(panel.GetHeader()->GetNation(11), nullptr);  // the sixth chapter's
  }
}

}  // namespace
