// A historical event: its block, the computer's choice, raising and selection on this machine,
// remembering, the validity of its commands, persistent events and the texts it shows.
#include <gtest/gtest.h>

#include "HistoryFixture.h"
#include "core/NotBuilt.h"
#include "country/Country.h"
#include "session/WorldLinks.h"

namespace {

// Builds events from script text, hands them raise and selection messages, and looks at what they
// post, open or change. A raise for a computer-run country leaves the event pending and posts a
// choice to the scheduler; an event without a country opens a window through a gWorldLinks hook
// instead. The commands of the chosen action run when the selection is processed. The scheduler,
// event server, clock and random stream are shared globals, so tests empty the queue before
// counting requests and set the seed just before the draw they check.
constexpr int FRA = 2, GER = 3;

// Adds to the base fixture the saving of gWorldLinks, whose hooks the tests replace, and a record
// of the window last opened.
class GameEventTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    savedLinks_ = gWorldLinks;
    opened = nullptr;
  }
  void TearDown() override {
    // Without this the lambdas set by one test would still be called in the tests after it.
    gWorldLinks = savedLinks_;
    HistoryTest::TearDown();
  }

  // Raises the event for the country with the seed, as every machine does.
  static void Raise(CVXGameEvent& event, int country, int seed) {
    // The event itself is the addressee and gets the message at once, so neither the scheduler nor
    // the server's handling of a due request takes part.
    CVXGameEventEvent raise(_CVXEVT_EXECUTE_EVENT_, event.GetID());
    raise.GetBlock()->event = event.GetID();
    raise.GetBlock()->country = CVXID(ID_COUNTRY, static_cast<uint32_t>(country));
    raise.GetBlock()->seed = seed;
    event.Update(&raise);
  }

  // Static so that lambdas without captures can write it from the window hook. It therefore
  // outlives a test, and SetUp has to clear it.
  static inline CVXGameEvent* opened = nullptr;

 private:
  CWorldLinks savedLinks_;
};

}  // namespace

TEST_F(GameEventTest, TheBlockGivesKeysTextsAndDates) {
  // The texts go in before the event is read, because m_Title is checked without a call to
  // FormatStrings. "As written" has no entry in the table and is kept as it stands.
  AddTexts({{"CRISIS_TITLE", "The crisis"}});
  CVXGameEvent& event = Event(
      "id = 14 country = FRA name = CRISIS_TITLE desc = \"As written\" picture = crisis "
      "style = 2 province = 77 persistent = yes offset = 15 "
      "date = { year = 1936 month = 7 day = 3 } deathdate = { year = 1937 month = 1 day = 0 }");
  EXPECT_EQ(event.GetNumber(), 14);
  EXPECT_EQ(CVXGameEvent::Find(14), &event);
  EXPECT_EQ(event.m_Country, FRA);
  EXPECT_STREQ(event.m_Title, "The crisis");
  EXPECT_STREQ(event.m_Description, "As written");
  EXPECT_STREQ(event.m_Picture, "crisis");
  EXPECT_EQ(event.m_Style, 2);
  EXPECT_EQ(event.m_Province, 77);
  EXPECT_TRUE(event.m_bPersistent);
  EXPECT_FALSE(event.m_bRandom || event.m_bInvention || event.m_bComputerEvent);
  // Months and days count from 0, so this is the 4th of August. m_ScriptDate keeps the date as
  // written, while m_Date can be moved by the offset draw when an event file is read.
  EXPECT_EQ(event.m_ScriptDate.GetHours(), Day(1936, 7, 3).GetHours());
  // Date plus offset gives the 19th of August 1936, which is earlier than the death date on the
  // 1st of February 1937.
  EXPECT_EQ(event.GetLastDate().GetHours(), Day(1937, 1, 0).GetHours()) << "the later death date";
  // No other key here could mark a computer event, so the name ai_event does it. Leaving out the
  // picture gives events_empty.
  CVXGameEvent& plain = Event("id = 15 name = ai_event date = { year = 1936 month = 7 day = 3 }");
  EXPECT_STREQ(plain.m_Picture, "events_empty");
  EXPECT_TRUE(plain.m_bComputerEvent);
  EXPECT_EQ(plain.GetLastDate().GetHours(), Day(1936, 7, 3).GetHours()) << "date plus no offset";
}

