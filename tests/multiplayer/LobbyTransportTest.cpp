// The lobby's call transport over a real loopback connection: frames split over many reads or
// joined in one, the frames and records that end the connection, the strays that do not, the
// end of both threads, and a peer that stops reading.
#include <gtest/gtest.h>

#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "LobbyFixture.h"
#include "WindowsCompat/Threads.h"
#include "multiplayer/lobby/ClientLobby.h"
#include "multiplayer/lobby/Handler.h"

using namespace lobbytest;

namespace {

// A lobby client whose socket is connected to the test, which plays the lobby server.
class LobbyTransport : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(client.socket.connects(listener.port, "127.0.0.1"), 1);
    server = listener.accept();
    ASSERT_GE(server, 0);
    client.Create(3333, 666);
    ASSERT_TRUE(client.rpc.start());
  }
  void TearDown() override {
    delete owned;
    if (server >= 0) ::close(server);
  }
  Bytes Chat(const std::string& line) {
    Bytes arguments;
    PutText(arguments, line);
    return Frame(Record(VNCID{3333, 666}, VNCID{3333, 666}, 23, arguments));
  }
  std::string ChatText() {
    std::lock_guard<Mutex> lock(client.gameProvider.mutex());
    return client.chatWaiting ? client.chatText : "";
  }
  // The client's transport has ended and the connection is closed at the test's end.
  bool Ended() {
    return WaitFor([this] { return !client.rpc.isRunning(); }) && SeesEnd(server);
  }

  LobbySetUp setUp;
  Listener listener;
  ClientLobby* owned = new ClientLobby(10000);
  ClientLobby& client = *owned;
  int server = -1;
};

