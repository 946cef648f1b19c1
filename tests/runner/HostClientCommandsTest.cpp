// A host and a client of one session end with the same world after an action of commands with
// drawn targets: the host carries the commands out and sends what they change through the real
// packing path; the client, which loaded the same scenario, applies what arrives. Their saved
// games are the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../script/ScriptTestSupport.h"
#include "../session/NetFixture.h"
#include "RunnerProcess.h"
#include "core/Identity.h"
#include "core/Random.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "history/Command.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "script/lexer.h"
#include "session/Scheduler.h"
#include "tools/runner/Runner.h"

namespace {

using runner_test::Path;
using runner_test::Read;

// The countries of the world, in id order.
std::vector<int> Countries() {
  std::vector<int> ids;
  for (int id = 1; id < ALIENS_COUNTRY; ++id)
    if (CVXCountry::Get(id) != nullptr) ids.push_back(id);
  return ids;
}

// The provinces that a country owns.
std::vector<int> Provinces(int owner) {
  std::vector<int> ids;
  for (int p = 1; p < PROVINCE_ROWS; ++p) {
    const CProvince* province = CProvince::GetProvince(p);
    if (province && province->GetOwner() && province->GetOwner()->GetCountryID() == owner)
      ids.push_back(p);
  }
  return ids;
}

// An action of commands of every family, its targets drawn with the game's own stream from a
// fixed seed: countries other than the executor, and provinces of theirs and of its own.
std::vector<std::string> DrawAction(int executor) {
  std::vector<int> others;
  for (int id : Countries())
    if (id != executor) others.push_back(id);
  vxsrand(77);
  auto other = [&] { return std::string(CCountryDB::IDToTag(others[vxrand() % others.size()])); };
  const std::vector<int> own = Provinces(executor);
  auto province = [&](const std::vector<int>& from) {
    return std::to_string(from[vxrand() % from.size()]);
  };
  const std::string target = other();
  const std::vector<int> theirs = Provinces(CCountryDB::TagToID(target.c_str()));
  std::vector<std::string> action = {
      "type = relation which = " + other() + " value = 25",
      "type = set_relation which = " + other() + " value = 80",
      "type = dissent value = 3",
      "type = manpowerpool value = 12.5",
      "type = money value = 40",
      "type = set_domestic which = free_market value = 7",
      "type = domestic which = democratic value = -1",
      "type = belligerence which = " + other() + " value = 5",
      "type = access which = " + other(),
      std::string("type = guarantee which = ") + CCountryDB::IDToTag(executor) +
          " where = " + other(),
      "type = alliance which = " + other(),
      "type = war which = " + target,
      "type = addcore which = " + province(own),
      "type = province_revoltrisk which = " + province(own) + " value = 2",
      "type = province_manpower which = " + province(own) + " value = 1.5",
      "type = free_ic value = 3",
      "type = tc_mod value = 10",
      "type = research_mod value = 5",
      "type = ambush value = 4",
      "type = manpower which = land value = 1",
      "type = urban_attack which = infantry value = 10",
      "type = activate_unit_type which = armor",
      "type = add_corps which = \"Event Army\" value = 0 where = " + province(own),
      "type = add_division which = \"Event Division\" value = infantry",
  };
  if (!theirs.empty())
    action.push_back("type = control value = " + province(theirs) +
                     " which = " + CCountryDB::IDToTag(executor));
  return action;
}

// The first country with provinces of its own.
int Executor() {
  for (int id : Countries())
    if (!Provinces(id).empty()) return id;
  return 0;
}

}  // namespace

TEST(HostAndClient, EndWithTheSameSavedGameAfterAnActionWithDrawnTargets) {
  Loopback net;
  LoopbackSession& host = net.Add(true, 0);
  LoopbackSession& client = net.Add(false, 0);
  std::vector<std::string> action;
  size_t received = 0;
  CVXID hostCounter;

  runner::Options atHost;
  atHost.days = 0;
  atHost.seed = 3;
  atHost.save = Path("host.vxg");
  const runner::Result hostRun = runner::Run(atHost, {}, [&](const runner::Result&) {
    // What the load made and queued stays here: each machine loads the scenario itself.
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
    gpEventNetwork = &host;
    const int executor = Executor();
    ASSERT_NE(executor, 0);
    action = DrawAction(executor);
    std::vector<CVXCommand*> commands;
    CVXCommandList list;
    for (const std::string& statements : action) {
      commands.push_back(new CVXCommand);
      MemoryParser parser(statements + " }");
      commands.back()->ParseFields(*parser);
      list.AddTail(commands.back());
    }
    list.Execute(CVXCountry::Get(executor), nullptr, nullptr);
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
    for (CVXCommand* command : commands) delete command;
    hostCounter = CIdentity::CurrentID;
    gpEventNetwork = nullptr;
  });
  ASSERT_TRUE(hostRun.saved) << hostRun.loadError << hostRun.saveError;
  ASSERT_FALSE(client.inbox.empty());

  runner::Options atClient = atHost;
  atClient.save = Path("client.vxg");
  const runner::Result clientRun = runner::Run(atClient, {}, [&](const runner::Result&) {
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
    gpEventNetwork = &client;
    // From here on the client is the session's second player: what it makes itself has ids of
    // its own creator number.
    CIdentity::CurrentID = CVXID(ID_CREATOR_BASE + 1, 0);
    // Applied as they arrive, in the host's order.
    for (auto& event : client.Receive()) {
      ++received;
      event->Process();
    }
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
    EXPECT_EQ(CIdentity::CurrentID, CVXID(ID_CREATOR_BASE + 1, 0))
        << "the client made nothing of its own";
    // What the runner does after this makes ids as the host's would: from the host's counter.
    CIdentity::CurrentID = hostCounter;
    gpEventNetwork = nullptr;
  });
  ASSERT_TRUE(clientRun.saved) << clientRun.loadError << clientRun.saveError;
  EXPECT_GT(received, action.size() / 2) << "the action's changes reached the client";
  const std::string a = Read(atHost.save);
  const std::string b = Read(atClient.save);
  ASSERT_FALSE(a.empty());
  runner::Options untouched = atHost;
  untouched.save = Path("untouched.vxg");
  ASSERT_TRUE(runner::Run(untouched, {}).saved);
  EXPECT_NE(a, Read(untouched.save)) << "the action changed the world";
  if (a != b) {
    // The lines that differ, for the failure's message.
    std::istringstream ha(a), hb(b);
    std::string la, lb, shown;
    int line = 0, differing = 0;
    while (std::getline(ha, la) && std::getline(hb, lb)) {
      ++line;
      if (la == lb) continue;
      if (++differing <= 8)
        shown += "\n  line " + std::to_string(line) + "\n    host:   " + la + "\n    client: " + lb;
    }
    ADD_FAILURE() << differing << " lines differ:" << shown;
  }
}
