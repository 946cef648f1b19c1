// The lobby server over real loopback connections: the greeting of a new connection, what each
// call answers and tells the other connections, the departure of a connection's user, the
// channel directory, and the connections that end alone (garbage, calls for another
// connection's handler, calls only clients answer, too many connections).
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "LobbyFixture.h"
#include "multiplayer/lobby/ChannelDirectoryClient.h"
#include "multiplayer/lobby/ClientLobby.h"
#include "multiplayer/lobby/LobbyServer.h"

using namespace lobbytest;

namespace {

// Each test gets a server of its own with two channels on the loopback. The tests talk to the
// first channel as raw clients and also look into its registry directly, as the server runs in the
// same process.
class LobbyServerTest : public testing::Test {
 protected:
  void SetUp() override {
    LobbyServerSettings settings;
    settings.bindAddress = "127.0.0.1";
    // Zero lets the system choose a free port, so the tests ask the running server for the real
    // ones.
    settings.port = 0;
    settings.game = "Veltara2";
    settings.channels = {"Main", "Other"};
    settings.maxPerAddress = 0;
    // Called after the defaults are set and before the server is built, so a derived fixture can
    // still change a setting.
    Configure(settings);
    server = std::make_unique<LobbyServer>(settings);
    std::string error;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // server that did not start.
    ASSERT_TRUE(server->start(&error)) << error;
  }
  void TearDown() override { server.reset(); }
  virtual void Configure(LobbyServerSettings&) {}

  int port() { return server->channels()[0]->port(); }
  // The server's threads use this registry while a test runs, so hold its mutex for as long as
  // anything read from it is in use.
  GameProvider& registry() { return server->channels()[0]->registry(); }
  std::unique_ptr<RawClient> Client() {
    auto client = std::make_unique<RawClient>(port());
    // Checked with EXPECT because ASSERT returns without a value and can't be used in a function
    // that returns one.
    EXPECT_TRUE(client->greeted());
    return client;
  }
  // A client logged in under the name, its greeting and login answered and forgotten.
  std::unique_ptr<RawClient> LoggedIn(const std::string& name) {
    auto client = Client();
    client->login(name);
    EXPECT_TRUE(client->waitFor(13));
    EXPECT_EQ(client->last(13).number(0), 0u);
    client->forget();
    return client;
  }
  // Every record sent to these clients so far has come, and is forgotten: a chat line reaches
  // every connection after everything sent to it before.
  void Settle(std::initializer_list<RawClient*> clients) {
    // Static, so a token is not used twice and a chat line from an earlier call can't end a later
    // wait.
    static int round = 0;
    const std::string token = "settle " + std::to_string(++round);
    (*clients.begin())->chat(token);
    for (RawClient* c : clients) {
      EXPECT_TRUE(WaitFor([c, &token] {
        // The arguments of a chat record are a length of four bytes, the text and a NUL; the
        // comparison leaves out the first four bytes and the last one.
        for (const RawClient::Received& r : c->received())
          if (r.type == 23 && std::string(r.arguments.begin() + 4, r.arguments.end() - 1) == token)
            return true;
        return false;
      }));
      c->forget();
    }
  }
  // Takes the lock itself and gives back only the number, which may be out of date once the lock
  // is released.
  size_t Users() {
    std::lock_guard<Mutex> lock(registry().mutex());
    return registry().users().size();
  }
  size_t Games() {
    std::lock_guard<Mutex> lock(registry().mutex());
    return registry().games().size();
  }

