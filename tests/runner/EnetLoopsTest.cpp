// Two event loops joined by a real ENet connection on the loopback: the host carries out an
// action of commands and sends what they change through its session; the joiner, which loaded
// the same scenario, takes what its session received. Their saved games are the same bytes.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../DirectXCompat/FreePorts.h"
#include "../script/ScriptTestSupport.h"
#include "DirectXCompat/dplay/IDirectPlayImp4.h"
#include "RunnerProcess.h"
#include "WindowsCompat/Time.h"
#include "core/Identity.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "history/Command.h"
#include "multiplayer/DirectPlay.h"
#include "session/EventHooks.h"
#include "session/Scheduler.h"
#include "tools/runner/Runner.h"

namespace {

using runner_test::Path;
using runner_test::Read;

// The first two countries of the world, in id order: the host's and the joiner's.
std::vector<int> FirstCountries() {
  std::vector<int> ids;
  for (int id = 1; id < ALIENS_COUNTRY && ids.size() < 2; ++id)
    if (CVXCountry::Get(id) != nullptr) ids.push_back(id);
  return ids;
}

// Both machines' transports turn for a while, so that what is under way arrives.
void Turn(CDirectPlay& a, CDirectPlay& b, int ms) {
  const uint32_t start = Windows::GetTickCount();
  while (Windows::GetTickCount() - start < static_cast<uint32_t>(ms)) {
    a.ReceiveTick();
    b.ReceiveTick();
    Kestrel::giveOSTime(2);
  }
}

}  // namespace

TEST(EnetLoops, HostAndJoinerEndWithTheSameSavedGame) {
  sessiontest::UseFreeSessionPorts();
  CDirectPlay host, joiner;
  ASSERT_TRUE(host.Host("host", nullptr));
  ASSERT_TRUE(joiner.AddSessionAt(htonl(0x7F000001), Kestrel::gServerPort));
  std::atomic<int> joined{-5};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    joined = joiner.Join("joiner", 0);
    done = true;
  });
  while (!done) {
    host.ReceiveTick();
    Kestrel::giveOSTime(2);
  }
  worker.join();
  ASSERT_EQ(joined.load(), 0);
  // Each machine's table: the host in slot 0, the joiner in slot 1, as the announcements give.
  for (CDirectPlay* machine : {&host, &joiner}) {
    machine->_playerCount = 2;
    machine->_players[0].id = host._localId;
    machine->_players[1].id = joiner._localId;
    machine->_players[0].present = machine->_players[1].present = 1;
  }
  host._localSlot = 0;
  joiner._localSlot = 1;

  std::vector<int> countries;
  CVXID hostCounter;
  runner::Options atHost;
  atHost.days = 0;
  atHost.seed = 5;
  atHost.save = Path("host.vxg");
  const runner::Result hostRun = runner::Run(atHost, {}, [&](const runner::Result&) {
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
    countries = FirstCountries();
    ASSERT_EQ(countries.size(), 2u);
    host._players[0].country = countries[0];
    host._players[1].country = countries[1];
    gpEventNetwork = &host;
    const std::string other = CCountryDB::IDToTag(countries[1]);
    const std::vector<std::string> action = {
        "type = money value = 40",
        "type = relation which = " + other + " value = 25",
        "type = dissent value = 3",
        "type = add_division which = \"Wire Division\" value = infantry",
        "type = research_mod value = 5",
    };
    std::vector<CVXCommand*> commands;
    CVXCommandList list;
    for (const std::string& statements : action) {
      commands.push_back(new CVXCommand);
      MemoryParser parser(statements + " }");
      commands.back()->ParseFields(*parser);
      list.AddTail(commands.back());
    }
    list.Execute(CVXCountry::Get(countries[0]), nullptr, nullptr);
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
    for (CVXCommand* command : commands) delete command;
    hostCounter = CIdentity::CurrentID;
    gpEventNetwork = nullptr;
  });
  ASSERT_TRUE(hostRun.saved) << hostRun.loadError << hostRun.saveError;
  // The packets travel while neither world is loaded; they wait in the joiner's queue.
  Turn(host, joiner, 500);

  size_t received = 0;
  runner::Options atJoiner = atHost;
  atJoiner.save = Path("joiner.vxg");
  const runner::Result joinerRun = runner::Run(atJoiner, {}, [&](const runner::Result&) {
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
    joiner._players[0].country = countries[0];
    joiner._players[1].country = countries[1];
    gpEventNetwork = &joiner;
    CIdentity::CurrentID = CVXID(ID_CREATOR_BASE + 1, 0);
    for (int quiet = 0; quiet < 20;) {
      host.ReceiveTick();
      joiner.Receive();
      const bool any = !gEventScheduler.IsQueueEmpty();
      while (!gEventScheduler.IsQueueEmpty()) {
        ++received;
        gEventScheduler.ProcessNext();
      }
      quiet = any ? 0 : quiet + 1;
      Kestrel::giveOSTime(10);
    }
    gEventScheduler.EmptyExternalList();
    CIdentity::CurrentID = hostCounter;
    gpEventNetwork = nullptr;
  });
  ASSERT_TRUE(joinerRun.saved) << joinerRun.loadError << joinerRun.saveError;
  EXPECT_GT(received, 4u) << "the action's changes came over the connection";
  const std::string a = Read(atHost.save);
  const std::string b = Read(atJoiner.save);
  ASSERT_FALSE(a.empty());
  runner::Options untouched = atHost;
  untouched.save = Path("untouched.vxg");
  ASSERT_TRUE(runner::Run(untouched, {}).saved);
  EXPECT_NE(a, Read(untouched.save)) << "the action changed the world";
  EXPECT_TRUE(a == b) << "the saved games differ";
}
