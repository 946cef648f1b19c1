// The page manager and the main menu: pages by number, the settle step, the back stack, the
// buttons of the main menu by table, and the road from the main menu to a started game.
#include <cstdio>
#include <cstring>

#include "WindowsCompat/Threads.h"
#include "WindowsCompat/WindowMessages.h"
#include "frontend/FrontEndEntry.h"
#include "frontend/FrontEndMain.h"
#include "frontend/FrontEndSinglePlayer.h"
#include "frontend/FrontEndVexnet.h"
#include "frontend/FrontendScenario.h"
#include "graphics/Btn.h"
#include "graphics/DropDown.h"
#include "graphics/Interface.h"
#include "graphics/Window.h"
#include "session/Global.h"
#include "session/Scheduler.h"
#include "session/StartUp.h"
#include "session/WorldLinks.h"
#include "tests/frontend/FrontEndFixture.h"

namespace {

using Pages = FrontEndTest;

// All six events return 3, so the result can't tell an event the new page swallows from one it
// acts on. The page number does: it stays at PAGE_MAIN for five keys and changes with the sixth.
TEST_F(Pages, ANewPageTakesItsFirstFiveEventsAndActsOnTheSixth) {
  gFrontEnd.Activate(PAGE_MAIN);
  ASSERT_TRUE(gFrontEnd.IsActive());
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Send(inputtest::Key('s')), 3) << "event " << i;
    EXPECT_EQ(Page(), PAGE_MAIN);
  }
  EXPECT_EQ(Send(inputtest::Key('s')), 3);
  EXPECT_EQ(Page(), PAGE_SINGLE);
  EXPECT_TRUE(gFrontEnd.IsActive());
  // The page that was left goes on the stack, not the one just opened. ASSERT ends the test on a
  // wrong count, so entry 0 is read only if it exists.
  ASSERT_EQ(gFrontEnd.GetStackCount(), 1);
  EXPECT_EQ(gFrontEnd.GetStack(0), PAGE_MAIN);
}

TEST_F(Pages, TheMainMenuButtonsLeadWhereTheirTableSays) {
  struct Case {
    int key;
    int page;  // the page shown after the key
  };
  // Four keys leave the main menu and push it, so they expect one stack entry. The last one stays
  // on the page and expects none.
  const Case cases[] = {{'t', PAGE_TUTORIAL},
                        {'s', PAGE_SINGLE},
                        {'c', PAGE_CREDITS},
                        {'m', PAGE_CONNECTION},
                        {'x', PAGE_MAIN}};
  for (const Case& c : cases) {
    // The stack must be empty again in each round, or the count would grow from 1 to 2. Starting
    // over on the main menu gives that. A restart on another page can keep the entries, as the
    // two-deep test below shows.
    gFrontEnd.Deactivate();
    gFrontEnd.Activate(PAGE_MAIN);
    // Without this step the key would count among the first five events and be swallowed, and no
    // row would leave the main menu.
    Settle();
    Send(inputtest::Key(c.key));
    EXPECT_EQ(Page(), c.page) << "key " << static_cast<char>(c.key);
    EXPECT_EQ(gFrontEnd.GetStackCount(), c.page == PAGE_MAIN ? 0 : 1);
  }
}

TEST_F(Pages, TheMainMenuButtonsAreCentredAndLabelled) {
  gFrontEnd.Activate(PAGE_MAIN);
  auto* menu = static_cast<CFrontEndMain*>(gFrontEnd.GetPage());
  const int ys[5] = {350, 390, 430, 470, 510};
  for (int i = 0; i < 5; ++i) {
    CVXBtn* button = menu->GetButton(i);
    // The middle of each button lies at x 512. A width of 200 gives 412, and so does 201, because
    // the division drops the half.
    EXPECT_EQ(button->GetX(), 512 - button->GetWidth() / 2);
    EXPECT_EQ(button->GetY(), ys[i]);
    EXPECT_FALSE(button->IsDisabled()) << i;
  }
  // The label is written into the button's own picture: its up frame holds black ink.
  CImageNode* picture = menu->GetButton(0)->GetImage();
  // Only the leftmost quarter of the picture is counted, less two columns at either side, so a
  // dark edge there is not taken for ink. In a picture 400 wide, x runs from 2 to 97.
  int ink = 0;
  for (int y = 0; y < picture->GetHeight(); ++y)
    for (int x = 2; x < picture->GetWidth() / 4 - 2; ++x)
      ink += picture->GetPixel16(x, y) == CVideo::TrueToHigh(0, 0, 0) ? 1 : 0;
  EXPECT_GT(ink, 10);
}

TEST_F(Pages, ExitPostsTheWindowsDestroyMessage) {
  gFrontEnd.Activate(PAGE_MAIN);
  Settle();
  // The queue is emptied first, so that the message found at the end is one the key has posted.
  // PM_REMOVE takes each message out; without it the loop would see the same one for ever.
  Windows::MSG message{};
  while (Windows::PeekMessageA(&message, nullptr, 0, 0, Windows::PM_REMOVE)) {
  }
  Send(inputtest::Key(14));
  // The key opens no other page. The wish to leave shows only as a message in the queue.
  EXPECT_EQ(Page(), PAGE_MAIN);
  ASSERT_TRUE(Windows::PeekMessageA(&message, nullptr, 0, 0, Windows::PM_REMOVE));
  EXPECT_EQ(message.message, Windows::WM_DESTROY);
}

