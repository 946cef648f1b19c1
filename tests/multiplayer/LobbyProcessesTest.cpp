// The lobby as players run it: the lobby server program on a free loopback port and three lobby
// client programs, each a process of its own that takes the lobby host from its launch
// settings. They log in, one hosts a game, the others see it, one joins, they chat and one
// leaves; after each step the server's registry (read as a new connection is greeted) is as the
// rules say. A connection that sends garbage is dropped while the others go on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "tests/multiplayer/ChildProgram.h"

using namespace lobbytest;

namespace {

// The server's registry as the greeting of a new connection tells it.
struct Snapshot {
  std::map<uint32_t, std::string> users;
  struct GameSeen {
    std::string name;
    uint32_t host = 0;
    std::set<uint32_t> players;
  };
  std::map<uint32_t, GameSeen> games;
};

std::string TextAt(const Bytes& arguments, size_t* at) {
  const uint32_t count = BigAt(arguments, *at);
  std::string text(arguments.begin() + static_cast<long>(*at) + 4,
                   arguments.begin() + static_cast<long>(*at) + 4 + count - 1);
  *at += 4 + count;
  return text;
}

Snapshot Observe(int port) {
  Snapshot seen;
  RawClient observer(port);
  if (!observer.greeted()) return seen;
  observer.send(4);  // answered after the whole greeting
  if (!observer.waitFor(5)) return seen;
  for (const RawClient::Received& r : observer.received()) {
    size_t at = 0;
    if (r.type == 20) {
      TextAt(r.arguments, &at);
      const std::string name = TextAt(r.arguments, &at);
      seen.users[BigAt(r.arguments, at)] = name;
    } else if (r.type == 15) {
      const uint32_t host = r.number(0), id = r.number(1);
      at = 8;
      TextAt(r.arguments, &at);
      seen.games[id].name = TextAt(r.arguments, &at);
      seen.games[id].host = host;
    } else if (r.type == 17) {
      seen.games[r.number(0)].players.insert(r.number(1));
    }
  }
  return seen;
}

std::string Read(const std::string& file) {
  std::ifstream in(file);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST(LobbyProcesses, ThreeClientsMeetHostJoinChatAndLeave) {
  // The clients' launch settings name the loopback as the lobby host (the fifth line).
  ::mkdir("config", 0755);
  ::mkdir("config/Veltara2", 0755);
  {
    std::ofstream settings("config/Veltara2/settings.cfg", std::ios::binary);
    settings << "0\r\n1\r\n127.0.0.1\r\nN\r\n\r\nN\r\nW\r\n";
  }
  char folder[4096];
  ASSERT_NE(::getcwd(folder, sizeof folder), nullptr);
  const std::vector<std::string> clientEnvironment = {std::string("XDG_CONFIG_HOME=") + folder +
                                                      "/config"};

  Program server({VELTARA_LOBBYSERVER, "--port", "0", "--bind", "127.0.0.1", "--channel", "Main"},
                 {}, "server.err");
  const std::string directoryLine = server.until("directory");
  ASSERT_FALSE(directoryLine.empty());
  const std::string channelLine = server.until("channel Main port ");
  ASSERT_FALSE(channelLine.empty());
  ASSERT_TRUE(server.expect("ready"));
  const std::string directoryPort =
      directoryLine.substr(directoryLine.find("port ") + 5,
                           directoryLine.find(" game") - directoryLine.find("port ") - 5);
  const int channelPort = std::stoi(channelLine.substr(channelLine.rfind(' ') + 1));

  std::vector<std::unique_ptr<Program>> clients;
  for (const char* name : {"a", "b", "c"}) {
    clients.push_back(std::make_unique<Program>(
        std::vector<std::string>{VELTARA_LOBBYCLIENT, "--port", directoryPort}, clientEnvironment,
        std::string("client-") + name + ".err"));
  }
  Program& ann = *clients[0];
  Program& ben = *clients[1];
  Program& cid = *clients[2];
  for (auto& client : clients) {
    EXPECT_TRUE(client->expect("channels 0 Main"));
    EXPECT_TRUE(client->expect("connect 0 127.0.0.1 port " + std::to_string(channelPort)))
        << "the lobby host of the launch settings";
    EXPECT_FALSE(client->until("ready").empty());
  }

  // Log in, one after the other.
  const char* names[] = {"ann", "ben", "cid"};
  for (int i = 0; i < 3; ++i) {
    clients[i]->say(std::string("login ") + names[i]);
    ASSERT_TRUE(clients[i]->expect("message 13 0"))
        << names[i] << " said: " << testing::PrintToString(clients[i]->seen);
  }
  Snapshot seen = Observe(channelPort);
  EXPECT_EQ(seen.users,
            (std::map<uint32_t, std::string>{{1000, "ann"}, {1001, "ben"}, {1002, "cid"}}));
  EXPECT_TRUE(seen.games.empty());
  for (auto& client : clients) {
    client->say("users");
    EXPECT_EQ(client->until("users"), "users 1000:ann 1001:ben 1002:cid");
  }

  // Ann hosts; the others see her game.
  ann.say("host ann-game 8 N:1.0 P:");
  ASSERT_TRUE(ann.expect("message 1 0"));
  ASSERT_TRUE(ann.expect("message 1 0")) << "the notice and the answer";
  for (Program* other : {&ben, &cid}) {
    ASSERT_TRUE(other->expect("message 1 0"));
    EXPECT_EQ(other->games(),
              (std::vector<std::string>{"game 1000 ann-game host=ann limit=8 players=ann"}));
  }
  seen = Observe(channelPort);
  ASSERT_EQ(seen.games.size(), 1u);
  EXPECT_EQ(seen.games[1000].name, "ann-game");
  EXPECT_EQ(seen.games[1000].host, 1000u);
  EXPECT_EQ(seen.games[1000].players, (std::set<uint32_t>{1000}));

  // Ben joins it.
  ben.say("join ann-game");
  ASSERT_TRUE(ben.expect("message 3 0"));
  ASSERT_TRUE(ben.expect("message 3 0"));
  for (Program* other : {&ann, &cid}) {
    ASSERT_TRUE(other->expect("message 3 0"));
    EXPECT_EQ(other->games(),
              (std::vector<std::string>{"game 1000 ann-game host=ann limit=8 players=ann,ben"}));
  }
  seen = Observe(channelPort);
  EXPECT_EQ(seen.games[1000].players, (std::set<uint32_t>{1000, 1001}));

  // They chat.
  cid.say("chat hello all");
  for (auto& client : clients) EXPECT_TRUE(client->expect("chat <cid>: hello all"));

  // Ben leaves the game.
  ben.say("leave");
  ASSERT_TRUE(ben.expect("message 5 0"));
  seen = Observe(channelPort);
  EXPECT_EQ(seen.games[1000].players, (std::set<uint32_t>{1000}));
  EXPECT_EQ(seen.users.size(), 3u);
  for (Program* client : {&ann, &ben, &cid}) {
    EXPECT_TRUE(WaitFor([client] {
      const auto lines = client->games();
      return lines == std::vector<std::string>{"game 1000 ann-game host=ann limit=8 players=ann"};
    }));
  }

  // A connection that sends garbage is dropped; the others go on.
  {
    RawClient garbage(channelPort);
    ASSERT_TRUE(garbage.greeted());
    garbage.sendRaw(Bytes(40, '7'));
    EXPECT_TRUE(garbage.endedByServer());
  }
  ann.say("chat still here");
  for (auto& client : clients) EXPECT_TRUE(client->expect("chat <ann>: still here"));
  EXPECT_TRUE(WaitFor([] {
    return Read("server.err").find("closed, a size text without its NUL") != std::string::npos;
  })) << "the server says why it dropped the connection";

  // Everybody goes; the lobby is empty and the server stops when told.
  for (auto& client : clients) {
    client->endInput();
    EXPECT_EQ(client->wait(), 0);
  }
  EXPECT_TRUE(WaitFor([channelPort] { return Observe(channelPort).users.empty(); }));
  server.signal(SIGTERM);
  EXPECT_TRUE(server.expect("stopped"));
  EXPECT_EQ(server.wait(), 0);
  // The log never carries a game's info text (where a password travels).
  EXPECT_EQ(Read("server.err").find("N:1.0"), std::string::npos);
}

}  // namespace
