// The lobby server's handler of one client connection.
#include "multiplayer/lobby/NetLobbyWrapper.h"

#include <mutex>

#include "WindowsCompat/Logging.h"
#include "multiplayer/lobby/Handler.h"
#include "multiplayer/lobby/LobbyServer.h"

// Turns one client's calls into changes of the shared registry and tells all connections about
// them. A call that changes the registry takes its lock, makes the change, broadcasts it if the
// result code allows, and sends the code to its own client after giving up the lock. Broadcasts
// take the client map's lock inside the registry's, and this order must be kept everywhere to
// avoid a deadlock. Since changes are broadcast with the registry locked, the lists sent on
// connecting and at login cannot miss one: it is either in the list or told afterwards.
NetLobbyWrapper::NetLobbyWrapper(GameProvider& gameProvider, LobbyClients& clients,
                                 CVNIdentity& peer, const std::string& ip, CRPC& rpc)
    : _ip(ip), _gameProvider(gameProvider), _peer(&peer), _clients(clients), _rpc(rpc) {
  const uint32_t counter = CVNIdentity::GetUniqueID().counter;
  Create(kCreator, counter);
  send(_rpc, RPC_SET_WRAPPER_ID, UInteger4(counter));
  std::lock_guard<Mutex> lock(_gameProvider.mutex());
  _postAllUsersToMe();
  _postAllGamesToMe();
}

// A host's departure removes the whole game, a guest's only takes the guest out of it, and a user
// without a game skips both. The logout is announced while _user is still set, because the
// broadcast reads the id from it.
NetLobbyWrapper::~NetLobbyWrapper() {
  {
    std::lock_guard<Mutex> lock(_gameProvider.mutex());
    if (_user != nullptr) {
      const Game* game = _gameProvider.game(_user->getGameID());
      if (game != nullptr && game->getHost().getID() == _user->getID()) {
        if (_gameProvider.remove(_user) == 0) _postRemoveGameToAll(_user);
      } else if (game != nullptr) {
        if (_gameProvider.leave(_user) == 0) _postLeaveGameToAll(_user);
      }
      _postLogoutToAll();
      _gameProvider.logout(_user);
      // Other connections' group sends read this field until the handler is gone.
      _user = nullptr;
    }
  }
  Destroy();
}

template <class... A>
void NetLobbyWrapper::send(CRPC& rpc, RPCType type, A... args) {
  NotifyRPC(rpc, _peer, _peer, type, args...);
}

void NetLobbyWrapper::reply(RPCType type, uint32_t code) { send(_rpc, type, UInteger4(code)); }

void NetLobbyWrapper::_sendMessage(CRPC& rpc, RPCType type, uint32_t a, uint32_t b) {
  send(rpc, type, UInteger4(a), UInteger4(b));
}

void NetLobbyWrapper::_userJoinGame(CRPC& rpc, const User& user) {
  // Reads the game id from the user, so it can be sent only after the registry has recorded the
  // join.
  _sendMessage(rpc, RPC_USER_JOIN_GAME, user.getGameID(), user.getID());
}

void NetLobbyWrapper::_userLeaveGame(CRPC& rpc, const User& user) {
  send(rpc, RPC_USER_LEAVE_GAME, UInteger4(user.getID()));
}

void NetLobbyWrapper::_removeGame(CRPC& rpc, const User& user) {
  // A game is named to clients by its host's user id, so this can still be sent after the registry
  // has dropped the game.
  send(rpc, RPC_REMOVE_GAME, UInteger4(user.getID()));
}

void NetLobbyWrapper::_insertGame(CRPC& rpc, const Game& game) {
  send(rpc, RPC_INSERT_GAME, UInteger4(game.getHost().getID()), UInteger4(game.getID()),
       game.getHost().getIP().c_str(), game.getName().c_str(), game.getInfo().c_str(),
       UInteger4(game.getMaxPlayers()), game.getExtraInfo().c_str());
}

void NetLobbyWrapper::_userLogin(CRPC& rpc, const User& user) {
  send(rpc, RPC_USER_LOGIN, user.getIP().c_str(), user.getName().c_str(), UInteger4(user.getID()));
}

template <class Send>
void NetLobbyWrapper::_postToAll(Send sendOn) {
  // Holding the map's lock keeps every record alive during the walk, since serve takes its record
  // out under the same lock before it can be deleted. The sender's own connection is in the map
  // and gets the call too.
  std::lock_guard<Mutex> lock(_clients);
  for (auto& [key, client] : _clients) sendOn(client->rpc);
}

void NetLobbyWrapper::_postLoginToAll() {
  _postToAll([this](CRPC& rpc) { _userLogin(rpc, *_user); });
}

void NetLobbyWrapper::_postLogoutToAll() {
  const uint32_t id = _user->getID();
  _postToAll([this, id](CRPC& rpc) { send(rpc, RPC_USER_LOGOUT, UInteger4(id)); });
}

void NetLobbyWrapper::_postInsertGameToAll(const Game& game) {
  _postToAll([this, &game](CRPC& rpc) { _insertGame(rpc, game); });
}

void NetLobbyWrapper::_postRemoveGameToAll(const User* host) {
  _postToAll([this, host](CRPC& rpc) { _removeGame(rpc, *host); });
}

void NetLobbyWrapper::_postJoinGameToAll(const User* user) {
  _postToAll([this, user](CRPC& rpc) { _userJoinGame(rpc, *user); });
}

