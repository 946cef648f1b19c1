// The computer players' ministers in the runner, every country computer-run: research started
// with the teams at the start and completed later, sliders set, new production lines that finish
// units, garrisons on anti-partisan duty, diplomatic actions of the foreign ministers and trade
// deals, each shown by the saved game. The run over 1936-1938 is long and runs when
// VELTARA_LONG_RUNS is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "country/Country.h"
#include "politics/Development.h"
#include "politics/TechnologyProject.h"
#include "politics/Treaty.h"
#include "session/Global.h"
#include "tools/runner/Runner.h"
#include "tools/runner/SaveLoad.h"

namespace {

struct Seen {
  std::set<uint32_t> scenarioLines;  // the lines the scenario brought
  std::set<uint32_t> newLines;       // lines the ministers started
  int countriesResearching = 0;      // on the first day, countries with teams and projects
  int countriesWithTeams = 0;
  int slidersSet = 0;                 // countries whose sliders left the scenario's
  int knownFirst = 0, knownLast = 0;  // technologies known on the first and the last day
  int itemsDone = 0;                  // items the new lines finished
  int diplomats = 0;                  // countries that sent diplomats
  int tradeAgreements = 0;
  std::string first;  // the saved game's text on the first day
  std::string saved;  // the saved game's text on the last day
};

void Look(const runner::DayReport& report, int lastDay, Seen& seen) {
  int known = 0;
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    CVXCountry* c = CVXCountry::Get(id);
    if (c == nullptr) continue;
    known += c->m_KnownTechs.GetSize();
    for (auto it = c->m_Developments.Head(); !it.IsNone(); it = it.Next()) {
      const uint32_t line = it.Get()->GetID().number;
      if (report.day == 1) {
        seen.scenarioLines.insert(line);
      } else if (!seen.scenarioLines.count(line) && it.Get()->IsDivisionDev()) {
        seen.newLines.insert(line);
      }
    }
    if (report.day == 1 && !c->m_Teams.IsEmpty()) {
      ++seen.countriesWithTeams;
      if (!c->m_Projects.IsEmpty()) ++seen.countriesResearching;
    }
    if (report.day != lastDay) continue;
    if (c->m_ConsumerShare != 0.30f || c->m_ProductionShare != 0.30f) ++seen.slidersSet;
    for (const CDate& date : c->m_DiplomaticSendDates)
      if (date.year > 0) {
        ++seen.diplomats;
        break;
      }
  }
  if (report.day == 1) {
    seen.knownFirst = known;
    seen.first = runner::SavedGameText();
  }
  if (report.day == lastDay) {
    seen.knownLast = known;
    for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next())
      if (const auto* treaty = dynamic_cast<const CVXTreaty*>(it.Get());
          treaty && treaty->m_Kind == TREATY_TRADE)
        ++seen.tradeAgreements;
    seen.saved = runner::SavedGameText();
  }
}

Seen Play(int days) {
  runner::Options options;
  options.days = days;
  options.seed = 5;
  Seen seen;
  // The items each line the ministers started has finished, as last seen; a series that is no
  // longer listed finished them all.
  std::map<uint32_t, std::pair<int, int>> lines;  // done, size
  std::set<uint32_t> finished;
  const runner::Result result = runner::Run(options, [&](const runner::DayReport& report) {
    Look(report, days, seen);
    std::set<uint32_t> listed;
    for (int id = 0; id < COUNTRY_COUNT; ++id)
      if (CVXCountry* c = CVXCountry::Get(id))
        for (auto it = c->m_Developments.Head(); !it.IsNone(); it = it.Next()) {
          const uint32_t line = it.Get()->GetID().number;
          listed.insert(line);
          if (seen.newLines.count(line)) lines[line] = {it.Get()->m_Done, it.Get()->m_Size};
        }
    for (const auto& [line, counts] : lines)
      if (!listed.count(line)) finished.insert(line);
  });
  EXPECT_TRUE(result.loaded) << result.loadError;
  for (const auto& [line, counts] : lines)
    seen.itemsDone += finished.count(line) ? counts.second : counts.first;
  return seen;
}

