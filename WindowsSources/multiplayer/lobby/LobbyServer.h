#pragma once
// A lobby server: the channel directory on a port of its own and one lobby per channel, each
// with its listener, its registry of users and games, and per client connection a transport,
// a handler and a thread that serves it. Many connections run at once; each is bounded (its
// records, its queue of calls to write) and ends alone on bad input.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "multiplayer/lobby/Bsocket.h"
#include "multiplayer/lobby/GameProvider.h"
#include "multiplayer/lobby/NetLobbyWrapper.h"
#include "multiplayer/lobby/VLT_PThread.h"
#include "multiplayer/lobby/VNIdentity.h"
#include "multiplayer/lobby/rpc.h"

class LobbyChannel;
class LobbyServer;

// The id under which every client receives the server's calls, {3333, 666}.
class ClientsIdentity : public CVNIdentity {
 public:
  ClientsIdentity();
};

struct LobbyServerSettings {
  std::string bindAddress;  // empty: every address of the machine
  int port = 33943;         // the directory's; 0 lets the system choose
  std::string game = "Veltara2";
  std::vector<std::string> channels{"Main"};
  uint32_t maxGames = 0;          // per channel; 0: no limit
  int maxClients = 256;           // connections of all channels at once
  int maxPerAddress = 64;         // connections from one address at once; 0: no limit
  unsigned int capacity = 10000;  // the largest call record a client may send
};

// One client connection of a channel.
struct PThreadClient {
  PThreadClient(LobbyChannel& channel, int descriptor, const std::string& address, int key);
  // The connection's life: greeting, calls until it ends, the user's departure.
  void serve();

  LobbyChannel& channel;
  Bsocket socket;
  CRPC rpc;
  NetLobbyWrapper* handler = nullptr;  // under the client map's lock
  std::string address;
  int key;
  PThread<PThreadClient> thread;
  std::atomic<bool> finished{false};
};

class LobbyChannel {
 public:
  LobbyChannel(LobbyServer& server, const std::string& name, uint32_t maxGames);
  ~LobbyChannel();

  // The port to listen on (0: the system chooses), before open.
  void setPort(int port);
  bool open(const std::string& bindAddress, std::string* error);
  void acceptLoop();
  // Ends every connection and waits for them.
  void close();

  const std::string& name() const { return _name; }
  int port() const { return _port; }
  GameProvider& registry() { return _registry; }
  LobbyClients& clients() { return _clients; }
  LobbyServer& server() { return _server; }
  // Connections whose records still exist.
  size_t connectionCount();

 private:
  void reap(bool all);

  LobbyServer& _server;
  std::string _name;
  GameProvider _registry;
  LobbyClients _clients;
  Bsocket _listener;
  int _port = 0;
  int _nextKey = 1;
  PThread<LobbyChannel> _acceptor;
  Mutex _recordsLock;
  std::vector<PThreadClient*> _records;  // every live record, under _recordsLock
};

class LobbyServer {
 public:
  explicit LobbyServer(const LobbyServerSettings& settings);
  ~LobbyServer();
  LobbyServer(const LobbyServer&) = delete;
  LobbyServer& operator=(const LobbyServer&) = delete;

  // Listens on the directory's port and one port per channel and starts serving; false with
  // the reason when a port cannot be opened.
  bool start(std::string* error);
  void stop();

  int directoryPort() const { return _directoryPort; }
  const LobbyServerSettings& settings() const { return _settings; }
  std::vector<std::unique_ptr<LobbyChannel>>& channels() { return _channels; }
  CVNIdentity& peer() { return _peer; }
  bool stopping() const { return _stopping; }

  // Whether one more connection from the address may be served; counts it when it may.
  bool admit(const std::string& address);
  void release(const std::string& address);

  void directoryLoop();

 private:
  struct DirectoryRequest;
  void answer(Bsocket& socket, const std::string& peerAddress);
  void reapDirectory(bool all);

  LobbyServerSettings _settings;
  ClientsIdentity _peer;
  std::vector<std::unique_ptr<LobbyChannel>> _channels;
  Bsocket _directory;
  int _directoryPort = 0;
  PThread<LobbyServer> _directoryThread;
  std::atomic<bool> _stopping{false};
  bool _started = false;
  Mutex _admitLock;
  int _connections = 0;
  std::map<std::string, int> _perAddress;
  Mutex _requestsLock;
  std::vector<DirectoryRequest*> _requests;
};

// Opens a listening socket on the address (empty: every address) and port (0: a free one);
// the descriptor, or -1 with the reason. *port gets the port in use.
int OpenLobbyListener(const std::string& address, int* port, std::string* error);
// The address text of a connection's peer, or of its own end.
std::string PeerAddressText(int descriptor);
std::string LocalAddressText(int descriptor);