  // Declared before the server, so it is built first and destroyed last.
  LobbySetUp setUp;
  std::unique_ptr<LobbyServer> server;
};

TEST_F(LobbyServerTest, ANewConnectionLearnsItsIdThenTheUsersThenTheGames) {
  // LoggedIn returns after the login is answered, so the order of these calls fixes the ids: ann
  // is 1000 and ben 1001. The first game hosted is 1000 as well. The other tests count on this
  // too.
  auto ann = LoggedIn("ann");
  auto ben = LoggedIn("ben");
  ann->host("g", 4);
  ASSERT_TRUE(ann->waitFor(1));
  ben->join(1000);
  ASSERT_TRUE(ben->waitFor(3));
  auto late = std::make_unique<RawClient>(port());
  // The greeting ends with one 17 per player of the game, here two, so the second 17 shows that
  // the whole list has come.
  ASSERT_TRUE(late->waitFor(17, 2));
  EXPECT_EQ(late->types(), (std::vector<uint32_t>{14, 20, 20, 15, 17, 17}));
  const auto greeting = late->received();
  // 20: address, name, id; in ascending user id.
  auto idOf = [](const RawClient::Received& r) {
    // Two texts of varying length stand before the id, so it is read from the last four bytes.
    return BigAt(r.arguments, r.arguments.size() - 4);
  };
  EXPECT_EQ(idOf(greeting[1]), 1000u);
  EXPECT_EQ(idOf(greeting[2]), 1001u);
  EXPECT_EQ(greeting[3].number(0), 1000u) << "the host's user id";
  EXPECT_EQ(greeting[3].number(1), 1000u) << "the game id";
  EXPECT_EQ(greeting[4].number(1), 1000u);
  EXPECT_EQ(greeting[5].number(1), 1001u);
}

TEST_F(LobbyServerTest, ALoginIsAnsweredLastAfterTheWholeLobby) {
  auto ann = LoggedIn("ann");
  ann->host("g", 4);
  ASSERT_TRUE(ann->waitFor(1));
  auto ben = Client();
  // Clears ben's greeting and ann's earlier records, so the lists below hold only what the login
  // causes.
  Settle({ann.get(), ben.get()});
  ben->login("ben");
  ASSERT_TRUE(ben->waitFor(13));
  // 20 for itself, 20 for every user (itself again), 15 and 17 per game, then the answer.
  EXPECT_EQ(ben->types(), (std::vector<uint32_t>{20, 20, 20, 15, 17, 13}));
  EXPECT_EQ(ben->last(13).number(0), 0u);
  ASSERT_TRUE(ann->waitFor(20));
  // Ann is told once of the new user; the repeated listing of the lobby goes to ben alone.
  EXPECT_EQ(ann->types(), (std::vector<uint32_t>{20}));
}

TEST_F(LobbyServerTest, ASecondLoginAndANameInUseAreRefused) {
  auto ann = LoggedIn("ann");
  // The name is free, so the refusal comes from the connection having a user already. The next
  // case is the reverse: a new connection and a taken name.
  ann->login("again");
  ASSERT_TRUE(ann->waitFor(13));
  EXPECT_EQ(ann->last(13).number(0), 12u);
  auto other = Client();
  other->login("ann");
  ASSERT_TRUE(other->waitFor(13));
  EXPECT_EQ(other->last(13).number(0), 12u);
  EXPECT_EQ(Users(), 1u);
}

TEST_F(LobbyServerTest, CallsBeforeLoginAreAnsweredFourteen) {
  auto client = Client();
  client->host("g", 2);
  client->join(1000);
  client->send(4);
  client->send(6);
  client->send(10);
  // The calls are answered in the order sent, so the last answer shows that the others are there.
  // An answer's number is one above its call's: 4 gets 5, 6 gets 7, 10 gets 11.
  ASSERT_TRUE(client->waitFor(11));
  for (uint32_t reply : {1u, 3u, 5u, 7u, 11u}) EXPECT_EQ(client->last(reply).number(0), 14u);
}

TEST_F(LobbyServerTest, HostingTellsEveryConnectionButNoJoinForTheHost) {
  auto ann = LoggedIn("ann");
  auto ben = LoggedIn("ben");
  // Never logs in, and must hear of the new game all the same.
  auto watcher = Client();
  Settle({ann.get(), ben.get(), watcher.get()});
  ann->host("g", 4);
  ASSERT_TRUE(ann->waitFor(1));
  // The notice of the game comes before the answer to the call, and a client that waits for 1 has
  // therefore seen 15.
  EXPECT_EQ(ann->types(), (std::vector<uint32_t>{15, 1}));
  EXPECT_EQ(ann->last(1).number(0), 0u);
  ASSERT_TRUE(ben->waitFor(15));
  ASSERT_TRUE(watcher->waitFor(15));
  EXPECT_EQ(ann->count(17), 0u);
  std::lock_guard<Mutex> lock(registry().mutex());
  ASSERT_NE(registry().game(1000), nullptr);
  EXPECT_EQ(registry().game(1000)->getHost().getName(), "ann");
}

TEST_F(LobbyServerTest, AFullGameAnswersTwoAndTellsNobody) {
  auto ann = LoggedIn("ann");
  auto ben = LoggedIn("ben");
  auto cid = LoggedIn("cid");
  ann->host("g", 2);
  // Cid's notice shows that the game is open before ben, on a connection of his own, asks to join
  // it.
  ASSERT_TRUE(cid->waitFor(15));
  ben->join(1000);
  ASSERT_TRUE(ben->waitFor(3));
  Settle({ann.get(), ben.get(), cid.get()});
  cid->join(1000);
  ASSERT_TRUE(cid->waitFor(3));
  EXPECT_EQ(cid->types(), (std::vector<uint32_t>{3}));
  EXPECT_EQ(cid->last(3).number(0), 2u);
  // That nothing was sent can't be waited for. Ann's own chat line comes back behind anything the
  // refused join might have caused, so a stray 17 would stand before it in the list.
  ann->chat("fence");
  ASSERT_TRUE(ann->waitFor(23));
  EXPECT_EQ(ann->types(), (std::vector<uint32_t>{23})) << "no 17 came before the chat";
}

TEST_F(LobbyServerTest, TheHostsLeaveClosesTheGameForEveryPlayer) {
  auto ann = LoggedIn("ann");
  auto ben = LoggedIn("ben");
  auto watcher = LoggedIn("cid");
  ann->host("g", 4);
  ASSERT_TRUE(ben->waitFor(15));
  ben->join(1000);
  ASSERT_TRUE(ben->waitFor(3));
  Settle({ann.get(), ben.get(), watcher.get()});
  ann->send(4);
  ASSERT_TRUE(ann->waitFor(5));
  // The answer is the registry's 5, which alone changes nothing there; the server then closes the
  // game, as the notices below show.
  EXPECT_EQ(ann->last(5).number(0), 5u);
  // The players get 21 with reason 11 and the game's id, while every connection gets 16 with the
  // host's user id.
  for (auto* player : {ann.get(), ben.get()}) {
    ASSERT_TRUE(player->waitFor(21));
    EXPECT_EQ(player->last(21).number(0), 11u);
    EXPECT_EQ(player->last(21).number(1), 1000u);
  }
  for (auto* c : {ann.get(), ben.get(), watcher.get()}) {
    ASSERT_TRUE(c->waitFor(16));
    EXPECT_EQ(c->last(16).number(0), 1000u) << "the host's user id";
  }
  // The watcher is logged in but in no game, so the message to the players must not reach it.
  EXPECT_EQ(watcher->count(21), 0u);
  EXPECT_EQ(Games(), 0u);
}

TEST_F(LobbyServerTest, APlayersLeaveIsToldToEveryone) {
  auto ann = LoggedIn("ann");
  auto ben = LoggedIn("ben");
  ann->host("g", 4);
  ASSERT_TRUE(ben->waitFor(15));
  ben->join(1000);
  // Shows that the join is done and told. Forgetting it leaves ann with only what ben's leave
  // brings.
  ASSERT_TRUE(ann->waitFor(17));
  ann->forget();
  ben->send(4);
  ASSERT_TRUE(ben->waitFor(5));
  EXPECT_EQ(ben->last(5).number(0), 0u);
  ASSERT_TRUE(ann->waitFor(18));
  EXPECT_EQ(ann->last(18).number(0), 1001u);
  // Held to the end of the test, so that the game and the user are read in one state.
  std::lock_guard<Mutex> lock(registry().mutex());
  EXPECT_EQ(registry().game(1000)->getJoined().size(), 1u);
  EXPECT_EQ(registry().user(1001)->getGameID(), 0u);
}

TEST_F(LobbyServerTest, TheHostsRemoveTellsEveryConnectionAndNoGameMessage) {
  auto ann = LoggedIn("ann");
  auto ben = LoggedIn("ben");
  ann->host("g", 4);
  ASSERT_TRUE(ben->waitFor(15));
  ben->join(1000);
  ASSERT_TRUE(ben->waitFor(3));
  Settle({ann.get(), ben.get()});
  // Call 6 removes the game. Unlike the host's leave and launch, it sends the players no 21.
  ann->send(6);
  ASSERT_TRUE(ann->waitFor(7));
  EXPECT_EQ(ann->last(7).number(0), 0u);
  ASSERT_TRUE(ben->waitFor(16));
  // Puts a known record behind the removal, so the exact list shows that ben got 16 and nothing
  // else before the chat.
  ann->chat("after");
  ASSERT_TRUE(ben->waitFor(23));
  EXPECT_EQ(ben->types(), (std::vector<uint32_t>{16, 23}));
  EXPECT_EQ(Games(), 0u);
}

TEST_F(LobbyServerTest, TheHostsLaunchTellsItsPlayersAndTheGameLeavesTheLobby) {
  auto ann = LoggedIn("ann");
  auto ben = LoggedIn("ben");
  auto watcher = LoggedIn("cid");
  ann->host("g", 4);
  ASSERT_TRUE(ben->waitFor(15));
  ben->join(1000);
  ASSERT_TRUE(ben->waitFor(3));
  Settle({ann.get(), ben.get(), watcher.get()});
  // A player who is not the host is refused with 9; the list of one record shows that nobody's
  // launch message came with it.
  ben->send(10);
  ASSERT_TRUE(ben->waitFor(11));
  EXPECT_EQ(ben->last(11).number(0), 9u);
  EXPECT_EQ(ben->types(), (std::vector<uint32_t>{11})) << "a player's launch is answered alone";
  // Registry launch leaves the game open, so its end here is the server's doing: the players get
  // 21 with 10, where the host's leave gives 11, and the watcher gets 16.
  ann->send(10);
  ASSERT_TRUE(ann->waitFor(11));
  EXPECT_EQ(ann->last(11).number(0), 0u);
  for (auto* player : {ann.get(), ben.get()}) {
    ASSERT_TRUE(player->waitFor(21));
    EXPECT_EQ(player->last(21).number(0), 10u);
    EXPECT_EQ(player->last(21).number(1), 1000u);
  }
  ASSERT_TRUE(watcher->waitFor(16));
  EXPECT_EQ(watcher->count(21), 0u);
  EXPECT_EQ(Games(), 0u);
}

TEST_F(LobbyServerTest, AChatLineReachesEveryConnectionUnchanged) {
  auto ann = LoggedIn("ann");
  auto nobody = Client();
  nobody->forget();
  // Sent without a login, and with a sender's name written into the text: the server passes the
  // line on and neither adds nor checks a name.
  nobody->chat("<who>: anyone there?");
  for (auto* c : {ann.get(), nobody.get()}) {
    ASSERT_TRUE(c->waitFor(23));
    const Bytes& text = c->last(23).arguments;
    EXPECT_EQ(std::string(text.begin() + 4, text.end() - 1), "<who>: anyone there?");
  }
}

TEST_F(LobbyServerTest, AConnectionsEndTakesItsUserOutInOrder) {
  auto watcher = LoggedIn("watch");
  auto host = LoggedIn("host");
  auto player = LoggedIn("player");
  auto idle = LoggedIn("idle");
  auto anonymous = Client();
  host->host("g", 4);
  ASSERT_TRUE(player->waitFor(15));
  player->join(1000);
  // The join must be known to the server before the player's connection ends, or no 18 would
  // follow.
  ASSERT_TRUE(watcher->waitFor(17));
  watcher->forget();
  // Destroying the client ends its connection. A player is first taken out of the game (18) and
  // then out of the lobby (19).
  player.reset();
  ASSERT_TRUE(watcher->waitFor(19));
  EXPECT_EQ(watcher->types(), (std::vector<uint32_t>{18, 19}));
  watcher->forget();
  // For a host the game is closed (16) before the user goes (19), so no client holds a game whose
  // host it no longer knows.
  host.reset();
  ASSERT_TRUE(watcher->waitFor(19));
  EXPECT_EQ(watcher->types(), (std::vector<uint32_t>{16, 19}));
  watcher->forget();
  idle.reset();
  ASSERT_TRUE(watcher->waitFor(19));
  EXPECT_EQ(watcher->types(), (std::vector<uint32_t>{19}));
  watcher->forget();
  // This connection had no user, so its end must be told to nobody; the chat that follows makes
  // the silence checkable.
  anonymous.reset();
  watcher->chat("fence");
  ASSERT_TRUE(watcher->waitFor(23));
  EXPECT_EQ(watcher->types(), (std::vector<uint32_t>{23}));
  EXPECT_EQ(Users(), 1u);
  EXPECT_EQ(Games(), 0u);
}

TEST_F(LobbyServerTest, GarbageEndsThatConnectionAloneAndTheOthersGoOn) {
  auto ann = LoggedIn("ann");
  auto ben = LoggedIn("ben");
  auto bad = LoggedIn("bad");
  ann->host("g", 4);
  ASSERT_TRUE(bad->waitFor(15));
  // A record starts with its size as text. These 64 letters hold neither a digit nor the NUL that
  // ends the size.
  bad->sendRaw(Bytes(64, 'z'));
  EXPECT_TRUE(bad->endedByServer());
  ASSERT_TRUE(ann->waitFor(19)) << "the dropped user leaves the lobby";
  // The game was hosted before the garbage came and must still take a player.
  ben->join(1000);
  ASSERT_TRUE(ann->waitFor(17));
  ben->chat("on we go");
  ASSERT_TRUE(ann->waitFor(23));
  EXPECT_EQ(Users(), 2u);
}

// One way to break the rules, done by a fresh connection. The victim is passed along for the case
// that addresses another connection's handler.
struct Misbehaviour {
  const char* name;
  std::function<void(RawClient&, RawClient& victim)> act;
};

TEST_F(LobbyServerTest, AConnectionThatMisbehavesEndsAloneAndTouchesNoOtherUser) {
  const Misbehaviour cases[] = {
      {"CallsAnotherConnectionsHandler",
       [](RawClient& c, RawClient& victim) {
         Bytes arguments;
         PutBig(arguments, 1000);
         // Call 2 is a join, here to game 1000 but addressed to the victim's handler. If the
         // server carried it out, the victim would be in the game, which the check of user 1001
         // would show.
         c.sendTo(VNCID{3334, victim.wrapper.load()}, 2, arguments);
       }},
      {"SendsACallOnlyClientsAnswer",
       [](RawClient& c, RawClient&) {
         c.send(13, {0, 0, 0, 0});
       }},
      {"SendsCallNine", [](RawClient& c, RawClient&) { c.send(9); }},
      {"SendsCallThirty", [](RawClient& c, RawClient&) { c.send(30); }},
      {"SendsATextPastItsRecord",
       [](RawClient& c, RawClient&) {
         // The length says 0x1000, that is 4096 bytes, but only two follow. Reading by the length
         // would run past the record.
         c.send(12, {0x00, 0x00, 0x10, 0x00, 'a', 0});
       }},
      {"SendsAFrameAboveTheCapacity",
       [](RawClient& c, RawClient&) {
         // Only the size is sent, so the server has to refuse the number itself and not wait for
         // 99999 bytes.
         c.sendRaw(Bytes{'9', '9', '9', '9', '9', 0});
       }},
      {"SendsASizeOfZero",
       [](RawClient& c, RawClient&) {
         c.sendRaw(Bytes{'0', 0});
       }},
  };
  // Owner is user 1000 and victim 1001, and the open game 1000 gives the first case something to
  // join.
  auto owner = LoggedIn("owner");
  owner->host("g", 8);
  ASSERT_TRUE(owner->waitFor(1));
  auto victim = LoggedIn("victim");
  for (const Misbehaviour& c : cases) {
    // A new connection for each case, since the one before has been ended. It never logs in, so
    // the number of users stays 2.
    auto bad = Client();
    c.act(*bad, *victim);
    EXPECT_TRUE(bad->endedByServer()) << c.name;
    // Released at the end of each round, before the next connection is opened.
    std::lock_guard<Mutex> lock(registry().mutex());
    EXPECT_EQ(registry().users().size(), 2u) << c.name;
    EXPECT_EQ(registry().user(1001)->getGameID(), 0u) << c.name << ": the victim joined nothing";
  }
  victim->chat("still here");
  EXPECT_TRUE(victim->waitFor(23));
}

TEST_F(LobbyServerTest, ACallBeforeTheIdNamesNobodyAndIsDropped) {
  auto client = Client();
  // The call is addressed to the null id instead of the client's handler. It gets no answer 5, but
  // it is not a reason to end the connection.
  client->sendTo(VNNOID, 4);
  client->chat("next");
  // The chat was sent after the call, so once it is back a 5 would have come too.
  EXPECT_TRUE(client->waitFor(23));
  EXPECT_EQ(client->count(5), 0u);
  EXPECT_FALSE(client->hasEnded());
}

TEST_F(LobbyServerTest, TheDirectoryNamesTheChannelsAndTheirPorts) {
  const int directory = server->directoryPort();
  const auto found = ChannelDirectoryClient::lookup("127.0.0.1", directory, "Veltara2", "Other");
  EXPECT_EQ(found.status, 0u);
  // The channels stand in the order of the settings, so index 1 is "Other".
  EXPECT_EQ(found.port, static_cast<uint32_t>(server->channels()[1]->port()));
  EXPECT_EQ(found.name, "127.0.0.1");
  EXPECT_EQ(ChannelDirectoryClient::lookup("127.0.0.1", directory, "Other game", "Main").status,
            4u);
  // Status 5 means that the game is known but has no such channel; an unknown game gives 4.
  EXPECT_EQ(ChannelDirectoryClient::lookup("127.0.0.1", directory, "Veltara2", "None").status, 5u);
  ClientLobby client(10000);
  EXPECT_EQ(client.getChannelList("127.0.0.1", directory, "Veltara2"), 0);
  EXPECT_EQ(client.returnChannelList(), (std::vector<std::string>{"Main", "Other"}));
  // An unknown game is no error here: the call gives 0, and the list of the earlier call is
  // replaced by an empty one.
  EXPECT_EQ(client.getChannelList("127.0.0.1", directory, "Other game"), 0);
  EXPECT_TRUE(client.returnChannelList().empty());
}

TEST_F(LobbyServerTest, AMalformedDirectoryRequestIsClosed) {
  const int connection = Connect(server->directoryPort());
  SendAll(connection, Bytes{0, 0, 0, 7});
  EXPECT_TRUE(SeesEnd(connection));
  ::close(connection);
  const int text = Connect(server->directoryPort());
  // After the first number come the digits 50000 and a NUL, then nothing more; the server must
  // close the connection instead of waiting.
  SendAll(text, Bytes{0, 0, 0, 1, '5', '0', '0', '0', '0', 0});
  EXPECT_TRUE(SeesEnd(text));
  ::close(text);
}

TEST_F(LobbyServerTest, TheGamesLobbyClientMirrorsTheServersRegistry) {
  ClientLobby client(10000);
  ASSERT_EQ(client.connect("127.0.0.1", server->directoryPort(), "Veltara2", "Main"), 0);
  ASSERT_TRUE(client.rpc.start());
  // Login and host are addressed by the id the server gives; as the test of the null id shows, a
  // call sent before it would be dropped.
  client.waitForID();
  client.login("ann");
  client.host("g", "N:1.0 P:", 32, "N:1.0 P:");
  auto ben = LoggedIn("ben");
  ben->join(1000);
  ASSERT_TRUE(WaitFor([&] {
    // Taken anew for each poll, so the client's receiving side can update the mirror in between.
    // Ben's join is the last change, so two players mean that the mirror has caught up.
    std::lock_guard<Mutex> lock(client.gameProvider.mutex());
    const Game* game = client.gameProvider.game(1000);
    return game != nullptr && game->getJoined().size() == 2;
  }));
  std::lock_guard<Mutex> mirrorLock(client.gameProvider.mutex());
  std::lock_guard<Mutex> serverLock(registry().mutex());
  EXPECT_EQ(client.gameProvider.users().size(), registry().users().size());
  // With equal sizes, finding each of the server's users in the mirror also shows that the mirror
  // holds no others.
  for (const auto& [id, user] : registry().users()) {
    ASSERT_NE(client.gameProvider.user(id), nullptr);
    EXPECT_EQ(client.gameProvider.user(id)->getName(), user->getName());
    EXPECT_EQ(client.gameProvider.user(id)->getGameID(), user->getGameID());
  }
  EXPECT_EQ(client.gameProvider.game(1000)->getInfo(), registry().game(1000)->getInfo());
  EXPECT_EQ(client.gameProvider.game(1000)->getHost().getIP(), "127.0.0.1");
}

// The same server with at most two connections from one address, in place of the base fixture's 0.
class LobbyServerLimits : public LobbyServerTest {
 protected:
  void Configure(LobbyServerSettings& settings) override { settings.maxPerAddress = 2; }
};

TEST_F(LobbyServerLimits, ConnectionsBeyondTheLimitOfAnAddressAreClosed) {
  auto one = Client();
  auto two = Client();
  // Built directly, because Client() expects a greeting and this connection must get none, not
  // even its id (14).
  RawClient three(port());
  EXPECT_TRUE(three.endedByServer());
  EXPECT_EQ(three.count(14), 0u);
  two.reset();
  // The server notices the closed connection in its own time. Without this wait the next client
  // could still be counted as the third and be refused.
  EXPECT_TRUE(WaitFor([this] { return server->channels()[0]->connectionCount() == 1; }));
  auto again = Client();
  EXPECT_FALSE(again->hasEnded());
}

}  // namespace
