// The online lobby client: directory exchanges, the lobby server's connection, the player's
// calls and the server's calls.
#include "multiplayer/lobby/ClientLobby.h"

#include <mutex>

#include "multiplayer/lobby/ChannelDirectoryClient.h"
#include "multiplayer/lobby/Handler.h"
#include "multiplayer/lobby/LobbyErr.h"

// Runs a player's side of a lobby over one lasting socket. A connect asks the directory, takes an
// identity and opens the socket; the server then supplies the wrapper id, which releases waitForID
// and addresses the player's calls. Answers and notices arrive as calls of this class's methods:
// answers are only queued, while notices update the gameProvider copy under its mutex. The page
// collects the results through popMessage. Where both locks are needed, the registry's is taken
// first and the queue's second.
ClientLobby::ClientLobby(unsigned int capacity)
    : socket(0, true, 10000), rpc(socket, capacity), gameProvider(0) {
  rpc.setLabel("lobby server");
}

ClientLobby::~ClientLobby() {
  // The reader and the writer end on the shut connection; the descriptor is given up only
  // once neither can touch it.
  socket.shutdowns();
  // Without the shutdown above, a reader blocked on a quiet connection could keep this join
  // waiting.
  rpc.joinNetReader();
  rpc.joinNetWriter();
  socket.closes();
}

// Uses a socket of its own, so the lobby connection is untouched. Answers 0 for a complete list
// and 1 otherwise, when channels may still hold the names read so far.
int ClientLobby::getChannelList(const char* host, unsigned int port, const char* gameName) {
  channels.clear();
  Bsocket directory(0, true, 10000);
  if (directory.connects(static_cast<int>(port), host ? host : "") < 0) return 1;
  bool whole = ChannelDirectoryClient::writeNumber(directory, 3);
  whole = ChannelDirectoryClient::writeText(directory, gameName ? gameName : "") && whole;
  uint32_t unused = 0;
  uint32_t count = 0;
  // The first number is read only to reach the count behind it.
  whole = ChannelDirectoryClient::readNumber(directory, &unused) && whole;
  whole = ChannelDirectoryClient::readNumber(directory, &count) && whole;
  // The signed view makes a count with its top bit set, such as 0xFFFFFFFF, read as negative, so
  // no names are taken.
  if (static_cast<int32_t>(count) > 0) {
    // A count of 1000 is read in full; with 1001 the loop keeps 1000 names and then answers 1.
    for (uint32_t i = 0; i < count; ++i) {
      // A directory that never stops naming channels is a failed list, not a full memory.
      if (i == kMostChannels) return 1;
      std::string channel;
      if (!ChannelDirectoryClient::readText(directory, &channel)) return 1;
      channels.push_back(channel);
    }
  }
  return whole ? 0 : 1;
}

// Answers 0, the directory's nonzero status, or 3, which stands both for a broken exchange and for
// a lobby server that could not be reached.
int ClientLobby::connect(const char* host, unsigned int port, const char* gameName,
                         const char* channel) {
  const std::string directoryHost = host ? host : "";
  const ChannelDirectoryClient::LookupResult found = ChannelDirectoryClient::lookup(
      directoryHost, port, gameName ? gameName : "", channel ? channel : "");
  if (found.status != 0) return static_cast<int>(found.status);
  // The identity is set before the socket opens, so it exists by the time the server can send
  // anything.
  Create(kClientCreator, kClientCounter);
  // The lobby server is on the directory's host, at the port the directory named.
  if (socket.connects(static_cast<int>(found.port), directoryHost) < 0) return 3;
  connected = true;
  channelInfo = {found.name, found.port, found.status};
  return 0;
}

int ClientLobby::reconnect(const char* host, unsigned int port, const char* gameName,
                           const char* channel) {
  const ChannelDirectoryClient::LookupResult found = ChannelDirectoryClient::lookup(
      host ? host : "", port, gameName ? gameName : "", channel ? channel : "");
  // A failed lookup returns before the socket is touched, leaving the present connection as it is.
  if (found.status != 0) return static_cast<int>(found.status);
  if (socket.reconnects(static_cast<int>(found.port), found.name) < 0)
    _Err("socket.reconnects(cil.getPort() , cil.getIP())", "Unknown method", __FILE__, __LINE__);
  return 0;
}

// Blocks until setNetLobbyWrapperID posts. Calls made through NotifyRPC need this first, since it
// sends nothing while lobbyIdentity has the null id.
void ClientLobby::waitForID() { answerCounter.wait(); }

void ClientLobby::login(const char* name) {
  NotifyRPC(rpc, &lobbyIdentity, &lobbyIdentity, RPC_LOGIN, name);
  // Kept for the prefix of chat lines, whatever the server answers to the login.
  userName = name ? name : "";
}

void ClientLobby::host(const char* name, const char* info, unsigned int playerLimit,
                       const char* extra) {
  NotifyRPC(rpc, &lobbyIdentity, &lobbyIdentity, RPC_HOST, name, info, UInteger4(playerLimit),
            extra);
}

void ClientLobby::join(unsigned int gameNumber) {
  NotifyRPC(rpc, &lobbyIdentity, &lobbyIdentity, RPC_JOIN, UInteger4(gameNumber));
}

