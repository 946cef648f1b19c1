// The lobby client's own side: what its calls send before and after the server has given it an
// id, its chat line, and its exchanges with the channel directory (the channel list and the
// lookup), against a directory played by the test with the replies given.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "LobbyFixture.h"
#include "multiplayer/lobby/ChannelDirectoryClient.h"
#include "multiplayer/lobby/ClientLobby.h"

using namespace lobbytest;

namespace {

// A client whose socket is one end of a pair; the test reads what it sends at the other.
class LobbyClientCalls : public testing::Test {
 protected:
  // Gives the client a connected socket without going through connect, so no directory is asked
  // and the client has no id from a server yet.
  void SetUp() override {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    client.socket.setSocket(ends[0]);
    peer = ends[1];
    ASSERT_TRUE(client.rpc.start());
  }
  // The client is deleted while the peer is still open and the registry still exists.
  void TearDown() override {
    delete owned;
    ::close(peer);
  }
  LobbySetUp setUp;
  // On the heap so that TearDown can choose when it is destroyed; the reference below only keeps
  // the tests readable.
  ClientLobby* owned = new ClientLobby(10000);
  ClientLobby& client = *owned;
  int peer = -1;
};

// Login, host, join and chat send nothing without an id, while leave, remove and launch go out
// with the null id in both places.
TEST_F(LobbyClientCalls, BeforeItsIdOnlyTheBareCallsGoOutWithTheNullId) {
  client.login("ann");
  client.host("g", "N:1 P:", 32, "N:1 P:");
  client.join(1000);
  std::string line = "hi";
  client.sendChatMessage(line, 0, "", "");
  client.leave();
  client.remove();
  client.launch();
  // The types of leave, remove and launch, in the order called. As frames keep their order,
  // finding 4 first also shows that the four calls before it sent nothing.
  for (uint32_t type : {4u, 6u, 10u}) {
    const Bytes record = ReadFrameBytes(peer);
    ASSERT_EQ(record.size(), 24u);
    EXPECT_EQ(record, Record(VNNOID, VNNOID, type, {}));
  }
  EXPECT_EQ(client.userName, "ann") << "kept although nothing went out";
}

TEST_F(LobbyClientCalls, AfterItsIdEveryCallGoesFromAndToTheServersHandler) {
  // Called directly, as a received call 14 would do it, so the wait below has an id to find.
  client.setNetLobbyWrapperID(UInteger4(17));
  client.waitForID();
  client.login("ann");
  client.join(1000);
  // The id's number is the counter; the creator is 3334.
  const VNCID wrapper{3334, 17};
  Bytes name;
  PutText(name, "ann");
  EXPECT_EQ(ReadFrameBytes(peer), Record(wrapper, wrapper, 12, name));
  EXPECT_EQ(ReadFrameBytes(peer), Record(wrapper, wrapper, 2, {0x00, 0x00, 0x03, 0xE8}));
}

TEST_F(LobbyClientCalls, AChatLineGoesOutWithTheUsersName) {
  client.setNetLobbyWrapperID(UInteger4(1));
  std::string line = "hello";
  EXPECT_EQ(client.sendChatMessage(line, 0, "", ""), 0);
  // The caller's string is rewritten in place, so the prefix shows in the argument as well as on
  // the wire.
  EXPECT_EQ(line, "<>: hello") << "before any login the name is empty";
  client.login("ann");
  std::string second = "again";
  client.sendChatMessage(second, 0, "", "");
  EXPECT_EQ(second, "<ann>: again");
  Bytes first, sent;
  PutText(first, "<>: hello");
  PutText(sent, "<ann>: again");
  EXPECT_EQ(ReadFrameBytes(peer), Record(VNCID{3334, 1}, VNCID{3334, 1}, 22, first));
  // The login's frame lies between the two chat lines and has to be taken off the stream first.
  ReadFrameBytes(peer);  // the login
  EXPECT_EQ(ReadFrameBytes(peer), Record(VNCID{3334, 1}, VNCID{3334, 1}, 22, sent));
}

// A channel directory for one exchange: it reads the request's bytes, then sends the reply.
struct Directory {
  Listener listener;
  // Written by the thread, so it may be read only after the join in finish.
  Bytes request;
  std::thread thread;
  // The thread starts in the body, once all members exist, and holds its own copy of the reply. It
  // answers only after requestSize bytes have come or the read has given up, so the size must
  // match the request.
  Directory(size_t requestSize, Bytes reply) {
    thread = std::thread([this, requestSize, reply] {
      const int connection = listener.accept();
      // The listener gives up after ten seconds, so a client that never connects cannot block the
      // join for good.
      if (connection < 0) return;
      request = ReadBytes(connection, requestSize);
      SendAll(connection, reply);
      ::close(connection);
    });
  }
  // Destroying a std::thread that is still joinable would end the program, so the join happens
  // even when a test never asks for the request.
  ~Directory() { finish(); }
  // The request as it came, once the exchange is over.
  const Bytes& finish() {
    // The check lets a test call finish before the destructor calls it again.
    if (thread.joinable()) thread.join();
    return request;
  }
};

// The directory counts in decimal digits ended by a NUL, unlike the four-byte count in a lobby
// record: "Main" becomes '5', NUL, the four letters, NUL.
Bytes CountedText(const std::string& text) {
  const std::string digits = std::to_string(text.size() + 1);
  Bytes bytes(digits.begin(), digits.end());
  bytes.push_back(0);
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Numbers in the directory's exchange are four bytes, most significant first.
Bytes Number(uint32_t value) {
  Bytes bytes;
  PutBig(bytes, value);
  return bytes;
}

// The request for game "abcdefghij" and channel "Main": 4 + 14 + 7 bytes.
const Bytes kLookupRequest = Cat({Number(1), CountedText("abcdefghij"), CountedText("Main")});

TEST(LobbyDirectory, TheLookupSendsItsRequestAndTakesTheAnswer) {
  Directory directory(kLookupRequest.size(),
                      Cat({Number(0), CountedText("10.1.1.1"), Number(4100)}));
  // The port is the one the system chose for this listener.
  const ChannelDirectoryClient::LookupResult found =
      ChannelDirectoryClient::lookup("127.0.0.1", directory.listener.port, "abcdefghij", "Main");
  EXPECT_EQ(found.status, 0u);
  EXPECT_EQ(found.name, "10.1.1.1");
  EXPECT_EQ(found.port, 4100u);
  // A name of 10 characters: the digits of 11, a NUL, the characters and a NUL.
  const Bytes expected = {0,   0,   0,   1,   '1', '1', 0, 'a', 'b', 'c', 'd', 'e', 'f',
                          'g', 'h', 'i', 'j', 0,   '5', 0, 'M', 'a', 'i', 'n', 0};
  // finish joins the thread first, so the request is complete when it is compared.
  EXPECT_EQ(directory.finish(), expected);
}

struct LookupCase {
  const char* name;
  Bytes reply;
  uint32_t status;
  std::string lobbyName;
  uint32_t port;
};

TEST(LobbyDirectory, LookupAnswersByItsReply) {
  // A name's count includes its NUL and may be at most 100: 99 characters pass, a count of 101
  // does not. A reply that cannot be read whole gives status 3 with no name and port 0, even if
  // the name itself arrived. A status sent by the directory, such as 5, is passed on with its name
  // and port.
  const LookupCase cases[] = {
      {"ANameCountOfZero", Cat({Number(0), Bytes{'0', 0}, Number(1)}), 3, "", 0},
      {"ANameCountOf101", Cat({Number(0), Bytes{'1', '0', '1', 0}, Bytes(101, 0), Number(1)}), 3,
       "", 0},
      {"ANameWithoutItsNul", Cat({Number(0), Bytes{'3', 0, 'a', 'b', 'c'}, Number(1)}), 3, "", 0},
      {"NoPortAfterTheName", Cat({Number(0), CountedText("ab")}), 3, "", 0},
      {"ChannelNotFound", Cat({Number(5), CountedText("there"), Number(77)}), 5, "there", 77},
      {"ANameOfNinetyNine", Cat({Number(0), CountedText(std::string(99, 'n')), Number(9)}), 0,
       std::string(99, 'n'), 9},
  };
  for (const LookupCase& c : cases) {
    // Each directory serves a single connection, so every case needs its own.
    Directory directory(kLookupRequest.size(), c.reply);
    const ChannelDirectoryClient::LookupResult found =
        ChannelDirectoryClient::lookup("127.0.0.1", directory.listener.port, "abcdefghij", "Main");
    EXPECT_EQ(found.status, c.status) << c.name;
    EXPECT_EQ(found.name, c.lobbyName) << c.name;
    EXPECT_EQ(found.port, c.port) << c.name;
  }
}

TEST(LobbyDirectory, NoDirectoryIsStatusOne) {
  int port = 0;
  {
    // Closed at the end of this block, which leaves a port number where nothing listens any more.
    Listener gone;
    port = gone.port;
  }
  EXPECT_EQ(ChannelDirectoryClient::lookup("127.0.0.1", port, "g", "c").status, 1u);
}

TEST(LobbyDirectory, AClientWithoutAChannelGetsNoIdAndSendsNothing) {
  LobbySetUp setUp;
  ClientLobby client(10000);
  Directory directory(kLookupRequest.size(), Cat({Number(5), CountedText(""), Number(0)}));
  // The directory's status comes back as the result, and the client stops there: no id is created
  // and the failed answer is not stored in channelInfo.
  EXPECT_EQ(client.connect("127.0.0.1", directory.listener.port, "abcdefghij", "Main"), 5);
  EXPECT_FALSE(client.IsCreated());
  EXPECT_FALSE(client.connected);
  EXPECT_EQ(client.channelInfo.status, 1u) << "kept as it was";
}

TEST(LobbyDirectory, AChannelWhoseServerDoesNotAnswerIsStatusThree) {
  LobbySetUp setUp;
  ClientLobby client(10000);
  int port = 0;
  {
    Listener gone;
    port = gone.port;
  }
  // The lookup itself succeeds; it is the channel's own port that has no listener.
  Directory directory(kLookupRequest.size(),
                      Cat({Number(0), CountedText("x"), Number(static_cast<uint32_t>(port))}));
  EXPECT_EQ(client.connect("127.0.0.1", directory.listener.port, "abcdefghij", "Main"), 3);
  EXPECT_FALSE(client.connected);
  EXPECT_EQ(client.GetID(), (VNCID{3333, 666})) << "the id is given before the connection";
}

// The channel list's request for game "abcdefghij": 4 + 14 bytes.
const Bytes kListRequest = Cat({Number(3), CountedText("abcdefghij")});

// One client makes every request here, so each check also shows that a new list replaces the
// previous one.
TEST(LobbyDirectory, TheChannelListKeepsTheEntriesBeforeABadOne) {
  LobbySetUp setUp;
  ClientLobby client(10000);
  {
    Directory directory(kListRequest.size(),
                        Cat({Number(0), Number(2), CountedText("One"), CountedText("Two")}));
    EXPECT_EQ(client.getChannelList("127.0.0.1", directory.listener.port, "abcdefghij"), 0);
    EXPECT_EQ(directory.finish(), kListRequest);
  }
  EXPECT_EQ(client.returnChannelList(), (std::vector<std::string>{"One", "Two"}));
  // An entry's count of 0 and one of 101 are both refused.
  for (const Bytes& bad : {Bytes{'0', 0}, Cat({Bytes{'1', '0', '1', 0}, Bytes(101, 0)})}) {
    // Three entries are announced, but the second is bad: the call answers 1 and the list keeps
    // "First".
    Directory directory(kListRequest.size(),
                        Cat({Number(0), Number(3), CountedText("First"), bad}));
    EXPECT_EQ(client.getChannelList("127.0.0.1", directory.listener.port, "abcdefghij"), 1);
    EXPECT_EQ(client.returnChannelList(), (std::vector<std::string>{"First"}));
  }
  {
    Directory directory(kListRequest.size(), Cat({Number(0), Number(0)}));
    // A directory with no channels is a success, and it clears the old list.
    EXPECT_EQ(client.getChannelList("127.0.0.1", directory.listener.port, "abcdefghij"), 0);
    EXPECT_TRUE(client.returnChannelList().empty());
  }
}

TEST(LobbyDirectory, AListOfMoreChannelsThanTheClientTakesFailsWithTheFirstThousand) {
  LobbySetUp setUp;
  ClientLobby client(10000);
  // Announces 2147483647 channels, far more than follow.
  Bytes reply = Cat({Number(0), Number(0x7FFFFFFF)});
  // One entry more than the client takes, so it stops at its own limit and not because the reply
  // ran out.
  for (int i = 0; i < 1001; ++i) reply = Cat({reply, CountedText("c")});
  Directory directory(kListRequest.size(), reply);
  EXPECT_EQ(client.getChannelList("127.0.0.1", directory.listener.port, "abcdefghij"), 1);
  EXPECT_EQ(client.returnChannelList().size(), 1000u);
}

}  // namespace