TEST_F(Pages, BackReturnsThroughTheStack) {
  gFrontEnd.Activate(PAGE_MAIN);
  Settle();
  Send(inputtest::Key('s'));
  ASSERT_EQ(Page(), PAGE_SINGLE);
  auto* single = static_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
  // The single player page is new as well and swallows five events of its own, so it needs its own
  // settle step before the click.
  Settle();
  CVXBtn* back = single->GetBackButton();
  EXPECT_EQ(Click(back->GetX() + 10, back->GetY() + 10), 3);
  EXPECT_EQ(Page(), PAGE_MAIN);
  // Going back takes the entry off and does not push the page being left, otherwise the count
  // would still be 1.
  EXPECT_EQ(gFrontEnd.GetStackCount(), 0);
}

// Back from a page two deep returns to the page left last, then to the one before it.
TEST_F(Pages, BackFromTwoDeepReturnsOnePageAtATime) {
  gFrontEnd.Activate(PAGE_MAIN);
  // The stack is built by hand, main menu below and tutorial on top. Deactivate and Activate then
  // open the single player page without pushing anything, so Back finds exactly these two entries.
  gFrontEnd.Push(PAGE_MAIN);
  gFrontEnd.Push(PAGE_TUTORIAL);
  gFrontEnd.Deactivate();
  gFrontEnd.Activate(PAGE_SINGLE);
  Settle();
  auto* single = static_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
  CVXBtn* back = single->GetBackButton();
  EXPECT_EQ(Click(back->GetX() + 10, back->GetY() + 10), 3);
  EXPECT_EQ(Page(), PAGE_TUTORIAL);
  ASSERT_EQ(gFrontEnd.GetStackCount(), 1);
  EXPECT_EQ(gFrontEnd.GetStack(0), PAGE_MAIN);
  EXPECT_EQ(gFrontEnd.Pop(), PAGE_MAIN);
  // The first Pop took the last entry. A further one still gives a valid page, and the count stays
  // at 0 instead of going negative.
  EXPECT_EQ(gFrontEnd.Pop(), PAGE_MAIN) << "an empty stack goes back to the main menu";
  EXPECT_EQ(gFrontEnd.GetStackCount(), 0);
}

TEST_F(Pages, ALobbyPageWhoseDirectoryCannotBeReachedSaysSoAndStays) {
  auto ui = std::make_unique<CInterface>();
  // The global points to an object this test owns. It is set before the page opens, as the error
  // box lands in this interface's window list, and cleared at the end before the object goes.
  gpInterface = ui.get();
  // Nothing listens on the directory's port: the fetch fails at once.
  std::snprintf(SkaldName, sizeof SkaldName, "%s", "127.0.0.1");
  SkaldPort = 1;
  // Windows are counted against this starting value, so others that are already open do not
  // matter.
  const int before = CWindow::GetCount();
  gFrontEnd.Activate(PAGE_VEXNET);
  ASSERT_NE(gFrontEnd.GetPage(), nullptr);
  EXPECT_EQ(Page(), PAGE_TCPIP) << "the lobby page reports the TCP/IP page's number";
  auto* lobby = static_cast<CFrontEndVexnet*>(gFrontEnd.GetPage());
  while (lobby->IsConnecting()) Windows::Sleep(5);
  // The fetch is over when IsConnecting turns false, and the box is looked for after one more
  // tick.
  Tick();
  EXPECT_EQ(CWindow::GetCount(), before + 1) << "the box of the unreachable directory";
  EXPECT_EQ(lobby->GetChannels()->GetSize(), 1) << "the no-channel entry alone";
  // The key goes straight to the window list, not to the page, and closes the box there.
  EXPECT_EQ(ui->GetWindowList().Update(inputtest::Key(13).get()), 3);
  EXPECT_EQ(CWindow::GetCount(), before);
  gFrontEnd.Deactivate();
  SkaldPort = 0;
  gpInterface = nullptr;
}

TEST_F(Pages, NumbersWithoutAPageOpenNothing) {
  // For such a number the page pointer is null and the front end inactive, so a caller may test
  // either one.
  for (int page : {10, 15, -1}) {
    gFrontEnd.Activate(page);
    EXPECT_EQ(gFrontEnd.GetPage(), nullptr) << page;
    EXPECT_FALSE(gFrontEnd.IsActive()) << page;
  }
}

