// The lobby's calls: the bytes each call puts on the wire (a table of call, arguments and
// bytes), and what each received record does at the lobby client (a table of records and the
// client's state after), malformed arguments included.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "LobbyFixture.h"
#include "multiplayer/lobby/ClientLobby.h"
#include "multiplayer/lobby/Handler.h"

using namespace lobbytest;

namespace {

// A transport over one end of a socket pair; the test reads the other end.
class LobbyWire : public testing::Test {
 protected:
  // One end of the pair goes to the transport and the other stays with the test as peer. Both
  // identities get the id {3334, 7}, so the expected header holds the same id twice, while nobody
  // is deliberately never created.
  void SetUp() override {
    int ends[2];
    // A fatal failure in SetUp skips the test body, though TearDown still runs; peer is then still
    // -1.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    socket.setSocket(ends[0]);
    peer = ends[1];
    from.Create(3334, 7);
    to.Create(3334, 7);
    ASSERT_TRUE(rpc.start());
  }
  // The socket is shut down before the joins and closed only after them, so the descriptor is not
  // released while the reader or writer may still be using it.
  void TearDown() override {
    socket.shutdowns();
    EXPECT_TRUE(rpc.joinNetReader() || !rpc.isRunning());
    rpc.joinNetWriter();
    socket.closes();
    ::close(peer);
  }

