// Two machines fed the same events end with the same world: the generated scenario run twice
// from the same seed, with the same declarations of war handed to the host's diplomacy server,
// saves to the same bytes, countries, relations, wars and alliances included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunnerProcess.h"
#include "country/Country.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/DiplomacyServer.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "tools/runner/Runner.h"

namespace {

using runner_test::Path;
using runner_test::Read;

// The first pair of countries, in id order, neither already named, the first free to declare
// war on the second now; none when there is no such pair.
std::vector<int> FreePair(const std::vector<int>& named) {
  auto taken = [&](int id) {
    for (int t : named)
      if (t == id) return true;
    return false;
  };
  for (int a = 1; a < ALIENS_COUNTRY; ++a) {
    CVXCountry* c = CVXCountry::Get(a);
    // A member of the two great factions drags the other side's wars in: left out.
    const bool faction = (gGlobal.m_pAxis && gGlobal.m_pAxis->IsParticipant(a)) ||
                         (gGlobal.m_pAllies && gGlobal.m_pAllies->IsParticipant(a));
    if (c == nullptr || c->m_pDiplomacy == nullptr || taken(a) || c->AmIAtWar() || faction)
      continue;
    for (int b = a + 1; b < ALIENS_COUNTRY; ++b) {
      const CVXCountry* d = CVXCountry::Get(b);
      if (d && !taken(b) && !d->AmIAtWar() && c->CanWeDeclareWar(b, true)) return {a, b};
    }
  }
  return {};
}

void Declare(int from, int to) {
  CVXWarEvent request(_CVXEVT_REQ_SETUP_WAR_, DIPLOMACY_SERVER);
  request.GetBlock()->fromCountry = static_cast<uint32_t>(from);
  request.GetBlock()->toCountry = static_cast<uint32_t>(to);
  request.GetBlock()->zero = 1;  // treaties aside
  DiplomacyServer().Update(&request);
}

struct Twin {
  std::vector<uint64_t> digests;
  std::vector<int> countries;
  int wars = 0;
  bool firstAtWar = false;
  bool secondAtWar = false;
};

Twin RunTwin(const std::string& file) {
  Twin twin;
  runner::Options options;
  options.days = 20;
  options.seed = 5;
  options.save = file;
  const runner::Result result = runner::Run(options, [&](const runner::DayReport& report) {
    twin.digests.push_back(report.digest);
    // Each pair is chosen once the war before it stands, among countries at peace.
    for (int pair = 0; report.day == 1 && pair < 2; ++pair) {
      const std::vector<int> chosen = FreePair(twin.countries);
      if (chosen.empty()) break;
      Declare(chosen[0], chosen[1]);
      twin.countries.insert(twin.countries.end(), chosen.begin(), chosen.end());
    }
    if (report.day == 20 && twin.countries.size() == 4) {
      twin.wars = gGlobal.m_Wars.GetSize();
      twin.firstAtWar = CVXCountry::Get(twin.countries[0])->AmIAtWarWith(twin.countries[1]);
      twin.secondAtWar = CVXCountry::Get(twin.countries[3])->AmIAtWarWith(twin.countries[2]);
    }
  });
  EXPECT_TRUE(result.loaded) << result.loadError;
  EXPECT_TRUE(result.saved) << result.saveError;
  return twin;
}

}  // namespace

TEST(DiplomacyTwin, TheSameEventsGiveTheSameCountriesRelationsWarsAndAlliances) {
  // The run moves into the data folder: the paths are fixed before it.
  const std::string firstFile = Path("first.vxg");
  const std::string secondFile = Path("second.vxg");
  const Twin a = RunTwin(firstFile);
  const Twin b = RunTwin(secondFile);
  ASSERT_EQ(a.countries.size(), 4u);
  EXPECT_EQ(a.countries, b.countries);
  // The declarations took effect: both wars stand, seen from either side.
  EXPECT_GE(a.wars, 2);
  EXPECT_TRUE(a.firstAtWar);
  EXPECT_TRUE(a.secondAtWar);
  EXPECT_EQ(a.wars, b.wars);
  EXPECT_EQ(a.digests, b.digests);
  const std::string first = Read(firstFile);
  ASSERT_FALSE(first.empty());
  size_t wars = 0;
  for (size_t at = first.find("\n    war = { "); at != std::string::npos;
       at = first.find("\n    war = { ", at + 1))
    ++wars;
  EXPECT_GE(wars, 2u) << "the wars are in the saved world";
  EXPECT_TRUE(first == Read(secondFile)) << "the two saves differ";
}
