// The lobby server: listeners, the channel directory, and the thread of each client connection.
#include "multiplayer/lobby/LobbyServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/Threads.h"
#include "multiplayer/lobby/ChannelDirectoryClient.h"
#include "multiplayer/lobby/ClientLobby.h"

namespace {

// Runs the listening side of the lobby. Starting opens the directory's port, then one port and
// accept thread per channel, and last the thread that answers directory requests. A connection
// that passes the admission limits gets a record, held in the channel's client map for broadcasts
// and in its record list for cleanup, and a thread that serves it until its reader ends. That
// thread does not free its own record: it sets a finished flag, and the accept loop or the
// channel's close joins the thread and deletes the record. Both kinds of loop end only on the
// server's stopping flag, so it must be set before they are joined.
constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kInfo);

// How often the listeners look up from waiting to see whether the server stops.
constexpr int kPollMilliseconds = 100;
// A directory exchange that stalls longer is given up.
constexpr int kDirectorySeconds = 5;
// Counts requests whose records still exist; with 32 of them in the list, the next one accepted is
// closed unanswered.
constexpr size_t kMostDirectoryRequests = 32;
// The longest game or channel name a directory request may carry.
constexpr unsigned int kLongestRequestText = 1000;

// Whether the listening descriptor has a connection waiting, after at most one poll period.
bool ConnectionWaiting(int descriptor) {
  pollfd waiting{descriptor, POLLIN, 0};
  // A timeout (0) and a failed poll (-1) both count as nothing waiting, so the caller simply goes
  // round its loop and checks for the stop again.
  return ::poll(&waiting, 1, kPollMilliseconds) > 0 && (waiting.revents & POLLIN) != 0;
}

std::string AddressText(const sockaddr_in& address) {
  char text[INET_ADDRSTRLEN] = {};
  if (inet_ntop(AF_INET, &address.sin_addr, text, sizeof text) == nullptr) return "Invalid ip";
  return text;
}

}  // namespace

// On success the caller owns the descriptor, and *port holds the real port: a caller that passes 0
// reads back the number the system picked. On failure *port is left as it was.
int OpenLobbyListener(const std::string& address, int* port, std::string* error) {
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(static_cast<uint16_t>(*port));
  // With an empty address sin_addr keeps its zeros from the initialiser, which is the wildcard
  // address. Otherwise the first IPv4 result is taken, and it is copied out before the result list
  // is freed.
  if (!address.empty()) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
      *error = "no address " + address;
      return -1;
    }
    where.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
  }
  const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (descriptor < 0) {
    *error = std::string("no socket: ") + std::strerror(errno);
    return -1;
  }
  const int on = 1;
  // Lets a restarted server bind its port again while connections of the previous run still linger
  // in TIME_WAIT.
  setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // The error text is built before the descriptor is closed, because close may overwrite errno.
  if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 ||
      ::listen(descriptor, 64) != 0) {
    *error = "port " + std::to_string(*port) + ": " + std::strerror(errno);
    ::close(descriptor);
    return -1;
  }
  socklen_t length = sizeof where;
  // Reads back the bound address, which is the only way to learn the port when 0 was asked for.
  getsockname(descriptor, reinterpret_cast<sockaddr*>(&where), &length);
  *port = ntohs(where.sin_port);
  return descriptor;
}

// The text is also the key under which admit and release count connections, so acceptLoop takes it
// once and the record keeps it for the release.
std::string PeerAddressText(int descriptor) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return "Invalid ip";
  return AddressText(address);
}

std::string LocalAddressText(int descriptor) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return "Invalid ip";
  return AddressText(address);
}

ClientsIdentity::ClientsIdentity()
    : CVNIdentity(VNCID{ClientLobby::kClientCreator, ClientLobby::kClientCounter}) {}

// The rpc is built on the socket member, so socket must stay declared before it. The thread only
// learns its entry point here; acceptLoop starts it once the record is in both collections.
PThreadClient::PThreadClient(LobbyChannel& owner, int descriptor, const std::string& peer,
                             int number)
    : channel(owner),
      socket(0, true, 10000),
      rpc(socket, owner.server().settings().capacity),
      address(peer),
      key(number),
      thread(this, &PThreadClient::serve, "Lobby connection") {
  socket.setSocket(descriptor);
  rpc.setLabel("lobby connection " + std::to_string(number) + " from " + peer + " (channel " +
               owner.name() + ")");
}