TEST_F(LobbyTransport, AFrameSplitOverManyReadsIsReadWhole) {
  const Bytes frame = Chat("split in pieces");
  // Byte by byte, each its own segment on the wire.
  for (uint8_t byte : frame) {
    ASSERT_TRUE(SendAll(server, &byte, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(WaitFor([this] { return ChatText() == "split in pieces"; }));
  EXPECT_TRUE(client.rpc.isRunning());
}

TEST_F(LobbyTransport, FramesJoinedInOneWriteAreDispatchedInTurn) {
  Bytes login;
  PutText(login, "10.0.0.1");
  PutText(login, "ann");
  PutBig(login, 1000);
  Bytes joined = Frame(Record(VNCID{3333, 666}, VNCID{3333, 666}, 20, login));
  const Bytes chat = Chat("after the login");
  joined.insert(joined.end(), chat.begin(), chat.end());
  ASSERT_TRUE(SendAll(server, joined));
  EXPECT_TRUE(WaitFor([this] { return ChatText() == "after the login"; }));
  std::lock_guard<Mutex> lock(client.gameProvider.mutex());
  ASSERT_NE(client.gameProvider.user(1000), nullptr);
  EXPECT_EQ(client.gameProvider.user(1000)->getName(), "ann");
}

TEST_F(LobbyTransport, StraysAreDroppedAndTheConnectionGoesOn) {
  Bytes stray = Frame(Record(VNCID{3333, 666}, VNCID{3333, 666}, 9, {}));
  const Bytes far = Frame(Record(VNCID{3333, 666}, VNCID{3334, 99}, 13, {0, 0, 0, 0}));
  const Bytes thirty = Frame(Record(VNCID{3333, 666}, VNCID{3333, 666}, 30, {}));
  const Bytes chat = Chat("still here");
  for (const Bytes* part : {&far, &thirty, &chat})
    stray.insert(stray.end(), part->begin(), part->end());
  ASSERT_TRUE(SendAll(server, stray));
  EXPECT_TRUE(WaitFor([this] { return ChatText() == "still here"; }));
  EXPECT_TRUE(client.rpc.isRunning());
}

struct BadFrame {
  const char* name;
  Bytes bytes;
};
void PrintTo(const BadFrame& c, std::ostream* os) { *os << c.name; }

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Bytes kTwentyEight = [] {
  Bytes record = Record(VNCID{3333, 666}, VNCID{3333, 666}, 13, {0, 0, 0, 0});
  record[0] = 24;  // the record says 24 bytes, the frame 28
  return Cat(Text(std::string("28") + '\0'), record);
}();

const Bytes kTextPastItsRecord = [] {
  Bytes arguments = {0x00, 0x00, 0x00, 0x40, 'h', 'i', 0x00};
  return Frame(Record(VNCID{3333, 666}, VNCID{3333, 666}, 23, arguments));
}();

const Bytes kTooShortForAHeader = Cat(Text(std::string("3") + '\0'), Text("abc"));

class LobbyBadFrames : public LobbyTransport, public testing::WithParamInterface<BadFrame> {};

TEST_P(LobbyBadFrames, EndTheConnection) {
  ASSERT_TRUE(SendAll(server, GetParam().bytes));
  // Nothing after a bad frame is read.
  SendAll(server, Chat("never read"));
  EXPECT_TRUE(Ended());
  EXPECT_EQ(ChatText(), "");
  delete owned;  // joins both threads, which have ended
  owned = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, LobbyBadFrames,
    testing::Values(BadFrame{"SizeZero", Text(std::string("0") + '\0')},
                    BadFrame{"SizeNegative", Text(std::string("-5") + '\0')},
                    BadFrame{"SizeAboveTheCapacity", Text(std::string("10001") + '\0')},
                    BadFrame{"ThirtyDigitsWithoutNul", Text(std::string(30, '1'))},
                    BadFrame{"NoDigitsAtAll", Text(std::string("abc") + '\0')},
                    BadFrame{"RecordSizeOtherThanTheFrames", kTwentyEight},
                    BadFrame{"RecordShorterThanAHeader", kTooShortForAHeader},
                    BadFrame{"TextPastItsRecord", kTextPastItsRecord}),
    [](const testing::TestParamInfo<BadFrame>& info) { return std::string(info.param.name); });

TEST_F(LobbyTransport, ASizeTextIsReadAsItsLeadingNumber) {
  // As the C library reads it: digits up to the first other character.
  Bytes arguments;
  PutText(arguments, "x");
  const Bytes record = Record(VNCID{3333, 666}, VNCID{3333, 666}, 23, arguments);
  ASSERT_EQ(record.size(), 30u);
  ASSERT_TRUE(SendAll(server, Cat(Text(std::string("30ab") + '\0'), record)));
  EXPECT_TRUE(WaitFor([this] { return ChatText() == "x"; }));
}

TEST_F(LobbyTransport, ClosingWhileTheWriterWaitsEndsBothThreads) {
  const int before = Windows::liveThreadObjects();
  client.socket.shutdowns();
  // Neither join waits for ever: the reader ends on the closed connection, its end marker
  // ends the writer.
  client.rpc.joinNetReader();
  client.rpc.joinNetWriter();
  EXPECT_FALSE(client.rpc.isRunning());
  EXPECT_TRUE(SeesEnd(server));
  delete owned;
  owned = nullptr;
  EXPECT_TRUE(WaitFor([before] { return Windows::liveThreadObjects() <= before - 2; }))
      << "both threads are gone";
}

TEST_F(LobbyTransport, TheServersCloseEndsTheClientsTransport) {
  ::close(server);
  server = -1;
  EXPECT_TRUE(WaitFor([this] { return !client.rpc.isRunning(); }));
}

TEST(LobbyTransportQueue, APeerThatDoesNotReadIsLetGo) {
  LobbySetUp setUp;
  int ends[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  Bsocket socket(0, true, 10000);
  socket.setSocket(ends[0]);
  CRPC rpc(socket, 10000);
  rpc.setSendLimit(1000);
  CVNIdentity peer;
  peer.Create(3333, 666);
  int queued = 0;
  std::vector<char> record = EncodeRPC(peer.GetID(), peer.GetID(), RPC_JOIN_RETURN, UInteger4(0));
  while (rpc.Send(reinterpret_cast<RPCData*>(record.data())) == 1 && queued < 1000) ++queued;
  EXPECT_EQ(queued, 1000 / 28) << "as many 28-byte records as the limit holds";
  EXPECT_TRUE(SeesEnd(ends[1])) << "the connection is shut down";
  socket.closes();
  ::close(ends[1]);
}

}  // namespace