// Main menu, single player, the 1936 scenario, a country, start.
TEST_F(Pages, AGameStartsFromTheMainMenuAsAChosenCountry) {
  gFrontEnd.Activate(PAGE_MAIN);
  Settle();
  auto* menu = static_cast<CFrontEndMain*>(gFrontEnd.GetPage());
  CVXBtn* single = menu->GetButton(1);
  Click(single->GetX() + 20, single->GetY() + 10);
  ASSERT_EQ(Page(), PAGE_SINGLE);
  auto* page = static_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
  Settle();

  CFrontEndEntry* row = nullptr;
  // Entries of another type give null in the cast and are passed over. The match is on GetText,
  // the scenario's folder name, not on the title the player sees.
  for (auto it = page->GetScenarioList()->Head(); !it.IsNone(); it = it.Next())
    if (auto* entry = dynamic_cast<CFrontEndEntry*>(*it);
        std::strcmp(entry->GetText(), "1936") == 0)
      row = entry;
  ASSERT_NE(row, nullptr);
  EXPECT_STREQ(row->GetSecond(), "scenarios");
  EXPECT_STREQ(row->GetShownText(), "The Gathering Storm");
  Tick();
  page->Draw(DRAW_NORMAL);  // the list places its rows where they are drawn
  EXPECT_EQ(Click(row->GetX() + 20, row->GetY() + 4), 3);
  ASSERT_NE(page->GetPanel(), nullptr);
  // The path joins the row's second text and its first: "scenarios" and "1936".
  EXPECT_STREQ(page->GetScenario(), "scenarios\\1936");
  // Choosing a scenario does not choose a country. The selection stays at -1, and the start button
  // stays disabled with it.
  EXPECT_EQ(page->GetCountry(), -1);
  EXPECT_TRUE(page->GetStartButton()->IsDisabled());

  CFEShieldButton* shield = page->GetPanel()->GetShield(2);
  ASSERT_NE(shield, nullptr);
  Click(shield->GetX() + shield->GetWidth() / 2, shield->GetY() + shield->GetHeight() / 2);
  EXPECT_EQ(page->GetCountry(), 2);
  ASSERT_NE(page->GetInfo(), nullptr);
  // Read now, because the start closes the page. This number is the index into gCountryControl
  // below.
  const int country = shield->GetCountry();

  Tick();  // the start button wakes up
  CVXBtn* start = page->GetStartButton();
  EXPECT_FALSE(start->IsDisabled());
  EXPECT_EQ(Click(start->GetX() + 10, start->GetY() + 10), 3);
  EXPECT_FALSE(gFrontEnd.IsActive());
  EXPECT_EQ(gFrontEnd.GetPage(), nullptr);
  // The scenario's name is kept by the page manager, so it can still be read after the page is
  // gone.
  EXPECT_STREQ(gFrontEnd.GetScenarioName(), "scenarios\\1936");
  EXPECT_EQ(gFrontEnd.GetStackCount(), 0);
  EXPECT_EQ(gCountryControl[country], 1);
  EXPECT_EQ(gCountryControl[185], 4);
  // The frame reads the hand-over through the session's entries.
  ASSERT_NE(gWorldLinks.ChosenScenario, nullptr);
  EXPECT_STREQ(gWorldLinks.ChosenScenario(), "scenarios\\1936");
  EXPECT_FALSE(gWorldLinks.FrontEndActive());
}

TEST_F(Pages, StartIsRefusedWithoutACountryAndWhileTheOptionsAreOpen) {
  gFrontEnd.Activate(PAGE_SINGLE);
  auto* page = static_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
  Settle();
  CVXBtn* start = page->GetStartButton();
  Click(start->GetX() + 10, start->GetY() + 10);
  EXPECT_EQ(Page(), PAGE_SINGLE);
  CVXBtn* options = page->GetOptionsButton();
  Click(options->GetX() + 10, options->GetY() + 10);
  EXPECT_TRUE(page->IsOptionsOpen());
  // The button's state is read after a tick, just as in the test above, where it wakes up on one.
  Tick();
  EXPECT_TRUE(start->IsDisabled());
}

// Input posted as the window procedure posts it reaches the page through the interface manager.
TEST_F(Pages, InputPostedToTheSchedulerReachesThePagesThroughTheInterface) {
  auto ui = std::make_unique<CInterface>();
  gpInterface = ui.get();
  gFrontEnd.Activate(PAGE_MAIN);
  // release() gives the event up, so the lambda no longer deletes it. Each event is processed
  // before the next is posted, so the page sees them one by one.
  auto post = [](std::unique_ptr<CVXInputEvent> event) {
    PostInputEvent(event.release());
    gEventScheduler.ProcessInput();
  };
  // Five mouse moves serve as the settle step here, sent along the same road as the key. The 's'
  // is then the sixth event.
  for (int i = 0; i < 5; ++i) post(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 0, 0));
  post(inputtest::Key('s'));
  ASSERT_EQ(Page(), PAGE_SINGLE);
  auto* page = static_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
  for (int i = 0; i < 5; ++i) post(inputtest::Mouse(_CVXEVT_MOUSEMOVE_, 0, 0));
  CVXBtn* back = page->GetBackButton();
  // A click is two events, press and release, at the same point.
  post(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, back->GetX() + 10, back->GetY() + 10));
  post(inputtest::Mouse(_CVXEVT_MOUSELBUP_, back->GetX() + 10, back->GetY() + 10));
  EXPECT_EQ(Page(), PAGE_MAIN);
  EXPECT_EQ(gFrontEnd.GetStackCount(), 0);
  gpInterface = nullptr;
}

}  // namespace
