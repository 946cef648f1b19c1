// The start, end and information boxes: their texts in parts, the goals list, the layout drawn
// off-screen, and what closing each one sends.
#include <gtest/gtest.h>

#include "WindowsCompat/TextCopy.h"
#include "country/Country.h"
#include "graphics/GenericButton.h"
#include "history/GameEvent.h"
#include "history/GameEventServer.h"
#include "messages/Hints.h"
#include "messages/ScenarioBoxes.h"
#include "politics/Alliance.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"
#include "tests/messages/MessagesFixture.h"
#include "tests/multiplayer/OpenSession.h"
#include "tests/script/ScriptTestSupport.h"
#include "tests/session/QuietSession.h"

// The global game queue, which the goals test points at a list of its own while it constructs a
// country.
extern CVXObjectList* gpGameQ;

namespace {

// Gives the boxes a known end date and an empty event queue, so that a test can count exactly what
// closing a box sends.
class ScenarioBoxTest : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    // GetEndDate() returns a reference, so these lines change the game's own end date, which
    // LastDay() and the boxes then read.
    CVXGame::GetEndDate() = CDate{};
    CVXGame::GetEndDate().year = 1948;
    CVXGame::GetEndDate().month = 0;
    CVXGame::GetEndDate().day = 1;
    gEventScheduler.Erase();
  }
  void TearDown() override {
    // This and the network pointer may refer to locals of the test that has just ended, so they
    // are cleared before the base TearDown runs.
    gGlobal.m_pScenarioInformation = nullptr;
    gEventScheduler.Erase();
    gpEventNetwork = nullptr;
    MessagesTest::TearDown();
  }
  // Joins the text lines of each part into one string and skips entries of other kinds. An empty
  // part reads "-", which keeps its place visible in a comparison.
  static std::vector<std::string> Parts(const CScenarioBox& box) {
    std::vector<std::string> parts;
    for (int n = 0; n < CScenarioBox::kParts; ++n) {
      std::string joined;
      CNewListBox* part = box.GetPart(n);
      for (auto it = part->Head(); !it.IsNone(); it = it.Next())
        if (auto* line = dynamic_cast<CNewListBoxString*>(*it)) joined += line->GetFullText();
      parts.push_back(joined.empty() ? "-" : joined);
    }
    return parts;
  }
  // The boxes name the day before the end date, so the expected text is the end date less 24
  // hours, written by the same locale routine.
  static std::string LastDay() {
    CDate last = CVXGame::GetEndDate();
    last.AddHours(-24);
    char text[256];
    ConvertToLocaleTime(text, last);
    return text;
  }
  // Hits the middle of the button through the interface and returns the result of the release.
  int ClickButton(CScenarioBox* box) {
    CVXGenericButton* button = box->GetButton();
    return Click(button->GetX() + button->GetWidth() / 2, button->GetY() + button->GetHeight() / 2);
  }
};

TEST_F(ScenarioBoxTest, StartBoxTextStopsAtTheFirstEmptyPart) {
  Put("STANDARDGAME_HEADER", "head");
  Put("STANDARDGAME_1", "one");
  Put("STANDARDGAME_2", "");
  Put("STANDARDGAME_3", "three");
  Put("STANDARDGAME_4", "four");
  Put("SCENARIO_STANDSUP_INFO1", "ends %s");
  auto* box = new CStartupBox(18);
  box->SetText("STANDARDGAME");
  box->InitBox();
  // The empty STANDARDGAME_2 ends the text, so "three" and "four" are never read. The closing line
  // with the date takes the first free place, index 2.
  EXPECT_EQ(Parts(*box), (std::vector<std::string>{"head", "one", "ends " + LastDay(), "-", "-",
                                                   "-", "-", "-"}));
  // Part 3 takes capitals.
  Put("STANDARDGAME_2", "two");
  Put("STANDARDGAME_3", "three");
  auto* second = new CStartupBox(18);
  second->SetText("STANDARDGAME");
  second->InitBox();
  EXPECT_EQ(Parts(*second)[3], "THREE");
  // With all four texts filled, the header and texts occupy indices 0 to 4 and the closing line
  // moves on to 5.
  EXPECT_EQ(Parts(*second)[5], "ends " + LastDay());
}