TEST_F(GameEventTest, AnUnknownKeyOrATakenIdIsFatal) {
  EXPECT_NE(AssertionOf([&] { Event("id = 16 colour = red"); }).find("(unknown lhs in game-event)"),
            std::string::npos);
  // This event has to stay filed, as it is what holds id 17 when the next block asks for it.
  Event("id = 17");
  EXPECT_NE(AssertionOf([&] { Event("id = 17"); }).find("already used!"), std::string::npos);
}

TEST_F(GameEventTest, TheComputerChoosesByItsChancesFromTheSeededStream) {
  const std::string m = "command = { type = money value = 1 }";
  const std::string four = "action_a = { " + m + " } action_b = { " + m + " } action_c = { " + m +
                           " } action_d = { " + m + " }";
  // With two actions the draw stays below 90, where the fixed range of the third begins, so a
  // missing action cannot come up: 0 to 84 gives A and 85 to 89 gives B.
  const std::string two = "action_a = { " + m + " } action_b = { " + m + " }";
  // Each chance is taken off the draw in turn: 64 misses A and leaves 34, misses B and leaves 4,
  // which falls within C. A draw of 90 leaves 0 after all three and goes to D.
  const std::string thirties =
      "action_a = { ai_chance = 30 " + m + " } action_b = { ai_chance = 30 " + m +
      " } action_c = { ai_chance = 30 " + m + " } action_d = { " + m + " }";
  const std::string gap = "action_a = { ai_chance = 50 " + m + " } action_b = { " + m +
                          " } action_c = { ai_chance = 30 " + m + " } action_d = { " + m + " }";
  // The first draw of the seeds used: 1 -> 16838, 2 -> 908, 7 -> 19564, 13 -> 22290,
  // 15 -> 23198, 20 -> 9086; the rest by 100 (by 90 with two actions) picks the action.
  const struct {
    const std::string* actions;
    uint32_t seed;
    int chosen;
  } cases[] = {
      // No chance on A: 85, 5, 5 and 5 in 100 with four actions.
      {&four, 1, 0},   // 38
      {&four, 20, 1},  // 86
      {&four, 13, 2},  // 90
      {&four, 15, 3},  // 98
      // Two actions: the draw is below 90 and still meets the fixed ranges.
      {&two, 20, 1},  // 86
      {&two, 2, 0},   // 8
      // A 30, B 30, C 30, D none.
      {&thirties, 2, 0},   // 8
      {&thirties, 1, 1},   // 38
      {&thirties, 7, 2},   // 64
      {&thirties, 13, 3},  // 90
      // A 50, B unset, C 30: B is never chosen and adds one to the rest.
      {&gap, 1, 0},   // 38
      {&gap, 7, 2},   // 64 - 50 + 1 = 15 < 30
      {&gap, 13, 3},  // 90 - 50 + 1 = 41
  };
  int id = 60;
  for (const auto& c : cases) {
    // Each case needs an id of its own, from 61 on, because the events stay filed and a taken id
    // is fatal.
    CVXGameEvent& event = Event("id = " + std::to_string(++id) + " " + *c.actions);
    // Seeded after the event is made, so that ChooseAction gets the first draw whatever reading
    // and filing used.
    vxsrand(c.seed);
    EXPECT_EQ(event.ChooseAction(), c.chosen) << *c.actions << " seed " << c.seed;
  }
}