void ClientLobby::sendBare(RPCType type) {
  RPCData header{sizeof(RPCData), lobbyIdentity.GetID(), lobbyIdentity.GetID(),
                 static_cast<uint32_t>(type)};
  rpc.Send(&header);
}

void ClientLobby::leave() { sendBare(RPC_LEAVE); }

void ClientLobby::remove() { sendBare(RPC_REMOVE); }

void ClientLobby::launch() { sendBare(RPC_LAUNCH); }

int ClientLobby::sendChatMessage(std::string& line, unsigned int, std::string, std::string) {
  // Changes the caller's string as well: for the user "Ann", "hi" becomes "<Ann>: hi".
  line = "<" + userName + ">: " + line;
  NotifyRPC(rpc, &lobbyIdentity, &lobbyIdentity, RPC_CHAT, line.c_str());
  return 0;
}

ClientLobby::ClientLobbyMessage ClientLobby::popMessage() {
  std::lock_guard<Mutex> lock(messages);
  // Never waits for a message; an empty queue is told by kNoMessage in both fields.
  if (messages.empty()) return {kNoMessage, kNoMessage};
  const ClientLobbyMessage message = messages.front();
  messages.pop_front();
  return message;
}

void ClientLobby::queue(uint32_t type, uint32_t value) {
  // Takes only the list's own lock, so a notice can call this while it holds the registry's mutex.
  std::lock_guard<Mutex> lock(messages);
  messages.push_back({type, value});
}

// This and the five answers below pass on the server's code without changing the local copy; that
// is left to the notices.
void ClientLobby::hostReturn(UInteger4 result) { queue(RPC_HOST_RETURN, result); }

void ClientLobby::joinReturn(UInteger4 result) { queue(RPC_JOIN_RETURN, result); }

void ClientLobby::leaveReturn(UInteger4 result) { queue(RPC_LEAVE_RETURN, result); }

void ClientLobby::removeReturn(UInteger4 result) { queue(RPC_REMOVE_RETURN, result); }

void ClientLobby::launchReturn(UInteger4 result) { queue(RPC_LAUNCH_RETURN, result); }

void ClientLobby::loginReturn(UInteger4 result) { queue(RPC_LOGIN_RETURN, result); }

void ClientLobby::setNetLobbyWrapperID(UInteger4 number) {
  // The id must be in place before the post, or a released waiter could send while it is still
  // null.
  lobbyIdentity.Create(kWrapperCreator, number);
  answerCounter.post();
}

// The registry's notices change the copy and queue their message under its lock.
void ClientLobby::insertGame(UInteger4 hostUserID, UInteger4 gameID, const char*, const char* name,
                             const char* info, UInteger4 maxPlayers, const char* extraInfo) {
  std::lock_guard<Mutex> lock(gameProvider.mutex());
  // Takes the server's game number rather than drawing one, so later notices find the same game.
  // An unknown host id gives a null user, and the queued result is then 14.
  const uint32_t result =
      gameProvider.host(gameProvider.user(hostUserID), name, info, maxPlayers, gameID, extraInfo);
  queue(RPC_HOST_RETURN, result);
}

void ClientLobby::removeGame(UInteger4 userID) {
  std::lock_guard<Mutex> lock(gameProvider.mutex());
  // The game is found through the host's own record, as the notice names only the user.
  queue(RPC_REMOVE_RETURN, gameProvider.remove(gameProvider.user(userID)));
}

void ClientLobby::userJoinGame(UInteger4 gameID, UInteger4 userID) {
  std::lock_guard<Mutex> lock(gameProvider.mutex());
  queue(RPC_JOIN_RETURN, gameProvider.join(gameID, gameProvider.user(userID)));
}

void ClientLobby::userLeaveGame(UInteger4 userID) {
  std::lock_guard<Mutex> lock(gameProvider.mutex());
  User* user = gameProvider.user(userID);
  // Code 5 means the user is the game's host. The whole game then goes, which also frees the
  // others in it.
  if (gameProvider.leave(user) == 5) gameProvider.remove(user);
}

void ClientLobby::userLogout(UInteger4 userID) {
  std::lock_guard<Mutex> lock(gameProvider.mutex());
  // An unknown id gives null, which logout refuses; the message is queued either way.
  gameProvider.logout(gameProvider.user(userID));
  queue(RPC_USER_LOGOUT, 0);
}

void ClientLobby::userLogin(const char* address, const char* name, UInteger4 userID) {
  std::lock_guard<Mutex> lock(gameProvider.mutex());
  // A name or id already held leaves the copy unchanged, yet the message still goes out.
  gameProvider.login(name, address, userID);
  queue(RPC_USER_LOGIN, 0);
}

void ClientLobby::messageGame(UInteger4 kind, UInteger4 gameID) {
  // For kind 10 the address is stored before the message is queued, so whoever pops the message
  // finds it ready.
  if (kind == 10) {
    std::lock_guard<Mutex> lock(gameProvider.mutex());
    // A number the copy does not hold gets a default record, whose host has no address.
    launchedHostAddress = gameProvider.games()[gameID].getHost().getIP();
  }
  queue(RPC_MESSAGE_GAME, kind);
}

void ClientLobby::receiveChatMessage(char* line) {
  std::lock_guard<Mutex> lock(gameProvider.mutex());
  // One line is held at a time: a new one replaces a line not yet collected.
  chatText = line;
  chatWaiting = true;
}
