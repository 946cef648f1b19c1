// The lobby server under fifty clients that connect, call and leave at random, some sending
// garbage: the registry stays consistent throughout, and once every client has gone nothing is
// left of them (users, games, connections, handlers, threads). Its own time limit guards
// against a deadlock.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "LobbyFixture.h"
#include "WindowsCompat/Threads.h"
#include "multiplayer/lobby/LobbyServer.h"
#include "multiplayer/lobby/VLT_PThread.h"

using namespace lobbytest;

namespace {

// Every game's players are logged in and name it; every user in a game is among its players;
// every host plays its game.
std::string Inconsistency(GameProvider& registry) {
  std::lock_guard<Mutex> lock(registry.mutex());
  for (const auto& [id, game] : registry.games()) {
    if (game.getJoined().count(game.getHost().getID()) == 0)
      return "game " + std::to_string(id) + " without its host";
    for (const auto& [userID, user] : game.getJoined()) {
      if (registry.user(userID) != user) return "a player who is not logged in";
      if (user->getGameID() != id) return "a player who names another game";
    }
  }
  for (const auto& [id, user] : registry.users()) {
    if (user->getGameID() == 0) continue;
    const Game* game = registry.game(user->getGameID());
    if (game == nullptr || game->getJoined().count(id) == 0)
      return "user " + user->getName() + " in a game that does not hold it";
  }
  return "";
}

// One client's life: a few connections, each with random calls, some ended by the client and
// some by garbage.
void Wander(int port, int number, std::atomic<int>* garbageDropped) {
  std::mt19937 random(static_cast<uint32_t>(number) * 7919u + 1u);
  for (int connection = 0; connection < 4; ++connection) {
    RawClient client(port);
    if (!client.greeted()) continue;
    const std::string name = "user" + std::to_string(number) + "-" + std::to_string(connection);
    const int calls = 10 + static_cast<int>(random() % 30);
    bool garbage = false;
    for (int i = 0; i < calls && !client.hasEnded(); ++i) {
      switch (random() % 10) {
        case 0: client.login(name); break;
        case 1: client.login("shared name"); break;
        case 2: client.host("game" + std::to_string(random() % 8), random() % 4); break;
        case 3: client.join(1000 + random() % 40); break;
        case 4: client.send(4); break;
        case 5: client.send(6); break;
        case 6: client.send(10); break;
        case 7: client.chat("line " + std::to_string(i)); break;
        case 8: std::this_thread::sleep_for(std::chrono::milliseconds(random() % 5)); break;
        case 9:
          if (random() % 4 == 0) {
            client.sendRaw(Bytes{'9', '9', '9', '9', '9', '9', 0});
            garbage = true;
            i = calls;
          }
          break;
      }
    }
    if (garbage && client.endedByServer()) ++*garbageDropped;
  }
}

TEST(LobbyStress, FiftyClientsConnectCallAndLeaveAtRandom) {
  LobbySetUp setUp;
  const int threadObjectsBefore = PThreadBase::_objects;
  LobbyServerSettings settings;
  settings.bindAddress = "127.0.0.1";
  settings.port = 0;
  settings.maxPerAddress = 0;
  settings.maxGames = 6;
  auto server = std::make_unique<LobbyServer>(settings);
  std::string error;
  ASSERT_TRUE(server->start(&error)) << error;
  const uint32_t identitiesBefore = CVNIdentity::RegisteredCount();
  LobbyChannel& channel = *server->channels()[0];

  std::atomic<bool> done{false};
  std::string firstInconsistency;
  std::thread monitor([&] {
    while (!done) {
      const std::string found = Inconsistency(channel.registry());
      if (!found.empty() && firstInconsistency.empty()) firstInconsistency = found;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  std::atomic<int> garbageDropped{0};
  std::vector<std::thread> clients;
  for (int i = 0; i < 50; ++i) clients.emplace_back(Wander, channel.port(), i, &garbageDropped);
  for (std::thread& client : clients) client.join();
  done = true;
  monitor.join();

  EXPECT_EQ(firstInconsistency, "");
  EXPECT_GT(garbageDropped, 0) << "some clients sent garbage and were dropped";
  // Every connection has gone, and with it every user and game.
  EXPECT_TRUE(WaitFor([&] { return channel.connectionCount() == 0; }));
  {
    std::lock_guard<Mutex> lock(channel.registry().mutex());
    EXPECT_TRUE(channel.registry().users().empty());
    EXPECT_TRUE(channel.registry().games().empty());
  }
  {
    std::lock_guard<Mutex> lock(channel.clients());
    EXPECT_TRUE(channel.clients().empty());
  }
  EXPECT_EQ(CVNIdentity::RegisteredCount(), identitiesBefore) << "every handler has left";
  // The server still serves.
  {
    RawClient late(channel.port());
    ASSERT_TRUE(late.greeted());
    late.login("late");
    EXPECT_TRUE(late.waitFor(13));
    EXPECT_EQ(late.last(13).number(0), 0u);
  }
  server.reset();
  EXPECT_EQ(PThreadBase::_objects, threadObjectsBefore);
}

}  // namespace
