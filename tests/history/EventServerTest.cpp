// The historical-event server: filing and scheduling events, the requests as they fall due, the
// random events of player-run countries and the invention roll with fixed seeds, the event
// files and their includes, and the saved game's history, sleeping list, event files and flags.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "HistoryFixture.h"
#include "core/File.h"
#include "country/Country.h"
#include "history/HistoryInstall.h"
#include "script/ScriptLinks.h"

namespace {

constexpr int ENG = 1, FRA = 2, GER = 3;

// The game's stream from seed 1 draws 16838, 5758, 10113, 17515, 31051, 5627, 23010, ...
class EventServerTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    savedResearch_ = gGlobal.m_ResearchVars[3];
  }
  void TearDown() override {
    gGlobal.m_ResearchVars[3] = savedResearch_;
    HistoryTest::TearDown();
  }

  // A request for an event as the server would queue it, handled at once.
  void Due(int event, int country) {
    CVXGameEventEvent request(_CVXEVT_EXECUTE_EVENT_, EVENT_SERVER);
    request.GetBlock()->event = CVXID(ID_GAMEEVENT, static_cast<uint32_t>(event));
    request.GetBlock()->country = CVXID(ID_COUNTRY, static_cast<uint32_t>(country));
    Server().Update(&request);
  }

 private:
  float savedResearch_ = 0.0f;
};

}  // namespace

TEST_F(EventServerTest, HistoricalEventsAreScheduledForTheirCountriesWithSeeds) {
  Make(ENG);
  Make(FRA);
  Make(GER);
  // Today is the 10th of May 1936.
  Event("id = 1 country = FRA date = { year = 1936 month = 8 day = 2 }");
  Event("id = 2 date = { year = 1936 month = 9 day = 0 }");
  Event(
      "id = 3 country = GER date = { year = 1936 month = 0 day = 0 } "
      "deathdate = { year = 1937 month = 0 day = 0 }");
  Event("id = 4 country = GER date = { year = 1936 month = 4 day = 0 } offset = 20");
  Event("id = 5 country = GER date = { year = 1936 month = 4 day = 0 } offset = 5");
  Event("id = 6 random = yes date = { year = 1936 month = 9 day = 0 }");
  Event("id = 7 invention = yes random = yes");
  const unsigned E = _CVXEVT_EXECUTE_EVENT_;
  std::vector<Request> expected = {
      {1, FRA, 16838, Day(1936, 8, 2), E},
      // No country: one request for every country, in the order of their ids.
      {2, ENG, 5758, Day(1936, 9, 0), E},
      {2, FRA, 10113, Day(1936, 9, 0), E},
      {2, GER, 17515, Day(1936, 9, 0), E},
      // Date past, death date ahead: tomorrow.
      {3, GER, 31051, Day(1936, 4, 10), E},
      // Date past, date plus offset ahead: tomorrow. Date plus offset past: never.
      {4, GER, 5627, Day(1936, 4, 10), E},
  };
  std::vector<Request> found = Requests();
  std::sort(found.begin(), found.end(), [](const Request& a, const Request& b) {
    return a.event != b.event ? a.event < b.event : a.country < b.country;
  });
  EXPECT_EQ(found, expected);
  ASSERT_EQ(Server().GetRandomCount(), 1);
  EXPECT_EQ(Server().GetRandomEvent(0), CVXID(ID_GAMEEVENT, 6));
  ASSERT_EQ(Server().GetInventionCount(), 1) << "an invention event, whatever random says";
  EXPECT_EQ(Server().GetInventionEvent(0), CVXID(ID_GAMEEVENT, 7));
}

TEST_F(EventServerTest, AnEventThatHappenedIsNotScheduledAgain) {
  Make(GER);
  Server().GetHistory().AddTail(CVXID(ID_GAMEEVENT, 9));
  Event("id = 9 country = GER date = { year = 1937 month = 0 day = 0 }");
  EXPECT_TRUE(Requests().empty());
}

