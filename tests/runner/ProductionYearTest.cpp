// A year of 1936 on the generated scenario with production and research running: every
// country's lines and research move on, and the same seed gives the same world day by day.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "country/Country.h"
#include "politics/Development.h"
#include "politics/InvestmentServer.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"
#include "session/EventClasses.h"
#include "tools/runner/Runner.h"

namespace {

struct Work {
  float lines = 0;     // days of full work done on the country's lines
  float research = 0;  // progress of its projects
  int known = 0;       // technologies it knows
};

Work WorkOf(const CVXCountry& c) {
  Work work;
  for (auto it = c.m_Developments.Head(); !it.IsNone(); it = it.Next())
    work.lines += it.Get()->m_TotalProgress;
  for (auto it = c.m_Projects.Head(); !it.IsNone(); it = it.Next())
    for (int n = 0; n < 5; ++n) work.research += it.Get()->GetRawProgress(n);
  work.known = c.m_KnownTechs.GetSize();
  return work;
}

void StartResearch(CVXCountry& c, uint32_t number) {
  CVXStartProjectEvent request(_CVXEVT_START_PROJECT_, INVESTMENT_SERVER);
  request.GetBlock()->id = c.GetID();
  request.GetBlock()->technology = CVXID(17, 1010);
  request.GetBlock()->project = DynamicID(4713, number);
  request.GetBlock()->team = c.m_Teams.Head().Get()->GetID();
  InvestmentServer().Update(&request);
}

}  // namespace

TEST(ProductionYear, LinesAndResearchMoveOnAndTheSameSeedGivesTheSameWorld) {
  runner::Options options;
  options.days = 360;
  options.seed = 9;
  std::map<int, Work> first;
  std::map<int, Work> last;
  std::vector<uint64_t> digests;
  int countriesWithLines = 0;
  uint32_t projects = 0;
  const runner::Result result = runner::Run(options, [&](const runner::DayReport& report) {
    digests.push_back(report.digest);
    for (int id = 0; id < COUNTRY_COUNT; ++id) {
      CVXCountry* c = CVXCountry::Get(id);
      if (c == nullptr) continue;
      if (report.day == 1) {
        // The player starts a project with the country's first team, as the technology window
        // asks the host.
        if (!c->m_Teams.IsEmpty() && c->m_Projects.IsEmpty()) StartResearch(*c, ++projects);
        first[id] = WorkOf(*c);
        if (!c->m_Developments.IsEmpty()) ++countriesWithLines;
      }
      last[id] = WorkOf(*c);
    }
  });
  ASSERT_TRUE(result.loaded) << result.loadError;
  ASSERT_EQ(digests.size(), 360u);
  EXPECT_GT(countriesWithLines, 0);
  int producing = 0, researching = 0;
  for (const auto& [id, start] : first) {
    if (last[id].lines > start.lines) ++producing;
    if (last[id].research > start.research || last[id].known > start.known) ++researching;
  }
  EXPECT_EQ(producing, countriesWithLines) << "every country with lines works on them";
  EXPECT_GT(researching, 0);

  // The same seed and the same requests: the same world every day.
  std::vector<uint64_t> again;
  projects = 0;
  runner::Run(options, [&](const runner::DayReport& report) {
    again.push_back(report.digest);
    if (report.day != 1) return;
    for (int id = 0; id < COUNTRY_COUNT; ++id)
      if (CVXCountry* c = CVXCountry::Get(id);
          c && !c->m_Teams.IsEmpty() && c->m_Projects.IsEmpty())
        StartResearch(*c, ++projects);
  });
  EXPECT_EQ(again, digests);
}