TEST_F(GameEventTest, AComputerRunCountryChoosesAndTheChoiceIsRemembered) {
  Computer(GER);
  CVXGameEvent& event = Event(
      "id = 21 country = GER action_a = { ai_chance = 100 command = { type = dissent value = 1 } }"
      " action_b = { command = { type = money value = 5 } }");
  ResetNotBuiltReports();
  gEventScheduler.Erase();
  Raise(event, GER, 7);
  EXPECT_TRUE(event.m_bPending);
  const std::vector<Request> posted = Requests();
  ASSERT_EQ(posted.size(), 1u);
  // In a selection the seed field of the block carries the chosen action, 0 for A, and the request
  // has no date.
  EXPECT_EQ(posted[0], (Request{21, GER, 0, CDate{}, _CVXEVT_SET_EVENTSELECTION_}));
  CVXCountry& ger = *CVXCountry::Get(GER);
  // Setting the dissent after the raise is early enough: the choice is only posted so far, and its
  // command runs in ProcessAll.
  ger.m_Dissent = 3.0f;
  gEventScheduler.ProcessAll();
  EXPECT_FALSE(event.m_bPending);
  EXPECT_TRUE(Server().HasEventHappened(21));
  EXPECT_FLOAT_EQ(ger.m_Dissent, 4.0f) << "the host carries action A out: dissent 3 + 1";
  // A second selection of an event that already happened does nothing.
  event.m_pCurrentCountry = &ger;
  event.ExecuteSelection(0);
  gEventScheduler.ProcessAll();
  EXPECT_FLOAT_EQ(ger.m_Dissent, 4.0f);
  EXPECT_EQ(Server().GetHistory().GetSize(), 1);
}

TEST_F(GameEventTest, AnEventWithoutCountryOpensTheWindowWhoeverItIsRaisedFor) {
  // GER is run by the computer, so only the missing country key can explain the window.
  Computer(GER);
  gWorldLinks.OpenEventWindow = [](CVXGameEvent* event) { opened = event; };
  AddTexts({{"EVENTNAME22", "Event 22"}, {"EVENTACT22A", "Go on"}});
  CVXGameEvent& event = Event("id = 22 action_a = { command = { type = money value = 5 } }");
  gEventScheduler.Erase();
  Raise(event, GER, 3);
  EXPECT_EQ(opened, &event);
  EXPECT_TRUE(Requests().empty()) << "no choice by the computer";
  // The block gives no texts, so they come from keys built on the number: EVENTNAME22 for the
  // title, and EVENTACT22 with the letter A for the first button.
  EXPECT_STREQ(event.m_Title, "Event 22") << "the empty title came from its number";
  EXPECT_STREQ(event.GetButtonNameA(), "Go on");
}

TEST_F(GameEventTest, AnEventWithNoActionsOpensNoWindowButTheComputerStillChoosesA) {
  Computer(GER);
  gWorldLinks.OpenEventWindow = [](CVXGameEvent* event) { opened = event; };
  CVXGameEvent& event = Event("id = 23 country = GER");
  gEventScheduler.Erase();
  Raise(event, GER, 3);
  EXPECT_EQ(opened, nullptr);
  const std::vector<Request> posted = Requests();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].seed, 0) << "action A";
  // Having no country was enough to open the window for event 22, which had a command; this one
  // has none.
  CVXGameEvent& untied = Event("id = 24");
  Raise(untied, GER, 3);
  EXPECT_EQ(opened, nullptr) << "a window only for some action with commands";
}

TEST_F(GameEventTest, InvalidCommandsLeaveOtherEventsButVoidARandomOne) {
  Computer(GER);
  CVXGameEvent& historical = Event(
      "id = 25 country = GER action_a = { ai_chance = 100 command = { type = war which = POL } "
      "command = { type = money value = 5 } }");
  Raise(historical, GER, 1);
  EXPECT_TRUE(historical.m_bPending);
  // Raising checks the commands and takes the invalid ones out of the event itself, so the list is
  // shorter afterwards.
  ASSERT_EQ(historical.m_Actions[0].GetSize(), 1) << "the war on a country that is not, dropped";
  EXPECT_EQ(historical.m_Actions[0].Head().Get()->type, CMD_MONEY);
  CVXGameEvent& random = Event(
      "id = 26 random = yes action_a = { command = { type = war which = POL } "
      "command = { type = money value = 5 } }");
  // The choice posted for event 25 is still queued and would be counted against the random event.
  gEventScheduler.Erase();
  Raise(random, GER, 1);
  EXPECT_FALSE(random.m_bPending);
  // A random event is refused as a whole before any command is removed, so the war is still in the
  // list.
  EXPECT_EQ(random.m_Actions[0].GetSize(), 2) << "kept, and nothing happens";
  EXPECT_TRUE(Requests().empty());
}