// Whether some country's send dates are not empty.
bool SentDiplomats(const std::string& saved) {
  const std::string key = "diplomaticdates = { ";
  for (size_t at = saved.find(key); at != std::string::npos; at = saved.find(key, at + 1))
    if (saved.compare(at + key.size(), 1, "}") != 0) return true;
  return false;
}

// The technologies the saved game lists as known, over all countries.
int KnownInSave(const std::string& saved) {
  static const std::regex list(R"(techapps = \{([^}]*)\})");
  static const std::regex number(R"(\d+)");
  int known = 0;
  for (auto it = std::sregex_iterator(saved.begin(), saved.end(), list);
       it != std::sregex_iterator(); ++it) {
    const std::string numbers = (*it)[1];
    known += static_cast<int>(std::distance(
        std::sregex_iterator(numbers.begin(), numbers.end(), number), std::sregex_iterator()));
  }
  return known;
}

// The relation records of the saved game (the other country and the value), as written.
std::multiset<std::string> Relations(const std::string& saved) {
  static const std::regex record(R"(relation = \{\s*tag = \S+\s*value = \S+)");
  std::multiset<std::string> records;
  for (auto it = std::sregex_iterator(saved.begin(), saved.end(), record);
       it != std::sregex_iterator(); ++it)
    records.insert(it->str());
  return records;
}

// How many records of the later text the earlier one does not hold.
int Changed(const std::multiset<std::string>& before, const std::multiset<std::string>& after) {
  std::vector<std::string> fresh;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(fresh));
  return static_cast<int>(fresh.size());
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string LineKey(uint32_t number) {
  return "id = { type = 4712 id = " + std::to_string(number) + " }";
}

}  // namespace

TEST(MinistersRun, ComputerPlayersResearchSetTheirSlidersAndStartLinesWithinTwoMonths) {
  const Seen seen = Play(60);
  EXPECT_GT(seen.countriesWithTeams, 0);
  EXPECT_EQ(seen.countriesResearching, seen.countriesWithTeams)
      << "the researcher fills the slots at the game's start";
  EXPECT_GT(seen.slidersSet, 0);
  ASSERT_FALSE(seen.newLines.empty()) << "the armament ministers order divisions";
  EXPECT_NE(seen.saved.find(LineKey(*seen.newLines.begin())), std::string::npos);
  EXPECT_NE(seen.saved.find("application = {"), std::string::npos);
  // The scenario gives no unit that duty: the garrison ministers do.
  EXPECT_NE(seen.saved.find("type = anti_partisan_duty"), std::string::npos)
      << "the garrisons guard their provinces";
}

TEST(MinistersRun, OverThreeYearsResearchCompletesLinesFinishDiplomatsActAndTradeIsMade) {
  if (std::getenv("VELTARA_LONG_RUNS") == nullptr)
    GTEST_SKIP() << "a run of 1936 to 1938; set VELTARA_LONG_RUNS to run it";
  const Seen seen = Play(1080);
  EXPECT_GT(seen.knownLast, seen.knownFirst) << "research completes";
  EXPECT_GT(KnownInSave(seen.saved), KnownInSave(seen.first)) << "the saved game knows more";
  EXPECT_GT(seen.itemsDone, 0) << "the lines the ministers started finish units";
  EXPECT_GT(seen.diplomats, 0) << "the foreign ministers act";
  EXPECT_TRUE(SentDiplomats(seen.saved));
  EXPECT_GT(seen.tradeAgreements, 0) << "trade agreements are made";
  EXPECT_GT(Count(seen.saved, "type = trade"), Count(seen.first, "type = trade"))
      << "the saved game holds the new agreements";
  EXPECT_GT(Changed(Relations(seen.first), Relations(seen.saved)), 0)
      << "relations changed by the ministers' actions";
}