  // Declared first because members are built in order and destroyed in reverse: the identity
  // registry and the call table exist before the transport and the identities, and outlast them.
  LobbySetUp setUp;
  Bsocket socket{0, true, 10000};
  CRPC rpc{socket, 10000};
  CVNIdentity from, to, nobody;
  int peer = -1;
};

// One row of the table. The type is a plain number rather than the RPC_ constant used by send, so
// a constant whose value changes makes its row fail.
struct EncodingCase {
  const char* name;
  std::function<void(CRPC&, CVNIdentity*, CVNIdentity*)> send;
  uint32_t type;
  Bytes arguments;  // worked by hand: numbers most significant byte first
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// the raw bytes of the struct.
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

// A text travels as a four-byte count that includes its NUL, then the characters, then the NUL:
// "abc" has the count 4 and takes 8 bytes, and an empty text has the count 1 and takes 5. The
// number 1000 is 0x3E8.
const EncodingCase kEncodings[] = {
    {"LaunchIsTheHeaderAlone",
     [](CRPC& r, CVNIdentity* f, CVNIdentity* t) { NotifyRPC(r, f, t, RPC_LAUNCH); },
     10,
     {}},
    {"JoinOfGameOneThousand",
     [](CRPC& r, CVNIdentity* f, CVNIdentity* t) { NotifyRPC(r, f, t, RPC_JOIN, UInteger4(1000)); },
     2,
     {0x00, 0x00, 0x03, 0xE8}},
    {"AnUnsignedIntTravelsAsAUInteger4",
     [](CRPC& r, CVNIdentity* f, CVNIdentity* t) { NotifyRPC(r, f, t, RPC_JOIN, 1000u); },
     2,
     {0x00, 0x00, 0x03, 0xE8}},
    {"LoginOfAbc",
     [](CRPC& r, CVNIdentity* f, CVNIdentity* t) { NotifyRPC(r, f, t, RPC_LOGIN, "abc"); },
     12,
     {0x00, 0x00, 0x00, 0x04, 'a', 'b', 'c', 0x00}},
    {"AnEmptyTextIsItsNulAlone",
     [](CRPC& r, CVNIdentity* f, CVNIdentity* t) { NotifyRPC(r, f, t, RPC_CHAT, ""); },
     22,
     {0x00, 0x00, 0x00, 0x01, 0x00}},
    {"UserJoinGameTwoNumbers",
     [](CRPC& r, CVNIdentity* f, CVNIdentity* t) {
       // The numbers differ by one (0x3E8 and 0x3E9), so swapped arguments would show in the
       // bytes.
       NotifyRPC(r, f, t, RPC_USER_JOIN_GAME, UInteger4(1000), UInteger4(1001));
     },
     17,
     {0x00, 0x00, 0x03, 0xE8, 0x00, 0x00, 0x03, 0xE9}},
    {"UserLoginTwoTextsAndANumber",
     [](CRPC& r, CVNIdentity* f, CVNIdentity* t) {
       NotifyRPC(r, f, t, RPC_USER_LOGIN, "1.2.3.4", "bob", UInteger4(1001));
     },
     20,
     {0x00, 0x00, 0x00, 0x08, '1', '.', '2', '.',  '3',  '.',  '4',  0x00,
      0x00, 0x00, 0x00, 0x04, 'b', 'o', 'b', 0x00, 0x00, 0x00, 0x03, 0xE9}},
    {"HostFourArguments",
     [](CRPC& r, CVNIdentity* f, CVNIdentity* t) {
       // The limit 32 (0x20) starts right after the NUL of "N:1 P:", at offset 17 of the
       // arguments: nothing is padded to a multiple of four.
       NotifyRPC(r, f, t, RPC_HOST, "g", "N:1 P:", UInteger4(32), "x");
     },
     0,
     {0x00, 0x00, 0x00, 0x02, 'g',  0x00, 0x00, 0x00, 0x00, 0x07, 'N',  ':', '1', ' ',
      'P',  ':',  0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x02, 'x', 0x00}},
    {"InsertGameSevenArguments",
     [](CRPC& r, CVNIdentity* f, CVNIdentity* t) {
       // 0x01020304 has four different bytes, so a wrong byte order cannot go unnoticed. The
       // arguments add up to 37 bytes, which makes a record of 61.
       NotifyRPC(r, f, t, RPC_INSERT_GAME, UInteger4(1001), UInteger4(1000), "ip", "g", "i",
                 UInteger4(0x01020304), "e");
     },
     15,
     {0x00, 0x00, 0x03, 0xE9, 0x00, 0x00, 0x03, 0xE8, 0x00, 0x00, 0x00, 0x03, 'i',
      'p',  0x00, 0x00, 0x00, 0x00, 0x02, 'g',  0x00, 0x00, 0x00, 0x00, 0x02, 'i',
      0x00, 0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x00, 0x02, 'e',  0x00}},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the one LobbyWire already has.
class LobbyEncoding : public LobbyWire, public testing::WithParamInterface<EncodingCase> {};

// Sends one row's call through the running transport and compares the raw stream with a frame
// built by hand, so the encoder is not checked against itself.
TEST_P(LobbyEncoding, PutsTheseBytesOnTheWire) {
  GetParam().send(rpc, &from, &to);
  const Bytes expected =
      Record(VNCID{3334, 7}, VNCID{3334, 7}, GetParam().type, GetParam().arguments);
  // The size text first: the record's size in decimal digits and a NUL.
  const std::string digits = std::to_string(expected.size());
  // Reads exactly the digits and the NUL, leaving the record in the stream for the next read. A
  // launch is "24", a NUL, then 24 bytes.
  const Bytes text = ReadBytes(peer, digits.size() + 1);
  // The NUL is appended as a counted string because the literal "\0" would convert to an empty
  // one.
  EXPECT_EQ(std::string(text.begin(), text.end()), digits + std::string(1, '\0'));
  // ReadBytes gives up after its time limit and returns what it has, so a record that is too short
  // fails the comparison instead of hanging.
  EXPECT_EQ(ReadBytes(peer, expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(Lobby, LobbyEncoding, testing::ValuesIn(kEncodings),
                         [](const testing::TestParamInfo<EncodingCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs each name to be unique, which is why the rows are named without
                           // spaces.
                           return std::string(info.param.name);
                         });

// Checks the encoder alone, without the wire. The header is six words of four bytes, 24 in all,
// and each number adds 4. A chat line adds a count and a NUL to its characters: 24 + 4 + 5 + 1 =
// 34 for "hello".
TEST_F(LobbyWire, ExpectedSizesOfTheCommonForms) {
  EXPECT_EQ(EncodeRPC(VNNOID, VNNOID, RPC_LAUNCH).size(), 24u);
  EXPECT_EQ(EncodeRPC(VNNOID, VNNOID, RPC_JOIN, UInteger4(1)).size(), 28u);
  EXPECT_EQ(EncodeRPC(VNNOID, VNNOID, RPC_USER_JOIN_GAME, UInteger4(1), UInteger4(2)).size(), 32u);
  EXPECT_EQ(EncodeRPC(VNNOID, VNNOID, RPC_CHAT, "hello").size(), 29u + 5u);
}

// Shows that nothing was sent without waiting for a timeout: a valid launch follows the four calls
// that must be dropped, and records keep their order, so the first frame to arrive has to be the
// launch.
TEST_F(LobbyWire, NothingGoesOutFromOrToAnObjectWithoutId) {
  NotifyRPC(rpc, &nobody, &to, RPC_LOGIN, "abc");
  NotifyRPC(rpc, &from, &nobody, RPC_JOIN, UInteger4(1));
  NotifyRPC(rpc, &nobody, &nobody, RPC_USER_JOIN_GAME, UInteger4(1), UInteger4(2));
  // A null sender is dropped just like one without an id.
  NotifyRPC(rpc, nullptr, &to, RPC_CHAT, "x");
  NotifyRPC(rpc, &from, &to, RPC_LAUNCH);
  const Bytes first = ReadFrameBytes(peer);
  ASSERT_EQ(first.size(), 24u);
  // The type is the last header word, at offset 20: after the size (4 bytes) and two ids of 8
  // bytes each.
  EXPECT_EQ(LittleAt(first, 20), 10u) << "the launch is the first record that went out";
}

TEST_F(LobbyWire, ARecordOfAThousandBytesOrMoreIsStillSent) {
  // The text takes 4 + 1001 bytes, so the record has 1029 and its size text needs four digits.
  NotifyRPC(rpc, &from, &to, RPC_CHAT, std::string(1000, 'c').c_str());
  EXPECT_EQ(ReadFrameBytes(peer).size(), 24u + 4u + 1001u);
}

TEST_F(LobbyWire, RecordsGoOutInTheOrderTheyWereQueued) {
  // All fifty are queued before the first is read, each carrying its own position as the game
  // number.
  for (uint32_t n = 1; n <= 50; ++n) NotifyRPC(rpc, &from, &to, RPC_JOIN, UInteger4(n));
  for (uint32_t n = 1; n <= 50; ++n) {
    const Bytes record = ReadFrameBytes(peer);
    ASSERT_EQ(record.size(), 28u);
    // Offset 24 is the first byte after the header, where the only argument starts.
    EXPECT_EQ(BigAt(record, 24), n);
  }
}

// A lobby client registered as every client is, fed records without a connection.
class LobbyDispatch : public testing::Test {
 protected:
  // Feed addresses its records to this id unless told otherwise; a record for an id that is not
  // registered is dropped.
  void SetUp() override { client.Create(3333, 666); }
  // Feeds one record; whether the connection may go on.
  bool Feed(uint32_t type, const Bytes& arguments, VNCID to = VNCID{3333, 666}) {
    // The bytes go straight into Receive, and the queue is then worked off on the test's own
    // thread, so a record's effects can be checked as soon as Feed returns.
    Bytes record = Record(VNCID{3333, 666}, to, type, arguments);
    client.rpc.Receive(reinterpret_cast<char*>(record.data()), static_cast<int>(record.size()));
    return client.rpc.ProcessAllNotifications();
  }
  // The arguments of call 20 in wire order: address, name, id.
  Bytes Login(const std::string& address, const std::string& name, uint32_t id) {
    Bytes a;
    PutText(a, address);
    PutText(a, name);
    PutBig(a, id);
    return a;
  }
  Bytes Numbers(std::initializer_list<uint32_t> numbers) {
    Bytes a;
    for (uint32_t n : numbers) PutBig(a, n);
    return a;
  }
  // The arguments of call 15 in wire order: host, game, address, name, info, limit, extra text.
  // The address and the info are fixed.
  Bytes Insert(uint32_t host, uint32_t game, const std::string& name, uint32_t limit,
               const std::string& extra) {
    Bytes a = Numbers({host, game});
    PutText(a, "10.0.0.9");
    PutText(a, name);
    PutText(a, "N:1.0 P:");
    PutBig(a, limit);
    PutText(a, extra);
    return a;
  }
  // Empties the queue while reading it, so tests also call it just to discard the messages of
  // their preparation.
  std::vector<std::pair<uint32_t, uint32_t>> Messages() {
    std::vector<std::pair<uint32_t, uint32_t>> all;
    for (;;) {
      const ClientLobby::ClientLobbyMessage m = client.popMessage();
      if (m.type == ClientLobby::kNoMessage) return all;
      all.emplace_back(m.type, m.value);
    }
  }
  using Messages_t = std::vector<std::pair<uint32_t, uint32_t>>;

  // Must stand before the client, which needs the registry and the call table for its whole life.
  LobbySetUp setUp;
  ClientLobby client{10000};
};

TEST_F(LobbyDispatch, TheServersNoticesFillTheCopyAndQueueTheirMessages) {
  EXPECT_TRUE(Feed(20, Login("10.0.0.9", "ann", 1000)));
  EXPECT_TRUE(Feed(20, Login("10.0.0.8", "ben", 1001)));
  // The game has the same id as its host, 1000.
  EXPECT_TRUE(Feed(15, Insert(1000, 1000, "g", 32, "extra text")));
  EXPECT_TRUE(Feed(17, Numbers({1000, 1001})));
  EXPECT_TRUE(Feed(13, Numbers({0})));
  // The type of a message is not always the number of the call: call 15 queues 1 and call 17
  // queues 3, while 20 and 13 keep theirs.
  EXPECT_EQ(Messages(), (Messages_t{{20, 0}, {20, 0}, {1, 0}, {3, 0}, {13, 0}}));
  // Held for as long as the game pointer is in use.
  std::lock_guard<Mutex> lock(client.gameProvider.mutex());
  const Game* game = client.gameProvider.game(1000);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->getHost().getName(), "ann");
  EXPECT_EQ(game->getMaxPlayers(), 32u);
  EXPECT_EQ(game->getExtraInfo(), "extra text") << "read after the player limit";
  // Ann counts as joined by hosting; only Ben came in through call 17.
  EXPECT_EQ(game->getJoined().size(), 2u);
}

TEST_F(LobbyDispatch, TheHostsLeaveRemovesTheWholeGameAndQueuesNothing) {
  Feed(20, Login("a", "ann", 1000));
  Feed(20, Login("b", "ben", 1001));
  Feed(15, Insert(1000, 1000, "g", 0, ""));
  Feed(17, Numbers({1000, 1001}));
  // Discards the messages of the preparation, so the check below sees only what the leave queues.
  Messages();
  EXPECT_TRUE(Feed(18, Numbers({1000})));
  EXPECT_TRUE(Messages().empty());
  std::lock_guard<Mutex> lock(client.gameProvider.mutex());
  EXPECT_TRUE(client.gameProvider.games().empty());
  // Ben stays known as a user, but his game is reset to 0 although no leave of his own came.
  EXPECT_EQ(client.gameProvider.user(1001)->getGameID(), 0u);
}

TEST_F(LobbyDispatch, ALaunchOfAGameNotHeldAddsADefaultRecord) {
  // The first number is the kind, which becomes the message's value; the second is the game.
  EXPECT_TRUE(Feed(21, Numbers({10, 4711})));
  EXPECT_EQ(client.launchedHostAddress, "Invalid ip");
  EXPECT_EQ(Messages(), (Messages_t{{21, 10}}));
  std::lock_guard<Mutex> lock(client.gameProvider.mutex());
  EXPECT_EQ(client.gameProvider.games().count(4711), 1u);
}

TEST_F(LobbyDispatch, ALaunchTakesTheHostsAddressAndAClosedGameQueuesItsKind) {
  Feed(20, Login("10.1.2.3", "ann", 1000));
  Feed(15, Insert(1000, 1000, "g", 0, ""));
  Messages();
  Feed(21, Numbers({10, 1000}));
  EXPECT_EQ(client.launchedHostAddress, "10.1.2.3");
  // Kind 11 uses the same call and message type as a launch; only the value tells them apart.
  Feed(21, Numbers({11, 1000}));
  EXPECT_EQ(Messages(), (Messages_t{{21, 10}, {21, 11}}));
}

TEST_F(LobbyDispatch, OnlyTheLastChatLineWaits) {
  Bytes one, two;
  PutText(one, "first");
  PutText(two, "second");
  // Chat bypasses the message queue: the line goes into chatText and chatWaiting is set, so a
  // second line replaces one not yet taken.
  Feed(23, one);
  Feed(23, two);
  EXPECT_TRUE(client.chatWaiting);
  EXPECT_EQ(client.chatText, "second");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(LobbyDispatch, TheWrapperIdGivesTheCallingIdentity) {
  EXPECT_FALSE(client.lobbyIdentity.IsCreated());
  Feed(14, Numbers({42}));
  EXPECT_EQ(client.lobbyIdentity.GetID(), (VNCID{3334, 42}));
  client.waitForID();  // counted: returns at once
  // A later id simply replaces the earlier one.
  Feed(14, Numbers({43}));
  EXPECT_EQ(client.lobbyIdentity.GetID(), (VNCID{3334, 43}));
}

TEST_F(LobbyDispatch, ALogoutDeletesTheUserAndQueuesNineteen) {
  Feed(20, Login("a", "ann", 1000));
  Feed(19, Numbers({1000}));
  EXPECT_EQ(Messages(), (Messages_t{{20, 0}, {19, 0}}));
  std::lock_guard<Mutex> lock(client.gameProvider.mutex());
  EXPECT_TRUE(client.gameProvider.users().empty());
}

struct StrayCase {
  const char* name;
  uint32_t type;
  VNCID to;
  Bytes arguments;
};

// Dropped without effect; the connection goes on.
TEST_F(LobbyDispatch, StrayRecordsAreDropped) {
  // Two numbers without a call here, a call the client knows but sent to an unregistered id, and a
  // well-formed join, which the client does not take.
  const StrayCase cases[] = {
      {"CallNine", 9, VNCID{3333, 666}, {}},
      {"CallThirty", 30, VNCID{3333, 666}, {}},
      {"ForAnIdNobodyHolds", 13, VNCID{3334, 5}, {0, 0, 0, 0}},
      {"AServersCallAtTheClient", 2, VNCID{3333, 666}, {0, 0, 3, 0xE8}},
  };
  for (const StrayCase& c : cases) {
    EXPECT_TRUE(Feed(c.type, c.arguments, c.to)) << c.name;
    EXPECT_TRUE(Messages().empty()) << c.name;
  }
}

// Arguments that do not fill their record exactly end the connection; nothing of them is used.
TEST_F(LobbyDispatch, ArgumentsThatDoNotFitEndTheConnection) {
  // Counts nine bytes where only three follow.
  Bytes pastTheEnd = {0x00, 0x00, 0x00, 0x09, 'a', 'b', 0x00};
  // The count fits the bytes, but the last one is not a NUL.
  Bytes noNul = {0x00, 0x00, 0x00, 0x02, 'a', 'b'};
  // Even an empty text counts its NUL, so the smallest valid count is 1.
  Bytes zeroCount = {0x00, 0x00, 0x00, 0x00};
  Bytes trailing = Numbers({0, 7});
  Bytes shortNumber = {0x00, 0x00, 0x01};
  Bytes missingArgument = Numbers({1000});  // call 17 takes two numbers
  struct Case {
    const char* name;
    uint32_t type;
    Bytes arguments;
  } cases[] = {{"ATextPastTheEnd", 23, pastTheEnd}, {"ATextWithoutItsNul", 23, noNul},
               {"ACountOfZero", 23, zeroCount},     {"BytesAfterTheLastArgument", 13, trailing},
               {"AShortNumber", 13, shortNumber},   {"AMissingArgument", 17, missingArgument}};
  for (const Case& c : cases) {
    EXPECT_FALSE(Feed(c.type, c.arguments)) << c.name;
    EXPECT_TRUE(Messages().empty()) << c.name;
    EXPECT_FALSE(client.chatWaiting) << c.name;
  }
}

TEST_F(LobbyDispatch, ARecordWhoseSizeIsNotItsLengthIsNotTaken) {
  Bytes record = Record(VNCID{3333, 666}, VNCID{3333, 666}, 13, Numbers({0}));
  // The size is little-endian, so this changes its low byte: 28 becomes 200.
  record[0] = 200;  // claims 200 bytes
  EXPECT_EQ(
      client.rpc.Receive(reinterpret_cast<char*>(record.data()), static_cast<int>(record.size())),
      0);
  // With nothing taken there is nothing to process, and the connection may go on.
  EXPECT_TRUE(client.rpc.ProcessAllNotifications());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(LobbyDispatch, AnEmptyQueueAnswersAllBitsSet) {
  const ClientLobby::ClientLobbyMessage none = client.popMessage();
  EXPECT_EQ(none.type, 0xFFFFFFFFu);
  EXPECT_EQ(none.value, 0xFFFFFFFFu);
  // Call 5 queues its own number as the type and its argument as the value.
  Feed(5, Numbers({4}));
  const ClientLobby::ClientLobbyMessage next = client.popMessage();
  EXPECT_EQ(next.type, 5u);
  EXPECT_EQ(next.value, 4u);
}

}  // namespace
