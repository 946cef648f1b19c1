#pragma once
// A world for the historical events' tests: countries made as a test asks, the clock at a date,
// the game's event server and flags, the keyword table and fresh id registries, the game's random
// stream at seed 1, and texts of the test's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../country/CountryFixture.h"
#include "../script/ScriptTestSupport.h"
#include "core/Identity.h"
#include "core/Random.h"
#include "history/Flags.h"
#include "history/GameEvent.h"
#include "history/GameEventServer.h"
#include "history/Trigger.h"
#include "script/ExcelParse.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/Scheduler.h"
#include "session/timer.h"

// One execution request waiting in the scheduler.
struct Request {
  int event = 0;
  int country = 0;
  int seed = 0;
  CDate due{};
  unsigned type = 0;
  bool operator==(const Request& other) const {
    return event == other.event && country == other.country && seed == other.seed &&
           due.year == other.due.year && due.month == other.due.month && due.day == other.due.day &&
           due.hour == other.due.hour && type == other.type;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Request& r) {
  return out << "{event " << r.event << " country " << r.country << " seed " << r.seed << " due "
             << r.due.year << "-" << int(r.due.month) << "-" << int(r.due.day) << " "
             << int(r.due.hour) << "h type " << r.type << "}";
}

inline CDate Day(int year, int month, int day, int hour = 0) {
  CDate date{};
  date.year = static_cast<int16_t>(year);
  date.month = static_cast<int8_t>(month);
  date.day = static_cast<int8_t>(day);
  date.hour = static_cast<int8_t>(hour);
  return date;
}

class HistoryTest : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    CLexer::InitTokens();
    CIdentity::TotalInit(NOID, 0);
    savedTimer_ = gpTimer;
    gpTimer = &timer_;
    timer_.SetDate(Day(1936, 4, 9));
    gGlobal.m_pEventServer = new CVXGameEventServer;
    gGlobal.InitFlags();
    TextStrings.DeleteAll();
    LastRandomProv = -1;
    vxsrand(1);
  }
  void TearDown() override {
    gEventScheduler.Erase();
    delete gGlobal.m_pEventServer;
    gGlobal.m_pEventServer = nullptr;
    gGlobal.DeInitFlags();
    TextStrings.DeleteAll();
    gpTimer = savedTimer_;
    CountryFixture::TearDown();
    CIdentity::TotalCleanup();
  }

  CVXGameEventServer& Server() { return *gGlobal.m_pEventServer; }
  void SetDate(const CDate& date) { timer_.SetDate(date); }

  // Adds texts to the text database.
  static void AddTexts(std::initializer_list<std::pair<const char*, const char*>> texts) {
    std::string table;
    for (const auto& [key, text] : texts) {
      table += key;
      for (int language = 0; language < 10; ++language) table += std::string(";") + text;
      table += ";X\r\n";
    }
    std::FILE* stream = ::fmemopen(table.data(), table.size(), "r");
    CExcelParse parse(stream);
    TextStrings.ParseTable(parse, 0);
  }

  // A trigger root read from the statements of a trigger block.
  static std::unique_ptr<CAndTrigger> Trigger(const std::string& statements) {
    auto root = std::make_unique<CAndTrigger>();
    MemoryParser parser(statements + " }");
    root->ParseFields(*parser);
    return root;
  }

  // An event read from the statements of its block and filed with the server.
  CVXGameEvent& Event(const std::string& statements) {
    auto event = std::make_unique<CVXGameEvent>();
    MemoryParser parser(statements + " }");
    event->ParseFields(*parser);
    CVXGameEvent& filed = *event;
    Server().AddEvent(event.release());
    return filed;
  }

  // The execution requests and selections waiting in the scheduler, in heap order.
  static std::vector<Request> Requests() {
    static std::vector<Request>* out;
    std::vector<Request> found;
    out = &found;
    gEventScheduler.ForEach([](CVXEvent* e) {
      if (e->GetType() != _CVXEVT_EXECUTE_EVENT_ && e->GetType() != _CVXEVT_SET_EVENTSELECTION_)
        return;
      const CVXGameEventEventData* block = static_cast<CVXGameEventEvent*>(e)->GetBlock();
      out->push_back(Request{static_cast<int>(block->event.number),
                             static_cast<int>(block->country.number), block->seed, e->GetDate(),
                             e->GetType()});
    });
    return found;
  }

  // A country that the computer runs.
  CVXCountry& Computer(int id) {
    CVXCountry& c = Make(id);
    gCountryControl[id] = CONTROL_COMPUTER;
    return c;
  }

 private:
  CVXTimer timer_{15};
  CVXTimer* savedTimer_ = nullptr;
};