TEST_F(EventServerTest, ADueRequestIsRaisedRetriedOrDropped) {
  Computer(GER);
  // Triggers that hold: raised on every machine, and the computer's choice posted.
  CVXGameEvent& holds = Event(
      "id = 11 country = GER trigger = { year = 1936 } "
      "action_a = { ai_chance = 100 command = { type = money value = 1 } }");
  Due(11, GER);
  EXPECT_TRUE(holds.m_bPending);
  std::vector<Request> queued = Requests();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].type, _CVXEVT_SET_EVENTSELECTION_);
  gEventScheduler.Erase();

  // Triggers that fail with the death date ahead: again after offset days, with a new seed.
  vxsrand(1);
  Event(
      "id = 12 country = GER offset = 10 trigger = { year = 1937 } "
      "deathdate = { year = 1938 month = 0 day = 0 }");
  gEventScheduler.Erase();
  vxsrand(1);
  Due(12, GER);
  EXPECT_EQ(Requests(),
            (std::vector<Request>{{12, GER, 16838, Day(1936, 4, 19), _CVXEVT_EXECUTE_EVENT_}}));
  gEventScheduler.Erase();

  // The same with the death date passed: dropped.
  Event(
      "id = 13 country = GER offset = 10 trigger = { year = 1937 } "
      "deathdate = { year = 1936 month = 0 day = 0 }");
  gEventScheduler.Erase();
  Due(13, GER);
  EXPECT_TRUE(Requests().empty());

  // No country and no province to find one: offset + 1 days later while the death date is ahead.
  Event("id = 14 offset = 2 deathdate = { year = 1938 month = 0 day = 0 }");
  gEventScheduler.Erase();
  vxsrand(1);
  Due(14, FRA);
  EXPECT_EQ(Requests(),
            (std::vector<Request>{{14, FRA, 16838, Day(1936, 4, 12), _CVXEVT_EXECUTE_EVENT_}}));
  gEventScheduler.Erase();

  // Asleep, or happened already: dropped.
  CVXGameEvent& asleep = Event("id = 15 country = GER action_a = { ai_chance = 100 }");
  asleep.m_bSleeping = true;
  Due(15, GER);
  CVXGameEvent& happened = Event("id = 16 country = GER action_a = { ai_chance = 100 }");
  Server().GetHistory().AddTail(happened.GetID());
  Due(16, GER);
  EXPECT_FALSE(asleep.m_bPending || happened.m_bPending);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(EventServerTest, AnEventPutToSleepIsRememberedButHasNotHappened) {
  CVXGameEvent& event = Event("id = 17");
  event.m_bSleeping = true;
  Server().RememberEvent(&event);
  EXPECT_TRUE(Server().GetHistory().Contains(event.GetID()));
  EXPECT_TRUE(Server().GetSleeping().Contains(event.GetID()));
  EXPECT_FALSE(Server().HasEventHappened(17));
}

TEST_F(EventServerTest, ThePlayersNextRandomEventIsDrawnWithTheSeed) {
  const CVXCountry& ger = Make(GER);  // run by a player elsewhere
  Make(FRA);
  Event("id = 41 random = yes");
  Event("id = 42 random = yes trigger = { year = 1950 }");
  Event("id = 43 random = yes country = FRA");
  // 16838 % 3 = 2: event 43 is FRA's; 5758 % 3 = 1: event 42 does not hold; 10113 % 3 = 0:
  // event 41. Then 66 + 17515 % 133 = 158 days for a democracy, else 200 + 17515 % 400 = 515,
  // and the seed 31051.
  Server().ScheduleNextRandomEvent(GER);
  const CDate due = ger.IsDemocratic() ? Day(1936, 9, 17) : Day(1937, 9, 14);
  EXPECT_EQ(Requests(), (std::vector<Request>{{41, GER, 31051, due, _CVXEVT_EXECUTE_EVENT_}}));
  gEventScheduler.Erase();
  Computer(ENG);
  Server().ScheduleNextRandomEvent(ENG);
  Server().ScheduleNextRandomEvent(185);
  EXPECT_TRUE(Requests().empty()) << "none for the computer's countries or the rebels";
}

TEST_F(EventServerTest, TheInventionRollTakesTheHighestRollOfTheEventsThatHold) {
  CVXCountry& ger = Computer(GER);
  Event("id = 51 invention = yes");
  Event("id = 52 invention = yes");
  Event("id = 53 invention = yes");
  Event("id = 54 invention = yes trigger = { year = 1950 }");
  ASSERT_NE(ger.m_pEventArchive, nullptr);
  ger.ArchiveGameEvent(Day(1936, 0, 0), CVXID(ID_GAMEEVENT, 53));
  gGlobal.m_ResearchVars[3] = 0.05f;
  Server().GoInventionEvent(GER);  // 16838 % 360 = 278 is above 0.05: nothing today
  EXPECT_TRUE(Requests().empty());
  gGlobal.m_ResearchVars[3] = 360.0f;
  vxsrand(1);
  // 278 passes; rolls 5758 % 1024 = 638 for 51 and 10113 % 1024 = 897 for 52; 53 is archived;
  // 17515 % 1024 = 107 is below 897 and 54 is not asked. Event 52 is raised with 31051.
  Server().GoInventionEvent(GER);
  CVXGameEvent* chosen = CVXGameEvent::Find(52);
  EXPECT_TRUE(chosen->m_bPending);
  EXPECT_FALSE(CVXGameEvent::Find(51)->m_bPending);
  gEventScheduler.ProcessAll();
  EXPECT_FALSE(chosen->m_bPending);
  EXPECT_EQ(ger.m_pEventArchive->GetSize(), 2) << "archived for the country";
  EXPECT_FALSE(Server().HasEventHappened(52)) << "not in the history";
}

// ---- Event files and the saved game ----------------------------------------------------------