TEST_F(ScenarioBoxTest, InformationBoxFillsTheDateOnlyWithItsFifthPart) {
  Put("STANDARDGAME_INFO_HEADER", "head %s");
  Put("STANDARDGAME_INFO_1", "one");
  Put("STANDARDGAME_INFO_2", "");
  auto* box = new CInfoBox(18);
  box->SetText("STANDARDGAME_INFO");
  box->InitBox();
  // The text stops at the empty second part, so the fifth is never reached and the %s stays in the
  // header as written.
  EXPECT_EQ(Parts(*box)[0], "head %s");
  Put("STANDARDGAME_INFO_2", "2");
  Put("STANDARDGAME_INFO_3", "3");
  Put("STANDARDGAME_INFO_4", "4");
  Put("STANDARDGAME_INFO_5", "5");
  auto* full = new CInfoBox(18);
  full->SetText("STANDARDGAME_INFO");
  full->InitBox();
  EXPECT_EQ(Parts(*full)[0], "head " + LastDay());
  EXPECT_EQ(Parts(*full)[5], "5");
  // Closing it sends nothing.
  EXPECT_EQ(ClickButton(full), 3);
  EXPECT_FALSE(ui->GetWindowList().Contains(full));
  EXPECT_TRUE(gEventScheduler.IsEmpty());
}

TEST_F(ScenarioBoxTest, NinthPieceAndLaterAreDropped) {
  auto* box = new CEndBox(18, 18);
  box->InsertText("a;b;c;d;e;f;g;h;i;j");
  // The text is split at semicolons into ten pieces for eight parts, so "i" and "j" are lost. Here
  // the capitals fall on index 2, while the start box has them on index 3.
  EXPECT_EQ(Parts(*box), (std::vector<std::string>{"a", "b", "C", "d", "e", "f", "g", "h"}));
  delete box;
}

TEST_F(ScenarioBoxTest, StartBoxLayoutDrawnOffScreen) {
  Put("STANDARDGAME_HEADER", "head");
  Put("STANDARDGAME_1", "one");
  Put("STANDARDGAME_2", "two");
  Put("STANDARDGAME_3", "");
  auto* box = new CStartupBox(18);
  box->SetText("STANDARDGAME");
  box->InitBox();
  // Part 3 holds the closing line. Parts 2 and 3 hold one line of 3 pixels each: 100 + (3 + 5) x 2
  // + 5 x 4 = 136, kept in whole tiles of 16.
  EXPECT_EQ(box->GetWidth(), 320);
  // 136 is cut to 8 tiles, 128. The vertical place below still uses the uncut 136: 240 - 68 = 172.
  EXPECT_EQ(box->GetHeight(), 136 / 16 * 16);
  EXPECT_EQ(box->GetX(), (640 - 256) / 2 - 160);
  EXPECT_EQ(box->GetY(), 480 / 2 - 136 / 2);
  // Parts from y 17, each below the last; 0 to 4 at x 80, 5 to 7 at x 16.
  const int ys[8] = {17, 25, 33, 41, 49, 54, 59, 64};
  // Indices 0 to 3 each hold a line of 3 and a gap of 5, so they advance by 8: 17, 25, 33, 41, 49.
  // The empty ones add only the gap: 54, 59, 64.
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(box->GetPart(n)->GetX(), n < 5 ? 80 : 16) << n;
    EXPECT_EQ(box->GetPart(n)->GetY(), ys[n]) << n;
  }
  CWindow::ClearSBuffer();
  box->Draw(DRAW_NORMAL);
  CVXGenericButton* button = box->GetButton();
  // The place is relative to the box, so the box's own position is added wherever screen
  // coordinates are compared.
  const CPoint at = box->ButtonPlace();
  EXPECT_EQ(at.x, 160 - button->GetWidth() / 2);
  EXPECT_EQ(at.y + button->GetHeight(), box->GetHeight() - 16);
  EXPECT_EQ(button->GetX(), box->GetX() + at.x);
  // The button's face shows in the back buffer at its place.
  CImage probe(button->GetWidth(), button->GetHeight(), 16);
  // The same button is drawn alone into a small image to get the expected colour, which avoids
  // writing a pixel value of the artwork into the test.
  probe.Fill16Bit(0x0001);
  button->SetDestinationImage(&probe);
  button->MoveTo(0, 0);
  button->Draw(DRAW_NORMAL);
  const int fx = button->GetWidth() / 2, fy = button->GetHeight() / 2;
  EXPECT_EQ(back->GetPixel16(box->GetX() + at.x + fx, box->GetY() + at.y + fy),
            probe.GetPixel16(fx, fy));
  button->MoveTo(box->GetX() + at.x, box->GetY() + at.y);
}