void NetLobbyWrapper::_postLeaveGameToAll(const User* user) {
  _postToAll([this, user](CRPC& rpc) { _userLeaveGame(rpc, *user); });
}

// The caller must hold the registry's lock, which guards each handler's _user. Connections whose
// handler is not yet set, or that have no user, are passed over.
void NetLobbyWrapper::_postMessageToGroup(const Users& group, RPCType type, uint32_t a,
                                          uint32_t b) {
  std::lock_guard<Mutex> lock(_clients);
  for (auto& [key, client] : _clients) {
    const NetLobbyWrapper* handler = client->handler;
    if (handler != nullptr && handler->_user != nullptr &&
        group.count(handler->_user->getID()) != 0)
      _sendMessage(client->rpc, type, a, b);
  }
}

void NetLobbyWrapper::_postLaunchToJoinedPlayers(const User* user) {
  KW_assert(user->getGameID() != 0);
  const Game* game = _gameProvider.game(user->getGameID());
  if (game == nullptr) return;
  // Message 10 tells the players that the game is launched; leave sends 11 when the host closes
  // it.
  _postMessageToGroup(game->getJoined(), RPC_MESSAGE_GAME, 10, game->getID());
}

void NetLobbyWrapper::_postAllUsersToMe() {
  for (const auto& [id, user] : _gameProvider.users()) _userLogin(_rpc, *user);
}

void NetLobbyWrapper::_postAllGamesToMe() {
  for (const auto& [id, game] : _gameProvider.games()) {
    // The game goes first, because the joins that follow refer to it by its id.
    _insertGame(_rpc, game);
    for (const auto& [userID, user] : game.getJoined()) _userJoinGame(_rpc, *user);
  }
}

void NetLobbyWrapper::login(const char* name) {
  // Stays the answer when the connection already has a user, since the registry is then not asked.
  uint32_t code = 12;
  {
    std::lock_guard<Mutex> lock(_gameProvider.mutex());
    // A connection has one user: a second login is refused like a name in use.
    if (_user == nullptr) {
      const GameProvider::LoginResult result = _gameProvider.login(name, _ip);
      code = result.code;
      if (code == 0) {
        // Set before the broadcast, which reads the new user through this field.
        _user = result.user;
        _postLoginToAll();
        _postAllUsersToMe();
        _postAllGamesToMe();
      }
    }
  }
  reply(RPC_LOGIN_RETURN, code);
}

void NetLobbyWrapper::host(const char* name, const char* info, UInteger4 maxPlayers,
                           const char* extraInfo) {
  uint32_t code = 0;
  {
    std::lock_guard<Mutex> lock(_gameProvider.mutex());
    code = _gameProvider.host(_user, name, info, maxPlayers, extraInfo);
    // Relies on code 0 meaning that the user now has a game: both the user and the game found by
    // its id are dereferenced unchecked.
    if (code == 0) _postInsertGameToAll(*_gameProvider.game(_user->getGameID()));
  }
  reply(RPC_HOST_RETURN, code);
}

void NetLobbyWrapper::join(UInteger4 gameID) {
  uint32_t code = 0;
  {
    std::lock_guard<Mutex> lock(_gameProvider.mutex());
    code = _gameProvider.join(gameID, _user);
    if (code == 0) _postJoinGameToAll(_user);
  }
  reply(RPC_JOIN_RETURN, code);
}

void NetLobbyWrapper::leave() {
  uint32_t code = 0;
  {
    std::lock_guard<Mutex> lock(_gameProvider.mutex());
    code = _gameProvider.leave(_user);
    if (code == 0) _postLeaveGameToAll(_user);
    if (code == 5) {
      // The host leaves: the game closes, and every player of it, the host too, is told.
      const Game* game = _gameProvider.game(_user->getGameID());
      // Sent before the removal, because the list of players and the id are read from the game
      // itself. The host's own reply still carries code 5.
      _postMessageToGroup(game->getJoined(), RPC_MESSAGE_GAME, 11, game->getID());
      _gameProvider.remove(_user);
      _postRemoveGameToAll(_user);
    }
  }
  reply(RPC_LEAVE_RETURN, code);
}

void NetLobbyWrapper::remove() {
  uint32_t code = 0;
  {
    std::lock_guard<Mutex> lock(_gameProvider.mutex());
    code = _gameProvider.remove(_user);
    if (code == 0) _postRemoveGameToAll(_user);
  }
  reply(RPC_REMOVE_RETURN, code);
}

void NetLobbyWrapper::launch() {
  uint32_t code = 0;
  {
    std::lock_guard<Mutex> lock(_gameProvider.mutex());
    code = _gameProvider.launch(_user);
    if (code == 0) {
      // The players are told first: after the removal their list could no longer be looked up
      // through the game.
      _postLaunchToJoinedPlayers(_user);
      // A launched game leaves the lobby.
      if (_gameProvider.remove(_user) == 0) _postRemoveGameToAll(_user);
    }
  }
  reply(RPC_LAUNCH_RETURN, code);
}

void NetLobbyWrapper::receiveChatMesssage(const char* text) {
  // Touches no registry state, so it does without the registry's lock and takes only the client
  // map's.
  _postToAll([this, text](CRPC& rpc) { send(rpc, RPC_RECEIVE_CHAT, text); });
}
