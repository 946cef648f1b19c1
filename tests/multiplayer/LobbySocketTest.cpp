// The lobby's socket: closing, reads up to a delimiter with their 30-byte bound, exact reads
// and writes, and failed connections.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "LobbyFixture.h"
#include "multiplayer/lobby/Bsocket.h"

using namespace lobbytest;

namespace {

// A socket over one end of a pair; the test writes and reads the other end.
struct SocketPair {
  Bsocket socket{0, true, 10000};
  int other = -1;
  // The Bsocket takes over ends[0]; the destructor below closes only the other end, so neither
  // descriptor is closed twice.
  SocketPair() {
    int ends[2];
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
    socket.setSocket(ends[0]);
    other = ends[1];
  }
  ~SocketPair() {
    if (other >= 0) ::close(other);
  }
  void write(const std::string& bytes) { SendAll(other, bytes.data(), bytes.size()); }
  void closeOther() {
    ::close(other);
    // Set to -1 so that the destructor does not close a number the system may have given to
    // another descriptor since.
    other = -1;
  }
};

TEST(LobbySocket, ClosingANewOrClosedSocketDoesNothing) {
  Bsocket fresh(0, true, 10000);
  // -12345 is what getLastError gives before a platform call has been made; later tests compare
  // against it to tell whether one was.
  EXPECT_EQ(fresh.getLastError(), -12345);
  EXPECT_EQ(fresh.closes(), -1);
  SocketPair pair;
  // The first close returns 0 and resets the descriptor to -1, so the second has nothing to close
  // and returns -1, as on a socket that was never opened.
  EXPECT_EQ(pair.socket.closes(), 0);
  EXPECT_EQ(pair.socket.getSocket(), -1);
  EXPECT_EQ(pair.socket.getState(), Bsocket::kClosed);
  EXPECT_EQ(pair.socket.closes(), -1);
}

TEST(LobbySocket, ReadUntilFindsTheDelimiterAmongTheFirstThirtyBytes) {
  SocketPair at30;
  // 29 digits put the NUL at byte 30, the last one examined, and the returned 30 counts the
  // delimiter too.
  at30.write(std::string(29, '7') + std::string(1, '\0'));
  char buffer[32] = {};
  EXPECT_EQ(at30.socket.readUntil(buffer, 32, '\0'), 30);
  SocketPair at31;
  // With 30 digits the NUL is byte 31. The 32-byte buffer would still have room for it, so it is
  // the bound that makes the read fail.
  at31.write(std::string(30, '7') + std::string(1, '\0'));
  char other[32] = {};
  EXPECT_EQ(at31.socket.readUntil(other, 32, '\0'), -1) << "the 31st byte is not examined";
}

TEST(LobbySocket, ReadUntilFailsWhenThePeerCloses) {
  SocketPair pair;
  pair.write("12");
  pair.closeOther();
  char buffer[32] = {};
  EXPECT_EQ(pair.socket.readUntil(buffer, 32, '\0'), -1);
}

TEST(LobbySocket, ReadUntilATextDelimiterKeepsTheBufferTerminated) {
  SocketPair pair;
  pair.write("name\r\nrest");
  // Left unset, so the string comparison holds only if readUntil writes the terminator itself.
  // "name" and the two delimiter bytes make the 6; "rest" is not part of the result.
  char buffer[16];
  EXPECT_EQ(pair.socket.readUntil(buffer, 16u, "\r\n"), 6);
  EXPECT_STREQ(buffer, "name\r\n");
}

TEST(LobbySocket, ReadExactlyGivesThePartReadBeforeThePeerClosed) {
  SocketPair pair;
  pair.write("abcde");
  pair.closeOther();
  char buffer[16] = {};
  // Unlike readUntil, which gives -1 when the stream ends early, this returns the short count, so
  // a caller must compare it with the count it asked for.
  EXPECT_EQ(pair.socket.readExactly(buffer, 10), 5u);
  EXPECT_STREQ(buffer, "abcde");
}

TEST(LobbySocket, CountsOfZeroReadAndWriteNothing) {
  Bsocket fresh(0, true, 10000);
  char buffer[1];
  EXPECT_EQ(fresh.readExactly(buffer, 0), 0u);
  EXPECT_EQ(fresh.writeExactly(buffer, 0), 0u);
  EXPECT_EQ(fresh.getLastError(), -12345) << "no platform call was made";
}

TEST(LobbySocket, WriteExactlySendsEveryByteOnceInOrder) {
  SocketPair pair;
  // The send buffer is far smaller than the 1 MiB payload, so the write can finish only while the
  // reader thread drains the other end.
  const int small = 4096;
  setsockopt(pair.socket.getSocket(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  Bytes payload(1 << 20);
  // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0 and byte 256 is
  // 1, so a lost or doubled block shows in the comparison.
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 7 + i / 251);
  Bytes received;
  std::thread reader([&] { received = ReadBytes(pair.other, payload.size()); });
  EXPECT_EQ(pair.socket.writeExactly(reinterpret_cast<const char*>(payload.data()),
                                     static_cast<unsigned int>(payload.size())),
            payload.size());
  reader.join();
  EXPECT_TRUE(payload == received);
}

TEST(LobbySocket, ReadsGrowsItsBufferPastTheCapacity) {
  Bsocket socket(0, true, 4);
  int ends[2];
  ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
  socket.setSocket(ends[0]);
  SendAll(ends[1], "0123456789", 10);
  ::close(ends[1]);
  char* bytes = nullptr;
  int total = 0;
  // Adding up what each call gives makes the check independent of how the ten bytes are divided
  // among calls.
  for (;;) {
    const int got = socket.reads(&bytes);
    if (got <= 0) break;
    total += got;
    // Each buffer handed out is the caller's to free. The pointer is not reset here, so the null
    // expected below must come from the last call.
    delete[] bytes;
  }
  EXPECT_EQ(total, 10);
  EXPECT_EQ(bytes, nullptr) << "the end of the stream gives no buffer";
}

TEST(LobbySocket, AConnectionToAPortWithoutListenerFails) {
  int port = 0;
  {
    // The scope ends the listener before the connection is tried, which leaves a known port number
    // with nobody listening.
    Listener gone;
    port = gone.port;
  }
  Bsocket socket(0, true, 10000);
  EXPECT_EQ(socket.connects(port, "127.0.0.1"), -1);
  EXPECT_NE(socket.getLastError(), -12345);
  EXPECT_EQ(socket.getState(), Bsocket::kCreated);
  EXPECT_EQ(socket.reconnects(port, "127.0.0.1"), -1);
  Bsocket zero(0, true, 10000);
  EXPECT_EQ(zero.connects(0, "127.0.0.1"), -1) << "port 0 is tried all the same";
  EXPECT_NE(zero.getLastError(), -12345);
}

TEST(LobbySocket, AnEmptyHostConnectsToTheAllZeroAddress) {
  Listener listener;
  Bsocket socket(0, true, 10000);
  EXPECT_EQ(socket.connects(listener.port, ""), 1);
  const int accepted = listener.accept();
  EXPECT_GE(accepted, 0);
  if (accepted >= 0) ::close(accepted);
}

TEST(LobbySocket, AHostNameThatDoesNotResolveFails) {
  Bsocket socket(0, true, 10000);
  // The .invalid domain is reserved, so no real host can carry this name.
  EXPECT_EQ(socket.connects(1, "no-such-host.invalid"), -1);
}

TEST(LobbySocket, ShutdownWakesABlockedReadAndKeepsTheDescriptor) {
  SocketPair pair;
  char buffer[32] = {};
  int result = 0;
  std::thread reader([&] { result = pair.socket.readUntil(buffer, 32, '\0'); });
  // Time for the thread to block in its read. Should it start later, it would find the socket
  // already shut down and still get -1.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  pair.socket.shutdowns();
  reader.join();
  EXPECT_EQ(result, -1);
  EXPECT_GE(pair.socket.getSocket(), 0);
  EXPECT_EQ(pair.socket.closes(), 0);
}

}  // namespace