TEST_F(ScenarioBoxTest, ClosingTheStartBoxStartsOrReports) {
  struct Case {
    const char* name;
    int players;
    bool host;
    int hints;
    unsigned type;
    bool toNet;
  };
  // Declared outside the loop because gpEventNetwork points at it in the cases with two players.
  QuietSession network;
  // This machine holds the sixth slot of the session's table.
  const OpenSession session(5, {0, 0, 0, 0, 0, 0});
  // A lone player starts the game timer directly. With two players each machine reports its own
  // start instead, and only the client's report has to cross the network. Hints depend on the
  // setting alone, so they are tried both alone and as a client.
  for (const Case& c : {Case{"alone", 1, true, 0, _CVXEVT_START_GAME_TIMER_, false},
                        Case{"alone, hints", 1, true, 1, _CVXEVT_START_GAME_TIMER_, false},
                        Case{"host", 2, true, 0, _CVXEVT_PLAYER_START_, false},
                        Case{"client", 2, false, 1, _CVXEVT_PLAYER_START_, true}}) {
    SCOPED_TRACE(c.name);
    players = c.players;
    network.host = c.host;
    // No network object at all is what a single-player game looks like.
    gpEventNetwork = c.players > 1 ? &network : nullptr;
    gpSettings->Record().showHints = c.hints;
    auto* box = new CStartupBox(18);
    box->SetText("STANDARDGAME");
    box->InitBox();
    EXPECT_EQ(Send(inputtest::Key(13)), 3);
    EXPECT_FALSE(ui->GetWindowList().Contains(box));
    ASSERT_EQ(gEventScheduler.GetSize(), 1);
    // Peek leaves the event in the queue; the Erase at the end of the loop removes it, so the next
    // case again counts from zero.
    CVXEvent* event = gEventScheduler.Peek();
    EXPECT_EQ(event->GetType(), c.type);
    EXPECT_EQ(event->GetReceiver(), ALLID);
    EXPECT_EQ(event->sendToNet != 0, c.toNet);
    if (c.type == _CVXEVT_PLAYER_START_) {
      const auto* block = static_cast<CVXBootUpEvent*>(event)->GetBlock();
      // Slots count from 0, so the sixth slot is player 5.
      EXPECT_EQ(block->player, 5u);
      EXPECT_EQ(block->value, 0u);
    }
    CHints* hints = Front<CHints>();
    EXPECT_EQ(hints != nullptr, c.hints == 1);
    if (hints) {
      // The hints window is taken away before the next case, or Front would find it there again.
      ui->GetWindowList().Remove(hints);
      delete hints;
    }
    gEventScheduler.Erase();
  }
}

TEST_F(ScenarioBoxTest, EndBoxTellsTheEndingAndSendsTheWinner) {
  Put("END_GOOD_HEADER", "won");
  Put("END_GOOD_1", "well done %t");
  Put("END_BAD_HEADER", "lost");
  Put("MESS_MASTERCALL1", "sir");
  // The first argument is the player and the second the winner; equal numbers give the good
  // ending.
  auto* good = new CEndBox(18, 18);
  EXPECT_STREQ(good->EndingKey(), "END_GOOD");
  good->SetText();
  good->InitBox();
  EXPECT_EQ(Parts(*good)[0], "won");
  // %t is replaced by the form of address from MESS_MASTERCALL1.
  EXPECT_EQ(Parts(*good)[1], "well done sir");
  // Country 7 does not exist here: a player who is not the winner has the bad ending.
  auto* bad = new CEndBox(18, 7);
  EXPECT_STREQ(bad->EndingKey(), "END_BAD");
  bad->SetText();
  bad->InitBox();
  EXPECT_EQ(Parts(*bad)[0], "lost");
  EXPECT_EQ(ClickButton(bad), 3);
  ASSERT_EQ(gEventScheduler.GetSize(), 1);
  CVXEvent* event = gEventScheduler.Peek();
  EXPECT_EQ(event->GetType(), unsigned(_CVXEVT_GAME_WINNER_));
  EXPECT_EQ(event->GetReceiver(), ALLID);
  // The event names the winner, 7, not the player who closed the box, and it stays on this
  // machine.
  EXPECT_EQ(static_cast<CVXWinnerEvent*>(event)->GetBlock()->country, 7u);
  EXPECT_EQ(event->sendToNet, 0);
}