// Runs on the connection's own thread, which mostly waits: after the start it sleeps in
// joinNetReader until the reader ends, then takes everything down in order. Building the handler
// already sends the greeting, so that comes before the handler is bound and the rpc started.
void PThreadClient::serve() {
  gLog.info("connection %d from %s opened on channel %s", key, address.c_str(),
            channel.name().c_str());
  auto* made = new NetLobbyWrapper(channel.registry(), channel.clients(), channel.server().peer(),
                                   address, rpc);
  {
    // Other connections' threads read this field under the same lock in _postMessageToGroup, and
    // they find null until it is set here.
    std::lock_guard<Mutex> lock(channel.clients());
    handler = made;
  }
  rpc.bind(made);
  if (rpc.start()) rpc.joinNetReader();
  // The writer may be blocked on a peer that no longer reads.
  socket.shutdowns();
  rpc.joinNetWriter();
  {
    // This lock must be given up before the handler is deleted. The handler's destructor takes the
    // registry's lock and then this one for its broadcasts, so holding it here would block the
    // thread on itself.
    std::lock_guard<Mutex> lock(channel.clients());
    for (auto it = channel.clients().begin(); it != channel.clients().end();)
      it = it->second == this ? channel.clients().erase(it) : std::next(it);
    handler = nullptr;
  }
  // Out of the map first: the user's departure is told to the others, and no send or group
  // walk can reach this connection any more.
  delete made;
  socket.closes();
  channel.server().release(address);
  gLog.info("connection %d from %s closed", key, address.c_str());
  // Must stay the last statement: once reap sees the flag it joins the thread and deletes this
  // record, so no member may be touched afterwards.
  finished = true;
}

LobbyChannel::LobbyChannel(LobbyServer& server, const std::string& name, uint32_t maxGames)
    : _server(server),
      _name(name),
      _registry(maxGames),
      _listener(0, true, 10000),
      _acceptor(this, &LobbyChannel::acceptLoop, "Lobby channel listener") {}

LobbyChannel::~LobbyChannel() { close(); }

bool LobbyChannel::open(const std::string& bindAddress, std::string* error) {
  const int descriptor = OpenLobbyListener(bindAddress, &_port, error);
  if (descriptor < 0) return false;
  // The listener needs its descriptor before the thread starts, because acceptLoop polls it at
  // once.
  _listener.setSocket(descriptor);
  if (!_acceptor.start()) {
    *error = "no thread for channel " + _name;
    return false;
  }
  return true;
}

void LobbyChannel::setPort(int port) { _port = port; }

void LobbyChannel::acceptLoop() {
  while (!_server.stopping()) {
    const bool waiting = ConnectionWaiting(_listener.getSocket());
    // Runs on every pass, with or without a new connection, so ended connections are also cleared
    // while the channel is idle.
    reap(false);
    if (!waiting || _server.stopping()) continue;
    const int descriptor = _listener.accepts();
    if (descriptor < 0) continue;
    const std::string address = PeerAddressText(descriptor);
    // A successful admit must be matched by exactly one release: serve does it when the connection
    // ends, and the failure branch below does it when no thread could be started.
    if (!_server.admit(address)) {
      gLog.warn("refused a connection from %s: too many connections", address.c_str());
      ::close(descriptor);
      continue;
    }
    auto* record = new PThreadClient(*this, descriptor, address, _nextKey++);
    {
      // The record goes into the map and the list before its thread starts. A connection that
      // ended at once would otherwise remove itself from the map first and be added afterwards,
      // leaving a pointer to a deleted record.
      std::lock_guard<Mutex> lock(_clients);
      _clients.emplace(record->key, record);
    }
    {
      std::lock_guard<Mutex> lock(_recordsLock);
      _records.push_back(record);
    }
    if (!record->thread.start()) {
      gLog.error("no thread for the connection from %s", address.c_str());
      {
        // No thread ran, so serve will not undo anything: the map entry, the list entry and the
        // admission count are all taken back here before the record goes.
        std::lock_guard<Mutex> lock(_clients);
        _clients.erase(record->key);
      }
      {
        std::lock_guard<Mutex> lock(_recordsLock);
        _records.erase(std::find(_records.begin(), _records.end(), record));
      }
      _server.release(address);
      delete record;
    }
  }
}

// Deletes the records whose threads have finished. With all set it repeats every 10 ms until the
// list is empty; without it, one pass is made and running connections are left alone.
void LobbyChannel::reap(bool all) {
  for (;;) {
    bool left = false;
    {
      std::lock_guard<Mutex> lock(_recordsLock);
      for (auto it = _records.begin(); it != _records.end();) {
        PThreadClient* record = *it;
        if (!record->finished) {
          left = true;
          ++it;
          continue;
        }
        // The thread set its flag as its last act, so this join waits only for it to return, and
        // the lock is not held for long.
        record->thread.join();
        delete record;
        it = _records.erase(it);
      }
    }
    if (!all || !left) return;
    Windows::Sleep(10);
  }
}

