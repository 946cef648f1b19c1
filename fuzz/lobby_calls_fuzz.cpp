// The lobby's transport on any bytes a peer sends: the first byte picks the side, the rest is the
// stream, cut into frames as the reader does and dispatched to a server's connection handler or
// to a lobby client. Nothing is read past a record, and a server connection, once gone, leaves
// the lobby as it found it: another user's login and game are untouched.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "multiplayer/lobby/ClientLobby.h"
#include "multiplayer/lobby/LobbyServer.h"
#include "multiplayer/lobby/NetLobbyWrapper.h"
#include "multiplayer/lobby/rpc.h"

namespace {

// Feeds the stream's frames to the transport until one ends the connection.
void Dispatch(const uint8_t* data, size_t size, CRPC& rpc, unsigned int capacity) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) std::abort();
  for (size_t sent = 0; sent < size;) {
    const ssize_t done = ::write(ends[1], data + sent, size - sent);
    if (done <= 0) std::abort();
    sent += static_cast<size_t>(done);
  }
  ::close(ends[1]);
  Bsocket stream(0, true, 10000);
  stream.setSocket(ends[0]);
  for (;;) {
    char* record = nullptr;
    uint32_t length = 0;
    if (ReadFrame(stream, capacity, &record, &length) != FrameRead::kRecord) break;
    const int waiting = rpc.Receive(record, static_cast<int>(length));
    delete[] record;
    if (waiting != 0) std::abort();  // nothing stays behind a dispatch
    if (!rpc.ProcessAllNotifications()) break;
  }
}

void ServerSide(const uint8_t* data, size_t size) {
  GameProvider registry(4);
  LobbyClients clients;
  // Someone else is in the lobby with a game of their own.
  User* other = nullptr;
  {
    std::lock_guard<Mutex> lock(registry.mutex());
    other = registry.login("other", "10.0.0.2").user;
    if (other == nullptr || registry.host(other, "theirs", "N:1 P:secret", 3, "N:1 P:secret") != 0)
      std::abort();
  }
  ClientsIdentity peer;
  Bsocket unused(0, true, 10000);
  {
    CRPC rpc(unused, 10000);
    auto* handler = new NetLobbyWrapper(registry, clients, peer, "10.0.0.9", rpc);
    rpc.bind(handler);
    Dispatch(data, size, rpc, 10000);
    delete handler;
  }
  std::lock_guard<Mutex> lock(registry.mutex());
  const Game* theirs = registry.game(1000);
  if (registry.users().size() != 1 || registry.users().count(other->getID()) != 1 ||
      registry.games().size() != 1 || theirs == nullptr || theirs->getName() != "theirs" ||
      theirs->getJoined().size() != 1 || other->getGameID() != 1000)
    std::abort();
}

void ClientSide(const uint8_t* data, size_t size) {
  ClientLobby client(10000);
  client.Create(ClientLobby::kClientCreator, ClientLobby::kClientCounter);
  Dispatch(data, size, client.rpc, 10000);
  for (int i = 0; i < 100000 && client.popMessage().type != ClientLobby::kNoMessage; ++i) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    CRPC::TotalInit();
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  // Every input starts from the same ids: the handler is {3334, 1}.
  CVNIdentity::TotalInit(VNNOID);
  if (data[0] % 2 == 0)
    ServerSide(data + 1, size - 1);
  else
    ClientSide(data + 1, size - 1);
  CVNIdentity::TotalCleanup();
  return 0;
}