TEST_F(ScenarioBoxTest, EndBoxLaysOutItsLedgersAndScores) {
  // The Comintern: the player's country alone, with 30 victory points of its own.
  CVXAlliance comintern;
  comintern.Init();
  comintern.AddParticipant(18);
  CVXAlliance* const saved = gGlobal.m_pComintern;
  // The alliance is a local, so the saved pointer has to be put back before the test ends.
  gGlobal.m_pComintern = &comintern;
  (*player)->m_VictoryPoints = 30.0f;
  auto* box = new CEndBox(18, 18);
  box->SetText();
  box->InitBox();
  // 100, part 2 of one line of 3 and five empty parts (8 + 5 x 5), three ledgers of 24.
  const int height = 100 + 8 + 5 * 5 + 3 * 24;
  // 100 + 8 + 25 + 72 = 205, cut to 12 tiles, 192. The ledgers are placed from the uncut height:
  // 205 - 72 - 46 = 87.
  EXPECT_EQ(box->GetHeight(), height / 16 * 16);
  EXPECT_EQ(box->GetLedgerTop(), height - 3 * 24 - 46);
  // The player's 30 points count for index 2 through membership in the Comintern; an alliance that
  // is not there scores 0.
  EXPECT_EQ(CScenarioBox::Score(2), 30);
  EXPECT_EQ(CScenarioBox::Score(0), 0) << "no Axis";
  gGlobal.m_pComintern = saved;
}

TEST_F(ScenarioBoxTest, GoalsListShowsEachEndgameEvent) {
  CVXScenarioInformation header;
  header.m_Combat = true;
  gGlobal.m_pScenarioInformation = &header;
  Put("AT_DATE", "on %s");
  Put("BETWEEN_DATE", "%s to %s");
  Put("NO_TRIGGERS_IN_GAME", "none");
  // Three events that end the game, for countries that do not exist here.
  gGlobal.m_pEventServer = new CVXGameEventServer;
  // The countries are 4, 5 and 6, and the ENDGAME command among the actions is what makes each
  // event a goal.
  for (int i = 0; i < 3; ++i) {
    auto* event = new CVXGameEvent;
    event->m_Country = 4 + i;
    event->m_Actions[1].AddTail(new CVXCommand(CMD_ENDGAME, 0, 1.0f));
    gGlobal.m_pEventServer->GetEvents().AddTail(event);
  }
  auto* box = new CStartupBox(18);
  box->SetText("SCENARIOMISS_INFO");
  box->InitBox();
  // No event's country exists: the list says no end is possible.
  EXPECT_EQ(Parts(*box)[6], TextStrings.GetString("NO_END_POSSIBLE"));
  EXPECT_FALSE(box->GetPart(6)->_Centred);
  // With the country of the second one: its title, its dates and its conditions for the country.
  Put("TC_YEAR", "From %d");
  CVXObjectList countries;
  // The queue must be in place before ConstructCountry runs; the cleanup below empties this list
  // and so deletes the new country.
  gpGameQ = &countries;
  gCountryControl[5] = CONTROL_REMOTE;
  CVXCountry::ConstructCountry(5);
  // The second event has country 4 + 1 = 5, the one just constructed.
  CVXGameEvent* second = gGlobal.m_pEventServer->GetEvents().Head().Next().Get();
  Kestrel::CopyText(second->m_Title, "The last stand");
  // 1937 differs from the 1936 in the condition, so "From 1936" in the list can only come from the
  // trigger.
  second->m_ScriptDate = second->m_Date = CDate{0, 0, 0, 1937};
  second->m_Offset = 30;
  CLexer::InitTokens();
  // The text starts inside the block, so it has a closing brace but no opening one.
  MemoryParser trigger("year = 1936 }");
  second->m_Triggers.ParseFields(*trigger);
  auto* listed = new CStartupBox(18);
  listed->SetText("SCENARIOMISS_INFO");
  listed->InitBox();
  const std::string goals = Parts(*listed)[6];
  EXPECT_NE(goals.find("The last stand"), std::string::npos) << goals;
  EXPECT_NE(goals.find("From 1936"), std::string::npos) << goals;
  // One event with an existing country is enough to drop the line, although the other two still
  // have none.
  EXPECT_EQ(goals.find(TextStrings.GetString("NO_END_POSSIBLE")), std::string::npos) << goals;
  while (!countries.IsEmpty()) countries.Delete(countries.Head().Get());
  // The country table is reset after the country has been deleted, so no entry is left pointing at
  // it.
  CVXCountry::InitCountryArray();
  gCountryControl[5] = CONTROL_COMPUTER;
  gpGameQ = nullptr;
  delete gGlobal.m_pEventServer;
  gGlobal.m_pEventServer = nullptr;
}

}  // namespace