void LobbyChannel::close() {
  // Returns only once the server's stopping flag is set, since acceptLoop checks nothing else.
  // Joining first also means that no record can be added while the existing ones are shut down.
  _acceptor.join();
  {
    std::lock_guard<Mutex> lock(_recordsLock);
    // Ends the reads that the connection threads are waiting on, so each runs through the rest of
    // serve and reap can collect it.
    for (PThreadClient* record : _records) record->socket.shutdowns();
  }
  reap(true);
  _listener.closes();
}

size_t LobbyChannel::connectionCount() {
  std::lock_guard<Mutex> lock(_recordsLock);
  return _records.size();
}

// One exchange with the channel directory, on a thread of its own.
struct LobbyServer::DirectoryRequest {
  DirectoryRequest(LobbyServer& owner, int descriptor)
      : server(owner), socket(0, true, 10000), thread(this, &DirectoryRequest::run) {
    socket.setSocket(descriptor);
  }
  void run() {
    server.answer(socket, PeerAddressText(socket.getSocket()));
    socket.shutdowns();
    // Set last, because reapDirectory deletes the request as soon as it sees the flag.
    finished = true;
  }

  LobbyServer& server;
  Bsocket socket;
  PThread<DirectoryRequest> thread;
  std::atomic<bool> finished{false};
};

LobbyServer::LobbyServer(const LobbyServerSettings& settings)
    : _settings(settings),
      _directory(0, true, 10000),
      _directoryThread(this, &LobbyServer::directoryLoop, "Lobby directory") {}

LobbyServer::~LobbyServer() { stop(); }

bool LobbyServer::start(std::string* error) {
  for (const std::string& name : _settings.channels) {
    if (name.empty() || name.size() > 99) {
      *error = "a channel name has 1 to 99 characters: \"" + name + "\"";
      return false;
    }
  }
  _directoryPort = _settings.port;
  const int descriptor = OpenLobbyListener(_settings.bindAddress, &_directoryPort, error);
  if (descriptor < 0) return false;
  _directory.setSocket(descriptor);
  // From here on a failure has to go through stop, which does nothing while this flag is unset.
  _started = true;
  // With a directory port of its choosing, the channels follow it; else the system chooses.
  int next = _settings.port != 0 ? _settings.port + 1 : 0;
  for (const std::string& name : _settings.channels) {
    auto channel = std::make_unique<LobbyChannel>(*this, name, _settings.maxGames);
    channel->setPort(next);
    if (!channel->open(_settings.bindAddress, error)) {
      // The channel that failed joins the list too, so that stop closes it along with those
      // already open.
      _channels.push_back(std::move(channel));
      stop();
      return false;
    }
    // With the directory on 33943 the first channel gets 33944 and the second 33945. A next of 0
    // stays 0, so the system picks a port for each channel.
    if (next != 0) ++next;
    _channels.push_back(std::move(channel));
  }
  // Started last, because answer reads _channels without a lock: the list must be complete before
  // the first request and stay unchanged until the last one is done.
  if (!_directoryThread.start()) {
    *error = "no thread for the channel directory";
    stop();
    return false;
  }
  return true;
}

void LobbyServer::stop() {
  // Makes a second call harmless, as when the destructor follows an explicit stop, and skips a
  // server whose start failed before anything was opened.
  if (!_started) return;
  _started = false;
  _stopping = true;
  // Directory requests end before the channels are cleared, since answer walks that list. Once the
  // thread is joined no new request can appear, and reapDirectory then waits for the remaining
  // ones.
  _directoryThread.join();
  reapDirectory(true);
  for (auto& channel : _channels) channel->close();
  _channels.clear();
  _directory.closes();
}

bool LobbyServer::admit(const std::string& address) {
  std::lock_guard<Mutex> lock(_admitLock);
  // Checked before the address is looked up, so a refusal here leaves no entry in the map. A limit
  // of 0 turns the check off.
  if (_settings.maxClients > 0 && _connections >= _settings.maxClients) return false;
  // Creates a zero count for a new address. With a limit of 64, the 64th connection finds 63 and
  // is admitted, and the 65th finds 64 and is refused.
  int& fromThere = _perAddress[address];
  if (_settings.maxPerAddress > 0 && fromThere >= _settings.maxPerAddress) {
    if (fromThere == 0) _perAddress.erase(address);
    return false;
  }
  ++fromThere;
  ++_connections;
  return true;
}

