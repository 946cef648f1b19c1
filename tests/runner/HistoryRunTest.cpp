// Four years of the generated world's history through the headless runner: every dated event of
// the event files is answered by its computer-run country on its date and not before, and the
// game saved at the end of 1939 holds the war that the war event's command started, and loads
// and saves again to the same bytes, its history included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "RunnerProcess.h"
#include "history/GameEventServer.h"
#include "session/Global.h"
#include "tools/runner/Runner.h"

namespace {

using runner_test::Path;
using runner_test::Read;

std::string DateText(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month + 1, day + 1);
  return text;
}

// The number after "key = " in the text from the position on, or -1.
int NumberAfter(const std::string& text, const std::string& key, size_t from, size_t to) {
  const size_t at = text.find(key + " = ", from);
  if (at == std::string::npos || at >= to) return -1;
  return std::atoi(text.c_str() + at + key.size() + 3);
}

// The events of the generated event files that a country answers on a fixed date: those with a
// country, a date and no offset to move it. Their date as the runner reports days.
std::map<int, std::string> DatedEvents() {
  const std::filesystem::path db =
      std::filesystem::path(VELTARA_RUNNER).parent_path() / "Veltara2 Data Files" / "db";
  std::map<int, std::string> dated;
  for (const char* file : {"events.txt", "events_b.txt"}) {
    const std::string text = Read((db / file).string());
    for (size_t at = text.find("\nevent = {"); at != std::string::npos;
         at = text.find("\nevent = {", at + 1)) {
      const size_t end = text.find("\n}", at);
      const size_t date = text.find("\tdate = {", at);
      const bool fixed = text.find("\tcountry = ", at) < end && date < end &&
                         NumberAfter(text, "offset", at, end) == 0 &&
                         text.find("persistent", at) > end;
      if (!fixed) continue;
      dated[NumberAfter(text, "id", at, end)] =
          DateText(NumberAfter(text, "year", date, end), NumberAfter(text, "month", date, end),
                   NumberAfter(text, "day", date, end));
    }
  }
  return dated;
}

// The declarer and the target of the generated war event (number 8): its country and the which
// of its war command.
std::pair<std::string, std::string> WarEventCountries() {
  const std::filesystem::path db =
      std::filesystem::path(VELTARA_RUNNER).parent_path() / "Veltara2 Data Files" / "db";
  for (const char* file : {"events.txt", "events_b.txt"}) {
    const std::string text = Read((db / file).string());
    for (size_t at = text.find("\nevent = {"); at != std::string::npos;
         at = text.find("\nevent = {", at + 1)) {
      const size_t end = text.find("\n}", at);
      if (NumberAfter(text, "id", at, end) != 8) continue;
      const size_t country = text.find("\tcountry = ", at) + 11;
      const size_t war = text.find("type = war which = ", at) + 19;
      if (country > end || war > end) return {};
      return {text.substr(country, text.find('\n', country) - country),
              text.substr(war, text.find(' ', war) - war)};
    }
  }
  return {};
}

// The saved war block whose attackers' line names the first country and whose defenders' line
// the second (allies may stand beside them), or "".
std::string SavedWar(const std::string& saved, const std::string& attacker,
                     const std::string& defender) {
  auto names = [](const std::string& line, const std::string& tag) {
    const size_t list = line.find("participant = { ");
    return list != std::string::npos && line.find(" " + tag + " ", list) != std::string::npos;
  };
  for (size_t at = saved.find("attackers = {"); at != std::string::npos;
       at = saved.find("attackers = {", at + 1)) {
    const size_t line = saved.find('\n', at);
    const size_t next = saved.find('\n', line + 1);
    const std::string attackers = saved.substr(at, line - at);
    const std::string defenders = saved.substr(line, next - line);
    if (!names(attackers, attacker) || defenders.find("defenders = {") == std::string::npos ||
        !names(defenders, defender))
      continue;
    const size_t start = saved.rfind("war = {", at);
    return saved.substr(start, next - start);
  }
  return "";
}

}  // namespace

TEST(HistoryRun, DatedEventsHappenOnTheirDatesAndTheSavedHistoryLoadsAgain) {
  const std::map<int, std::string> due = DatedEvents();
  ASSERT_GE(due.size(), 7u);
  std::map<int, std::string> happened;
  runner::Options options;
  options.days = 4 * 360 - 1;  // to the last day of 1939
  options.seed = 11;
  options.save = Path("A.vxg");
  std::string early;  // an event found happened before its date
  const runner::Result result = runner::Run(options, [&](const runner::DayReport& report) {
    const CVXGameEventServer* server = gGlobal.m_pEventServer;
    if (server == nullptr) return;
    for (const auto& [id, date] : due) {
      if (happened.count(id) || !server->HasEventHappened(id)) continue;
      happened[id] = report.date;
      if (report.date < date && early.empty()) early = std::to_string(id) + " on " + report.date;
    }
  });
  ASSERT_TRUE(result.loaded) << result.loadError;
  EXPECT_EQ(result.finalDate.substr(0, 10), "1939-12-30");
  EXPECT_EQ(early, "");
  EXPECT_EQ(happened, due) << "each dated event on its own date";
  ASSERT_TRUE(result.saved) << result.saveError;

  // The saved game lists what happened and the event files, and loads to the same bytes.
  const std::string a = Read(options.save);
  const size_t history = a.find("\n\nhistory = { ");
  ASSERT_NE(history, std::string::npos);
  const std::string list = a.substr(history, a.find('}', history) - history);
  for (const auto& [id, date] : due)
    EXPECT_NE(list.find(" " + std::to_string(id) + " "), std::string::npos) << id << ": " << list;
  EXPECT_NE(a.find("event = \"db\\events.txt\" event = \"db\\events_b.txt\""), std::string::npos);
  // The war event's command started the war on the event's date: the saved game holds it.
  const auto [declarer, target] = WarEventCountries();
  ASSERT_FALSE(declarer.empty());
  const std::string war = SavedWar(a, declarer, target);
  ASSERT_NE(war, "") << declarer << " against " << target;
  EXPECT_NE(war.find("year = 1939"), std::string::npos) << war;
  EXPECT_NE(war.find("month = september"), std::string::npos) << war;
  runner::Options again;
  again.load = options.save;
  again.days = 0;
  again.save = Path("B.vxg");
  const runner::Result reloaded = runner::Run(again, {});
  ASSERT_TRUE(reloaded.saved) << reloaded.loadError << reloaded.saveError;
  EXPECT_TRUE(a == Read(again.save)) << "A and B differ";
}