TEST_F(GameEventTest, APersistentEventComesBackOffsetDaysAfterEachChoice) {
  Computer(GER);
  CVXGameEvent& event = Event(
      "id = 27 country = GER persistent = yes offset = 30 "
      "date = { year = 1936 month = 0 day = 0 } deathdate = { year = 1939 month = 0 day = 0 } "
      "action_a = { command = { type = money value = 5 } }");
  // With the date past and the death date ahead, filing the event can already queue a request,
  // which must not be mistaken for the one that follows the choice.
  gEventScheduler.Erase();
  CVXGameEventEvent selection(_CVXEVT_SET_EVENTSELECTION_, event.GetID());
  selection.GetBlock()->event = event.GetID();
  selection.GetBlock()->country = CVXID(ID_COUNTRY, GER);
  vxsrand(1);
  // The draw from seed 1 becomes the seed of the new request. Months have 30 days on this clock,
  // so thirty days after month 4 day 9 is month 5 day 9.
  event.Update(&selection);
  EXPECT_FALSE(Server().HasEventHappened(27)) << "a persistent event is never remembered";
  // Today is the 10th of May 1936: thirty days on, with a new seed.
  EXPECT_EQ(Requests(),
            (std::vector<Request>{{27, GER, 16838, Day(1936, 5, 9), _CVXEVT_EXECUTE_EVENT_}}));
  CVXGameEvent& undated = Event(
      "id = 28 country = GER persistent = yes offset = 30 "
      "action_a = { command = { type = money value = 5 } }");
  gEventScheduler.Erase();
  // Update is called on the event directly, so the selection built for event 27 can serve again.
  undated.Update(&selection);
  EXPECT_TRUE(Requests().empty()) << "without a date it is not raised again by itself";
}

TEST_F(GameEventTest, TextsFromTheNumberOnlyWhereTheScriptGaveNone) {
  AddTexts({{"EVENTNAME29", "Name 29"},
            {"EVENTDESC29", "Dear %t, it happened."},
            {"EVENTACT29B", "Refuse"}});
  // replace throws when the text holds no %t, so this hook also shows that "Name 29" and "Written
  // here" are not passed to it.
  gWorldLinks.InsertTitle = [](std::string& text) { text.replace(text.find("%t"), 2, "Sir"); };
  CVXGameEvent& event =
      Event("id = 29 desc = \"Written here\" action_a = { name = \"Accept\" } action_b = { }");
  event.FormatStrings();
  EXPECT_STREQ(event.m_Title, "Name 29");
  EXPECT_STREQ(event.m_Description, "Written here");
  EXPECT_STREQ(event.GetButtonNameA(), "Accept");
  EXPECT_STREQ(event.GetButtonNameB(), "Refuse");
  CVXGameEvent& other = Event("id = 30");
  // Added after the event was read, so the description can only be found when FormatStrings looks
  // it up.
  AddTexts({{"EVENTDESC30", "Dear %t."}});
  other.FormatStrings();
  EXPECT_STREQ(other.m_Description, "Dear Sir.");
}

TEST_F(GameEventTest, EndgameCommandsAndProvinceTargets) {
  // The endgame command sits in the third action, so HasEndgame has to look past the first two.
  CVXGameEvent& event =
      Event("id = 31 province = 3000 action_c = { command = { type = endgame value = 1 } }");
  EXPECT_TRUE(event.HasEndgame());
  EXPECT_EQ(event.GetProvinceTarget(), nullptr) << "no province outside 0 to 2607";
  EXPECT_FALSE(Event("id = 32").HasEndgame());
  // A number without a name gives an empty string and not a null pointer, which would fail this
  // comparison.
  EXPECT_STREQ(CVXGameEvent::GetResourceName(6), "");
}