void LobbyServer::release(const std::string& address) {
  std::lock_guard<Mutex> lock(_admitLock);
  --_connections;
  auto it = _perAddress.find(address);
  // The entry goes with the last connection of its address, which keeps the map from growing with
  // every address ever seen.
  if (it != _perAddress.end() && --it->second <= 0) _perAddress.erase(it);
}

void LobbyServer::directoryLoop() {
  while (!_stopping) {
    const bool waiting = ConnectionWaiting(_directory.getSocket());
    reapDirectory(false);
    if (!waiting || _stopping) continue;
    const int descriptor = _directory.accepts();
    if (descriptor < 0) continue;
    std::lock_guard<Mutex> lock(_requestsLock);
    if (_requests.size() >= kMostDirectoryRequests) {
      gLog.warn("refused a directory request from %s: too many at once",
                PeerAddressText(descriptor).c_str());
      ::close(descriptor);
      continue;
    }
    auto* request = new DirectoryRequest(*this, descriptor);
    // The request joins the list only once its thread runs; reapDirectory would wait forever for
    // the flag of one that never started.
    if (!request->thread.start()) {
      delete request;
      continue;
    }
    _requests.push_back(request);
  }
}

void LobbyServer::reapDirectory(bool all) {
  for (;;) {
    bool left = false;
    {
      std::lock_guard<Mutex> lock(_requestsLock);
      for (auto it = _requests.begin(); it != _requests.end();) {
        DirectoryRequest* request = *it;
        // Cuts off a request still waiting on its client, so that stopping does not have to sit
        // out the receive timeout.
        if (all) request->socket.shutdowns();
        if (!request->finished) {
          left = true;
          ++it;
          continue;
        }
        request->thread.join();
        delete request;
        it = _requests.erase(it);
      }
    }
    if (!all || !left) return;
    Windows::Sleep(10);
  }
}

// Request 3 carries a game name and asks for the channel list; request 1 carries a game and a
// channel name and asks where that channel listens. Both answers start with a status: 0 for
// success, 4 for another game, and for request 1 also 5 for an unknown channel.
void LobbyServer::answer(Bsocket& socket, const std::string& peerAddress) {
  // A request that stalls does not hold its thread for long.
  timeval limit{kDirectorySeconds, 0};
  setsockopt(socket.getSocket(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  setsockopt(socket.getSocket(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  uint32_t request = 0;
  if (!ChannelDirectoryClient::readNumber(socket, &request)) return;
  std::string game;
  if ((request != 1 && request != 3) ||
      !ChannelDirectoryClient::readText(socket, &game, kLongestRequestText)) {
    gLog.warn("directory: closed a malformed request from %s", peerAddress.c_str());
    return;
  }
  const bool gameKnown = game == _settings.game;
  if (request == 3) {
    // For a server with the single channel Main the answer is 0, 1, "Main"; for another game it is
    // 4, 0 and no names.
    ChannelDirectoryClient::writeNumber(socket, gameKnown ? 0 : 4);
    ChannelDirectoryClient::writeNumber(socket,
                                        gameKnown ? static_cast<uint32_t>(_channels.size()) : 0);
    if (gameKnown)
      for (const auto& channel : _channels)
        ChannelDirectoryClient::writeText(socket, channel->name());
    return;
  }
  std::string channelName;
  if (!ChannelDirectoryClient::readText(socket, &channelName, kLongestRequestText)) {
    gLog.warn("directory: closed a malformed request from %s", peerAddress.c_str());
    return;
  }
  // The game's lobby page asks by the name as its list shows it, in capitals: channel names
  // are told apart regardless of case.
  const LobbyChannel* found = nullptr;
  for (const auto& channel : _channels)
    if (strcasecmp(channel->name().c_str(), channelName.c_str()) == 0) found = channel.get();
  // The game is judged first: a request with both names wrong gets 4, not 5. The address and port
  // are written for every status, empty and 0 on failure, so the answer keeps one layout.
  const uint32_t status = !gameKnown ? 4 : found == nullptr ? 5 : 0;
  ChannelDirectoryClient::writeNumber(socket, status);
  // The address the client reached this server at.
  ChannelDirectoryClient::writeText(socket,
                                    status == 0 ? LocalAddressText(socket.getSocket()) : "");
  ChannelDirectoryClient::writeNumber(socket,
                                      status == 0 ? static_cast<uint32_t>(found->port()) : 0);
}