namespace {

// A data folder of the test's own, as the game reads files from it.
class EventFileTest : public EventServerTest {
 protected:
  void SetUp() override {
    EventServerTest::SetUp();
    SetDataPath();
    previous_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() /
              ("veltara-events-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "db");
    std::filesystem::current_path(folder_);
    savedScript_ = gScriptLinks;
  }
  void TearDown() override {
    gScriptLinks = savedScript_;
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
    EventServerTest::TearDown();
  }
  static void Write(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }

 private:
  std::filesystem::path previous_, folder_;
  CScriptLinks savedScript_;
};

}  // namespace

TEST_F(EventFileTest, FilesAndTheirIncludesAreReadOnceInOrder) {
  Write("db/events.txt",
        "# events\nevent = { id = 1 }\ninclude = \"db\\more.txt\"\nevent = { id = 3 }\n");
  Write("db/more.txt", "event = { id = 2 random = yes }\n");
  Server().ReadDatabase("db\\events.txt");
  Server().ReadDatabase("db\\more.txt");  // a saved game names the included file too
  ASSERT_EQ(Server().GetFileCount(), 2);
  EXPECT_STREQ(Server().GetFile(0), "db\\events.txt");
  EXPECT_STREQ(Server().GetFile(1), "db\\more.txt");
  std::vector<int> read;
  for (auto it = Server().GetEvents().Head(); !it.IsNone(); it = it.Next())
    read.push_back(it.Get()->GetNumber());
  EXPECT_EQ(read, (std::vector<int>{1, 2, 3}));
}

TEST_F(EventFileTest, AHistoricalDateMovesForwardByTheOffsetDraw) {
  Write("db/events.txt",
        "event = { id = 1 offset = 10 date = { year = 1937 month = 0 day = 0 } }\n"
        "event = { id = 2 random = yes offset = 10 date = { year = 1937 month = 0 day = 0 } }\n");
  Server().ReadDatabase("db\\events.txt");
  // 16838 % 10 = 8 days; a random event keeps its date.
  EXPECT_EQ(CVXGameEvent::Find(1)->m_Date.GetHours(), Day(1937, 0, 8).GetHours());
  EXPECT_EQ(CVXGameEvent::Find(1)->m_ScriptDate.GetHours(), Day(1937, 0, 0).GetHours());
  EXPECT_EQ(CVXGameEvent::Find(2)->m_Date.GetHours(), Day(1937, 0, 0).GetHours());
}

TEST_F(EventFileTest, MissingFilesUnknownKeysAndTakenIdsStopTheProgram) {
  EXPECT_EQ(AssertionOf([&] { Server().ReadDatabase("db\\none.txt"); }),
            "missing eventdatabase:db\\none.txt\n");
  Write("db/bad.txt", "event = { id = 1 }\nevents = { id = 2 }\n");
  const std::string unknown = AssertionOf([&] { Server().ReadDatabase("db\\bad.txt"); });
  EXPECT_NE(unknown.find("(unknown data defined in event database)"), std::string::npos);
  EXPECT_NE(unknown.find("Line = 2 file = db\\bad.txt"), std::string::npos) << unknown;
  Write("db/twice.txt", "event = { id = 5 }\n\nevent = { id = 5 }\n");
  const std::string taken = AssertionOf([&] { Server().ReadDatabase("db\\twice.txt"); });
  EXPECT_NE(taken.find("already used!"), std::string::npos);
  EXPECT_NE(taken.find("Line = 3 file = db\\twice.txt"), std::string::npos) << taken;
}

TEST_F(EventFileTest, TheSavedGameKeepsHistorySleepingEventFilesAndFlags) {
  Write("db/events.txt", "event = { id = 3 }\nevent = { id = 5 }\n");
  InstallHistoryLinks();
  gScriptLinks.ReadGlobalData = [](CVXParser& parser) { return gGlobal.ParseFields(parser); };
  gScriptLinks.GlobalScript = [] { return gGlobal.GetScript(); };
  Server().ReadDatabase("db\\events.txt");
  Server().GetHistory().AddTail(CVXID(ID_GAMEEVENT, 3));
  Server().GetHistory().AddTail(CVXID(ID_GAMEEVENT, 5));
  Server().GetSleeping().AddTail(CVXID(ID_GAMEEVENT, 5));
  gGlobal.m_pFlags->SetFlag("rearmament", 2);
  gGlobal.m_pFlags->SetFlag("Peace", 0);
  WritingParser first;
  first.parser.Write();
  const std::string saved = first.Written();
  EXPECT_NE(saved.find("history = { 3 5 } "), std::string::npos) << saved;
  EXPECT_NE(saved.find("sleepevent = { 5 } event = \"db\\events.txt\""), std::string::npos);
  EXPECT_NE(saved.find("flags = { Peace = 0 rearmament = 2 }"), std::string::npos);

  // Read into a fresh game, and written again: the same bytes.
  delete gGlobal.m_pEventServer;
  gGlobal.m_pEventServer = new CVXGameEventServer;
  gGlobal.InitFlags();
  {
    MemoryParser reader(saved);
    reader->Parse();
  }
  EXPECT_TRUE(Server().HasEventHappened(3));
  EXPECT_FALSE(Server().HasEventHappened(5));
  EXPECT_EQ(Server().GetEvents().GetSize(), 2) << "the file was read again";
  WritingParser second;
  second.parser.Write();
  EXPECT_EQ(second.Written(), saved);
}
